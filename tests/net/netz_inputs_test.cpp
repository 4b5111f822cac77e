// Received game inputs play only their sender's seat: on the host the connection names the
// sender, on a client the slot its host relays; computer seats follow the leader only.
#include <gtest/gtest.h>

#include <memory>

#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "engine/services_shell.h"
#include "net_fixture.h"
#include "platform/ticks.h"
#include "tests/engine/chip_test_support.h"

namespace hlc {
namespace {

using namespace nettest;

// A raw client's game input: a call, naming slot `claimed` in its first slot byte.
TNetzMsg callInput(int claimed) {
    TNetzMsg m;
    MakeNetzHeader(m, 0, "");
    m.kind = nkInput;
    m.sub = static_cast<std::uint8_t>(actiontosub(kInputMenu));
    m.routing = rtToHost;
    m.slotBytes[0] = static_cast<std::int8_t>(claimed);
    m.index = 0;
    m.value2 = kCodeCall;
    return m;
}

class NetzInputs : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
        ClearTable();
        animhandler.Reset();
        envparam = TEnvParam();
        spielstatus = 1;
        anzspieler = cg->SeatCount = 3;
        for (int s = 1; s <= 3; ++s) {
            cg->gs.sitz[s].Status = kSeatInHand;
            SetPlaceMoney(s, 200);
        }
        cg->gs.bet.BigBlind = cg->gs.bet.rminimum = 10;
        cg->gs.bet.MaxRaise = 1000000;
        cg->gs.bet.poteinsatz = 10;
        SetPokerStepHandler([] {});
    }
    void TearDown() override {
        SetPokerStepHandler({});
        anzspieler = seatsBefore;
        spielstatus = 0;
    }
    void decide(int s) {
        cg->gs.akspi = s;
        TSitz& z = cg->gs.sitz[s];
        z.MayCall = z.MayRaise = z.MayAllIn = 1;
        ShowChoiceMenu(kMenuBetting);
    }
    const std::int32_t seatsBefore = anzspieler;
    FakeClock clock{5000};
    TcpHub hub;
};

TEST_F(NetzInputs, TheHostAppliesAnInputOnlyFromTheActingSeatsClient) {
    TNetz host(hub);
    host.gamePort = 0;
    host.ownName = "Hans";
    ASSERT_TRUE(host.h_create(1, false));
    RawPeer a(hub, host.listenPort()), b(hub, host.listenPort());
    ASSERT_TRUE(pumpUntil(hub, [&] { return a.open && b.open; }));
    a.send(joinRequest(2, false, "Anna"));
    ASSERT_TRUE(pumpUntil(hub, [&] { return host.slots[2].state == slClient; }));
    b.send(joinRequest(3, false, "Bert"));
    ASSERT_TRUE(pumpUntil(hub, [&] { return host.slots[3].state == slClient; }));
    host.sessionPhase = 2;
    ScopedService<NetService> net(host);
    for (int s = 2; s <= 3; ++s) cg->StackCards[s].PlayerKind = 2;  // remote humans
    settle(hub, 30);
    a.in.clear();

    // seat 2 (Anna) acts; Bert plays first, claiming her slot
    decide(2);
    b.send(callInput(2));
    ASSERT_TRUE(pumpUntil(hub, [&] { return host.inputQueue.count() == 1; }));
    a.send(callInput(2));
    ASSERT_TRUE(pumpUntil(hub, [&] { return host.inputQueue.count() == 2; }));
    GameTick();
    EXPECT_EQ(cg->gs.DecisionPhase, 2);
    EXPECT_TRUE(hasLog(host, "CGINPUT von Platz 3 verworfen: Sitz 2 spielt Platz 2."));
    GameTick();
    EXPECT_EQ(cg->gs.DecisionPhase, 0);
    EXPECT_EQ(cg->gs.PendingCode, kCodeCall);

    // what the host relayed to Anna names the sender it saw, not the slot it claimed
    ASSERT_TRUE(pumpUntil(hub, [&] { return !a.records().empty(); }));
    const TNetzMsg relayed = a.records().front();
    EXPECT_EQ(relayed.kind, nkInput);
    EXPECT_EQ(relayed.slotBytes[0], 3);
    EXPECT_EQ(relayed.routing, rtAllBut);
}

TEST_F(NetzInputs, AClientTakesAnInputForASeatFromItsPlayerOrTheLeader) {
    // own slot 2 of 4: slot 2 seat 1, slot 3 seat 2, slot 4 seat 3, slot 1 seat 4
    anzspieler = cg->SeatCount = 4;
    TNetz client(hub);
    client.isClient = true;
    client.ownSlot = 2;
    client.slots[1].state = slHost;
    client.slots[2].state = slClient;
    client.slots[3].state = slClient;
    client.slots[4].state = slComputer;
    ScopedService<NetService> net(client);
    struct Row {
        int seat, from;
        bool allowed;
    };
    for (const Row& r : {Row{4, 1, true}, Row{4, 3, false}, Row{2, 3, true}, Row{2, 1, false}, Row{3, 1, true},
                         Row{3, 3, false}, Row{3, 0, false}}) {
        TNetInput in;
        in.slot = r.from;
        EXPECT_EQ(client.input_allowed(r.seat, in), r.allowed) << r.seat << " from " << r.from;
    }
    // a lost player's seat is played by the leader too
    client.slots[3].state = slDisconnect;
    TNetInput in;
    in.slot = 1;
    EXPECT_TRUE(client.input_allowed(2, in));
    in.slot = 3;
    EXPECT_FALSE(client.input_allowed(2, in));
}

}  // namespace
}  // namespace hlc
