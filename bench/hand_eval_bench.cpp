// Hand evaluation speed: seven-card hands per second, one thread.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "engine/hand_eval.h"

namespace {

using namespace hlc;

// Random seven-card hands of one deck each, made before the clock starts.
const std::vector<THand>& randomHands() {
    // Built on the first call and then shared, so all four benchmarks here run over the same
    // hands; the constant seed repeats them from run to run with the same library.
    static const std::vector<THand> hands = [] {
        // Must stay a power of two: the loops wrap their index with a mask of size minus one.
        constexpr int kHands = 1 << 12;
        std::mt19937 rng(12345);
        std::vector<THand> v(kHands);
        for (THand& h : v) {
            std::array<int, 52> deck;
            for (int i = 0; i < 52; ++i) deck[i] = i;
            h = THand{};
            for (int i = 0; i < 7; ++i) {
                // A partial shuffle: slot i draws from the slots not yet fixed, so no card comes
                // twice in a hand and only seven swaps are needed.
                std::uniform_int_distribution<int> pick(i, 51);
                std::swap(deck[i], deck[pick(rng)]);
                // Index 0 to 51 becomes value 1 to 13 and suit 1 to 4; 51 gives value 13, suit 4.
                handaddk(h, makecard(deck[i] % 13 + 1, deck[i] / 13 + 1));
            }
        }
        return v;
    }();
    return hands;
}

void BM_EvaluateHand7(benchmark::State& state) {
    const std::vector<THand>& hands = randomHands();
    const bool fill = state.range(0) != 0;
    std::size_t i = 0;
    for (auto _ : state) {
        THandResult r = EvaluateHand(hands[i], fill);
        benchmark::DoNotOptimize(r);
        // After hand 4095 the mask brings the index back to 0.
        i = (i + 1) & (hands.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateHand7)->Arg(0)->Arg(1);

// Into one result that the loop reuses, as the win-probability count does.
void BM_EvaluateHand7Into(benchmark::State& state) {
    const std::vector<THand>& hands = randomHands();
    THandResult r;
    std::size_t i = 0;
    for (auto _ : state) {
        EvaluateHand(hands[i], false, r);
        benchmark::DoNotOptimize(r);
        i = (i + 1) & (hands.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateHand7Into);

void BM_CompareHandCards7(benchmark::State& state) {
    const std::vector<THand>& hands = randomHands();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CompareHandCards(hands[i], hands[i + 1]));
        // Steps by whole pairs, so i stays even and i + 1 never passes 4095; 4094 + 2 wraps to 0.
        i = (i + 2) & (hands.size() - 1);
    }
    // An item here is one comparison, which takes two hands.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompareHandCards7);

// The pattern search that defines the result, for scale.
void BM_EvaluateHandByPattern7(benchmark::State& state) {
    const std::vector<THand>& hands = randomHands();
    std::size_t i = 0;
    for (auto _ : state) {
        THandResult r = EvaluateHandByPattern(hands[i], false, false);
        benchmark::DoNotOptimize(r);
        i = (i + 1) & (hands.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateHandByPattern7);

}  // namespace
