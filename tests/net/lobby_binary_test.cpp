// The binary mode: the request record of an address, reassembly of reply records, and
// whole exchanges with the stand-in lobby server (entries, long entries, the closing
// record, wrong magic numbers, silence, refusal).
#include <gtest/gtest.h>

#include <thread>

#include "net/lobby_binary.h"
#include "platform/ticks.h"
#include "tests/net/lobby_standin.h"

namespace hlc {
namespace {

using nettest::LobbyFault;
using nettest::LobbyStandIn;

// Each row runs one address through EncodeQuery. The action name is matched without regard to case
// and becomes sub; an unknown or absent action leaves sub 0 and is still accepted. LOCAL sets its
// byte for the value "1" alone, so "12" and "x" give 0.
TEST(LobbyBinary, EncodeQuery) {
    struct Case {
        std::string address;
        bool hostMode;
        bool ok;
        int sub;
        std::string text;
        int local;
    };
    const std::string long70(70, 'x');
    // In host mode the text is what stands before the question mark, or the whole address when
    // there is none; otherwise it is PARAM1, cut to 64 characters. Six pairs are the limit: with a
    // to e in front, ACTION=CLOSE is the sixth and gives sub 7, while one more pair makes the call
    // return false.
    const Case cases[] = {
        {"host?ACTION=GET_GAMELIST&PARAM1=7", false, true, 3, "7", 0},
        {"host?ACTION=GET_GAMELIST&PARAM1=7", true, true, 3, "host", 0},
        {"h?Action=GET_ROOMLIST", false, true, 2, "", 0},
        {"h?ACTION=get_roomlist", false, true, 2, "", 0},
        {"h?action=Get_RoomList&param1=x", false, true, 2, "x", 0},
        {"h?ACTION=GET_STATE2&LOCAL=1", false, true, 12, "", 1},
        {"h?ACTION=GET_STATE2&local=12", false, true, 12, "", 0},
        {"h?ACTION=GET_STATE2&local=x", false, true, 12, "", 0},
        {"h?ACTION=NOSUCH&PARAM1=1", false, true, 0, "1", 0},
        {"h?PARAM1=1&PARAM1=2", false, true, 0, "1", 0},  // the first match counts
        {"justahost", true, true, 0, "justahost", 0},
        {"h?PARAM1=" + long70, false, true, 0, std::string(64, 'x'), 0},
        {"h?a=1&b=2&c=3&d=4&e=5&ACTION=CLOSE", false, true, 7, "", 0},
        {"h?a=1&b=2&c=3&d=4&e=5&f=6&ACTION=CLOSE", false, false, 0, "", 0},
    };
    for (const Case& c : cases) {
        TNetzMsg m;
        EXPECT_EQ(EncodeQuery(c.address, c.hostMode, m), c.ok) << c.address;
        // For a refused address only the return value counts; the record's content is left
        // unchecked.
        if (!c.ok) continue;
        EXPECT_EQ(m.sub, c.sub) << c.address;
        EXPECT_EQ(m.text.str(), c.text) << c.address;
        EXPECT_EQ(m.slotBytes[3], c.local) << c.address;
        // the header of this mode
        EXPECT_TRUE(m.sound());
        EXPECT_EQ(m.kind, nkEmpty);
        EXPECT_EQ(m.delivery, 5);
        EXPECT_EQ(m.routing, 5);
        EXPECT_EQ(m.sender.str(), "<empty>");
        EXPECT_EQ(m.index, 0);
        EXPECT_EQ(m.value2, 0);
    }
}

// A connected pair of sockets on one hub.
struct SocketPair {
    TcpHub hub;
    TcpId listener = 0, server = 0, client = 0;
    // Listens on port 0, so that the system picks a free one, and connects to it. The accept
    // callback and the client's own connected state may come in different polls, so the loop waits
    // for both. The callback captures this, so the pair must stay where it is while the hub can
    // still call it.
    bool ready() {
        TcpHandlers l;
        l.onConnect = [this](TcpId c) { server = c; };
        listener = hub.listen(0, l);
        TcpHandlers c;
        client = hub.connect("127.0.0.1", hub.localPort(listener), c);
        for (int i = 0; i < 2000 && (server == 0 || !hub.connected(client)); ++i) hub.poll(5);
        return server != 0 && hub.connected(client);
    }
    // Returns without a failure when the polls run out; the check that follows then sees too few
    // bytes.
    void waitBytes(int n) {
        for (int i = 0; i < 2000 && hub.available(client) < n; ++i) hub.poll(5);
    }
};

// buffer and fill carry a partial record from call to call, so the same two go into each call. A
// result below zero is the number of bytes held so far, negated; 1 is a whole record, 2 a whole
// one whose magic is wrong.
TEST(LobbyBinary, ReassembleRecord) {
    SocketPair p;
    ASSERT_TRUE(p.ready());
    TNetzMsg a, b;
    a.text = "first";
    // Only the magic differs, so the second record is complete in length and must end as 2, not 1.
    b.magic = 777;
    std::uint8_t wa[kNetzMsgSize], wb[kNetzMsgSize];
    EncodeNetzMsg(a, wa);
    EncodeNetzMsg(b, wb);
    std::uint8_t buffer[kReassembleBuffer] = {};
    std::int32_t fill = 0;
    TNetzMsg out;
    // half a record is kept for the next read
    p.hub.write(p.server, wa, 50);
    p.waitBytes(50);
    EXPECT_EQ(ReassembleRecord(buffer, fill, p.hub, p.client, out), -50);
    // the rest and the start of the next: only the missing bytes are taken
    std::string rest(reinterpret_cast<char*>(wa) + 50, kNetzMsgSize - 50);
    // Ten bytes of the second record travel in the same write. The call that completes the first
    // record must leave them in the socket: fill is 0 after it, and the next call reports -10.
    rest.append(reinterpret_cast<char*>(wb), 10);
    p.hub.write(p.server, rest.data(), static_cast<int>(rest.size()));
    p.waitBytes(static_cast<int>(rest.size()));
    EXPECT_EQ(ReassembleRecord(buffer, fill, p.hub, p.client, out), 1);
    EXPECT_EQ(out.text.str(), "first");
    EXPECT_EQ(fill, 0);
    EXPECT_EQ(ReassembleRecord(buffer, fill, p.hub, p.client, out), -10);
    p.hub.write(p.server, wb + 10, kNetzMsgSize - 10);
    p.waitBytes(kNetzMsgSize - 10);
    EXPECT_EQ(ReassembleRecord(buffer, fill, p.hub, p.client, out), 2);
}

class LobbyExchange : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a server.
    void SetUp() override { ASSERT_TRUE(s.start()); }
    // The address has no port; each test sets the binary port on the client itself.
    std::string address(const std::string& query) { return "127.0.0.1?" + query; }
    LobbyStandIn s;
};

// The reply starts with the action's number, 2 for the room list, and the entries follow joined by
// "#". An empty list is a success too and gives just "2|".
TEST_F(LobbyExchange, RepliesBecomeTheHttpForm) {
    // An entry longer than the 64 characters a query's text can hold must come back whole, with
    // its field separator still in place.
    const std::string long70 = std::string(60, 'a') + "|" + std::string(9, 'b');  // 70 characters
    struct Case {
        std::string payload;
        std::string reply;
    };
    const Case cases[] = {
        {"e1|1|2#e2|3", "2|e1|1|2#e2|3"},
        {"", "2|"},
        {long70 + "#short", "2|" + long70 + "#short"},
    };
    for (const Case& c : cases) {
        s.setPayload("GET_ROOMLIST", c.payload);
        TPseudoNMHttp h;
        h.port = s.binaryPort();
        h.get(address("ACTION=GET_ROOMLIST"), "Anna");
        EXPECT_TRUE(h.done) << c.payload;
        EXPECT_FALSE(h.error) << c.payload;
        EXPECT_EQ(h.reply, c.reply);
    }
    const auto hits = s.hits();
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits[0].binary);
    EXPECT_EQ(hits[0].kind, kLobbyBinaryKind);
    EXPECT_EQ(hits[0].sender, "Anna");
    EXPECT_EQ(hits[0].action, "GET_ROOMLIST");
}

