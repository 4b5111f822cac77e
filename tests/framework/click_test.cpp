// Click handling per element kind: option groups and standalone check boxes, chooser
// arrows and text, list arrows, list lines by Enter and by mouse, ListColumn, the window
// handles, the framework's own dialogs, and the order of the click event and command.
#include <gtest/gtest.h>

#include "input_test_util.h"

using namespace hlc;
using hlc::testing::Ids;
using hlc::testing::InputApp;

TEST(ClickCheckBox, GroupSelectsExclusivelyWhileAStandaloneBoxToggles) {
    InputApp app;
    int d = app.dialog(0, 0, 600, 400);
    int group = app.CreateObject(ekGroup, 10, "", 10);
    int c1 = app.CreateObject(ekCheckBox, 10, "Eins", 20);
    int c2 = app.CreateObject(ekCheckBox, 10, "Zwei", 50);
    int c3 = app.CreateObject(ekCheckBox, 10, "Drei", 80);
    int under1 = app.CreateObject(ekButton, 200, "a", 20);
    int under2 = app.CreateObject(ekButton, 200, "b", 50);
    for (int c : {c1, c2, c3}) app.AddChild(group, c);
    // Each button hangs under a check box and is enabled only while that box is checked, so the
    // group's exclusive choice also switches the buttons.
    app.AddChild(c1, under1);
    app.AddChild(c2, under2);
    app.SetBoolean(d, c1, true);

    for (int round = 0; round < 2; ++round) {  // a second click keeps the selection
        // Clicking the chosen box again must not clear it: unlike a standalone box, a group keeps
        // one choice.
        app.CreateClickEvent(d, c2);
        EXPECT_FALSE(app.isChecked(d, c1));
        EXPECT_TRUE(app.isChecked(d, c2));
        EXPECT_FALSE(app.isChecked(d, c3));
        EXPECT_FALSE(app.isEnabled(d, under1));
        EXPECT_TRUE(app.isEnabled(d, under2));
    }

    int alone = app.CreateObject(ekCheckBox, 10, "Ton", 200);
    int child = app.CreateObject(ekButton, 200, "c", 200);
    app.AddChild(alone, child);
    int marked = app.CreateObject(ekCheckBox, 10, "Musik", 250);  // in the group, but Ti -1
    app.AddChild(group, marked);
    // A Ti of -1 takes the box out of the exclusive choice although it stays a child of the group.
    // Two clicks bring it back to unchecked, and the choice of c2 is untouched.
    app.SetTi(d, marked, -1);
    const bool expect[] = {true, false, true};
    for (bool want : expect) {
        app.CreateClickEvent(d, alone);
        EXPECT_EQ(app.isChecked(d, alone), want);
        EXPECT_EQ(app.isEnabled(d, child), want);
    }
    app.CreateClickEvent(d, marked);
    app.CreateClickEvent(d, marked);
    EXPECT_FALSE(app.isChecked(d, marked));
    EXPECT_TRUE(app.isChecked(d, c2));
}

