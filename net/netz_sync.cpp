// TNetz: the hand synchronisation between copies. The barrier before each hand, the
// leader's test that every player is ready at the same hand, received hand states and
// decks, the game-state checksums and the end of a network game.
#include <algorithm>

#include "engine/card_stacks.h"
#include "engine/chips.h"
#include "engine/game_panel.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/results.h"
#include "engine/seat_queries.h"
#include "engine/seats_blinds.h"
#include "engine/services_shell.h"
#include "engine/stack_texts.h"
#include "net/netz.h"
#include "platform/cp1252.h"
#include "platform/ticks.h"

namespace hlc {

namespace {

// Holds the copies of a network game at a common barrier before a new deck is dealt. TRANSFER
// reports the own state again and again and waits until syncCount becomes 1. On the leader
// checksync sets it from the table of reported states; on the other copies on_state sets it once
// the leader's all-ready report arrives. reportedSync and reportedChecksum, indexed by slot, are
// the shared tables behind both tests. Once through, the leader shuffles and sends the deck.
constexpr int kDeckCards = 52;

// The clamp keeps loops that run to this count inside the slots 1 to 8, whatever anzspieler holds.
int tableSeats() { return std::clamp(anzspieler, 0, 8); }

const char* tf(bool b) { return b ? "T" : "F"; }

std::string seatFlags(bool (*test)(int)) {
    std::string s;
    for (int i = 1; i <= 8; ++i) {
        if (i > 1) s += ",";
        s += test(i) ? "1" : "0";
    }
    return s;
}

}  // namespace

// Hand 7 with the four roles in slots 2, 1, 4 and 3 begins "7_2143_". Seats are turned into slots,
// the numbering the messages use, so the text can be compared between copies.
std::string TNetz::makechecksum() {
    const TGameStateData& g = cg->gs;
    std::string s = std::to_string(g.HandsPlayed) + "_";
    for (int seat : {g.akspi, g.rules.DealerSeat, g.rules.BigBlindSeat, g.rules.SmallBlindSeat})
        s += std::to_string(seattoslot(seat));
    s += "_";
    // Money follows in slot order, each amount closed by a dot so that neighbouring amounts cannot
    // run together.
    for (int slot = 1; slot <= tableSeats(); ++slot) s += std::to_string(PlaceMoney(slottoseat(slot))) + ".";
    return s;
}

std::string TNetz::stackText(int stack) {
    // The glue's text takes precedence. Without it a number outside 1 to kStackCount gives an
    // empty text, and spieler is not indexed with it.
    if (glue.stackText) return glue.stackText(stack);
    return stack >= 1 && stack <= kStackCount ? stacktonet(spieler[stack]) : std::string();
}

bool TNetz::closingNow() { return glue.closing && glue.closing(); }

void TNetz::modalPass() {
    if (glue.modalPass) {
        glue.modalPass();
    } else if (hub.poll() == 0) {
        // Sleeps only when the poll returned 0, so waiting does not spin the processor and pending
        // traffic is not slowed.
        SleepMs(1);
    }
}

void TNetz::checksync() {
    const bool ownValid = ownSlot >= 1 && ownSlot <= 8;
    const std::string& own = ownValid ? reportedChecksum[ownSlot] : std::string();
    // the hand number and its "_": one digit or two
    const std::size_t k = own.size() > 1 && own[1] == '_' ? 2 : 3;
    // Only the hand number is compared here, not the money: with "7_2143_" k is 2 and "7_" must
    // match, with "12_2143_" it is 3 and "12_" must match. A text shorter than k fails, so with an
    // empty own checksum no other human can match.
    auto matches = [&](int slot) {
        const std::string& c = reportedChecksum[slot];
        return c.size() >= k && own.size() >= k && c.compare(0, k, own, 0, k) == 0;
    };
    bool all = true;
    for (int i = 1; i <= 8; ++i) {
        const int state = slots[i].state;
        if (state != slClient && state != slHost) continue;  // computers, lost players, free slots
        const int seat = slottoseat(i);
        if (i == ownSlot) {
            // The own entry is refreshed from ownSync and needs no comparison with itself.
            reportedSync[i] = ownSync;
            if (ownSync != 1) all = false;
        } else if (!SeatOccupied(seat) || SeatBusted(seat)) {
            // A human whose seat is empty or busted still has to report ready at the same hand;
            // only the log text differs from a player still in.
            if (reportedSync[i] != 1) {
                all = false;
            } else if (!matches(i)) {
                all = false;
                add_log(W("Überschneidung zweiter Art verhindert."));
            }
        } else if (reportedSync[i] != 1 || !matches(i)) {
            all = false;
            if (reportedSync[i] == 1) add_log(W("Überschneidung erster Art verhindert."));
        }
    }
    // Other copies run the test too but draw nothing from it; they wait for the leader's report in
    // on_state.
    if (is_chef() && all && !is_reconnecting()) syncCount = 1;
}

void TNetz::on_state(const TNetzMsg& m, TcpId) {
    const int p = m.index;
    // The slot number comes from the message and indexes three tables below, so it is checked
    // before any of them is touched.
    if (p < 1 || p > 8) {
        add_log("Handstand mit Platz " + std::to_string(p) + " verworfen.");
        return;
    }
    reportedSync[p] = m.slotBytes[p];
    slots[p].allReady = m.slotFlags[p];
    reportedChecksum[p] = m.text.str().substr(0, kChecksumKeep);
    // The leader repeats the whole test with each report, since this one may complete the set.
    // Another copy opens its barrier only if the report is the leader's, carries the all-ready
    // flag and finds this copy ready as well.
    if (is_chef()) {
        checksync();
    } else if (p == lead_slot() && ownSync == 1 && reportedSync[p] == ownSync && slots[p].allReady) {
        syncCount = 1;
    }
}

void TNetz::TRANSFER(int mode) {
    add_log(">in - TRANSFER.");
    if (mode != 1) return;
    // Length of one round in ms. The state goes out in rounds 1, 5, 10 and so on, so at 280 it is
    // repeated about every 1.4 seconds.
    const int w = cg->gs.ModeFlags[11] ? 450 : 280;
    // Cleared before the loop, or a 1 left from earlier would end the wait at once.
    syncCount = 0;
    resetsyncs();
    transferRunning = true;
    int round = 0;
    for (;;) {
        const std::int32_t start = GetTickCount();
        ++round;
        // Seat 1 is the local player. Once he is out or absent his copy counts as ready by itself,
        // or the others would wait for him.
        if (SeatBusted(1) || !SeatOccupied(1)) ownSync = 1;
        if (round == 1 || round % 5 == 0) send_hand_state(false);
        // Tested in each round as well as on reports, because ownSync can change without a
        // message.
        checksync();
        while (GetTickCount() - start < w && syncCount != 1 && !closingNow() && IsNetworkGame()) modalPass();
        // Closing or the end of the network game also ends the wait; a syncCount of 1 does not
        // while reconnecting.
        if ((syncCount == 1 && !is_reconnecting()) || closingNow() || !IsNetworkGame()) break;
    }
    transferRunning = false;

    std::string syncs;
    for (int i = 1; i <= 8; ++i) syncs += std::to_string(reportedSync[i]) + ".";
    add_log(">out - TRANSFER syncs:" + std::to_string(syncCount) + ", recon:" + tf(is_reconnecting()) +
            ", clos:" + tf(closingNow()) + ", pknet:" + tf(IsNetworkGame()) + ", syncs:" + syncs);
    add_log(".pplives: " + seatFlags(SeatOccupied));
    add_log(".spielerraus: " + seatFlags(SeatBusted));

    if (IsNetworkGame()) {
        if (is_chef()) {
            // the deck goes out before the ready-for-all state: TCP keeps the order
            NewShuffledDeck();
            send_stapel(kDeckStack);
            send_hand_state(true);
        } else {
            // Cleared ahead of the send, so it runs with both values at 0. The leader clears them
            // only after its sends.
            ownSync = 0;
            syncCount = 0;
            send_hand_state(false);
        }
    }
    ownSync = 0;
    syncCount = 0;
}

void TNetz::on_stack(const TNetzMsg& m, TcpId) {
    // Only the deck is accepted from the network; its text goes on unparsed with the event.
    if (m.index != kDeckStack) {
        add_log("Stapel " + std::to_string(m.index) + " verworfen.");
        return;
    }
    event(11, m.text.str());
}

bool TNetz::read_deck(const std::string& text) {
    TSpieler& deck = spieler[kDeckStack];
    // The start of the text is tested first, so a text that does not begin with 052 never reaches
    // strtostapel and leaves the deck as it was.
    if (text.compare(0, 3, "052") != 0 || !strtostapel(deck, text)) {
        add_log("Fehlerhafter Stapel verworfen: " + std::to_string(text.size()) + " Zeichen.");
        return false;
    }
    return true;
}

void TNetz::checkchecksums() {
    // Only the host compares, and not before the first hand.
    if (cg->gs.HandsPlayed < 1 || ownSlot < 1 || ownSlot > 8 || slots[ownSlot].state != slHost) return;
    const std::string& own = reportedChecksum[ownSlot];
    std::string list = "Eigene: " + own + "\r";
    int count = 0;
    for (int i = 1; i <= tableSeats(); ++i) {
        if (i == ownSlot || slots[i].state != slClient) continue;
        list += slots[i].name.str() + ": " + reportedChecksum[i] + "\r";
        // The whole text counts here, money included, unlike the hand number alone in checksync.
        count += reportedChecksum[i] != own;
    }
    if (!IsNetworkGame() || closingNow() || count == 0) return;
    add_log("CHECKSUM-ERROR!!!");
    // Sent before the box opens, so it does not wait for the user to close it.
    send_block();
    const std::string text = "Netzwerk-Checksum Error, Anzahl:" + std::to_string(count) + "\r" + list;
    // While a box is open a further mismatch is only logged, so boxes do not pile up.
    if (boxOpen_) {
        add_log("checkchecksums: " + text);
    } else if (glue.messageBox) {
        boxOpen_ = true;
        glue.messageBox(text, "Fehler");
        boxOpen_ = false;
    }
}

bool TNetz::humansplaying() {
    for (int s = 1; s <= tableSeats(); ++s)
        if (SeatOccupied(s) && !SeatBusted(s) && seat_online(s)) return true;
    return false;
}

void TNetz::netgameend(int force) {
    // With one player or none left the game ends even without force; gameEndDone then lets the
    // steps below run just once.
    if (CountSeated(false) <= 1) force = 1;
    if (!force || gameEndDone) return;
    gameEndDone = true;
    ShowResultTable(0);
    dialogs().SetCaption(diSpielliste, kElStandButton, "Ende");
    if (panel::dialog(diSpielliste)) glapp->CallDialog(diSpielliste);
    TGameStateData& g = cg->gs;
    g.StepState = 5;
    g.StepCounter = 0;
    g.SubState = 6;
}

}  // namespace hlc
