// Loopback helpers for the transport tests: bounded pumping of a socket hub, a raw peer
// that sends and captures bytes, and a recorder of what a transport reports.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/netz.h"
#include "platform/tcp_socket.h"

namespace hlc::nettest {

// Polls until pred holds, at most ms milliseconds of real time and 50,000 passes.
inline bool pumpUntil(TcpHub& hub, const std::function<bool()>& pred, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (int i = 0; i < 50000 && std::chrono::steady_clock::now() < end; ++i) {
        if (pred()) return true;
        if (hub.poll() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return pred();
}

// Polls for a while, so that whatever could still arrive has arrived.
inline void settle(TcpHub& hub, int ms = 100) {
    pumpUntil(hub, [] { return false; }, ms);
}

// What a transport reported: events, boxes and status lines.
struct Recorder {
    std::vector<std::pair<int, std::string>> events;
    std::vector<std::string> boxes;
    std::vector<std::string> status;
    std::vector<std::string> titles;             // each box's title
    std::vector<std::pair<int, int>> clicks;     // dialog, element
    void attach(TNetz& n) {
        n.glue.netevent = [this](int code, const std::string& text) { events.push_back({code, text}); };
        n.glue.messageBox = [this](const std::string& text, const std::string& title) {
            boxes.push_back(text);
            titles.push_back(title);
        };
        n.glue.statusLine = [this](const std::string& text) { status.push_back(text); };
        n.glue.click = [this](int d, int e) { clicks.push_back({d, e}); };
    }
    bool has(int code) const {
        for (const auto& e : events)
            if (e.first == code) return true;
        return false;
    }
};

// Log lines of a transport that begin with prefix.
inline int countLog(const TNetz& n, const std::string& prefix) {
    int k = 0;
    for (const std::string& l : n.memo->lines()) k += l.rfind(prefix, 0) == 0;
    return k;
}
inline bool hasLog(const TNetz& n, const std::string& prefix) { return countLog(n, prefix) > 0; }

// A plain connection without a transport: it sends raw bytes and keeps what it receives.
struct RawPeer {
    TcpHub& hub;
    TcpId id = 0;
    bool open = false, ended = false;
    int error = 0;
    std::string in;
    RawPeer(TcpHub& h, int port) : hub(h) {
        TcpHandlers hd;
        hd.onConnect = [this](TcpId) { open = true; };
        hd.onRead = [this](TcpId c) {
            char buf[4096];
            const int n = hub.read(c, buf, sizeof buf);
            in.append(buf, static_cast<std::size_t>(n));
        };
        hd.onDisconnect = [this](TcpId) { ended = true; };
        hd.onError = [this](TcpId, int code) { error = code; };
        id = hub.connect("127.0.0.1", port, hd);
    }
    ~RawPeer() { hub.discard(id); }
    void send(const std::string& bytes) { hub.write(id, bytes.data(), static_cast<int>(bytes.size())); }
    void send(const TNetzMsg& m) { send(wire(m)); }
    // The records received so far.
    std::vector<TNetzMsg> records() const {
        std::vector<TNetzMsg> out;
        for (std::size_t p = 0; p + kNetzMsgSize <= in.size(); p += kNetzMsgSize)
            out.push_back(DecodeNetzMsg(reinterpret_cast<const std::uint8_t*>(in.data() + p)));
        return out;
    }
    static std::string wire(const TNetzMsg& m) {
        std::uint8_t b[kNetzMsgSize];
        EncodeNetzMsg(m, b);
        return std::string(reinterpret_cast<const char*>(b), kNetzMsgSize);
    }
};

// A join request as a client builds it.
inline TNetzMsg joinRequest(int wanted, bool rejoin, const std::string& name) {
    TNetzMsg m;
    MakeNetzHeader(m, 0, "");
    m.kind = nkJoinReq;
    m.routing = rtToHost;
    m.slotBytes[0] = static_cast<std::int8_t>(wanted);
    m.slotFlags[0] = rejoin;
    m.text = name;
    return m;
}

// A client of host on hub under name, with its recorder, joined once it has its slot.
inline TNetz& joinHost(TcpHub& hub, TNetz& host, std::vector<std::unique_ptr<TNetz>>& clients,
                       std::vector<std::unique_ptr<Recorder>>& recs, const std::string& name) {
    clients.push_back(std::make_unique<TNetz>(hub));
    recs.push_back(std::make_unique<Recorder>());
    TNetz& c = *clients.back();
    recs.back()->attach(c);
    c.ownName = name;
    EXPECT_TRUE(c.c_create(host.listenPort(), "127.0.0.1", false));
    EXPECT_TRUE(pumpUntil(hub, [&] { return c.ownSlot != 0; }));
    return c;
}

// A host on slot 1 ("Hans") and the clients that join it, all on one hub.
struct Game {
    TcpHub hub;
    TNetz host{hub};
    Recorder hostRec;
    std::vector<std::unique_ptr<TNetz>> clients;
    std::vector<std::unique_ptr<Recorder>> recs;
    Game() {
        hostRec.attach(host);
        host.gamePort = 0;
        host.ownName = "Hans";
        EXPECT_TRUE(host.h_create(1, false));
    }
    TNetz& join(const std::string& name) { return joinHost(hub, host, clients, recs, name); }
    // A joined connection that only this test writes to and reads from.
    RawPeer& rawJoin(const std::string& name) {
        raws.push_back(std::make_unique<RawPeer>(hub, host.listenPort()));
        RawPeer& p = *raws.back();
        EXPECT_TRUE(pumpUntil(hub, [&] { return p.in.size() >= 124; }));
        p.send(joinRequest(0, false, name));
        EXPECT_TRUE(pumpUntil(hub, [&] { return p.records().size() >= 2; }));
        return p;
    }
    std::vector<std::unique_ptr<RawPeer>> raws;
};

}  // namespace hlc::nettest
