// The end of a round on the real hand flow: seeded self-played games to the last seat
// standing, each hand counted here from the chips before and after it, and the recorded
// hands, totals, places, points, standings and the game's end checked against that count.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/action_texts.h"
#include "engine/results.h"
#include "engine/seat_queries.h"
#include "engine/selfplay_table.h"
#include "panel_fixture.h"
#include "platform/cp1252.h"

using namespace hlc;
using hlc::testing::PanelTest;

namespace {

// What a seeded game must contain for its case to show what it is there for.
enum class Shows {
    Plain,
    Seat1OutEarly,      // seat 1 goes out while the others play on
    TieUnequalChips,    // two seats out in one hand, one keeping a few chips
    OutByRiseAtTheEnd,  // the last hand's blind rise puts the last opponent out
};

struct GameCase {
    const char* name;
    int seats;
    TLimitKind limit;
    std::uint64_t seed;
    int startMoney;
    int blindInterval;  // 0 keeps the table's (never)
    Shows shows;
};

// What this test saw of a game, hand by hand.
struct Count {
    std::vector<std::vector<int>> nets;  // [hand - 1][seat], seat 0 unused
    std::vector<int> total;              // running total per seat
    std::vector<int> outAfter;           // the hand after which a seat had less than the big blind, 0 still in
    std::vector<int> chips;              // chips in front of each seat after the last hand
    bool outByRiseAtTheEnd = false;
    int left = 0;
};

constexpr int kBigBlind = 20;
constexpr int kMaxHands = 3000;

class ResultsSelfPlay : public PanelTest {
protected:
    void TearDown() override {
        table.reset();  // its services go before the fixture's
        PanelTest::TearDown();
    }

    std::string cell(int row, int col) { return app->GetLine(diSpielliste, kElStandList, 5 * row + col); }
    std::string standText() { return caption(diSpielliste, kElStandText); }

    // 1 + the seats still in after the hand in which this one went out; 1 for a seat still in.
    static int placeOf(const Count& c, int n, int s) {
        if (c.outAfter[s] == 0) return 1;
        int place = 1;
        for (int o = 1; o <= n; ++o)
            if (o != s && (c.outAfter[o] == 0 || c.outAfter[o] > c.outAfter[s])) ++place;
        return place;
    }

