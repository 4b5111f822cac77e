// End of a round: recording, places and points, the standings with ties and busted rows,
// the blinds line, loading a finished game, the game-over message, names and amounts,
// and a seeded game played to its end against an independent count.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/action_texts.h"
#include "engine/game_flow.h"
#include "engine/results.h"
#include "engine/seat_queries.h"
#include "panel_fixture.h"
#include "platform/cp1252.h"
#include "platform/random.h"

using namespace hlc;
using hlc::testing::PanelTest;

namespace {

class Results : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        TGameStateData& g = cg->gs;
        g.rules.StartMoney = 100;
        g.rules.StartBlind = 10;
        g.rules.BlindInterval = 100000;
        g.bet.BigBlind = 10;
        g.HandSteps = 2;  // the game has started: seats below the big blind are out
        const char* names[4] = {"Anna", "Bert", "Cleo", "Dora"};
        for (int s = 1; s <= 4; ++s) {
            g.sitz[s].Status = kSeatInHand;
            g.PlayerNames[s] = names[s - 1];
            g.SeatSettings[s][0] = 2;
            SetPlaceMoney(s, 100);
        }
    }
    // line of (row, column), row 0 the heading
    std::string cell(int row, int col) { return app->GetLine(diSpielliste, kElStandList, 5 * row + col); }
    std::string standText() { return caption(diSpielliste, kElStandText); }
    TGameResult result(std::initializer_list<int> nets) {
        TGameResult r;
        int s = 1;
        for (int n : nets) r.net[s++] = n;
        return r;
    }
};

TEST_F(Results, PlayerNameFitsItsWidth) {
    EXPECT_EQ(PlayerName(1, true), "Anna");
    EXPECT_EQ(PlayerName(2, false, "Gast"), "Gast");
    EXPECT_EQ(PlayerName(9, false), "Spieler 9");
    const std::string longName = "Maximiliane Wolkenstein-Hohenberg";
    cg->gs.PlayerNames[3] = longName;
    EXPECT_EQ(PlayerName(3, false), longName);
    const std::string fitted = PlayerName(3, true);
    ASSERT_GE(fitted.size(), 3u);
    EXPECT_EQ(fitted.substr(fitted.size() - 2), "..");
    EXPECT_NE(fitted[fitted.size() - 3], '.');
    EXPECT_EQ(longName.compare(0, fitted.size() - 2, fitted, 0, fitted.size() - 2), 0);
    EXPECT_LE(app->charwidth(fitted.substr(0, fitted.size() - 1), false) * 11.5, 120.0);
}

TEST_F(Results, AmountTexts) {
    EXPECT_EQ(ResultAmountText(0, true), "");
    EXPECT_EQ(ResultAmountText(15, false), "+ " + MoneyText(15, false));
    EXPECT_EQ(ResultAmountText(-15, false), MoneyText(-15, false));
    cg->GameKind = kGameSkat;
    EXPECT_EQ(ResultAmountText(0, true), "0");
    EXPECT_EQ(ResultAmountText(0, false), "");
    EXPECT_EQ(ResultAmountText(5, false), "+5");
    EXPECT_EQ(ResultAmountText(-5, false), "-5");
}

TEST_F(Results, StandingsShareTiedPlacesAndMarkTheFirstBustedRow) {
    TGameStateData& g = cg->gs;
    g.HandsPlayed = 5;
    SetPlaceMoney(1, 200);
    SetPlaceMoney(2, 300);
    SetPlaceMoney(3, 200);
    SetPlaceMoney(4, 0);
    g.sitz[4].Status = kSeatEmpty;  // left the table after hand 3 as fourth
    g.sitz[4].Place = 4;
    g.sitz[4].BustHand = 3;
    LastGameResult = result({20, 100, -40, 0});
    ShowResultTable(1);
    const std::vector<std::vector<std::string>> rows = {
        {"!", "!Platz", "Name", "!Spiel", "!Cash"},
        {"!", "!1.", "Bert", '!' + ResultAmountText(100, false), '!' + MoneyText(300, false)},
        {"!", "!2.", "Anna", '!' + ResultAmountText(20, false), '!' + MoneyText(200, false)},
        {"!", "!2.", "Cleo", '!' + ResultAmountText(-40, false), '!' + MoneyText(200, false)},
        {"!", "!4.", "Dora", "!", "!Ausgeschieden"},
        {"", "", "", "", ""},
    };
    ASSERT_EQ(el(diSpielliste, kElStandList).Stringscount, 30);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(cell(r, c), rows[r][c - 1]) << r << "," << c;
    EXPECT_EQ(app->GetHighlight(diSpielliste, kElStandList), "24");
    EXPECT_EQ(g.sitz[2].Total, 300);

    ShowResultTable(0);  // during a hand: what each seat has in the pot
    g.sitz[3].SetSum = 30;
    ShowResultTable(0);
    EXPECT_EQ(cell(0, 4), "!Im Pot");
    EXPECT_EQ(cell(3, 4), '!' + ResultAmountText(30, false));
}

