// Seat hover: the anchor tables and their reach, the pointer over the window, the last
// hand seat and the tutorial's pointed seat; the label, hand and best-hand opacities.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/card_stacks.h"
#include "engine/game_state.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "table/seat_hover.h"
#include "tests/framework/test_app.h"
#include "tests/table/seat_test_panel.h"

using namespace hlc;

namespace {

// Follows the pointer from a grid position to a seat and from that seat to the opacity of cards
// and labels. The anchor and hit functions are tested in plain grid units, then the window lookups
// with a fake cursor and window size, then the opacities that depend on lasthandseat, the game
// state and the panel's fade elements. Much of this state is global, so the fixtures rebuild it
// before each test, and a hover lookup can change lasthandseat for the calls after it.
constexpr HoverKind kKinds[] = {HoverKind::Label, HoverKind::Hand};

std::string where(HoverKind k, bool poker, int n, int seat) {
    return std::string(k == HoverKind::Label ? "label" : "hand") + (poker ? " poker" : " standard") + " n=" +
           std::to_string(n) + " seat " + std::to_string(seat);
}

class SeatHover : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        envparam = TEnvParam();
        anzspieler = 6;
        cg->SeatCount = 6;
        for (int s = 1; s <= 8; ++s) cg->gs.sitz[s].Status = kSeatInHand;
        lasthandseat = 0;
        spielstatus = 1;
        app.fake().size = {1000, 750};
    }
    void TearDown() override { spielstatus = 0; }
    // The pointer on grid point (gx, gy) of the 1000 x 750 window.
    void pointAt(int gx, int gy) {
        // One grid unit is 1000 * 1.25 / 80 = 15.625 pixels across and 750 * 1.33 / 60 = 16.625
        // down, so grid point (23, 10) puts the cursor at (359, 166).
        app.fake().cursor = {int(std::lround(gx * 1000 * 1.25 / 80)), int(std::lround(gy * 750 * 1.33 / 60))};
    }
    RecordingApp app;
};

TEST_F(SeatHover, EveryAnchorHitsItsOwnSeat) {
    // Label loops start at seat 2, because seat 1 is no candidate for a label hit; hands include
    // seat 1.
    for (HoverKind k : kKinds)
        for (bool poker : {false, true})
            for (int n = 2; n <= 8; ++n)
                for (int s = k == HoverKind::Label ? 2 : 1; s <= n; ++s) {
                    TSeatGrid a;
                    ASSERT_TRUE(SeatAnchor(k, poker, n, s, a)) << where(k, poker, n, s);
                    EXPECT_EQ(SeatHit(k, poker, n, a), s) << where(k, poker, n, s);
                }
}

TEST_F(SeatHover, ReachShrinksFromSevenSeats) {
    // 5 grid units off (d = 25): within 40 up to six seats, beyond 19 and 21 from seven on
    for (HoverKind k : kKinds)
        for (bool poker : {false, true})
            for (int n : {6, 7}) {
                for (int s = k == HoverKind::Label ? 2 : 1; s <= n; ++s)
                    for (int dy : {-5, 5}) {
                        TSeatGrid a;
                        SeatAnchor(k, poker, n, s, a);
                        a.y = static_cast<std::int16_t>(a.y + dy);
                        EXPECT_EQ(SeatHit(k, poker, n, a), n == 6 ? s : 0) << where(k, poker, n, s) << " dy " << dy;
                    }
            }
    // 4 units off along x and 2 along y (d = 20): the hands still reach, the labels not
    TSeatGrid a;
    SeatAnchor(HoverKind::Label, false, 7, 4, a);
    // 4 * 4 + 2 * 2 = 20 lies between the two limits, over the labels' 19 and under the hands' 21.
    // The casts are needed because braces refuse to narrow an int.
    EXPECT_EQ(SeatHit(HoverKind::Label, false, 7, {static_cast<std::int16_t>(a.x + 4), static_cast<std::int16_t>(a.y + 2)}), 0);
    SeatAnchor(HoverKind::Hand, false, 7, 4, a);
    EXPECT_EQ(SeatHit(HoverKind::Hand, false, 7, {static_cast<std::int16_t>(a.x + 4), static_cast<std::int16_t>(a.y + 2)}), 4);
}

