// The turn timer's announcements on a fake clock, its lengths, its suppression for a player
// who is out, and the turn-length queue.
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "net/netz.h"
#include "platform/random.h"
#include "platform/ticks.h"

namespace hlc {
namespace {

class QuickTestShell : public ShellService {
public:
    bool debugSwitch(int n) override { return n == 4; }
};

class NetzTimer : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        cg->gs.akspi = 1;
    }
    // Starts the option's timer at the clock's now.
    void start(int option) {
        cg->gs.rules.TurnTime = option;
        net.timer_start(0);
    }
    // The announcing answers at each ms left; the clock is set to start + length - left.
    std::vector<int> announce(const std::vector<int>& left) {
        std::vector<int> out;
        for (int l : left) {
            clock.set(net.timerStart + net.timerLength - l);
            out.push_back(net.timer_step(true));
        }
        return out;
    }
    FakeClock clock{50000};
    TcpHub hub;
    TNetz net{hub};
};

TEST_F(NetzTimer, FifteenSecondsAnnounceSeventeenUntilTenThenEachStep) {
    start(2);
    ASSERT_TRUE(net.timerRunning);
    EXPECT_TRUE(net.timerAuto);
    EXPECT_EQ(net.timerLength, 15000);
    EXPECT_EQ(announce({15000, 12000, 10001}), (std::vector<int>{17, 17, 17}));
    EXPECT_EQ(announce({10000, 7000, 5000, 4500, 3000, 2000, 1000, 100, 0, -99, -100, -500}),
              (std::vector<int>{10, 7, 5, 4, 3, 2, 1, 0, 0, 0, 100, 100}));
    // the index stays at 8: without announcing too
    EXPECT_EQ(net.timer_step(false), 100);
}

TEST_F(NetzTimer, OneMinuteAnnouncesSixtyForThreeSecondsThenTheRest) {
    start(6);
    EXPECT_EQ(net.timerLength, 60000);
    EXPECT_EQ(announce({60000, 58000, 57001, 57000, 30000, 20001, 20000, 17000, 12000, 10000, 5000, 3000, 2000, 1000,
                        100, -100}),
              (std::vector<int>{60, 60, 60, 57, -1, -1, 20, 17, 17, 10, 5, 3, 2, 1, 0, 100}));
}

TEST_F(NetzTimer, NonAnnouncingCallsNeverMoveTheIndex) {
    // another seat's timer: only the seconds left, never 100
    start(4);
    EXPECT_EQ(net.timerIndex, 0);
    clock.set(net.timerStart + net.timerLength - 9500);
    EXPECT_EQ(net.timer_step(false), -1);  // index 0 answers nothing
    start(2);                              // a second start while one runs changes nothing
    EXPECT_EQ(net.timerLength, 30000);
    net.timerRunning = false;
    start(2);
    clock.set(net.timerStart + net.timerLength - 9500);
    EXPECT_EQ(net.timer_step(false), 9);
    clock.advance(20000);
    EXPECT_EQ(net.timer_step(false), -10);  // past the end: whole seconds, rounded toward 0
    EXPECT_EQ(net.timerIndex, 1);
}

TEST_F(NetzTimer, LengthsAndIndexesByOption) {
    struct Row {
        int option, length, index;
    };
    for (const Row& r : {Row{2, 15000, 1}, Row{3, 20000, 0}, Row{4, 30000, 0}, Row{5, 45000, 0}, Row{6, 60000, -1},
                         Row{7, 120000, -1}}) {
        net.timerRunning = false;
        start(r.option);
        EXPECT_TRUE(net.timerRunning) << r.option;
        EXPECT_EQ(net.timerLength, r.length) << r.option;
        EXPECT_EQ(net.timerIndex, r.index) << r.option;
        EXPECT_FLOAT_EQ(net.timer_fraction(), 1.0f);
        clock.advance(r.length / 4);
        EXPECT_FLOAT_EQ(net.timer_fraction(), 0.75f);
        clock.advance(r.length);
        EXPECT_EQ(net.timer_fraction(), 0.0f);
    }
    // a given length is not the option's
    net.timerRunning = false;
    cg->gs.rules.TurnTime = 3;
    net.timer_start(4200);
    EXPECT_EQ(net.timerLength, 4200);
    EXPECT_FALSE(net.timerAuto);
}

TEST_F(NetzTimer, NoOptionStartsNothing) {
    for (int option : {0, 1}) {
        start(option);
        EXPECT_FALSE(net.timerRunning);
        EXPECT_EQ(net.timer_step(true), -1);
        EXPECT_EQ(net.timer_step(false), -1);
        EXPECT_EQ(net.timer_fraction(), 0.0f);
    }
}

