// The stand-in lobby server's thread, its HTTP and binary answers and its faults.
#include "tests/net/lobby_standin.h"

#include <chrono>
#include <cstdlib>

#include "net/lobby_binary.h"
#include "net/netz_msg.h"
#include "platform/ticks.h"

namespace hlc::nettest {

namespace {

// Runs a small lobby server on one background thread that polls a socket hub, gathers each
// connection's bytes and answers one request per connection, as HTTP on port P or as fixed-size
// records on P + 1. Both forms build a hit, log it, look up the action's fault, take the payload
// from the same source and hand the bytes to send(), which writes, delays or withholds them. The
// connection table and, after the start, the hub belong to that thread. Payloads, faults, games,
// hits and the held count are shared with the test's thread under mutex_, while stopping and
// releasing go through atomics.
const char* const kActionNames[] = {"GET_SERVERLIST", "GET_ROOMLIST", "GET_GAMELIST", "GET_IP",
                                    "GET_STATE",      "CREATE",       "CLOSE",        "IPREFRESH",
                                    "REBOOT",         "ADDSERVER",    "GET_STATE2"};

// Reverse lookup by trying each name in kActionNames. An unlisted code gives "", for which
// faultOf() finds the fault set for "".
std::string actionName(int code) {
    for (const char* n : kActionNames)
        if (LobbyActionCode(n) == code) return n;
    return "";
}

// An empty payload gives no entries, but an empty piece beside a "#" counts as one: "a#b" gives
// "a" and "b", "a#" gives "a" and "".
std::vector<std::string> entriesOf(const std::string& payload) {
    std::vector<std::string> out;
    if (payload.empty()) return out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t p = payload.find('#', from);
        out.push_back(payload.substr(from, p == std::string::npos ? std::string::npos : p - from));
        if (p == std::string::npos) return out;
        from = p + 1;
    }
}

std::string wire(const TNetzMsg& m) {
    std::uint8_t b[kNetzMsgSize];
    EncodeNetzMsg(m, b);
    // The explicit length keeps zero bytes inside the record, which a plain C string conversion
    // would cut at.
    return std::string(reinterpret_cast<const char*>(b), kNetzMsgSize);
}

}  // namespace

// The thread uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it is joined first.
LobbyStandIn::~LobbyStandIn() { stop(); }

bool LobbyStandIn::start() {
    TcpHandlers h, b;
    h.onConnect = [this](TcpId c) { conns_[c].binary = false; };
    b.onConnect = [this](TcpId c) { conns_[c].binary = true; };
    h.onRead = b.onRead = [this](TcpId c) { onRead(c); };
    h.onDisconnect = b.onDisconnect = [this](TcpId c) { drop(c); };
    h.onError = b.onError = [this](TcpId c, int) { drop(c); };
    // Port 0 lets the system pick P, and its neighbour may be taken. The HTTP listener is then
    // given up and another P tried. With P = 65535 there is no P + 1, so that attempt fails too.
    for (int attempt = 0; attempt < 50; ++attempt) {
        http_ = hub_.listen(0, h);
        if (http_ == 0) continue;
        port_ = hub_.localPort(http_);
        binary_ = port_ < 65535 ? hub_.listen(port_ + 1, b) : 0;
        if (binary_ != 0) break;
        hub_.discard(http_);
        http_ = 0;
    }
    if (binary_ == 0) return false;
    // Started last, so that the thread finds both listeners and port_ already set.
    thread_ = std::thread([this] { loop(); });
    return true;
}

void LobbyStandIn::stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void LobbyStandIn::drop(TcpId c) {
    // The loop calls this after closing a connection and the hub's callbacks call it too, so an id
    // that is already gone is ignored and held_ is lowered once per held connection.
    auto it = conns_.find(c);
    if (it == conns_.end()) return;
    if (it->second.held) {
        std::lock_guard<std::mutex> lock(mutex_);
        --held_;
    }
    conns_.erase(it);
}

std::string LobbyStandIn::base() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/kelvarro/server.php";
}

void LobbyStandIn::setPayload(const std::string& action, const std::string& payload) {
    std::lock_guard<std::mutex> lock(mutex_);
    payloads_[action] = payload;
}

void LobbyStandIn::setFault(const std::string& action, LobbyFault fault, int delayMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_[action] = Fault{fault, delayMs};
}

void LobbyStandIn::releaseHeld() { release_ = true; }

std::string LobbyStandIn::httpServerEntry(const std::string& name, int type, int interval) const {
    return base() + "|" + std::to_string(type) + "|" + std::to_string(interval) + "|" + std::to_string(port_) + "|" +
           name + "|";
}

std::string LobbyStandIn::binaryServerEntry(const std::string& name, int interval) const {
    return "127.0.0.1:" + std::to_string(port_) + "|3|" + std::to_string(interval) + "||" + name + "|";
}

