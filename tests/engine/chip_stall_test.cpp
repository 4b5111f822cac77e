// Chip states that used to stall a hand for ever: a move of more chips than the queue
// holds, a tall stack above an empty type that the levelling plan passed over, and the
// buttons left behind on a seat's marker stack.
#include <gtest/gtest.h>

#include "chip_test_support.h"
#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/seats_blinds.h"
#include "platform/ticks.h"

using namespace hlc;

namespace {

class ChipStall : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
        animhandler = tAnimationHandler();
        anzspieler = cg->SeatCount = 4;
        for (int s = 1; s <= 4; ++s) cg->gs.sitz[s].Status = kSeatInHand;
        cg->gs.rules.StartMoney = 1000;
        ClearTable();
        for (int p = 1; p <= 10; ++p) InitPlace(p, false, kMarkerType);
    }
    void setCounts(int place, std::initializer_list<int> counts) {
        int t = 0;
        for (int n : counts) {
            ChipPlaces[place].stacks[t].count = 0;
            AddChips(place, t++, n, -1);
        }
    }
    FakeClock clock{1000};
};

}  // namespace

TEST_F(ChipStall, PayoutOfMoreChipsThanTheQueueHoldsLandsWhole) {
    setCounts(kPlacePot, {80, 79, 80, 81, 47});  // 8000 in 367 chips, the queue holds 361
    ASSERT_EQ(PlaceMoney(kPlacePot), 8000);
    ChipMove(kPlacePot, 4, 1, selMAX, false, 8000);
    SettleChips();
    EXPECT_EQ(PlaceMoney(4), 8000);
    EXPECT_EQ(PlaceMoney(kPlacePot), 0);
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
}

TEST_F(ChipStall, TallStackAboveAnEmptyTypeIsLevelled) {
    setCounts(kPlacePot, {10, 0, 2, 87, 16});
    const int money = PlaceMoney(kPlacePot);
    ASSERT_TRUE(NeedsLowTerminate());
    for (int round = 0; round < 10 && NeedsLowTerminate(); ++round) {
        const int before = animhandler.queued;
        LowTerminateNew();
        ASSERT_GT(animhandler.queued, before) << "levelling that moves nothing is asked for again every step";
        SettleChips();
    }
    EXPECT_FALSE(NeedsLowTerminate());
    EXPECT_EQ(PlaceMoney(kPlacePot), money);
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
}

// After a big pot a seat may need more single moves to level than the queue holds: the
// levelling queues what fits, balanced, and the rest on later calls.
TEST_F(ChipStall, LevellingMoreThanTheQueueHoldsLosesNoChip) {
    setCounts(1, {169, 169, 169, 10, 0});
    const int money = PlaceMoney(1);
    for (int round = 0; round < 20 && NeedsLowTerminate(); ++round) {
        LowTerminateNew();
        ASSERT_LE(animhandler.queued, kMoveQueueCap);
        ASSERT_GT(animhandler.queued, 0);
        SettleChips();
        ASSERT_EQ(PlaceMoney(1), money) << "round " << round;
    }
    EXPECT_FALSE(NeedsLowTerminate());
    EXPECT_TRUE(offlineEngineHost().boxes.empty()) << offlineEngineHost().boxes.front().text;
}

// Change is made whole or not at all: with the queue nearly full nothing is queued.
TEST_F(ChipStall, ChangeThatDoesNotFitTheQueueWaits) {
    setCounts(kPlacePot, {0, 0, 0, 0, 1});
    AddChips(kPlaceBank, 0, 10, -1);
    while (animhandler.queued < kMoveQueueCap - 5) ChipMove(kPlaceBank, 2, 1, selSINGLE, true, 1);
    const int before = animhandler.queued;
    MakeChange();  // a 100 takes 13 chips from the bank and gives one back
    EXPECT_EQ(animhandler.queued, before);
    EXPECT_TRUE(offlineEngineHost().boxes.empty()) << offlineEngineHost().boxes.front().text;
    animhandler.Reset();
    MakeChange();
    EXPECT_EQ(animhandler.queued, 14);
}

TEST_F(ChipStall, ButtonThatLeftASeatIsTidiedAway) {
    TChipStapel& st = ChipPlaces[2].stacks[kMarkerType];
    AddChips(2, kMarkerType, 2, -1);
    st.chips[0].value = kDealerButton;
    st.chips[0].state = kChipPlaceholder;
    st.chips[1].value = kSmallBlindButton;
    TidyButtonStacks();
    ASSERT_EQ(st.count, 1);
    EXPECT_EQ(st.chips[0].value, kSmallBlindButton);
    EXPECT_EQ(st.chips[0].state, kChipResting);
    EXPECT_EQ(st.chips[0].index, 0);
    st.chips[0].state = kChipPlaceholder;
    TidyButtonStacks();
    EXPECT_EQ(st.count, 0);
}
