// The transport over loopback: reassembly, routing, the send cache, the queues, bad input
// from peers, and lost connections on both sides.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>

#include "net_fixture.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"

namespace hlc {
namespace {

using namespace nettest;

// Both pieces belong to one 124-byte record: 50 bytes first, then the other 74. The host must keep
// the first piece and read nothing from it until the rest is there.
TEST(NetzTransport, FragmentsMakeOneRecord) {
    Game g;
    RawPeer& p = g.rawJoin("Raw");
    const std::string w = RawPeer::wire(joinRequest(0, false, "Zweimal"));
    p.send(w.substr(0, 50));
    // Waiting for the log line proves that the host read the 50 bytes on their own. Without the
    // wait, TCP could join the two writes and there would be no fragment to put together.
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return hasLog(g.host, W("h_c_read: UNVOLLSTÄNDIGE NACHRICHT! 50 Byte")); }));
    p.send(w.substr(50));
    // The count is 2 because the join request from rawJoin was logged before this one.
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return countLog(g.host, "h_c_read JOINREQ") == 2; }));
    EXPECT_EQ(countLog(g.host, W("h_c_read: UNVOLLSTÄNDIGE")), 1);
}

// TCP keeps no record borders, so 248 bytes arrive as one block and the host has to cut it at byte
// 124.
TEST(NetzTransport, TwoRecordsInOneWriteAreTwoReads) {
    Game g;
    RawPeer& p = g.rawJoin("Raw");
    TNetzMsg alive;
    MakeNetzHeader(alive, 2, "Raw");
    alive.kind = nkRefresh;
    alive.routing = rtToHost;
    p.send(RawPeer::wire(alive) + RawPeer::wire(alive));
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return countLog(g.host, "h_c_read REFRESH") >= 1; }));
    // If one read took everything that is waiting, the count would already be 2 here.
    EXPECT_EQ(countLog(g.host, "h_c_read REFRESH"), 1);  // the first read takes exactly one record
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return countLog(g.host, "h_c_read REFRESH") == 2; }));
    // The 124 bytes left over after the first read are a whole record and must not be reported as
    // a fragment.
    EXPECT_FALSE(hasLog(g.host, W("h_c_read: UNVOLLSTÄNDIGE")));
}

TEST(NetzTransport, RoutingOneSkipsTheGivenConnection) {
    Game g;
    TNetz& a = g.join("Anton");
    TNetz& b = g.join("Berta");
    TNetz& c = g.join("Carl");
    TNetzMsg m;
    MakeNetzHeader(m, 1, "Hans");
    m.kind = nkInput;
    m.routing = rtAllBut;
    m.index = 77;
    // With rtAllBut the second argument names the connection to leave out, here Berta's, not the
    // receiver.
    EXPECT_TRUE(g.host.send_msg(m, g.host.slots[b.ownSlot].connection));
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return hasLog(a, "c_read CGINPUT") && hasLog(c, "c_read CGINPUT"); }));
    // A missing message proves nothing while it may still be on its way, so the hub runs on before
    // Berta's log is checked.
    settle(g.hub);
    EXPECT_FALSE(hasLog(b, "c_read CGINPUT"));
}

TEST(NetzTransport, HostChangeWaitSendsKeepAliveAndCachesTheRest) {
    Game g;
    TNetz& a = g.join("Anton");
    ASSERT_TRUE(a.wait_start(2, 3000));
    // Starting the wait leaves -1 as the reported sync of slot 1.
    EXPECT_EQ(a.reportedSync[1], -1);
    EXPECT_TRUE(a.send_refresh());
    // The false result means that the line was not sent now. It is not lost: it becomes the one
    // entry in sendCache.
    EXPECT_FALSE(a.send_chat_line("noch da?"));
    EXPECT_EQ(a.sendCache.count(), 1);
    EXPECT_TRUE(hasLog(a, "cache_msg CHATMSG"));
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return hasLog(g.host, "h_c_read REFRESH"); }));
    settle(g.hub);
    EXPECT_FALSE(hasLog(g.host, "h_c_read CHATMSG"));
    // once the wait is over the cache goes out
    a.waitRunning = false;
    // The flag is cleared by hand because no real host change takes place here. The flush must
    // both empty the cache and get the line to the host.
    a.flush_cache();
    EXPECT_EQ(a.sendCache.count(), 0);
    EXPECT_TRUE(pumpUntil(g.hub, [&] { return hasLog(g.host, "h_c_read CHATMSG"); }));
}

