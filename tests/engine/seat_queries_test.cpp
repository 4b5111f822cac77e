// Seat and mode queries and the bet consistency check.
#include <gtest/gtest.h>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "engine/card_stacks.h"

using namespace hlc;

namespace {

// Checks the seat counting, betting state, mode and network queries by writing values straight
// into the global game state and then calling the free functions that read it. The fixture starts
// each test with four seats in the hand and a cleared offline host, so a test changes just the
// fields its case needs. Message boxes and closed dialogs are recorded by that host, and the tests
// read them back as evidence. Several inputs live in globals outside the game state, so tests that
// touch those put them back themselves.
class SeatQueries : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
        // The number of seats is held twice. Later tests change anzspieler alone, and the queries
        // follow it.
        anzspieler = 4;
        cg->SeatCount = 4;
        for (int s = 1; s <= 4; ++s) cg->gs.sitz[s].Status = kSeatInHand;
        // Must not be 0, because the bet consistency check reports a zero minimum raise.
        cg->gs.bet.rminimum = 20;
    }
    // anzspieler is a global outside the game state object, so it would otherwise carry over into
    // the next test.
    void TearDown() override { anzspieler = 0; }
    TSitz& seat(int s) { return cg->gs.sitz[s]; }
    std::vector<std::string> messages() {
        std::vector<std::string> m;
        for (const auto& b : offlineEngineHost().boxes) m.push_back(b.text);
        return m;
    }
};

// Stands in for the network layer: it reports one chosen seat as lost and counts the close calls.
// The connection flags the test sets come from the base class.
class FakeNet : public NetService {
public:
    bool seat_lost(int seat, bool) override { return seat == lost; }
    void h_close() override { ++hostClosed; }
    void c_close() override { ++clientClosed; }
    // Seats count from 1, so 0 means that no seat is lost.
    int lost = 0;
    int hostClosed = 0;
    int clientClosed = 0;
};

}  // namespace

TEST_F(SeatQueries, CountsOverTheSeatsInTheHand) {
    seat(2).Status = kSeatFolded;
    seat(3).AllIn = 1;
    seat(3).Raises = 1;
    seat(4).Raises = 2;
    seat(2).Raises = 5;  // folded: not counted
    seat(5).Status = kSeatInHand;  // beyond the seat count: never counted
    EXPECT_EQ(CountInHand(), 3);
    EXPECT_EQ(CountAllIn(), 1);
    // Seats 3 and 4 have raised. Asked for seat 4, its own raise is left out and the count drops
    // to 1.
    EXPECT_EQ(CountOpponentsWhoBet(1), 2);
    EXPECT_EQ(CountOpponentsWhoBet(4), 1);
    // Of the opponents 1 and 3 still in the hand, seat 3 is all-in, which leaves one.
    EXPECT_EQ(CountOpponentsWithChips(4), 1);
    EXPECT_TRUE(SeatOccupied(2));
    EXPECT_FALSE(SeatOccupied(5));
    EXPECT_FALSE(SeatOccupied(0));
    EXPECT_EQ(CountSeated(false), 4);
    seat(1).Status = kSeatEmpty;
    EXPECT_EQ(CountSeated(false), 3);
    // Seat 1 is counted here even though it is now empty.
    EXPECT_EQ(CountSeatedKeepFirst(false), 4);
    seat(4).Busted = 1;
    // Seat 1 is empty and seat 4 busted. Seat 2 has folded but still counts, together with seat 3.
    EXPECT_EQ(CountNotBusted(), 2);
    EXPECT_EQ(UnseatedCount(), 0);  // offline
}