// listOf(2, "R") gives "R1|1|0|0|text1#R2|2|0|0|text2"; n = 0 gives an empty string.
std::string LobbyStandIn::listOf(int n, const std::string& name) {
    std::string out;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) out += "#";
        out += name + std::to_string(i) + "|" + std::to_string(i) + "|0|0|text" + std::to_string(i);
    }
    return out;
}

void LobbyStandIn::addGame(int room, const std::string& host, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    games_.push_back(Game{room, host, text});
}

std::vector<std::string> LobbyStandIn::gamesOf(int room) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const Game& g : games_)
        if (g.room == room) out.push_back(g.host);
    return out;
}

std::string LobbyStandIn::lobbyPayload(const LobbyHit& hit, const std::string& caller) {
    {
        // The lock ends with this block because payloadOf() takes the same mutex, which is not
        // recursive.
        std::lock_guard<std::mutex> lock(mutex_);
        if (hit.action == "CREATE") {
            const int room = std::atoi(hit.param1.c_str());
            bool known = false;
            // A repeated CREATE from the same address for the same room adds no second game.
            // addGame() makes no such check.
            for (const Game& g : games_) known = known || (g.room == room && g.host == caller);
            if (!known) games_.push_back(Game{room, caller, ""});
        } else if (hit.action == "CLOSE" && hit.param1 == "1") {
            // Withdraws the caller's games in every room, including those added by addGame() under
            // the same host.
            std::erase_if(games_, [&](const Game& g) { return g.host == caller; });
        }
        // A set payload replaces only the answer; CREATE and CLOSE have already changed the games
        // by now.
        if (payloads_.find(hit.action) == payloads_.end()) {
            if (hit.action == "GET_IP") return caller;
            if (hit.action == "GET_GAMELIST") {
                const int room = std::atoi(hit.param1.c_str());
                std::string out;
                for (const Game& g : games_) {
                    if (g.room != room) continue;
                    if (!out.empty()) out += "#";
                    out += g.host + "|0|0|0|" + g.text;
                }
                return out;
            }
        }
    }
    return payloadOf(hit.action);
}

std::vector<LobbyHit> LobbyStandIn::hits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return hits_;
}

int LobbyStandIn::heldCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

bool LobbyStandIn::waitHits(std::size_t n, int ms) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (hits().size() >= n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look catches a request that arrived during the final sleep, and lets ms = 0 work as
    // a plain check.
    return hits().size() >= n;
}

std::string LobbyStandIn::payloadOf(const std::string& action) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = payloads_.find(action);
    if (it != payloads_.end()) return it->second;
    return action == "GET_STATE" ? "OK" : "";
}

LobbyStandIn::Fault LobbyStandIn::faultOf(const std::string& action) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = faults_.find(action);
    // An action's own entry wins even when it is None, so one action can be exempted from a fault
    // set for "".
    if (it == faults_.end()) it = faults_.find("");
    return it == faults_.end() ? Fault{} : it->second;
}

void LobbyStandIn::loop() {
    while (!stop_) {
        hub_.poll(5);
        const std::int32_t now = SteadyTickCount();
        // Reads and clears the request in one step, so each release serves a single pass and does
        // not close connections held later.
        const bool release = release_.exchange(false);
        std::vector<TcpId> done;
        for (auto& [id, k] : conns_) {
            if (k.held && release) {
                done.push_back(id);
                continue;
            }
            // Only a Late reply is still in out here. With dueAt = 1000 and now = 998 the
            // difference is -2 and it waits for a later pass.
            if (!k.out.empty() && now - k.dueAt >= 0) {
                hub_.write(id, k.out.data(), static_cast<int>(k.out.size()));
                k.out.clear();
            }
            // Closing waits until the hub has no queued bytes left, since the end of the reply
            // could otherwise be lost. Held connections also have an empty out, hence the separate
            // test.
            if (k.answered && !k.held && k.out.empty() && hub_.queuedBytes(id) == 0) done.push_back(id);
        }
        // Closed after the walk, because drop() erases from conns_ and would invalidate the
        // iterator in use.
        for (TcpId id : done) {
            hub_.close(id);
            drop(id);
        }
    }
    for (auto& [id, k] : conns_) hub_.discard(id);
    conns_.clear();
    hub_.discard(http_);
    hub_.discard(binary_);
}

void LobbyStandIn::onRead(TcpId c) {
    auto it = conns_.find(c);
    if (it == conns_.end()) return;
    Conn& k = it->second;
    char buf[4096];
    for (int n; (n = hub_.read(c, buf, sizeof buf)) > 0;) k.in.append(buf, static_cast<std::size_t>(n));
    // Later bytes are still read off the socket, but a connection gets no second answer.
    if (k.answered) return;
    if (k.binary) answerBinary(c, k);
    else answerHttp(c, k);
}

