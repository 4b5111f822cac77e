// The host change over loopback on a fake clock: the host's connection goes, the designated
// client becomes the replacement host on the game port, the others wait, reconnect to the
// address the host recorded and take their slots back; the waits' ends and their failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "net/netz_seats.h"
#include "host_change_fixture.h"
#include "platform/cp1252.h"
#include "platform/ticks.h"

namespace hlc {
namespace {

using namespace nettest;

TEST(HostChange, TheDesignatedClientTakesOverAndTheOtherComesBack) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "closed");
        Table t({"Anna", "Bert"}, 2);
        TNetz& a = t.at(0);
        TNetz& b = t.at(1);
        ASSERT_EQ(a.ownSlot, 2);
        ASSERT_EQ(b.ownSlot, 3);
        EXPECT_EQ(b.next_host_info(true), "2");
        // Anna claims another address: the others keep the one the host saw
        a.ownReady = true;
        a.slots[2].ip = "10.9.9.9";
        a.send_playerinfo(0, 2);
        ASSERT_TRUE(pumpUntil(t.hub, [&] { return b.slots[2].ready == 1; }));
        EXPECT_EQ(b.next_host_info(false), "127.0.0.1");

        t.clock.advance(4000);  // Bert's keep-alive falls due during his wait
        t.hostGoes(reset);
        ASSERT_TRUE(pumpUntil(t.hub, [&] { return a.reconnect_phase() == 1 && b.reconnect_phase() == 2; }));
        EXPECT_TRUE(hasLog(a, "create ERSATZHOST erfolgreich"));
        EXPECT_TRUE(a.isHost);
        EXPECT_FALSE(a.isClient);
        EXPECT_EQ(a.listenPort(), t.port);
        EXPECT_EQ(a.slots[2].state, slHost);
        EXPECT_EQ(a.slots[3].state, slDisconnect);
        for (TNetz* n : {&a, &b}) {
            EXPECT_EQ(n->slots[1].state, slDisconnect);
            EXPECT_TRUE(hasLog(*n, "DISCONNECTED: Hans (1)"));
            EXPECT_TRUE(n->is_reconnecting());
            EXPECT_EQ(n->reportedSync[3], -1);
        }
        EXPECT_FALSE(t.rec(1).has(3));
        EXPECT_TRUE(t.rec(1).boxes.empty());

        // typed during the wait: both lines wait in the caches
        b.send_chat("noch da?");
        a.send_chat("ich halte den Tisch");
        EXPECT_TRUE(hasLog(b, "cache_msg CHATMSG"));
        EXPECT_TRUE(hasLog(a, "cache_msg CHATMSG"));

        t.clock.advance(1000);
        t.tick(b);
        t.tick(a);
        EXPECT_TRUE(hasLog(b, "send_msg REFRESH"));
        EXPECT_EQ(a.panelText, "Warten.. 11000)");
        EXPECT_EQ(b.panelText, "Verbinden.. 2000)");
        t.clock.advance(1999);
        t.tick(b);
        EXPECT_EQ(b.reconnect_phase(), 2);
        t.clock.advance(1);
        t.tick(b);
        EXPECT_EQ(b.reconnect_phase(), 0);
        EXPECT_EQ(b.panelText, "x");
        EXPECT_TRUE(hasLog(b, "ERSATZ: Platz 2, 127.0.0.1"));
        EXPECT_EQ(b.slots[2].state, slHost);
        b.send_chat("gleich wieder da");  // before the connection stands: cached too
        EXPECT_EQ(countLog(b, "cache_msg CHATMSG"), 2);

