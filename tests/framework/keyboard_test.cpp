// Keyboard control on scripted keys: reading order, the focus search across dialogs with
// wrap, the first key with and without kbcboth, Enter as one click per press, the edit
// capture, kchandled, the "FPS" word, the debug keys and the bounded search.
#include <gtest/gtest.h>

#include "input_test_util.h"
#include "platform/keymap.h"

using namespace hlc;
using hlc::testing::Ids;
using hlc::testing::InputApp;

namespace {
using App = THLCApplication;
}

TEST(KeyboardFind, ReadingOrderBreaksTiesByXThenId) {
    InputApp app;
    int d = app.dialog(0, 0, 400, 400);
    int e1 = app.CreateObject(ekButton, 50, "1", 10);
    int e2 = app.CreateObject(ekButton, 10, "2", 10);
    int e3 = app.CreateObject(ekButton, 10, "3", 10);  // the same place as e2
    int e4 = app.CreateObject(ekLabel, 10, "4", 5);
    int empty = app.CreateCustomDialog(0, 0, 10, 10, 0, "#leer", 0, 0, "", 1.0);
    struct Case {
        int dialog, from;
        bool towardEnd, extreme;
        int want;
    };
    const Case cases[] = {
        {d, 0, false, true, e4},    {d, 0, true, true, e1},     {d, e2, true, false, e3},
        {d, e3, false, false, e2},  {d, e3, true, false, e1},   {d, e4, true, false, e2},
        {d, e1, true, false, 0},    {d, e4, false, false, 0},   {d, 99, false, false, e4},
        {d, 99, true, false, e1},   {empty, 0, false, true, 1}, {empty, 1, true, false, 0},
        {0, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dialog " << c.dialog << " from " << c.from << " " << c.towardEnd
                                        << c.extreme);
        app.kcDIndex = c.dialog;
        app.kcEIndex = c.from;
        EXPECT_EQ(app.kbcFind(c.towardEnd, c.extreme), c.want);
    }
}

namespace {
// Dialog a (active): a button, a list with its arrows and bar, a text box, a disabled
// button, a page control; dialog b: a text input and a button; an inactive on-top dialog
// and a hidden one, each with a button.
struct TwoDialogs {
    InputApp app;
    int hidden, ontop, a, b;
    int a1, list, box, off, pages, bEdit, bButton;
    TwoDialogs() {
        hidden = app.CreateCustomDialog(0, 0, 400, 400, 0, "#weg", 0, 0, "", 1.0);
        app.CreateObject(ekButton, 10, "x", 10);
        ontop = app.dialog(0, 0, 400, 400, 1);
        app.CreateObject(ekButton, 10, "y", 10);
        b = app.dialog(420, 0, 300, 300);
        bButton = app.CreateObject(ekButton, 10, "B2", 50);
        bEdit = app.CreateCustomObject(ekEdit, 10, 10, "", 200, 0, 0.0, 1.0);
        a = app.dialog(0, 0, 400, 600);
        a1 = app.CreateObject(ekButton, 10, "A1", 10);
        list = app.CreateCustomObject(ekList, 10, 60, "", 200, 128, 0.0, 1.0);
        box = app.CreateCustomObject(ekTextBox, 10, 250, "", 200, 40, 0.0, 1.0);
        off = app.CreateObject(ekButton, 10, "aus", 300);
        app.SetEnabled(a, off, false);
        pages = app.CreateCustomObject(ekPages, 10, 350, "", 200, 100, 0.0, 1.0);
        app.clear();
    }
    std::pair<int, int> focus() const { return {app.kcDIndex, app.kcEIndex}; }
};
}  // namespace

TEST(KeyboardFocus, TabAndUpWalkBothDialogsWithWrapSkippingWhatCannotTakeTheFocus) {
    TwoDialogs t;
    ASSERT_EQ(t.app.active, t.a);
    t.app.key(kVkTab);  // only places the focus
    EXPECT_EQ(t.focus(), std::make_pair(t.a, t.a1));
    EXPECT_TRUE(t.app.kcon);
    const std::pair<int, int> forward[] = {{t.a, t.list}, {t.a, t.box},     {t.a, t.pages},
                                           {t.b, t.bEdit}, {t.b, t.bButton}, {t.a, t.a1}};
    for (auto want : forward) {
        t.app.key(kVkTab);
        EXPECT_EQ(t.focus(), want);
        EXPECT_EQ(t.app.overs.back(), want);  // the mouse-over follows the focus
        EXPECT_EQ(t.app.commands.back(), std::make_pair(-13, want.first * 100 + want.second));
    }
    const std::pair<int, int> backward[] = {{t.b, t.bButton}, {t.b, t.bEdit}, {t.a, t.pages}, {t.a, t.box}};
    for (auto want : backward) {
        t.app.key(kVkUp);
        EXPECT_EQ(t.focus(), want);
    }
    t.app.key(kVkRight);
    t.app.key(kVkDown);
    EXPECT_EQ(t.focus(), std::make_pair(t.b, t.bEdit));
    t.app.key(kVkLeft);
    EXPECT_EQ(t.focus(), std::make_pair(t.a, t.pages));
    EXPECT_EQ(t.app.kcl, App::kbcUp);
    // the other directions leave the focus but raise its mouse-over
    t.app.overs.clear();
    t.app.kbcActivateNext(App::kbcDown);
    EXPECT_EQ(t.focus(), std::make_pair(t.a, t.pages));
    EXPECT_EQ(t.app.overs, (Ids{{t.a, t.pages}}));
}

