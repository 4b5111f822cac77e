// TNetz: creating and closing the roles, the slot table and its queries, the queues, the
// network messages, the log and the developer panel's status text.
#include <cstdio>
#include <cstdlib>

#include "app/dialog_globals.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/services_shell.h"
#include "net/netz.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/ticks.h"

namespace hlc {

// The whole text must be one decimal number from 1 to 65535. strtol stops at the first character
// it can't read, so "4000x" leaves end at the x and kDefaultGamePort is used, as for an empty
// value, 0 or 70000.
int NetGamePort(const std::string& workdir) {
    const std::string v = ReadRegistryValue("GamePort", ProgramPath(workdir, "data/settings/registry.txt"));
    char* end = nullptr;
    const long p = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || p < 1 || p > 65535) return kDefaultGamePort;
    return static_cast<int>(p);
}

// A full queue refuses the new entry and keeps the waiting ones; the caller has to act on false,
// as queue_push does with message 10.
bool TNetzQueue::push(const TNetzMsg& m, TcpId connection) {
    if (count_ >= kCapacity) return false;
    items_[count_] = {m, connection};
    ++count_;
    return true;
}

// The oldest entry goes first. The rest move down one place, so with three waiting, entries 1 and
// 2 become 0 and 1. On an empty queue, out is left untouched.
bool TNetzQueue::pop(Entry& out) {
    if (count_ == 0) return false;
    out = items_[0];
    for (int i = 1; i < count_; ++i) items_[i - 1] = items_[i];
    --count_;
    return true;
}

void TNetzMemo::add(const std::string& line) {
    // The size is tested before the new line is added, so the log grows to kMaxLines + 1 lines.
    // The next add drops them all and starts again with "cleared." and its own line, so a line
    // index is not stable over time.
    if (static_cast<int>(lines_.size()) > kMaxLines) {
        lines_.clear();
        lines_.push_back("cleared.");
    }
    lines_.push_back(line);
}

// mainTransport starts as this object and memo as its own log. header() takes the slot and name
// through mainTransport, so a transport pointed at another one writes its records under that one's
// identity.
TNetz::TNetz(TcpHub& h, bool dev) : hub(h), memo(&ownMemo_), mainTransport(this), developer(dev) {
    reset_slots();
    resetsyncs();
    chatAgeMark = GetTickCount();
}

TNetz::~TNetz() {
    // the handlers point here: the sockets go without events
    for (const auto& [c, p] : pending_) hub.discard(c);
    if (listener_) hub.discard(listener_);
    if (client_) hub.discard(client_);
}

// Each slot is replaced as a whole, so name, connection and ready flag go with the state. No
// socket is closed here.
void TNetz::reset_slots() {
    for (TNetzSlot& s : slots) {
        s = TNetzSlot();
        s.state = slFree;
    }
    slotsInUse = 8;
}

// An own slot outside 1 to 8 gives an empty name instead of a read outside the slot table.
TNetzMsg TNetz::header() const {
    TNetzMsg m;
    const TNetz& main = *mainTransport;
    const int own = main.ownSlot;
    MakeNetzHeader(m, own, own >= 1 && own <= 8 ? main.slots[own].name.str() : std::string());
    return m;
}

// Without the hook the event is dropped, so the transport also runs with no dialogs attached.
void TNetz::event(int code, const std::string& text) {
    if (glue.netevent) glue.netevent(code, text);
}

// ---- lifecycle