    // Plays one game to its end, checking after every hand what must hold at once.
    Count play(const GameCase& gc) {
        TSelfPlayConfig config;
        config.seats = gc.seats;
        config.limit = gc.limit;
        config.seed = gc.seed;
        config.startMoney = gc.startMoney;
        config.bigBlind = kBigBlind;
        table.reset();
        table = std::make_unique<TSelfPlayTable>(config);
        const int n = gc.seats;
        TGameStateData& g = cg->gs;
        // the new game takes its seat count from the set-up dialog; the table sets the rest
        app->SetTopIndex(pokerDialogs.setup, pokerDialogs.setupPlayers, n - 1);
        static const char* const names[8] = {"Anna", "Bert", "Cleo", "Dora", "Emil", "Fritz", "Greta", "Hugo"};
        for (int s = 1; s <= n; ++s) g.PlayerNames[s] = names[s - 1];

        Count c;
        c.total.assign(n + 1, 150);  // a new poker game starts every total at 150
        c.outAfter.assign(n + 1, 0);
        c.chips.assign(n + 1, gc.startMoney);
        c.left = n;
        table->startHand();
        if (gc.blindInterval > 0) g.rules.BlindInterval = gc.blindInterval;
        for (int h = 1; h <= kMaxHands; ++h) {
            const int blindBefore = g.bet.BigBlind;
            const bool ran = table->runHand();
            const TSelfPlayStats& st = table->stats();
            if (!ran || st.messages != 0 || !st.totalConstant) {
                ADD_FAILURE() << gc.name << " hand " << h << ": " << st.firstProblem;
                return c;
            }
            std::vector<int> net(n + 1, 0);
            for (int s = 1; s <= n; ++s) {
                const int now = PlaceMoney(s);
                net[s] = now - c.chips[s];
                c.chips[s] = now;
                c.total[s] += net[s];
            }
            c.nets.push_back(net);
            const int blind = g.bet.BigBlind;
            for (int s = 1; s <= n; ++s)
                if (c.outAfter[s] == 0 && c.chips[s] < blind) {
                    c.outAfter[s] = h;
                    c.outByRiseAtTheEnd = c.outByRiseAtTheEnd || c.chips[s] >= blindBefore;
                    --c.left;
                }
            const bool over = c.left <= 1;
            if (!over) c.outByRiseAtTheEnd = false;

            EXPECT_EQ(g.HandsPlayed, h) << gc.name;
            EXPECT_EQ(g.StepState, 5) << gc.name;
            EXPECT_EQ(caption(diSpielliste, kElStandButton), over ? "Ende" : "Weiter") << gc.name << " hand " << h;
            const std::string rounds = std::to_string(h) + (h == 1 ? " Runde gespielt." : " Runden gespielt.");
            EXPECT_EQ(standText().substr(0, rounds.size()), rounds) << gc.name;
            const bool rose = blind > blindBefore;
            const bool riseLine =
                standText().find(W("Blinds wurden erhöht auf  ") + BlindsCaption(blind) + ".") != std::string::npos;
            EXPECT_EQ(riseLine, rose) << gc.name << " hand " << h;
            if (rose) {
                EXPECT_EQ(h % gc.blindInterval, 0) << gc.name << " hand " << h;
            }
            // while seat 1 plays, its place is the one it would have if it went out now
            if (c.outAfter[1] == 0 || c.outAfter[1] == h) {
                const int own = c.outAfter[1] == 0 ? c.left : placeOf(c, n, 1);
                EXPECT_EQ(g.sitz[1].Place, own) << gc.name << " hand " << h;
                EXPECT_EQ(g.HandTexts[1].str(), PlaceText(own, n)) << gc.name << " hand " << h;
            }
            if (over) return c;

            table->startHand();
            // the next hand has taken the seats that went out off the table, with their places
            for (int s = 1; s <= n; ++s) {
                if (c.outAfter[s] == 0) continue;
                EXPECT_FALSE(SeatOccupied(s)) << gc.name << " seat " << s << " hand " << h;
                EXPECT_EQ(g.sitz[s].Place, placeOf(c, n, s)) << gc.name << " seat " << s << " hand " << h;
                EXPECT_EQ(g.sitz[s].BustHand, c.outAfter[s]) << gc.name << " seat " << s << " hand " << h;
            }
        }
        ADD_FAILURE() << gc.name << ": no end after " << kMaxHands << " hands";
        return c;
    }

    bool shows(const GameCase& gc, const Count& c) const {
        const int n = gc.seats;
        switch (gc.shows) {
            case Shows::Plain: return true;
            case Shows::Seat1OutEarly: return c.outAfter[1] != 0 && c.outAfter[1] < int(c.nets.size());
            case Shows::TieUnequalChips:
                for (int a = 1; a <= n; ++a)
                    for (int b = a + 1; b <= n; ++b)
                        if (c.outAfter[a] != 0 && c.outAfter[a] == c.outAfter[b] && c.chips[a] != c.chips[b])
                            return true;
                return false;
            case Shows::OutByRiseAtTheEnd: return c.outByRiseAtTheEnd;
        }
        return false;
    }

