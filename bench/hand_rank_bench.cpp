// The rank-only evaluation of the counting loops: seven-card hands per second, one thread.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "engine/hand_rank.h"

namespace {

using namespace hlc;

void BM_RankCards7(benchmark::State& state) {
    // random seven-card hands of one deck each, made before the clock starts
    constexpr int kHands = 1 << 12;
    std::mt19937 rng(12345);
    std::vector<std::array<TRankCode, 7>> hands(kHands);
    for (auto& h : hands) {
        std::array<int, 52> deck;
        for (int i = 0; i < 52; ++i) deck[i] = i;
        for (int i = 0; i < 7; ++i) {
            std::swap(deck[i], deck[i + rng() % (52 - i)]);
            h[i] = TRankCode(deck[i]);
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RankCards(hands[i].data(), 7));
        i = (i + 1) & (kHands - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RankCards7);

}  // namespace
