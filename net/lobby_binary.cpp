// EncodeQuery, the query's parts, record reassembly and the exchange of the binary mode.
#include "net/lobby_binary.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "platform/ticks.h"

namespace hlc {

namespace {

// Packs a request address into one fixed-size record, sends it to a lobby server and folds the
// records that come back into one text. TPseudoNMHttp::get encodes the address twice, once for the
// host and once for the request, and lets TSimpleCS::run do the exchange. The hub's handlers note
// what happened in state, done, error and the kept records; the loop in run looks at these between
// polls and sends the request itself once the state says connected.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct ActionCode {
    const char* name;
    int code;
};
constexpr ActionCode kActions[] = {
    {"GET_SERVERLIST", 1}, {"GET_ROOMLIST", 2}, {"GET_GAMELIST", 3}, {"GET_IP", 4},
    {"GET_STATE", 5},      {"CREATE", 6},       {"CLOSE", 7},        {"IPREFRESH", 8},
    {"REBOOT", 9},         {"ADDSERVER", 11},   {"GET_STATE2", 12},
};

// Subtracting unsigned keeps the result right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
// it gives 32.
std::int32_t since(std::int32_t then) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(SteadyTickCount()) - static_cast<std::uint32_t>(then));
}

}  // namespace

int LobbyActionCode(std::string_view action) {
    for (const ActionCode& a : kActions)
        if (sameText(action, a.name)) return a.code;
    return 0;
}

// ---- the query

std::string TLobbyQuery::SplitToken(char delimiter) {
    const std::size_t p = rest_.find(delimiter);
    std::string token = rest_.substr(0, p);
    // Each call removes at least the delimiter, or the whole rest without one, so the loop in
    // SplitPairs comes to an end.
    rest_.erase(0, p == std::string::npos ? std::string::npos : p + 1);
    return token;
}

bool TLobbyQuery::SplitPairs() {
    pairs_.clear();
    while (!rest_.empty()) {
        // Tested before a further split, so exactly six pairs pass and only text left after the
        // sixth fails.
        if (static_cast<int>(pairs_.size()) == kLobbyMaxPairs) return false;
        std::string name = SplitToken('=');
        std::string value = SplitToken('&');
        pairs_.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

std::string TLobbyQuery::QueryValue(std::string_view name) const {
    for (const auto& [n, v] : pairs_)
        if (sameText(n, name)) return v;
    return {};
}

bool EncodeQuery(const std::string& address, bool hostMode, TNetzMsg& out) {
    out = TNetzMsg();
    out.sender = "<empty>";
    TLobbyQuery q(address);
    const std::string host = q.SplitToken('?');
    if (hostMode) out.text = host;
    if (!q.SplitPairs()) return false;
    // QueryValue ignores case, so an address written with "ACTION=" is found here too.
    out.sub = static_cast<std::uint8_t>(LobbyActionCode(q.QueryValue("action")));
    if (!hostMode) out.text = q.QueryValue("param1");
    const std::string local = q.QueryValue("local");
    // "1" stores the number 1; an empty, longer or non-digit value leaves the byte as the fresh
    // record has it.
    if (local.size() == 1 && local[0] >= '0' && local[0] <= '9') out.slotBytes[3] = static_cast<std::int8_t>(local[0] - '0');
    out.magic = kNetzMagic;
    out.endMagic = kNetzEndMagic;
    return true;
}

// ---- reassembly

int ReassembleRecord(std::uint8_t (&buffer)[kReassembleBuffer], std::int32_t& fill, TcpHub& hub, TcpId socket,
                     TNetzMsg& out) {
    // Keeps fill below one record, so the read length below stays between 1 and kNetzMsgSize.
    if (fill < 0 || fill >= kNetzMsgSize) fill = 0;
    fill += hub.read(socket, buffer + fill, kNetzMsgSize - fill);
    // A record may come in pieces: with 10 bytes held this returns -10, and the next call appends
    // behind them.
    if (fill < kNetzMsgSize) return -fill;
    out = DecodeNetzMsg(buffer);
    fill = 0;
    return out.sound() ? 1 : 2;
}

// ---- the exchange

void TSimpleCS::on_connect() {
    // A repeated report must not move state back from 3 to 2, or run would send the request again.
    if (state == 1) state = 2;
}

void TSimpleCS::on_error() { error = true; }

void TSimpleCS::on_disconnect() {
    // the hub reports a reset as a disconnect: a connection lost before the closing record
    if (!done) error = true;
}

void TSimpleCS::on_read() {
    TNetzMsg m;
    const int r = ReassembleRecord(buffer, fill, hub, socket, m);
    if (r == 2) {
        error = true;
    } else if (r == 1) {
        // The closing record carries the check id in sub; build_reply puts it in front of the
        // entries.
        if (m.text == "END") {
            checkId = m.sub;
            done = true;
        } else if (count < kLobbyMaxRecords) {
            // Entries start at 1. Once 101 are kept, further ones are read and dropped until "END"
            // comes.
            records[++count] = m;
        }
    }
}

bool TSimpleCS::run(const TNetzMsg& request, const std::string& host, int timeoutMs, int port,
                    const std::atomic<bool>* stop) {
    fill = 0;
    state = 0;
    done = error = false;
    count = 0;
    reply.clear();
    TcpHandlers h;
    h.onConnect = [this](TcpId) { on_connect(); };
    h.onRead = [this](TcpId) { on_read(); };
    h.onError = [this](TcpId, int) { on_error(); };
    h.onDisconnect = [this](TcpId) { on_disconnect(); };
    socket = hub.connect(host, port, h);
    if (socket == 0) error = true;
    state = 1;
    const std::int32_t start = SteadyTickCount();
    while (!done && !error) {
        if (stop && *stop) {
            error = true;
            break;
        }
        // Running out of time sets no error; run still returns false because done is not set.
        const std::int32_t left = timeoutMs - since(start);
        if (left <= 0) break;
        // Waits of at most 20 ms let the loop notice stop and the time-out soon.
        hub.poll(left < 20 ? left : 20);
        if (state == 2 && !done && !error) {
            std::uint8_t bytes[kNetzMsgSize];
            EncodeNetzMsg(request, bytes);
            if (!hub.write(socket, bytes, kNetzMsgSize)) error = true;
            state = 3;
        }
    }
    hub.discard(socket);
    socket = 0;
    const bool ok = done && !error;
    if (ok) reply = build_reply();
    return ok;
}

std::string TSimpleCS::build_reply() const {
    // Check id 3 with the texts "a" and "b" gives "3|a#b"; where index is above 64, sender
    // continues the text without a separator.
    std::string s = std::to_string(checkId) + "|";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) s += "#";
        s += records[i].text.str();
        if (records[i].index > 64) s += records[i].sender.str();
    }
    return s;
}

// ---- the client of a request

void TPseudoNMHttp::get(const std::string& address, const std::string& playerName) {
    done = false;
    error = false;
    TNetzMsg hostRecord, request;
    if (!EncodeQuery(address, true, hostRecord) || !EncodeQuery(address, false, request)) {
        error = true;
        return;
    }
    request.kind = kLobbyBinaryKind;
    request.sender = playerName;
    // On the heap, because the object holds 101 records and would weigh on the thread's stack.
    auto exchange = std::make_unique<TSimpleCS>();
    exchange->run(request, hostRecord.text.str(), kLobbyBinaryExchangeMs, port, &stop_);
    // the reply goes first: the main thread reads it once it sees done
    reply = exchange->reply;
    const bool ok = exchange->done && !exchange->error;
    if (exchange->error) error = true;
    if (ok) done = true;
}

}  // namespace hlc
