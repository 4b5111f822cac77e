// The clicks of the running game: the raise rule, the action buttons' inputs, the game
// menu's rules, the round result table by its caption and the network hand result box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "app/game_clicks.h"
#include "engine/action_texts.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"
#include "tests/app/recording_host.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// Element 2 of the game menu, which closes it and sets the game running again.
constexpr int kBack = 2;

// A game dealt from the single-game set-up.
struct Running : ShellFixture {
    // The order matters: the first command builds the dialogs, and each click after it goes to the
    // dialog that the one before has opened. Element 3 of the set-up starts the game.
    Running() {
        command(-1, -1);
        command(diHauptmenue, elHauptNeuesSpiel);
        command(diNeuesSpiel, elNeuesSpielEinzelspiel);
        command(diNeuesEinzelspiel, 3);
    }
    // spielstatus is global and many of the tests leave it at 1 or 2, so it goes back to 0 before
    // the base fixture is torn down.
    ~Running() {
        spielstatus = 0;
        netz1().connectionLost = false;
    }
    void click(int d, int e) { command(d, e); }
    // The panel's number is read from the options at each call because it is a setting and not a
    // constant.
    void gameMenu() { click(app->appoptions.diFirstPanel, 1); }
    // Visible is not the same as active: a dialog can be shown without being the one on top, which
    // some tests below depend on.
    bool shown(int d) { return app->dlg(d).visible != 0; }
    bool elementShown(int d, int e) { return app->elem(d, e).visible != 0; }
};

struct EffectSound : SoundService {
    std::vector<int> effects;
    void PlayEffect(int code, int, int) override { effects.push_back(code); }
};

// Stands in for the network and counts the calls made to it. leave is the answer to the question
// whether to quit, and the fixed checksum "sum" can be recognised when it turns up in ownChecksum.
struct TableNet : NetService {
    bool leave = true;
    int asked = 0, states = 0, timers = 0, syncs = 0;
    bool askleavegame() override {
        ++asked;
        return leave;
    }
    void send_state(int) override { ++states; }
    void timer_start(int) override { ++timers; }
    void checksync() override { ++syncs; }
    std::string makechecksum() override { return "sum"; }
};

}  // namespace

TEST(RaiseArrows, TheBoundsApplyInTheirOrder) {
    struct Case {
        int element;
        std::int32_t from;
        TRaiseBounds b;
        std::int32_t want;
        const char* what;
    };
    // The fields are big blind, maximum raise, minimum, the seat's total, the stake to match and
    // what the seat has set. The seat can raise by at most 30 - (20 - 10) = 20.
    const TRaiseBounds table{4, 1000000, 8, 30, 20, 10};
    TRaiseBounds five = table;
    // An odd big blind shows that the half is rounded down: 5 div 2 is 2, so 10 goes to 12. The
    // total of 1000 leaves a limit of 990, which keeps the stack out of these cases.
    five.bigBlind = 5;
    five.total = 1000;
    TRaiseBounds shortStack = table;
    shortStack.total = 25;  // 15 left after calling 10
    // The limit is 15 - (20 - 0) = -5 here, so the result has to be raised to 0 at the end.
    TRaiseBounds cannotCall = table;
    cannotCall.total = 15;  // the call alone needs 10 more than it has after 5
    cannotCall.setSum = 0;
    TRaiseBounds capped = five;
    // A big step from 8 would reach 8 + 10 = 18, which the maximum of 12 cuts.
    capped.maxRaise = 12;
    // The order shows in the short stack's case: 4 + 2 = 6 is first raised to the minimum of 8 and
    // then lowered to 14 - (20 - 10) = 4. With the two bounds swapped the result would be 8, more
    // than the seat has.
    for (const Case& c : {Case{kElBetUpBig, 8, table, 16, "+2 big blinds"},
                          Case{kElBetUpBig, 16, table, 20, "lowered to 30 - (20 - 10)"},
                          Case{kElBetUpBig, 20, table, 20, "stays at what the seat can put in"},
                          Case{kElBetDownBig, 16, table, 8, "-2 big blinds"},
                          Case{kElBetDownBig, 8, table, 8, "raised to the minimum"},
                          Case{kElBetUpSmall, 10, five, 12, "+ big blind div 2"},
                          Case{kElBetDownSmall, 12, five, 10, "- big blind div 2"},
                          Case{kElBetUpBig, 8, capped, 12, "lowered to the maximum"},
                          Case{kElBetDownBig, 8, shortStack, 8, "the minimum"},
                          Case{kElBetUpSmall, 4, TRaiseBounds{4, 1000000, 8, 14, 20, 10}, 4,
                               "a short stack below the minimum"},
                          Case{kElBetUpBig, 8, cannotCall, 0, "never below 0"},
                          Case{kElIngameFarbe3, 8, table, 8, "no arrow"}}) {
        EXPECT_EQ(RaiseAfterArrow(c.element, c.from, c.b), c.want) << c.what;
    }
}

