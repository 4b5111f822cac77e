// Hands per second of the headless engine: eight random seats under each limit, chips
// through the chip model without animation time.
#include <benchmark/benchmark.h>

#include "engine/selfplay_table.h"

namespace {

void BM_SelfPlayHands(benchmark::State& state) {
    hlc::TSelfPlayConfig config;
    config.seats = 8;
    config.limit = static_cast<hlc::TLimitKind>(state.range(0));
    config.seed = 42;
    hlc::TSelfPlayTable table(config);
    for (auto _ : state)
        if (!table.playHand()) state.SkipWithError("a hand got stuck");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelfPlayHands)
    ->ArgName("limit")
    ->Arg(int(hlc::TLimitKind::No))
    ->Arg(int(hlc::TLimitKind::Pot))
    ->Arg(int(hlc::TLimitKind::Split));

}  // namespace