        ASSERT_TRUE(pumpUntil(t.hub, [&] { return a.slots[3].state == slClient; }));
        EXPECT_TRUE(a.waitRunning);  // more than 2000 ms have passed: the next frame ends it
        t.tick(a);
        EXPECT_FALSE(a.waitRunning);
        ASSERT_TRUE(pumpUntil(t.hub, [&] {
            return a.slots[3].chatLines[1].str() == "gleich wieder da" && a.slots[3].chatLines[2].str() == "noch da?" &&
                   b.slots[2].chatLines[1].str() == "ich halte den Tisch";
        }));
        EXPECT_TRUE(hasLog(b, "client to ERSATZ connecten erfolgreich"));
        EXPECT_EQ(b.ownSlot, 3);
        EXPECT_TRUE(b.isClient);
        EXPECT_EQ(a.slot_of(a.slots[3].connection), 3);
        // keep-alives went out: none was cached
        EXPECT_FALSE(hasLog(a, "cache_msg REFRESH"));
        EXPECT_FALSE(hasLog(b, "cache_msg REFRESH"));
        // the replacement host's rules: slot 1 lost, slot 2 the host, Bert designated
        ASSERT_TRUE(pumpUntil(t.hub, [&] { return b.slots[3].nextHost == 1; }));
        EXPECT_EQ(b.slots[1].state, slDisconnect);
        EXPECT_EQ(b.slots[2].state, slHost);
        EXPECT_EQ(a.slots[3].nextHost, 1);
        EXPECT_EQ(a.slots[1].state, slDisconnect);
        EXPECT_TRUE(t.rec(1).boxes.empty());
        EXPECT_FALSE(t.rec(1).has(14));
    }
}

TEST(HostChange, TheNextClientInSlotOrderIsDesignatedWhenTheDesignatedOneLeaves) {
    for (const int phase : {1, 2}) {
        SCOPED_TRACE(phase);
        Table t({"Anna", "Bert", "Cleo"}, phase);
        TNetz& b = t.at(1);
        TNetz& c = t.at(2);
        for (TNetz* n : {t.host.get(), &b, &c}) ASSERT_EQ(n->next_host_info(true), "2");
        t.playerGoes(0);
        ASSERT_TRUE(pumpUntil(t.hub, [&] {
            return t.host->next_host_info(true) == "3" && b.next_host_info(true) == "3" &&
                   c.next_host_info(true) == "3";
        }));
        for (TNetz* n : {t.host.get(), &b, &c}) {
            EXPECT_EQ(n->slots[2].nextHost, 0);
            EXPECT_EQ(n->slots[4].nextHost, 0);
        }
        // the rule string carries the designation (the third digit of each slot)
        const std::string rules = MakeRuleString(*t.host);
        EXPECT_EQ(rules.substr(7 + 3 * 1 + 2, 1), "0");
        EXPECT_EQ(rules.substr(7 + 3 * 2 + 2, 1), "1");
        EXPECT_EQ(rules.substr(7 + 3 * 3 + 2, 1), "0");
        EXPECT_FALSE(b.waitRunning);
    }
}

TEST(HostChange, InTheSetUpTheNewHostWaitsOneSecond) {
    Table t({"Anna", "Bert"}, 1);
    TNetz& a = t.at(0);
    TNetz& b = t.at(1);
    t.hostGoes(false);
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return a.reconnect_phase() == 1 && b.reconnect_phase() == 2; }));
    // the old host's slot is open again on both; Bert's waits for him on Anna's
    EXPECT_EQ(a.slots[1].state, slFree);
    EXPECT_EQ(b.slots[1].state, slFree);
    EXPECT_EQ(a.slots[3].state, slDisconnect);
    t.clock.advance(999);
    t.tick(a);
    EXPECT_TRUE(a.waitRunning);
    EXPECT_EQ(a.panelText, "Warten.. 1)");
    t.clock.advance(1);
    t.tick(a);
    EXPECT_FALSE(a.waitRunning);
    EXPECT_EQ(a.slots[3].state, slFree);
    EXPECT_EQ(a.sessionPhase, 1);
    // Bert comes at his time and takes his slot as any joining player
    t.clock.advance(2000);
    t.tick(b);
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return countLog(b, "c_read JOINRESP") == 2; }));
    EXPECT_EQ(b.ownSlot, 3);
    EXPECT_EQ(a.slots[3].state, slClient);
    EXPECT_EQ(b.sessionPhase, 1);
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return b.slots[3].nextHost == 1; }));
    EXPECT_EQ(b.slots[2].state, slHost);
    EXPECT_EQ(b.slots[1].state, slFree);
}

