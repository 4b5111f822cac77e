// TNetz: the replacement host. A client designated in advance takes over when the host's
// connection ends; the others wait, reconnect to it and take their slots back. Records
// that are not urgent wait in the send cache meanwhile.
#include <algorithm>

#include "net/netz.h"
#include "net/netz_events.h"
#include "net/netz_place.h"
#include "platform/ticks.h"

namespace hlc {

namespace {

constexpr std::int32_t kClientWaitMs = 3000;    // before a client reconnects
constexpr std::int32_t kHostWaitMs = 12000;     // the replacement host's wait for the others
constexpr std::int32_t kSetUpBackMs = 1000;     // its wait once they are back: in the set-up
constexpr std::int32_t kRunningBackMs = 2000;   // and in a running game

bool loopback(const std::string& address) { return address.rfind("127.", 0) == 0; }

}  // namespace

// ---- designation

bool TNetz::designate_next_host() {
    for (const TNetzSlot& s : slots)
        if (s.state == slClient && s.nextHost) return false;
    for (TNetzSlot& s : slots)
        if (s.state == slClient) {
            s.nextHost = 1;
            break;
        }
    return true;
}

std::string TNetz::next_host_info(bool asSlot) {
    for (int i = 1; i <= 8; ++i)
        if (slots[i].state == slClient && slots[i].nextHost) return asSlot ? std::to_string(i) : slots[i].ip.str();
    return asSlot ? "0" : "";
}

void TNetz::on_player_lost(const TNetzMsg&, TcpId) { designate_next_host(); }

// ---- addresses

std::string TNetz::reconnect_address(int slot) const {
    if (slot < 1 || slot > 8) return {};
    const std::string recorded = slots[slot].ip.str();
    if (loopback(recorded) && !hostAddress_.empty()) return hostAddress_;
    return recorded;
}

bool TNetz::rejoin_allowed(int slot, TcpId c, const std::string& name) const {
    if (slot < 1 || slot > 8) return false;
    const TNetzSlot& s = slots[slot];
    const std::string recorded = s.ip.str();
    const std::string peer = hub.peerAddress(c);
    if (recorded.empty() || peer.empty()) return false;
    const bool address = peer == recorded || (loopback(recorded) && peer == hostAddress_);
    return address && std::string_view(name).substr(0, 20) == s.name.view();
}

// ---- the wait

bool TNetz::wait_start(int phase, int length) {
    sendCache.clear();
    if (waitRunning) return false;
    waitRunning = true;
    waitPhase = phase;
    waitStart = GetTickCount();
    waitLength = length;
    resetsyncs();
    return true;
}

void TNetz::flush_cache() {
    TNetzQueue held = sendCache;
    sendCache.clear();
    TNetzQueue::Entry e;
    while (held.pop(e)) send_msg(e.msg, e.connection);
}

void TNetz::mark_clients_lost() {
    for (int i = 1; i <= 8; ++i) {
        TNetzSlot& s = slots[i];
        if (s.state != slClient) continue;
        s.state = slDisconnect;
        s.nextHost = 0;
        changeLost_[i] = i != ownSlot;
    }
}

bool TNetz::rejoin_complete() {
    if (sessionPhase == 1) {
        int n = 0;
        for (const TNetzSlot& s : slots) n += s.state == slClient;
        return n == clientCount;
    }
    // every player the change lost is back (a player lost before it does not count)
    for (int i = 1; i <= 8; ++i)
        if (changeLost_[i] && slots[i].state == slDisconnect) return false;
    return true;
}

void TNetz::wait_tick() {
    if (waitRunning) {
        if (waitPhase == 1 && rejoin_complete())
            waitLength = std::min(waitLength, sessionPhase == 2 ? kRunningBackMs : kSetUpBackMs);
        if (GetTickCount() - waitStart >= waitLength) wait_end(waitPhase);
    }
    if (waitRunning)
        panelText = (waitPhase == 1 ? "Warten.. " : "Verbinden.. ") +
                    std::to_string(waitStart + waitLength - GetTickCount()) + ")";
    else
        panelText = "x";
}

void TNetz::wait_end(int phase) {
    waitRunning = false;
    waitPhase = 0;
    if (phase == 2) {
        isClient = false;
        const int next = std::atoi(next_host_info(true).c_str());
        const std::string address = reconnect_address(next);
        add_log("ERSATZ: Platz " + std::to_string(next) + ", " + address);
        // the send cache is kept: the accepted join sends it
        if (next == 0 || address.empty() || !c_create(gamePort, address, true)) {
            reconnectFailed();
            return;
        }
        rejoining_ = true;
        slots[next].state = slHost;
        slots[next].nextHost = 0;
        designate_next_host();
        return;
    }
    bool freed = false;
    for (int i = 1; i <= 8; ++i) {
        if (i == ownSlot || slots[i].state != slDisconnect) continue;
        if (sessionPhase == 2) {
            send_disconect(i);
            seat_to_computer(i);
            designate_next_host();
        } else if (changeLost_[i]) {
            // nobody came back to this set-up slot: it is open again
            slots[i] = TNetzSlot();
            slots[i].state = slFree;
            freed = true;
        }
    }
    changeLost_ = {};
    if (freed) send_spielinfo();
    flush_cache();
    if (freed) event(2);
}

void TNetz::reconnectFailed() {
    rejoining_ = false;
    add_log("client to ERSATZ connecten fehlgeschlagen");
    show_error(6);
    // the game cannot go on here: the copy leaves it as after any lost connection
    if (sessionPhase == 1) event(3);
    c_close();
    event(14);
}

// ---- the client's lost connection

void TNetz::c_disconnect(TcpId c) {
    // a connection this session has replaced since tells nothing
    if (c != lastClient_) return;
    pending_.erase(c);
    if (c == client_) client_ = 0;
    countdownRunning = false;
    if (!connected) sessionPhase = 0;
    const int phase = sessionPhase;
    // a player who is leaving himself takes no part in a host change
    if (is_servergame() || (phase != 1 && phase != 2) || leaving) {
        event(3);
        if (!leaving) {
            if (phase == 1 || phase == 2) {
                show_error(1);
                mark_others_lost();
                if (phase == 2) event(7);
            } else {
                show_error(102);
            }
        }
        leaving = false;
        add_log("c_disconnect.");
        return;
    }
    add_log("c_disconnect:try reconnect to ersatz.");
    const int oldHost = lead_slot();
    if (phase == 2) {
        seat_to_computer(oldHost);
    } else if (oldHost >= 1 && oldHost <= 8 && oldHost != ownSlot) {
        // in the set-up the old host's slot is open again, as any player's who leaves it
        slots[oldHost] = TNetzSlot();
        slots[oldHost].state = slFree;
    }
    designate_next_host();
    const bool designated = ownSlot >= 1 && ownSlot <= 8 && slots[ownSlot].nextHost;
    if (!designated) {
        wait_start(2, kClientWaitMs);
        return;
    }
    isClient = false;
    slots[ownSlot].nextHost = 0;
    resetsyncs();
    changeLost_ = {};
    mark_clients_lost();
    if (h_create(ownSlot, true)) {
        add_log("create ERSATZHOST erfolgreich");
        if (phase == 1 && Netz1() == this) netplayerlist(true, true);
    } else {
        add_log("create ERSATZHOST fehlgeschlagen");
    }
    wait_start(1, kHostWaitMs);
}

}  // namespace hlc
