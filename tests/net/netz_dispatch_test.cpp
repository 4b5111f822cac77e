// The dispatcher with a host and two clients on loopback: relaying, local handling, the
// host's checks of what a client sends, and the values a client checks.
#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "net_fixture.h"
#include "platform/cp1252.h"

namespace hlc {
namespace {

using namespace nettest;

// A record as a transport's sender starts it, from the given slot.
TNetzMsg record(int fromSlot, const std::string& name, int kind, int sub, int routing) {
    TNetzMsg m;
    MakeNetzHeader(m, fromSlot, name);
    m.kind = static_cast<std::uint8_t>(kind);
    m.sub = static_cast<std::uint8_t>(sub);
    m.routing = static_cast<std::uint8_t>(routing);
    return m;
}

// The two roles log their reads under different prefixes. A host line starts with "h_", so it is
// not counted when "c_read " is looked for at the start of a line.
int reads(const TNetz& n) { return countLog(n, n.isHost ? "h_c_read " : "c_read "); }

// The first log line that begins with prefix, empty when none does.
std::string logLine(const TNetz& n, const std::string& prefix) {
    for (const std::string& l : n.memo->lines())
        if (l.rfind(prefix, 0) == 0) return l;
    return {};
}

// Host "Hans" on slot 1, Anton on slot 2, Berta on slot 3, everyone's lists complete.
struct Three {
    // The order of the members matters: g must exist before the joins, and recs[0] and recs[1]
    // exist only after them. The references stay valid while the vectors grow, because the vectors
    // hold unique_ptrs. Joining Anton first gives him slot 2 and Berta slot 3.
    Game g;
    TNetz& a = g.join("Anton");
    TNetz& b = g.join("Berta");
    Recorder& aRec = *g.recs[0];
    Recorder& bRec = *g.recs[1];
    // Records from the joins may still be under way; letting them arrive first keeps them out of
    // the counts and snapshots a test takes.
    Three() { settle(g.hub); }
    // This is the host's end of the connection, looked up by the client's slot number, as needed
    // to address a record to one client.
    TcpId conn(const TNetz& c) const { return g.host.slots[c.ownSlot].connection; }
};

TEST(NetzDispatch, AChatLineReachesEveryClientUnderTheNameTheHostKnows) {
    Three t;
    ASSERT_EQ(t.a.ownSlot, 2);
    ASSERT_EQ(t.b.ownSlot, 3);
    TNetzMsg m = record(2, "Anton", nkChat, 1, rtToHost);
    m.text = "Hallo";
    m.sender = "Hans";  // a line in the host's name
    ASSERT_TRUE(t.a.send_msg(m, 0));
    // The sent record names "Hans" as sender, yet "Anton" is expected here: the host puts in the
    // name it holds for the sending slot. Anton gets the line back as well, so both clients must
    // log the same text.
    const std::string seen = "c_read CHATMSG,  z\xB0:0,  i\xB0:0,  i^:0,  s:Hallo,  sht:Anton";
    ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return hasLog(t.a, seen) && hasLog(t.b, seen); }));
    // A second copy would arrive after the first, so the counts of exactly 1 mean something only
    // after this wait.
    settle(t.g.hub);
    EXPECT_EQ(countLog(t.a, "c_read CHATMSG"), 1);
    EXPECT_EQ(countLog(t.b, "c_read CHATMSG"), 1);
    EXPECT_EQ(countLog(t.g.host, "h_c_read CHATMSG"), 1);
}

TEST(NetzDispatch, AGameInputGoesToTheOtherClientsAndIsQueuedOnceOnTheHost) {
    Three t;
    ASSERT_TRUE(t.a.send_game_input(2, 500, 7));
    ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return hasLog(t.b, "c_read CGINPUT"); }));
    settle(t.g.hub);
    // Unlike a chat line, an input is not returned to its sender; an echo would put it into
    // Anton's queue.
    EXPECT_FALSE(hasLog(t.a, "c_read CGINPUT"));
    EXPECT_EQ(countLog(t.b, "c_read CGINPUT"), 1);
    ASSERT_EQ(t.g.host.inputQueue.count(), 1);
    // The queued entry carries the connection it came in on, here the host's connection for slot
    // 2.
    EXPECT_EQ(t.g.host.inputQueue.at(0).connection, t.conn(t.a));
    TNetInput in;
    ASSERT_TRUE(t.g.host.get_input(in));
    EXPECT_EQ(in.slot, 2);
    EXPECT_EQ(in.value1, 500);
    EXPECT_EQ(in.value2, 7);
    // the other client queues it too, for its own game tick
    EXPECT_EQ(t.b.inputQueue.count(), 1);
    EXPECT_EQ(t.a.inputQueue.count(), 0);
}