TEST_F(NetzTimer, QuickTestLengthsAreShortAndDrawn) {
    QuickTestShell quick;
    ScopedService<ShellService> s(quick);
    struct Row {
        int option, r, length;
    };
    for (const Row& row : {Row{2, 0, 0}, Row{2, 3, 600}, Row{3, 2, 1200}, Row{4, 1, 2000}, Row{5, 3, 45000}}) {
        RandomScript script;
        if (row.option <= 4) script.push(RandomScript::pick(row.r, 4));
        net.timerRunning = false;
        start(row.option);
        EXPECT_EQ(net.timerLength, row.length) << row.option;
        EXPECT_EQ(script.left(), 0u);
    }
    // a length of 0 is up at once, with no division by it
    net.timerRunning = false;
    RandomScript zero{RandomScript::pick(0, 4)};
    start(2);
    EXPECT_EQ(net.timer_fraction(), 0.0f);
    EXPECT_EQ(announce({0, 0, 0, 0, 0, 0, -100}), (std::vector<int>{10, 5, 3, 2, 1, 0, 100}));
}

TEST_F(NetzTimer, APlayerWhoIsOutRunsNoLocalTimer) {
    net.timerOff = true;
    start(2);  // his own turn
    EXPECT_FALSE(net.timerRunning);
    cg->gs.akspi = 3;
    cg->gs.bet.RemarkMade = 1;  // the hand flag
    start(2);
    EXPECT_FALSE(net.timerRunning);
    cg->gs.bet.RemarkMade = 0;
    start(2);  // another seat's timer still runs on his table
    ASSERT_TRUE(net.timerRunning);
    EXPECT_GT(net.timer_fraction(), 0.0f);
    EXPECT_EQ(net.timer_step(true), -1);  // but announces nothing
    cg->gs.bet.RemarkMade = 1;
    EXPECT_EQ(net.timer_fraction(), 0.0f);
}

TEST_F(NetzTimer, TurnLengthQueueKeepsTenPairsInOrder) {
    EXPECT_FALSE(net.tl_any());
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(net.tl_push(i % 8 + 1, i * 10), i <= 10) << i;
    int seat = 0, tenths = 0;
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(net.tl_pop(seat, tenths));
        EXPECT_EQ(seat, i % 8 + 1);
        EXPECT_EQ(tenths, i * 10);
    }
    EXPECT_FALSE(net.tl_pop(seat, tenths));
    net.tl_push(2, 5);
    net.tl_reset();
    EXPECT_FALSE(net.tl_any());
}

TEST_F(NetzTimer, ReceivedTurnLengthsOutsideTheOptionsAreDropped) {
    struct Row {
        int slot, tenths;
        bool queued;
    };
    for (const Row& r : {Row{3, 150, true}, Row{3, 0, true}, Row{8, 1200, true}, Row{3, 1201, false},
                         Row{3, -1, false}, Row{0, 150, false}, Row{9, 150, false}}) {
        net.tl_reset();
        const std::size_t lines = net.memo->lines().size();
        net.on_turn_length(r.slot, r.tenths, 0);
        EXPECT_EQ(net.tl_any(), r.queued) << r.slot << " " << r.tenths;
        EXPECT_EQ(net.memo->lines().size(), lines + (r.queued ? 0 : 1));
        int seat = 0, tenths = 0;
        if (r.queued && net.tl_pop(seat, tenths)) {
            EXPECT_EQ(seat, net.slottoseat(r.slot));
            EXPECT_EQ(tenths, r.tenths);
        }
    }
}

TEST_F(NetzTimer, AQueuedTurnLengthWaitsForItsSeat) {
    cg->gs.rules.TurnTime = 6;
    cg->gs.akspi = 3;
    cg->gs.DecisionPhase = 2;
    net.tl_push(4, 150);
    for (int i = 0; i < 3; ++i) net.tl_step();
    EXPECT_FALSE(net.timerRunning);
    EXPECT_TRUE(net.tl_any());
    // seat 4's turn
    cg->gs.akspi = 4;
    cg->gs.DecisionPhase = 0;  // not yet asked
    net.tl_step();
    EXPECT_TRUE(net.tl_any());
    cg->gs.DecisionPhase = 2;
    net.tl_step();
    EXPECT_FALSE(net.tl_any());
    ASSERT_TRUE(net.timerRunning);
    EXPECT_EQ(net.timerLength, 15000);
    EXPECT_FALSE(net.timerAuto);
    // a quick-test length of 0 is up at once, not the option's length
    net.timerRunning = false;
    net.tl_push(4, 0);
    net.tl_step();
    EXPECT_EQ(net.timerLength, 1);
    // seat 1's own turn takes nothing from the queue
    net.timerRunning = false;
    net.tl_push(1, 100);
    cg->gs.akspi = 1;
    net.tl_step();
    EXPECT_TRUE(net.tl_any());
}

}  // namespace
}  // namespace hlc