TEST_F(SeatHover, TiesGoToTheHigherSeatAndFewSeatsHitNothing) {
    // poker labels at six seats: seat 5 (43,11) and seat 6 (54,15) are both in reach of (49,13)
    EXPECT_EQ(SeatHit(HoverKind::Label, true, 6, {49, 13}), 6);
    EXPECT_EQ(SeatHit(HoverKind::Label, false, 1, {34, 9}), 0);
    EXPECT_EQ(SeatHit(HoverKind::Hand, false, 0, {31, 32}), 0);
    EXPECT_EQ(SeatHit(HoverKind::Label, false, 2, {31, 32}), 0) << "seat 1 is no label candidate";
}

TEST_F(SeatHover, PointerOverTheWindow) {
    // standard labels at six seats: seat 3 at (23,10); poker: seat 3 at (21,8)
    pointAt(23, 10);
    EXPECT_EQ(SeatUnderMouse(), 3);
    pointAt(21, 8);
    EXPECT_EQ(SeatUnderMousePoker(), 3);
    // The window size scales the grid, so a zero in either direction leaves no grid point to
    // compute; the lookups must then answer 0 and SeatGridOf false.
    for (Size z : {Size{0, 750}, Size{1000, 0}}) {
        app.fake().size = z;
        EXPECT_EQ(SeatUnderMouse(), 0);
        EXPECT_EQ(HandSeatUnderMouse(false), 0);
        TSeatGrid g;
        EXPECT_FALSE(SeatGridOf({10, 10}, z, g));
    }
}

TEST_F(SeatHover, FoldedSeatsAreSkippedAndTheLastHandSeatStays) {
    // standard hands at six seats: seat 3 at (21,6), seat 4 at (34,4)
    pointAt(21, 6);
    EXPECT_EQ(HandSeatUnderMouse(false), 3);
    EXPECT_EQ(lasthandseat, 3);
    cg->gs.sitz[4].Status = kSeatFolded;
    pointAt(34, 4);
    // A folded seat gives no hit and leaves the remembered seat alone; passing true asks for that
    // remembered seat when nothing is hit.
    EXPECT_EQ(HandSeatUnderMouse(false), 0);
    EXPECT_EQ(lasthandseat, 3);
    EXPECT_EQ(HandSeatUnderMouse(true), 3);
    pointAt(0, 45);
    EXPECT_EQ(HandSeatUnderMouse(false), 0);
    EXPECT_EQ(HandSeatUnderMousePoker(true), 3);
}

TEST_F(SeatHover, TheTutorialsPointedSeatWins) {
    pointAt(21, 6);
    cg->gs.ModeFlags[10] = 1;
    // ModeFlags[10] switches the tutorial on and tutorial[0] holds the seat it points at, with -1
    // for none; both are needed for the override.
    cg->gs.tut.tutorial[0] = 5;
    EXPECT_EQ(HandSeatUnderMouse(false), 5);
    EXPECT_EQ(lasthandseat, 3) << "the mouse's hit is still remembered";
    EXPECT_EQ(HandSeatUnderMouse(true), 5);
    EXPECT_EQ(HandSeatUnderMousePoker(false), 5);
    cg->gs.tut.tutorial[0] = -1;
    EXPECT_EQ(HandSeatUnderMouse(true), 3);
    cg->gs.ModeFlags[10] = 0;
    cg->gs.tut.tutorial[0] = 5;
    EXPECT_EQ(HandSeatUnderMouse(true), 3) << "outside the tutorial";
}

struct FakeNet : NetService {};

class SeatOpacity : public SeatHover {
protected:
    void SetUp() override {
        // The base must run first: it recreates the game state and sets lasthandseat to 0, which
        // would undo the lines below.
        SeatHover::SetUp();
        // seat 3 hovered at the showdown; its best five: hole card 1, board cards 1, 3 and 4
        lasthandseat = 3;
        cg->gs.StepCounter = 9;
        cg->gs.sitz[3].ShowdownStatus = kSeatInHand;
        // Entries 0 and 1 flag the hole cards and entries 2 to 6 the board cards 1 to 5, so card k
        // of the board is entry k + 1.
        const std::uint8_t best[7] = {1, 0, 1, 0, 1, 1, 0};
        for (int i = 0; i < 7; ++i) cg->gs.sitz[3].HandValues[i] = best[i];
        // Seat s has its hand element at 18 + s, here 21; its 0.6 is the opacity expected back for
        // the highlighted cards.
        panel.show(elSeatFade[18 + 3], true, 0.6f);
        app.dlg(diSpielliste).visible = 0;
        app.dlg(diSpielergebnis).visible = 0;
    }
    SeatTestPanel panel{app};
};