TEST(KeyboardFocus, FirstKeyOnlyPlacesTheFocusUnlessKbcbothLetsTheMouseLeadIt) {
    {
        TwoDialogs t;
        t.app.key(kVkUp);
        EXPECT_EQ(t.focus(), std::make_pair(t.a, t.pages));  // the last focusable of the active dialog
        t.app.key(kVkUp);
        EXPECT_EQ(t.focus(), std::make_pair(t.a, t.box));
    }
    {
        TwoDialogs t;
        t.app.kbcboth = true;
        t.app.poll(440, 60);  // over b's button
        t.app.press();
        t.app.release();
        EXPECT_FALSE(t.app.kcon);
        EXPECT_EQ(t.focus(), std::make_pair(t.b, t.bButton));
        t.app.key(kVkTab);
        EXPECT_TRUE(t.app.kcon);
        EXPECT_EQ(t.focus(), std::make_pair(t.a, t.a1));
    }
    {
        TwoDialogs t;  // Enter that switches control on does not click
        t.app.key(kVkReturn);
        EXPECT_TRUE(t.app.kcon);
        EXPECT_TRUE(t.app.clicks.empty());
    }
}

TEST(KeyboardEnter, HeldEnterClicksOnceAndAReleaseArmsItAgain) {
    TwoDialogs t;
    t.app.key(kVkTab);
    for (int i = 0; i < 3; ++i) t.app.key(kVkReturn);  // auto-repeat: no release between
    EXPECT_EQ(t.app.clicks, (Ids{{t.a, t.a1}}));
    EXPECT_EQ(t.app.downs, (Ids{{t.a, t.a1}}));
    EXPECT_EQ(t.app.count(-12), 1);
    t.app.keyUp(kVkReturn);
    t.app.key(kVkReturn);
    EXPECT_EQ(t.app.clicks.size(), 2u);
    // a disabled focus does not click but still blocks
    t.app.keyUp(kVkReturn);
    t.app.kcEIndex = t.off;
    t.app.key(kVkReturn);
    EXPECT_EQ(t.app.clicks.size(), 2u);
    EXPECT_TRUE(t.app.kcblock);
    // a focus that is no element any more does nothing
    t.app.keyUp(kVkReturn);
    t.app.kcEIndex = 120;
    t.app.key(kVkReturn);
    EXPECT_FALSE(t.app.kcblock);
}

TEST(KeyboardEdit, ArrowsAndEnterStayInTheInputAndTabEndsTheEdit) {
    TwoDialogs t;
    t.app.kbcboth = true;
    t.app.SetCaption(t.b, t.bEdit, "Hans");
    t.app.poll(520, 20);
    t.app.press();
    t.app.release();
    THLCElement& in = t.app.elem(t.b, t.bEdit);
    ASSERT_EQ(in.active, 1);
    in.SelIndex = 4;
    t.app.key(kVkLeft);
    t.app.key(kVkLeft);
    t.app.key(kVkRight);
    EXPECT_EQ(in.SelIndex, 3);
    t.app.key(kVkReturn);
    t.app.key(kVkSpace);                 // types a blank
    EXPECT_EQ(t.app.clicks.size(), 1u);  // only the mouse click
    EXPECT_EQ(t.focus(), std::make_pair(t.b, t.bEdit));
    t.app.key(kVkTab);
    EXPECT_EQ(in.active, 0);
    EXPECT_EQ(t.app.dlg(t.b).editelement, 0);
    EXPECT_EQ(t.focus(), std::make_pair(t.b, t.bButton));
    EXPECT_EQ(t.app.GetCaption(t.b, t.bEdit), "Han s");
}

