// Scripted hands through the real engine from the buy-in to the payout: folds, the big
// blind's option, check-down, all-in run-out, side pots with ties, odd chips, the limits
// and the all-in rules; every action through PlayerInput, every chip through the chip model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/pots.h"
#include "engine/selfplay_table.h"
#include "engine/services_ai.h"
#include "engine/card_stacks.h"

using namespace hlc;

namespace {

struct Decision {
    int seat;
    int code;
    int amount = 0;
};
// A scripted click on one of the seat's chip stacks (the amount is the chip order).
constexpr int kStackClick = -6;

// What the acting seat was offered when it was asked.
struct Offer {
    int seat;
    int maxRaise;
    bool mayRaise;
    int rminimum;
    int poteinsatz;
    int roundRaises;
};

struct ScriptedPlayer : ComputerPlayerService {
    std::vector<Decision> script;
    std::size_t next = 0;
    std::vector<Offer> offers;
    void ComputerPlayerTurn() override {
        const TGameStateData& g = cg->gs;
        const int s = g.akspi;
        const TSitz& z = g.sitz[s];
        offers.push_back({s, g.bet.MaxRaise, z.MayRaise != 0, g.bet.rminimum, g.bet.poteinsatz, g.bet.RoundRaises});
        if (next >= script.size()) {
            ADD_FAILURE() << "no decision scripted for seat " << s;
            PlayerInput(kInputMenu, 0, kCodeFold, nullptr, 0, false);
            return;
        }
        const Decision d = script[next++];
        EXPECT_EQ(d.seat, s) << "decision " << next;
        if (d.code == kStackClick)
            EXPECT_TRUE(PlayerInput(kInputChipStack, 1, d.amount, nullptr, 0, false)) << "decision " << next;
        else
            EXPECT_TRUE(PlayerInput(kInputMenu, d.amount, d.code, nullptr, 0, false)) << "decision " << next;
    }
};

TKarte card(const std::string& t, std::size_t i) {
    const std::string values = "789JQKTA23456";
    const std::string suits = "cdhs";
    return makecard(int(values.find(t[i])) + 1, int(suits.find(t[i + 1])) + 1);
}

// The first hand deals from the seat after the dealer (seat n, heads-up seat 1), two
// cards each from the top of the deck, then the board from the top.
void rigDeck(int seats, const std::vector<std::string>& holes, const std::string& board) {
    std::vector<TKarte> top;
    const int first = seats == 2 ? 2 : 1;
    for (int k = 0; k < seats; ++k) {
        const std::string& h = holes[std::size_t((first - 1 + k) % seats)];
        top.push_back(card(h, 0));
        top.push_back(card(h, 2));
    }
    for (std::size_t i = 0; i + 1 < board.size(); i += 2) top.push_back(card(board, i));
    std::vector<TKarte> rest;
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 13; ++v) {
            const TKarte k = makecard(v, s);
            bool used = false;
            for (const TKarte& u : top) used = used || u.sameCard(k);
            if (!used) rest.push_back(k);
        }
    TSpieler& deck = spieler[kDeckStack];
    ASSERT_EQ(deck.count, 52);
    int i = 52;
    for (const TKarte& k : top) deck.cards[i--].card = k;
    for (const TKarte& k : rest) deck.cards[i--].card = k;
}

struct HandCase {
    const char* name;
    int seats;
    TLimitKind limit;
    int bigBlind;
    std::vector<int> chips;  // empty: the first hand's buy-in of 1000 each
    std::vector<std::string> holes;
    std::string board;
    std::vector<Decision> script;
    std::vector<int> won;        // AmountWon per seat
    std::vector<int> potOrder;   // empty: not checked
    std::vector<int> chipsAfter; // empty: not checked
};

