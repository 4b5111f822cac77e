// What the game state hands the network synchronisation: the own sync value at the end of
// a round and the own checksum kept whole at the start of a hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/results.h"
#include "engine/seats_blinds.h"
#include "panel_fixture.h"

using namespace hlc;
using hlc::testing::PanelTest;

namespace {

struct SyncNet : NetService {
    std::vector<std::string> calls;
    std::string sum;
    std::string makechecksum() override { return sum; }
    void send_state(int flag) override { calls.push_back("state " + std::to_string(ownSync) + "/" + std::to_string(flag)); }
    void TRANSFER(int mode) override {
        calls.push_back("TRANSFER " + std::to_string(mode) + " " + reportedChecksum[1]);
    }
    void checkchecksums() override { calls.push_back("check " + std::to_string(ownSync)); }
};

class HandSync : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (int s = 1; s <= 4; ++s) {
            cg->gs.sitz[s].Status = kSeatInHand;
            SetPlaceMoney(s, 100);
        }
        cg->gs.bet.BigBlind = 10;
        net.isHost = true;
    }
    SyncNet net;
    ScopedService<NetService> guard{net};
};

TEST_F(HandSync, TheRoundsEndReportsThree) {
    cg->gs.HandSteps = 2;
    TGameResult r;
    EndOfRound(r, false);
    ASSERT_FALSE(net.calls.empty());
    EXPECT_EQ(net.calls[0], "state 3/0");
}

TEST_F(HandSync, TheHandStartKeepsTheWholeChecksum) {
    // eight seats' chips run past 32 characters
    net.sum = "12_1342_1000.1000.1000.1000.1000.1000.1000.1001.";
    cg->gs.HandsPlayed = 12;
    StartPokerHand(false);
    EXPECT_EQ(net.reportedChecksum[1], net.sum);
    const std::vector<std::string> expected = {"state 0/0", "TRANSFER 1 " + net.sum, "check 0"};
    EXPECT_EQ(net.calls, expected);
}

}  // namespace