TEST_F(SeatOpacity, LabelsOfSeatOneBankAndPotAreOpaque) {
    for (int p : {1, 9, 10}) EXPECT_FLOAT_EQ(SeatLabelOpacity(p), 1.0f) << p;
    EXPECT_FLOAT_EQ(SeatLabelOpacity(4), 0.0f) << "hidden";
    panel.show(elSeatFade[14], true, 0.3f);
    EXPECT_FLOAT_EQ(SeatLabelOpacity(4), 0.3f);
}

TEST_F(SeatOpacity, BestHandCardsTakeTheSeatsOpacity) {
    EXPECT_FLOAT_EQ(CardHighlightOpacity(3, 1), 0.6f);
    EXPECT_FLOAT_EQ(CardHighlightOpacity(3, 2), 0.0f);
    const float board[5] = {0.6f, 0, 0.6f, 0.6f, 0};
    for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(CardHighlightOpacity(12, k), board[k - 1]) << "board " << k;
    EXPECT_FLOAT_EQ(CardHighlightOpacity(4, 1), 0.0f) << "another seat's cards";
    EXPECT_FLOAT_EQ(CardHighlightOpacity(11, 1), 0.0f) << "the deck";
}

TEST_F(SeatOpacity, NoTintUnderEachCondition) {
    // Each case breaks one condition of the showdown state that SetUp builds, so a highlight that
    // ignores that condition fails under its name.
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"no hovered seat", [] { lasthandseat = 0; }},
        {"the seat's hand element hidden", [this] { panel.show(elSeatFade[18 + 3], false); }},
        {"cards not shown", [] { cg->gs.StepCounter = 5; }},
        {"round result table open", [this] { app.dlg(diSpielliste).visible = 1; }},
        {"one seat left in the hand",
         [] {
             for (int s = 1; s <= 8; ++s)
                 if (s != 3) cg->gs.sitz[s].Status = kSeatFolded;
         }},
        {"game held", [] { spielstatus = 2; }},
    };
    for (const Case& c : cases) {
        // Called by hand because the cases share one fixture object; without it the global changes
        // of an earlier case, such as lasthandseat 0, would hide whether the next one works.
        SetUp();
        c.make();
        EXPECT_FLOAT_EQ(CardHighlightOpacity(3, 1), 0.0f) << c.what;
        EXPECT_FLOAT_EQ(CardHighlightOpacity(12, 1), 0.0f) << c.what;
    }
    // seat 1's own cards need no showing
    SetUp();
    lasthandseat = 1;
    cg->gs.StepCounter = 5;
    // Entry 1 is the second hole card, which is why card 2 is asked for below; step 5 is the one
    // that hid seat 3's cards above.
    cg->gs.sitz[1].HandValues[1] = 1;
    panel.show(elSeatFade[18 + 1], true, 0.5f);
    EXPECT_FLOAT_EQ(CardHighlightOpacity(1, 2), 0.5f);
}

TEST_F(SeatOpacity, NetworkTintOnlyWithTheResult) {
    FakeNet net;
    net.isHost = true;
    ScopedService<NetService> use(net);
    // In a network game the showdown alone is not enough: the opacities stay 0 until
    // diSpielergebnis is open.
    EXPECT_FLOAT_EQ(SeatHandOpacity(3), 0.0f);
    EXPECT_FLOAT_EQ(SeatHandOpacity(9), 0.0f);
    EXPECT_FLOAT_EQ(CardHighlightOpacity(3, 1), 0.0f);
    app.dlg(diSpielergebnis).visible = 1;
    EXPECT_FLOAT_EQ(SeatHandOpacity(3), 0.6f);
    EXPECT_FLOAT_EQ(CardHighlightOpacity(12, 3), 0.6f);
}

}  // namespace