class HandFlow : public ::testing::Test {
protected:
    // Plays the case's hand; the offers made are left in player.
    void play(const HandCase& c, int displayOption = 0) {
        SCOPED_TRACE(c.name);
        TSelfPlayConfig config;
        config.seats = c.seats;
        config.limit = c.limit;
        config.bigBlind = c.bigBlind;
        table.reset();  // the old table restores its services before the new one installs its own
        table = std::make_unique<TSelfPlayTable>(config);
        player = ScriptedPlayer();
        player.script = c.script;
        ScopedService<ComputerPlayerService> slot(player);
        table->startHand();
        if (!c.chips.empty()) table->skipBuyIn(c.chips.data());
        cg->gs.DisplayOption = static_cast<std::int16_t>(displayOption);
        rigDeck(c.seats, c.holes, c.board);
        boardSteps.clear();
        removalAtDeal = 0;
        int lastBoard = 0;
        for (int f = 0; f < 20000 && cg->gs.StepState != 5; ++f) {
            table->frame();
            if (cg->gs.CardMovePending && spieler[kBoardStack].count == 0 && removalAtDeal == 0)
                removalAtDeal = cg->gs.RemovalIndex;
            if (spieler[kBoardStack].count != lastBoard) boardSteps.push_back(lastBoard = spieler[kBoardStack].count);
        }
        ASSERT_EQ(cg->gs.StepState, 5) << "the hand did not end: counter " << cg->gs.StepCounter << ", sub-state "
                                        << int(cg->gs.SubState) << ", chip moves " << animhandler.queued
                                        << ", card move " << int(cg->gs.CardMovePending) << ", decision "
                                        << int(cg->gs.DecisionPhase);
        EXPECT_EQ(player.next, c.script.size()) << "decisions left over";
        for (const auto& b : offlineEngineHost().boxes)
            if (b.text.rfind("ACHTUNG", 0) == 0 || b.title == "Achtung") ADD_FAILURE() << b.text;
        for (int s = 1; s <= c.seats; ++s) {
            const TSitz& z = cg->gs.sitz[s];
            if (!c.won.empty()) {
                EXPECT_EQ(z.AmountWon, c.won[std::size_t(s - 1)]) << "seat " << s;
            }
            if (!c.potOrder.empty()) {
                EXPECT_EQ(z.PotOrder, c.potOrder[std::size_t(s - 1)]) << "seat " << s;
            }
            if (!c.chipsAfter.empty()) {
                EXPECT_EQ(PlaceMoney(s), c.chipsAfter[std::size_t(s - 1)]) << "seat " << s;
            }
        }
        EXPECT_EQ(PlaceMoney(kPlacePot), 0);
    }

    std::unique_ptr<TSelfPlayTable> table;
    ScriptedPlayer player;
    std::vector<int> boardSteps;
    int removalAtDeal = 0;
};

const std::vector<std::string> kHoles3 = {"AhAd", "2c7d", "3c8d"};
const std::string kDryBoard = "KsQs9h4d5c";

}  // namespace

TEST_F(HandFlow, EveryoneFoldsToTheBigBlind) {
    play({"folds", 3, TLimitKind::No, 20, {}, kHoles3, kDryBoard,
          {{3, kCodeFold}, {1, kCodeFold}}, {0, 30, 0}, {}, {990, 1010, 1000}});
    EXPECT_TRUE(boardSteps.empty()) << "no board card is dealt";
    EXPECT_FALSE(ShowHoleCards(2)) << "nobody shows without a showdown";
}

// A click on a chip stack is no betting action: the seat is asked again and its real
// decision plays.
TEST_F(HandFlow, AChipStackClickLeavesTheDecisionOpen) {
    play({"stack click", 3, TLimitKind::No, 20, {}, kHoles3, kDryBoard,
          {{3, kCodeFold}, {1, kStackClick, 3}, {1, kStackClick, 1}, {1, kCodeFold}}, {0, 30, 0}, {},
          {990, 1010, 1000}});
    ASSERT_EQ(player.offers.size(), 4u);
    EXPECT_EQ(player.offers[3].poteinsatz, 20) << "the offer stands as it was";
}

