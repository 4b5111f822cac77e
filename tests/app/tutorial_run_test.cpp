// The tutorial in the shell: its menu rows, text and decision sections, the wait gate,
// stepping forwards and back over the snapshots, and the ends of the script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "app/tutorial.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "engine/saved_games.h"
#include "engine/services_shell.h"
#include "platform/files.h"
#include "tests/app/recording_host.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// The shell after its start-up, with a script of its own in data/help/.
struct Tutorial : ShellFixture {
    // Collects the messages the shell would show, so a test can require none or exactly one.
    RecordingHost host{kAnswerOk};
    Tutorial() { command(-1, -1); }
    // spielstatus and tutorial are globals that outlive the fixture. Left alone, the next test
    // would begin inside a running game with an old script.
    ~Tutorial() {
        spielstatus = 0;
        tutorial = TTutorialState();
    }
    // Must run before chapter(), since the script has to be there when the chapter starts. A test
    // that skips it gets the missing file case.
    void script(const std::string& bytes) { WriteWholeFile(folder / "data/help/tutorial.txt", bytes); }
    // Takes the player's way: the main menu opens the tutorial menu, then row n starts the
    // chapter.
    void chapter(int n) {
        command(diHauptmenue, elHauptTutorial);
        command(diTutorial, elTutorial[n]);
    }
    // Returns 1 when the game may take its next step and 0 when the tutorial holds it for this
    // tick.
    int tick() { return tutcheckstep(*app); }
    bool shown(int d) { return app->dlg(d).visible != 0; }
    bool buttonShown() { return app->dlg(diTutorialPanel).el(elTutWeiter).visible != 0; }
    std::string text() { return app->dlg(diTutorialPanel).el(elTutText).caption.str(); }
    // Sections set directly, to run one at a time.
    void sections(std::initializer_list<TTutAbschnitt> list) {
        tutorial.count = 0;
        for (const TTutAbschnitt& a : list) tutorial.sections[tutorial.count++] = a;
        tutorial.current = 0;
    }
};

// Pairs of a section number and its text: 2 is a text, 6 a pause and 36 the end. Counted from 0,
// "Eins" is section 1, "Zwei" is 3, the pauses are 2 and 4, and the end is 5.
constexpr const char* kScript = "2#Start#2#Eins#6#P#2#Zwei#6#P#36#Ende#";

}  // namespace

TEST(TutorialShell, TheMenuRowsStartAChapterAndTheCloseButtonEndsIt) {
    Tutorial t;
    t.script(kScript);
    t.command(diHauptmenue, elHauptTutorial);
    EXPECT_TRUE(t.shown(diTutorial));
    t.command(diTutorial, 2);  // "Zurück"
    EXPECT_FALSE(t.shown(diTutorial));
    t.chapter(2);
    EXPECT_FALSE(t.shown(diTutorial));
    EXPECT_FALSE(t.shown(diHauptmenue));
    EXPECT_EQ(spielstatus, 1);
    EXPECT_EQ(cg->gs.ModeFlags[10], 1);
    // Chapter 2 begins at section 1 of this script, while chapter 1 begins at section 0.
    EXPECT_EQ(tutorial.current, 1);
    EXPECT_EQ(cg->gs.sitz[1].Status, kSeatEmpty);  // the first game is watched
    EXPECT_EQ(anzspieler, 6);
    EXPECT_EQ(cg->gs.rules.StartMoney, 100);  // the fixed settings of the tutorial's game
    EXPECT_EQ(cg->gs.bet.BigBlind, 4);
    EXPECT_EQ(cg->gs.rules.TableChoice, 2);
    t.command(diTutorialPanel, elTutClose);
    EXPECT_EQ(spielstatus, 0);
    EXPECT_TRUE(t.shown(diHauptmenue));
    EXPECT_FALSE(t.shown(diTutorialPanel));
    // A normal start and close must not bring up a message.
    EXPECT_TRUE(t.host.texts.empty());
}

TEST(TutorialShell, AMissingOrBrokenScriptIsToldAndTheMainMenuStays) {
    // The empty string stands for no script at all; the other one has a word where the section
    // number belongs.
    for (const char* bytes : {"", "Kapitel#t#"}) {
        Tutorial t;
        if (*bytes) t.script(bytes);
        t.chapter(1);
        ASSERT_EQ(t.host.texts.size(), 1u) << bytes;
        // rfind with position 0 tests the beginning alone, so the reason after the colon may
        // differ between the two cases.
        EXPECT_EQ(t.host.texts[0].rfind("Das Tutorial kann nicht starten: ", 0), 0u) << t.host.texts[0];
        EXPECT_EQ(spielstatus, 0);
        EXPECT_EQ(cg->gs.ModeFlags[10], 0);
        EXPECT_TRUE(t.shown(diHauptmenue));
    }
}

