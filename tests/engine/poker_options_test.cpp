// Poker options: tournament points, the set-up mapping both ways, high-score insertion,
// the table's status lines and captions, the table scale.
#include <gtest/gtest.h>

#include <memory>

#include "engine/action_texts.h"
#include "engine/highscores.h"
#include "engine/poker_options.h"
#include "engine/results.h"
#include "panel_fixture.h"
#include "platform/cp1252.h"

using namespace hlc;
using hlc::testing::PanelTest;

namespace {

// Drives the poker options through the fixture's dialogs and checks what reaches the rules, the
// bets, the captions and the high-score file. A typical test sets choices with choose(), calls one
// engine function and reads cg->gs or the dialog afterwards; the set-up test also goes the other
// way, from the rules back to the dialog. The first two tests use no fixture, since they need only
// plain functions or a game state of their own. The TableInfo tests add four seats with money and
// look at the status lines that RefreshTableInfo writes.
TEST(TournamentPoints, ExamplesAndSmallFields) {
    struct Case {
        int place, players, points;
    } cases[] = {
        {1, 30, 1510}, {2, 30, 1330}, {3, 30, 1140}, {30, 30, 0}, {1, 160, 3430},
        {1, 6, 960},   {2, 6, 700},   {3, 6, 500},   {4, 6, 300}, {5, 6, 150}, {6, 6, 0},
        // a lost network game can leave a field of one: nothing to divide by, nobody beaten
        {1, 1, 0},     {1, 2, 510},   {2, 2, 0},
    };
    // The last place earns nothing in each field size listed: 30 of 30, 6 of 6, 2 of 2 and 1 of 1
    // all give 0.
    for (const Case& c : cases)
        EXPECT_EQ(TournamentPoints(c.place, c.players), c.points) << c.place << " of " << c.players;
}

TEST(PokerTexts, PlaceBlindsAndProgress) {
    // This test runs without the fixture, so it has to create the state that cg points to before
    // it writes there.
    CreateGameState();
    EXPECT_EQ(PlaceText(3, 48), "3. Platz (von 48)");
    // The small blind is half the big one, rounded down: 5 gives 2.
    EXPECT_EQ(BlindsCaption(5), "\x8E  " + MoneyText(5, false) + ",  \x8F  " + MoneyText(2, false));
    anzspieler = 3;
    cg->gs.HandsPlayed = 7;
    cg->gs.SeatTotals[1] = 140;
    cg->gs.SeatTotals[2] = 190;
    cg->gs.SeatTotals[3] = 120;
    // The text names 190, the highest of the totals 140, 190 and 120 of the three seats in play.
    EXPECT_EQ(RoundsProgressText(), "7 von  Runden gespielt, 190 von  max. Punkten erreicht");
}

class PokerOptions : public PanelTest {
protected:
    // A chooser's choice is its top index, counted from 1. The tests write 0 to clear it.
    void choose(int d, int e, int v) { app->SetTopIndex(d, e, v); }
    TPokerRules& rules() { return cg->gs.rules; }
    TBetting& bet() { return cg->gs.bet; }
};

TEST_F(PokerOptions, SingleGameSetupMapsChoicesToRules) {
    struct Case {
        // The first line holds the dialog choices, the others the rules expected from them. Choice
        // 1 of the players means two seats and choice 7 eight; money 1, 2, 3 means 100, 200, 500;
        // blinds 1, 2, 3 means 2, 4, 10; limit 1 is split, 2 is pot and 3 is neither. Rise choice
        // 1 gives an interval of 100000 hands, so far off that the blinds practically stay put.
        int players, table, money, blinds, limit, rise;
        int seats, startMoney, startBlind, interval;
        bool split, pot;
    } cases[] = {
        {1, 1, 1, 1, 1, 1, 2, 100, 2, 100000, true, false},
        {7, 3, 2, 2, 2, 4, 8, 200, 4, 15, false, true},
        {3, 2, 3, 3, 3, 7, 4, 500, 10, 30, false, false},
        {4, 2, 1, 2, 3, 2, 5, 100, 4, 7, false, false},
    };
    const TPokerDialogIds& ids = pokerDialogs;
    for (const Case& c : cases) {
        choose(ids.setup, ids.setupPlayers, c.players);
        choose(ids.setup, ids.setupTable, c.table);
        choose(ids.setup, ids.setupStartMoney, c.money);
        choose(ids.setup, ids.setupBlinds, c.blinds);
        choose(ids.setup, ids.setupLimit, c.limit);
        choose(ids.setup, ids.setupBlindRise, c.rise);
        // Tied to the table choice so that the box is set in the first case and cleared in the
        // later ones, which shows that an earlier tick does not stick.
        app->SetBoolean(ids.setup, ids.setupCoins, c.table == 1);
        ApplyGameSetup();
        EXPECT_EQ(anzspieler, c.seats);
        EXPECT_EQ(cg->SeatCount, c.seats);
        EXPECT_EQ(rules().TableChoice, c.table);
        EXPECT_EQ(rules().StartMoney, c.startMoney);
        EXPECT_EQ(rules().StartBlind, c.startBlind);
        EXPECT_EQ(rules().BlindInterval, c.interval);
        EXPECT_EQ(rules().SplitLimit != 0, c.split);
        EXPECT_EQ(rules().PotLimit != 0, c.pot);
        EXPECT_EQ(rules().FirstDealer, 1);
        EXPECT_EQ(rules().CoinDisplay != 0, c.table == 1);
        // The betting state starts from the new blind too, not only the rules.
        EXPECT_EQ(bet().BigBlind, c.startBlind);
        EXPECT_EQ(bet().rminimum, c.startBlind);
        EXPECT_EQ(bet().SmallBet, c.startBlind);
        // Only split limit doubles the big bet: the first case has a blind of 2 and a big bet of
        // 4, while the pot limit case keeps 4 for both.
        EXPECT_EQ(bet().BigBet, c.split ? 2 * c.startBlind : c.startBlind);

        // and back: a cleared dialog gets the same choices
        for (int e : {ids.setupTable, ids.setupStartMoney, ids.setupBlinds, ids.setupLimit, ids.setupBlindRise})
            choose(ids.setup, e, 0);
        // The values must be turned back into list positions, for example an interval of 15 into
        // choice 4 and 500 of start money into choice 3. Without the clearing above, the old
        // choices would still stand there and the checks would prove nothing.
        RulesToDialog();
        EXPECT_EQ(app->ReadTopIndex(ids.setup, ids.setupTable), c.table);
        EXPECT_EQ(app->ReadTopIndex(ids.setup, ids.setupStartMoney), c.money);
        EXPECT_EQ(app->ReadTopIndex(ids.setup, ids.setupBlinds), c.blinds);
        EXPECT_EQ(app->ReadTopIndex(ids.setup, ids.setupLimit), c.limit);
        EXPECT_EQ(app->ReadTopIndex(ids.setup, ids.setupBlindRise), c.rise);
    }
}

TEST_F(PokerOptions, TournamentSetupBySize) {
    struct Case {
        // Sizes 1 and 2 seat six, sizes 3 and 4 seat eight. Only size 4 starts with less money,
        // 75, and a smaller blind, 2.
        int size, seats, money, blind;
    } cases[] = {{1, 6, 100, 4}, {2, 6, 100, 4}, {3, 8, 100, 4}, {4, 8, 75, 2}};
    const TPokerDialogIds& ids = pokerDialogs;
    // With this flag set, ApplyGameSetup takes the tournament choices instead of the single-game
    // dialog.
    cg->gs.ModeFlags[9] = 1;
    for (const Case& c : cases) {
        choose(ids.tournament, ids.tourLimit, 2);
        choose(ids.tournament, ids.tourSize, c.size);
        choose(ids.tournament, ids.tourTable, 3);
        choose(ids.tournament, ids.tourDifficulty, 2);
        ReadTournamentSetup();
        // ReadTournamentSetup has to run before ApplyGameSetup, as it copies the dialog into these
        // slots. Slot 1 holds the table and slot 3 the size; slots 2 and 4 hold the 2 chosen for
        // both limit and difficulty.
        EXPECT_EQ(cg->gs.TournamentChoices[1], 3);
        EXPECT_EQ(cg->gs.TournamentChoices[2], 2);
        EXPECT_EQ(cg->gs.TournamentChoices[3], c.size);
        EXPECT_EQ(cg->gs.TournamentChoices[4], 2);
        ApplyGameSetup();
        EXPECT_EQ(anzspieler, c.seats);
        EXPECT_EQ(cg->SeatCount, c.seats);
        EXPECT_EQ(rules().StartMoney, c.money);
        EXPECT_EQ(bet().BigBlind, c.blind);
        EXPECT_EQ(rules().BlindInterval, 10);
        EXPECT_EQ(rules().TableChoice, 3);
        EXPECT_TRUE(rules().PotLimit);
    }
}

TEST_F(PokerOptions, NetworkGameAndMissingDialogKeepTheRules) {
    // No money choice gives 333, so any write by ApplyGameSetup would show.
    rules().StartMoney = 333;
    netz1().isClient = true;
    ApplyGameSetup();
    EXPECT_EQ(rules().StartMoney, 333);
    // Put back first, so that the second call depends on the missing dialog alone.
    netz1().isClient = false;
    pokerDialogs.setup = 0;
    ApplyGameSetup();
    EXPECT_EQ(rules().StartMoney, 333);
}

TEST_F(PokerOptions, OptionsDialogSetsLanguageNamesAndTempo) {
    const TPokerDialogIds& ids = pokerDialogs;
    app->SetBoolean(ids.options, ids.optShortNames, true);
    app->SetBoolean(ids.options, ids.optEnglish, true);
    choose(ids.options, ids.optTempo, 3);
    spielstatus = 0;
    ApplyPokerOptions();
    // The short-names box selects style 2 when ticked and style 3 when cleared.
    EXPECT_EQ(rules().HandNameStyle, 2);
    EXPECT_EQ(rules().German, 0);
    EXPECT_EQ(rules().Tempo, 3);
    EXPECT_NE(caption(ids.options, ids.optShortNames).find("Pair (King)"), std::string::npos);

    app->SetBoolean(ids.options, ids.optShortNames, false);
    app->SetBoolean(ids.options, ids.optEnglish, false);
    // With this flag set the tempo becomes 1, although the dialog still has choice 3.
    cg->gs.ModeFlags[10] = 1;
    ApplyPokerOptions();
    EXPECT_EQ(rules().HandNameStyle, 3);
    EXPECT_EQ(rules().German, 1);
    EXPECT_EQ(rules().Tempo, 1);
    EXPECT_NE(caption(ids.options, ids.optShortNames).find(W("Paar (König)")), std::string::npos);
    RulesToDialog();
    // The box shows the reverse of the German rule: German is 1, so English must be unticked.
    EXPECT_FALSE(app->isChecked(ids.options, ids.optEnglish));
}

TEST_F(PokerOptions, FillGameSetupDialogRefillsListsAndKeepsTheChoice) {
    const TPokerDialogIds& ids = pokerDialogs;
    choose(ids.setup, ids.setupTable, 3);
    choose(ids.setup, ids.setupBlinds, 2);
    FillGameSetupDialog();
    // Filling the dialog also carries its choices into the rules, since ApplyGameSetup is not
    // called here.
    EXPECT_EQ(rules().TableChoice, 3);
    EXPECT_EQ(el(ids.setup, ids.setupStartMoney).Stringscount, 3);
    EXPECT_EQ(app->GetLine(ids.setup, ids.setupStartMoney, 3), MoneyText(500, false));
    EXPECT_EQ(app->GetLine(ids.setup, ids.setupBlinds, 1), BlindsCaption(2));
    // The list was filled anew, yet the second entry is still the chosen one.
    EXPECT_EQ(app->ReadTopIndex(ids.setup, ids.setupBlinds), 2);
}

TEST_F(PokerOptions, HighscoreEntryGoesAboveAnEqualScore) {
    // The second index matches the 2 put into TournamentChoices[4] below. As a reference, it shows
    // the list as it is after each insertion.
    auto& list = cg->Highscores[1][2];
    for (int e = 1; e <= 10; ++e) {
        list[e].rank = static_cast<std::uint8_t>(e);
        list[e].points = 1100 - 100 * e;  // 1000, 900, .. 100
        list[e].name = "old" + std::to_string(e);
    }
    cg->gs.ModeFlags[9] = 1;
    cg->gs.TournamentChoices[4] = 2;
    cg->gs.PlayerNames[1] = "Anna";
    cg->gs.HandTexts[1] = "2. Platz (von 30)";
    // Equal to old2, so the new entry takes rank 2 and old2 moves to 3. The entries below move
    // down one as well, which leaves old9 as the tenth.
    cg->gs.SeatPoints[1] = 900;
    EXPECT_EQ(EnterHighscoreEntry(), "Sie haben mit 900 Punkten den 2. Platz in der Highscoreliste erreicht.");
    EXPECT_EQ(list[2].name, "Anna");
    EXPECT_EQ(list[2].result, "2. Platz (von 30)");
    EXPECT_EQ(list[2].rank, 2);
    EXPECT_EQ(list[2].resetMark, 0);
    EXPECT_EQ(list[3].name, "old2");
    EXPECT_EQ(list[3].rank, 3);
    EXPECT_EQ(list[10].name, "old9");  // the old tenth is dropped
    EXPECT_EQ(HighscorePosition, 2);
    EXPECT_EQ(HighscoreShownClass, 2);
    // the entry is in the file at once
    auto written = std::make_unique<TCG>();
    // Loads into a separate object, so the names checked below come from the file and not from
    // memory. The assertion stops the test if there is nothing to read.
    ASSERT_TRUE(LoadHighscores(*written, folder.path));
    EXPECT_EQ(written->Highscores[1][2][2].name, "Anna");
    EXPECT_EQ(written->Highscores[1][2][3].name, "old2");

    // The tenth is now old9 with 200 points, so 50 makes no entry and the text stays empty.
    cg->gs.SeatPoints[1] = 50;  // below the tenth
    EXPECT_EQ(EnterHighscoreEntry(), "");
    cg->gs.SeatPoints[1] = 0;
    // A tenth entry with 0 points would be an equal score, which normally lets the new one in
    // above it. A result of 0 must still not be entered.
    list[10].points = 0;
    EXPECT_EQ(EnterHighscoreEntry(), "");
}

class TableInfo : public PokerOptions {
protected:
    void SetUp() override {
        // Has to come first, because it creates the game state that the seats below are written
        // to.
        PokerOptions::SetUp();
        for (int s = 1; s <= 4; ++s) {
            cg->gs.sitz[s].Status = kSeatInHand;
            SetPlaceMoney(s, 100);
        }
        bet().BigBlind = 10;
    }
    std::string lineOf(int s) { return cg->gs.sitz[s].StatusLine.str(); }
};

TEST_F(TableInfo, StatusLinesByLastAction) {
    struct Case {
        // A raise with a SetSum of 30 shows 20 after its text, while a bet with a SetSum of 0 ends
        // after the blank. A folded seat shows its text or nothing depending on ActionWord, and
        // the last two actions give an empty line.
        std::uint8_t action;
        int setSum;
        const char* word;
        std::string line;
    } cases[] = {
        {kActRaised, 30, "", ActionText(5) + " " + MoneyText(20, false)},
        {kActBet, 0, "", ActionText(10) + " "},
        {kActCalled, 10, "", ActionText(6)},
        {kActChecked, 0, "", ActionText(7)},
        {kActFolded, 0, "sePassen", ActionText(8)},
        {kActFolded, 0, "leer", ""},
        {kActToAct, 0, "", ""},
        {kActShows, 0, "", ""},
    };
    for (const Case& c : cases) {
        TSitz& z = cg->gs.sitz[2];
        z.LastAction = c.action;
        z.SetSum = c.setSum;
        z.LastAmount = 20;
        z.ActionWord = c.word;
        // The status has to agree with the action. Seats 1, 3 and 4 stay in the hand, so a fold by
        // seat 2 leaves no lone winner.
        z.Status = c.action == kActFolded ? kSeatFolded : kSeatInHand;
        RefreshTableInfo(0);
        EXPECT_EQ(lineOf(2), c.line) << int(c.action);
        EXPECT_EQ(caption(diIPanel, SeatElement(2)), c.line);
        // An empty line hides the element instead of leaving a blank one on the table.
        EXPECT_EQ(shown(diIPanel, SeatElement(2)), !c.line.empty());
    }
}

TEST_F(TableInfo, LastSeatWinsAndEmptySeatGoesAllIn) {
    // Leaves seat 1 as the only one in the hand, so the refresh itself declares it the winner.
    for (int s = 2; s <= 4; ++s) cg->gs.sitz[s].Status = kSeatFolded;
    RefreshTableInfo(0);
    EXPECT_EQ(lineOf(1), "Gewinnt");
    EXPECT_EQ(cg->gs.sitz[1].LastAction, kActWinsUncontested);

    // Back in the hand, so seat 1 is no longer alone. With no money left, seat 2 is turned from no
    // action to all-in, but its line is still empty after this refresh.
    cg->gs.sitz[2].Status = kSeatInHand;
    cg->gs.sitz[2].LastAction = kActNone;
    SetPlaceMoney(2, 0);
    RefreshTableInfo(0);
    EXPECT_EQ(lineOf(2), "");
    EXPECT_EQ(cg->gs.sitz[2].LastAction, kActAllIn);
}

TEST_F(TableInfo, PotCaptionsPreviousLineAndBubble) {
    bet().Pot = 55;
    bet().poteinsatz = 20;
    cg->gs.sitz[3].LastAction = kActCalled;
    // This first refresh writes the line for the call, which the second one must then move to
    // PreviousLine.
    RefreshTableInfo(0);
    EXPECT_EQ(caption(pokerDialogs.potPanel, 1), "Pot: " + MoneyText(55, false));
    EXPECT_EQ(caption(pokerDialogs.potPanel, 2), "Einsatz: " + MoneyText(20, false));
    cg->gs.sitz[3].LastAction = kActChecked;
    cg->gs.BubbleState[3] = 3;  // a speech bubble shows: the element keeps its text
    RefreshTableInfo(0);
    EXPECT_EQ(cg->gs.sitz[3].PreviousLine.str(), ActionText(6));
    EXPECT_EQ(lineOf(3), ActionText(7));
    // StatusLine has already changed to the check, while the element still shows the call.
    EXPECT_EQ(caption(diIPanel, SeatElement(3)), ActionText(6));
}

TEST_F(PokerOptions, TableScaleBySeatsAndTable) {
    struct Case {
        int seats, table;
        float scale;
    } cases[] = {{6, 2, 1.0f}, {8, 2, 0.9f}, {6, 1, 0.96f}, {8, 1, 0.865f}, {2, 3, 1.0f}};
    for (const Case& c : cases) {
        anzspieler = c.seats;
        rules().TableChoice = c.table;
        SetTableScale();
        // The reductions for eight seats and for table 1 are not simply multiplied: 0.96 times 0.9
        // would be 0.864, but the expected value is 0.865.
        EXPECT_FLOAT_EQ(envparam.tableScale, c.scale);
    }
}

}  // namespace
