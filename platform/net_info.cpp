// Address look-ups with getaddrinfo, getnameinfo and getifaddrs; the neighbour table from
// the kernel's /proc/net/arp.
#include "platform/net_info.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hlc {

namespace {

// Answers three questions about the network from the system's resolver, interface list and
// neighbour table. Failures come back as an empty string or list, with no error code. Parsing the
// table is kept apart from reading it, so it works on any text of that layout.
constexpr int kAddressesLooked = 11;

bool loopback(const in_addr& a) { return (ntohl(a.s_addr) >> 24) == 127; }

std::string dotted(const in_addr& a) {
    char buf[INET_ADDRSTRLEN] = {};
    return inet_ntop(AF_INET, &a, buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string firstInterfaceAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string found;
    for (ifaddrs* i = list; i && found.empty(); i = i->ifa_next) {
        // An interface can be listed without an address, so the null test must come first.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const in_addr a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr;
        if (!loopback(a)) found = dotted(a);
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

std::string getlocalip() {
    // One byte more than gethostname may fill, so the name stays terminated even when it is cut
    // off.
    char name[65] = {};
    if (gethostname(name, 64) != 0) return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Fixing the socket type keeps the resolver from listing each address once per type, which
    // would use up the limit below.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &res) != 0 || !res) return {};
    in_addr last{};
    bool allLoopback = true;
    int n = 0;
    for (addrinfo* r = res; r && n < kAddressesLooked; r = r->ai_next, ++n) {
        last = reinterpret_cast<const sockaddr_in*>(r->ai_addr)->sin_addr;
        allLoopback = allLoopback && loopback(last);
    }
    freeaddrinfo(res);
    // One address outside 127.x among those looked at is enough to skip this, even if the last one
    // is loopback.
    if (allLoopback) {
        const std::string other = firstInterfaceAddress();
        if (!other.empty()) return other;
    }
    // Also reached with a loopback address when no interface offers a better one.
    return dotted(last);
}

std::string getipname(const std::string& ip) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    if (inet_pton(AF_INET, ip.c_str(), &a.sin_addr) != 1) return {};
    char host[NI_MAXHOST] = {};
    // NI_NAMEREQD makes a nameless address fail; otherwise its digits would come back as the name.
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&a), sizeof a, host, sizeof host, nullptr, 0, NI_NAMEREQD) != 0)
        return {};
    return host;
}

std::vector<std::string> NeighbourHostsFrom(const std::string& table) {
    std::vector<std::string> hosts;
    std::istringstream in(table);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string address, type, flags;
        if (!(f >> address >> type >> flags)) continue;
        in_addr a{};
        if (inet_pton(AF_INET, address.c_str(), &a) != 1) continue;
        // Flags are hexadecimal text such as 0x2; base 16 accepts the 0x prefix.
        if (std::strtol(flags.c_str(), nullptr, 16) == 0) continue;
        hosts.push_back(address);
    }
    return hosts;
}

std::vector<std::string> NeighbourHosts() {
    std::ifstream f("/proc/net/arp");
    if (!f) return {};
    std::ostringstream text;
    text << f.rdbuf();
    return NeighbourHostsFrom(text.str());
}

}  // namespace hlc
