// Mouse hit-testing on scripted polls, presses and releases: the press/drag/release state
// machine, overlapping and on-top dialogs, the wheel, pressed bars and window handles, the
// out-event order, hints, and the guards for a window without size and a frame rate of 0.
#include <gtest/gtest.h>

#include <cmath>

#include "input_test_util.h"

using namespace hlc;
using hlc::testing::Ids;
using hlc::testing::InputApp;

namespace {

struct Step {
    char op;  // 'p' poll, 'd' press, 'u' release, 'D' a press hit-tested at (x, y) without a poll
    int x, y;
};

struct Script {
    const char* name;
    std::vector<Step> steps;
    int clicks;
    int presses;  // command -12
    int drags;
};

constexpr int kIn = 150, kOut = 400;  // x inside and outside the button; y is 120

}  // namespace

TEST(MouseStates, ScriptsGiveClicksOnlyForPressAndReleaseOverTheSameElement) {
    const Script scripts[] = {
        {"poll, press, release", {{'p', kIn, 120}, {'d', 0, 0}, {'u', 0, 0}}, 1, 1, 0},
        {"press before any poll saw the element", {{'p', kOut, 120}, {'d', 0, 0}, {'u', 0, 0}}, 0, 0, 0},
        {"press hit-tested on an element in state 0", {{'D', kIn, 120}, {'u', 0, 0}}, 0, 0, 0},
        {"press, leave, return, release",
         {{'p', kIn, 120}, {'d', 0, 0}, {'p', kOut, 120}, {'p', kIn, 120}, {'u', 0, 0}},
         0, 1, 0},
        {"release elsewhere", {{'p', kIn, 120}, {'d', 0, 0}, {'p', kOut, 120}, {'u', 0, 0}}, 0, 1, 0},
        {"held and moved, then released",
         {{'p', kIn, 120}, {'d', 0, 0}, {'p', kIn + 5, 121}, {'p', kIn + 5, 121}, {'u', 0, 0}},
         1, 1, 2},
        {"the next press after a missed one works",
         {{'p', kOut, 120}, {'d', 0, 0}, {'u', 0, 0}, {'p', kIn, 120}, {'d', 0, 0}, {'u', 0, 0}},
         1, 1, 0},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        InputApp app;
        int d = app.dialog(100, 100, 400, 200);
        int b = app.CreateObject(ekButton, 10, "OK", 10);  // 110..250 x 110..146
        for (const Step& st : s.steps) {
            switch (st.op) {
                case 'p': app.poll(st.x, st.y); break;
                case 'd': app.press(); break;
                case 'u': app.release(); break;
                case 'D': app.Coords(st.x, st.y, 2, true, false, false); break;
            }
        }
        EXPECT_EQ(app.clicks.size(), static_cast<size_t>(s.clicks));
        EXPECT_EQ(app.count(d), s.clicks);  // the click command (dialog, element)
        EXPECT_EQ(app.count(-12), s.presses);
        EXPECT_EQ(app.drags.size(), static_cast<size_t>(s.drags));
        if (s.clicks) {
            EXPECT_EQ(app.elem(d, b).state, 1);
        }
    }
}

TEST(MouseStates, PressSendsMinus3FirstAndSwitchesKeyboardControlOff) {
    InputApp app;
    int d = app.dialog(100, 100, 400, 200);
    int b = app.CreateObject(ekButton, 10, "OK", 10);
    app.kcon = true;
    app.poll(kIn, 120);
    app.clear();
    app.press();
    ASSERT_GE(app.commands.size(), 2u);
    EXPECT_EQ(app.commands[0], std::make_pair(-3, -3));
    EXPECT_EQ(app.commands[1], std::make_pair(-12, b));
    EXPECT_FALSE(app.kcon);
    EXPECT_EQ(app.diags.current, d);
    EXPECT_EQ(app.dlg(d).pressedelement, 1);
}

