// The transport's tick over loopback on a fake clock: the keep-alive, the host's silence
// kick, the start countdown and the glue's per-tick events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "net_fixture.h"
#include "platform/ticks.h"

namespace hlc {
namespace {

using namespace nettest;

struct TickSetup {
    FakeClock clock{100000};
    TcpHub hub;
    TNetz host{hub};
    Recorder hostRec, aRec, bRec;
    std::unique_ptr<TNetz> a, b;
    TickSetup() {
        CreateGameState();
        hostRec.attach(host);
        host.gamePort = 0;
        host.ownName = "Hans";
        EXPECT_TRUE(host.h_create(1, false));
        a = join("Anna", aRec);
        b = join("Bert", bRec);
    }
    std::unique_ptr<TNetz> join(const std::string& name, Recorder& rec) {
        auto c = std::make_unique<TNetz>(hub);
        rec.attach(*c);
        c->ownName = name;
        EXPECT_TRUE(c->c_create(host.listenPort(), "127.0.0.1", false));
        TNetz* p = c.get();
        EXPECT_TRUE(pumpUntil(hub, [p] { return p->ownSlot != 0; }));
        return c;
    }
    void phase(int p) {
        host.sessionPhase = a->sessionPhase = b->sessionPhase = p;
    }
    int keepAlives(const TNetz& n) const { return countLog(n, "send_msg REFRESH"); }
    int kicks() const { return countLog(host, "Verbindung mit "); }
};

TEST(NetzTick, KeepAliveEveryFiveSecondsAndTheSilentClientIsKickedInTheGame) {
    TickSetup t;
    t.phase(2);
    const int bSlot = t.b->ownSlot;
    int pass = 0;
    for (int i = 1; i <= 6; ++i) {
        t.clock.advance(4999);
        t.a->tick_pass(pass += 3);
        EXPECT_EQ(t.keepAlives(*t.a), i - 1);
        t.clock.advance(1);
        t.a->tick_pass(pass += 3);
        t.a->tick_pass(pass += 3);  // the record it sent renewed the time: one only
        EXPECT_EQ(t.keepAlives(*t.a), i);
        ASSERT_TRUE(pumpUntil(t.hub, [&] { return countLog(t.host, "h_c_read REFRESH") == i; }));
        t.host.tick_pass(pass += 3);
        // B has said nothing since it joined, 5 s ago per round
        EXPECT_EQ(t.kicks(), i == 6 ? 1 : 0) << i;
    }
    EXPECT_TRUE(hasLog(t.host, "Verbindung mit Bert GEKICKT, seit 30 sec. keine Nachricht."));
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return t.host.slots[bSlot].state == slDisconnect; }));
    // to B its host is gone: it waits to reconnect to the designated replacement
    EXPECT_TRUE(pumpUntil(t.hub, [&] { return t.b->reconnect_phase() == 2; }));
    EXPECT_EQ(t.host.slots[t.a->ownSlot].state, slClient);
    // the kicked slot's disconnect came once: no second kick
    t.host.tick_pass(pass += 3);
    EXPECT_EQ(t.kicks(), 1);
    EXPECT_EQ(t.keepAlives(t.host), 0);  // a host sends no keep-alive
}

TEST(NetzTick, NobodyIsKickedDuringTheSetUp) {
    TickSetup t;
    t.phase(1);
    t.clock.advance(40000);
    t.host.tick_pass(3);
    settle(t.hub);
    EXPECT_EQ(t.kicks(), 0);
    EXPECT_EQ(t.host.clientCount, 2);
    EXPECT_EQ(t.host.slots[t.b->ownSlot].state, slClient);
    // the keep-alive runs in the set-up too
    t.a->tick_pass(3);
    EXPECT_EQ(t.keepAlives(*t.a), 1);
    // without a session phase neither runs
    t.phase(0);
    t.clock.advance(40000);
    t.a->tick_pass(6);
    t.host.tick_pass(6);
    EXPECT_EQ(t.keepAlives(*t.a), 1);
    EXPECT_EQ(t.kicks(), 0);
}

TEST(NetzTick, ACountdownThatIsNotLedStopsThreeAndAHalfSecondsAfterItsEnd) {
    TickSetup t;
    t.phase(1);
    std::vector<int> shown;
    t.a->glue.countdownLine = [&](int s) { shown.push_back(s); };
    ASSERT_TRUE(t.a->countdown_start(5000));
    EXPECT_FALSE(t.a->countdown_start(3000));
    const std::int32_t start = t.clock.now();
    for (int at : {0, 4500, 5000, 6000, 8499, 8500, 9000}) {
        t.clock.set(start + at);
        t.a->tick_pass(15);  // divisible by 5
        t.a->tick_pass(3);   // not: no countdown step
    }
    EXPECT_EQ(shown, (std::vector<int>{6, 1, 1, 0, 0, -1, -1}));
    EXPECT_FALSE(t.a->countdownRunning);
    EXPECT_FALSE(t.aRec.has(4));
}

TEST(NetzTick, TheLeaderStartsTheGameHalfASecondAfterTheCountdown) {
    TickSetup t;
    t.phase(1);
    ASSERT_TRUE(t.host.is_chef());
    ASSERT_TRUE(t.host.countdown_start(3000));
    const std::int32_t start = t.clock.now();
    t.clock.set(start + 3499);
    t.host.tick_pass(5);
    EXPECT_FALSE(t.hostRec.has(4));
    t.clock.set(start + 3500);
    t.host.tick_pass(5);
    EXPECT_TRUE(t.hostRec.has(4));
    EXPECT_FALSE(t.host.countdownRunning);
    // the clients' silence is counted from the start
    EXPECT_EQ(t.host.slots[t.b->ownSlot].lastTick, start + 3500);
}

TEST(NetzTick, EventsOfEachTick) {
    TickSetup t;
    t.phase(1);
    auto count = [&](int code) {
        int k = 0;
        for (const auto& e : t.hostRec.events) k += e.first == code;
        return k;
    };
    t.hostRec.events.clear();
    t.host.tick_pass(3);
    EXPECT_EQ(count(25), 1);
    EXPECT_EQ(count(2), 0);
    EXPECT_EQ(count(27), 0);
    t.host.tick_pass(60);  // divisible by 20: the player list
    EXPECT_EQ(count(2), 1);
    // a running timer of the option: event 26 with the announcement, and the redraw
    cg->gs.rules.TurnTime = 2;
    cg->gs.akspi = 1;
    t.host.timer_start(0);
    spielstatus = 1;
    t.host.tick_pass(3);
    ASSERT_EQ(count(26), 1);
    for (const auto& e : t.hostRec.events)
        if (e.first == 26) {
            EXPECT_EQ(e.second, "17");
        }
    EXPECT_EQ(count(27), 1);
    spielstatus = 0;
    t.host.tick_pass(3);
    EXPECT_EQ(count(26), 1);
    EXPECT_EQ(count(27), 2);
    // the turn length went to the clients: the acting seat's slot, in tenths
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return countLog(*t.a, "c_read _TL") > 0; }));
    EXPECT_TRUE(hasLog(*t.a, "c_read _TL:1"));
}

}  // namespace
}  // namespace hlc