TEST(ClickChooser, ArrowsStopAtTheEndsAndTheTextWrapsToTheFirstEntry) {
    InputApp app;
    int d = app.dialog(0, 0, 600, 400);
    int ch = app.CreateCustomObject(ekChooser, 10, 10, "", 200, 25, 0.0, 1.0);
    for (const char* s : {"Niedrig", "Mittel", "Hoch"}) app.AddString(ch, s, 0);
    // The chooser's children take the ids right after it, in this order. The check of the caption
    // below stops the test if that order changes.
    int left = ch + 1, right = ch + 2, bar = ch + 3, text = ch + 4;
    ASSERT_EQ(app.elem(d, text).caption.str(), "ListText");
    app.elem(d, ch).TopIndex = 1;
    app.elem(d, bar).dragvalue = 20;  // track 150
    struct Step {
        int element, top, barpos;
        const char* caption;
    };
    // The arrows move the bar too: on a track of 150 with three entries, entry 2 lies at 150 x 1 /
    // 2 = 75 and entry 3 at 150. A click on the text changes the entry and leaves the bar where it
    // was, so {text, 1, 150} is right.
    const Step steps[] = {{right, 2, 75, "Mittel"}, {right, 3, 150, "Hoch"}, {right, 3, 150, "Hoch"},
                          {text, 1, 150, "Niedrig"}, {left, 1, 0, "Niedrig"}, {text, 2, 0, "Mittel"},
                          {left, 1, 0, "Niedrig"}};
    for (const Step& s : steps) {
        app.CreateClickEvent(d, s.element);
        EXPECT_EQ(app.elem(d, ch).TopIndex, s.top);
        EXPECT_EQ(app.elem(d, bar).TopIndex, s.barpos);
        EXPECT_EQ(app.ReadCaption(d, ch), s.caption);
    }
    // a single entry leaves the bar at the start
    app.DelStrings(d, ch, false);
    // With one entry there is no distance to divide the track by, so the bar needs an answer of
    // its own, the start.
    app.AddString(ch, "Nur", 0);
    app.CreateClickEvent(d, right);
    EXPECT_EQ(app.elem(d, ch).TopIndex, 1);
    EXPECT_EQ(app.elem(d, bar).TopIndex, 0);
}

// 20 lines, 5 visible, a bar 70 long
using List = hlc::testing::ListOnDialog;

TEST(ClickList, ArrowsScrollOneLineAndTheBarFollows) {
    List t;
    t.app.CreateClickEvent(t.d, t.down);
    EXPECT_EQ(t.L().TopIndex, 1);
    EXPECT_EQ(t.B().dragvalue, 18);  // (128 - 58) x 5 / 20
    EXPECT_EQ(t.B().TopIndex, 5);    // placed with the thumb length it had before: 70 x 1 / 15
    // 15 is the last possible top, 20 lines less the 5 visible. The arrow cannot go further but
    // still places the bar, now with the thumb length of 18 that the first click computed.
    t.L().TopIndex = 15;
    t.app.CreateClickEvent(t.d, t.down);
    EXPECT_EQ(t.L().TopIndex, 15);
    EXPECT_EQ(t.B().TopIndex, 52);  // 70 - 18
    t.L().TopIndex = 0;
    t.app.CreateClickEvent(t.d, t.up);
    EXPECT_EQ(t.L().TopIndex, 0);
    EXPECT_EQ(t.B().TopIndex, 0);
}

TEST(ClickList, EnterTakesTheNextLineWithWrapAndTheMouseTakesTheLineUnderIt) {
    List t;
    t.app.kcon = true;
    t.L().SelIndex = 20;
    t.L().TopIndex = 15;
    t.B().dragvalue = 18;
    t.app.CreateClickEvent(t.d, t.list);
    EXPECT_EQ(t.L().SelIndex, 1);
    EXPECT_EQ(t.L().TopIndex, 0);
    EXPECT_EQ(t.B().TopIndex, 0);
    t.L().SelIndex = 5;
    t.app.CreateClickEvent(t.d, t.list);
    EXPECT_EQ(t.L().SelIndex, 6);
    EXPECT_EQ(t.L().TopIndex, 1);
    EXPECT_EQ(t.B().TopIndex, 3);
    EXPECT_EQ(t.app.ReadCaption(t.d, t.list), "");  // Enter leaves the caption

    // by mouse: a click 3 units below the top takes the first visible line
    t.app.kcon = false;
    t.L().TopIndex = 2;
    t.app.clickAt(50, 13);
    EXPECT_EQ(t.L().SelIndex, 3);
    EXPECT_EQ(t.app.ReadCaption(t.d, t.list), "Zeile 3");
    t.app.clickAt(50, 40);  // (30 - 5) div 24 = 1: the second visible line
    EXPECT_EQ(t.L().SelIndex, 4);
    // Only three lines, so the click lands at (100 - 5) div 24 = 3, the fourth place, where there
    // is no line. The selection stays at 2.
    List shortList(3);
    shortList.L().SelIndex = 2;
    shortList.app.clickAt(50, 110);
    EXPECT_EQ(shortList.L().SelIndex, 2);
}

