// The computer players' objects in their places of the creation and shut-down order.
#include <gtest/gtest.h>

#include "engine/services_ai.h"
#include "platform/files.h"
#include "players/computer_player.h"
#include "players/poker_counter.h"
#include "players/preflop_table.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

TEST(PlayersPlaces, MadeAtStartUpAndFreedAtShutDown) {
    {
        ShellFixture s(false);
        MakeDirs(s.folder / "data");
        Bytes table(kPreflopTableSize, 9);
        ASSERT_TRUE(WriteWholeFile(s.folder / "data/pfp.txt", table));
        s.app->FormCreate();
        ASSERT_NE(pokc, nullptr);
        EXPECT_EQ(&pokercounter(), pokc);
        EXPECT_EQ(pokc->matches, 1);
        EXPECT_EQ(&computerPlayer(), computerPlayerObject());
        EXPECT_EQ(PreflopTable[2016], 9);
        s.app.reset();
        EXPECT_EQ(pokc, nullptr);
        EXPECT_EQ(computerPlayerObject(), nullptr);
        EXPECT_EQ(&pokercounter(), &Service<PokerCounterService>::nullInstance());
    }
    PreflopTable.fill(0);
}
