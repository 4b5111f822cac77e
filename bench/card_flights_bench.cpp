// Card flights: frames per second of the table's animation tick over a dealt eight-seat
// table in flight, and hands per second of self-play whose cards all fly at 60 simulated
// frames per second.
#include <benchmark/benchmark.h>

#include "engine/game_state.h"
#include "engine/selfplay_table.h"
#include "engine/services_shell.h"
#include "table/card_flight.h"
#include "table/move_queue.h"
#include "table/table_service.h"

namespace {

void BM_AnimTickDeal(benchmark::State& state) {
    hlc::CreateGameState();
    hlc::clearCardStacks();
    hlc::envparam = hlc::TEnvParam();
    hlc::envparam.moveSpeed = 22;
    hlc::anzspieler = 8;
    for (int s = 1; s <= 8; ++s) hlc::cg->gs.sitz[s].Status = hlc::kSeatInHand;
    for (int s = 1; s <= hlc::kStackCount; ++s) hlc::spieler[s].number = hlc::spieler2[s].number = s;
    hlc::TTableService table;
    hlc::ScopedService<hlc::TableService> slot(table);
    hlc::setheadlessfps(60);
    long frames = 0;
    for (auto _ : state) {
        if (hlc::movequeue.count == 0) {
            // a new deal: the 52 cards back into the deck, two to each seat
            state.PauseTiming();
            table.clearMoveQueue();
            table.buildlayout(true);
            hlc::TSpieler& deck = hlc::spieler[hlc::kDeckStack];
            for (int suit = 1; suit <= 4; ++suit)
                for (int v = 1; v <= 13; ++v) deck.cards[++deck.count].card = hlc::makecard(v, suit);
            for (int k = 0; k < 8; ++k) table.dealsorted(k + 1, 2, 2 * k, 0.25f * float(k), hlc::kDeckStack, 0);
            state.ResumeTiming();
        }
        hlc::animtick();
        ++frames;
    }
    state.SetItemsProcessed(frames);
    hlc::setheadlessfps(0);
    hlc::anzspieler = 0;
}
BENCHMARK(BM_AnimTickDeal);

void BM_SelfPlayHandsWithFlights(benchmark::State& state) {
    hlc::TTableService cardTable;
    hlc::TSelfPlayConfig config;
    config.seats = 8;
    config.seed = 42;
    config.table = &cardTable;
    config.frameMs = 17;
    config.moveSpeed = 22;
    hlc::setheadlessfps(60);
    hlc::TSelfPlayTable table(config);
    for (auto _ : state)
        if (!table.playHand()) state.SkipWithError("a hand got stuck");
    state.SetItemsProcessed(state.iterations());
    hlc::setheadlessfps(0);
}
BENCHMARK(BM_SelfPlayHandsWithFlights);

}  // namespace