TEST_F(Results, EndOfRoundRecordsTheHandAndOpensTheStandings) {
    EndOfRound(result({30, -10, -10, -10}), false);
    const TGameStateData& g = cg->gs;
    EXPECT_EQ(g.StepState, 5);
    EXPECT_EQ(g.HandsPlayed, 1);
    EXPECT_EQ(g.HandResults[1][1], 30);
    EXPECT_EQ(g.HandResults[4][1], -10);
    EXPECT_EQ(g.SeatTotals[1], 30);
    EXPECT_EQ(g.SeatTotals[2], -10);
    EXPECT_EQ(g.sitz[1].Place, 4);  // the place seat 1 would have if it went out now
    EXPECT_EQ(g.HandTexts[1].str(), "4. Platz (von 4)");
    EXPECT_EQ(g.SeatPoints[1], TournamentPoints(4, 4));
    EXPECT_EQ(standText().substr(0, 17), "1 Runde gespielt.");
    EXPECT_EQ(caption(diSpielliste, kElStandButton), "Weiter");
    ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
    EXPECT_EQ(offlineEngineHost().boxes[0].title, "Spielergebnis");
    EXPECT_TRUE(ResultBoxShown);
    EXPECT_TRUE(app->dlg(diSpielliste).visible);
}

TEST_F(Results, BlindsLineOnlyWhenTheBlindRose) {
    TGameStateData& g = cg->gs;
    g.rules.BlindInterval = 1;
    EndOfRound(result({0, 0, 0, 0}), false);
    EXPECT_EQ(g.bet.BigBlind, 20);
    EXPECT_NE(standText().find(W("Blinds wurden erhöht auf  ") + BlindsCaption(20) + "."), std::string::npos);

    // nobody holds twice the blind: the hand count is a multiple, but nothing rose
    for (int s = 1; s <= 4; ++s) SetPlaceMoney(s, 30);
    EndOfRound(result({0, 0, 0, 0}), false);
    EXPECT_EQ(g.bet.BigBlind, 20);
    EXPECT_EQ(standText().find("Blinds wurden"), std::string::npos);
    EXPECT_EQ(standText(), "2 Runden gespielt." + std::string(36, ' ') + BlindsCaption(20) + "\r");
}

TEST_F(Results, LoadingAFinishedGameAddsNoHand) {
    TGameStateData& g = cg->gs;
    g.HandsPlayed = 3;
    g.rules.BlindInterval = 3;  // a second blind update would raise the blind
    g.SeatTotals[1] = 170;
    g.HandResults[1][4] = 0;
    g.sitz[1].Place = 2;
    g.HandTexts[1] = "2. Platz (von 4)";
    spielstatus = 0;
    EndOfRound(result({25, -25, 0, 0}), true);
    EXPECT_EQ(g.HandsPlayed, 3);
    EXPECT_EQ(g.SeatTotals[1], 170);
    EXPECT_EQ(g.HandResults[1][4], 0);
    EXPECT_EQ(g.bet.BigBlind, 10);
    EXPECT_EQ(g.sitz[1].Place, 2);
    EXPECT_EQ(g.HandTexts[1].str(), "2. Platz (von 4)");
    EXPECT_TRUE(offlineEngineHost().boxes.empty());  // no result box
    EXPECT_TRUE(app->dlg(diSpielliste).visible);     // but the standings
    EXPECT_EQ(standText().find("Blinds wurden"), std::string::npos);
}

TEST_F(Results, LowCostModeRecordsButShowsNothing) {
    shellRec.lowCost = true;
    EndOfRound(result({10, -10, 0, 0}), false);
    EXPECT_EQ(cg->gs.HandsPlayed, 1);
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
    EXPECT_FALSE(app->dlg(diSpielliste).visible);
}

TEST_F(Results, GameOverMessage) {
    TGameStateData& g = cg->gs;
    ShowGameOverMessage(false);  // no hand played: nothing
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
    g.HandsPlayed = 1;
    g.HandTexts[1] = "2. Platz (von 4)";
    ShowGameOverMessage(false);
    ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
    EXPECT_EQ(offlineEngineHost().boxes[0].text,
              "Sie erreichen den 2. Platz (von 4) nach 1 Runde.\r\rGewerteter Schwierigkeitsgrad: Normal");
    EXPECT_EQ(offlineEngineHost().boxes[0].title, "Spielergebnis");
    g.HandsPlayed = 12;
    g.ModeFlags[9] = 1;
    ShowGameOverMessage(true);
    EXPECT_EQ(offlineEngineHost().boxes[1].text, "Sie erreichen den 2. Platz (von 4) nach 12 Runden.");
    EXPECT_EQ(offlineEngineHost().boxes[1].title, "Turnierergebnis");
}

