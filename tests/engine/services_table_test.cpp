// The offline card table: deals and board moves land on the driver's pass and are
// handed back last in, first out, with the source records left empty.
#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "engine/services_table.h"

using namespace hlc;

namespace {
void fillDeck(int n) {
    TSpieler& deck = spieler[kDeckStack];
    deck.count = n;
    for (int i = 1; i <= n; ++i) deck.cards[i].card = makecard((i - 1) % 13 + 1, (i - 1) / 13 + 1);
}
}  // namespace

TEST(OfflineCardTable, DealAllAtOnceTakesTheCardsBelowTheTopAndLandsTogether) {
    CreateGameState();
    clearCardStacks();
    TableService table;
    fillDeck(52);
    const TKarte top = spieler[kDeckStack].cards[52].card;
    const TKarte third = spieler[kDeckStack].cards[50].card;
    table.dealsorted(3, 2, 0, 0.0f, kDeckStack, 0);
    table.dealsorted(5, 2, 2, 0.25f, kDeckStack, 0);
    // nothing lands before the pass: the deck keeps its count for the marker
    EXPECT_EQ(spieler[kDeckStack].count, 52);
    EXPECT_EQ(spieler[3].count, 0);
    TMoveRec m;
    EXPECT_FALSE(table.takeFinished(m));
    table.landAll();
    EXPECT_EQ(spieler[kDeckStack].count, 48);
    EXPECT_EQ(spieler[3].count, 2);
    EXPECT_EQ(spieler[5].count, 2);
    EXPECT_TRUE(spieler[3].cards[1].card == top);
    EXPECT_TRUE(spieler[5].cards[1].card == third);
    EXPECT_EQ(spieler[kDeckStack].cards[52].card.value, 0);
    // last in, first out: the last card dealt comes back first
    ASSERT_TRUE(table.takeFinished(m));
    EXPECT_EQ(m.fromIndex, 49);
    EXPECT_EQ(m.toStack, 5);
    int more = 0;
    while (table.takeFinished(m)) ++more;
    EXPECT_EQ(more, 3);
}

TEST(OfflineCardTable, BoardDealSetsTheMarkerToTheLowestCardTaken) {
    CreateGameState();
    clearCardStacks();
    TableService table;
    fillDeck(40);
    table.amove(kDeckStack, 40, kBoardStack, 1, 3, 0);
    EXPECT_EQ(cg->gs.CardMovePending, 3);
    EXPECT_EQ(cg->gs.RemovalStack, kDeckStack);
    EXPECT_EQ(cg->gs.RemovalIndex, 38);
    table.landAll();
    EXPECT_EQ(spieler[kBoardStack].count, 3);
    EXPECT_EQ(spieler[kDeckStack].count, 37);
    // a request that fits no poker row does nothing
    cg->gs.CardMovePending = 0;
    table.amove(kBoardStack, 1, 3, 1, 1, 0);
    EXPECT_FALSE(table.movesPending());
    EXPECT_EQ(cg->gs.CardMovePending, 0);
}