TEST_F(SeatQueries, AllInAndEndOfBetting) {
    // OthersAllIn(0) with nobody in the hand.
    for (int s = 1; s <= 4; ++s) seat(s).Status = kSeatFolded;
    // Seat 0 excludes nobody, and with no seat in the hand the condition holds trivially.
    EXPECT_TRUE(OthersAllIn(0));
    EXPECT_EQ(CountInHand(), 0);

    // Two seats, both all-in: nobody can bet, the rest is skipped.
    anzspieler = 2;
    seat(1).Status = seat(2).Status = kSeatInHand;
    seat(1).AllIn = seat(2).AllIn = 1;
    EXPECT_TRUE(BettingOver(false));
    EXPECT_TRUE(OthersAllIn(1));
    seat(2).AllIn = 0;
    // The seat passed in is ignored: for seat 2 just the all-in seat 1 matters, while for seat 1
    // the chips of seat 2 make the answer false.
    EXPECT_TRUE(OthersAllIn(2));
    EXPECT_FALSE(OthersAllIn(1));
    EXPECT_TRUE(BettingOver(false));  // one seat left to bet
    seat(1).AllIn = 0;
    EXPECT_FALSE(BettingOver(false));

    // With complete: someone owes chips or is still to act.
    cg->gs.bet.poteinsatz = 40;
    seat(1).SetSum = 40;
    seat(2).SetSum = 20;
    seat(1).LastAction = seat(2).LastAction = kActCalled;
    // Seat 2 still owes 40 - 20 = 20.
    EXPECT_FALSE(BettingOver(true));
    seat(2).SetSum = 40;
    EXPECT_TRUE(BettingOver(true));
    // The bets match now, so a seat still to act is enough on its own to keep the betting open.
    seat(1).LastAction = kActToAct;
    EXPECT_FALSE(BettingOver(true));
}

TEST_F(SeatQueries, RoundComplete) {
    struct Case {
        int bettingActive;
        int setSum2, lastAction2, allIn2;
        bool complete;
    } cases[] = {
        {0, 0, kActToAct, 0, true},     // board cards being dealt
        {2, 0, kActNone, 0, true},      // after the buy-in
        {1, 40, kActCalled, 0, true},   // everybody matched
        {1, 20, kActCalled, 0, false},  // seat 2 owes chips
        {1, 40, kActToAct, 0, false},   // seat 2 still to act
        {1, 40, kActNone, 0, false},
        {1, 10, kActToAct, 1, true},    // an all-in seat never holds the round open
    };
    // Seats 1, 3 and 4 have matched the 40 and acted, so the outcome of each case hangs on seat 2
    // and BettingActive.
    cg->gs.bet.poteinsatz = 40;
    for (int s = 1; s <= 4; ++s) {
        seat(s).SetSum = 40;
        seat(s).LastAction = kActChecked;
    }
    for (auto c : cases) {
        cg->gs.rules.BettingActive = static_cast<std::uint8_t>(c.bettingActive);
        seat(2).SetSum = c.setSum2;
        seat(2).LastAction = static_cast<std::uint8_t>(c.lastAction2);
        seat(2).AllIn = static_cast<std::uint8_t>(c.allIn2);
        EXPECT_EQ(RoundComplete(), c.complete) << c.bettingActive << " " << c.setSum2 << " " << c.lastAction2;
    }
}

TEST_F(SeatQueries, ModeQueriesAndSettings) {
    EXPECT_FALSE(IsTournament());
    cg->gs.ModeFlags[9] = 1;
    EXPECT_TRUE(IsTournament());
    cg->gs.TournamentChoices[4] = 2;
    // In a tournament the level comes from the tournament choice, not from the settings of the
    // seats.
    EXPECT_EQ(LowestAILevel(), 2);
    cg->gs.ModeFlags[9] = 0;
    cg->gs.SeatSettings[2][0] = 3;
    cg->gs.SeatSettings[3][0] = 2;
    cg->gs.SeatSettings[4][0] = 3;
    cg->gs.SeatSettings[5][0] = 1;  // beyond the seat count
    // The lowest of 3, 2 and 3 for seats 2 to 4. Counting seat 5 would give 1.
    EXPECT_EQ(LowestAILevel(), 2);
    anzspieler = 1;
    // With one seat in use, the settings of seats 2 to 4 are out of range and the result is 3.
    EXPECT_EQ(LowestAILevel(), 3);

    // Tempos 0 and 4 lie outside the table and fall back to the normal factor 1.0.
    for (auto [tempo, factor] : {std::pair{1, 1.0f}, {2, 1.7f}, {3, 2.8f}, {0, 1.0f}, {4, 1.0f}}) {
        cg->gs.rules.Tempo = tempo;
        EXPECT_FLOAT_EQ(FastForwardFactor(), factor) << tempo;
    }
    anzspieler = 4;
    EXPECT_FALSE(FastForwardActive());
    seat(1).Status = kSeatFolded;
    // Fast forward starts once seat 1 is out of the hand while others play on.
    EXPECT_TRUE(FastForwardActive());
    seat(1).Status = kSeatInHand;
    envparam.displayTime = 6;
    EXPECT_FALSE(FastForwardActive());
    // With seat 1 still in the hand, the display time takes effect only together with beta mode.
    offlineEngineHost().betaMode = true;
    EXPECT_TRUE(FastForwardActive());
    envparam.displayTime = 0;

    cg->gs.rules.German = 1;
    EXPECT_TRUE(UseGerman());
    cg->gs.rules.StartMoney = 1500;
    cg->gs.rules.DealerSeat = 3;
    EXPECT_EQ(StartMoneyValue(), 1500);
    EXPECT_EQ(DealerSeatValue(), 3);

    spieler[3].slide.active = 1;
    EXPECT_FALSE(NoSeatSliding());
    spieler[3].slide.active = 0;
    spieler[5].slide.active = 1;  // not a seat in use
    EXPECT_TRUE(NoSeatSliding());
    spieler[5].slide.active = 0;

    cg->GameKind = kGameSkat;  // other kinds: every seat counts as in the hand
    seat(2).Status = kSeatFolded;
    EXPECT_TRUE(SeatInHand(2));
    EXPECT_FALSE(FastForwardActive());
}