TEST(NetzTransport, FullQueueShowsOverflowAndKeepsForty) {
    TcpHub hub;
    TNetz n(hub);
    Recorder r;
    r.attach(n);
    TNetzMsg m;
    // Indexes 0 to 39 fill the queue exactly and each push succeeds, so the limit is met only by
    // the push with index 40.
    for (int i = 0; i < 40; ++i) {
        m.index = i;
        EXPECT_TRUE(n.queue_push(n.inputQueue, m, 0));
    }
    EXPECT_TRUE(r.boxes.empty());
    m.index = 40;
    // The newest message is refused and the 40 waiting ones stay. Dropping the oldest instead
    // would make the read below return index 1.
    EXPECT_FALSE(n.queue_push(n.inputQueue, m, 0));
    EXPECT_EQ(r.boxes, std::vector<std::string>{"Fehler: MessageQueue Overflow."});
    EXPECT_EQ(n.inputQueue.count(), 40);
    TNetzMsg first;
    ASSERT_TRUE(n.get_input_msg(first));
    EXPECT_EQ(first.index, 0);  // oldest first
    EXPECT_EQ(n.inputQueue.count(), 39);
}

TEST(NetzTransport, BoxesDoNotNest) {
    TcpHub hub;
    TNetz n(hub);
    int boxes = 0;
    // a box runs frame passes, which may read further records that fail again
    n.glue.messageBox = [&](const std::string&, const std::string& title) {
        ++boxes;
        EXPECT_EQ(title, "Netzwerkspiel");
        // These two calls run while the outer box is still open. They must come back without a box
        // of their own, or this handler would call itself without end.
        n.show_error(10);
        n.show_error(10);
    };
    n.show_error(10);
    EXPECT_EQ(boxes, 1);
    // Three calls with error 10 leave one box and two log lines.
    EXPECT_EQ(countLog(n, "show_error(10): Fehler: MessageQueue Overflow."), 2);
    // Once the first box has returned, the next error may open one again. Its handler raises error
    // 10 twice more, and the count still stops at 2.
    n.show_error(5);
    EXPECT_EQ(boxes, 2);
}

TEST(NetzTransport, LogAndStatusText) {
    TcpHub hub;
    TNetz n(hub);
    // The loop adds kMaxLines + 1 lines, and all 50001 are kept. The next line finds the memo over
    // its limit, so it is emptied and starts again with "cleared.".
    for (int i = 0; i <= TNetzMemo::kMaxLines; ++i) n.add_log("line");
    EXPECT_EQ(n.memo->lines().size(), 50001u);
    n.add_log("next");
    EXPECT_EQ(n.memo->lines(), (std::vector<std::string>{"cleared.", "next"}));

    n.isHost = true;
    n.ownSlot = 1;
    n.slotsInUse = 4;
    n.slots[1].state = slHost;
    n.slots[2].state = slClient;
    // This mark makes slot 2 show "(E)", in the host's text as well as in its own.
    n.slots[2].nextHost = 1;
    n.slots[3].state = slDisconnect;
    n.slots[4].state = slComputer;
    n.syncCount = 7;
    // The number after the dot is the slot, the one in brackets is the seat counted from the own
    // slot. For slot 1 as own slot both are the same.
    EXPECT_EQ(n.status_text(), "[Host .1] syncs:7\r\r.1(1) host\r.2(2) client (E)\r.3(3) disconnect\r"
                               ".4(4) computer\rCHECKER:\rcachecount: 0\r");
    n.isHost = false;
    n.isClient = true;
    n.ownSlot = 2;
    // Slots 3 and 4 keep their states but drop out of the text, as it lists only the slots in use.
    n.slotsInUse = 2;
    // anzspieler is a global, so its value is put back below for the tests that follow.
    const int seats = anzspieler;
    anzspieler = 4;  // the own slot is seat 1
    // Seats count round the table from the own slot: with 4 players and own slot 2, slot 2 is seat
    // 1 and slot 1, three places further on, is seat 4.
    EXPECT_EQ(n.status_text(), "[Client(E) .2] syncs:7\r\r.1(4) host\r.2(1) client (E)\rCHECKER:\rNO-Error\r..\r");
    anzspieler = seats;
    n.add_log("z");
    // Adding a log line also brings the stored status text up to date.
    EXPECT_EQ(n.statusText, n.status_text());
}

