// The computer players' objects in their places of the creation and shut-down order.
#include <gtest/gtest.h>

#include "engine/services_ai.h"
#include "platform/files.h"
#include "players/computer_player.h"
#include "players/poker_counter.h"
#include "players/poker_simulator.h"
#include "players/preflop_table.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

// The accessors must answer the objects made at start-up, and their null instances once the
// window's destruction has freed those objects.
TEST(PlayersPlaces, MadeAtStartUpAndFreedAtShutDown) {
    {
        // false holds FormCreate back, because start-up reads the two data files written below.
        ShellFixture s(false);
        MakeDirs(s.folder / "data");
        Bytes table(kPreflopTableSize, 9);
        ASSERT_TRUE(WriteWholeFile(s.folder / "data/pfp.txt", table));
        Bytes sim(kHistogramFileBytes, 0);
        // Byte 500 is offset 164 in the row at index 2, and as the lowest byte of a little-endian
        // number it makes 42.
        sim[168 * 2 + 164] = 42;  // the pot limit row's total
        ASSERT_TRUE(WriteWholeFile(s.folder / "data/sim.txt", sim));
        s.app->FormCreate();
        ASSERT_NE(pokc, nullptr);
        EXPECT_EQ(&pokercounter(), pokc);
        EXPECT_EQ(pokc->matches, 1);
        EXPECT_EQ(&computerPlayer(), computerPlayerObject());
        EXPECT_EQ(PreflopTable[2016], 9);
        ASSERT_NE(poksim, nullptr);
        EXPECT_EQ(&pokersimulator(), poksim);
        EXPECT_EQ(poksim->state.rows[2].total, 42);
        EXPECT_EQ(poksim->statisticsFile(), s.folder / "data/sim.txt");
        s.app.reset();
        EXPECT_EQ(poksim, nullptr);
        EXPECT_EQ(&pokersimulator(), &Service<PokerSimulatorService>::nullInstance());
        EXPECT_EQ(pokc, nullptr);
        EXPECT_EQ(computerPlayerObject(), nullptr);
        EXPECT_EQ(&pokercounter(), &Service<PokerCounterService>::nullInstance());
    }
    // PreflopTable is global and outlives the window, so its nines are cleared for the tests that
    // follow.
    PreflopTable.fill(0);
}
