// Address look-ups: the own address, names of addresses and the neighbour table's hosts.
#include <gtest/gtest.h>
#include <arpa/inet.h>

#include "platform/net_info.h"

namespace hlc {
namespace {

// Feeds a fixed neighbour table to the parser, then asks the running machine for its own address
// and for names. The second test depends on the host, so it checks only the form of those answers.
TEST(NetInfo, NeighbourTableTakesCompleteIpv4Entries) {
    const std::string table =
        "IP address       HW type     Flags       HW address            Mask     Device\n"
        "192.168.1.1      0x1         0x2         aa:bb:cc:dd:ee:ff     *        eth0\n"
        "192.168.1.7      0x1         0x0         00:00:00:00:00:00     *        eth0\n"
        "kaputt\n"
        "not-an-address   0x1         0x2         aa:bb:cc:dd:ee:01     *        eth0\n"
        "10.0.0.5         0x1         0x6         aa:bb:cc:dd:ee:02     *        wlan0\n";
    // Flag bit 0x2 marks a complete entry: 0x2 and 0x6 carry it, 0x0 does not. The short line and
    // the non-numeric address are skipped without ending the parse.
    EXPECT_EQ(NeighbourHostsFrom(table), (std::vector<std::string>{"192.168.1.1", "10.0.0.5"}));
    EXPECT_TRUE(NeighbourHostsFrom("").empty());
}

TEST(NetInfo, OwnAddressAndNames) {
    const std::string ip = getlocalip();
    in_addr a{};
    // A machine without a network may have no address, so empty is accepted.
    if (!ip.empty()) {
        EXPECT_EQ(inet_pton(AF_INET, ip.c_str(), &a), 1) << ip;
    }
    EXPECT_EQ(getipname("kein.punkt"), "");
    EXPECT_EQ(getipname(""), "");
    EXPECT_NE(getipname("127.0.0.1"), "");
}

}  // namespace
}  // namespace hlc
