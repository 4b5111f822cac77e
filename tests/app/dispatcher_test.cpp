// The dispatcher: the framework's Shift mark, the access code, the chat keys, Esc.
#include <gtest/gtest.h>

#include "app/shell_ids.h"
#include "engine/chip_animation.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/keymap.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// Counts effects whatever their number, so a test can tell how often something happened even where
// two toggles cancel out.
struct CountingSound : SoundService {
    int effects = 0;
    void PlayEffect(int, int, int) override { ++effects; }
};

// Phase 2 is the one in which the chat may open; a test lowers transportPhase to see it refused.
struct ChatNet : NetService {
    int transportPhase = 2;
    int opened = 0, closed = 0;
    int phase() override { return transportPhase; }
    void chatinputopen() override { ++opened; }
    void chatinputclose() override { ++closed; }
};

}  // namespace

TEST(ShellDispatcher, OnlyTheFrameworksShiftMarkReachesTheCommands) {
    ShellFixture s;
    // Sends the letters of the access code through the wheel handler with a mark other than Shift.
    // If they were taken for keys, typedkeys would fill and beta would switch on.
    for (char c : std::string("KLOMP")) s.app->FormMouseWheelDown(0, -8, c);
    s.app->FormMouseWheelDown(0, -2, -2);
    EXPECT_TRUE(s.app->typedkeys.empty());
    EXPECT_FALSE(s.app->beta);
    EXPECT_EQ(s.app->paints, 0);
    // a real wheel turn over the running window goes to the framework alone
    WindowEvent wheel;
    wheel.kind = WindowEventKind::MouseWheel;
    wheel.wheel = 120;
    s.fake->events.push_back(wheel);
    // Queued behind the wheel event, the Close lets run() return after the wheel has been handled.
    s.fake->push(WindowEventKind::Close);
    s.app->run();
    EXPECT_TRUE(s.app->typedkeys.empty());
    EXPECT_FALSE(s.app->beta);
}

TEST(ShellDispatcher, TheAccessCodeTogglesTheDebugMode) {
    struct Case {
        std::string typed;
        int toggles;  // each plays the effect
    };
    const std::string many(40, 'X');
    // The code counts wherever it ends the typed text, so "ABCKLOMP" works, but a foreign key in
    // between or lower case breaks it. Typing it twice toggles twice and leaves beta off, which is
    // why the effects are counted as well. The 40 leading X show that the code is still found once
    // the buffer has dropped old keys.
    for (const Case& c : {Case{"KLOMP", 1}, Case{"ABCKLOMP", 1}, Case{"KLOMPKLOMP", 2}, Case{"KLOXMP", 0},
                          Case{"KLOM P", 0}, Case{many + "KLOMP", 1}, Case{"klomp", 0}}) {
        ShellFixture s;
        CountingSound sound;
        // Declared after sound, so it is destroyed first and the service is withdrawn while the
        // object still exists.
        ScopedService<SoundService> guard(sound);
        s.keys(c.typed);
        EXPECT_EQ(s.app->beta, c.toggles % 2 == 1) << c.typed;
        EXPECT_EQ(sound.effects, c.toggles) << c.typed;
        EXPECT_LE(s.app->typedkeys.size(), 33u);
    }
}

TEST(ShellDispatcher, TheAccessCodeIsASetting) {
    // With false the fixture leaves FormCreate to the test, so the settings file can be written
    // before it is read.
    ShellFixture s(false);
    WriteWholeFile(s.folder / "data/settings/registry.txt", std::string("AccessCode=QWERT\n"));
    s.app->FormCreate();
    // The setting replaces the built-in code and does not add a second one, so the old code must
    // have no effect.
    s.keys("KLOMP");
    EXPECT_FALSE(s.app->beta);
    s.keys("QWERT");
    EXPECT_TRUE(s.app->beta);
}