TEST_F(LobbyExchange, ParametersAndTheRecordLimit) {
    std::string many;
    // "#" goes before each entry but the first, which gives g1#g2#g3 and so on.
    for (int i = 1; i <= kLobbyMaxRecords + 4; ++i) many += (i > 1 ? "#g" : "g") + std::to_string(i);
    s.setPayload("GET_GAMELIST", many);
    TPseudoNMHttp h;
    h.port = s.binaryPort();
    h.get(address("ACTION=GET_GAMELIST&PARAM1=7&LOCAL=1"), "Bert");
    ASSERT_TRUE(h.done);
    // the records past 101 are dropped
    EXPECT_EQ(h.reply.substr(0, 5), "3|g1#");
    EXPECT_NE(h.reply.find("#g101"), std::string::npos);
    EXPECT_EQ(h.reply.find("#g102"), std::string::npos);
    const auto hits = s.hits();
    // One get makes one request, however many records come back.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].param1, "7");
    EXPECT_EQ(hits[0].local, "1");
}

TEST_F(LobbyExchange, Failures) {
    int refusedPort = 0;
    {
        LobbyStandIn gone;
        ASSERT_TRUE(gone.start());
        refusedPort = gone.binaryPort();
    }
    s.setFault("GET_IP", LobbyFault::WrongMagic);
    s.setFault("CLOSE", LobbyFault::WrongMagic);
    // CLOSE gets entries, so the wrong magic is met before the closing record is reached.
    s.setPayload("CLOSE", "e1#e2");
    struct Case {
        std::string query;
        int port;
    };
    const Case cases[] = {
        {"ACTION=GET_IP", s.binaryPort()},                         // the closing record's magic
        {"ACTION=CLOSE", s.binaryPort()},                          // an entry's magic
        {"ACTION=GET_STATE", refusedPort},                         // refused
        {"a=1&b=2&c=3&d=4&e=5&f=6&ACTION=GET_STATE", s.binaryPort()},  // seven pairs: never sent
    };
    // All four failures look the same to the caller: not done, error set and an empty reply, with
    // nothing left over from records that did arrive.
    for (const Case& c : cases) {
        TPseudoNMHttp h;
        h.port = c.port;
        h.get(address(c.query), "Carl");
        EXPECT_FALSE(h.done) << c.query;
        EXPECT_TRUE(h.error) << c.query;
        EXPECT_EQ(h.reply, "") << c.query;
    }
    EXPECT_EQ(s.hits().size(), 2u);
}

