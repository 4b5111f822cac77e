// Non-blocking TCP connections whose events (connected, readable, closed, failed) are
// polled with the window's messages, on POSIX sockets.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace hlc {

// A connection or listening socket of a TcpHub; 0 is none. Ids are never reused.
using TcpId = std::int32_t;

// Error codes of the error event, as the game's network code knows them.
inline constexpr int kTcpAborted = 10053;      // the connection was aborted here
inline constexpr int kTcpNoBuffers = 10055;    // the peer takes nothing and the queue is full
inline constexpr int kTcpTimedOut = 10060;
inline constexpr int kTcpRefused = 10061;
inline constexpr int kTcpUnreachable = 10065;
inline constexpr int kTcpHostUnknown = 11001;
inline constexpr int kTcpOtherError = 10050;

// The code of a socket errno.
int TcpErrorCode(int err);

struct TcpHandlers {
    // A client socket's connection stands; for a listener, a connection was accepted (id).
    std::function<void(TcpId)> onConnect;
    // Bytes wait on the connection; raised again on every poll while some do.
    std::function<void(TcpId)> onRead;
    // The connection ended: closed or reset by the peer, or closed here with close().
    std::function<void(TcpId)> onDisconnect;
    // Connecting failed, or the connection broke otherwise; the connection is gone after it.
    std::function<void(TcpId, int code)> onError;
};

class TcpHub {
public:
    TcpHub() = default;
    ~TcpHub();  // closes every socket without events
    TcpHub(const TcpHub&) = delete;
    TcpHub& operator=(const TcpHub&) = delete;

    // Listens on every interface (SO_REUSEADDR); port 0 takes a free one (localPort).
    // Accepted connections get these handlers. 0 on failure, with the code in *error.
    TcpId listen(int port, const TcpHandlers& handlers, int* error = nullptr);
    // Starts connecting; the outcome arrives as onConnect or onError. A host name that
    // does not resolve gives the error event with kTcpHostUnknown. 0 when no socket opens.
    TcpId connect(const std::string& host, int port, const TcpHandlers& handlers);

    // Bytes waiting to be read; 0 for none or an unknown id.
    int available(TcpId id) const;
    // Reads at most max bytes without waiting; the count read, 0 when none wait.
    int read(TcpId id, void* buf, int max);
    // Sends n bytes; what the socket does not take at once stays queued for this connection
    // and goes out, in order, on later polls. False when the connection is gone or broke.
    bool write(TcpId id, const void* data, int n);
    // Closes the socket at once; an open connection gets its disconnect event on a later
    // poll, a listener or a connection still connecting goes without an event.
    void close(TcpId id);
    // Closes without any event (its owner goes away).
    void discard(TcpId id);
    // Closes with linger 0, without any event: the peer sees a reset, as when a program is
    // killed with unread bytes.
    void reset(TcpId id);

    bool exists(TcpId id) const;
    bool connected(TcpId id) const;
    int localPort(TcpId id) const;
    std::string localAddress(TcpId id) const;  // dotted address of this side
    std::string peerAddress(TcpId id) const;   // dotted address of the other side
    int queuedBytes(TcpId id) const;           // bytes still waiting to be sent
    bool empty() const { return conns_.empty(); }

    // Delivers the events that are due; answers how many. May be called from inside a
    // handler (a modal wait): a connection whose handler runs gets no event until it returns.
    // waitMs: how long to wait for an event when none is due (a worker thread's loop).
    int poll(int waitMs = 0);

    // A connection is closed with unsent bytes once more than this waits for it.
    static constexpr int kMaxQueued = 4 << 20;

private:
    enum class State : std::uint8_t { Listening, Connecting, Open, Ended };
    struct Conn {
        int fd = -1;
        State state = State::Ended;
        std::shared_ptr<const TcpHandlers> handlers;
        std::string out;      // bytes the socket has not taken yet
        bool busy = false;    // one of its handlers runs
        bool disconnectDue = false;
        int errorDue = 0;
    };
    TcpId add(Conn c);
    Conn* find(TcpId id);
    const Conn* find(TcpId id) const;
    void endWithDisconnect(TcpId id);
    void endWithError(TcpId id, int code);
    bool flush(TcpId id);
    void pollOne(TcpId id, short revents);

    std::map<TcpId, Conn> conns_;
    TcpId next_ = 1;
};

}  // namespace hlc