TEST(NetzDispatch, AKickActsOnlyOnTheKickedSlotAndByTheSessionPhase) {
    CreateGameState();
    const std::string kicked = W("Sie wurden aus dem Spiel geworfen.");
    const std::pair<int, int> leave{diNetzwerkspiel, elNetzAbbruch}, end{diSpielmenue, elSpielmenueBeenden};
    // A text is shown in a box of its own before the standard one, but not in the running game
    // without a lobby server. In set-up the client clicks its way out. In a lobby game the close
    // flag decides: without it nothing is clicked, with it the end button is clicked and the
    // client role is given up. The first two rows name a slot other than Anton's and must have no
    // effect.
    const struct Case {
        const char* name;
        int phase;
        bool server;  // a game on a binary lobby server
        int slot;     // the kicked slot; Anton is 2
        const char* text;
        bool close;
        std::vector<std::string> boxes;
        std::vector<std::pair<int, int>> clicks;
        bool stays;  // still a client afterwards
    } cases[] = {
        {"another slot", 1, false, 3, "", false, {}, {}, true},
        {"an empty slot number", 1, false, 0, "", false, {}, {}, true},
        {"set-up", 1, false, 2, "", false, {kicked}, {leave}, true},
        {"set-up with a text", 1, false, 2, "Tschüss", false, {W("Tschüss"), kicked}, {leave}, true},
        {"running game", 2, false, 2, "Tschüss", true, {kicked}, {}, true},
        {"lobby game", 2, true, 2, "Tschüss", false, {W("Tschüss"), kicked}, {}, true},
        {"lobby game, closing", 2, true, 2, "Tschüss", true, {W("Tschüss"), kicked}, {end}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets a new session, because a kick can end the client's role and the recorders
        // keep what earlier cases reported.
        Three t;
        t.a.sessionPhase = k.phase;
        cg->gs.ModeFlags[11] = k.server;
        t.a.lobbyServerType = k.server ? 3 : 0;
        // The record goes to Anton's connection whatever slot it names, so in the first two cases
        // it is his own comparison with index that has to ignore it.
        TNetzMsg m = record(1, "Hans", nkInfoPush, kSubKick, rtOne);
        m.index = k.slot;
        m.text = W(k.text);
        m.slotFlags[0] = k.close;
        ASSERT_TRUE(t.g.host.send_msg(m, t.conn(t.a)));
        // The log line proves arrival even where nothing else is expected. pumpUntil tests its
        // condition between polls, so the read that wrote the line has returned by then.
        ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return hasLog(t.a, "c_read _KICK"); }));
        EXPECT_EQ(t.aRec.boxes, k.boxes);
        EXPECT_EQ(t.aRec.clicks, k.clicks);
        EXPECT_EQ(t.a.isClient, k.stays);
    }
    // The flag lives in the global game state and would otherwise carry over into later tests.
    cg->gs.ModeFlags[11] = 0;
}

TEST(NetzDispatch, AGameDescriptionAtARunningClientChangesNothing) {
    Three t;
    t.a.sessionPhase = 2;
    // Joining has already reported events; they are cleared so that an empty list afterwards
    // speaks for the description alone.
    t.aRec.events.clear();
    const TArray1<TNetzSlot, 8> before = t.a.slots;
    t.g.host.glue.ruleString = [] { return std::string("7777777111111111111111111111111"); };
    t.g.host.send_uniinfo(t.conn(t.a));
    ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return hasLog(t.a, "c_read _UNIINFO"); }));
    EXPECT_TRUE(t.aRec.events.empty());
    EXPECT_EQ(t.a.sessionPhase, 2);
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(t.a.slots[s].state, before[s].state) << s;
}