TEST(MouseDialogs, OverlappingDialogsBothReactAndAnInactiveOnTopDialogIsIgnored) {
    InputApp app;
    int top = app.dialog(0, 0, 300, 300, 1);
    int t1 = app.CreateObject(ekButton, 10, "A", 10);
    int a = app.dialog(0, 0, 300, 300);
    int a1 = app.CreateObject(ekButton, 10, "B", 10);
    int b = app.dialog(5, 5, 300, 300);
    int b1 = app.CreateObject(ekButton, 5, "C", 5);
    ASSERT_EQ(app.active, b);  // the on-top dialog is not the active one any more
    app.poll(50, 30);
    EXPECT_EQ(app.overs, (Ids{{a, a1}, {b, b1}}));
    for (auto& o : app.outs) EXPECT_NE(o.first, top);
    app.press();
    app.release();
    EXPECT_EQ(app.clicks, (Ids{{a, a1}, {b, b1}}));
    EXPECT_EQ(app.elem(top, t1).state, 0);

    // while active, the on-top dialog takes the mouse as well
    app.ShowDialog(top);
    app.clear();
    app.poll(51, 30);
    EXPECT_EQ(app.overs, (Ids{{top, t1}, {a, a1}, {b, b1}}));
}

TEST(MouseEvents, OutReachesEveryElementBeforeTheFirstHitOnly) {
    InputApp app;
    int d = app.dialog(0, 0, 800, 600);
    int e1 = app.CreateObject(ekButton, 10, "1", 10);
    int e2 = app.CreateObject(ekButton, 10, "2", 100);
    int e3 = app.CreateObject(ekButton, 10, "3", 200);
    app.poll(20, 210);
    app.poll(20, 110);  // over e2
    app.outs.clear();
    app.poll(21, 110);
    EXPECT_EQ(app.outs, (Ids{{d, e1}}));
    EXPECT_EQ(app.elem(d, e2).state, 1);
    EXPECT_EQ(app.elem(d, e3).state, 0);  // reset though it gets no out-event
    app.outs.clear();
    app.poll(700, 500);  // nothing hit: every element gets one
    EXPECT_EQ(app.outs, (Ids{{d, e1}, {d, e2}, {d, e3}}));
    // a still poll raises no over-event, a moved one does
    app.overs.clear();
    app.poll(20, 110);
    app.poll(20, 110);
    EXPECT_EQ(app.overs.size(), 1u);
    EXPECT_EQ(app.count(-13), 4);
}

TEST(MouseEvents, HintsShowOnOverAndHideOnOutButHintZeroShowsNothing) {
    InputApp app;
    int help = app.CreateCustomDialog(500, 500, 300, 100, 0, "#help", 0, 0, "", 1.0);
    app.appoptions.diHelpPanel = help;
    app.appoptions.eHelpText = app.CreateObject(ekLabel, 5, "", 5);
    app.appoptions.hints = 1;
    int d = app.dialog(0, 0, 400, 400);
    int told = app.CreateObject(ekButton, 10, "A", 10);
    int quiet = app.CreateObject(ekButton, 10, "B", 100);
    app.SetHint(d, quiet, "0");
    app.SetHint(d, told, "Neues Spiel");
    app.poll(20, 110);
    EXPECT_FALSE(app.dlg(help).visible);
    EXPECT_FALSE(app.hintshown);
    app.poll(20, 20);
    EXPECT_TRUE(app.dlg(help).visible);
    EXPECT_EQ(app.ReadCaption(help, app.appoptions.eHelpText), "Neues Spiel");
    EXPECT_EQ(app.active, d);  // shown, not activated
    app.poll(20, 110);         // the owner comes before the hit element: it gets its out-event
    EXPECT_FALSE(app.dlg(help).visible);
    EXPECT_FALSE(app.hintshown);
    // the owner hidden while its hint shows: the next out-event anywhere hides the hint
    app.poll(20, 20);
    ASSERT_TRUE(app.hintshown);
    app.SetVisible(d, told, false);
    app.poll(20, 110);
    EXPECT_FALSE(app.dlg(help).visible);
}

namespace {
// A list of 20 lines at (10, 10) in a dialog at the origin: 200 x 128, 5 visible lines;
// its bar is 70 long with a thumb of 20 set as the painter writes it.
struct ListFixture : hlc::testing::ListOnDialog {
    ListFixture() { B().dragvalue = 20; }
};
}  // namespace

