// TNetz: the senders of every message and send_msg with its routing and the send cache.
#include "engine/game_state.h"
#include "net/netz.h"
#include "platform/cp1252.h"
#include "platform/ticks.h"

namespace hlc {

// Encodes the message into a stack buffer of kNetzMsgSize bytes and writes the whole buffer, so
// each record has the same length on the wire however short its text is.
bool TNetz::writeRecord(TcpId c, const TNetzMsg& m, bool log) {
    if (log) add_log("send_msg " + NetzMsgText(m));
    std::uint8_t bytes[kNetzMsgSize];
    EncodeNetzMsg(m, bytes);
    return hub.write(c, bytes, kNetzMsgSize);
}

// Decides in a fixed order: no role or a lost connection sends nothing, a direct message is
// written at once, a held one goes to sendCache, and only then do client and host part ways. False
// does not prove that nothing went out, since the direct and the cached paths return it too.
bool TNetz::send_msg(const TNetzMsg& m, TcpId c) {
    if ((!isHost && !isClient) || connectionLost) return false;
    // Stands before the holding test, so a direct message is neither cached nor logged. With c ==
    // 0 it falls through to the general paths.
    if (m.routing == rtDirect && c) {
        writeRecord(c, m, false);
        return false;
    }
    // also while the connection to a replacement host is still being made
    const bool holding = (waitRunning && (waitPhase == 1 || waitPhase == 2)) || rejoining_;
    // Deliveries 1 and 2 pass even while holding; send_refresh relies on this with its delivery 2.
    // The rest is queued together with c, so that the addressee is not lost.
    if (holding && m.delivery != 1 && m.delivery != 2) {
        add_log("cache_msg " + NetzMsgText(m));
        queue_push(sendCache, m, c);
        return false;
    }
    // A client writes to client_ whatever routing and c say. Its own slot's lastTick is renewed
    // even when the write failed.
    if (isClient) {
        const bool ok = writeRecord(client_, m, true);
        if (ownSlot >= 1 && ownSlot <= 8) slots[ownSlot].lastTick = GetTickCount();
        return ok;
    }
    // Starts as true, so a host without clients reports success, and so does a message for one
    // receiver whose c is 0, though nothing is written.
    bool ok = true;
    if (m.routing == rtAll || m.routing == rtAllBut) {
        for (const TNetzSlot& s : slots) {
            if (s.state != slClient || !s.connection) continue;
            // For rtAllBut, c names the connection to leave out. Senders such as send_game_input
            // and send_stapel pass 0, which matches no slot that got past the line above, so from
            // the host they reach every connected client.
            if (m.routing == rtAllBut && s.connection == c) continue;
            // The write stands left of the &&: after one failure the remaining clients still get
            // the message, and ok stays false.
            ok = writeRecord(s.connection, m, true) && ok;
        }
    } else if (c) {
        ok = writeRecord(c, m, true);
    }
    return ok;
}

bool TNetz::send_chat_line(const std::string& text) {
    TNetzMsg m = header();
    m.kind = nkChat;
    m.sub = static_cast<std::uint8_t>(sessionPhase);
    m.routing = isHost ? rtAll : rtToHost;
    // Outside phase 2 the slot is given as 0; the phase itself travels in sub.
    m.slotBytes[0] = static_cast<std::int8_t>(sessionPhase == 2 ? ownSlot : 0);
    m.text = text;
    m.sender = ownName.view();
    return send_msg(m, 0);
}

bool TNetz::send_joinreq(int slot, bool rejoin) {
    TNetzMsg m = header();
    m.kind = nkJoinReq;
    m.routing = rtToHost;
    m.slotBytes[0] = static_cast<std::int8_t>(slot);
    m.slotFlags[0] = rejoin ? 1 : 0;
    m.text = ownName.view();
    if (is_servergame()) {
        m.index = joinGame;
        m.value2 = joinRoom;
    }
    return send_msg(m, 0);
}

// The slot number travels only with an acceptance. Any result other than the three named ones gets
// the text of a lost connection, while sub still carries the result itself.
bool TNetz::send_joinresp(TcpId c, int result, int slot) {
    TNetzMsg m = header();
    m.kind = nkJoinResp;
    m.sub = static_cast<std::uint8_t>(result);
    m.delivery = 4;
    m.routing = rtOne;
    switch (result) {
        case kJoinAccepted:
            m.slotBytes[0] = static_cast<std::int8_t>(slot);
            m.text = W("Teilnahme erfolgreich, Spielernr.:") + std::to_string(slot);
            break;
        case kJoinNoSeat: m.text = W("Teilnahme nicht möglich. Kein Spielerplatz frei."); break;
        case kJoinRunning: m.text = W("Teilnahme nicht möglich. Spiel läuft schon."); break;
        default: m.text = W("Verbindung verloren."); break;
    }
    return send_msg(m, c);
}

// Because of rtDirect this returns false whenever c is set, even after a good write; the result
// says nothing about delivery.
bool TNetz::send_uniinfo(TcpId c) {
    TNetzMsg m = header();
    m.kind = nkInfoPush;
    m.sub = kSubUniInfo;
    m.delivery = 4;
    m.routing = rtDirect;
    m.slotBytes[0] = static_cast<std::int8_t>(sessionPhase);
    m.index = free_count();
    m.text = ruleString();
    m.sender = ownName.view();
    return send_msg(m, c);
}

bool TNetz::send_spielinfo() {
    TNetzMsg m = header();
    m.kind = nkInfoPush;
    m.sub = kSubSpielInfo;
    m.delivery = 4;
    m.routing = rtAll;
    m.slotBytes[1] = static_cast<std::int8_t>(ownSlot);
    m.text = ruleString();
    return send_msg(m, 0);
}

// With list set the info goes to that one connection; with 0 the host tells all clients and a
// client tells the host, there with delivery 5 instead of 4.
bool TNetz::send_playerinfo(TcpId list, int slot) {
    if (slot < 1 || slot > 8) return false;
    TNetzMsg m = header();
    m.kind = nkInfoPush;
    m.sub = kSubPlayerInfo;
    m.delivery = list || isHost ? 4 : 5;
    m.routing = list ? rtOne : isHost ? rtAll : rtToHost;
    m.slotBytes[0] = static_cast<std::int8_t>(slot);
    const int seat = slottoseat(slot);
    // Without a game state or a valid seat the voice byte stays as header() made it.
    if (cg && seat >= 1 && seat <= 8) m.slotBytes[1] = static_cast<std::int8_t>(cg->gs.Voices[seat]);
    m.slotFlags[0] = slot == ownSlot ? (ownReady ? 1 : 0) : slots[slot].ready;
    m.text = slots[slot].name.view();
    m.sender = slots[slot].ip.view();
    return send_msg(m, list);
}

bool TNetz::send_game_input(int kind, int value, int value2) {
    TNetzMsg m = header();
    m.kind = nkInput;
    m.sub = static_cast<std::uint8_t>(actiontosub(kind));
    m.routing = isHost ? rtAllBut : rtToHost;
    // the sender: the seat's own player, or the leader for a computer seat
    m.slotBytes[0] = static_cast<std::int8_t>(ownSlot);
    m.index = value;
    m.value2 = value2;
    return send_msg(m, 0);
}

// The slot goes into index as well as choosing the connection: a client that leads a server game
// sends through client_, where only index still tells who is meant.
bool TNetz::send_kick(int slot) {
    if (slot < 1 || slot > 8) return false;
    TNetzMsg m = header();
    m.kind = nkInfoPush;
    m.sub = kSubKick;
    m.delivery = 4;
    m.routing = rtOne;
    m.index = slot;
    return send_msg(m, slots[slot].connection);
}

bool TNetz::send_refresh() {
    TNetzMsg m = header();
    m.kind = nkRefresh;
    m.sub = 1;
    m.delivery = 2;
    m.routing = rtToHost;
    m.text = "REFRESHMSG";
    return send_msg(m, 0);
}

bool TNetz::send_block() {
    TNetzMsg m = header();
    m.kind = nkInfoPush;
    m.sub = kSubBlock;
    m.routing = isHost ? rtAll : rtToHost;
    m.text = "BLOCKMSG";
    return send_msg(m, 0);
}

bool TNetz::send_stapel(int stack) {
    TNetzMsg m = header();
    m.kind = nkInfoPush;
    m.sub = kSubStapel;
    m.routing = rtAllBut;
    m.index = stack;
    m.text = stackText(stack);
    return send_msg(m, 0);
}

// The value steers the start: a positive countdown length announces it, 1 calls it off, and 0
// begins the game. Only 0 moves the sender to phase 2, after the message is out and whether or not
// it succeeded.
bool TNetz::send_gamestart(int value) {
    TNetzMsg m = header();
    m.kind = nkStatusPush;
    m.sub = kSubGameStart;
    m.routing = rtAll;
    m.index = value;
    const bool ok = send_msg(m, 0);
    if (value == 0) sessionPhase = 2;
    return ok;
}

bool TNetz::send_disconect(int slot) {
    TNetzMsg m = header();
    m.kind = nkStatusPush;
    m.sub = kSubDisconnect;
    m.routing = rtAll;
    m.index = slot;
    return send_msg(m, 0);
}

bool TNetz::send_tl(int slot, int tenths) {
    TNetzMsg m = header();
    m.kind = nkInfoPush;
    m.sub = kSubTurnLength;
    m.routing = isHost ? rtAll : rtToHost;
    m.slotBytes[0] = static_cast<std::int8_t>(slot);
    m.index = tenths;
    return send_msg(m, 0);
}

bool TNetz::send_hand_state(bool allReady) {
    if (ownSlot < 1 || ownSlot > 8) return false;
    TNetzMsg m = header();
    m.kind = nkSync;
    m.sub = kSubState;
    m.routing = isHost ? rtAll : rtToHost;
    // All eight entries are preset to 9 and then the own one is overwritten, so the message
    // carries a sync state for ownSlot alone.
    for (int i = 1; i <= 8; ++i) m.slotBytes[i] = 9;
    m.slotBytes[ownSlot] = static_cast<std::int8_t>(ownSync);
    m.slotFlags[ownSlot] = allReady ? 1 : 0;
    m.index = ownSlot;
    m.text = ownChecksum.substr(0, 64);
    return send_msg(m, 0);
}

}  // namespace hlc