bool TNetz::h_create(int slot, bool rehost) {
    // A second call on a running host changes nothing and still returns false, so false alone does
    // not mean that the port failed.
    if (isHost) return false;
    const std::int32_t now = GetTickCount();
    for (TNetzSlot& s : slots) s.lastTick = now;
    connectionLost = false;
    transferRunning = false;
    ownReady = false;
    isHost = true;
    isClient = false;
    inputQueue.clear();
    // A replacement host carries on a session: sendCache and, further down, sessionPhase keep
    // their values. A new game clears the cache and starts at phase 1.
    if (!rehost) sendCache.clear();
    TcpHandlers h;
    hostHandlers(h);
    int err = 0;
    listener_ = hub.listen(gamePort, h, &err);
    if (!listener_) {
        add_log("h_create: Port " + std::to_string(gamePort) + " nicht offen (" + std::to_string(err) + ").");
        // a replacement host stays host without its socket: its wait still ends as usual
        if (!rehost) {
            isHost = false;
            return false;
        }
    } else {
        add_log("h_create.");
    }
    if (!rehost) sessionPhase = 1;
    ownSlot = slot;
    // The host enters itself in the table, as no join answer does it for the host. The name is cut
    // to 20 bytes; a slot outside 1 to 8 is kept in ownSlot but touches no table row.
    if (slot >= 1 && slot <= 8) {
        slots[slot].name = ownName.view().substr(0, 20);
        slots[slot].state = slHost;
        slots[slot].nextHost = 0;
    }
    // After a rehost whose port did not open this is false while isHost stays true, so the role
    // must be read from isHost and not from this result.
    return listener_ != 0;
}

bool TNetz::c_create(int port, const std::string& host, bool rejoin) {
    // A transport that is already a client keeps its connection and the call returns true, even if
    // port or host differ; only the phase may change.
    if (!isClient) {
        const std::int32_t now = GetTickCount();
        for (TNetzSlot& s : slots) s.lastTick = now;
        connectionLost = false;
        transferRunning = false;
        ownReady = false;
        connected = false;
        isHost = false;
        isClient = true;
        inputQueue.clear();
        if (!rejoin) sendCache.clear();
        TcpHandlers h;
        clientHandlers(h);
        // An empty host means this machine and port 0 means gamePort, so c_create(0, "", false)
        // connects to localhost on the configured port.
        client_ = hub.connect(host.empty() ? std::string("localhost") : host, port == 0 ? gamePort : port, h);
        if (!client_) {
            isClient = false;
            return false;
        }
        // c_close sets client_ to 0 but leaves lastClient_, so the id of the last connection can
        // still be compared afterwards.
        lastClient_ = client_;
        pending_[client_] = Pending();
        add_log("c_create.");
    }
    if (!rejoin) sessionPhase = 1;
    return true;
}

// The listener goes first, then the seated connections, then those still pending. The slot rows
// are left as they are for the disconnect events.
void TNetz::h_close() {
    if (listener_) hub.close(listener_);
    listener_ = 0;
    // the clients' connections end with their disconnect events
    for (const TNetzSlot& s : slots)
        if (s.connection) hub.close(s.connection);
    for (const auto& [c, p] : pending_) hub.close(c);
    isHost = false;
    // The phase is 0 before event 3 goes out. The handler disconnected() hides the set-up dialog
    // only in phase 1, so a close from here leaves that dialog to the caller.
    sessionPhase = 0;
    waitRunning = false;
    event(3);
}

// Besides the connection this drops a countdown, a due game start and a rejoin under way, so none
// of them stays set for a session that has ended.
void TNetz::c_close() {
    if (client_) hub.close(client_);
    client_ = 0;
    isClient = false;
    sessionPhase = 0;
    countdownRunning = false;
    gameStartDue = false;
    waitRunning = false;
    rejoining_ = false;
    event(3);
}

void TNetz::close_connection(TcpId c) { hub.close(c); }

// The port is asked of the hub, as it belongs to the open socket; 0 means not listening.
int TNetz::listenPort() const { return listener_ ? hub.localPort(listener_) : 0; }

// ---- queries

int TNetz::slotIndex(int seat) {
    // Seats without a valid slot become 0, which the queries below test before they index the
    // table.
    const int s = seattoslot(seat);
    return s >= 1 && s <= 8 ? s : 0;
}

bool TNetz::seat_online(int seat) {
    const int s = slotIndex(seat);
    return s && (slots[s].state == slClient || slots[s].state == slHost);
}

