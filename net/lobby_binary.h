// The lobby's binary mode: a request address packed into one network record, sent over a
// plain TCP connection and answered by one record per list entry and a closing "END"
// record, turned back into the "id|entry#entry" text of the HTTP servers. Runs in the
// request's worker thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/netz_msg.h"
#include "platform/checked_array.h"
#include "platform/tcp_socket.h"

namespace hlc {

inline constexpr int kLobbyBinaryExchangeMs = 7050;  // one exchange's own limit
inline constexpr int kLobbyMaxPairs = 6;             // name=value pairs of a query
inline constexpr int kLobbyMaxRecords = 101;         // entry records kept of one reply
inline constexpr int kLobbyBinaryKind = nkLobby;     // the kind of a sent request

// The check id of a lobby action, without regard to case; 0 for none or an unknown one.
int LobbyActionCode(std::string_view action);

// An address host?name=value&name=value taken apart.
class TLobbyQuery {
public:
    explicit TLobbyQuery(std::string address) : rest_(std::move(address)) {}
    // The text up to the first delimiter, which is consumed; the whole rest without one.
    std::string SplitToken(char delimiter);
    // Splits the rest into pairs; false on a seventh pair.
    bool SplitPairs();
    // The first pair's value whose name matches without regard to case; empty when none.
    std::string QueryValue(std::string_view name) const;
    const std::string& rest() const { return rest_; }

private:
    std::string rest_;
    std::vector<std::pair<std::string, std::string>> pairs_;
};

// Builds a request record from host?query: sub the action code, text "param1" (the host
// in host mode), byte 11 a one-digit "local". False when the query has more than six pairs.
bool EncodeQuery(const std::string& address, bool hostMode, TNetzMsg& out);

// Reads at most the bytes missing to one record from the connection into buffer.
// 1: a complete record with both magic numbers right is in out; 2: a complete record
// with a wrong magic number; else minus the bytes held of an incomplete one.
inline constexpr int kReassembleBuffer = 400;
int ReassembleRecord(std::uint8_t (&buffer)[kReassembleBuffer], std::int32_t& fill, TcpHub& hub, TcpId socket,
                     TNetzMsg& out);

// One exchange with a binary lobby server, on a socket hub of its own.
class TSimpleCS {
public:
    // Connects, sends the request once connected and collects the reply until the closing
    // record, an error, the time-out (steady clock) or stop. True when it ended with the
    // closing record and without error; reply then holds build_reply().
    bool run(const TNetzMsg& request, const std::string& host, int timeoutMs, int port,
             const std::atomic<bool>* stop = nullptr);
    std::string build_reply() const;

    void on_connect();
    void on_read();
    void on_error();
    void on_disconnect();

    TcpHub hub;
    TcpId socket = 0;
    TArray1<TNetzMsg, kLobbyMaxRecords> records{};
    std::int32_t count = 0;
    std::string reply;
    std::int32_t checkId = 0;
    std::uint8_t buffer[kReassembleBuffer] = {};
    std::int32_t fill = 0;
    std::int32_t state = 0;  // 1 connecting, 2 connected, 3 request sent
    bool done = false;
    bool error = false;
};

// The binary counterpart of the HTTP client: get(address) fills the reply text and flags,
// which the waiting main thread reads (the reply once done is set).
class TPseudoNMHttp {
public:
    void get(const std::string& address, const std::string& playerName);
    // From any thread: ends a running exchange with the error flag.
    void stop() { stop_ = true; }

    std::int32_t port = 0;  // the lobby server's port + 1
    std::string reply;      // written before done is set, never after
    std::atomic<bool> done{false};
    std::atomic<bool> error{false};

private:
    std::atomic<bool> stop_{false};
};

}  // namespace hlc