TEST(MouseWheel, StepOverAListArrowMovesTheBarTenUnitsAndTheListWithIt) {
    ListFixture f;
    ASSERT_EQ(f.app.elem(f.d, f.up).kind, ekArrow);
    ASSERT_EQ(f.B().kind, ekVScroll);
    f.B().TopIndex = 30;
    f.app.poll(220, 20);  // the "Up" arrow at (210, 12)
    f.app.wheel(120);
    EXPECT_EQ(f.B().TopIndex, 20);
    EXPECT_EQ(f.L().TopIndex, 6);  // 20 / 50 of the 15-line range
    f.app.wheel(-240);
    EXPECT_EQ(f.B().TopIndex, 40);
    EXPECT_EQ(f.L().TopIndex, 12);
    f.app.wheel(-1200);  // clamped at the end of the track
    EXPECT_EQ(f.B().TopIndex, 50);
    EXPECT_EQ(f.L().TopIndex, 15);
    // over the list itself the same bar moves
    f.app.poll(50, 50);
    f.app.wheel(600);
    EXPECT_EQ(f.B().TopIndex, 0);
    EXPECT_EQ(f.L().TopIndex, 0);
    EXPECT_EQ(f.app.clicks.size(), 0u);
}

TEST(MouseWheel, StepOverAChooserStepsItsEntryWithinItsRange) {
    InputApp app;
    int d = app.dialog(0, 0, 600, 400);
    int ch = app.CreateCustomObject(ekChooser, 10, 10, "", 200, 25, 0.0, 1.0);
    for (const char* s : {"Niedrig", "Mittel", "Hoch"}) app.AddString(ch, s, 0);
    app.elem(d, ch).TopIndex = 1;
    app.poll(100, 20);  // over its "ListText"
    const int expect[] = {2, 3, 3};
    for (int want : expect) {
        app.wheel(120);
        EXPECT_EQ(app.elem(d, ch).TopIndex, want);
    }
    for (int i = 0; i < 5; ++i) app.wheel(-120);
    EXPECT_EQ(app.elem(d, ch).TopIndex, 1);
    // over its "Right" arrow as well
    app.poll(220, 45);
    app.wheel(120);
    EXPECT_EQ(app.elem(d, ch).TopIndex, 2);
}

TEST(MouseWheel, StepOverATextBoxScrollsItsText) {
    InputApp app;
    int d = app.dialog(0, 0, 600, 400);
    int tb = app.CreateCustomObject(ekTextBox, 10, 10, "", 200, 100, 0.0, 1.0);
    app.poll(50, 50);
    float before = app.elem(d, tb).anim;
    app.wheel(-240);  // 10 units on
    EXPECT_FLOAT_EQ(app.elem(d, tb).anim, before + 10);
    EXPECT_EQ(app.elem(d, tb).active, 1);  // the mouse is inside
}

TEST(MouseDrag, PressedThumbFollowsWithin26UnitsBesideTheBar) {
    ListFixture f;
    // bar at (212, 38), 26 x 70; thumb at 0..20
    f.app.poll(215, 48);
    f.app.press();
    EXPECT_EQ(f.B().state, 2);
    EXPECT_EQ(f.B().viewchars, 10);  // the grab on the thumb
    f.app.poll(255, 68);             // 17 units right of the bar: still held
    EXPECT_EQ(f.B().TopIndex, 0);    // this poll's offset counts from the next one
    f.app.poll(255, 68);
    EXPECT_EQ(f.B().TopIndex, 20);
    EXPECT_EQ(f.L().TopIndex, 6);
    f.app.poll(270, 68);  // 32 units off: let go
    EXPECT_EQ(f.B().state, 0);
    f.app.poll(215, 78);
    EXPECT_EQ(f.B().TopIndex, 20);
    // a press beside the thumb does not grab it
    f.app.press();
    EXPECT_EQ(f.B().viewchars, 30);  // the anchor of the last drag
}

TEST(MouseDrag, ThumbFillingItsTrackKeepsItsPlace) {
    ListFixture f;
    f.B().dragvalue = f.B().height;
    f.B().TopIndex = 0;
    f.app.poll(215, 40);
    f.app.press();
    f.app.poll(215, 60);
    f.app.poll(215, 60);
    EXPECT_EQ(f.B().TopIndex, 0);
    EXPECT_EQ(f.L().TopIndex, 0);
}

