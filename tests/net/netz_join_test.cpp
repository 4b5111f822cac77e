// The join handshake over loopback: slot choice, answers and refusals on both sides, and
// connections that hold no slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net_fixture.h"
#include "platform/cp1252.h"

namespace hlc {
namespace {

using namespace nettest;

// Runs a host and its clients in one process over a shared hub, so a handshake moves on only while
// a test pumps that hub. JoinSetup opens the host in slot 1; full clients come from client(),
// while raw peers send hand-built messages where a test needs partial, unseated or repeated
// traffic. Outcomes are read from the slots, the logs and the recorders' event codes, after
// waiting for the log line or state that proves the message was handled.
struct JoinSetup {
    TcpHub hub;
    TNetz host{hub};
    Recorder hostRec;
    JoinSetup() {
        hostRec.attach(host);
        // Port 0 lets the system pick a free port, so clients must ask listenPort() for the real
        // one.
        host.gamePort = 0;
        host.ownName = "Hans";
        EXPECT_TRUE(host.h_create(1, false));
    }
    // Returns as soon as the connection is started; the caller still has to pump the hub until the
    // answer arrives. The slot passed is the wish sent to the host, with 0 for no preference.
    std::unique_ptr<TNetz> client(const std::string& name, Recorder& rec, bool rejoin = false, int slot = 0) {
        auto c = std::make_unique<TNetz>(hub);
        // Attached before connecting, so that no early event is missed.
        rec.attach(*c);
        c->ownName = name;
        c->ownSlot = slot;
        // A rejoining client comes from a running game, so its own phase is already 2.
        if (rejoin) c->sessionPhase = 2;
        EXPECT_TRUE(c->c_create(host.listenPort(), "127.0.0.1", rejoin));
        return c;
    }
};

// Slot 4 lost in a running game, its player recorded at ip under name; a host change waits.
void lostClara(TNetz& h, const char* ip, const char* name) {
    h.sessionPhase = 2;
    h.slots[4].state = slDisconnect;
    h.slots[4].ip = ip;
    h.slots[4].name = name;
    // Leaves waitRunning set on the host. The test loop relies on that flag to know that the
    // answer is held back.
    h.wait_start(1, 12000);
}

// A plain join gets the wanted slot if it is free, otherwise the lowest free one, and is refused
// once the game runs. A rejoin succeeds only in the case where a host change waits, the slot is
// disconnected and both address and name match the record; the other rejoin cases break one of
// these conditions.
TEST(NetzJoin, AnswersAndRefusals) {
    const struct Case {
        const char* name;
        std::function<void(TNetz&)> setup;
        int wanted;
        bool rejoin;
        int slot;             // the slot taken, 0 for a refusal
        const char* answer;   // the answer's text in the client's log
        int message;          // the network message the client shows (0 none)
        bool box;             // as a box (else the status line)
    } cases[] = {
        {"free", [](TNetz&) {}, 0, false, 2, "Teilnahme erfolgreich, Spielernr.:2", 0, false},
        {"wanted free", [](TNetz&) {}, 5, false, 5, "Teilnahme erfolgreich, Spielernr.:5", 0, false},
        {"wanted closed", [](TNetz& h) { h.slots[5].state = slClosed; h.slots[2].state = slComputer; }, 5, false, 3,
         "Teilnahme erfolgreich, Spielernr.:3", 0, false},
        {"none free",
         [](TNetz& h) {
             // Even slots become computers and odd ones closed, so neither kind may count as free.
             for (int s = 2; s <= 8; ++s) h.slots[s].state = s % 2 ? slClosed : slComputer;
         },
         0, false, 0, "Teilnahme nicht möglich. Kein Spielerplatz frei.", 2, false},
        {"running", [](TNetz& h) { h.sessionPhase = 2; }, 0, false, 0, "Teilnahme nicht möglich. Spiel läuft schon.", 4,
         false},
        {"rejoin running",
         [](TNetz& h) {
             // The slot is lost but no host change waits, which alone is enough to refuse the
             // rejoin.
             h.sessionPhase = 2;
             h.slots[4].state = slDisconnect;
         },
         4, true, 0, "Verbindung verloren.", 5, true},
        {"rejoin during a host change",
         [](TNetz& h) { lostClara(h, "127.0.0.1", "Clara"); },
         4, true, 4, "Teilnahme erfolgreich, Spielernr.:4", 0, false},
        {"rejoin from another address",
         [](TNetz& h) { lostClara(h, "10.1.2.3", "Clara"); },
         4, true, 0, "Verbindung verloren.", 5, true},
        {"rejoin under another name",
         [](TNetz& h) { lostClara(h, "127.0.0.1", "Clarissa"); },
         4, true, 0, "Verbindung verloren.", 5, true},
        {"rejoin of a slot without an address",
         [](TNetz& h) { lostClara(h, "", "Clara"); },
         4, true, 0, "Verbindung verloren.", 5, true},
        {"join during a host change",
         [](TNetz& h) {
             h.sessionPhase = 2;
             h.wait_start(1, 12000);
         },
         0, false, 0, "Teilnahme nicht möglich. Spiel läuft schon.", 4, false},
        {"rejoin of a taken slot",
         [](TNetz& h) {
             // The host change waits here, but slot 4 is played by a computer and is not given
             // back.
             h.slots[4].state = slComputer;
             h.wait_start(1, 12000);
         },
         4, true, 0, "Verbindung verloren.", 5, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        JoinSetup s;
        k.setup(s.host);
        // Copied after the case's setup and before the client connects, so a refusal can be
        // checked against the exact starting slots.
        TArray1<TNetzSlot, 8> before = s.host.slots;
        Recorder rec;
        auto c = s.client("Clara", rec, k.rejoin, k.wanted);
        if (s.host.waitRunning) {
            // during a host change the answer waits in the send cache for the wait's end
            ASSERT_TRUE(pumpUntil(s.hub, [&] { return hasLog(s.host, "h_c_read JOINREQ"); }));
            // The answer must be cached before the wait is ended by hand; flushing earlier would
            // send nothing and leave the client waiting.
            EXPECT_GE(s.host.sendCache.count(), 1);
            s.host.waitRunning = false;
            s.host.flush_cache();
        }
        ASSERT_TRUE(pumpUntil(s.hub, [&] { return hasLog(*c, "c_read JOINRESP"); }));
        // The expected line carries the slot taken, so a refusal shows z°:0 together with its
        // reason.
        const std::string answerLine = W(std::string("c_read JOINRESP,  z°:") + std::to_string(k.slot) +
                                         ",  i°:0,  i^:0,  s:" + k.answer + ",  sht:<Hans>");
        EXPECT_TRUE(hasLog(*c, answerLine));
        if (k.slot) {
            EXPECT_EQ(c->ownSlot, k.slot);
            EXPECT_EQ(s.host.slots[k.slot].state, slClient);
            EXPECT_EQ(s.host.slots[k.slot].name.str(), "Clara");
            // The connection must lead back to the same slot, since the host finds a sender's seat
            // that way.
            EXPECT_EQ(s.host.slot_of(s.host.slots[k.slot].connection), k.slot);
            EXPECT_TRUE(rec.has(1));
            EXPECT_TRUE(c->isClient);
        } else {
            // A refusal leaves all eight slot states as they were, including a disconnected slot
            // 4.
            for (int i = 1; i <= 8; ++i) EXPECT_EQ(s.host.slots[i].state, before[i].state) << "slot " << i;
            EXPECT_FALSE(rec.has(1));
            EXPECT_FALSE(c->isClient);
            EXPECT_TRUE(rec.has(3));  // the refused client closes its connection
            EXPECT_EQ(rec.has(14), k.rejoin);  // a refused rejoin ends its game
            // The shown text is chosen by the message number and can differ from the logged
            // answer: number 4 logs "Spiel läuft schon." but shows "Spiel läuft."
            const std::string text = W(std::string(k.message == 2   ? "Teilnahme nicht möglich. Kein Spielerplatz frei."
                                                   : k.message == 4 ? "Teilnahme nicht möglich: Spiel läuft."
                                                                    : "Fehler: Verbindung verloren."));
            if (k.box)
                EXPECT_EQ(rec.boxes, std::vector<std::string>{text});
            else
                EXPECT_EQ(rec.status, std::vector<std::string>{text});
        }
    }
}

// Anton is seated before Berta connects, which fixes their slots as 2 and 3.
TEST(NetzJoin, AcceptedJoinerHearsRulesAndTheOthers) {
    JoinSetup s;
    s.host.glue.ruleString = [] { return std::string("RULES"); };
    Recorder ra, rb;
    auto a = s.client("Anton", ra);
    ASSERT_TRUE(pumpUntil(s.hub, [&] { return a->ownSlot == 2; }));
    auto b = s.client("Berta", rb);
    // Also waits for Anton's second _SPIELINFO, so his _PLAYERINFO count below is not read before
    // that traffic has arrived.
    ASSERT_TRUE(pumpUntil(s.hub, [&] { return b->ownSlot == 3 && countLog(*a, "c_read _SPIELINFO") == 2; }));
    // the newcomer gets the host's info on every other connected player
    EXPECT_TRUE(pumpUntil(s.hub, [&] { return countLog(*b, "c_read _PLAYERINFO") == 2; }));
    EXPECT_TRUE(hasLog(*b, "c_read _PLAYERINFO: Hans"));
    EXPECT_TRUE(hasLog(*b, "c_read _PLAYERINFO: Anton"));
    EXPECT_EQ(countLog(*a, "c_read _PLAYERINFO"), 1);  // Hans only, when A joined
    // the first accepted client is the designated replacement host, the second is not
    EXPECT_EQ(s.host.slots[2].nextHost, 1);
    EXPECT_EQ(s.host.slots[3].nextHost, 0);
}

// Interleaves two join requests one byte at a time; a receive buffer shared between connections
// would mix them up.
TEST(NetzJoin, TwoJoinersByteByByteKeepTheirOwnBytes) {
    JoinSetup s;
    RawPeer p1(s.hub, s.host.listenPort()), p2(s.hub, s.host.listenPort());
    // The host greets a new connection with a 124 byte message; both greetings must be in before
    // the answers can be told apart.
    ASSERT_TRUE(pumpUntil(s.hub, [&] { return p1.in.size() >= 124 && p2.in.size() >= 124; }));
    const std::string w1 = RawPeer::wire(joinRequest(0, false, "Erster"));
    const std::string w2 = RawPeer::wire(joinRequest(0, false, "Zweiter"));
    for (int i = 0; i < kNetzMsgSize; ++i) {
        p1.send(w1.substr(i, 1));
        // A byte yields one log line, either incomplete or JOINREQ, so the sum counts the reads.
        // For i = 0 it must reach 1 here and 2 after the other peer's byte. Waiting for it keeps
        // two bytes from merging into one read.
        ASSERT_TRUE(pumpUntil(s.hub, [&] { return countLog(s.host, W("h_c_read: UNVOLLSTÄNDIGE")) + countLog(s.host, "h_c_read JOINREQ") >= 2 * i + 1; }));
        p2.send(w2.substr(i, 1));
        ASSERT_TRUE(pumpUntil(s.hub, [&] { return countLog(s.host, W("h_c_read: UNVOLLSTÄNDIGE")) + countLog(s.host, "h_c_read JOINREQ") >= 2 * i + 2; }));
    }
    ASSERT_TRUE(pumpUntil(s.hub, [&] { return p1.records().size() >= 2 && p2.records().size() >= 2; }));
    // Record 0 is the greeting, record 1 the answer to the join.
    EXPECT_EQ(p1.records()[1].sub, kJoinAccepted);
    EXPECT_EQ(p2.records()[1].sub, kJoinAccepted);
    EXPECT_EQ(s.host.slots[2].name.str(), "Erster");
    EXPECT_EQ(s.host.slots[3].name.str(), "Zweiter");
    // One byte short of the full 124, the message must still be held as incomplete.
    EXPECT_TRUE(hasLog(s.host, W("h_c_read: UNVOLLSTÄNDIGE NACHRICHT! 123 Byte")));
}

// A connection that only reads the greeting and hangs up must not free or alter a slot.
TEST(NetzJoin, ProbeHangUpChangesNoSlot) {
    JoinSetup s;
    s.host.slots[3].state = slComputer;
    const TArray1<TNetzSlot, 8> before = s.host.slots;
    {
        RawPeer probe(s.hub, s.host.listenPort());
        ASSERT_TRUE(pumpUntil(s.hub, [&] { return probe.in.size() >= 124; }));
        const TNetzMsg info = probe.records()[0];
        EXPECT_EQ(info.kind, nkInfoPush);
        EXPECT_EQ(info.sub, kSubUniInfo);
        // Eight slots less the host's and the computer in slot 3.
        EXPECT_EQ(info.index, 6);  // free slots
        EXPECT_EQ(info.slotBytes[0], 1);
        s.hub.close(probe.id);
    }
    ASSERT_TRUE(pumpUntil(s.hub, [&] { return hasLog(s.host, "h_c_disconnect."); }));
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(s.host.slots[i].state, before[i].state);
    EXPECT_TRUE(s.hostRec.has(2));
}

// Before its join a connection has no slot, so other messages from it are dropped; after the join,
// a repeated request is dropped as well.
TEST(NetzJoin, UnseatedConnectionIsHeardOnlyForItsJoin) {
    JoinSetup s;
    RawPeer p(s.hub, s.host.listenPort());
    ASSERT_TRUE(pumpUntil(s.hub, [&] { return p.in.size() >= 124; }));
    TNetzMsg kick;
    MakeNetzHeader(kick, 0, "");
    kick.kind = nkInfoPush;
    kick.sub = kSubKick;
    kick.routing = rtToHost;
    kick.index = 1;
    p.send(kick);
    ASSERT_TRUE(pumpUntil(s.hub, [&] { return hasLog(s.host, "ohne Spielerplatz verworfen: _KICK"); }));
    // The kick was discarded without effect, so the session is still open for the join that
    // follows.
    EXPECT_TRUE(s.host.isHost);
    // a second join request from a seated connection takes no second slot
    p.send(joinRequest(0, false, "P"));
    // The first request takes slot 2, which is why the log names Platz 2 when dropping this one.
    p.send(joinRequest(0, false, "P"));
    ASSERT_TRUE(pumpUntil(s.hub, [&] { return hasLog(s.host, "JOINREQ von Platz 2 verworfen."); }));
    // Eight less the host and one joiner; a second seat would leave 5.
    EXPECT_EQ(s.host.free_count(), 6);
}

}  // namespace
}  // namespace hlc