TEST(NetzTransport, BadRecordsAreDroppedAndOthersServed) {
    Game g;
    TNetz& a = g.join("Anton");
    RawPeer& seated = g.rawJoin("Raw");
    ASSERT_EQ(g.host.slot_of(g.host.slots[3].connection), 3);

    // long strings and a hand state naming slot 200 from a seated player: logged, no error
    TNetzMsg chat;
    MakeNetzHeader(chat, 3, "Raw");
    chat.kind = nkChat;
    chat.routing = rtToHost;
    std::string w = RawPeer::wire(chat);
    // Offset 36 holds the length byte of the text and offset 101 that of the sender. 255 is far
    // more than the 64 and 18 bytes that follow them, so a reader that believed it would run past
    // the field.
    w[36] = static_cast<char>(255);
    w[101] = static_cast<char>(255);
    seated.send(w);
    TNetzMsg state = chat;
    state.kind = nkSync;
    state.sub = kSubState;
    // Slots run from 1 to 8, so 200 must not be used as an index. The log shows "?" in place of a
    // slot's data.
    state.index = 200;
    seated.send(state);
    // Records on one connection arrive in order, so once the state is logged the chat before it
    // has been handled too.
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return hasLog(g.host, "h_c_read _STATE(200): ? alls:? cs:"); }));
    EXPECT_TRUE(hasLog(g.host, "h_c_read CHATMSG"));

    // a wrong magic number from a connection without a slot: dropped, connection closed
    RawPeer stranger(g.hub, g.host.listenPort());
    // The host speaks first on a new connection. Its 124-byte greeting shows that the stranger has
    // been accepted.
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return stranger.in.size() >= 124; }));
    TNetzMsg bad = joinRequest(0, false, "Boese");
    // One more than the right number, 12345. The rest is a proper join request, so a host that did
    // not check would give slot 4 away.
    bad.magic = 12346;
    stranger.send(bad);
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return stranger.ended; }));
    EXPECT_TRUE(hasLog(g.host, "Fehlerhafte Msg empfangen: JOINREQ"));
    EXPECT_TRUE(g.hostRec.boxes.empty());
    EXPECT_EQ(g.host.slots[4].state, slFree);

    // ... and from a seated one: its connection ends, which frees its slot in the set-up
    TNetzMsg badEnd = chat;
    // The start of this record is right and only the closing number is wrong, so both ends have to
    // be checked.
    badEnd.endMagic = 1;
    seated.send(badEnd);
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return seated.ended; }));
    // In the set-up a lost player's slot becomes free again. In a running game, with sessionPhase
    // 2, it becomes slDisconnect, as the tests further down show.
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return g.host.slots[3].state == slFree; }));
    EXPECT_EQ(g.host.slots[2].state, slClient);

    // the others are still served
    EXPECT_TRUE(a.send_chat_line("weiter"));
    // The log holds CP1252 bytes, where \xB0 is the degree sign. The colon is no hex digit and so
    // ends the escape.
    EXPECT_TRUE(pumpUntil(g.hub, [&] { return hasLog(g.host, "h_c_read CHATMSG,  z\xB0:0,  i\xB0:0,  i^:0,  s:weiter"); }));
    TNetz& late = g.join("Lena");
    // Lena gets slot 3, which the dropped peer gave up, and not the untouched slot 4.
    EXPECT_EQ(late.ownSlot, 3);
    EXPECT_EQ(g.host.inputQueue.count(), 0);
}

