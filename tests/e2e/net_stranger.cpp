// net_stranger: a stranger on a game host's port. Each attack opens a connection of its own
// on 127.0.0.1, writes its bytes and watches for up to 2 s whether the host closes it:
//   garbage  124 bytes with no magic number, then 200 more
//   kick     a kick record of the leader's, naming slot 2
//   block    a checksum block of the leader's
//   rules    a rule string of the leader's
//   half     the first 62 bytes of a chat record, then nothing
// One line per attack: "<name> sent, closed by the host" or "<name> sent, left open".
// Usage: net_stranger PORT [ATTACK ...] (all five when none is named). Exit 1 when a
// connection cannot be made.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/netz_msg.h"
#include "platform/tcp_socket.h"
#include "platform/ticks.h"

using namespace hlc;

namespace {

std::string wire(const TNetzMsg& m) {
    std::uint8_t b[kNetzMsgSize];
    EncodeNetzMsg(m, b);
    return std::string(reinterpret_cast<const char*>(b), kNetzMsgSize);
}

// A record as the leading copy (slot 1, named "A") would send it.
TNetzMsg leaders(std::uint8_t kind, std::uint8_t sub) {
    TNetzMsg m;
    MakeNetzHeader(m, 1, "A");
    m.kind = kind;
    m.sub = sub;
    m.routing = rtAll;
    return m;
}

std::string bytesOf(const std::string& attack) {
    if (attack == "garbage") {
        std::string g;
        for (int i = 0; i < 324; ++i) g += static_cast<char>((i * 37 + 11) & 0xFF);
        return g;
    }
    if (attack == "kick") {
        TNetzMsg m = leaders(nkInfoPush, kSubKick);
        m.slotBytes[0] = 2;
        return wire(m);
    }
    if (attack == "block") {
        TNetzMsg m = leaders(nkInfoPush, kSubBlock);
        m.slotFlags[0] = 1;
        return wire(m);
    }
    if (attack == "rules") {
        TNetzMsg m = leaders(nkInfoPush, kSubSpielInfo);
        m.text = "2222222222222222222222222222222Fremdes Spiel";
        return wire(m);
    }
    if (attack == "half") {
        TNetzMsg m = leaders(nkChat, 0);
        m.text = "halber Satz";
        return wire(m).substr(0, kNetzMsgSize / 2);
    }
    return "";
}

// The outcome of one attack: -1 no connection, 0 left open, 1 closed by the host.
int attack(int port, const std::string& bytes) {
    TcpHub hub;
    bool connected = false, ended = false;
    TcpHandlers h;
    h.onConnect = [&](TcpId) { connected = true; };
    h.onRead = [&](TcpId c) {
        char buf[512];
        while (hub.read(c, buf, sizeof buf) > 0) {
        }
    };
    h.onDisconnect = [&](TcpId) { ended = true; };
    h.onError = [&](TcpId, int) { ended = true; };
    const TcpId c = hub.connect("127.0.0.1", port, h);
    if (c == 0) return -1;
    const std::int32_t start = SteadyTickCount();
    while (!connected && !ended && SteadyTickCount() - start < 5000) hub.poll(20);
    if (!connected) return -1;
    hub.write(c, bytes.data(), static_cast<int>(bytes.size()));
    const std::int32_t sent = SteadyTickCount();
    while (!ended && SteadyTickCount() - sent < 2000) hub.poll(20);
    if (!ended) hub.discard(c);
    return ended ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: net_stranger PORT [garbage|kick|block|rules|half ...]\n");
        return 1;
    }
    const int port = std::atoi(argv[1]);
    std::vector<std::string> attacks(argv + 2, argv + argc);
    if (attacks.empty()) attacks = {"garbage", "kick", "block", "rules", "half"};
    for (const std::string& a : attacks) {
        const std::string bytes = bytesOf(a);
        if (bytes.empty()) {
            std::printf("%s: no such attack\n", a.c_str());
            return 1;
        }
        const int r = attack(port, bytes);
        if (r < 0) {
            std::printf("%s: no connection to port %d\n", a.c_str(), port);
            return 1;
        }
        std::printf("%s sent, %s\n", a.c_str(), r ? "closed by the host" : "left open");
        std::fflush(stdout);
    }
    return 0;
}