TEST(ActionDialog, EveryButtonGivesItsChoiceNumber) {
    // Pairs of element and choice. Several elements share a number, as 7, 12, 19 and 24 all give
    // 1, and elements that are no choice give 0.
    const std::vector<std::pair<int, int>> rows = {
        {1, 1},  {2, 1},  {3, 2},  {4, 1},  {6, 3},  {7, 1},  {8, 2},  {9, 3},  {10, 4}, {11, 8},
        {12, 1}, {13, 2}, {18, 7}, {19, 1}, {23, 5}, {24, 1}, {29, 6}, {30, 0}, {34, 0}, {0, 0}};
    for (auto [element, choice] : rows) EXPECT_EQ(IngameChoice(element), choice) << element;
}

TEST(ActionDialog, EveryPokerButtonSendsItsMenuCodeWithTheRaiseAmount) {
    Running r;
    // Index 0 is a filler, because the choices and MenuCodes are counted from 1.
    const int codes[5] = {0, 43, 99, 100, 101};
    for (int m = 1; m <= 4; ++m) {
        TGameStateData& g = gs();
        g.bl.MenuKey = 0;
        for (int i = 1; i <= 8; ++i) g.bl.MenuCodes[i] = static_cast<std::int16_t>(i <= 4 ? codes[i] : 0);
        g.bet.RaiseBy = 24;
        // Cleared in every round, so that the code left by the button before cannot pass for this
        // one's.
        g.PendingCode = 0;
        // The click hides the dialog, so it has to be shown again for the next button.
        r.app->ShowDialog(diIngame);
        // Elements 7 to 10 are the choices 1 to 4, and the choice picks the entry of MenuCodes:
        // element 9 is choice 3 and sends 100.
        r.click(diIngame, 6 + m);
        EXPECT_EQ(g.PendingKind, kInputMenu) << m;
        EXPECT_EQ(g.PendingCode, codes[m]) << m;
        EXPECT_EQ(g.PendingAmount, 24) << m;
        EXPECT_FALSE(r.shown(diIngame)) << m;
    }
}

TEST(ActionDialog, AnArrowChangesTheAmountInTheRaiseCaptionOnly) {
    Running r;
    TGameStateData& g = gs();
    // The bounds come from the acting seat and the bet, here the same numbers as in the table of
    // the arrow test. Two big blinds lift 8 to 16, which stays below the limit of 20.
    g.akspi = 1;
    g.bet.BigBlind = 4;
    g.bet.rminimum = 8;
    g.bet.MaxRaise = 1000000;
    g.bet.poteinsatz = 20;
    g.bet.RaiseBy = 8;
    seat(1).SetSum = 10;
    seat(1).Total = 30;
    g.PendingCode = 0;
    r.app->ShowDialog(diIngame);
    r.click(diIngame, kElBetUpBig);
    EXPECT_EQ(g.bet.RaiseBy, 16);
    // ActionText(0) ends in a blank: two stand before the amount
    EXPECT_EQ(r.app->ReadCaption(diIngame, kElIngameFarbe3), "!" + ActionText(0) + " " + MoneyText(16, false));
    EXPECT_EQ(g.PendingCode, 0) << "an arrow is no input";
    EXPECT_TRUE(r.shown(diIngame));
}