TEST(NetzTransport, RandomRecordsChangeNothing) {
    TcpHub hub;
    TNetz host(hub);
    // Port 0 lets the system choose a free port.
    host.gamePort = 0;
    ASSERT_TRUE(host.h_create(1, false));
    host.slots[2].state = slClient;
    host.slots[2].connection = 900001;  // no such connection: whatever is sent to it fails
    host.slots[3].state = slComputer;
    // A copy, not a reference, or the comparison at the end would compare the slots with
    // themselves.
    const TArray1<TNetzSlot, 8> before = host.slots;
    // The fixed seed gives the same records in each run, so a failing round can be repeated.
    std::mt19937 rng(4711);
#ifdef HOLDEM_SANITIZED
    const int rounds = 20000;
#else
    const int rounds = 100000;
#endif
    std::uint8_t b[kNetzMsgSize];
    for (int i = 0; i < rounds; ++i) {
        for (std::uint8_t& x : b) x = static_cast<std::uint8_t>(rng());
        const TNetzMsg m = DecodeNetzMsg(b);
        // The text is made from the raw record, whose kind, lengths and indexes may have any
        // value.
        ASSERT_FALSE(NetzMsgText(m).empty());
        TNetzMsg sound = m;
        // Random bytes practically never hit both magic numbers. Setting them gets the record past
        // that check and into the handling of its kind.
        sound.magic = kNetzMagic;
        sound.endMagic = kNetzEndMagic;
        // from the seated player, and (but for join requests) from a connection without a slot
        ASSERT_NO_THROW(host.dispatch(sound, 900001));
        // A join request from a connection without a slot may rightly be given one, which would
        // break the comparison of the slots below.
        if (sound.kind != nkJoinReq) {
            ASSERT_NO_THROW(host.dispatch(sound, 900002));
        }
    }
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(host.slots[i].state, before[i].state) << i;
        EXPECT_EQ(host.slots[i].connection, before[i].connection) << i;
    }
    // only the seated player's game inputs wait for the game
    for (int i = 0; i < host.inputQueue.count(); ++i) {
        // Records from 900002 must never get here, whatever their kind.
        EXPECT_EQ(host.inputQueue.at(i).msg.kind, nkInput);
        EXPECT_EQ(host.inputQueue.at(i).connection, 900001);
    }
    // Answers that could not be sent to the missing connection are not kept for later either.
    EXPECT_EQ(host.sendCache.count(), 0);
}

// A plain POSIX connection, so that the test can end it with a reset.
struct ResetPeer {
    // -1 means closed, so the destructor does not close a descriptor that reset() has already
    // given back.
    int fd = -1;
    // The call blocks but needs no pass of the hub: the kernel completes the connection for a
    // listening socket before the program accepts it.
    explicit ResetPeer(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error. Otherwise SIGPIPE would end
    // the whole test program.
    void send(const TNetzMsg& m) {
        const std::string w = RawPeer::wire(m);
        ::send(fd, w.data(), w.size(), MSG_NOSIGNAL);
    }
    void reset() {
        // Lingering switched on with a time of zero makes close() drop unsent data and send a
        // reset instead of the normal end.
        linger l{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        ::close(fd);
        fd = -1;
    }
    ~ResetPeer() {
        if (fd >= 0) ::close(fd);
    }
};

TEST(NetzTransport, ResetIsLikeAnOrderlyClose) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "close");
        Game g;
        TNetz& a = g.join("Anton");
        ResetPeer p(g.host.listenPort());
        p.send(joinRequest(0, false, "Weg"));
        ASSERT_TRUE(pumpUntil(g.hub, [&] { return g.host.slots[3].state == slClient; }));
        // Phase 2 stands for the running game, so the slot must end as slDisconnect and not be
        // freed.
        g.host.sessionPhase = 2;
        // The orderly case uses shutdown, not close. The host's records lie unread in this socket,
        // and closing it like that would make Linux send a reset, so both cases would test the
        // same thing.
        if (reset) {
            p.reset();
        } else {
            ::shutdown(p.fd, SHUT_RDWR);
        }
        ASSERT_TRUE(pumpUntil(g.hub, [&] { return hasLog(a, "c_read _DISCONECT(3)"); }));
        EXPECT_EQ(g.host.slots[3].state, slDisconnect);
        EXPECT_TRUE(hasLog(g.host, "DISCONNECTED: Weg (3)"));
        // Number 14 is what RefusedConnection expects when a client cannot connect. Losing one
        // player must not raise it on the host.
        EXPECT_FALSE(g.hostRec.has(14));
        EXPECT_TRUE(g.hostRec.has(2));
        EXPECT_EQ(g.host.slots[2].state, slClient);
    }
}

TEST(NetzTransport, BrokenClientConnectionLosesThatClientOnly) {
    Game g;
    TNetz& a = g.join("Anton");
    ResetPeer deaf(g.host.listenPort());  // joins, then never reads
    deaf.send(joinRequest(0, false, "Taub"));
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return g.host.slots[3].state == slClient; }));
    g.host.sessionPhase = 2;
    // Taken while the slot is still in use, since the loop and the last send go on using this id
    // as the connection fails.
    const TcpId deafConn = g.host.slots[3].connection;
    TNetzMsg chat;
    MakeNetzHeader(chat, 1, "Hans");
    chat.kind = nkChat;
    chat.routing = rtOne;
    chat.text = std::string(60, 'x');
    // The hub is not pumped here, so records the socket will not take pile up in the hub's queue.
    // The fixed number of rounds ends the loop even if the limit is never reached.
    for (int i = 0; i < 200000 && g.hub.exists(deafConn) && g.hub.queuedBytes(deafConn) < TcpHub::kMaxQueued; ++i)
        g.host.send_msg(chat, deafConn);
    g.host.send_msg(chat, deafConn);  // beyond what may wait for it
    ASSERT_TRUE(pumpUntil(g.hub, [&] { return hasLog(g.host, "h_c_error 10055."); }, 10000));
    EXPECT_EQ(g.host.slots[3].state, slDisconnect);
    EXPECT_FALSE(g.hostRec.has(14));
    // The failure belongs to one connection: the host goes on as host and Anton keeps his slot.
    EXPECT_TRUE(g.host.isHost);
    EXPECT_EQ(g.host.slots[2].state, slClient);
    EXPECT_TRUE(pumpUntil(g.hub, [&] { return hasLog(a, "c_read _DISCONECT(3)"); }, 10000));
}