void LobbyStandIn::send(TcpId c, Conn& k, const std::string& bytes, const Fault& f) {
    // Set for every fault, Silent included, so that further input cannot log or answer the request
    // again.
    k.answered = true;
    if (f.fault == LobbyFault::Silent) {
        k.held = true;
        std::lock_guard<std::mutex> lock(mutex_);
        ++held_;
        return;
    }
    k.out = bytes;
    k.dueAt = SteadyTickCount() + (f.fault == LobbyFault::Late ? f.delayMs : 0);
    if (f.fault != LobbyFault::Late) {
        hub_.write(c, k.out.data(), static_cast<int>(k.out.size()));
        k.out.clear();
    }
}

void LobbyStandIn::answerHttp(TcpId c, Conn& k) {
    const std::size_t end = k.in.find("\r\n\r\n");
    // A request may arrive in pieces; nothing is logged until the blank line is in, and the next
    // read tries again with all the bytes so far.
    if (end == std::string::npos) return;
    // GET /path?query HTTP/1.1
    const std::size_t sp1 = k.in.find(' ');
    const std::size_t sp2 = k.in.find(' ', sp1 + 1);
    // Without a second space sp2 is npos and substr runs to the end of the input. Without a first
    // one the target is empty.
    const std::string target = sp1 == std::string::npos ? "" : k.in.substr(sp1 + 1, sp2 - sp1 - 1);
    TLobbyQuery q(target);
    const std::string path = q.SplitToken('?');
    q.SplitPairs();
    LobbyHit hit;
    hit.action = q.QueryValue("ACTION");
    hit.param1 = q.QueryValue("PARAM1");
    hit.local = q.QueryValue("LOCAL");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Logged before the fault is applied, so silent, late and 404 requests count as hits too.
        hits_.push_back(hit);
    }
    const Fault f = faultOf(hit.action);
    // 11 is the length of "/server.php"; the size test keeps the subtraction from wrapping on a
    // shorter path.
    const bool found = path.size() >= 11 && path.compare(path.size() - 11, 11, "/server.php") == 0 &&
                       f.fault != LobbyFault::NotFound;
    std::string body;
    const int id = LobbyActionCode(hit.action);
    // NoBar takes the set payload directly, so CREATE and CLOSE leave the games alone under it.
    // The other faults go through lobbyPayload(), even when the reply becomes a 404.
    if (f.fault == LobbyFault::NoBar) body = "1234567890" + payloadOf(hit.action);
    else body = std::to_string(f.fault == LobbyFault::WrongId ? id + 1 : id) + "|" + lobbyPayload(hit, hub_.peerAddress(c));
    std::string status = "HTTP/1.1 200 OK";
    if (!found) {
        status = "HTTP/1.1 404 Not Found";
        body = "not found";
    } else if (f.fault == LobbyFault::Redirect) {
        status = "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd";
    }
    // Built after the body is final, as Content-Length must match it: "not found" gives 9.
    const std::string reply = status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    send(c, k, reply, f);
}

void LobbyStandIn::answerBinary(TcpId c, Conn& k) {
    // Waits for one whole record; bytes beyond it are ignored.
    if (k.in.size() < static_cast<std::size_t>(kNetzMsgSize)) return;
    const TNetzMsg m = DecodeNetzMsg(reinterpret_cast<const std::uint8_t*>(k.in.data()));
    LobbyHit hit;
    hit.binary = true;
    hit.action = actionName(m.sub);
    hit.param1 = m.text.str();
    hit.local = std::to_string(m.slotBytes[3]);
    hit.sender = m.sender.str();
    hit.kind = m.kind;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hits_.push_back(hit);
    }
    const Fault f = faultOf(hit.action);
    const int id = LobbyActionCode(hit.action);
    std::vector<TNetzMsg> records;
    for (const std::string& e : entriesOf(lobbyPayload(hit, hub_.peerAddress(c)))) {
        TNetzMsg r;
        r.kind = nkLobby;
        r.text = e.substr(0, 64);
        // A longer entry continues in sender, with its full length in index: 70 characters put 64
        // in text, 6 in sender and 70 in index. At exactly 64, sender and index keep their
        // defaults.
        if (e.size() > 64) {
            r.sender = e.substr(64);
            r.index = static_cast<std::int32_t>(e.size());
        }
        records.push_back(r);
    }
    TNetzMsg end;
    end.kind = nkLobby;
    end.text = "END";
    end.sub = static_cast<std::uint8_t>(f.fault == LobbyFault::WrongId ? id + 1 : id);
    records.push_back(end);
    // The closing record is already in the list, so front() exists even for an empty payload, and
    // then "END" itself carries the wrong magic.
    if (f.fault == LobbyFault::WrongMagic) records.front().magic = 1;
    std::string bytes;
    for (const TNetzMsg& r : records) bytes += wire(r);
    send(c, k, bytes, f);
}

}  // namespace hlc::nettest