TEST(GameMenu, TheButtonHoldsTheGameAndSetsTheMenusRules) {
    // The first four fields set up the game and the last three are what the menu must then show.
    // Status 2 means the game is held; in the network case it stays at 1, so the game runs on
    // behind the menu.
    struct Case {
        bool network, lost, tutorial;
        int hands;
        bool listEnabled, saveShown;
        int status;
    };
    // The list needs a played hand and a seat 1 that is still taken, while saving is shown only in
    // the two plain games. The button is disabled in all five cases, shown or not.
    for (const Case& c : {Case{false, false, false, 0, false, true, 2}, Case{false, false, false, 1, true, true, 2},
                          Case{true, false, false, 1, true, false, 1}, Case{false, true, false, 1, false, false, 2},
                          Case{false, false, true, 1, true, false, 2}}) {
        Running r;
        TableNet net;
        net.isHost = c.network;
        net.connectionLost = c.lost;
        ScopedService<NetService> guard(net);
        gs().HandsPlayed = c.hands;
        gs().ModeFlags[10] = c.tutorial ? 1 : 0;
        if (c.lost) seat(1).Status = kSeatEmpty;  // seat 1 is gone
        // A caption is put in first, so that the empty one read below proves that opening the menu
        // clears it.
        r.app->SetCaption(diSpielmenue, 1, "Spielmenü");
        r.gameMenu();
        const std::string what = std::to_string(c.network) + std::to_string(c.lost) + std::to_string(c.tutorial);
        EXPECT_EQ(r.app->active, diSpielmenue) << what;
        EXPECT_EQ(spielstatus, c.status) << what;
        EXPECT_EQ(r.app->ReadCaption(diSpielmenue, 1), "") << what;
        EXPECT_FALSE(r.app->isEnabled(diSpielmenue, elSpielmenueSpeichern)) << what << " poker never saves";
        EXPECT_EQ(r.elementShown(diSpielmenue, elSpielmenueSpeichern), c.saveShown) << what;
        EXPECT_EQ(r.elementShown(diSpielmenue, elSpielmenueLogo), c.saveShown) << what;
        EXPECT_EQ(r.app->isEnabled(diSpielmenue, elSpielmenueSpielliste), c.listEnabled) << what;
        EXPECT_EQ(r.app->ReadCaption(diSpielmenue, elSpielmenueBeenden),
                  c.tutorial ? "Tutorial beenden" : "Spiel beenden")
            << what;
        r.click(diSpielmenue, kBack);
        EXPECT_EQ(spielstatus, 1) << what;
        EXPECT_FALSE(r.shown(diSpielmenue)) << what;
        // The flag is part of the global game state, so it is cleared before the next case.
        gs().ModeFlags[10] = 0;
    }
}

TEST(GameMenu, TheRoundTableFromTheMenuOnlyCloses) {
    Running r;
    gs().HandsPlayed = 1;
    // Step 4 stands for a hand still being played. The second half of the test sets 5, the state
    // after the hand, where the same click no longer opens the table.
    gs().StepState = 4;
    r.gameMenu();
    r.click(diSpielmenue, elSpielmenueSpielliste);
    EXPECT_EQ(r.app->active, diSpielliste);
    EXPECT_EQ(r.app->ReadCaption(diSpielliste, 2), W("Zurück"));
    // Dealing a new game would set the steps to 0, so a 7 that survives the click shows that
    // nothing was dealt.
    gs().GameSteps = 7;
    r.click(diSpielliste, 2);
    EXPECT_FALSE(r.shown(diSpielliste));
    EXPECT_EQ(r.app->active, diSpielmenue);
    EXPECT_EQ(spielstatus, 2);
    EXPECT_EQ(gs().GameSteps, 7) << "no new game";

    // after the hand is over the button only closes the menu
    gs().StepState = 5;
    r.click(diSpielmenue, elSpielmenueSpielliste);
    EXPECT_FALSE(r.shown(diSpielmenue));
    EXPECT_FALSE(r.shown(diSpielliste));
}

TEST(GameMenu, SpielBeendenBringsBackTheMainMenu) {
    for (const bool refuse : {false, true}) {
        Running r;
        TableNet net;
        net.isClient = true;
        net.leave = !refuse;
        ScopedService<NetService> guard(net);
        const int panel = r.app->appoptions.diFirstPanel;
        // The help button and the help panel are both made visible beforehand, as their
        // disappearance at the end could not be seen otherwise.
        r.app->SetVisible(panel, elFirstHelp, true);
        r.app->VsbDialog(diHelpPanel, 1);
        r.gameMenu();
        r.click(diSpielmenue, elSpielmenueBeenden);
        EXPECT_EQ(net.asked, 1);
        if (refuse) {
            // A refusal leaves everything as it was. The status is 1 and not 2 because the menu
            // does not hold a network game.
            EXPECT_EQ(spielstatus, 1);
            EXPECT_EQ(r.app->active, diSpielmenue);
            EXPECT_TRUE(net.isClient);
            continue;
        }
        EXPECT_EQ(spielstatus, 0);
        EXPECT_TRUE(net.leaving) << "the network game was left";
        EXPECT_EQ(r.app->active, diHauptmenue);
        EXPECT_TRUE(r.shown(diHauptmenue));
        EXPECT_FALSE(r.shown(diSpielmenue));
        EXPECT_FALSE(r.shown(diHelpPanel));
        EXPECT_FALSE(r.elementShown(panel, elFirstHelp));
    }
}

