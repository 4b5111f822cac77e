// The clicks of the title screen's menus, the set-up and the settings on the real
// dialogs: what each opens or starts, the mode flags, the game kind's menu and the
// credits logo's page opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "engine/game_state.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/files.h"
#include "platform/process.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// The element number these tests click to leave a dialog. It is not used for every dialog: the
// game kind's menu is left with elPokerZurueck.
constexpr int kBack = 2;

// The shell after its start-up command, on the title screen.
struct Title : ShellFixture {
    // The settings are written before FormCreate, so that they are in place for anything the shell
    // reads from them at creation. The fixture is built with false and FormCreate is called here
    // instead.
    explicit Title(const std::string& settings = "") : ShellFixture(false) {
        if (!settings.empty()) WriteWholeFile(folder / "data/settings/registry.txt", settings);
        app->FormCreate();
        command(-1, -1);
    }
    // Both values are reset here, before the fixture itself is taken down, so that a started game
    // or a lost connection does not leak into the next case or test.
    ~Title() {
        spielstatus = 0;
        netz1().connectionLost = false;
    }
    // A click is sent as the command with the dialog and the element number, so no mouse position
    // or painted picture is involved.
    void click(int d, int e) { command(d, e); }
    bool shown(int d) { return app->dlg(d).visible != 0; }
};

