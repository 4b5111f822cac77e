// The self-play counter: its series, its result box, the per-round hook and the weights;
// a self-play series through the real hand flow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/selfplay_table.h"
#include "engine/services_shell.h"
#include "players/poker_counter.h"

using namespace hlc;

namespace {

// Keeps the message boxes instead of showing them and answers each with OK, so the code under test
// runs on without a user.
struct RecordingHost : TEngineHost {
    struct Box {
        std::string text, title;
    };
    std::vector<Box> boxes;
    int msgbox(std::string_view text, std::string_view title, int) override {
        boxes.push_back({std::string(text), std::string(title)});
        return kAnswerOk;
    }
    void exceptme(std::string_view) override {}
    // Counts just the series results: the title alone is not enough, the text must have the match
    // count in it as well.
    int matchResults() const {
        int n = 0;
        for (const Box& b : boxes) n += b.title == "Spielergebnis" && b.text.find(" Matches, ") != std::string::npos;
        return n;
    }
};

class PokerCounter : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        anzspieler = 2;
        setEngineHost(&host);
    }
    void TearDown() override {
        // The host is a member of the fixture, so the global pointer has to let go of it before
        // the fixture is destroyed.
        setEngineHost(nullptr);
        FreePokerCounter();
        anzspieler = 0;
    }
    RecordingHost host;
};

}  // namespace

TEST_F(PokerCounter, ResetStartsASeriesAtOne) {
    TPokerCounter c;
    c.matches = 5;
    c.rounds = 9;
    c.Reset();
    EXPECT_EQ(c.matches, 1);
    EXPECT_EQ(c.rounds, 1);
    EXPECT_EQ(c.target, 2000);
    EXPECT_EQ(c.seatCount, 2);
    EXPECT_FALSE(c.TargetReached());
    c.matches = 2000;
    EXPECT_TRUE(c.TargetReached());
}

TEST_F(PokerCounter, ResultShowsTheSeatsInPlayAndResetClearsOnlyThose) {
    TPokerCounter c;
    c.Reset();
    c.AddPoints(1, 4);
    c.AddPoints(2, 2);
    // Seat 3 is outside the two seats in play. Its point does not show in the box and does not go
    // away with the reset, which clears seats 1 to anzspieler.
    c.AddPoints(3, 1);
    c.ShowMatchResult();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "Spielergebnis");
    EXPECT_EQ(host.boxes[0].text, "1 Matches, 1 Runden\n\rSpieler 1: 4 Punkte\n\rSpieler 2: 2 Punkte");
    c.Reset();
    EXPECT_EQ(c.points[1], 0);
    EXPECT_EQ(c.points[2], 0);
    EXPECT_EQ(c.points[3], 1);
}

TEST_F(PokerCounter, OnlyLaterRoundsOfATournamentSimulate) {
    struct Simulator : PokerSimulatorService {
        std::vector<bool> steps;
        void SimulateTables(bool forced) override { steps.push_back(forced); }
    } sim;
    ScopedService<PokerSimulatorService> guard(sim);
    TPokerCounter c;
    for (int r = 1; r <= 4; ++r) c.CountRound(r);
    EXPECT_TRUE(sim.steps.empty());
    // This flag marks the tournament. Without it no round reached the simulator; with it rounds 2
    // to 4 do, each as an unforced step, and round 1 does not.
    cg->gs.ModeFlags[9] = 1;
    for (int r = 1; r <= 4; ++r) c.CountRound(r);
    EXPECT_EQ(sim.steps, (std::vector<bool>{false, false, false}));
}

TEST_F(PokerCounter, WeightsByStreetAndValueCode) {
    TPokerCounter c;
    c.Reset();
    EXPECT_FLOAT_EQ(c.weights[2][kSeven], 0.92f);
    EXPECT_FLOAT_EQ(c.weights[2][1], 0.92f);
    EXPECT_FLOAT_EQ(c.weights[4][9], 0.50f);  // a two on the river
    EXPECT_FLOAT_EQ(c.weights[3][kAce], 1.41f);
    EXPECT_FLOAT_EQ(c.weights[2][kTen], 1.13f);
    EXPECT_FLOAT_EQ(c.weights[4][kSix], 0.85f);
}

TEST_F(PokerCounter, ASelfPlaySeriesEndsWithOneBoxAndTheNextBegins) {
    TSelfPlayConfig config;
    config.seats = 2;
    config.startMoney = 100;
    config.seed = 7;
    TSelfPlayTable table(config);
    CreatePokerCounter();
    ASSERT_EQ(&pokercounter(), pokc);
    pokc->target = 2;
    bool ended = false;
    int hands = 0;
    for (; hands < 2000; ++hands) {
        const int before = pokc->matches;
        ASSERT_TRUE(table.playHand());
        // The counter falling from the target to 1 within a hand is the visible sign that a series
        // ended and was reset.
        if (!ended && before == 2 && pokc->matches == 1) {
            ended = true;
            EXPECT_EQ(host.matchResults(), 1);
            EXPECT_EQ(pokc->rounds, 2);  // the reset's round and this hand's
            // The reset put the target back to 2000, so it is set to 2 again for the next series.
            pokc->target = 2;
        }
        // The next series has reached its second game here, and the box count below shows that
        // this change of game opened no further box.
        if (ended && pokc->matches == 2) break;
    }
    ASSERT_TRUE(ended);
    ASSERT_LT(hands, 2000) << "the next series never got to its second game";
    EXPECT_EQ(host.matchResults(), 1);
    EXPECT_GE(table.stats().games, 2);
    EXPECT_TRUE(table.stats().totalConstant) << table.stats().firstProblem;
}