TEST(KeyboardHook, MinusEightComesFirstAndKchandledStopsOnlyTheNavigation) {
    TwoDialogs t;
    t.app.key(kVkTab);
    t.app.react = [&t](int code, int) {
        if (code == -8) t.app.kchandled = true;
    };
    t.app.commands.clear();
    t.app.key(kVkTab);
    EXPECT_EQ(t.app.commands.front(), std::make_pair(-8, int(kVkTab)));
    EXPECT_EQ(t.focus(), std::make_pair(t.a, t.a1));
    // the window's key handler still feeds the input that has the keys
    t.app.diags.current = t.b;
    t.app.dlg(t.b).pressedelement = static_cast<std::int16_t>(t.bEdit);
    t.app.key('O');
    t.app.key('K', true);
    EXPECT_EQ(t.app.GetCaption(t.b, t.bEdit), "oK");
}

TEST(KeyboardSearch, EndsWhenNothingCanTakeTheFocus) {
    InputApp app;
    app.kcon = true;
    app.key(kVkTab);  // no dialog at all
    EXPECT_EQ(app.kcDIndex, 0);
    int d = app.dialog(0, 0, 400, 400);
    app.CreateObject(ekLabel, 10, "nur Text", 10);
    app.CreateCustomDialog(0, 0, 10, 10, 0, "#leer", 0, 0, "", 1.0);
    app.ShowDialog(app.diags.count);
    app.ShowDialog(d);
    app.kcDIndex = d;
    app.kcEIndex = 1;
    app.overs.clear();
    app.key(kVkTab);
    app.key(kVkUp);
    app.kbcJumpTo(d, 1);
    EXPECT_EQ(app.kcDIndex, d);
    EXPECT_EQ(app.kcEIndex, 1);
    EXPECT_TRUE(app.overs.empty());
    // with a button before it, the jump lands on the button and raises nothing
    app.SetCreateIn(d);
    int b = app.CreateObject(ekButton, 10, "OK", 5);
    int label2 = app.CreateObject(ekLabel, 10, "mehr", 40);
    app.kcDIndex = 0;
    app.kbcJumpTo(d, label2);
    EXPECT_EQ(app.kcEIndex, b);
    EXPECT_TRUE(app.overs.empty());
}

TEST(KeyboardWindowKeys, TypedFpsTogglesTheFrameRateLabel) {
    InputApp app;
    int ov = app.CreateCustomDialog(0, 0, 100, 30, 0, "#overlay", 0, 0, "", 1.0);
    app.appoptions.diOverlay = ov;
    app.appoptions.eFpsLabel = app.CreateObject(ekLabel, 0, "FPS:0", 0);
    app.type("FPX");
    EXPECT_FALSE(app.appoptions.showFps());
    app.type("FPS");
    EXPECT_TRUE(app.appoptions.showFps());
    EXPECT_TRUE(app.elem(ov, app.appoptions.eFpsLabel).visible);
    app.type("FPS");
    EXPECT_FALSE(app.appoptions.showFps());
    EXPECT_FALSE(app.elem(ov, app.appoptions.eFpsLabel).visible);
    EXPECT_EQ(app.appoptions.keybuffer, "FPS");
}

TEST(KeyboardWindowKeys, DebugKeysNeedBetaAndShift) {
    InputApp app;
    THLCOptions& o = app.appoptions;
    app.key('2', true);
    EXPECT_FALSE(o.wireOverlay());
    app.beta = true;
    app.key('2');
    EXPECT_FALSE(o.wireOverlay());
    app.key('2', true);
    EXPECT_TRUE(o.wireOverlay());
    app.key('3', true);  // wireframe only takes the overlay along
    EXPECT_TRUE(o.wireOnly());
    EXPECT_TRUE(o.wireOverlay());
    app.key('3', true);
    EXPECT_FALSE(o.wireOverlay());
    app.key('8', true);
    EXPECT_TRUE(o.noLighting());
    for (int i = 0; i < 3; ++i) app.key('6', true);
    EXPECT_EQ(o.debugview, 3);
    app.key('6', true);
    EXPECT_EQ(o.debugview, 0);
    app.key('D', true);
    EXPECT_TRUE(o.lowCost());
    EXPECT_TRUE(o.sw(5));
    EXPECT_TRUE(o.sw(15));
    EXPECT_EQ(o.debugview, 3);
    app.key('W', true);
    EXPECT_TRUE(o.keepDrawing());
    app.key(kVkSpace);
    EXPECT_TRUE(app.info.frozen);
    app.key(kVkSpace, true);
    EXPECT_FALSE(app.info.frozen);
}