// Records what would have been started.
struct SpawnRecorder {
    std::vector<std::vector<std::string>> started;
    // The hook stands in for starting a program and answers true, as if the start had worked. It
    // holds a pointer to this object, so the recorder must not be copied or moved and has to take
    // the hook out again when it goes.
    SpawnRecorder() {
        SetSpawnHook([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
    }
    ~SpawnRecorder() { SetSpawnHook({}); }
};

}  // namespace

// Walks from the title screen into each menu and back, checking after the steps which dialog is
// active. Each click relies on the dialog the one before it left open.
TEST(MenuClicks, MainMenuOpensItsMenus) {
    Title t;
    t.click(diHauptmenue, elHauptNeuesSpiel);
    EXPECT_EQ(t.app->active, diNeuesSpiel);
    t.click(diNeuesSpiel, kBack);
    EXPECT_EQ(t.app->active, diHauptmenue);
    t.click(diHauptmenue, elHauptEinstellungen);
    EXPECT_EQ(t.app->active, diEinstellungen);
    t.click(diEinstellungen, elEinstAnzeige);
    EXPECT_EQ(t.app->active, diAnzeige);
    t.click(diAnzeige, kBack);
    t.click(diEinstellungen, elEinstGrafikSound);
    EXPECT_EQ(t.app->active, t.app->appoptions.di_hlcgrafik);
    // The graphics dialog belongs to the framework and has its id in appoptions; the test closes
    // it directly instead of clicking in it.
    t.app->HideDialog(t.app->appoptions.di_hlcgrafik);
    t.click(diEinstellungen, kBack);
    EXPECT_EQ(t.app->active, diHauptmenue);

    // Any value other than the start position would do: opening the credits must put the text back
    // to -160, so that it does not go on from where it was left.
    t.app->elem(diCredits, elCreditsText).anim = 55.0f;
    t.click(diHauptmenue, elHauptCredits);
    EXPECT_EQ(t.app->active, diCredits);
    EXPECT_EQ(t.app->elem(diCredits, elCreditsText).anim, -160.0f);
    t.click(diCredits, kBack);
    EXPECT_EQ(t.app->active, diHauptmenue);
    EXPECT_FALSE(t.app->closing());
    t.click(diHauptmenue, elHauptEnde);
    EXPECT_TRUE(t.app->closing());
}

TEST(MenuClicks, TheDisplaySettingsApplyWhenClosed) {
    Title t;
    t.click(diHauptmenue, elHauptEinstellungen);
    t.click(diEinstellungen, elEinstAnzeige);
    // Both start at 1, so the 6 found at the end can only have come from the lists. The settings
    // are taken over when the dialog is left with its back button.
    envparam.animSpeed = envparam.displayTime = 1;
    t.app->SetTopIndex(diAnzeige, elAnzAnimation, 6);     // "Blitzschnell"
    t.app->SetTopIndex(diAnzeige, elAnzAnzeigedauer, 6);  // "Minimal"
    t.click(diAnzeige, kBack);
    EXPECT_EQ(envparam.animSpeed, 6);
    EXPECT_EQ(envparam.displayTime, 6);
    EXPECT_EQ(t.app->active, diEinstellungen);
    EXPECT_FALSE(t.shown(diAnzeige));
}

TEST(MenuClicks, TheGameTypeSetsTheModeFlags) {
    struct Case {
        int offset;  // from "Einzelspiel"
        bool tournament;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        Title t;
        TGameStateData& g = gs();
        // Each flag is set to the opposite of what the choice must leave: ModeFlags[9] starts at 0
        // for the tournament and must become 1, and the other way round for the single game. Flags
        // 10 and 11, full and connectionLost start set and must all be cleared.
        g.ModeFlags[9] = c.tournament ? 0 : 1;
        g.ModeFlags[10] = 1;
        g.ModeFlags[11] = 1;
        t.app->full = true;
        netz1().connectionLost = true;
        t.click(diHauptmenue, elHauptNeuesSpiel);
        // Relies on the tournament's element following directly after "Einzelspiel", so offset 1
        // reaches it.
        t.click(diNeuesSpiel, elNeuesSpielEinzelspiel + c.offset);
        EXPECT_EQ(t.app->active, c.tournament ? diNeuesTurnier : diNeuesEinzelspiel);
        // backing out keeps what the choice set
        t.click(t.app->active, kBack);
        EXPECT_EQ(t.app->active, diNeuesSpiel);
        EXPECT_EQ(g.ModeFlags[9], c.tournament ? 1 : 0);
        EXPECT_EQ(g.ModeFlags[10], 0);
        EXPECT_EQ(g.ModeFlags[11], 0);
        EXPECT_FALSE(t.app->full);
        EXPECT_FALSE(netz1().connectionLost);
    }
}

TEST(MenuClicks, SpielStartenStartsTheGameFromItsSetUp) {
    for (const bool tournament : {false, true}) {
        Title t;
        t.click(diHauptmenue, elHauptNeuesSpiel);
        t.click(diNeuesSpiel, elNeuesSpielEinzelspiel + (tournament ? 1 : 0));
        const int setup = tournament ? diNeuesTurnier : diNeuesEinzelspiel;
        ASSERT_TRUE(t.shown(setup));
        // 99 is a mark: a newly dealt game sets the counter back to 0, so a game that was merely
        // resumed would be noticed.
        gs().GameSteps = 99;
        // The start button is element 3 in the single game's set-up, while the tournament's has
        // its own constant.
        t.click(setup, tournament ? elTurnierStarten : 3);
        EXPECT_EQ(spielstatus, 1) << tournament;
        EXPECT_FALSE(t.shown(setup)) << tournament;
        EXPECT_EQ(gs().GameSteps, 0) << "a new game was dealt";
        EXPECT_EQ(cg->GameKind, kGamePoker);
    }
}

TEST(MenuClicks, TheSingleGameAndTournamentMenusOpenTheirDialogs) {
    Title t;
    // CallDialog opens the menu directly, so no game has to be running first.
    t.app->CallDialog(diEinzelspiel);
    t.click(diEinzelspiel, elEinzelRegeln);
    EXPECT_EQ(t.app->active, diNeuesEinzelspiel);
    t.click(diNeuesEinzelspiel, kBack);
    t.click(diEinzelspiel, elEinzelSpieler);
    EXPECT_EQ(t.app->active, diSpieler);
    EXPECT_TRUE(t.app->elem(diSpieler, elSpielerName[2]).visible != 0);
    t.click(diSpieler, kBack);
    t.click(diEinzelspiel, kBack);
    EXPECT_FALSE(t.shown(diEinzelspiel));

    t.app->CallDialog(diTurnier);
    t.click(diTurnier, 4);
    EXPECT_EQ(t.app->active, diNeuesTurnier);
    t.click(diNeuesTurnier, kBack);
    t.click(diTurnier, 5);
    EXPECT_EQ(t.app->active, diSpieler);
    // a tournament has only the player's own row
    EXPECT_FALSE(t.app->elem(diSpieler, elSpielerName[2]).visible != 0);
    t.click(diSpieler, kBack);
    // Elements 3 and 4 of this menu lead to the same set-up dialog, and 5 leads to the players.
    t.click(diTurnier, 3);
    EXPECT_EQ(t.app->active, diNeuesTurnier);
}

TEST(MenuClicks, TheGameKindsMenuLetsTheNewGameWinAndEnablesOnlyWhatExists) {
    Title t;
    // element 3 is both its "Neues Spiel" and the number of the main menu's "Einstellungen"
    ASSERT_EQ(elPokerNeuesSpiel, elHauptEinstellungen);
    t.app->CallDialog(diPoker);
    // As the two numbers are equal, a handler that looked at the element alone would start the
    // game and open the settings as well. The new game has to win: a game runs, the menu is gone
    // and the settings are not active.
    t.click(diPoker, elPokerNeuesSpiel);
    EXPECT_EQ(spielstatus, 1);
    EXPECT_FALSE(t.shown(diPoker));
    EXPECT_NE(t.app->active, diEinstellungen);

    // while a game runs the menu does not answer
    t.app->CallDialog(diPoker);
    t.click(diPoker, elPokerEinstellungen);
    EXPECT_NE(t.app->active, diEinstellungen);
    // Ends the game by hand, as the same click has to work from here on.
    spielstatus = 0;

    // Both are switched off so that the click on the settings has something to switch on again, in
    // the settings menu and in the players' dialog.
    t.app->SetEnabled(diEinstellungen, elEinstAnzeige, false);
    t.app->endis(diSpieler, false);
    ASSERT_EQ(t.app->dlg(diEinstellungen).count, 4);
    t.click(diPoker, elPokerEinstellungen);
    EXPECT_EQ(t.app->active, diEinstellungen);
    EXPECT_TRUE(t.app->isEnabled(diEinstellungen, elEinstAnzeige));
    EXPECT_TRUE(t.app->isEnabled(diSpieler, elSpielerName[3]));
    t.click(diEinstellungen, kBack);
    t.click(diPoker, elPokerZurueck);
    EXPECT_FALSE(t.shown(diPoker));
}

TEST(MenuClicks, TheLogoOpensOnlyWebAddresses) {
    struct Case {
        std::string address;
        bool opens;
    };
    for (const Case& c : {Case{"https://example.org/morvandeck", true}, Case{"HTTP://example.org", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"https://", false}, Case{"https:///x", false}, Case{"http://a b", false},
                          Case{"http://a\x01", false}, Case{"example.org", false}, Case{"-https://x", false}}) {
        Title t("HomePage=" + c.address + "\n");
        // The recorder has to be in place before the first click, or a real browser would be
        // started.
        SpawnRecorder spawn;
        t.app->CallDialog(diCredits);
        t.click(diCredits, elCreditsLogo);
        // the hidden logo of the framework's information dialog does the same
        t.click(t.app->appoptions.diOverlay, elLogoLink);
        const std::vector<std::string> argv{"xdg-open", c.address};
        // Two clicks are made, so an accepted address is started twice and a refused one not at
        // all. The address is an argument of its own, not part of a command line.
        const std::vector<std::vector<std::string>> want =
            c.opens ? std::vector<std::vector<std::string>>{argv, argv} : std::vector<std::vector<std::string>>{};
        EXPECT_EQ(spawn.started, want) << c.address;
        EXPECT_FALSE(t.app->closing()) << c.address;
    }
}

TEST(MenuClicks, TheLogoClosesTheFullScreenWindowFirst) {
    Title t;
    SpawnRecorder spawn;
    // In full screen the click also closes the shell, which the windowed case above must not do.
    // No HomePage is set here, so the built-in address is used.
    t.app->fullscreen = true;
    t.click(diCredits, elCreditsLogo);
    EXPECT_TRUE(t.app->closing());
    ASSERT_EQ(spawn.started.size(), 1u);
    EXPECT_EQ(spawn.started[0], (std::vector<std::string>{"xdg-open", kDefaultHomePage}));
    t.app->fullscreen = false;
}