TEST(ClickListColumn, CutsColumnsAtTheBars) {
    struct Case {
        const char* line;
        int n;
        const char* want;
    };
    // A column past the last gives the last one, and column 0 or a line without bars gives the
    // whole line. A bar at the very end opens an empty column, so "a|b|" has a third one.
    const Case cases[] = {{"a|b|c", 1, "a"}, {"a|b|c", 2, "b"}, {"a|b|c", 3, "c"}, {"a|b|c", 5, "c"},
                          {"a|b|c", 0, "a|b|c"}, {"abc", 1, "abc"}, {"abc", 4, "abc"}, {"a|b|", 3, ""},
                          {"", 2, ""}, {"|x", 1, ""}};
    for (const Case& c : cases) EXPECT_EQ(THLCApplication::ListColumn(c.line, c.n), c.want) << c.line << " " << c.n;
}

TEST(ClickHandles, MoveHandleSnapsMinimiseFreezesCloseAsksAndStyle13TogglesHints) {
    InputApp app;
    // The options need a dialog of their own for the saved place. Its labels are made before the
    // next dialog, because new elements go into the dialog created last.
    int settings = app.CreateCustomDialog(0, 0, 400, 400, 1, "#s", 0, 0, "", 1.0);
    app.appoptions.diSettings = settings;
    app.appoptions.lWinLeft = app.CreateObject(ekLabel, 10, "", 10);
    app.appoptions.lWinTop = app.CreateObject(ekLabel, 10, "", 30);
    int d = app.dialog(0, 0, 600, 400);
    int move = app.CreateSpecialObject(ekSpecial, 10, 10, 0, 0, 4, "");
    int mini = app.CreateSpecialObject(ekSpecial, 40, 10, 0, 0, 6, "");
    int close = app.CreateSpecialObject(ekSpecial, 70, 10, 0, 0, 3, "");
    int hints = app.CreateSpecialObject(ekSpecial, 100, 10, 0, 0, 13, "");
    struct Case {
        Point at;
        Point want;
    };
    // 1024 x 768 desktop, 640 x 480 window
    const Case cases[] = {{{8, 300}, {0, 288}}, {{-12, 13}, {0, 13}}, {{390, 5}, {384, 0}}, {{200, 200}, {200, 200}}};
    // The largest place on the screen is 1024 - 640 = 384 by 768 - 480 = 288. So 390 and 300 are
    // pulled back, 8 and 5 snap to the edge at 0, and 13 is far enough away to stay.
    app.fake().size = {640, 480};
    for (const Case& c : cases) {
        app.fake().pos = c.at;
        app.CreateClickEvent(d, move);
        EXPECT_EQ(app.fake().pos.x, c.want.x);
        EXPECT_EQ(app.fake().pos.y, c.want.y);
        EXPECT_EQ(app.ReadCaption(settings, app.appoptions.lWinLeft), std::to_string(c.want.x));
        EXPECT_EQ(app.ReadCaption(settings, app.appoptions.lWinTop), std::to_string(c.want.y));
    }
    app.CreateClickEvent(d, mini);
    EXPECT_TRUE(app.fake().called("minimize"));
    EXPECT_TRUE(app.info.frozen);
    EXPECT_EQ(app.idlepasses, 1);
    EXPECT_EQ(app.reactivategrace, 500);
    app.CreateClickEvent(d, hints);
    EXPECT_EQ(app.appoptions.hints, 1);
    bool asked = false;
    // Refuses the close, which proves that the handle goes through the question and respects a no.
    app.onCanClose = [&asked] {
        asked = true;
        return false;
    };
    app.CreateClickEvent(d, close);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(app.closing());
}

