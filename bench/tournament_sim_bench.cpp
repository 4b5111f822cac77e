// The tournament simulator: one drawn hand result, and the forced step of a 160-player
// tournament (19 simulated tables of 8) between two hands, on a histogram of the shape
// the build's self-play gives. Items are drawn results and simulated tables.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/chips.h"
#include "engine/game_state.h"
#include "engine/selfplay_table.h"
#include "engine/services_shell.h"
#include "platform/random.h"
#include "players/poker_simulator.h"

namespace {

using namespace hlc;

// Most results near zero, a few wins and losses of many big blinds.
void fillHistogram(TSimHistogram& h) {
    h = TSimHistogram{};
    const int wins[17] = {680, 30, 25, 10, 7, 6, 4, 2, 3, 1, 10, 3, 2, 1, 0, 0, 4};
    const int losses[17] = {33, 85, 12, 20, 12, 12, 3, 3, 1, 5, 10, 2, 1, 0, 0, 0, 4};
    for (int i = 0; i < 17; ++i) h.buckets[i] = wins[i], h.buckets[20 + i] = losses[i];
    h.total = 4000;
}

void prepareTable() {
    CreateGameState();
    ClearTable();
    for (int p = 1; p <= 10; ++p) InitPlace(p, true, 6);
    anzspieler = cg->SeatCount = 8;
    cg->gs.ModeFlags[9] = 1;
    cg->gs.rules.StartMoney = 75;
    cg->gs.bet.BigBlind = 8;
    cg->gs.HandsPlayed = 20;
    for (int s = 1; s <= 8; ++s) {
        seat(s).Status = 1;
        AddChipsForAmount(s, 75);
    }
}

void BM_DrawOutcome(benchmark::State& state) {
    prepareTable();
    TPokerSimulator sim;
    fillHistogram(sim.state.current);
    RandSeed(11);
    for (auto _ : state) benchmark::DoNotOptimize(sim.DrawOutcome());
    state.SetItemsProcessed(state.iterations());
    anzspieler = 0;
}
BENCHMARK(BM_DrawOutcome);

void BM_SimulateTablesForced(benchmark::State& state) {
    prepareTable();
    TPokerSimulator sim;
    RandSeed(12);
    sim.SetupTournament(19, 8);
    fillHistogram(sim.state.current);
    const auto start = std::make_unique<TSimulatorState>(sim.state);
    for (auto _ : state) {
        sim.state = *start;  // the same field every time: its copy is part of the step
        sim.SimulateTables(true);
        benchmark::DoNotOptimize(sim.state.tables[1].active);
    }
    state.SetItemsProcessed(state.iterations() * 19);
    anzspieler = 0;
}
BENCHMARK(BM_SimulateTablesForced);

}  // namespace
