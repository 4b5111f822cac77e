// The non-blocking TCP layer on loopback: events, level-triggered reads, queued writes,
// closes, resets and error codes.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/tcp_socket.h"

namespace hlc {
namespace {

// Exercises the TCP hub over loopback, mostly with both ends on the same hub and so on one thread.
// A test starts an action, then pumpUntil polls the hub until a condition holds, pausing 200
// microseconds after a poll that reports nothing and giving up at the time limit or after 50000
// rounds. The condition is tested before each poll, so a state that already holds is seen before
// further handlers run. Events records what the handlers are told, and Pair supplies a connected
// client and server for most of the tests.
bool pumpUntil(TcpHub& hub, const std::function<bool()>& pred, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (int i = 0; i < 50000 && std::chrono::steady_clock::now() < end; ++i) {
        if (pred()) return true;
        if (hub.poll() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return pred();
}

// Records every event of one handler set; reads `chunk` bytes per read event.
struct Events {
    std::vector<TcpId> connects, disconnects;
    std::vector<std::pair<TcpId, int>> errors;
    std::string in;
    int reads = 0;
    // Lowered by a test that wants bytes left in the socket after a read event.
    int chunk = 1 << 16;
    // Not owned; must be set before the first read event, since onRead calls through it.
    TcpHub* hub = nullptr;
    // The handlers capture this object's address, so it must stay where it is for as long as the
    // hub may call them.
    TcpHandlers handlers() {
        TcpHandlers h;
        h.onConnect = [this](TcpId c) { connects.push_back(c); };
        h.onRead = [this](TcpId c) {
            ++reads;
            std::string buf(static_cast<std::size_t>(chunk), '\0');
            // Only the count returned by read is appended, so a short read adds none of the
            // buffer's zero padding.
            in.append(buf.data(), static_cast<std::size_t>(hub->read(c, buf.data(), chunk)));
        };
        h.onDisconnect = [this](TcpId c) { disconnects.push_back(c); };
        h.onError = [this](TcpId c, int code) { errors.push_back({c, code}); };
        return h;
    }
};

// Both ends of one connection on one hub. Construction waits until each side has had its connect
// event, so tests start with a usable link.
struct Pair {
    TcpHub hub;
    Events server, client;
    TcpId listener = 0, conn = 0;
    Pair() {
        server.hub = client.hub = &hub;
        // Port 0 lets the system pick a free port, which localPort then reports, so tests do not
        // clash over a fixed number.
        listener = hub.listen(0, server.handlers());
        conn = hub.connect("127.0.0.1", hub.localPort(listener), client.handlers());
        EXPECT_TRUE(pumpUntil(hub, [&] { return !server.connects.empty() && !client.connects.empty(); }));
    }
    // The server's end gets its own id, known only from its connect event; 0 if none arrived.
    TcpId accepted() const { return server.connects.empty() ? 0 : server.connects.front(); }
};

TEST(TcpHub, ConnectAndLevelTriggeredReads) {
    Pair p;
    EXPECT_EQ(p.client.connects, std::vector<TcpId>{p.conn});
    EXPECT_TRUE(p.hub.connected(p.accepted()));
    EXPECT_EQ(p.hub.peerAddress(p.accepted()), "127.0.0.1");
    EXPECT_EQ(p.hub.localAddress(p.conn), "127.0.0.1");
    // Half of the 248 bytes sent, so the first event leaves 124 behind. The second event must come
    // from those leftovers alone, as nothing more is written.
    p.server.chunk = 124;
    const std::string two(248, 'r');
    ASSERT_TRUE(p.hub.write(p.conn, two.data(), 248));
    ASSERT_TRUE(pumpUntil(p.hub, [&] { return p.server.reads >= 1; }));
    EXPECT_EQ(p.server.in.size(), 124u);  // one read per event
    ASSERT_TRUE(pumpUntil(p.hub, [&] { return p.server.in.size() == 248; }));
    EXPECT_EQ(p.server.reads, 2);
}

TEST(TcpHub, PartialWritesStayQueuedInOrder) {
    Pair p;
    // nobody reads yet: the socket takes part, the rest waits for this connection
    std::string big;
    // How much the system buffers differs, so whole mebibytes are added until something stays
    // queued. No poll runs in this loop, so the server cannot drain the socket meanwhile.
    for (int k = 0; k < 64 && p.hub.queuedBytes(p.conn) == 0; ++k) {
        std::string chunk(1 << 20, '\0');
        // The bytes depend on position and on k, so lost, repeated or swapped pieces change the
        // comparison.
        for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 7 + i / 251 + k);
        ASSERT_TRUE(p.hub.write(p.conn, chunk.data(), static_cast<int>(chunk.size())));
        big += chunk;
    }
    EXPECT_GT(p.hub.queuedBytes(p.conn), 0);
    const std::string tail = "the end";
    // Written while older bytes still wait: it must line up behind them and not go straight to the
    // socket.
    ASSERT_TRUE(p.hub.write(p.conn, tail.data(), static_cast<int>(tail.size())));
    ASSERT_TRUE(pumpUntil(p.hub, [&] { return p.server.in.size() == big.size() + tail.size(); }, 10000));
    // A plain truth check keeps megabytes of binary data out of the failure message.
    EXPECT_TRUE(p.server.in == big + tail);
    EXPECT_EQ(p.hub.queuedBytes(p.conn), 0);
}

TEST(TcpHub, ClosesOnEitherSide) {
    {
        Pair p;  // a local close raises the closer's disconnect event, and the peer's
        p.hub.close(p.conn);
        // Refused at once, without waiting for the disconnect event.
        EXPECT_FALSE(p.hub.write(p.conn, "x", 1));
        ASSERT_TRUE(pumpUntil(p.hub, [&] { return !p.client.disconnects.empty() && !p.server.disconnects.empty(); }));
        EXPECT_EQ(p.client.disconnects, std::vector<TcpId>{p.conn});
        EXPECT_EQ(p.server.disconnects, std::vector<TcpId>{p.accepted()});
        EXPECT_TRUE(p.client.errors.empty());
        EXPECT_TRUE(p.server.errors.empty());
    }
    {
        Pair p;  // bytes sent before a close are all read before the close is reported
        p.hub.write(p.accepted(), "abc", 3);
        p.hub.close(p.accepted());
        ASSERT_TRUE(pumpUntil(p.hub, [&] { return !p.client.disconnects.empty(); }));
        EXPECT_EQ(p.client.in, "abc");
    }
    {
        Pair p;  // a reset goes without an event here and ends the peer's connection
        p.hub.write(p.conn, "unread", 6);
        // The bytes must be seen before a poll hands them to onRead, which would bring the count
        // back down.
        ASSERT_TRUE(pumpUntil(p.hub, [&] { return p.hub.available(p.accepted()) == 6; }));
        p.hub.reset(p.accepted());
        EXPECT_FALSE(p.hub.exists(p.accepted()));
        ASSERT_TRUE(pumpUntil(p.hub, [&] { return !p.client.disconnects.empty(); }));
        EXPECT_EQ(p.client.disconnects, std::vector<TcpId>{p.conn});
        EXPECT_TRUE(p.server.disconnects.empty());
        EXPECT_TRUE(p.client.errors.empty());
        p.hub.reset(p.accepted());  // a second time does nothing
    }
}

TEST(TcpHub, ResetIsADisconnectAndNoSignal) {
    TcpHub hub;
    Events server;
    server.hub = &hub;
    const TcpId l = hub.listen(0, server.handlers());
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(hub.localPort(l)));
    // The system completes this blocking connect from the listen queue, so it returns although the
    // hub is not being polled.
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_TRUE(pumpUntil(hub, [&] { return !server.connects.empty(); }));
    // Lingering switched on with a time of zero makes close send a reset instead of an orderly
    // end.
    linger lg{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    ::close(fd);
    // writing into the reset connection raises no SIGPIPE
    const std::string chunk(64 << 10, 'w');
    // The first write may still succeed before the reset is noticed; polling in between lets the
    // hub drop the connection, which ends the loop.
    for (int i = 0; i < 20 && hub.exists(server.connects[0]); ++i) {
        hub.write(server.connects[0], chunk.data(), static_cast<int>(chunk.size()));
        hub.poll();
    }
    ASSERT_TRUE(pumpUntil(hub, [&] { return !server.disconnects.empty(); }));
    EXPECT_TRUE(server.errors.empty());
}

TEST(TcpHub, ErrorCodes) {
    int port = 0;
    {
        // Takes a free port and gives it up again when the hub goes out of scope, leaving a number
        // on which a connection is refused.
        TcpHub probe;
        port = probe.localPort(probe.listen(0, {}));
    }
    const struct {
        const char* host;
        int port;
        int code;
    } cases[] = {
        {"127.0.0.1", port, kTcpRefused},
        {"", port, kTcpHostUnknown},
        {"127.0.0.1", 0, kTcpHostUnknown},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        TcpHub hub;
        Events e;
        e.hub = &hub;
        const TcpId c = hub.connect(k.host, k.port, e.handlers());
        // Even a hopeless attempt gets an id, so that the later error event can name it.
        ASSERT_NE(c, 0);
        EXPECT_TRUE(e.errors.empty());  // the outcome comes later
        ASSERT_TRUE(pumpUntil(hub, [&] { return !e.errors.empty(); }));
        EXPECT_EQ(e.errors[0].first, c);
        EXPECT_EQ(e.errors[0].second, k.code);
        EXPECT_TRUE(e.disconnects.empty());
        EXPECT_FALSE(hub.exists(c));
    }
    // The mapping is checked directly, with no connection involved.
    EXPECT_EQ(TcpErrorCode(ECONNABORTED), kTcpAborted);
}

TEST(TcpHub, ListensAgainOnAPortJustLeft) {
    Pair p;
    const int port = p.hub.localPort(p.listener);
    // the listening side goes first, so its connection lingers in TIME_WAIT
    p.hub.close(p.accepted());
    p.hub.close(p.listener);
    ASSERT_TRUE(pumpUntil(p.hub, [&] { return !p.client.disconnects.empty(); }));
    p.hub.close(p.conn);
    Events again;
    again.hub = &p.hub;
    // Starts at -1 so that the 0 below proves listen wrote to it.
    int err = -1;
    EXPECT_NE(p.hub.listen(port, again.handlers(), &err), 0);
    EXPECT_EQ(err, 0);
}

TEST(TcpHub, NestedPollSkipsTheConnectionWhoseHandlerRuns) {
    TcpHub hub;
    Events server;
    server.hub = &hub;
    int depth = 0, maxDepth = 0, reads = 0;
    // Only onRead is replaced; the connect event is still recorded in server.
    TcpHandlers h = server.handlers();
    h.onRead = [&](TcpId c) {
        ++reads;
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        char b[1];
        hub.read(c, b, 1);
        // Three of the four bytes are still unread at the first call, so this poll finds the same
        // connection readable. Without the skip it would enter the handler again and depth would
        // climb past 1.
        hub.poll();  // a modal wait inside the handler
        --depth;
    };
    const TcpId l = hub.listen(0, h);
    Events client;
    client.hub = &hub;
    const TcpId c = hub.connect("127.0.0.1", hub.localPort(l), client.handlers());
    ASSERT_TRUE(pumpUntil(hub, [&] { return !server.connects.empty() && !client.connects.empty(); }));
    hub.write(c, "abcd", 4);
    // One byte per event makes four events, so the bytes passed over by the nested polls are still
    // delivered later.
    ASSERT_TRUE(pumpUntil(hub, [&] { return reads == 4; }));
    EXPECT_EQ(maxDepth, 1);
}

}  // namespace
}  // namespace hlc
