// The computer player's betting decision: decisions per second by street for the seats
// of an eight-seat table on the seed case base; and hands per second of the self-play
// table with computer players on every seat, No Limit. One thread; the pre-flop table
// is the build's (build/game/data/pfp.txt).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/card_stacks.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/selfplay_table.h"
#include "engine/services_shell.h"
#include "platform/process.h"
#include "players/case_base.h"
#include "players/computer_player.h"
#include "players/computer_turn.h"
#include "players/poker_counter.h"
#include "players/preflop_table.h"

namespace {

using namespace hlc;

std::string buildProgramFolder() {
    std::string exe = ExecutablePath();
    for (int up = 0; up < 2; ++up) exe = exe.substr(0, exe.find_last_of('/'));
    return exe + "/game";
}

// The seed case base (one case that sends every decision to the rules), never written.
void seedCaseBase() {
    CreateClusterer("", false);
    TClusterer& base = *clustererObject();
    base.KeepFile();
    base.cases[0] = TSituationCase{};
    base.cases[0].action = kCaseRules;
    base.count = 1;
}

struct TDeal {
    TKarte hole[9][2];
    TKarte board[5];
};

// Eight seats of 1000 chips in a hand with 40 to call; the street's board cards dealt.
void setUpTable(int round) {
    CreateGameState();
    offlineEngineHost().reset();
    ClearTable();
    anzspieler = cg->SeatCount = 8;
    TGameStateData& g = gs();
    for (int s = 1; s <= 8; ++s) {
        g.sitz[s].Status = kSeatInHand;
        g.sitz[s].SetSum = s == 3 ? 20 : 0;
        g.SeatSettings[s][0] = 2 + s % 2;  // normal and professional seats
        AddChipsForAmount(s, 1000);
    }
    g.rules.Round = std::uint8_t(round);
    g.StepCounter = round;
    g.rules.StartMoney = 1000;
    g.rules.BlindInterval = 100000;
    g.rules.SmallBlindSeat = 2;
    g.rules.BigBlindSeat = 3;
    g.SubCount = 2;
    g.bet.BigBlind = 20;
    g.bet.rminimum = 20;
    g.bet.poteinsatz = 40;
    g.bet.Pot = 160;
    g.bet.MaxRaise = 1000000;
    g.bet.HandRaises = 1;
    g.sitz[4].Raises = 1;
}

void BM_DecideAction(benchmark::State& state) {
    const int round = int(state.range(0));
    const int boardCards = round == 1 ? 0 : round == 3 ? 3 : round == 5 ? 4 : 5;
    LoadPreflopTable(buildProgramFolder());
    CreatePokerCounter();
    seedCaseBase();
    setUpTable(round);
    std::mt19937 rng(311 + round);
    std::vector<TDeal> deals(32);
    for (TDeal& d : deals) {
        THand deck{};
        FillPokerDeck(deck);
        for (int i = 1; i <= 21; ++i) std::swap(deck.cards[i], deck.cards[i + rng() % (53 - i)]);
        int k = 1;
        for (int s = 1; s <= 8; ++s)
            for (TKarte& c : d.hole[s]) c = deck.cards[k++];
        for (TKarte& c : d.board) c = deck.cards[k++];
    }
    std::size_t i = 0;
    int s = 2;
    for (auto _ : state) {
        const TDeal& d = deals[i];
        for (int p = 1; p <= 8; ++p) {
            spieler[p].count = 2;
            spieler[p].cards[1].card = d.hole[p][0];
            spieler[p].cards[2].card = d.hole[p][1];
        }
        spieler[kBoardStack].count = boardCards;
        for (int b = 0; b < boardCards; ++b) spieler[kBoardStack].cards[b + 1].card = d.board[b];
        gs().akspi = s;
        kilog.clear();
        TDecision decision;
        DecideAction(s, decision);
        benchmark::DoNotOptimize(decision);
        if (++s > 8) s = 2, i = (i + 1) % deals.size();
    }
    state.SetItemsProcessed(state.iterations());
    FreeClusterer();
    FreePokerCounter();
    anzspieler = 0;
}
BENCHMARK(BM_DecideAction)->ArgName("round")->Arg(1)->Arg(3)->Arg(5)->Arg(7);

void BM_ComputerSelfPlayHands(benchmark::State& state) {
    LoadPreflopTable(buildProgramFolder());
    seedCaseBase();
    TComputerPlayer players;
    TSelfPlayConfig config;
    config.seats = 8;
    config.limit = TLimitKind::No;
    config.seed = 42;
    config.players = &players;
    {
        TSelfPlayTable table(config);
        CreatePokerCounter();
        for (auto _ : state)
            if (!table.playHand()) state.SkipWithError("a hand got stuck");
        state.SetItemsProcessed(state.iterations());
        FreePokerCounter();
    }
    FreeClusterer();
}
BENCHMARK(BM_ComputerSelfPlayHands)->Unit(benchmark::kMillisecond);

}  // namespace
