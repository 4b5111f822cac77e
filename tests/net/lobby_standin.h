// A stand-in lobby server for tests, on its own thread: HTTP GET .../server.php with
// ACTION, PARAM1 and LOCAL on 127.0.0.1:P answered "id|payload", and the binary mode on
// P + 1 answering a request record with entry records and a closing "END" record. Each
// action can be given a payload and a fault.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/tcp_socket.h"

namespace hlc::nettest {

enum class LobbyFault {
    None,
    WrongId,     // the id of the next action
    NoBar,       // ten digits and the payload, no "|" (HTTP)
    Silent,      // the request is read and never answered, until releaseHeld()
    Late,        // the reply goes out after the fault's delay (real time)
    WrongMagic,  // the first reply record carries a wrong magic number (binary)
    NotFound,    // HTTP status 404
    Redirect,    // HTTP status 302 to a file address
};

// One request the stand-in received.
struct LobbyHit {
    bool binary = false;
    std::string action, param1, local;
    std::string sender;  // binary: the record's sender
    int kind = 0;        // binary: the record's kind
};

class LobbyStandIn {
public:
    LobbyStandIn() = default;
    ~LobbyStandIn();
    LobbyStandIn(const LobbyStandIn&) = delete;
    LobbyStandIn& operator=(const LobbyStandIn&) = delete;

    // Listens on a free port P with P + 1 free as well; false when none was found.
    bool start();
    void stop();
    int port() const { return port_; }
    int binaryPort() const { return port_ + 1; }
    // "http://127.0.0.1:P/kelvarro/server.php"
    std::string base() const;

    // The payload of an action (its "#"-separated entries in binary mode); GET_STATE
    // answers "OK" unless set. The payload is taken when the request arrives.
    void setPayload(const std::string& action, const std::string& payload);
    // A fault for one action, or for every action without its own with "".
    void setFault(const std::string& action, LobbyFault fault, int delayMs = 0);
    // Closes the connections held by Silent.
    void releaseHeld();

    // The lobby's lists. Server list entries naming this stand-in: an HTTP lobby at
    // base(), and a binary lobby "127.0.0.1:P" (its records on P + 1).
    std::string httpServerEntry(const std::string& name, int type = 0, int interval = 10) const;
    std::string binaryServerEntry(const std::string& name, int interval = 10) const;
    // A list of n entries "nameI|I|0|0|textI" (a fault list with n = 202).
    static std::string listOf(int n, const std::string& name);
    // The games of a room, named by their host's address: CREATE with PARAM1 = room adds
    // the caller's, CLOSE with PARAM1 = 1 withdraws it; GET_GAMELIST answers them (with
    // their description) unless a payload is set. GET_IP answers the caller's address.
    void addGame(int room, const std::string& host, const std::string& text = "");
    std::vector<std::string> gamesOf(int room) const;

    std::vector<LobbyHit> hits() const;
    int heldCount() const;
    // Waits (real time, bounded) until n requests have arrived.
    bool waitHits(std::size_t n, int ms = 5000) const;

private:
    struct Conn {
        bool binary = false;
        std::string in;
        bool answered = false;
        bool held = false;
        std::int32_t dueAt = 0;  // Late: when the reply goes out
        std::string out;         // the reply waiting for dueAt
    };
    struct Fault {
        LobbyFault fault = LobbyFault::None;
        int delayMs = 0;
    };
    void loop();
    void onRead(TcpId c);
    void drop(TcpId c);
    void answerHttp(TcpId c, Conn& k);
    void answerBinary(TcpId c, Conn& k);
    std::string payloadOf(const std::string& action) const;
    // The payload with the lobby's own lists, for a caller at this address.
    std::string lobbyPayload(const LobbyHit& hit, const std::string& caller);
    Fault faultOf(const std::string& action) const;
    void send(TcpId c, Conn& k, const std::string& bytes, const Fault& f);

    TcpHub hub_;  // the server thread's alone once started
    TcpId http_ = 0, binary_ = 0;
    int port_ = 0;
    std::map<TcpId, Conn> conns_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> release_{false};
    mutable std::mutex mutex_;  // guards what follows
    std::map<std::string, std::string> payloads_;
    struct Game {
        int room = 0;
        std::string host, text;
    };
    std::vector<Game> games_;
    std::map<std::string, Fault> faults_;
    std::vector<LobbyHit> hits_;
    int held_ = 0;
};

}  // namespace hlc::nettest
