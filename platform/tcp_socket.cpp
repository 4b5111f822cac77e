// TcpHub on POSIX sockets: non-blocking IPv4 TCP, events from poll(2) with a zero wait.
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace hlc {

// Runs non-blocking TCP connections, known to callers by id, and reports their progress through
// handlers called from poll(). listen() and connect() add entries to conns_, and write() queues
// bytes that flush() sends. When sending fails, the socket is closed at once but only errorDue or
// disconnectDue is set; the next poll() has pollOne() remove the entry and call the handler. A
// handler may itself remove connections, so an id is looked up again after one has run. System
// errors are translated into the numeric codes given to callers.
int TcpErrorCode(int err) {
    switch (err) {
        case ECONNREFUSED: return kTcpRefused;
        case ECONNABORTED: return kTcpAborted;
        case ECONNRESET: return 10054;
        case ETIMEDOUT: return kTcpTimedOut;
        case EHOSTUNREACH: return kTcpUnreachable;
        case ENETUNREACH: return 10051;
        case EADDRINUSE: return 10048;
        case EADDRNOTAVAIL: return 10049;
        case EACCES: return 10013;
        case ENOBUFS:
        case ENOMEM: return kTcpNoBuffers;
        default: return kTcpOtherError;
    }
}

namespace {

// These errors mean that the other side has ended the connection; they are reported as a
// disconnect instead of an error.
bool peerGone(int err) { return err == ECONNRESET || err == EPIPE || err == ENOTCONN; }

// Turns off the delay that gathers small writes into larger packets, so short messages leave at
// once.
void noDelay(int fd) {
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

std::string addressText(const sockaddr_in& a) {
    char buf[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a.sin_addr, buf, sizeof buf);
    return buf;
}

}  // namespace

TcpHub::~TcpHub() {
    for (auto& [id, c] : conns_)
        if (c.fd >= 0) ::close(c.fd);
}

TcpId TcpHub::add(Conn c) {
    const TcpId id = next_++;
    conns_.emplace(id, std::move(c));
    return id;
}

TcpHub::Conn* TcpHub::find(TcpId id) {
    auto it = conns_.find(id);
    return it == conns_.end() ? nullptr : &it->second;
}

const TcpHub::Conn* TcpHub::find(TcpId id) const {
    auto it = conns_.find(id);
    return it == conns_.end() ? nullptr : &it->second;
}

TcpId TcpHub::listen(int port, const TcpHandlers& handlers, int* error) {
    // The error code is worked out before the socket is closed, since closing may change errno.
    // The resulting id 0 stands for failure.
    auto fail = [&](int err, int fd) {
        if (error) *error = TcpErrorCode(err);
        if (fd >= 0) ::close(fd);
        return TcpId(0);
    };
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail(errno, -1);
    // a replacement host listens again on the port of a host that just went away
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    // Checked before bind() because the cast above keeps only 16 bits: 70000 would become port
    // 4464. Port 0 is allowed and lets the system choose; localPort() then tells which.
    if (port < 0 || port > 65535) return fail(EINVAL, fd);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return fail(errno, fd);
    if (::listen(fd, 16) != 0) return fail(errno, fd);
    if (error) *error = 0;
    Conn c;
    c.fd = fd;
    c.state = State::Listening;
    // Accepted connections share this one copy of the handlers, which therefore outlives the
    // listener if need be.
    c.handlers = std::make_shared<const TcpHandlers>(handlers);
    return add(std::move(c));
}

TcpId TcpHub::connect(const std::string& host, int port, const TcpHandlers& handlers) {
    Conn c;
    c.handlers = std::make_shared<const TcpHandlers>(handlers);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (port < 1 || port > 65535 || ::getaddrinfo(host.c_str(), nullptr, &hints, &res) != 0 || !res) {
        // the outcome of a connection always comes later, an unknown host included
        c.errorDue = kTcpHostUnknown;
        return add(std::move(c));
    }
    // Takes the first address found, copied out because the list is freed next.
    sockaddr_in a = *reinterpret_cast<const sockaddr_in*>(res->ai_addr);
    ::freeaddrinfo(res);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Only here does connect() give 0 and leave no entry, so no handler will report the failure.
    if (fd < 0) return 0;
    noDelay(fd);
    c.fd = fd;
    c.state = State::Connecting;
    // EINPROGRESS is the normal start of a non-blocking connection. Even one that succeeds at once
    // stays Connecting, so onConnect comes from poll() and never from inside this call.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
        c.errorDue = TcpErrorCode(errno);
        ::close(fd);
        c.fd = -1;
        c.state = State::Ended;
    }
    return add(std::move(c));
}

// Gives the number of bytes that can be read without waiting; 0 also covers an unknown id and a
// connection that is not open.
int TcpHub::available(TcpId id) const {
    const Conn* c = find(id);
    if (!c || c->fd < 0 || c->state != State::Open) return 0;
    int n = 0;
    if (::ioctl(c->fd, FIONREAD, &n) != 0) return 0;
    return n;
}

int TcpHub::read(TcpId id, void* buf, int max) {
    Conn* c = find(id);
    if (!c || c->fd < 0 || c->state != State::Open || max <= 0) return 0;
    // A 0 from this method may mean no data, a closed peer or an error; pollOne() finds out which
    // and reports it.
    const ssize_t r = ::recv(c->fd, buf, static_cast<std::size_t>(max), MSG_DONTWAIT);
    return r > 0 ? static_cast<int>(r) : 0;
}

// Sends as much of the queue as the socket accepts. True means the connection still stands, even
// with bytes left over; poll() then waits for room and calls this again. False means an unknown id
// or a connection that has just ended.
bool TcpHub::flush(TcpId id) {
    Conn* c = find(id);
    while (c && !c->out.empty()) {
        const ssize_t r = ::send(c->fd, c->out.data(), c->out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r > 0) {
            // A send may take only part: 1000 queued bytes with 600 accepted leave 400 for the
            // next round.
            c->out.erase(0, static_cast<std::size_t>(r));
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
        // A send that takes nothing without an error is treated as a broken pipe.
        const int err = r < 0 ? errno : EPIPE;
        if (peerGone(err)) {
            ::close(c->fd);
            c->fd = -1;
            c->state = State::Ended;
            c->disconnectDue = true;
        } else {
            ::close(c->fd);
            c->fd = -1;
            c->state = State::Ended;
            c->errorDue = TcpErrorCode(err);
        }
        c->out.clear();
        return false;
    }
    return c != nullptr;
}

bool TcpHub::write(TcpId id, const void* data, int n) {
    Conn* c = find(id);
    if (!c || c->fd < 0 || c->state != State::Open || n < 0) return false;
    // The limit applies to the bytes already queued plus the new ones, before anything is sent.
    if (static_cast<long>(c->out.size()) + n > kMaxQueued) {
        // the peer takes nothing: give the connection up rather than hold everything
        ::close(c->fd);
        c->fd = -1;
        c->state = State::Ended;
        c->out.clear();
        c->errorDue = kTcpNoBuffers;
        return false;
    }
    c->out.append(static_cast<const char*>(data), static_cast<std::size_t>(n));
    // Tries to send at once, so the queue holds only what the system did not take.
    return flush(id);
}

// Ends an open connection after one last attempt to send its queue; what does not fit is dropped.
// The entry stays until poll() has reported the end. A listener or a pending connection is removed
// at once, without a handler call.
void TcpHub::close(TcpId id) {
    Conn* c = find(id);
    if (!c) return;
    if (c->state == State::Open) {
        if (!c->out.empty()) flush(id);
        // flush() may have closed the socket but never removes the entry, so this lookup succeeds
        // and fd may be -1.
        c = find(id);
        if (c->fd >= 0) ::close(c->fd);
        c->fd = -1;
        c->state = State::Ended;
        c->out.clear();
        // a local close is reported like the peer's
        if (!c->errorDue) c->disconnectDue = true;
        return;
    }
    // a disconnect already due still arrives; anything else goes quietly
    if (c->state == State::Ended && c->disconnectDue) return;
    discard(id);
}

// Removes the connection immediately, dropping queued bytes and any report still due.
void TcpHub::discard(TcpId id) {
    Conn* c = find(id);
    if (!c) return;
    if (c->fd >= 0) ::close(c->fd);
    conns_.erase(id);
}

void TcpHub::reset(TcpId id) {
    Conn* c = find(id);
    if (!c) return;
    if (c->fd >= 0) {
        // Lingering with a time of 0 makes the close send a reset and drop unsent data, in place
        // of the orderly shutdown.
        linger l{};
        l.l_onoff = 1;
        l.l_linger = 0;
        ::setsockopt(c->fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    discard(id);
}

bool TcpHub::exists(TcpId id) const { return find(id) != nullptr; }

bool TcpHub::connected(TcpId id) const {
    const Conn* c = find(id);
    return c && c->state == State::Open;
}

int TcpHub::localPort(TcpId id) const {
    const Conn* c = find(id);
    if (!c || c->fd < 0) return 0;
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getsockname(c->fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return 0;
    return ntohs(a.sin_port);
}

std::string TcpHub::localAddress(TcpId id) const {
    const Conn* c = find(id);
    if (!c || c->fd < 0) return {};
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getsockname(c->fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return {};
    return addressText(a);
}

std::string TcpHub::peerAddress(TcpId id) const {
    const Conn* c = find(id);
    if (!c || c->fd < 0) return {};
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getpeername(c->fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return {};
    return addressText(a);
}

int TcpHub::queuedBytes(TcpId id) const {
    const Conn* c = find(id);
    return c ? static_cast<int>(c->out.size()) : 0;
}

void TcpHub::endWithDisconnect(TcpId id) {
    Conn* c = find(id);
    if (!c) return;
    // This copy keeps the handlers alive once the entry is gone. Erasing before the call means
    // that exists(id) is already false inside the handler.
    const auto h = c->handlers;
    if (c->fd >= 0) ::close(c->fd);
    conns_.erase(id);
    if (h && h->onDisconnect) h->onDisconnect(id);
}

void TcpHub::endWithError(TcpId id, int code) {
    Conn* c = find(id);
    if (!c) return;
    const auto h = c->handlers;
    if (c->fd >= 0) ::close(c->fd);
    conns_.erase(id);
    if (h && h->onError) h->onError(id, code);
}

// Handles one connection's turn. Reports that are due come first, as their socket may already be
// closed; otherwise the state decides what revents means.
void TcpHub::pollOne(TcpId id, short revents) {
    Conn* c = find(id);
    if (!c) return;
    if (c->disconnectDue) return endWithDisconnect(id);
    if (c->errorDue) return endWithError(id, c->errorDue);
    const auto h = c->handlers;
    // Marks the connection busy while its handler runs, so a poll() called from inside the handler
    // skips it. The second lookup is needed because the handler may have discarded it.
    auto call = [&](TcpId target, const std::function<void(TcpId)>& f) {
        Conn* t = find(target);
        if (!t || !f) return;
        t->busy = true;
        f(target);
        if (Conn* after = find(target)) after->busy = false;
    };
    switch (c->state) {
        case State::Listening: {
            if (!(revents & POLLIN)) return;
            // Accepts at most 16 connections per turn, so a rush of callers cannot starve the
            // others; the rest wait in the system's queue for the next poll(). The listener is
            // looked up each time because onConnect may have closed it.
            for (int k = 0; k < 16; ++k) {
                Conn* l = find(id);
                if (!l || l->fd < 0) return;
                const int fd = ::accept4(l->fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) return;
                noDelay(fd);
                Conn nc;
                nc.fd = fd;
                nc.state = State::Open;
                nc.handlers = h;
                const TcpId nid = add(std::move(nc));
                call(nid, h->onConnect);
            }
            return;
        }
        case State::Connecting: {
            if (!(revents & (POLLOUT | POLLERR | POLLHUP))) return;
            // Being writable only says that the attempt has finished; SO_ERROR tells whether it
            // succeeded.
            int err = 0;
            socklen_t len = sizeof err;
            ::getsockopt(c->fd, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err != 0) return endWithError(id, TcpErrorCode(err));
            c->state = State::Open;
            call(id, h->onConnect);
            return;
        }
        case State::Open: {
            // Sending comes first; if it ends the connection, the report waits for the next
            // poll().
            if ((revents & POLLOUT) && !c->out.empty() && !flush(id)) return;
            if (!(revents & (POLLIN | POLLHUP | POLLERR))) return;
            if (available(id) > 0) return call(id, h->onRead);
            char b;
            c = find(id);
            if (!c || c->fd < 0) return;
            // Readable with no bytes available usually means the peer has closed. Peeking confirms
            // this without consuming a byte that arrived in the meantime: 0 is the end of the
            // stream.
            const ssize_t r = ::recv(c->fd, &b, 1, MSG_PEEK | MSG_DONTWAIT);
            if (r > 0) return call(id, h->onRead);
            if (r == 0) return endWithDisconnect(id);
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            // a reset or broken pipe from the peer ends the connection like a close
            if (peerGone(errno)) return endWithDisconnect(id);
            return endWithError(id, TcpErrorCode(errno));
        }
        case State::Ended: return;
    }
}

// Works on a snapshot of the ids, so connections added by handlers wait for the next call. Returns
// how many connections had something to report.
int TcpHub::poll(int waitMs) {
    std::vector<TcpId> ids;
    std::vector<pollfd> fds;
    ids.reserve(conns_.size());
    fds.reserve(conns_.size());
    for (const auto& [id, c] : conns_) {
        if (c.busy) continue;
        // A report that is already due must not wait for socket activity.
        if (c.disconnectDue || c.errorDue) waitMs = 0;
        // An entry without a socket keeps fd -1, which the system call ignores; it still takes a
        // place so that ids and fds match by index.
        pollfd p{-1, 0, 0};
        if (c.fd >= 0) {
            p.fd = c.fd;
            if (c.state == State::Listening || c.state == State::Open) p.events |= POLLIN;
            // Writability is watched only while connecting or with bytes queued; an idle open
            // socket is nearly always writable and would end every wait at once.
            if (c.state == State::Connecting || (c.state == State::Open && !c.out.empty())) p.events |= POLLOUT;
        }
        ids.push_back(id);
        fds.push_back(p);
    }
    if (ids.empty()) return 0;
    ::poll(fds.data(), fds.size(), waitMs > 0 ? waitMs : 0);
    int events = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // An earlier handler in this loop may have removed this connection or changed its flags,
        // so both are read afresh.
        Conn* c = find(ids[i]);
        if (!c || c->busy) continue;
        const bool due = c->disconnectDue || c->errorDue || fds[i].revents != 0;
        if (!due) continue;
        ++events;
        pollOne(ids[i], fds[i].revents);
    }
    return events;
}

}  // namespace hlc