TEST(NetzTransport, ClientLosesItsHostWithoutAHostChange) {
    CreateGameState();
    // Each case sets exactly one of lobbyServer and leaving, the two reasons for not trying a host
    // change, once in phase 1 and once in phase 2.
    const struct {
        const char* name;
        bool lobbyServer;  // the lobby server is the host: nobody replaces it
        bool leaving;
        int phase;
        bool box;
    } cases[] = {
        {"set-up on a lobby server", true, false, 1, true},
        {"game on a lobby server", true, false, 2, true},
        {"leaving", false, true, 1, false},
        {"leaving the game", false, true, 2, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Game g;
        TNetz& a = g.join("Anton");
        g.host.slots[3].state = slClient;  // another player, lost with the host
        a.slots[3].state = slClient;
        a.slots[1].state = slHost;
        a.sessionPhase = k.phase;
        a.leaving = k.leaving;
        // This flag lives in the global game state, not in the fixture, so it outlasts each Game
        // and is cleared after the loop.
        cg->gs.ModeFlags[11] = k.lobbyServer;
        a.lobbyServerType = k.lobbyServer ? 3 : 0;
        g.host.h_close();
        ASSERT_TRUE(pumpUntil(g.hub, [&] { return hasLog(a, "c_disconnect."); }));
        // The recorder added last belongs to Anton, who was the last to join.
        Recorder& r = *g.recs.back();
        EXPECT_TRUE(r.has(3));
        // Only "game on a lobby server" meets both conditions. The other three cases must not
        // raise 7.
        EXPECT_EQ(r.has(7), k.phase == 2 && !k.leaving);
        EXPECT_FALSE(a.waitRunning);
        EXPECT_FALSE(hasLog(a, "c_disconnect:try"));
        if (k.box) {
            EXPECT_EQ(r.boxes, std::vector<std::string>{"Verbindung zum Server getrennt. Das Spiel wird beendet."});
            // A lost host takes the other players with it, so slot 3 is given up too, though no
            // message about it came.
            EXPECT_EQ(a.slots[1].state, slDisconnect);
            EXPECT_EQ(a.slots[3].state, slDisconnect);
        } else {
            EXPECT_TRUE(r.boxes.empty());
        }
        // The flag is used up by the disconnect. If it stayed set, the next lost connection would
        // pass without a box.
        EXPECT_FALSE(a.leaving);
    }
    cg->gs.ModeFlags[11] = 0;
}

TEST(NetzTransport, RefusedConnection) {
    int port = 0;
    {
        // Listening on port 0 finds a free port. The probe hub is gone at the end of this block,
        // so nothing listens on that port when the client tries it.
        TcpHub probe;
        const TcpId l = probe.listen(0, {});
        port = probe.localPort(l);
    }
    TcpHub hub;
    TNetz c(hub);
    Recorder r;
    r.attach(c);
    // Success here means only that the attempt has begun. The refusal comes later, while the hub
    // is pumped.
    ASSERT_TRUE(c.c_create(port, "127.0.0.1", false));
    EXPECT_EQ(c.phase(), 1);
    ASSERT_TRUE(pumpUntil(hub, [&] { return r.has(14); }));
    EXPECT_TRUE(r.has(3));
    EXPECT_FALSE(c.isClient);
    EXPECT_EQ(c.phase(), 0);
    ASSERT_FALSE(r.status.empty());
    EXPECT_EQ(r.status.back(), "Es konnte keine Verbindung zu Host/IP hergestellt werden.");
    EXPECT_TRUE(hasLog(c, "c_error 10061."));
    // The failed attempt must leave no connection behind in the hub.
    EXPECT_TRUE(hub.empty());
}

}  // namespace
}  // namespace hlc