TEST(NetzDispatch, AClientIgnoresRecordsNamingASlotOutsideOneToEight) {
    struct Case {
        const char* name;
        int kind, sub, slotByte0, slotByte1, index;
        int bad;  // the slot number the log names
    };
    // The slot number sits in a different field depending on the kind: player info has it in
    // slotBytes[0], a kick or a lost player in index. The 150 in the turn length row is therefore
    // not the slot; the 9 in slotBytes[0] is what gets refused. The rows use 0 and 9, the values
    // just outside the range.
    const Case cases[] = {
        {"player info", nkInfoPush, kSubPlayerInfo, 9, 0, 0, 9},
        {"checksum report", nkInfoPush, kSubChecksum, 0, 0, 0, 0},
        {"turn length", nkInfoPush, kSubTurnLength, 9, 0, 150, 9},
        {"hand state", nkSync, kSubState, 0, 0, 0, 0},
        {"chat in the game", nkChat, 2, 9, 0, 0, 9},
        {"player lost", nkStatusPush, kSubDisconnect, 0, 0, 9, 9},
        {"game rules", nkInfoPush, kSubSpielInfo, 0, 0, 0, 0},
        {"kick", nkInfoPush, kSubKick, 0, 0, 9, 9},
    };
    Three t;
    t.aRec.events.clear();
    const TArray1<TNetzSlot, 8> before = t.a.slots;
    int logged = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TNetzMsg m = record(1, "Hans", k.kind, k.sub, rtOne);
        m.slotBytes[0] = static_cast<std::int8_t>(k.slotByte0);
        m.slotBytes[1] = static_cast<std::int8_t>(k.slotByte1);
        m.index = k.index;
        m.text = "Falsch";
        ASSERT_TRUE(t.g.host.send_msg(m, t.conn(t.a)));
        ++logged;
        // The count has to equal the running total, so a line left by an earlier case cannot
        // satisfy the wait, and a record that logs twice makes the next case fail.
        ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return countLog(t.a, "Platz ") == logged; }));
        EXPECT_TRUE(hasLog(t.a, W("Platz ") + std::to_string(k.bad) + W(" ungültig, verworfen: ")));
    }
    EXPECT_TRUE(t.aRec.events.empty());
    EXPECT_TRUE(t.aRec.boxes.empty());
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(t.a.slots[s].state, before[s].state) << s;
        EXPECT_EQ(t.a.slots[s].name.str(), before[s].name.str()) << s;
        EXPECT_EQ(t.a.reportedChecksum[s], "") << s;
    }
}