TEST(ShellDispatcher, LettersOpenTheChatOnlyInARunningNetworkGame) {
    struct Case {
        bool network;
        int phase, status;
        int key;
        bool focusElsewhere;  // the keyboard focus is on a button of another dialog
        bool opens;
    };
    // A letter needs a network game, phase 2 and status 1, and then opens the chat even with the
    // focus on a button. Return also works at status 0, but not while a button has the focus,
    // since the key belongs to that button. The arrow key opens nothing.
    for (const Case& c : {Case{false, 2, 1, 'A', false, false}, Case{true, 2, 1, 'A', false, true},
                          Case{true, 1, 1, 'A', false, false}, Case{true, 2, 0, 'A', false, false},
                          Case{true, 2, 0, kVkReturn, false, true}, Case{true, 2, 0, kVkReturn, true, false},
                          Case{true, 2, 1, 'A', true, true}, Case{true, 2, 1, kVkLeft, false, false}}) {
        ShellFixture s;
        ChatNet net;
        net.isHost = c.network;
        net.transportPhase = c.phase;
        ScopedService<NetService> guard(net);
        diChatPanel = s.dialog("Chat");
        const int menu = s.dialog("Menü");
        const int button = s.app->CreateObject(ekButton, 10, "Weiter", 40);
        s.app->SetVisibleAbsolute(menu, button, true);
        s.app->kcon = c.focusElsewhere;
        s.app->kcDIndex = menu;
        s.app->kcEIndex = button;
        spielstatus = c.status;
        // Cleared just before the key, so that the value checked below can only come from this key
        // press.
        s.app->kchandled = false;
        s.key(c.key);
        std::string what = std::to_string(c.network);
        what += std::to_string(c.phase);
        what += std::to_string(c.status);
        what += " key ";
        what += std::to_string(c.key);
        if (c.focusElsewhere) what += " focus elsewhere";
        EXPECT_EQ(net.opened, c.opens ? 1 : 0) << what;
        EXPECT_EQ(s.app->kchandled, c.opens) << what;
        EXPECT_EQ(s.app->dlg(diChatPanel).visible != 0, c.opens) << what;
        spielstatus = 0;
        diChatPanel = 0;
    }
}

TEST(ShellDispatcher, EscAsksToCloseOnlyFromTheMainMenu) {
    ShellFixture s;
    bool asked = false;
    // The assignment is also the return value: the callback notes that it was asked and agrees to
    // the closing in one step.
    s.app->onCanClose = [&asked] { return asked = true; };
    shellIds.diHauptmenue = s.dialog("Hauptmenü");
    const int other = s.dialog("Optionen");
    s.app->ShowDialog(other);
    s.key(kVkEscape);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(s.app->closing());
    s.app->ShowDialog(shellIds.diHauptmenue);
    s.key(kVkEscape);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(s.app->closing());
    // shellIds is global; ids of a destroyed shell would otherwise lead later tests to the wrong
    // dialogs.
    shellIds = TShellIds{};
}

TEST(ShellDispatcher, F1ShowsTheHelpOnlyWhileTheHelpButtonIsVisible) {
    ShellFixture s;
    int shown = 0;
    s.app->objects.innerhelp = [&shown] { ++shown; };
    const int panel = s.app->appoptions.diFirstPanel;
    // No count is checked here, but the check for 0 further down covers this press as well as the
    // one on the hidden button.
    s.key(kVkF1);  // the button is not made yet
    s.app->SetCreateIn(panel);
    shellIds.elFirstHelp = s.app->CreateObject(ekButton, 697, "?", 3);
    s.app->SetVisibleAbsolute(panel, shellIds.elFirstHelp, false);
    s.key(kVkF1);
    EXPECT_EQ(shown, 0);
    s.app->SetVisibleAbsolute(panel, shellIds.elFirstHelp, true);
    s.key(kVkF1);
    EXPECT_EQ(shown, 1);
    shellIds = TShellIds{};
}

namespace {
std::vector<int> stackClicks;
// Each click appends three numbers, so a click reported twice would give six and fail the
// comparison.
void recordStackClick(int kind, int place, int order) { stackClicks.insert(stackClicks.end(), {kind, place, order}); }
}  // namespace

TEST(ShellDispatcher, TableClicksGoToTheChipStackUnderTheMouse) {
    struct Case {
        bool keyboard;
        bool onInfoPanel;  // a click on the info panel instead of -3
        bool reaches;
    };
    // The click counts exactly when its source fits the input mode: the table with the mouse, the
    // info panel with the keyboard.
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true},
                          Case{false, true, false}}) {
        ShellFixture s;
        auto keep = StackClickInput;
        StackClickInput = recordStackClick;
        stackClicks.clear();
        diIPanel = s.dialog("#ipanel");
        s.app->CreateObject(ekButton, 10, "x", 10);
        cg->gs.DecisionPhase = 2;
        cg->gs.akspi = 1;
        // The offset from kSeat1StackId is the order within the stack, so + 2 has to arrive as
        // place 1, order 2.
        animhandler.hovered = kSeat1StackId + 2;
        s.app->kcon = c.keyboard;
        if (c.onInfoPanel)
            s.command(diIPanel, 1);
        else
            s.command(-3, -3);
        const std::vector<int> want = c.reaches ? std::vector<int>{6, 1, 2} : std::vector<int>{};
        EXPECT_EQ(stackClicks, want) << c.keyboard << c.onInfoPanel;
        StackClickInput = keep;
        animhandler.Reset();
        diIPanel = 0;
    }
}