// This is not the opposite of seat_online: a computer's or a disconnected player's seat is neither
// online nor empty.
bool TNetz::seat_empty(int seat) {
    const int s = slotIndex(seat);
    return s && (slots[s].state == slFree || slots[s].state == slClosed);
}

bool TNetz::seat_lost(int seat, bool notOwn) {
    // connectionLost keeps the answer alive after the roles are cleared; netError sets it for that
    // state.
    if (!isHost && !isClient && !connectionLost) return false;
    if (notOwn && seat == 1) return false;
    if (seat > 8) return true;
    const int s = slotIndex(seat);
    return s && slots[s].state == slDisconnect;
}

// A disconnected player still counts, as the slot is still taken; free and closed slots don't.
int TNetz::seat_count() {
    int n = 0;
    for (const TNetzSlot& s : slots)
        n += s.state == slComputer || s.state == slClient || s.state == slHost || s.state == slDisconnect;
    return n;
}

int TNetz::free_count() const {
    int n = 0;
    for (const TNetzSlot& s : slots) n += s.state == slFree;
    return n;
}

// Only slots of people can hold up the start. Computer, free and disconnected slots are skipped,
// and with no people at all the answer is true.
bool TNetz::all_ready() const {
    for (int i = 1; i <= slotsInUse && i <= 8; ++i)
        if ((slots[i].state == slClient || slots[i].state == slHost) && !slots[i].ready) return false;
    return true;
}

// Only slots in state slClient match, so a connection whose slot has turned to slDisconnect is
// treated as having none. dispatch drops the records of such a connection, join requests excepted.
int TNetz::slot_of(TcpId c) const {
    if (!c) return 0;
    for (int i = 1; i <= 8; ++i)
        if (slots[i].state == slClient && slots[i].connection == c) return i;
    return 0;
}

// networkBoxActive in netz_events.cpp recognises the network boxes by exactly these two titles;
// change them together.
std::string TNetz::netgametitle() { return cg && cg->gs.ModeFlags[11] ? "Internetspiel" : "Netzwerkspiel"; }

bool TNetz::is_servergame() const { return cg && cg->gs.ModeFlags[11] && lobbyServerType == 3; }

// ---- queues

bool TNetz::queue_push(TNetzQueue& q, const TNetzMsg& m, TcpId c) {
    // A record that finds the queue full is lost: message 10 is shown and nothing is tried again.
    if (q.push(m, c)) return true;
    show_error(10);
    return false;
}

bool TNetz::get_input_msg(TNetzMsg& m, TcpId* c) {
    TNetzQueue::Entry e;
    if (!inputQueue.pop(e)) {
        // With nothing waiting the caller gets a fresh header rather than an old record, and
        // connection 0.
        m = header();
        if (c) *c = 0;
        return false;
    }
    m = e.msg;
    if (c) *c = e.connection;
    return true;
}

bool TNetz::get_input(TNetInput& out) {
    TNetzMsg m;
    TcpId c = 0;
    out = {};
    if (!get_input_msg(m, &c)) return false;
    out.sub = m.sub;
    out.value1 = m.index;
    out.value2 = m.value2;
    // a host knows the sender by its connection; a client by the slot its host relays
    const int relayed = m.slotBytes[0];
    // hostAccepts wrote the sender's slot into slotBytes[0] before the relay. A value outside 1 to
    // 8, or a connection without a client slot on the host, gives 0.
    out.slot = isHost ? slot_of(c) : relayed >= 1 && relayed <= 8 ? relayed : 0;
    return true;
}

// ---- messages

namespace {

struct NetMessage {
    int code;
    const char* text;  // UTF-8 here, Windows-1252 on screen
    bool statusLine;
};

// A code without a row shows nothing. The status line flag is not final: show_error turns codes 2
// and 4 into boxes in a server game.
const NetMessage kMessages[] = {
    {1, "Verbindung zum Host getrennt. Das Spiel wird beendet.", false},
    {2, "Teilnahme nicht möglich. Kein Spielerplatz frei.", true},
    {3, "Verbindung konnte nicht aufgebaut werden.", false},
    {4, "Teilnahme nicht möglich: Spiel läuft.", true},
    {5, "Fehler: Verbindung verloren.", false},
    {6, "Fehler: Verbindung zum Host verloren.", false},
    {7, "Sie wurden aus dem Spiel geworfen.", false},
    {10, "Fehler: MessageQueue Overflow.", false},
    {101, "Es konnte keine Verbindung zu Host/IP hergestellt werden.", true},
    {102, "Keine Verbindung zu Host/IP (Host unbekannt).", true},
    {103, "Keine Spiele im lokalen Netzwerk gefunden.", true},
};

}  // namespace