TEST(NetzDispatch, TheHostDropsWhatAClientForgesAndStillTakesItsOwnRecords) {
    struct Case {
        const char* name;
        int kind, sub, slotByte0, index;
        const char* text;
    };
    // Berta is slot 3, Anton slot 2, the host slot 1
    const Case cases[] = {
        {"kick of the host", nkInfoPush, kSubKick, 0, 1, ""},
        {"block", nkInfoPush, kSubBlock, 0, 0, "BLOCKMSG"},
        {"rules naming Berta the next host", nkInfoPush, kSubSpielInfo, 0, 0, "1111111321211411411411411411411"},
        {"stack", nkInfoPush, kSubStapel, 0, 11, "XYZ"},
        {"player info for Anton", nkInfoPush, kSubPlayerInfo, 2, 0, "Falsch"},
        {"chat in Anton's bubble", nkChat, 2, 2, 0, "Ich passe"},
        {"turn length for Anton", nkInfoPush, kSubTurnLength, 2, 1, ""},
        {"hand state for Anton", nkSync, kSubState, 0, 2, "cs"},
        {"checksum report", nkInfoPush, kSubChecksum, 1, 0, "forged"},
        {"game description", nkInfoPush, kSubUniInfo, 1, 7, "RULES"},
        {"game start", nkStatusPush, kSubGameStart, 0, 0, ""},
        {"player lost", nkStatusPush, kSubDisconnect, 0, 2, ""},
    };
    Three t;
    TNetz& host = t.g.host;
    host.sessionPhase = 2;
    const TArray1<TNetzSlot, 8> before = host.slots;
    // The joins have already reported events at the host, so the test compares the number of
    // events instead of expecting none.
    const std::size_t hostEvents = t.g.hostRec.events.size();
    const int aReads = reads(t.a), bReads = reads(t.b);
    int dropped = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TNetzMsg m = record(3, "Berta", k.kind, k.sub, rtToHost);
        m.slotBytes[0] = static_cast<std::int8_t>(k.slotByte0);
        m.index = k.index;
        m.text = k.text;
        ASSERT_TRUE(t.b.send_msg(m, 0));
        ++dropped;
        ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return countLog(host, "von Platz 3 verworfen: ") == dropped; }));
    }
    // A wrongly relayed record could still be on its way to a client after the host has logged the
    // drop, so the read counts are compared only after this wait.
    settle(t.g.hub);
    EXPECT_EQ(reads(t.a), aReads);
    EXPECT_EQ(reads(t.b), bReads);
    EXPECT_TRUE(host.isHost);
    EXPECT_EQ(host.sessionPhase, 2);
    EXPECT_EQ(host.inputQueue.count(), 0);
    EXPECT_TRUE(t.g.hostRec.boxes.empty());
    EXPECT_EQ(t.g.hostRec.events.size(), hostEvents);
    for (int s = 1; s <= 8; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(host.slots[s].state, before[s].state);
        EXPECT_EQ(host.slots[s].name.str(), before[s].name.str());
        EXPECT_EQ(host.slots[s].ready, before[s].ready);
        EXPECT_EQ(host.slots[s].nextHost, before[s].nextHost);
        EXPECT_EQ(host.reportedChecksum[s], "");
    }

    // her own records still pass, with the address the host sees on her connection
    host.sessionPhase = 1;
    t.b.sessionPhase = 1;
    t.b.ownReady = true;
    // Berta's own table now holds a false address. The host must replace it with the one of her
    // connection before relaying, which is why Anton is expected to see 127.0.0.1.
    t.b.slots[3].ip = "6.6.6.6";
    ASSERT_TRUE(t.b.send_playerinfo(0, 3));
    ASSERT_TRUE(t.b.send_chat_line("Fertig"));
    ASSERT_TRUE(pumpUntil(t.g.hub, [&] {
        return hasLog(t.a, "c_read _PLAYERINFO: Berta 127.0.0.1") && hasLog(t.a, "c_read CHATMSG");
    }));
    EXPECT_EQ(host.slots[3].ready, 1);
    EXPECT_EQ(host.slots[3].ip.str(), "127.0.0.1");
    EXPECT_EQ(t.a.slots[3].ip.str(), "127.0.0.1");
    EXPECT_EQ(t.a.slots[3].ready, 1);
    EXPECT_NE(logLine(t.a, "c_read CHATMSG").find("s:Fertig,  sht:Berta"), std::string::npos);
}

TEST(NetzDispatch, APlayerInfoTakesAVoiceOfOneToSixOnly) {
    CreateGameState();
    const int seats = anzspieler;
    const struct Case {
        int voice;
        int expect;  // the voice of the host's seat on Anton's table afterwards
        bool logged;
    } cases[] = {{3, 3, false}, {0, 4, false}, {7, 4, true}, {-1, 4, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.voice);
        Three t;
        cg->gs.Voices[2] = 4;
        TNetzMsg m = record(1, "Hans", nkInfoPush, kSubPlayerInfo, rtAll);
        m.slotBytes[0] = 1;
        m.slotBytes[1] = static_cast<std::int8_t>(k.voice);
        m.slotFlags[0] = 1;
        m.text = "Johann";
        m.sender = "10.1.2.3";
        t.aRec.events.clear();
        ASSERT_TRUE(t.g.host.send_msg(m, 0));
        // The name comes in the same record as the voice, so waiting for it also shows that a
        // refused voice does not cost the rest of the record.
        ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return t.a.slots[1].name.str() == "Johann"; }));
        EXPECT_EQ(t.a.slots[1].ready, 1);
        EXPECT_EQ(t.a.slots[1].ip.str(), "10.1.2.3");
        // Anton on slot 2 of two seats: the host's slot 1 is his seat 2
        EXPECT_EQ(cg->gs.Voices[2], k.expect);
        EXPECT_EQ(hasLog(t.a, "Stimme "), k.logged);
        EXPECT_EQ(t.aRec.events, (std::vector<std::pair<int, std::string>>{{2, ""}}));
    }
    anzspieler = seats;
}