TEST(HostChange, PlayersWhoNeverComeBackGoToTheComputerAfterTwelveSeconds) {
    Table t({"Anna", "Bert", "Cleo"}, 2);
    TNetz& a = t.at(0);
    TNetz& c = t.at(2);
    t.playerGoes(1);  // Bert's program ends with the host's
    t.hostGoes(false);
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return a.reconnect_phase() == 1 && c.reconnect_phase() == 2; }));
    t.clock.advance(3000);
    t.tick(c);
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return a.slots[4].state == slClient; }));
    t.clock.advance(8999);
    t.tick(a);
    EXPECT_TRUE(a.waitRunning);
    EXPECT_EQ(a.slots[3].state, slDisconnect);
    t.clock.advance(1);
    t.tick(a);
    EXPECT_FALSE(a.waitRunning);
    // Cleo hears that Bert and Hans are lost; their seats are the computer's
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return hasLog(c, "c_read _DISCONECT(3)") && hasLog(c, "c_read _DISCONECT(1)"); }));
    EXPECT_TRUE(hasLog(c, "DISCONNECTED: Bert (3)"));
    EXPECT_EQ(c.slots[3].state, slDisconnect);
    EXPECT_EQ(c.slots[1].state, slDisconnect);
    EXPECT_TRUE(hasLog(a, "DISCONNECTED: Bert (3)"));
    EXPECT_EQ(a.slots[4].state, slClient);
    EXPECT_EQ(a.next_host_info(true), "4");
    EXPECT_EQ(c.next_host_info(true), "4");
}

TEST(HostChange, APlayerLostBeforeTheChangeDoesNotHoldTheWait) {
    Table t({"Anna", "Bert", "Cleo"}, 2);
    TNetz& a = t.at(0);
    TNetz& c = t.at(2);
    t.playerGoes(1);
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return a.slots[3].state == slDisconnect && c.slots[3].state == slDisconnect; }));
    t.hostGoes(false);
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return a.reconnect_phase() == 1 && c.reconnect_phase() == 2; }));
    t.clock.advance(3000);
    t.tick(c);
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return a.slots[4].state == slClient; }));
    t.tick(a);
    EXPECT_FALSE(a.waitRunning);
}

TEST(HostChange, AReplacementHostWithoutItsPortStillEndsItsWait) {
    Table t({"Anna", "Bert"}, 2);
    TNetz& a = t.at(0);
    t.playerGoes(1);
    t.hostGoes(false);
    // another program takes the game port before Anna hears of the loss
    const TcpId other = t.hub.listen(t.port, {});
    ASSERT_NE(other, 0);
    ASSERT_TRUE(pumpUntil(t.hub, [&] { return a.reconnect_phase() == 1; }));
    EXPECT_TRUE(hasLog(a, "create ERSATZHOST fehlgeschlagen"));
    EXPECT_TRUE(a.isHost);
    EXPECT_EQ(a.listenPort(), 0);
    EXPECT_EQ(a.slots[2].state, slHost);
    t.clock.advance(11999);
    t.tick(a);
    EXPECT_TRUE(a.waitRunning);
    t.clock.advance(1);
    t.tick(a);
    EXPECT_FALSE(a.waitRunning);
    EXPECT_TRUE(hasLog(a, "DISCONNECTED: Bert (3)"));
    EXPECT_TRUE(a.isHost);
    t.hub.discard(other);
}

TEST(HostChange, NobodyAtTheRecordedAddressEndsTheGameForThatCopy) {
    for (const bool withAddress : {true, false}) {
        SCOPED_TRACE(withAddress ? "nobody listens" : "no address recorded");
        Table t({"Anna", "Bert"}, 2);
        TNetz& b = t.at(1);
        Recorder& r = t.rec(1);
        if (withAddress)
            t.playerGoes(0);  // Anna's program ends with the host's
        else
            b.slots[2].ip = "";
        t.hostGoes(false);
        ASSERT_TRUE(pumpUntil(t.hub, [&] { return b.reconnect_phase() == 2; }));
        t.clock.advance(3000);
        t.tick(b);
        ASSERT_TRUE(pumpUntil(t.hub, [&] { return hasLog(b, "client to ERSATZ connecten fehlgeschlagen"); }));
        EXPECT_EQ(r.boxes, std::vector<std::string>{"Fehler: Verbindung zum Host verloren."});
        EXPECT_TRUE(r.has(3));
        EXPECT_TRUE(r.has(14));  // the glue ends the game
        EXPECT_FALSE(b.isClient || b.isHost);
        EXPECT_FALSE(b.waitRunning);
        EXPECT_EQ(b.sessionPhase, 0);
        EXPECT_FALSE(hasLog(b, "client to ERSATZ connecten erfolgreich"));
        settle(t.hub, 50);
        EXPECT_EQ(r.boxes.size(), 1u);
    }
}

}  // namespace
}  // namespace hlc
