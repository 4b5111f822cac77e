// TNetz: the socket handlers of host and client, reassembly of received records, the join
// handshake on both sides and the reaction to lost and failed connections.
#include "engine/panel_access.h"
#include "engine/results.h"
#include "engine/services_shell.h"
#include "net/netz.h"
#include "platform/cp1252.h"
#include "platform/ticks.h"

namespace hlc {

// Takes in what the sockets report, for host and client alike. Incoming bytes collect per
// connection in pending_ until a record is complete, and the record then goes to dispatch. A
// client asks for a slot as soon as it is connected; the host assigns one and answers, and the
// client adopts the slot or closes. A lost client costs the host one slot or seat, whereas a
// client that loses its host leaves the game or goes through a host change.
void TNetz::hostHandlers(TcpHandlers& h) {
    h.onConnect = [this](TcpId c) { h_c_connect(c); };
    h.onRead = [this](TcpId c) { h_c_read(c); };
    h.onDisconnect = [this](TcpId c) { h_c_disconnect(c); };
    h.onError = [this](TcpId c, int code) { h_c_error(c, code); };
}

void TNetz::clientHandlers(TcpHandlers& h) {
    h.onConnect = [this](TcpId c) { c_connect(c); };
    h.onRead = [this](TcpId c) { c_read(c); };
    h.onDisconnect = [this](TcpId c) { c_disconnect(c); };
    h.onError = [this](TcpId c, int code) { c_error(c, code); };
}

// ---- reassembly

int TNetz::read_record(TcpId c, TNetzMsg& out) {
    // The result is 1 for a complete record, minus the bytes held so far for a partial one, and 0
    // when nothing is held or the record was bad.
    Pending& p = pending_[c];
    // Asks for the missing bytes only, so the start of a following record stays in the socket.
    // With 100 bytes held it asks for 24; if 10 come, the result is -110.
    p.count += hub.read(c, p.bytes + p.count, kNetzMsgSize - p.count);
    if (isHost) {
        // Done before the completeness test, so part of a record also counts as a sign of life.
        const int slot = slot_of(c);
        if (slot) slots[slot].lastTick = GetTickCount();
    }
    if (p.count < kNetzMsgSize) return -p.count;
    out = DecodeNetzMsg(p.bytes);
    p.count = 0;
    if (!out.sound()) {
        // the stream has lost its framing: nothing after this record can be trusted
        add_log("Fehlerhafte Msg empfangen: " + NetzMsgText(out));
        // p must not be used after this: the disconnect handlers erase the pending_ entry it
        // refers to.
        hub.close(c);
        return 0;
    }
    return 1;
}

void TNetz::h_c_read(TcpId c) {
    TNetzMsg m;
    const int r = read_record(c, m);
    if (r < 0) add_log(W("h_c_read: UNVOLLSTÄNDIGE NACHRICHT! ") + std::to_string(-r) + " Byte");
    if (r != 1) return;
    add_log("h_c_read " + NetzMsgText(m));
    dispatch(m, c);
}

void TNetz::c_read(TcpId c) {
    // Data from a connection that is no longer the current one is ignored.
    if (c != client_) return;
    TNetzMsg m;
    const int r = read_record(c, m);
    if (r < 0) add_log(W("h_c_read: UNVOLLSTÄNDIGE NACHRICHT! ") + std::to_string(-r) + " Byte");
    if (r != 1) return;
    add_log("c_read " + NetzMsgText(m));
    dispatch(m, c);
}

// ---- the join handshake

int TNetz::assign_slot(int wanted, bool rejoin) {
    // In developer mode the wish is ignored and slot 2 is given out.
    if (developer) {
        slots[2].state = slClient;
        return 2;
    }
    // A free slot goes to whoever asks for it, a lost one only to a rejoin.
    if (wanted >= 1 && wanted <= 8 &&
        (slots[wanted].state == slFree || (slots[wanted].state == slDisconnect && rejoin))) {
        slots[wanted].state = slClient;
        return wanted;
    }
    // A rejoin gets no substitute slot, because seat and chips belong to the one it lost. A new
    // player whose wish is taken gets the lowest free slot; 0 means there is none.
    if (!rejoin)
        for (int i = 1; i <= slotsInUse && i <= 8; ++i)
            if (slots[i].state == slFree) {
                slots[i].state = slClient;
                return i;
            }
    return 0;
}

void TNetz::joinRequest(const TNetzMsg& m, TcpId c) {
    const bool rejoin = m.slotFlags[0] != 0;
    // a running game hears only rejoins, and only while its host changes hands
    const bool running = sessionPhase == 2 && (!waitRunning || !rejoin);
    const int wanted = m.slotBytes[0];
    // a lost player's slot, seat and chips go back to that player only
    const bool lostSlot = wanted >= 1 && wanted <= 8 && slots[wanted].state == slDisconnect;
    const bool refused = rejoin && lostSlot && !developer && !rejoin_allowed(wanted, c, m.text.str());
    if (refused) add_log("REJOIN auf Platz " + std::to_string(wanted) + " von " + hub.peerAddress(c) + " abgelehnt.");
    // assign_slot marks the slot as taken at once, so it must not be called for a request that is
    // turned down.
    const int slot = running || refused ? 0 : assign_slot(wanted, rejoin);
    if (!slot) {
        const int result = rejoin ? kJoinRefused : sessionPhase == 2 ? kJoinRunning : kJoinNoSeat;
        send_joinresp(c, result, 0);
        return;
    }
    TNetzSlot& s = slots[slot];
    // the player's own info replaces the name once it arrives
    s.name = m.text.view().substr(0, 20);
    s.connection = c;
    s.ip = hub.peerAddress(c);
    s.lastTick = GetTickCount();
    // The newcomer becomes next host unless another client already is, which keeps this loop from
    // creating a second one.
    s.nextHost = 1;
    for (int i = 1; i <= 8; ++i)
        if (i != slot && slots[i].state == slClient && slots[i].nextHost) s.nextHost = 0;
    // The answer goes out first, so the client knows its ownSlot when the records after it arrive.
    send_joinresp(c, kJoinAccepted, slot);
    send_spielinfo();
    for (int i = 1; i <= 8; ++i)
        if (i != slot && (slots[i].state == slClient || slots[i].state == slHost)) send_playerinfo(c, i);
    if (sessionPhase == 2 && panel::visible(diSpielliste)) ShowResultTable(1);
}

void TNetz::joinAnswer(const TNetzMsg& m) {
    const int slot = m.slotBytes[0];
    // An accepted answer with a slot outside 1 to 8 counts as a failure and ends in error 3 below.
    if (m.sub == kJoinAccepted && slot >= 1 && slot <= 8) {
        ownSlot = slot;
        slots[slot].name = ownName.view().substr(0, 20);
        event(1);
        // Sends what was held back during a host change, now that the new host has accepted this
        // copy.
        flush_cache();
        return;
    }
    // a rejoin refused in a running game leaves this copy without its game: the glue ends it
    const bool running = sessionPhase == 2;
    show_error(m.sub == kJoinRefused ? 5 : m.sub == kJoinRunning ? 4 : m.sub == kJoinNoSeat ? 2 : 3);
    c_close();
    if (running) event(14);
}

// ---- host side

void TNetz::h_c_connect(TcpId c) {
    // Starts with an empty buffer, so bytes left under a reused id cannot mix with the new stream.
    pending_[c] = Pending();
    add_log("h_c_connect.");
    send_uniinfo(c);
}

void TNetz::clientLost(TcpId c) {
    pending_.erase(c);
    const int slot = slot_of(c);
    // A connection that never joined has no slot, and then only the log and event 2 remain.
    if (slot) {
        slots[slot].connection = 0;
        if (sessionPhase == 1) {
            slots[slot] = TNetzSlot();
            slots[slot].state = slFree;
            designate_next_host();
            send_spielinfo();
        } else if (sessionPhase == 2) {
            // The others are told first, because seat_to_computer may run frame passes until the
            // hand is over.
            send_disconect(slot);
            seat_to_computer(slot);
            // Must follow seat_to_computer: while the lost player is still marked as client and
            // next host, designate_next_host would choose nobody else.
            designate_next_host();
        }
    }
    add_log("h_c_disconnect.");
    event(2);
}

void TNetz::h_c_disconnect(TcpId c) {
    if (c == listener_) return;
    clientLost(c);
}

void TNetz::h_c_error(TcpId c, int code) {
    // one client's broken connection loses that client only; the game goes on
    add_log("h_c_error " + std::to_string(code) + ".");
    if (c == listener_) {
        // A failed listener is merely forgotten; the players already connected stay.
        listener_ = 0;
        return;
    }
    clientLost(c);
}

// ---- client side

void TNetz::c_connect(TcpId c) {
    if (c != client_) return;
    connected = true;
    leaving = false;
    // Kept for a later host change, where it stands in for a recorded loopback address.
    hostAddress_ = hub.peerAddress(c);
    add_log("c_connect.");
    if (rejoining_) {
        rejoining_ = false;
        add_log("client to ERSATZ connecten erfolgreich");
    }
    if (!send_joinreq(ownSlot, sessionPhase == 2)) show_error(101);
}

void TNetz::c_error(TcpId c, int code) {
    // Compared with lastClient_, because client_ is already 0 if c_disconnect came first.
    if (c != lastClient_) return;
    pending_.erase(c);
    if (c == client_) client_ = 0;
    add_log("c_error " + std::to_string(code) + ".");
    if (rejoining_) {
        // reconnectFailed closes and raises event 14 itself, so the rest must not run as well.
        reconnectFailed();
        return;
    }
    if (sessionPhase == 1 && is_servergame()) {
        show_error(1);
        mark_others_lost();
        event(7);
    } else if (sessionPhase == 1) {
        event(3);
        if (!lobbyOnline) show_error(101);
    }
    if (isClient) c_close();
    if (code == kTcpRefused) show_error(101);
    event(14);
}

}  // namespace hlc