TEST(MouseDrag, WindowHandlesMoveWithin400AndResizeStopsAt400By300) {
    InputApp app;
    app.fake().pos = {100, 50};
    app.fake().size = {640, 480};
    int d = app.dialog(0, 0, 807, 607);
    int move = app.CreateSpecialObject(ekSpecial, 300, 0, 0, 0, 4, "");
    int size = app.CreateSpecialObject(ekSpecial, 780, 580, 0, 0, 5, "");
    ASSERT_EQ(app.elem(d, move).width, 22);
    ASSERT_EQ(app.elem(d, size).style, 5);
    app.poll(305, 5);
    app.press();
    EXPECT_EQ(app.grabpoint.x, 305);
    app.poll(605, 305);  // 300 beyond the handle: still held
    EXPECT_EQ(app.fake().pos.x, 400);
    EXPECT_EQ(app.fake().pos.y, 350);
    app.release();
    app.poll(785, 585);
    app.press();
    app.poll(400, 300);
    EXPECT_EQ(app.fake().size.w, 400);
    EXPECT_EQ(app.fake().size.h, 300);
    EXPECT_EQ(app.grabpoint.x, 400);
}

TEST(MouseGuards, NoDrawingAreaHitsNothingAndNoFrameRateTurnsNothing) {
    InputApp app;
    app.dialog(0, 0, 400, 400);
    app.CreateObject(ekButton, 0, "OK", 0);
    app.fwidth = 0;
    app.fheight = 0;
    app.poll(0, 0);
    app.poll(1, 1);
    EXPECT_TRUE(app.overs.empty());
    EXPECT_EQ(app.outs.size(), 2u);

    app.info.fps = 0;
    app.globalmoves[1] = 10;
    app.poll(2, 2);
    EXPECT_FLOAT_EQ(app.globalmoves[1], 10);
    app.info.fps = 50;
    app.poll(3, 3);
    EXPECT_FLOAT_EQ(app.globalmoves[1], 21);  // 550 degrees per second at 50 frames
    EXPECT_FLOAT_EQ(app.globalmoves[2], 4);
    EXPECT_FLOAT_EQ(app.globalmoves[3], 1);
    EXPECT_FLOAT_EQ(app.globalmoves[11], 4);
    app.globalmoves[1] = 175;
    app.poll(4, 4);
    EXPECT_FLOAT_EQ(app.globalmoves[1], -180);
    // a debug view turns at half speed, and not at all while frozen
    app.appoptions.debugview = 1;
    app.poll(5, 5);
    EXPECT_FLOAT_EQ(app.globalmoves[1], -174.5f);
    app.info.frozen = true;
    app.poll(6, 6);
    EXPECT_FLOAT_EQ(app.globalmoves[1], -174.5f);
}

TEST(MouseEvents, MenuEntriesAreRefittedOnAFrameRateMark) {
    InputApp app;
    app.fixedWidthFont();
    int d = app.dialog(0, 0, 600, 400);
    int m = app.CreateCustomSpecialObject(ekSpecial, 100, 100, 0, 30, 8, "!Neu", "", 0, 0, 0, 0, 1.0);
    app.elem(d, m).width = 10;
    app.poll(1, 1);
    EXPECT_EQ(app.elem(d, m).width, 10);
    app.info.windowmark = 10;
    app.poll(2, 2);
    EXPECT_EQ(app.elem(d, m).width, 169);  // 4 x 11.5 + 83, + 40 for the "!"
    EXPECT_EQ(app.info.windowmark, 0);
}

TEST(MouseEvents, PressElsewhereEndsAnEditAndAnEmptiedDigitsFieldReadsOne) {
    InputApp app;
    int d = app.dialog(0, 0, 600, 400);
    int in = app.CreateCustomObject(ekEdit, 10, 10, "", 200, 1, 0.0, 1.0);  // mode 1
    int b = app.CreateObject(ekButton, 10, "OK", 100);
    app.clickAt(50, 20);
    EXPECT_EQ(app.elem(d, in).active, 1);
    EXPECT_EQ(app.dlg(d).editelement, in);
    EXPECT_EQ(app.dlg(d).pressedelement, in);
    app.clickAt(50, 110);
    EXPECT_EQ(app.elem(d, in).active, 0);
    EXPECT_EQ(app.dlg(d).editelement, 0);
    EXPECT_EQ(app.dlg(d).pressedelement, b);
    EXPECT_EQ(app.GetCaption(d, in), "1");
    app.SetCaption(d, in, "000");
    app.clickAt(50, 20);
    app.clickAt(50, 110);
    EXPECT_EQ(app.GetCaption(d, in), "1");
    app.SetCaption(d, in, "05");
    app.clickAt(50, 20);
    app.clickAt(50, 110);
    EXPECT_EQ(app.GetCaption(d, in), "05");
    app.CreateExitEvent(d, in);
    EXPECT_EQ(app.elem(d, in).active, 0);
}