TEST_F(SeatQueries, NetworkGameQueriesAndLeaving) {
    FakeNet net;
    // Puts the fake in place for the life of the guard. net is declared first, so it is destroyed
    // after the guard and outlives its registration.
    ScopedService<NetService> guard(net);
    EXPECT_FALSE(IsNetworkGame());
    net.connectionLost = true;
    EXPECT_FALSE(IsNetworkGame());
    // A lost connection alone, with neither the client nor the host flag set, counts as a past
    // network game but not a current one.
    EXPECT_TRUE(WasNetworkGame());
    net.connectionLost = false;
    net.lost = 3;
    EXPECT_TRUE(SeatOccupied(3));  // lost seats count only in a network game
    net.isClient = true;
    EXPECT_FALSE(SeatOccupied(3));
    EXPECT_EQ(CountSeated(false), 3);
    EXPECT_EQ(UnseatedCount(), 1);

    // The role flag picks the close call: a client goes through c_close, a host through h_close.
    LeaveNetworkGame();
    EXPECT_TRUE(net.leaving);
    EXPECT_EQ(net.clientClosed, 1);
    EXPECT_EQ(offlineEngineHost().networkDialogsClosed, 1);
    net.isClient = false;
    net.isHost = true;
    LeaveNetworkGame();
    EXPECT_EQ(net.hostClosed, 1);
}

TEST_F(SeatQueries, StepLog) {
    AppendStepLog("");
    AppendStepLog("pknewgame");
    AppendStepLog("abc[3]");
    // Each name is added with a comma in front, the first one included.
    EXPECT_EQ(PokerStepLog, ",pknewgame,abc[3]");
    AppendStepLog("");
    EXPECT_EQ(PokerStepLog, "");
}

TEST_F(SeatQueries, BetConsistencyMessages) {
    cg->gs.akspi = 2;
    cg->gs.bet.poteinsatz = 100;
    seat(1).SetSum = 100;    // owes 0: fine
    seat(2).SetSum = 120;    // owes -20
    seat(3).SetSum = 0;      // owes 100: fine
    seat(4).SetSum = -15000; // owes 15100
    seat(5).SetSum = 500;    // not seated
    CheckBetConsistency();
    // Messages come in seat order. Seat 2 gives 100 - 120 = -20, and seat 4 gives 100 + 15000 =
    // 15100, just over the limit.
    EXPECT_EQ(messages(), (std::vector<std::string>{"ACHTUNG! Inkonsistenz Spieler2: poteinsatz-setsum = -20",
                                                    "ACHTUNG! Inkonsistenz Spieler4: poteinsatz-setsum = 15100"}));
    // Boxes pile up in the host, so the old ones must go before the next comparison.
    offlineEngineHost().boxes.clear();
    seat(2).SetSum = 100;
    seat(4).SetSum = 100 - 15000;  // exactly 15000 is still consistent
    cg->gs.bet.rminimum = 0;
    CheckBetConsistency();
    // A zero minimum raise gives one message, not one per seat. It names seat 2, the seat held in
    // akspi.
    EXPECT_EQ(messages(), (std::vector<std::string>{"ACHTUNG! Inkonsistenz Spieler2:  rminimum = 0"}));
    EXPECT_EQ(seat(2).SetSum, 100);  // nothing changed
}
