// The human's aggression measure, the slack it gives, and a seat's playing strength.
#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "players/computer_player.h"

using namespace hlc;

namespace {

class Aggression : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        Service<NetService>::nullInstance() = NetService();
        seats(4);
    }
    void TearDown() override {
        Service<NetService>::nullInstance() = NetService();
        anzspieler = 0;
    }
    void seats(int n) {
        anzspieler = cg->SeatCount = n;
        for (int s = 1; s <= 8; ++s) cg->gs.sitz[s].Status = s <= n ? kSeatInHand : kSeatEmpty;
    }
    void history(int value) {
        for (auto& h : cg->gs.bet.AggressionHistory) h = value;
    }
    TBetting& bet() { return cg->gs.bet; }
    TComputerPlayer player;
};

}  // namespace

TEST_F(Aggression, FirstHandGivesTheUnsettledValue) {
    history(100);
    cg->gs.sitz[1].AllIn = 1;
    cg->gs.HandsPlayed = 0;
    player.UpdateAggression();
    EXPECT_EQ(bet().AGGRESSION, 180);
    EXPECT_EQ(bet().AggressionHistory[0], 100);
}

TEST_F(Aggression, AQuietHumanDrivesItToZeroAndTheSlackWithIt) {
    history(0);
    cg->gs.HandsPlayed = 6;
    bet().Pot = 1000;  // a big pot, but others are still in the hand
    bet().BigBlind = 20;
    player.UpdateAggression();
    EXPECT_EQ(bet().AGGRESSION, 0);
    EXPECT_EQ(AggressionSlack(), 0);
}

TEST_F(Aggression, WeightBandsByGameLength) {
    // four seats: weights F/50 for the newest four, F/75 for three more, then 1/100 up to
    // 9 back, 1/150 up to 18 back, 1/300 beyond; the sum over min(n, 20) hands times 4
    struct Case {
        int n;
        int newest;  // 100: every hand forced; 1: only this hand forced
        int expected;
    };
    const Case cases[] = {
        {7, 100, 823},  // 100 (4 x 1.2/50 + 3 x 1.2/75) / 7 x 4 x 100
        {7, 1, 137},    // 100 x 1.2/50 / 7 x 4 x 100
        {12, 100, 704},  // 100 (4 x 1.4/50 + 3 x 1.4/75 + 3/100 + 2/150) / 12 x 4 x 100
        {18, 100, 612},  // 100 (4 x 1.6/50 + 3 x 1.6/75 + 3/100 + 8/150) / 18 x 4 x 100
        {24, 100, 645},  // 100 (4 x 1.8/50 + 3 x 1.8/75 + 3/100 + 9/150 + 5/300) / 20 x 4 x 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        history(c.newest == 100 ? 100 : 0);
        cg->gs.HandsPlayed = c.n - 1;
        cg->gs.sitz[1].AllIn = 1;
        player.UpdateAggression();
        EXPECT_EQ(bet().AGGRESSION, c.expected);
    }
}

TEST_F(Aggression, AHumanWinningUncontestedCounts) {
    struct Case {
        int pot;
        int startMoney;
        int forced;
    };
    const Case cases[] = {{100, 1000, 100}, {99, 1000, 0}, {99, 99, 100}};
    bet().BigBlind = 20;
    for (const Case& c : cases) {
        history(0);
        for (int s = 2; s <= 4; ++s) cg->gs.sitz[s].Status = kSeatFolded;
        bet().Pot = c.pot;
        cg->gs.rules.StartMoney = c.startMoney;
        cg->gs.HandsPlayed = 3;
        player.UpdateAggression();
        EXPECT_EQ(bet().AggressionHistory[0], c.forced) << c.pot << " " << c.startMoney;
    }
}

TEST_F(Aggression, ANetworkGameRunningOrLostKeepsIt) {
    bet().AGGRESSION = 77;
    history(0);
    cg->gs.sitz[1].AllIn = 1;
    cg->gs.HandsPlayed = 10;
    netz1().connectionLost = true;
    player.UpdateAggression();
    EXPECT_EQ(bet().AGGRESSION, 77);
    EXPECT_EQ(bet().AggressionHistory[0], 0);
}

TEST_F(Aggression, SlackBaseAndItsScaling) {
    struct Case {
        const char* what;
        int aggression, hands, seats;
        int inHand;  // seats 1..inHand in the hand, the rest folded
        bool humanFolded;
        int expected;
    };
    const Case cases[] = {
        {"settled low", 20, 6, 4, 2, false, 0},
        {"low, early", 20, 5, 4, 2, false, 2},
        {"low, first hand", 90, 1, 4, 2, false, 5},
        {"above every band", 801, 10, 4, 2, false, 18},
        {"four opponents in the hand", 300, 10, 5, 5, false, 7},     // 11 x 0.6
        {"three opponents, four seats", 300, 10, 4, 4, false, 9},    // 11 x 0.8
        {"human folded", 300, 10, 5, 3, true, 3},                    // 11 x 0.9 x 0.3
        {"two occupied seats", 300, 10, 2, 2, false, 7},             // 11 x 0.6
        {"three occupied seats", 300, 10, 3, 3, false, 8},           // 11 x 0.9 x 0.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seats(c.seats);
        for (int s = 1; s <= c.seats; ++s) cg->gs.sitz[s].Status = s <= c.inHand ? kSeatInHand : kSeatFolded;
        if (c.humanFolded) cg->gs.sitz[1].Status = kSeatFolded;
        bet().AGGRESSION = c.aggression;
        cg->gs.HandsPlayed = c.hands;
        EXPECT_EQ(AggressionSlack(), c.expected);
    }
}

TEST_F(Aggression, StrengthBySlotTournamentOrSeat) {
    // this copy sits in slot 3 of 5: seat s is slot (s + 1) mod 5 + 1
    struct SlotNet : NetService {
        int seattoslot(int seat) override { return (seat + 1) % 5 + 1; }
        int slot_difficulty(int slot) override { return slot == 4 ? 1 : slot == 1 ? 3 : 0; }
    } net;
    net.isHost = true;
    {
        ScopedService<NetService> guard(net);
        EXPECT_EQ(PlayerStrength(2), 1);  // slot 4
        EXPECT_EQ(PlayerStrength(4), 3);  // slot 1
        EXPECT_EQ(PlayerStrength(3), 2);  // slot 5 keeps none
        EXPECT_EQ(PlayerStrength(1), 3);
    }
    cg->gs.SeatSettings[2][0] = 1;
    cg->gs.SeatSettings[3][0] = 0;
    cg->gs.SeatSettings[4][0] = 7;
    EXPECT_EQ(PlayerStrength(2), 1);
    EXPECT_EQ(PlayerStrength(3), 2);
    EXPECT_EQ(PlayerStrength(4), 2);
    cg->gs.SeatSettings[1][0] = 1;
    EXPECT_EQ(PlayerStrength(1), 3);
    cg->gs.ModeFlags[9] = 1;
    cg->gs.TournamentChoices[4] = 3;
    EXPECT_EQ(PlayerStrength(2), 3);
    EXPECT_EQ(PlayerStrength(4), 3);
}