TEST(ResultTable, WeiterDealsTheNextGameOfTheSeries) {
    Running r;
    spielstatus = 2;
    gs().HandsPlayed = 3;
    gs().GameSteps = 9;
    // The button acts by its caption, here with a leading "!", which the other tests leave out;
    // both forms must be understood.
    r.app->SetCaption(diSpielliste, 2, "!Weiter");
    r.app->CallDialog(diSpielliste);
    r.click(diSpielliste, 2);
    EXPECT_EQ(spielstatus, 1);
    EXPECT_FALSE(r.shown(diSpielliste));
    EXPECT_EQ(gs().GameSteps, 0);
    EXPECT_EQ(gs().HandsPlayed, 3) << "the series goes on";
}

TEST(ResultTable, AnswersOnlyWhileHeldOrOnTop) {
    Running r;
    spielstatus = 1;
    r.app->SetCaption(diSpielliste, 2, "Weiter");
    // VsbDialog shows the table without making it the active dialog, and status 1 means the game
    // is not held. With neither condition met, the click must be ignored and the steps stay at 9.
    r.app->VsbDialog(diSpielliste, 1);  // visible, not active
    gs().GameSteps = 9;
    r.click(diSpielliste, 2);
    EXPECT_EQ(gs().GameSteps, 9);
    EXPECT_TRUE(r.shown(diSpielliste));
}

TEST(ResultTable, EndeEntersTheHighscoreWithItsEffect) {
    struct Case {
        int points;
        int taken;   // points of the list's first three places
        int effect;  // 0 none
    };
    // Against empty places 500 points come first and give effect 18. Below three entries of 1000
    // they can be fourth at best and give 17. With 0 points nothing is entered and no effect is
    // played.
    for (const Case& c : {Case{500, 0, 18}, Case{500, 1000, 17}, Case{0, 0, 0}}) {
        Running r;
        RecordingHost host{kAnswerOk};
        EffectSound sound;
        ScopedService<SoundService> guard(sound);
        for (int e = 1; e <= 3; ++e) cg->Highscores[1][2][e].points = c.taken;
        // Seats 2 to 8 all get setting 2, the number of the list whose first places were filled in
        // the line before.
        for (int s = 2; s <= 8; ++s) gs().SeatSettings[s][0] = 2;
        gs().SeatPoints[1] = c.points;
        gs().HandsPlayed = 2;
        spielstatus = 2;
        r.app->SetCaption(diSpielliste, 2, "Ende");
        r.app->CallDialog(diSpielliste);
        r.click(diSpielliste, 2);
        EXPECT_EQ(spielstatus, 0);
        EXPECT_EQ(r.app->active, diHauptmenue);
        EXPECT_FALSE(r.shown(diSpielliste));
        const bool entered = c.effect != 0;
        // The result box comes in all three cases and the congratulation only after an entry. The
        // check must be an ASSERT, because titles[1] and texts[1] are read below.
        ASSERT_EQ(host.titles.size(), entered ? 2u : 1u) << c.points;
        EXPECT_EQ(host.titles[0], "Spielergebnis");
        if (entered) {
            EXPECT_EQ(host.titles[1], W("Herzlichen Glückwunsch"));
            EXPECT_NE(host.texts[1].find("Platz in der Highscoreliste"), std::string::npos);
            EXPECT_EQ(sound.effects, std::vector<int>{c.effect});
        } else {
            EXPECT_TRUE(sound.effects.empty());
        }
    }
}

TEST(ResultTable, TheNetworkHandResultStartsTheTimerUnlessSeatOneIsOut) {
    for (const bool out : {false, true}) {
        Running r;
        TableNet net;
        net.isHost = true;
        net.timerRunning = true;
        ScopedService<NetService> guard(net);
        // seat 1 without chips below the big blind
        gs().HandsPlayed = 1;
        // No stack reaches a blind of 1000000, so seat 1 counts as out, while a blind of 0 can
        // never be more than it has.
        gs().bet.BigBlind = out ? 1000000 : 0;
        r.app->CallDialog(diSpielergebnis);
        r.click(diSpielergebnis, 3);
        EXPECT_EQ(net.ownSync, 4);
        EXPECT_EQ(net.states, 1);
        EXPECT_EQ(net.timerOff, out);
        EXPECT_EQ(net.timers, out ? 0 : 1);
        EXPECT_EQ(r.app->active, diSpielliste);

        // the network "Weiter" waits for the next hand
        net.timerRunning = true;
        r.app->SetCaption(diSpielliste, 2, "Weiter");
        r.click(diSpielliste, 2);
        EXPECT_TRUE(nexthandwait);
        EXPECT_EQ(net.syncs, 1);
        EXPECT_FALSE(net.timerRunning);
        EXPECT_EQ(net.ownChecksum, "sum");
        EXPECT_EQ(net.ownSync, 1);
        EXPECT_FALSE(r.shown(diSpielliste));
        // The flag is global and would otherwise still be set in the next round and in later
        // tests.
        nexthandwait = false;
    }
}