TEST(NetzDispatch, AClientTakesItsHostsSessionRecords) {
    CreateGameState();
    const int seats = anzspieler;
    Three t;
    anzspieler = 3;
    TNetz& host = t.g.host;

    ASSERT_TRUE(host.send_gamestart(3000));
    ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return t.aRec.has(5); }));
    // A value other than 0 is only announced: event 5 carries it as text and the phase stays 1.
    // The 0 sent next moves the client to phase 2.
    EXPECT_EQ(t.aRec.events.back(), std::make_pair(5, std::string("3000")));
    EXPECT_EQ(t.a.sessionPhase, 1);
    ASSERT_TRUE(host.send_gamestart(0));
    ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return t.a.sessionPhase == 2; }));
    // the start itself comes with the next tick
    EXPECT_FALSE(t.aRec.has(4));
    t.a.tick_pass(1);
    EXPECT_TRUE(t.aRec.has(4));

    TNetzMsg sum = record(1, "Hans", nkInfoPush, kSubChecksum, rtAll);
    sum.slotBytes[0] = 3;
    sum.text = std::string(40, 'c');
    ASSERT_TRUE(host.send_msg(sum, 0));
    // The block follows the checksum on the same connection, and TCP keeps the order, so once the
    // box has appeared the checksum has been handled too.
    ASSERT_TRUE(host.send_block());
    ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return !t.aRec.boxes.empty(); }));
    EXPECT_EQ(t.a.reportedChecksum[3], std::string(40, 'c'));  // kept whole
    EXPECT_EQ(t.aRec.boxes[0], "Netzwerk-Checksum Error. Detected vom Host und Spiel geblockt.");
    EXPECT_EQ(t.aRec.titles[0], "Error");

    // The name is set in Anton's own table because the log line expected below is built from it.
    t.a.slots[3].name = "Berta";
    ASSERT_TRUE(host.send_disconect(3));
    ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return t.a.slots[3].state == slDisconnect; }));
    EXPECT_TRUE(hasLog(t.a, "DISCONNECTED: Berta (3)"));
    anzspieler = seats;
}

// The game start's barrier waits in frame passes for the host's records: the client raises
// the start at its next tick, not inside the read of the start record, where its connection
// is busy and would never be read again.
TEST(NetzDispatch, AClientStartsTheGameAtItsNextTickAndHearsItsHostWhileStarting) {
    CreateGameState();
    const int seats = anzspieler;
    Three t;
    anzspieler = 3;
    bool started = false, heard = false;
    // The recorder's handler is kept and called from the new one, so events are still recorded
    // while the test adds its own reaction.
    auto record4 = t.a.glue.netevent;
    t.a.glue.netevent = [&](int code, const std::string& text) {
        record4(code, text);
        if (code != 4) return;
        started = true;
        // This pumps the hub from inside the event, as a start that waits for its host would. If
        // the event were raised within the read of the start record, the chat line could not be
        // read here and heard would stay false after one second.
        heard = pumpUntil(t.g.hub, [&] { return hasLog(t.a, "c_read CHATMSG"); }, 1000);
    };
    ASSERT_TRUE(t.g.host.send_gamestart(0));
    TNetzMsg chat = record(1, "Hans", nkChat, 0, rtAll);
    chat.text = "nach dem Start";
    ASSERT_TRUE(t.g.host.send_msg(chat, 0));
    ASSERT_TRUE(pumpUntil(t.g.hub, [&] { return t.a.sessionPhase == 2; }));
    // The phase has already changed, but the start is still pending until tick_pass runs.
    EXPECT_FALSE(started);
    t.a.tick_pass(1);
    EXPECT_TRUE(started);
    EXPECT_TRUE(heard);
    // a start left over from a closed session raises nothing
    t.b.gameStartDue = true;
    t.b.c_close();
    // The mark was set by hand before closing; a tick after c_close must not turn it into event 4.
    t.b.tick_pass(1);
    EXPECT_FALSE(t.bRec.has(4));
    anzspieler = seats;
}

}  // namespace
}  // namespace hlc