// The limit lies between 240 and 241 characters: the shorter text sits at y 6, the longer one
// moves up to -4.
TEST(TutorialShell, TextSectionsPlaceLongTextsHigherAndHonourTheSkipCount) {
    Tutorial t;
    t.script(kScript);
    t.chapter(1);
    // Hidden by hand, so that the check after the first section can tell whether that section
    // touched the panel.
    t.app->InvsbDialog(diTutorialPanel);
    const std::string t240(240, 'x'), t241(241, 'x');
    t.sections({{kTutText, 2, kTutNoParam, t240}, {kTutText, kTutNoParam, kTutNoParam, t241},
                {kTutText, kTutNoParam, kTutNoParam, "drei"}});
    // Covers one text section: the first leaves the panel hidden and the second shows it again.
    tutorial.skip = 1;
    RunTutorialSection(*t.app);
    EXPECT_EQ(t.app->dlg(diTutorialPanel).el(elTutText).y, 6);
    EXPECT_EQ(cg->gs.tut.tutorial[0], 2);  // the pointed seats
    // The section's third field was kTutNoParam, which arrives here as -1.
    EXPECT_EQ(cg->gs.tut.tutorial[1], -1);
    EXPECT_FALSE(t.shown(diTutorialPanel)) << "the first text after the chapter start leaves the panel alone";
    TutorialNext(*t.app, false);
    EXPECT_EQ(t.app->dlg(diTutorialPanel).el(elTutText).y, -4);
    EXPECT_TRUE(t.shown(diTutorialPanel));
    EXPECT_FALSE(t.buttonShown());
    TutorialNext(*t.app, false);
    EXPECT_EQ(t.text(), "drei");
}

TEST(TutorialShell, ADecisionWaitsForTheMenuAndMovesOnWhenTheTurnHasPassed) {
    Tutorial t;
    t.script(kScript);
    t.chapter(1);
    TGameStateData& g = cg->gs;
    // Three passes with the same decision: the turn goes to another seat, the round ends, or
    // nothing changes and the section stays.
    for (int step = 0; step < 3; ++step) {
        // The text "2" leads to the code in MenuCodes[2], here kCodeCall.
        t.sections({{kTutDecision, kTutNoParam, kTutNoParam, "2"}, {kTutPause, kTutNoParam, kTutNoParam, ""}});
        // Holds the seat whose decision was played, 3 further down. It is cleared so that a new
        // pass does not take the old decision for its own.
        g.tut.tutorial[2] = 0;
        g.DecisionPhase = 0;
        g.akspi = 3;
        g.SubState = 3;
        g.bl.MenuKey = 0;  // a menu without betting checks
        g.bl.ButtonCount = 2;
        g.bl.MenuCodes[1] = kCodeFold;
        g.bl.MenuCodes[2] = kCodeCall;
        g.PendingCode = 0;
        EXPECT_EQ(t.tick(), 1) << "no menu yet: the game steps";
        EXPECT_EQ(g.PendingCode, 0);
        // With 0 there was no menu to answer; at 2 the section may place its choice.
        g.DecisionPhase = 2;
        EXPECT_EQ(t.tick(), 1) << "the choice is played, the turn still runs";
        EXPECT_EQ(g.PendingCode, kCodeCall);
        EXPECT_EQ(g.DecisionPhase, 0);
        EXPECT_EQ(g.tut.tutorial[2], 3);
        EXPECT_EQ(t.tick(), 1);
        EXPECT_EQ(tutorial.current, 0);
        if (step == 0) g.akspi = 4;   // the next seat's turn
        if (step == 1) g.SubState = 8;  // the round is over
        // Seat and round are unchanged, and the tick above has already shown that the section
        // waits.
        if (step == 2) continue;
        EXPECT_EQ(t.tick(), 0);
        EXPECT_EQ(tutorial.current, 1);
    }
}

