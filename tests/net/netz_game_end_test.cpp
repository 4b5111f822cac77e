// The end of a network game on the shell's result table.
#include <gtest/gtest.h>

#include "../engine/panel_fixture.h"
#include "net/netz.h"

namespace hlc {
namespace {

// Hosts a network game on the shell's panels and drives netgameend directly, with four seats in
// hand holding 100 each at step state 4. The tests tell an ended game by the "Ende" caption, the
// visible result table and step state 5.
class NetGameEnd : public testing::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (int s = 1; s <= 4; ++s) {
            cg->gs.sitz[s].Status = kSeatInHand;
            SetPlaceMoney(s, 100);
        }
        host.isHost = true;
        host.ownSlot = 1;
        host.slots[1].state = slHost;
        cg->gs.StepState = 4;
        cg->gs.StepCounter = 3;
    }
    TcpHub hub;
    TNetz host{hub};
    ScopedService<NetService> guard{host};
};

// With four seats still in hand the argument 0 changes nothing, while 1 ends the game regardless.
TEST_F(NetGameEnd, RunsOnceWhenForced) {
    host.netgameend(0);
    EXPECT_FALSE(host.gameEndDone);
    EXPECT_EQ(cg->gs.StepState, 4);
    EXPECT_FALSE(app->dlg(diSpielliste).visible);

    host.netgameend(1);
    EXPECT_TRUE(host.gameEndDone);
    EXPECT_TRUE(app->dlg(diSpielliste).visible);
    EXPECT_EQ(caption(diSpielliste, kElStandButton), "Ende");
    EXPECT_EQ(cg->gs.StepState, 5);
    EXPECT_EQ(cg->gs.StepCounter, 0);
    EXPECT_EQ(cg->gs.SubState, 6);

    // Back at 4, a second run would show itself by moving the state to 5 again.
    cg->gs.StepState = 4;
    host.netgameend(1);
    EXPECT_EQ(cg->gs.StepState, 4);  // handled once
}

TEST_F(NetGameEnd, IsForcedWithOneSeatLeft) {
    // Only seat 1 remains, so the unforced call ends the game too.
    for (int s = 2; s <= 4; ++s) cg->gs.sitz[s].Status = kSeatEmpty;
    host.netgameend(0);
    EXPECT_TRUE(host.gameEndDone);
    EXPECT_EQ(cg->gs.StepState, 5);
    EXPECT_EQ(caption(diSpielliste, kElStandButton), "Ende");
}

}  // namespace
}  // namespace hlc