    void checkGame(const GameCase& gc, const Count& c) {
        const TGameStateData& g = cg->gs;
        const int n = gc.seats;
        const int hands = int(c.nets.size());
        ASSERT_EQ(c.left, 1) << gc.name << ": the game ends with the last seat standing";
        EXPECT_TRUE(shows(gc, c)) << gc.name << ": the seed no longer plays the game this case is for";
        EXPECT_EQ(g.HandsPlayed, hands) << gc.name;
        int winner = 0;
        for (int s = 1; s <= n; ++s) {
            EXPECT_EQ(g.SeatTotals[s], c.total[s]) << gc.name << " seat " << s;
            for (int h = 1; h <= std::min(hands, 199); ++h)
                EXPECT_EQ(g.HandResults[s][h], c.nets[h - 1][s]) << gc.name << " seat " << s << " hand " << h;
            EXPECT_EQ(g.HandResults[s][std::min(hands, 200)], c.nets.back()[s]) << gc.name << " seat " << s;
            const int place = placeOf(c, n, s);
            if (c.outAfter[s] == 0) winner = s;
            EXPECT_EQ(g.sitz[s].BustHand, c.outAfter[s]) << gc.name << " seat " << s;
            EXPECT_EQ(SeatOccupied(s), c.outAfter[s] == 0) << gc.name << " seat " << s;
            // the last seat standing is never given a place; seat 1 has its would-be place
            if (c.outAfter[s] == 0 && s != 1) {
                EXPECT_EQ(g.sitz[s].Place, 0) << gc.name << " seat " << s;
                continue;
            }
            EXPECT_EQ(g.sitz[s].Place, place) << gc.name << " seat " << s;
            EXPECT_EQ(g.HandTexts[s].str(), PlaceText(place, n)) << gc.name << " seat " << s;
            EXPECT_EQ(g.SeatPoints[s], TournamentPoints(place, n)) << gc.name << " seat " << s;
        }

        // the standings: the winner, then the others by place (ties in seat order), a blank row
        std::vector<int> order;
        for (int s = 1; s <= n; ++s) order.push_back(s);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return placeOf(c, n, a) < placeOf(c, n, b); });
        EXPECT_TRUE(app->dlg(diSpielliste).visible) << gc.name;
        ASSERT_EQ(el(diSpielliste, kElStandList).Stringscount, 5 * (n + 2)) << gc.name;
        const std::vector<std::string> heading = {"!", "!Platz", "Name", "!Spiel", "!Cash"};
        for (int col = 1; col <= 5; ++col) EXPECT_EQ(cell(0, col), heading[col - 1]) << gc.name;
        int ownRow = 0;
        for (int r = 1; r <= n; ++r) {
            const int s = order[r - 1];
            if (s == 1) ownRow = r;
            const std::vector<std::string> row = {
                "!", '!' + std::to_string(placeOf(c, n, s)) + '.', g.PlayerNames[s].str(),
                '!' + ResultAmountText(c.nets.back()[s], false),
                s == winner ? '!' + MoneyText(c.chips[s], false) : "!Ausgeschieden"};
            for (int col = 1; col <= 5; ++col) EXPECT_EQ(cell(r, col), row[col - 1]) << gc.name << " row " << r;
        }
        for (int col = 1; col <= 5; ++col) EXPECT_EQ(cell(n + 1, col), "") << gc.name;
        // seat 1's row, then the first row of a seat that is out
        EXPECT_EQ(app->GetHighlight(diSpielliste, kElStandList), std::to_string(ownRow) + "2") << gc.name;
    }

    std::unique_ptr<TSelfPlayTable> table;
};

TEST_F(ResultsSelfPlay, SeededGamesToTheLastSeatMatchAnIndependentCount) {
    const GameCase cases[] = {
        {"heads-up, blinds rising every 2 hands", 2, TLimitKind::No, 41, 300, 2, Shows::OutByRiseAtTheEnd},
        {"four seats", 4, TLimitKind::No, 34, 300, 0, Shows::TieUnequalChips},
        {"five seats, pot limit", 5, TLimitKind::Pot, 1, 200, 0, Shows::Seat1OutEarly},
        {"eight seats, blinds rising every 5 hands", 8, TLimitKind::No, 2, 300, 5, Shows::Seat1OutEarly},
#ifndef HOLDEM_SANITIZED
        {"three seats, split limit", 3, TLimitKind::Split, 12, 200, 0, Shows::Plain},
#endif
    };
    for (const GameCase& gc : cases) {
        const Count c = play(gc);
        checkGame(gc, c);
    }
}

}  // namespace
