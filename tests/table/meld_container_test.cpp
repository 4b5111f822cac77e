// The meld container: its lifetime with the table service, closing up a side, the lists.
#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "table/meld_container.h"
#include "table/table_service.h"

using namespace hlc;

namespace {

class MeldContainer : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        clearCardStacks();
    }
    TTableService table;  // creates k12
};

}  // namespace

TEST_F(MeldContainer, LivesWithTheTableServiceAndStartsEmpty) {
    ASSERT_TRUE(k12);
    EXPECT_TRUE(k12->empty());
    ASSERT_NE(cardStackHooks.meldLayoutOn, nullptr);
    EXPECT_FALSE(cardStackHooks.meldLayoutOn());  // poker never sets the meld mode
    {
        TTableService other;
    }
    EXPECT_FALSE(k12);
    EXPECT_EQ(cardStackHooks.meldPose, nullptr);
}

TEST_F(MeldContainer, EmptiedMeldClosesUpItsSide) {
    for (int m = 0; m < 3; ++m) {
        const int n = k12->NewMeld(2, m + 1);
        EXPECT_EQ(n, 21 + m);
        for (int p = 1; p <= m + 1; ++p) k12->melds[n].cards[p] = TKarte{1, 1, std::uint16_t(10 * m + p)};
    }
    k12->RemoveFromMeld(21, 1);
    EXPECT_EQ(k12->secondCount, 2);
    EXPECT_EQ(k12->melds[21].count, 2);
    EXPECT_EQ(k12->melds[21].cards[2].identity, 12);
    EXPECT_EQ(k12->melds[22].count, 3);
    EXPECT_EQ(k12->melds[23].count, 0);

    // removing a card from a longer meld only closes the gap
    k12->RemoveFromMeld(22, 1);
    EXPECT_EQ(k12->secondCount, 2);
    EXPECT_EQ(k12->melds[22].cards[1].identity, 22);
}

TEST_F(MeldContainer, ListsTakeTheBoardCards) {
    TStapel list;
    k12->MeldToList(0, list);
    EXPECT_EQ(list.count, 0);
    const int m = k12->NewMeld(3, 2);
    k12->melds[m].cards[1].identity = 5;
    k12->melds[m].cards[2].identity = 6;
    spieler[kBoardStack].cards[5].card = makecard(kAce, 2);
    spieler[kBoardStack].cards[6].card = makecard(kKing, 2);
    k12->MeldToList(m, list);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.tag, 3);
    EXPECT_TRUE(list.cards[2].sameCard(makecard(kKing, 2)));

    // in meld mode the board cards take their meld's poses
    k12->IndexCards();
    EXPECT_EQ(spieler[kBoardStack].cards[6].pose.reserved2[0], m);
    EXPECT_EQ(spieler[kBoardStack].cards[6].pose.reserved2[1], 2);
    cg->gs.MeldGrid = 1;
    TKartenObjekt rec;
    getcardrec(kBoardStack, 6, 1, rec);
    EXPECT_NEAR(rec.pose.x, 0.2 * 104, 1e-4);
    EXPECT_TRUE(rec.card.sameCard(makecard(kKing, 2)));
    getcardrec(kBoardStack, 7, 1, rec);  // in no meld
    EXPECT_EQ(rec.card.value, 0);
    TPose pose{};
    hlc_getplayerpos(kBoardStack, 6, pose);
    EXPECT_EQ(pose.v[0], -210.0f);
    EXPECT_EQ(pose.v[2], -800.0f);
}