// A time-out differs from a failure: run returns false, but neither done nor error is set, and
// state stays at 3.
TEST_F(LobbyExchange, SilenceEndsWithNeitherFlag) {
    s.setFault("", LobbyFault::Silent);
    TNetzMsg request;
    ASSERT_TRUE(EncodeQuery(address("ACTION=GET_STATE"), false, request));
    TSimpleCS cs;
    const std::int32_t t0 = SteadyTickCount();
    EXPECT_FALSE(cs.run(request, "127.0.0.1", 300, s.binaryPort()));
    EXPECT_GE(SteadyTickCount() - t0, 300);
    EXPECT_FALSE(cs.done);
    EXPECT_FALSE(cs.error);
    EXPECT_EQ(cs.state, 3);
    // a stop from another thread ends the exchange with the error flag
    TPseudoNMHttp h;
    h.port = s.binaryPort();
    std::thread t([&] { h.get(address("ACTION=GET_STATE"), "Dora"); });
    // The exchange above was hit 1, so hit 2 means that the thread's request has arrived and get
    // is waiting for its reply. Stopping earlier might not catch a running exchange.
    ASSERT_TRUE(s.waitHits(2));
    h.stop();
    // The join comes before the flags are read, as get writes them on the other thread.
    t.join();
    EXPECT_TRUE(h.error);
    EXPECT_FALSE(h.done);
}

}  // namespace
}  // namespace hlc
