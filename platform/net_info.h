// Address look-ups of this machine and of the local network: the own IPv4 address, the
// name of an address, and the hosts of the kernel's neighbour table.
#pragma once

#include <string>
#include <vector>

namespace hlc {

// The own IPv4 address as dotted text: of the host name's addresses the last of the first
// 11; when those are all loopback addresses (as hosts files often make them), the first
// interface address that is not. Empty when the host name does not resolve.
std::string getlocalip();

// The host name of a dotted IPv4 address; empty when the address is not one or has no name.
std::string getipname(const std::string& ip);

// The addresses of the neighbour table's complete entries, in its order.
std::vector<std::string> NeighbourHosts();
// The same from the table's text (the layout of /proc/net/arp: a header line, then one
// entry per line: address, hardware type, flags, ...; flags 0 is an incomplete entry).
std::vector<std::string> NeighbourHostsFrom(const std::string& table);

}  // namespace hlc
