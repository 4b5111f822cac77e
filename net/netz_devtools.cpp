// What the developer tools read of a transport: a slot connection's addresses and the log.
#include "net/netz.h"
#include "platform/registry.h"

namespace hlc {

bool TNetz::connection_info(int slot, TConnectionInfo& out) {
    out = {};
    if (slot < 1 || slot > 8) return false;
    const TcpId c = slots[slot].connection;
    if (c == 0 || !hub.connected(c)) return false;
    out.localHost = ReadRegistryValue("Computername", "");
    out.localAddr = hub.localAddress(c);
    // no name lookup: the other side is named by its address
    out.remoteHost = hub.peerAddress(c);
    out.remoteAddr = out.remoteHost;
    return true;
}

std::string TNetz::log_line(int index) {
    const auto& lines = memo->lines();
    if (index < 0 || index >= static_cast<int>(lines.size())) return {};
    return lines[static_cast<std::size_t>(index)];
}

}  // namespace hlc
