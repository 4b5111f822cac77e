// TNetz: the dispatcher of every complete record. A host checks a client's record against
// the slot of its connection, relays it and acts on it; a client acts on its host's records
// once their values are checked. Game inputs, turn lengths and hand states only wait in
// queues here: the game tick, the timer and the synchronisation apply them.
#include <algorithm>
#include <string>

#include "app/dialog_globals.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/results.h"
#include "engine/services_shell.h"
#include "net/netz.h"
#include "net/netz_seats.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

// Records only the leading copy sends; on a LAN game's host no client leads.
bool leaderOnly(const TNetzMsg& m) {
    if (m.kind == nkStatusPush) return true;
    if (m.kind != nkInfoPush) return false;
    switch (m.sub) {
        case kSubSpielInfo: case kSubStapel: case kSubKick: case kSubUniInfo: case kSubChecksum: case kSubBlock:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool TNetz::slotInRange(int slot, const TNetzMsg& m) {
    if (slot >= 1 && slot <= 8) return true;
    add_log(W("Platz ") + std::to_string(slot) + W(" ungültig, verworfen: ") + NetzMsgText(m));
    return false;
}

void TNetz::dispatch(const TNetzMsg& in, TcpId c) {
    TNetzMsg m = in;
    if (isHost) {
        const int slot = slot_of(c);
        if (m.kind == nkJoinReq) {
            if (slot) {
                add_log("JOINREQ von Platz " + std::to_string(slot) + " verworfen.");
                return;
            }
            joinRequest(m, c);
            return;
        }
        // until its join is accepted a connection is heard only for its join request
        if (!slot) {
            add_log("ohne Spielerplatz verworfen: " + NetzMsgText(m));
            return;
        }
        if (!hostAccepts(m, slot, c)) return;
        relay(m, c);
    }
    if (m.routing == rtAll || m.routing == rtAllBut || m.routing == rtOne || m.routing == rtToHost)
        handleLocal(m, c);
    if (isClient && !isHost) handleClientOnly(m, c);
}

// A client may speak only for its own slot, and never for the leader.
bool TNetz::hostAccepts(TNetzMsg& m, int slot, TcpId c) {
    int named = slot;
    if (m.kind == nkChat && m.sub >= 2) named = m.slotBytes[0];
    if (m.kind == nkInfoPush && (m.sub == kSubPlayerInfo || m.sub == kSubTurnLength)) named = m.slotBytes[0];
    if (m.kind == nkSync && m.sub == kSubState) named = m.index;
    if (leaderOnly(m) || named != slot) {
        add_log("von Platz " + std::to_string(slot) + " verworfen: " + NetzMsgText(m));
        return false;
    }
    // what the others see of the sender is what the host knows of it
    if (m.kind == nkChat && m.sub < 2) m.sender = slots[slot].name.view().substr(0, 18);
    if (m.kind == nkInfoPush && m.sub == kSubPlayerInfo) m.sender = hub.peerAddress(c).substr(0, 18);
    // an input carries its sender's slot to the others
    if (m.kind == nkInput) m.slotBytes[0] = static_cast<std::int8_t>(slot);
    return true;
}

void TNetz::relay(TNetzMsg& m, TcpId c) {
    if (m.routing != rtToHost) return;
    if (m.kind == nkInput || m.kind == nkSync || (m.kind == nkInfoPush && m.sub == kSubTurnLength)) {
        m.routing = rtAllBut;
        send_msg(m, c);
    } else if (m.kind == nkChat || m.kind == nkInfoPush) {
        m.routing = rtAll;
        send_msg(m, 0);
    }
}

void TNetz::handleLocal(const TNetzMsg& m, TcpId c) {
    switch (m.kind) {
        case nkInfoPush:
            switch (m.sub) {
                case kSubBlock:
                    netBox(W("Netzwerk-Checksum Error. Detected vom Host und Spiel geblockt."), "Error", "BLOCKMSG");
                    return;
                case kSubChecksum:
                    if (slotInRange(m.slotBytes[0], m))
                        reportedChecksum[m.slotBytes[0]] = m.text.str().substr(0, kChecksumKeep);
                    return;
                case kSubKick:
                    if (!slotInRange(m.index, m) || m.index != ownSlot) return;
                    kicked(m.text.str(), m.slotFlags[0] != 0);
                    show_error(7);
                    return;
                case kSubTurnLength:
                    if (slotInRange(m.slotBytes[0], m)) on_turn_length(m.slotBytes[0], m.index, c);
                    return;
                case kSubPlayerInfo: playerInfo(m); return;
                case kSubStapel: on_stack(m, c); return;
                default: return;
            }
        case nkSync:
            if (m.sub == kSubState && slotInRange(m.index, m)) on_state(m, c);
            return;
        case nkInput:
            chat_age(10);
            queue_push(inputQueue, m, c);
            return;
        case nkChat:
            if (m.sub >= 2 && !slotInRange(m.slotBytes[0], m)) return;
            on_chat(m, c);
            return;
        default: return;
    }
}

void TNetz::playerInfo(const TNetzMsg& m) {
    const int s = m.slotBytes[0];
    if (!slotInRange(s, m)) return;
    TNetzSlot& slot = slots[s];
    slot.name = m.text.view().substr(0, 20);
    slot.ready = m.slotFlags[0];
    slot.ip = m.sender.view();
    const int voice = m.slotBytes[1];
    if (voice < 0 || voice > 6) {
        // the voice names a folder of speech files
        add_log(W("Stimme ") + std::to_string(voice) + W(" ungültig: ") + NetzMsgText(m));
    } else if (voice != 0 && cg) {
        anzspieler = cg->SeatCount = std::clamp(panel::choice(diNetzwerkspiel, elNetzSpielerzahl) + 1, 2, 8);
        const int seat = slottoseat(s);
        if (seat >= 1 && seat <= 8) cg->gs.Voices[seat] = voice;
    }
    if (sessionPhase == 2 && panel::visible(diSpielliste)) ShowResultTable(1);
    event(2);
}

void TNetz::handleClientOnly(const TNetzMsg& m, TcpId c) {
    if (m.kind == nkStatusPush && m.sub == kSubDisconnect) {
        if (!slotInRange(m.index, m)) return;
        seat_to_computer(m.index);
        on_player_lost(m, c);
    } else if (m.kind == nkStatusPush && m.sub == kSubGameStart) {
        if (m.index == 0) {
            gameStartDue = true;
            sessionPhase = 2;
        } else {
            event(5, std::to_string(m.index));
        }
    } else if (m.kind == nkInfoPush && m.sub == kSubSpielInfo) {
        if (!slotInRange(m.slotBytes[1], m) || !ApplyRuleString(*this, m.text.str(), m.slotBytes[1])) return;
        if (is_servergame() && m.slotBytes[0] == 7) {
            if (is_chef()) send_spielinfo();
            send_playerinfo(0, ownSlot);
        }
    } else if (m.kind == nkJoinResp) {
        joinAnswer(m);
    }
}

void TNetz::kicked(const std::string& text, bool close) {
    if (sessionPhase == 0 || sessionPhase == 1) {
        if (!text.empty()) netBox(text, netgametitle(), "_KICK");
        if (glue.click) glue.click(diNetzwerkspiel, elNetzAbbruch);
    } else if (is_servergame()) {
        netBox(text, netgametitle(), "_KICK");
        if (close) {
            c_close();
            if (glue.click) glue.click(diSpielmenue, elSpielmenueBeenden);
        }
    }
}

}  // namespace hlc