// With StepState 4 the wait for "3003" is not reached at StepCounter 2, so the game steps on. At 3
// it is reached and the game is held.
TEST(TutorialShell, AWaitHoldsTheGameAtItsStateAndShowsTheButtonsOnceTheTableIsStill) {
    Tutorial t;
    t.script(kScript);
    t.chapter(1);
    TGameStateData& g = cg->gs;
    t.sections({{kTutWait, kTutNoParam, kTutNoParam, "3003"}, {kTutNothing, kTutNoParam, kTutNoParam, ""}});
    g.StepState = 4;
    g.StepCounter = 2;
    EXPECT_EQ(t.tick(), 1);
    EXPECT_FALSE(t.buttonShown());
    g.StepCounter = 3;
    // A card still on its way holds back the buttons, though the game already stands still.
    g.CardMovePending = 3;
    EXPECT_EQ(t.tick(), 0);
    EXPECT_FALSE(t.buttonShown());
    g.CardMovePending = 0;
    EXPECT_EQ(t.tick(), 0);
    EXPECT_TRUE(t.buttonShown());
    t.command(diTutorialPanel, elTutWeiter);
    EXPECT_EQ(tutorial.current, 1);
    EXPECT_FALSE(t.buttonShown());
    EXPECT_EQ(t.tick(), 1) << "a section with nothing to do lets the game step";
    tutorial.count = 0;
    EXPECT_EQ(t.tick(), 1) << "without a script nothing holds the game";
}

// HandsPlayed tells which state was loaded: 0 comes from the run's own snapshot, 77 from the
// shipped one, and 5 or 9 is the live game.
TEST(TutorialShell, SnapshotsGoToTheSaveFolderAndBackPrefersThemToTheShippedOnes) {
    Tutorial t;
    t.script(kScript);
    t.chapter(1);
    EXPECT_EQ(t.tick(), 0);  // section 0 passes
    EXPECT_EQ(t.text(), "Eins");
    EXPECT_EQ(t.tick(), 0);  // section 1 passes into the pause
    EXPECT_EQ(tutorial.current, 2);
    // The number in the name is the index of the text section, here 1 for "Eins".
    EXPECT_TRUE(FileExists(t.folder / "save/tutorial/tut1.pok"));
    EXPECT_FALSE(FileExists(t.folder / "data/help/tut1.pok"));
    t.tick();
    t.command(diTutorialPanel, elTutWeiter);
    EXPECT_EQ(t.text(), "Zwei");
    t.tick();
    EXPECT_EQ(tutorial.current, 4);

    // a shipped snapshot of section 1 from another game state
    cg->gs.HandsPlayed = 77;
    ASSERT_TRUE(SaveGame(*cg, TutorialShippedPath(t.folder.path, 1), "tut1", true));
    // Set to a value that is in neither snapshot, so a Back that loaded nothing would be noticed.
    cg->gs.HandsPlayed = 5;
    t.command(diTutorialPanel, elTutZurueck);
    EXPECT_EQ(tutorial.current, 1);
    EXPECT_EQ(t.text(), "Eins");
    EXPECT_EQ(cg->gs.HandsPlayed, 0) << "the run's own snapshot";

    // Returns to the second pause, so that Back starts from the same place as before.
    tutorial.current = 4;
    std::filesystem::remove(t.folder / "save/tutorial/tut1.pok");
    // Both files of the run's own snapshot have to go before the shipped one is the one left to
    // load.
    std::filesystem::remove(t.folder / "save/tutorial/tut1._pok");
    t.command(diTutorialPanel, elTutZurueck);
    EXPECT_EQ(tutorial.current, 1);
    EXPECT_EQ(cg->gs.HandsPlayed, 77) << "the shipped snapshot";

    // before the first text there is nothing to go back to
    cg->gs.HandsPlayed = 9;
    t.command(diTutorialPanel, elTutZurueck);
    EXPECT_EQ(tutorial.current, 1);
    EXPECT_EQ(cg->gs.HandsPlayed, 9);
    EXPECT_TRUE(t.host.texts.empty());
}

// Sections 0 and 1 are texts and pass in one tick each, which leads to section 2. If that is the
// end, the tutorial closes there; if it is a pause, the button leads past the last section, with
// the same result.
TEST(TutorialShell, TheScriptEndsTheTutorialAtItsEndAndPastIt) {
    for (const char* last : {"36#Ende#", "6#P#"}) {
        Tutorial t;
        t.script(std::string("2#Start#2#Eins#") + last);
        t.chapter(1);
        t.tick();
        t.tick();
        if (tutorial.sections[2].kind == kTutPause) t.command(diTutorialPanel, elTutWeiter);
        EXPECT_EQ(spielstatus, 0) << last;
        EXPECT_TRUE(t.shown(diHauptmenue)) << last;
        // The index stays at the last section in both cases, also when the script ran out after
        // the pause.
        EXPECT_EQ(tutorial.current, 2) << last;
    }
}
