// Saved games taken at any frame of seeded self-played hands, with cards being dealt and
// chips in the air: each loads into another running game, finishes its hand and plays on
// with no consistency message and the chip total unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/saved_games.h"
#include "engine/selfplay_table.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

#ifdef HOLDEM_SANITIZED
// One save here costs a load, the rest of its hand and two further hands, so the run time grows
// with the number of saves, and that number grows with kHands.
constexpr int kHands = 1;
#else
constexpr int kHands = 3;
#endif
constexpr int kFrameStep = 5;
// Upper bound on the frames of a hand: one that never reaches StepState 5 leaves the loop and
// fails the assertion after it instead of running forever.
constexpr int kMaxFrames = 20000;

struct PlayCase {
    const char* name;
    int seats;
    TLimitKind limit;
    std::uint64_t seed;
};

TEST(SavedGamePlay, ASaveAtEveryFifthFrameLoadsAndPlaysTwoMoreHands) {
    TempFolder dir;
    const PlayCase cases[] = {
        {"no limit, 8 seats", 8, TLimitKind::No, 424242},
        {"pot limit, 5 seats", 5, TLimitKind::Pot, 7},
        {"split limit, 3 seats", 3, TLimitKind::Split, 19},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSelfPlayConfig config;
        config.seats = c.seats;
        config.limit = c.limit;
        config.seed = c.seed;
        std::vector<std::string> saves;
        {
            // This table lives in an inner block, so it is gone before the loading loop builds its
            // own tables.
            TSelfPlayTable table(config);
            for (int h = 0; h < kHands; ++h) {
                table.startHand();
                for (int f = 0; f < kMaxFrames && cg->gs.StepState != 5; ++f) {
                    // Frame 0 is saved too, straight after startHand and before any frame has run.
                    // The names follow the position: h0f0, h0f5, h0f10, then h1f0 for the next
                    // hand.
                    if (f % kFrameStep == 0) {
                        const std::string name = "h" + std::to_string(h) + "f" + std::to_string(f);
                        ASSERT_TRUE(SaveGame(*cg, dir / ("save/" + name), name, true)) << SavedGameError();
                        saves.push_back(name);
                    }
                    table.frame();
                }
                ASSERT_EQ(cg->gs.StepState, 5) << "hand " << h << " did not end";
            }
        }
        // Guards the loop below against passing on next to nothing: with three hands at least 10
        // saves are needed.
        ASSERT_GT(saves.size(), std::size_t(3 * kHands));
        for (const std::string& name : saves) {
            SCOPED_TRACE(name);
            TSelfPlayTable table(config);
            table.startHand();  // another game runs when the save is loaded
            for (int f = 0; f < 7; ++f) table.frame();
            ASSERT_TRUE(LoadGame(*cg, dir / ("save/" + name))) << SavedGameError();
            // runHand finishes the hand that came from the file; the two playHand calls then play
            // whole hands on the loaded state, where a wrongly restored chip or card would show up
            // late.
            ASSERT_TRUE(table.runHand()) << table.stats().firstProblem;
            EXPECT_TRUE(table.playHand()) << table.stats().firstProblem;
            EXPECT_TRUE(table.playHand()) << table.stats().firstProblem;
            EXPECT_EQ(table.stats().messages, 0) << table.stats().firstProblem;
            EXPECT_TRUE(table.stats().totalConstant) << table.stats().firstProblem;
        }
    }
}

}  // namespace