TEST_F(HandFlow, BigBlindKeepsItsOptionThenACheckDown) {
    std::vector<Decision> script = {{3, kCodeCall}, {1, kCodeCall}, {2, kCodeCheck}};
    for (int round = 0; round < 3; ++round)
        for (int s : {1, 2, 3}) script.push_back({s, kCodeCheck});
    play({"check-down", 3, TLimitKind::No, 20, {}, kHoles3, kDryBoard, script, {60, 0, 0}, {1, 0, 0},
          {1040, 980, 980}});
    ASSERT_GE(player.offers.size(), 3u);
    EXPECT_EQ(player.offers[2].seat, 2) << "the big blind is asked although everyone called";
    EXPECT_EQ(boardSteps, (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(ShowHoleCards(2));
    EXPECT_FALSE(ShowHoleCards(1)) << "the local player's cards are never turned by the rule";
    EXPECT_TRUE(cardsfaceup(2)) << "the table asks the same rule";
}

TEST_F(HandFlow, AllInRunsOutTheBoardOneCardStepAtATime) {
    play({"run-out", 2, TLimitKind::No, 20, {}, {"AhAd", "KhKd"}, "2c7d9s3h4c",
          {{1, kCodeAllIn}, {2, kCodeCall}}, {2000, 0}, {}, {2000, 0}});
    EXPECT_EQ(boardSteps, (std::vector<int>{3, 4, 5})) << "flop, turn and river each in a step of its own";
}

TEST_F(HandFlow, SidePotsWithTiesGoToTheRightSeats) {
    const HandCase cases[] = {
        {"two side pots, the last one tied", 4, TLimitKind::No, 20, {100, 200, 400, 400},
         {"KhKd", "AhAd", "Qh3d", "Qd3h"}, "Kc7d9hJs2c",
         {{3, kCodeAllIn}, {4, kCodeAllIn}, {1, kCodeAllIn}, {2, kCodeAllIn}},
         {400, 300, 200, 200}, {1, 2, 3, 3}, {400, 300, 200, 200}},
        {"three side pots, a tie in the middle, the covering stack's excess back", 5, TLimitKind::No, 20,
         {100, 200, 300, 300, 500}, {"KhKd", "AhAd", "Qh3d", "Qd3h", "4s5s"}, "Kc7d9hJs2c",
         {{3, kCodeAllIn}, {4, kCodeAllIn}, {5, kCodeAllIn}, {1, kCodeAllIn}, {2, kCodeAllIn}},
         {500, 400, 150, 150, 200}, {1, 2, 3, 3, 4}, {500, 400, 150, 150, 200}},
    };
    for (const HandCase& c : cases) {
        play(c);
        // trips made with a pocket pair is the human's strong hand: the rank decides, not the value byte
        EXPECT_TRUE(ShowdownHoleCardFlag) << c.name;
    }
}

TEST_F(HandFlow, OddChipOfASplitGoesToTheLaterSeat) {
    std::vector<Decision> script = {{3, kCodeCall}, {1, kCodeFold}, {2, kCodeCheck}};
    for (int round = 0; round < 3; ++round)
        for (int s : {2, 3}) script.push_back({s, kCodeCheck});
    // the royal flush on the board ties the two seats left; the folded small blind's 11 makes the pot odd
    play({"odd chip", 3, TLimitKind::No, 22, {}, {"2c3c", "4d5d", "6h7h"}, "AsKsQsJsTs", script, {0, 27, 28},
          {0, 1, 1}, {989, 1005, 1006}});
}

TEST_F(HandFlow, SplitLimitCapsTheRaisesOfARound) {
    std::vector<Decision> script = {{3, kCodeRaise, 20}, {1, kCodeRaise, 20}, {2, kCodeRaise, 20},
                                    {3, kCodeCall},      {1, kCodeCall},
                                    {1, kCodeRaise, 20}, {2, kCodeRaise, 20}, {3, kCodeRaise, 20},
                                    {1, kCodeRaise, 20}, {2, kCodeCall},      {3, kCodeCall}};
    for (int round = 0; round < 2; ++round)
        for (int s : {1, 2, 3}) script.push_back({s, kCodeCheck});
    play({"split limit", 3, TLimitKind::Split, 20, {}, kHoles3, kDryBoard, script, {480, 0, 0}, {}, {}});
    const auto& o = player.offers;
    ASSERT_EQ(o.size(), script.size());
    // pre-flop the big blind is the bet: three raises, then only calls
    EXPECT_TRUE(o[2].mayRaise);
    EXPECT_FALSE(o[3].mayRaise);
    EXPECT_FALSE(o[4].mayRaise);
    // after the flop a bet and three raises
    EXPECT_TRUE(o[8].mayRaise);
    EXPECT_EQ(o[8].roundRaises, 3);
    EXPECT_FALSE(o[9].mayRaise);
    for (std::size_t i = 0; i <= 10; ++i) EXPECT_EQ(o[i].maxRaise, 20) << i;
    EXPECT_EQ(o[11].maxRaise, 40) << "the big bet on the turn";
    EXPECT_EQ(o[11].rminimum, 40);
}

TEST_F(HandFlow, PotLimitAndNoLimitMaxima) {
    struct Case {
        TLimitKind limit;
        int raise;
        int firstMax, secondMax;
    };
    // Pot Limit: the pot after the call, 30 + 20 = 50; then 100 + 60 = 160
    const Case cases[] = {{TLimitKind::Pot, 50, 50, 160}, {TLimitKind::No, 500, 1000000, 1000000}};
    for (const Case& c : cases) {
        play({"maximum", 3, c.limit, 20, {}, kHoles3, kDryBoard,
              {{3, kCodeRaise, c.raise}, {1, kCodeFold}, {2, kCodeFold}}, {}, {}, {}});
        ASSERT_EQ(player.offers.size(), 3u);
        EXPECT_EQ(player.offers[0].maxRaise, c.firstMax);
        EXPECT_EQ(player.offers[1].maxRaise, c.secondMax);
        EXPECT_EQ(cg->gs.sitz[3].AmountWon, 20 + c.raise + 30);
    }
}

TEST_F(HandFlow, ShortAllInDoesNotReopenTheBetting) {
    std::vector<Decision> script = {{3, kCodeAllIn}, {1, kCodeCall}, {2, kCodeCall}};
    for (int round = 0; round < 3; ++round)
        for (int s : {1, 2}) script.push_back({s, kCodeCheck});
    play({"short all-in", 3, TLimitKind::No, 20, {1000, 1000, 30}, kHoles3, kDryBoard, script, {90, 0, 0}, {},
          {1060, 970, 0}});
    ASSERT_GE(player.offers.size(), 3u);
    // the all-in of 30 lifts the bet to match but is no full raise: minimum and raise count stay
    EXPECT_EQ(player.offers[1].poteinsatz, 30);
    EXPECT_EQ(player.offers[1].rminimum, 20);
    EXPECT_EQ(player.offers[1].roundRaises, 0);
}

TEST_F(HandFlow, FoldedExcessAboveTheLastAllInGoesBack) {
    // the all-in seat is the only one left; the two folded seats put in 300 each
    play({"folded excess", 3, TLimitKind::No, 20, {100, 1000, 1000}, kHoles3, kDryBoard,
          {{3, kCodeRaise, 280}, {1, kCodeAllIn}, {2, kCodeCall}, {2, kCodeFold}, {3, kCodeFold}}, {300, 200, 200},
          {}, {300, 900, 900}});
}

TEST_F(HandFlow, DealingEverythingInOneStepPointsAtTheFirstCardOfTheDeal) {
    play({"one-step deal", 4, TLimitKind::No, 20, {}, {"AhAd", "2c7d", "3c8d", "4h6s"}, kDryBoard,
          {{3, kCodeFold}, {4, kCodeFold}, {1, kCodeFold}}, {0, 30, 0, 0}, {}, {}},
         1);
    EXPECT_EQ(removalAtDeal, 52 - 2 * 4 + 1);
}
