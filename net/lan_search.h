// The search for games on the local network: the candidate computers, one probe
// connection that reads a host's game description, and the search over all candidates.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/tcp_socket.h"

namespace hlc {

inline constexpr int kMaxLanComputers = 513;
inline constexpr int kLanProbeTimeout = 6000;

// The candidates: the hosts of the neighbour table, then those of the setting
// "LanHosts=" (blank or comma separated) of data/settings/registry.txt under workdir; the
// setting "LanNeighbours=0" leaves the neighbour table out. The list is cleared first and
// holds at most 513 names. True: the candidates could be gathered.
bool getlancomputers(std::vector<std::string>& list, const std::string& workdir);

// The one-line description of a game in set-up from the game description record's bytes;
// empty (and why in *fault) when the bytes are no such record or its rules are malformed.
std::string LanGameLine(const std::uint8_t* bytes, int count, std::string* fault = nullptr);

// One probe connection.
class tSimpleConnector {
public:
    // pass: one pass of the waiting loop (the application's modal frame pass when it
    // exists, else a poll of the hub); log: where a refused answer is told.
    explicit tSimpleConnector(TcpHub& hub);
    ~tSimpleConnector();
    tSimpleConnector(const tSimpleConnector&) = delete;
    tSimpleConnector& operator=(const tSimpleConnector&) = delete;

    // The description of the game on host, empty when none answered within timeout ms.
    std::string probe(const std::string& host, int port, int timeout);

    std::function<void()> pass;
    std::function<void(const std::string&)> log;
    bool answered = false;
    bool finished = false;
    std::string description;

private:
    void readable(TcpId c);
    TcpHub& hub_;
    TcpId id_ = 0;
};

// Probes every non-empty candidate in order on port with timeout ms each; every answer
// goes to descriptions (cleared first) and its candidate to hosts. False when a failure
// broke the search off.
bool searchlangames(std::vector<std::string>& descriptions, std::vector<std::string>& hosts,
                    const std::vector<std::string>& candidates, int timeout, int port, TcpHub& hub);

}  // namespace hlc
