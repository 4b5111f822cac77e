// Self-played poker on the table's service: every hand is laid out by the real layout,
// every card flies through the move queue at 60 frames per second, the 52 cards stay
// whole whenever no card moves, and the meld container is never reached.
#include <gtest/gtest.h>

#include "engine/card_stacks.h"
#include "engine/selfplay_table.h"
#include "table/card_flight.h"
#include "table/meld_container.h"
#include "table/table_layout.h"
#include "table/table_service.h"

using namespace hlc;

namespace {

struct CountingTable : TTableService {
    int layouts = 0;
    void buildlayout(bool newDeck) override {
        ++layouts;
        TTableService::buildlayout(newDeck);
    }
};

}  // namespace

TEST(TableSelfPlay, EveryHandIsLaidOutAndFlown) {
    setheadlessfps(60);
    for (int seats : {2, 5, 8}) {
        CountingTable table;
        TSelfPlayConfig config;
        config.seats = seats;
        config.seed = 11 + seats;
        config.table = &table;
        config.frameMs = 17;
        config.moveSpeed = 44;
        TSelfPlayTable play(config);
        constexpr int kHands = 30;
        for (int h = 0; h < kHands; ++h) {
            const int before = table.layouts;
            play.startHand();
            EXPECT_GT(table.layouts, before) << seats << " seats, hand " << h;
            EXPECT_FLOAT_EQ(spieler[kBoardStack].cards[3].pose.x, 10.0f);
            ASSERT_TRUE(play.runHand()) << play.stats().firstProblem;
        }
        EXPECT_EQ(play.stats().messages, 0) << play.stats().firstProblem;
        EXPECT_TRUE(play.stats().totalConstant) << play.stats().firstProblem;
        EXPECT_GT(play.stats().cardChecks, kHands);
        ASSERT_TRUE(k12);
        EXPECT_TRUE(k12->empty());
    }
    setheadlessfps(0);
}
