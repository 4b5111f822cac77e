// The win-probability count: situations per second on random deals of three players,
// by street, one thread.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/services_ai.h"
#include "players/poker_counter.h"
#include "players/win_probability.h"

namespace {

using namespace hlc;

// Random hole cards and boards of 3, 4 or 5 cards, made before the clock starts.
std::vector<TCountSituation> situations(int boardCards, bool strong) {
    std::mt19937 rng(977 + boardCards);
    TPokerCounter weights;
    weights.Reset();
    std::vector<TCountSituation> v(64);
    for (TCountSituation& s : v) {
        THand deck{};
        FillPokerDeck(deck);
        for (int i = 1; i <= 2 + boardCards; ++i) std::swap(deck.cards[i], deck.cards[i + rng() % (53 - i)]);
        for (int i = 1; i <= 2; ++i) handaddk(s.own, deck.cards[i]);
        for (int i = 3; i <= 2 + boardCards; ++i) handaddk(s.board, deck.cards[i]);
        s.street = boardCards - 1;
        s.strong = strong;
        s.smallBlindIn = s.bigBlindIn = true;
        for (int street = 2; street <= 4; ++street)
            for (int value = 1; value <= 13; ++value) s.weights[street][value] = weights.weights[street][value];
    }
    return v;
}

void BM_GETWKT2(benchmark::State& state) {
    const auto v = situations(int(state.range(0)), false);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountChance2(v[i], 3));
        i = (i + 1) % v.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GETWKT2)->Arg(3)->Arg(4)->Arg(5)->ArgName("board");

// Against the seats in the hand and the seated players, for a strong seat.
void BM_GETWKT3(benchmark::State& state) {
    const auto v = situations(int(state.range(0)), true);
    std::size_t i = 0;
    TWinChance2 out;
    for (auto _ : state) {
        CountChance3(v[i], 3, 5, out);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % v.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GETWKT3)->Arg(3)->Arg(4)->Arg(5)->ArgName("board");

}  // namespace