void TNetz::show_error(int code) {
    const NetMessage* msg = nullptr;
    for (const NetMessage& m : kMessages)
        if (m.code == code) msg = &m;
    if (!msg) return;
    std::string text = W(msg->text);
    const bool server = is_servergame();
    if (code == 1 && server) text = W("Verbindung zum Server getrennt. Das Spiel wird beendet.");
    bool box = !msg->statusLine || (server && (code == 2 || code == 4));
    if (!box) {
        // An unknown host is reported only while a connect is still under way; a late answer is
        // dropped.
        if (code == 102 && !connectBusy) return;
        if (glue.statusLine) glue.statusLine(text);
        return;
    }
    netBox(text, netgametitle(), "show_error(" + std::to_string(code) + ")");
    if (server && (code == 2 || code == 4) && glue.leaveLobbyGame) glue.leaveLobbyGame();
}

// Without the glue.messageBox hook the text is neither shown nor logged.
void TNetz::netBox(const std::string& text, const std::string& title, const std::string& what) {
    // a box runs frame passes that read more records: boxes inside boxes are only logged
    if (boxOpen_) {
        add_log(what + ": " + text);
    } else if (glue.messageBox) {
        boxOpen_ = true;
        glue.messageBox(text, title);
        boxOpen_ = false;
    }
}

// ---- log and panel texts

void TNetz::add_log(const std::string& text) {
    // The status text is rebuilt with each log line, so it shows the state at the last entry.
    statusText = status_text();
    const std::string line = developer ? ".virt> " + text : text;
    memo->add(line);
    // The variable is read once, on the first call; setting it later has no effect.
    static const bool trace = std::getenv("HOLDEM_TRACE_NET") != nullptr;
    if (trace) std::fprintf(stderr, "net: %s\n", fromCp1252(line).c_str());
}

// Lines end in a bare \r. A host in slot 1 with no nextHost and no syncs begins with "[Host .1]
// syncs:0", and a client in slot 2 at seat 3 gives ".2(3) client".
std::string TNetz::status_text() {
    const bool own = ownSlot >= 1 && ownSlot <= 8;
    std::string s = "[";
    s += isHost ? "Host" : "Client";
    if (own && slots[ownSlot].nextHost) s += "(E)";
    s += " ." + std::to_string(ownSlot) + "] syncs:" + std::to_string(syncCount) + "\r\r";
    for (int i = 1; i <= slotsInUse && i <= 8; ++i) {
        s += "." + std::to_string(i) + "(" + std::to_string(slottoseat(i)) + ") ";
        switch (slots[i].state) {
            case slClient: s += "client"; break;
            case slHost: s += "host"; break;
            case slDisconnect: s += "disconnect"; break;
            case slComputer: s += "computer"; break;
            default: break;
        }
        if (slots[i].nextHost) s += " (E)";
        s += "\r";
    }
    if (is_servergame()) {
        s += is_chef() ? "\rCHEF!\r" : "\rnochef.\r";
    } else {
        s += "CHECKER:\r";
        s += isHost ? "cachecount: 0\r" : "NO-Error\r..\r";
    }
    return s;
}

void TNetz::show_checker() {
    // the checker's label of the info panel stays empty and hidden
    if (!panel::element(diIPanel, elIPanelPruefer)) return;
    glapp->SetCaption(diIPanel, elIPanelPruefer, "");
    glapp->SetVisible(diIPanel, elIPanelPruefer, false);
}

}  // namespace hlc
