// Self-played poker on the table's service: every hand is laid out by the real layout,
// every card flies through the move queue at 60 frames per second, the 52 cards stay
// whole whenever no card moves, and the meld container is never reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/card_stacks.h"
#include "engine/game_state.h"
#include "engine/saved_games.h"
#include "engine/selfplay_table.h"
#include "table/card_flight.h"
#include "table/meld_container.h"
#include "table/table_layout.h"
#include "table/table_service.h"
#include "tests/common/temp_folder.h"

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

// A save taken while cards fly on the table: the flights end first, so the loaded game
// holds all 52 cards where they landed and plays on.
TEST(TableSelfPlay, ASaveWhileCardsFlyLoadsAndPlaysOn) {
    setheadlessfps(60);
    TempFolder dir;
    TTableService table;
    TSelfPlayConfig config;
    config.seats = 5;
    config.seed = 23;
    config.table = &table;
    config.frameMs = 17;
    config.moveSpeed = 44;
    std::vector<std::string> saves;
    {
        TSelfPlayTable play(config);
        play.startHand();
        for (int f = 0; f < 20000 && cg->gs.StepState != 5; ++f) {
            if (f % 5 == 0 && table.movesPending()) {
                const std::string name = "flug" + std::to_string(f);
                ASSERT_TRUE(SaveGame(*cg, dir / ("save/" + name), name, true)) << SavedGameError();
                saves.push_back(name);
            }
            play.frame();
        }
        ASSERT_EQ(play.stats().messages, 0) << play.stats().firstProblem;
    }
    ASSERT_GE(saves.size(), 5u);
    for (const std::string& name : saves) {
        SCOPED_TRACE(name);
        TSelfPlayTable play(config);
        play.startHand();
        for (int f = 0; f < 40; ++f) play.frame();  // cards of another game in the air
        ASSERT_TRUE(LoadGame(*cg, dir / ("save/" + name))) << SavedGameError();
        ASSERT_TRUE(play.runHand()) << play.stats().firstProblem;
        EXPECT_TRUE(play.playHand()) << play.stats().firstProblem;
        EXPECT_EQ(play.stats().messages, 0) << play.stats().firstProblem;
        EXPECT_TRUE(play.stats().totalConstant) << play.stats().firstProblem;
    }
    setheadlessfps(0);
}