TEST(ClickEvents, ClickEventRunsBeforeTheCommandAndAnEditStartsEditing) {
    InputApp app;
    int d = app.dialog(0, 0, 600, 400);
    int in = app.CreateCustomObject(ekEdit, 10, 10, "", 200, 0, 0.0, 1.0);
    std::vector<std::string> log;
    app.onElementClick = [&log](int, int) { log.push_back("click"); };
    // Commands with other codes are left out of the log, so its order shows just the click event
    // and the command of this dialog.
    app.react = [&log, d](int code, int) {
        if (code == d) log.push_back("command");
    };
    app.CreateClickEvent(d, in);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "command"}));
    EXPECT_EQ(app.commands.back(), std::make_pair(d, in));
    EXPECT_EQ(app.elem(d, in).active, 1);
    EXPECT_EQ(app.dlg(d).editelement, in);
}

TEST(ClickOwnDialogs, ErrorOkHidesAndApplyNowSendsMinus9OrMinus10) {
    InputApp app;
    // Built by hand only if the app has no error dialog yet, so the test works with either kind of
    // set-up.
    if (!app.diags.exists(app.diError)) {
        app.diError = app.CreateCustomDialog(100, 200, 600, 190, 1, "Fehler", 1, 0, "", 1.0);
        app.bErrorOk = app.CreateCustomObject(ekButton, 240, 140, "!OK", 120, 32, 0.0, 1.0);
    }
    app.ShowDialog(app.diError);
    app.CreateClickEvent(app.diError, app.bErrorOk);
    EXPECT_FALSE(app.dlg(app.diError).visible);

    // the framework's own graphics and sound dialog; its controls feed the options
    THLCOptions& o = app.appoptions;
    const int g = o.di_hlcgrafik;
    app.HLCOptionFromDialog(1);
    struct Case {
        const char* name;
        std::function<void()> change;
        int want;
    };
    // The cases build on each other, since the options are not reset in between: the last one
    // needs detail 3 with size 0 to be in place before it. The two changes picked by ?: avoid
    // choosing the value already set.
    const Case cases[] = {
        {"nothing changed", [] {}, -9},
        {"window size changed, same detail", [&] { app.SetSelIndex(g, o.lbWindow, o.winres == 2 ? 3 : 2); }, -9},
        {"texture detail changed in a window", [&] { app.SetTopIndex(g, o.chTDetail, o.tdetail == 1 ? 2 : 1); }, -10},
        // detail 3 with size 0 and detail 1 with size 1 share a graphics key
        {"prepare detail 3, size 0", [&] { app.SetTopIndex(g, o.chTDetail, 3); app.SetSelIndex(g, o.lbWindow, 0); }, -10},
        {"detail 1, size 1: same key", [&] { app.SetTopIndex(g, o.chTDetail, 1); app.SetSelIndex(g, o.lbWindow, 1); }, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old commands would spoil the counts below, which expect one of -9 and -10 once and the
        // other not at all.
        app.commands.clear();
        c.change();
        app.HLCOptionFromDialog(0);
        // Equal values mean that no change of detail is outstanding, which is what the -9 cases
        // need. The -10 cases keep the older value, so the button finds a difference.
        if (c.want == -9) o.modeswitchvalue = o.detailkey;
        app.CreateClickEvent(g, o.bJetztAendern);
        EXPECT_EQ(app.count(c.want), 1);
        EXPECT_EQ(app.count(c.want == -9 ? -10 : -9), 0);
        EXPECT_EQ(o.graphkeyapplied, o.graphkey);
    }
    const int back = 2;  // the graphics dialog's "Zurück" follows its title
    // "Zurück" hides the dialog and sends -9
    app.commands.clear();
    app.ShowDialog(g);
    app.CreateClickEvent(g, back);
    EXPECT_FALSE(app.dlg(g).visible);
    EXPECT_EQ(app.count(-9), 1);
}