// After a hand of a network game the result dialog shows the pot result as the
// framework's notice: moved to x 160, its text at y 50 and the button below the text.
TEST_F(Results, NetworkResultIsANoticeOfTheResultDialog) {
    netz1().connectionLost = true;  // a network game that has ended counts as one
    EndOfRound(result({20, -20, 0, 0}), false);
    const THLCDialog& d = app->dlg(diSpielergebnis);
    EXPECT_TRUE(d.visible);
    EXPECT_EQ(d.x, 160);
    EXPECT_EQ(el(diSpielergebnis, 2).y, 50);
    EXPECT_EQ(caption(diSpielergebnis, 3), "Weiter");
    const int lines = THLCApplication::msgboxLines(caption(diSpielergebnis, 2), el(diSpielergebnis, 2).width);
    EXPECT_EQ(el(diSpielergebnis, 3).y, 22 * lines + 97);
    EXPECT_EQ(d.height, 22 * lines + 135);
    netz1().connectionLost = false;
}

TEST_F(Results, HighscoreGateKeepsNetworkGamesOut) {
    cg->gs.SeatPoints[1] = 500;
    netz1().connectionLost = true;
    EXPECT_EQ(EnterHighscore(), "");
    netz1().connectionLost = false;
    EXPECT_NE(EnterHighscore(), "");
}

// Hands of a seeded game, each a random winner taking random stakes, go through
// EndOfRound and the next-hand start until one seat is left; hands, totals and places
// are counted here on their own.
TEST_F(Results, SeededGameToItsEndMatchesAnIndependentCount) {
    RandSeed(20240607);
    TGameStateData& g = cg->gs;
    g.rules.BlindInterval = 6;
    std::map<int, std::vector<int>> nets;  // hand -> net per seat 1..4
    TArray1<int, 4> total{};
    TArray1<int, 4> outAfter{};  // the hand after which a seat was out, 0 still in
    int hands = 0;
    while (hands < 400) {
        std::vector<int> inPlay;
        for (int s = 1; s <= 4; ++s)
            if (g.sitz[s].Status != kSeatEmpty) inPlay.push_back(s);
        const int winner = Random() < 0.45 ? 1 : inPlay[RandomInt(int(inPlay.size()))];
        TGameResult r;
        std::vector<int> net(5, 0);
        for (int s : inPlay) {
            if (s == winner) continue;
            const int loss = std::min(PlaceMoney(s), (1 + RandomInt(2)) * g.bet.BigBlind);
            net[s] -= loss;
            net[winner] += loss;
        }
        for (int s : inPlay) {
            SetPlaceMoney(s, PlaceMoney(s) + net[s]);
            r.net[s] = net[s];
            total[s] += net[s];
        }
        ++hands;
        nets[hands] = net;
        EndOfRound(r, false);
        for (int s : inPlay)
            if (PlaceMoney(s) < g.bet.BigBlind && outAfter[s] == 0) outAfter[s] = hands;
        if (caption(diSpielliste, kElStandButton) == "Ende") break;
        NewGame(kGamePoker, true);
    }
    ASSERT_EQ(caption(diSpielliste, kElStandButton), "Ende");
    int standing = 0;
    for (int s = 1; s <= 4; ++s) standing += outAfter[s] == 0;
    ASSERT_EQ(standing, 1) << "the game ends with the last seat standing";
    ASSERT_EQ(outAfter[1], 0) << "seed: seat 1 should win this game";

    EXPECT_GT(hands, 10);
    EXPECT_EQ(g.HandsPlayed, hands);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(g.SeatTotals[s], total[s]) << s;
        for (int h = 1; h <= std::min(hands, 200); ++h) EXPECT_EQ(g.HandResults[s][h], nets[h][s]) << s << "/" << h;
        // a seat's place: 1 + the seats that were still in after it went out
        int place = 1;
        for (int o = 1; o <= 4; ++o)
            if (o != s && outAfter[s] != 0 && (outAfter[o] == 0 || outAfter[o] > outAfter[s])) ++place;
        EXPECT_EQ(g.sitz[s].Place, place) << s;
        EXPECT_EQ(g.HandTexts[s].str(), PlaceText(place, 4)) << s;
        EXPECT_EQ(g.SeatPoints[s], TournamentPoints(place, 4)) << s;
    }
    // the standings: the winner first, then the others by place, all of them out
    EXPECT_EQ(cell(1, 2), "!1.");
    EXPECT_EQ(cell(1, 3), "Anna");
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(cell(row, 5), "!Ausgeschieden");
        EXPECT_LE(std::stoi(cell(row - 1, 2).substr(1)), std::stoi(cell(row, 2).substr(1)));
    }
    EXPECT_EQ(app->GetHighlight(diSpielliste, kElStandList), "12");
}

}  // namespace
