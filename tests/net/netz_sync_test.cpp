// The hand synchronisation: the checksum text, the leader's readiness test, the barrier
// between hands over loopback, received decks, the checksum block and the game's end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../engine/chip_test_support.h"
#include "engine/card_stacks.h"
#include "engine/game_panel.h"
#include "engine/seats_blinds.h"
#include "engine/stack_texts.h"
#include "net_fixture.h"
#include "platform/cp1252.h"

namespace hlc {
namespace {

using namespace nettest;

// A four-seat table at hand 7 with every seat above the big blind.
void tableAtHand(int hands, int seats = 4) {
    FourSeatChipTable();
    anzspieler = cg->SeatCount = seats;
    for (int s = 1; s <= seats; ++s) {
        cg->gs.sitz[s].Status = kSeatInHand;
        // 100 lies above the big blind of 10 set below. The tests put a player out of the game by
        // lowering his chips to 5 or 0.
        SetPlaceMoney(s, 100);
    }
    cg->gs.bet.BigBlind = 10;
    cg->gs.HandsPlayed = hands;
}

// A host of slot 1 installed as the game's network service, with its clients' slots
// marked directly (no sockets).
struct HostTable {
    // Declaration order matters. The host is built on the hub and the guard on the host, so the
    // guard is destroyed first, then the host, then the hub.
    TcpHub hub;
    TNetz host{hub};
    ScopedService<NetService> guard{host};
    explicit HostTable(int clients = 3) {
        host.isHost = true;
        host.ownSlot = 1;
        host.slots[1].state = slHost;
        // The default of three clients fills slots 2 to 4 and so matches the four seats of
        // tableAtHand. A table of another size needs its own client count.
        for (int s = 2; s <= clients + 1; ++s) host.slots[s].state = slClient;
    }
    void report(int slot, int sync, const std::string& checksum) {
        // Writes straight into the host's tables, so no message handling runs. Barrier::report
        // takes the real way through a client's socket.
        host.reportedSync[slot] = sync;
        host.reportedChecksum[slot] = checksum;
    }
};

// A host with real clients on loopback; the barrier's frame passes advance a fake clock by
// 10 ms, poll the sockets and play the script. The program closes after 3000 passes.
struct Barrier {
    FakeClock clock{1000};
    TcpHub hub;
    TNetz host{hub};
    ScopedService<NetService> guard{host};
    Recorder hostRec;
    // The clients are held by pointer so that the references handed out by join and client stay
    // valid while the vector grows.
    std::vector<std::unique_ptr<TNetz>> clients;
    std::vector<std::unique_ptr<Recorder>> recs;
    std::function<void(int pass)> script;
    int passes = 0;
    bool closing = false;
    explicit Barrier(int clientCount) {
        hostRec.attach(host);
        host.gamePort = 0;
        host.ownName = "Hans";
        EXPECT_TRUE(host.h_create(1, false));
        // Joining in order gives the first client slot 2 and the name "Spieler2". The lookup by
        // slot and the names expected in the checksum box rely on this match.
        for (int i = 0; i < clientCount; ++i) join("Spieler" + std::to_string(i + 2));
        host.sessionPhase = 2;
        // The script runs after the poll, so it sees what has already arrived in that pass. The
        // limit of 3000 passes is 30 s of fake time and turns a barrier that never opens into a
        // failed check instead of a hang.
        host.glue.modalPass = [this] {
            ++passes;
            clock.advance(10);
            hub.poll();
            if (script) script(passes);
            if (passes >= 3000) closing = true;
        };
        host.glue.closing = [this] { return closing; };
    }
    TNetz& join(const std::string& name) {
        TNetz& c = joinHost(hub, host, clients, recs, name);
        c.slots[1].state = slHost;
        c.sessionPhase = 2;
        return c;
    }
    // Valid for slots from 2 up to the number of clients plus 1. Slot 1 is the host and has no
    // entry in the vector.
    TNetz& client(int slot) { return *clients[static_cast<std::size_t>(slot - 2)]; }
    // The client of a slot reports its sync value and checksum, and the host has it.
    void report(int slot, int sync, const std::string& checksum) {
        TNetz& c = client(slot);
        c.ownSync = sync;
        c.ownChecksum = checksum;
        c.send_state(0);
        // Waits for both values, so when report returns the host can already act on them. A script
        // may therefore release the barrier within the very pass in which it reports.
        EXPECT_TRUE(pumpUntil(hub, [&] {
            return host.reportedSync[slot] == sync && host.reportedChecksum[slot] == checksum;
        }));
    }
};

}  // namespace

TEST(NetzSync, EveryCopyWritesTheSameChecksum) {
    tableAtHand(7);
    HostTable t;
    TNetz client{t.hub};
    client.isClient = true;
    client.ownSlot = 3;
    // the same game seen from each copy's seats: seat 1 is the copy's own slot
    for (TNetz* copy : {&t.host, &client}) {
        SCOPED_TRACE(copy->ownSlot);
        const int money[5] = {0, 96, 150, 0, 254};
        // Both copies share the one global game state, so the whole table is written anew through
        // this copy's own mapping from slots to seats before its checksum is taken.
        for (int slot = 1; slot <= 4; ++slot) SetPlaceMoney(copy->slottoseat(slot), money[slot]);
        cg->gs.akspi = copy->slottoseat(1);
        cg->gs.rules.DealerSeat = copy->slottoseat(3);
        cg->gs.rules.BigBlindSeat = copy->slottoseat(4);
        cg->gs.rules.SmallBlindSeat = copy->slottoseat(2);
        // The hand number comes first, then the slots of the acting player (1), dealer (3), big
        // blind (4) and small blind (2), then the chips by slot, each amount closed by a dot.
        // Slots instead of seats make the text equal on both copies.
        EXPECT_EQ(copy->makechecksum(), "7_1342_96.150.0.254.");
    }
}

// What counts here is the hand number in front of the first underscore. "9_1342_1." and
// "9_2413_5." agree although the rest differs, while 10 must match neither 100 nor 1, which a
// comparison of too few characters would let through.
TEST(NetzSync, LeaderCountsOnlyReadyPlayersAtTheSameHand) {
    const struct Case {
        const char* what;
        int hands;
        const char* own;
        const char* other;  // slot 2's report of 1; slots 3 and 4 report 1 with the own text
        bool released;
        const char* log;
    } cases[] = {
        {"same hand", 7, "7_1342_1.", "7_1342_1.", true, nullptr},
        {"a stale report", 7, "7_1342_1.", "6_1342_1.", false, "Überschneidung erster Art verhindert."},
        {"hand 9 on two characters", 9, "9_1342_1.", "9_2413_5.", true, nullptr},
        {"hand 10 on three characters", 10, "10_1342_1.", "10_2413_5.", true, nullptr},
        {"hand 10 against 100", 10, "10_1342_1.", "100_413_5.", false, "Überschneidung erster Art verhindert."},
        {"hand 10 against 1", 10, "10_1342_1.", "1_2413_5.", false, "Überschneidung erster Art verhindert."},
        {"nothing reported", 7, "7_1342_1.", "", false, "Überschneidung erster Art verhindert."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tableAtHand(c.hands);
        HostTable t;
        t.host.ownSync = 1;
        // Slot 1 is deliberately entered as 0 while the host's own value is 1. The check after
        // checksync thus proves that the own value was copied into the table.
        t.report(1, 0, c.own);
        t.report(2, 1, c.other);
        // Slots 3 and 4 agree with the host, so slot 2 alone decides the outcome.
        t.report(3, 1, c.own);
        t.report(4, 1, c.own);
        t.host.checksync();
        EXPECT_EQ(t.host.syncCount == 1, c.released);
        EXPECT_EQ(t.host.reportedSync[1], 1);  // the own slot carries the own value
        if (c.log) {
            EXPECT_TRUE(hasLog(t.host, W(c.log)));
        } else {
            // A release must leave the log empty, not merely lack the overlap message.
            EXPECT_TRUE(t.host.memo->lines().empty());
        }
    }
}

TEST(NetzSync, WhoHoldsTheLeader) {
    const struct Case {
        const char* what;
        // Runs on a table where everyone is ready at hand 7, so a case only states what departs
        // from that.
        std::function<void(HostTable&)> setup;
        bool released;
        const char* log;
    } cases[] = {
        {"all ready", [](HostTable&) {}, true, nullptr},
        {"own value not 1", [](HostTable& t) { t.host.ownSync = 0; }, false, nullptr},
        {"a player not ready", [](HostTable& t) { t.report(3, 0, "7_1."); }, false, nullptr},
        {"a player at 3 after the round", [](HostTable& t) { t.report(3, 3, "7_1."); }, false, nullptr},
        {"a computer seat", [](HostTable& t) { t.host.slots[3].state = slComputer; t.report(3, -1, ""); }, true,
         nullptr},
        {"a lost player", [](HostTable& t) { t.host.slots[4].state = slDisconnect; t.report(4, -1, ""); }, true,
         nullptr},
        {"a player out, ready", [](HostTable& t) { SetPlaceMoney(3, 5); t.report(3, 1, "7_9."); }, true, nullptr},
        {"a player out, not ready", [](HostTable& t) { SetPlaceMoney(3, 5); t.report(3, 0, "7_1."); }, false,
         nullptr},
        {"a player out at another hand",
         [](HostTable& t) {
             // With 5 chips against a big blind of 10 the player is out. He still has to be ready
             // at the same hand, but a mismatch is logged as the second kind, not the first.
             SetPlaceMoney(3, 5);
             t.report(3, 1, "6_1.");
         },
         false, "Überschneidung zweiter Art verhindert."},
        {"a host change", [](HostTable& t) { t.host.waitRunning = true; }, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tableAtHand(7);
        HostTable t;
        t.host.ownSync = 1;
        t.report(1, 0, "7_1.");
        for (int s = 2; s <= 4; ++s) t.report(s, 1, "7_1.");
        // Must come after the default reports, which would otherwise overwrite the case's own.
        c.setup(t);
        t.host.checksync();
        EXPECT_EQ(t.host.syncCount == 1, c.released);
        if (c.log) {
            EXPECT_TRUE(hasLog(t.host, W(c.log)));
        }
    }
}

TEST(NetzSync, HumansPlaying) {
    tableAtHand(3, 3);
    HostTable t(1);
    t.host.slots[3].state = slComputer;
    SetPlaceMoney(1, 0);  // the host is out
    // Slot 2 still has 100 chips and is a client, which is enough for true although the host has
    // nothing.
    EXPECT_TRUE(t.host.humansplaying());
    SetPlaceMoney(2, 5);
    EXPECT_FALSE(t.host.humansplaying());  // a computer seat is no human
    // The chips are restored first, so that the lost connection alone explains the next false.
    SetPlaceMoney(2, 100);
    t.host.slots[2].state = slDisconnect;
    EXPECT_FALSE(t.host.humansplaying());
}

TEST(NetzSync, ReceivedDeckTexts) {
    tableAtHand(2);
    HostTable t;
    NewShuffledDeck();
    // A copy, because ownDeck overwrites the global stack before the received text is compared
    // with it.
    const TSpieler sent = spieler[kDeckStack];
    const std::string good = stacktonet(sent);

    // the receiving copy's own new deck, here the sorted one
    auto ownDeck = [] {
        // Fills the deck suit by suit: i = 13 gives rank 13 of suit 1, i = 14 rank 1 of suit 2 and
        // i = 52 rank 13 of suit 4.
        for (int i = 1; i <= 52; ++i) spieler[kDeckStack].cards[i].card = makecard(1 + (i - 1) % 13, 1 + (i - 1) / 13);
        spieler[kDeckStack].count = 52;
    };
    ownDeck();
    ASSERT_TRUE(t.host.read_deck(good));
    // Only cards 25 to 52 are compared with the sent deck.
    for (int i = 25; i <= 52; ++i) EXPECT_TRUE(spieler[kDeckStack].cards[i].card.sameCard(sent.cards[i].card)) << i;

    std::string high = good, badCard = good;
    // 0x81 is negative where char is signed, so a range test on the plain char could mistake it
    // for a small value.
    high[20] = static_cast<char>(0x81);
    // After the three digits of the count a card takes two characters. Index 22 is 3 + 2 * 9 + 1,
    // the second character of the tenth pair, which holds the suit; the valid suits are 1 to 4.
    badCard[22] = 5;  // suit 5
    const struct Case {
        const char* what;
        std::string text;
    } bad[] = {
        {"count 999", "999" + good.substr(3)},
        {"a deck of 51", "051" + good.substr(3, good.size() - 5)},
        {"too short", good.substr(0, 58)},
        {"too long", good + "\x01\x01"},
        {"a byte above 127", high},
        {"no card", badCard},
        {"empty", ""},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        ownDeck();
        const TSpieler before = spieler[kDeckStack];
        // One host serves all the cases and its log keeps growing, so the count is compared with
        // its value before the call.
        const int logs = countLog(t.host, "Fehlerhafter Stapel verworfen");
        EXPECT_FALSE(t.host.read_deck(c.text));
        EXPECT_EQ(countLog(t.host, "Fehlerhafter Stapel verworfen"), logs + 1);
        EXPECT_EQ(spieler[kDeckStack].count, 52);
        // A refused text must leave the receiver's own deck exactly as it was, with no cards taken
        // over from the part before the error.
        for (int i = 1; i <= 52; ++i) ASSERT_TRUE(spieler[kDeckStack].cards[i].card == before.cards[i].card) << i;
    }
}

TEST(NetzSync, BarrierWaitsForEveryPlayerAtTheSameHand) {
    tableAtHand(7);
    Barrier b(3);
    b.host.ownSync = 1;
    // The host's own entry in the table needs the text too, since the clients' reports are
    // compared with it.
    b.host.ownChecksum = b.host.reportedChecksum[1] = "7_1342_100.100.100.100.";
    int lastReport = 0;
    b.script = [&](int pass) {
        if (pass == 5) b.report(2, 1, "7_1342_100.100.100.100.");
        if (pass == 40) b.report(3, 1, "7_1342_100.100.100.100.");
        if (pass == 60) b.report(4, 1, "6_3421_100.100.100.100.");  // still at the last hand
        if (pass == 200) {
            b.report(4, 1, "7_1342_100.100.100.100.");
            lastReport = pass;
        }
    };
    b.host.TRANSFER(1);
    // The barrier opens in the same pass in which the last player reports the right hand. Slot 4's
    // report of hand 6 at pass 60 did not open it.
    EXPECT_EQ(b.passes, lastReport);
    EXPECT_FALSE(b.closing);
    EXPECT_TRUE(hasLog(b.host, W("Überschneidung erster Art verhindert.")));
    EXPECT_TRUE(hasLog(b.host, ">in - TRANSFER."));
    // The out line still shows syncs:1 although syncCount is 0 after the return, so it is written
    // before the reset. Unused slots stand at -1.
    EXPECT_TRUE(hasLog(b.host, ">out - TRANSFER syncs:1, recon:F, clos:F, pknet:T, syncs:1.1.1.1.-1.-1.-1.-1."));
    EXPECT_TRUE(hasLog(b.host, ".pplives: 1,1,1,1,0,0,0,0"));
    EXPECT_TRUE(hasLog(b.host, ".spielerraus: 0,0,0,0,1,1,1,1"));  // empty seats count as out
    EXPECT_FALSE(b.host.transferRunning);
    EXPECT_EQ(b.host.ownSync, 0);
    EXPECT_EQ(b.host.syncCount, 0);

    // every client gets the new deck, then the leader's ready-for-all state
    const std::string deck = stacktonet(spieler[kDeckStack]);
    for (int slot = 2; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        TNetz& c = b.client(slot);
        Recorder& rec = *b.recs[static_cast<std::size_t>(slot - 2)];
        c.ownSync = 1;
        ASSERT_TRUE(pumpUntil(b.hub, [&] { return c.slots[1].allReady == 1; }));
        ASSERT_TRUE(rec.has(11));
        EXPECT_EQ(rec.events.back().second, deck);
        const auto& lines = c.memo->lines();
        int stack = -1, ready = -1;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            // Keeps the first deck line but the last ready line. If no ready line is found, ready
            // stays -1 and the comparison below fails.
            if (lines[i].rfind("c_read _STAPEL(11)", 0) == 0 && stack < 0) stack = i;
            if (lines[i].rfind("c_read _STATE(1): 1 alls:TRUE", 0) == 0) ready = i;
        }
        EXPECT_GE(stack, 0);
        EXPECT_LT(stack, ready);
    }
}

TEST(NetzSync, BarrierEndsAtOnceWhenClosingOrNoLongerANetworkGame) {
    const struct Case {
        const char* what;
        std::function<void(Barrier&)> stop;
        const char* out;
    } cases[] = {
        {"closing", [](Barrier& b) { b.closing = true; }, ">out - TRANSFER syncs:0, recon:F, clos:T, pknet:T"},
        {"no network game", [](Barrier& b) { b.host.isHost = false; }, ">out - TRANSFER syncs:0, recon:F, clos:F, pknet:F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tableAtHand(7);
        Barrier b(2);
        b.host.ownSync = 1;
        b.script = [&](int pass) {
            // No client has reported ready, so nothing but the stop can end the barrier, and it
            // must do so in this same pass.
            if (pass == 3) c.stop(b);
        };
        b.host.TRANSFER(1);
        EXPECT_EQ(b.passes, 3);
        EXPECT_EQ(countLog(b.host, c.out), 1);
        EXPECT_FALSE(b.host.transferRunning);
    }
}

TEST(NetzSync, ANonLeaderLeavesOnTheLeadersReadyForAll) {
    tableAtHand(7);
    Barrier b(1);
    TNetz& c = b.client(2);
    // Puts the client in the host's place as the game's network service until the test ends.
    ScopedService<NetService> clientIsTheGame(c);
    FakeClock& clock = b.clock;
    int passes = 0, readyAt = 0;
    // The client needs its own pass function, as Barrier sets one for the host only. It drives the
    // same clock, hub and closing flag.
    c.glue.modalPass = [&] {
        ++passes;
        clock.advance(10);
        b.hub.poll();
        if (passes == 5) {
            // a plain hand state of the leader does not release it
            b.host.ownSync = 1;
            b.host.send_hand_state(false);
        }
        if (passes == 50) {
            // The deck goes out before the release, in the order the leader's own barrier uses, so
            // the client has it by the time it leaves.
            b.host.send_stapel(kDeckStack);
            b.host.send_hand_state(true);
            readyAt = passes;
        }
        if (passes >= 3000) b.closing = true;
    };
    c.glue.closing = [&] { return b.closing; };
    c.ownSync = 1;  // "Weiter" was pressed
    c.TRANSFER(1);
    EXPECT_FALSE(b.closing);
    EXPECT_GT(readyAt, 0);
    EXPECT_GE(passes, readyAt);
    // Allows 100 passes, 1 s of fake time, for the release to arrive and take effect.
    EXPECT_LT(passes, readyAt + 100);
    EXPECT_TRUE(b.recs[0]->has(11));
    EXPECT_TRUE(hasLog(c, ">out - TRANSFER syncs:1, recon:F, clos:F, pknet:T"));
    EXPECT_EQ(c.ownSync, 0);
    EXPECT_EQ(c.syncCount, 0);
    // its last hand state says it is no longer ready
    EXPECT_TRUE(pumpUntil(b.hub, [&] { return b.host.reportedSync[2] == 0; }));
}

TEST(NetzSync, DifferingChecksumsBlockTheGame) {
    const struct Case {
        const char* what;
        int clients;
        std::string own;
        std::string differing;  // the last client's checksum
    } cases[] = {
        {"one client's chips", 3, "7_1342_96.150.0.254.", "7_1342_96.150.10.244."},
        {"slot 8's chips of eight", 7, "12_1342_1000.1000.1000.1000.1000.1000.1000.1000.",
         "12_1342_1000.1000.1000.1000.1000.1000.1000.1001."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tableAtHand(12, c.clients + 1);
        Barrier b(c.clients);
        b.host.reportedChecksum[1] = c.own;
        // Builds the expected box text: the host's own checksum first, then one line per client in
        // slot order, closed by a carriage return. Clients that agree are listed too, while the
        // number in the heading counts the differing ones.
        std::string list = "Eigene: " + c.own + "\r";
        for (int slot = 2; slot <= c.clients + 1; ++slot) {
            const std::string sum = slot == c.clients + 1 ? c.differing : c.own;
            b.report(slot, 1, sum);
            list += "Spieler" + std::to_string(slot) + ": " + sum + "\r";
        }
        b.host.checkchecksums();
        ASSERT_EQ(b.hostRec.boxes.size(), 1u);
        EXPECT_EQ(b.hostRec.boxes[0], "Netzwerk-Checksum Error, Anzahl:1\r" + list);
        EXPECT_TRUE(hasLog(b.host, "CHECKSUM-ERROR!!!"));
        for (auto& rec : b.recs) {
            // The clients' boxes arrive over the sockets, so they have to be waited for, unlike
            // the host's box, which is there when checkchecksums returns.
            ASSERT_TRUE(pumpUntil(b.hub, [&] { return !rec->boxes.empty(); }));
            EXPECT_EQ(rec->boxes[0], "Netzwerk-Checksum Error. Detected vom Host und Spiel geblockt.");
        }
    }
    // the same texts everywhere: no box
    tableAtHand(7);
    Barrier b(2);
    b.host.reportedChecksum[1] = "7_1.";
    b.report(2, 1, "7_1.");
    b.report(3, 1, "7_1.");
    b.host.checkchecksums();
    EXPECT_TRUE(b.hostRec.boxes.empty());
}

TEST(NetzSync, BadDeckRecordsAreDroppedWithoutHarm) {
    tableAtHand(7);
    Barrier b(1);
    TNetz& c = b.client(2);
    // Does the receiving side's work for event 11: a new deck of its own first, then the received
    // text on top. A refused text therefore still leaves a full deck.
    c.glue.netevent = [&](int code, const std::string& text) {
        if (code != 11) return;
        NewShuffledDeck();
        c.read_deck(text);
    };
    NewShuffledDeck();
    const std::string good = stacktonet(spieler[kDeckStack]);
    // A false count, a text cut off after 40 characters, and a consistent text for 51 cards, whose
    // 54 characters are 27 pairs.
    for (const std::string& text : {"999" + good.substr(3), good.substr(0, 40), "051" + good.substr(3, 54)}) {
        // The record is put together by hand because its text must be broken; send_stapel takes a
        // stack number, not a text.
        TNetzMsg m;
        MakeNetzHeader(m, 1, "Hans");
        m.kind = nkInfoPush;
        m.sub = kSubStapel;
        m.routing = rtAllBut;
        m.index = kDeckStack;
        m.text = text;
        const int before = countLog(c, "Fehlerhafter Stapel verworfen");
        b.host.send_msg(m, 0);
        // The new log line shows that the client has handled the record. Checking the deck earlier
        // could pass before the text was even read.
        EXPECT_TRUE(pumpUntil(b.hub, [&] { return countLog(c, "Fehlerhafter Stapel verworfen") == before + 1; }));
        EXPECT_EQ(spieler[kDeckStack].count, 52);
    }
}

}  // namespace hlc
