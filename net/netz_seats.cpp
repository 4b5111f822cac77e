// TNetz: slots and seats (every copy puts its own player at seat 1), who leads the game,
// the rule string, the network table's set-up and the seats of lost players.
#include "net/netz_seats.h"

#include <algorithm>
#include <string>

#include "app/dialog_globals.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/results.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "net/netz.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

// Relates the common slots to each copy's own seats, and carries the agreed rules from the dialog
// to the table. The host or leader writes choosers and slots into the rule string; a receiver
// checks it completely before it changes slots and choosers. At the game start the table is filled
// from these same choosers and slots. The seat mapping depends on ownSlot and anzspieler, so both
// must be set before it is used. Lost players keep their slot as disconnected and get a final
// place.
constexpr int kNeverRaise = 100000;  // the blind-raise interval of "Nie", in hands
constexpr char kLostSign[] = "\x8D ";
constexpr char kOutSign[] = "\x84";

// The seven rule choosers in the string's order, with their line counts.
struct RuleChooser {
    // A pointer, so that the element number is read at the time of use and not when this table is
    // built.
    std::int32_t* element;
    int lines;
};
const RuleChooser kRuleChoosers[7] = {
    {&elNetzZeit, 7}, {&elNetzStartgeld, 3}, {&elNetzBlinds, 3}, {&elNetzBlindsErhoehen, 7},
    {&elNetzLimit, 3}, {&elNetzSpielerzahl, 7}, {&elNetzWaehrung, 3},
};
constexpr int kStrengthLines = 3;

// Slot states by their code 1..6 in the rule string.
constexpr TSlotState kStateOfCode[7] = {slFree, slComputer, slClient, slHost, slFree, slClosed, slDisconnect};

// The reverse of kStateOfCode. States not listed, slFree among them, give 4, so the result is a
// valid digit from 1 to 6.
int codeOfState(int state) {
    switch (state) {
        case slComputer: return 1;
        case slClient: return 2;
        case slHost: return 3;
        case slClosed: return 5;
        case slDisconnect: return 6;
        default: return 4;
    }
}

// Digit p (1-based) of a rule string already found well-formed.
int digit(const std::string& text, int p) { return text[static_cast<std::size_t>(p - 1)] - '0'; }
// Digits 1 to 7 are the choosers; after them come three per slot: state, strength, next host. Slot
// 3 has digits 14 to 16, and slot 8 ends at 31.
int slotDigit(const std::string& text, int slot, int k) { return digit(text, 8 + 3 * (slot - 1) + k); }

std::string titleOf(const std::string& text) {
    return text.size() > kRuleDigits ? text.substr(kRuleDigits, 32) : std::string();
}

}  // namespace

// ---- slots and seats

int TNetz::slottoseat(int slot) {
    // Outside a network game slots and seats are the same. connectionLost keeps the rotation in
    // force after the connection has ended.
    if (!isHost && !isClient && !connectionLost) return slot;
    // With six players and own slot 4, slot 4 gives seat 1, slot 6 gives 3, and slot 2 gives -1,
    // which wraps to 5. One wrap is enough for slots 1 to anzspieler.
    int seat = slot - ownSlot + 1;
    if (seat < 1) seat += anzspieler;
    else if (seat > anzspieler) seat -= anzspieler;
    return seat;
}

int TNetz::seattoslot(int seat) {
    if (!isHost && !isClient && !connectionLost) return seat;
    // The way back: in the same game seat 5 gives 8, which wraps to slot 2.
    int slot = seat + ownSlot - 1;
    if (slot < 1) slot += anzspieler;
    else if (slot > anzspieler) slot -= anzspieler;
    return slot;
}

int TNetz::slot_state(int slot) { return slot >= 1 && slot <= 8 ? slots[slot].state : int(slClosed); }

int TNetz::slot_difficulty(int slot) { return slot >= 1 && slot <= 8 ? slots[slot].difficulty : 0; }

bool TNetz::is_chef() {
    if (isHost) return true;
    if (!isClient || !is_servergame() || ownSlot < 1 || ownSlot > 8) return false;
    // Without a host among the players, the client in the lowest slot leads: of clients in slots 3
    // and 5 it is 3.
    for (int i = 1; i < ownSlot && i <= 7; ++i)
        if (slots[i].state == slClient) return false;
    return true;
}

int TNetz::lead_slot() const {
    if (is_servergame()) {
        for (int i = 1; i <= 7; ++i)
            if (slots[i].state == slClient) return i;
        // Slot 8 is the answer when 1 to 7 hold no client; its own state is not looked at.
        return 8;
    }
    for (int i = 1; i <= 8; ++i)
        if (slots[i].state == slHost) return i;
    return 0;
}

int TNetz::playingseatcount() {
    // Starts at 1 because the result is a finishing place: with three others still playing, the
    // player who drops out is fourth.
    int n = 1;
    for (int s = 1; s <= std::min(anzspieler, 8); ++s) n += SeatOccupied(s) && !SeatBusted(s) && !seat_lost(s, false);
    return n;
}

// ---- lost players

void TNetz::mark_others_lost() {
    for (int i = 1; i <= 8; ++i) {
        // The own slot, computers and empty slots keep their state.
        if (i == ownSlot || (slots[i].state != slClient && slots[i].state != slHost)) continue;
        slots[i].state = slDisconnect;
        const int seat = slottoseat(i);
        if (seat < 0 || seat > 10) continue;
        if (panel::element(diIPanel, elSeatPlate[seat])) {
            glapp->SetCaption(diIPanel, elSeatPlate[seat], kLostSign);
            glapp->SetVisible(diIPanel, elSeatPlate[seat], true);
        }
    }
}

void TNetz::seat_to_computer(int slot) {
    if (slot < 1 || slot > 8) return;
    // on a binary lobby server the hand being dealt or bet is played out first
    if (is_servergame() && glue.framePass)
        while (cg && (cg->gs.StepState == 1 || cg->gs.StepState == 2) && (isHost || isClient) && glue.framePass()) {
        }
    // Worked out after the frame passes, since these may change what the mapping depends on.
    const int seat = slottoseat(slot);
    // Seat 1 is this copy's own player, who is not handed over.
    if (seat == 1) return;
    TNetzSlot& s = slots[slot];
    add_log("DISCONNECTED: " + s.name.str() + " (" + std::to_string(slot) + ")");
    // Set before the place is counted, so that the count sees this player as lost.
    s.state = slDisconnect;
    // a player lost again keeps the place of his first loss
    if (reportedPlace[slot] == 0) reportedPlace[slot] = playingseatcount();
    // The place stays in reportedPlace even when there is no game object or the seat is outside
    // the table.
    if (cg && seat >= 1 && seat <= 8) cg->gs.sitz[seat].Place = reportedPlace[slot];
    s.nextHost = 0;
    if (seat >= 0 && seat <= 10 && panel::element(diIPanel, elSeatPlate[seat])) {
        // A player who was already out gets his plate hidden instead of the lost sign.
        if (glapp->ReadCaption(diIPanel, elSeatPlate[seat]) == kOutSign) {
            glapp->SetVisible(diIPanel, elSeatPlate[seat], false);
        } else {
            glapp->SetCaption(diIPanel, elSeatPlate[seat], kLostSign);
            glapp->SetVisible(diIPanel, elSeatPlate[seat], true);
        }
    }
    if (panel::visible(diSpielliste)) ShowResultTable(1);
}

// ---- the rule string

std::string RuleStringFault(const std::string& text) {
    // The order of the tests matters: digit() reads without a bounds check and assumes a decimal
    // character. An empty result means the string is well-formed; otherwise it is the reason for
    // the log.
    if (text.size() < kRuleDigits) return "zu kurz";
    for (int p = 1; p <= kRuleDigits; ++p)
        if (text[static_cast<std::size_t>(p - 1)] < '0' || text[static_cast<std::size_t>(p - 1)] > '9')
            return "Zeichen " + std::to_string(p) + " keine Ziffer";
    for (int p = 1; p <= 7; ++p)
        if (digit(text, p) < 1 || digit(text, p) > kRuleChoosers[p - 1].lines)
            return "Zeile " + std::to_string(digit(text, p)) + " an Stelle " + std::to_string(p);
    for (int s = 1; s <= 8; ++s) {
        const int code = slotDigit(text, s, 0), strength = slotDigit(text, s, 1), next = slotDigit(text, s, 2);
        // The strength must be valid for every slot, also for those without a computer.
        if (code < 1 || code > 6 || strength < 1 || strength > kStrengthLines || next > 1)
            return "Platz " + std::to_string(s);
    }
    return {};
}

std::string MakeRuleString(const TNetz& n) {
    std::string t;
    // Each choice must be a single digit, or all later positions would shift.
    for (const RuleChooser& c : kRuleChoosers) t += std::to_string(panel::choice(diNetzwerkspiel, *c.element));
    for (int s = 1; s <= 8; ++s) {
        t += std::to_string(codeOfState(n.slots[s].state));
        t += std::to_string(panel::choice(diNetzwerkspiel, elNetzSitzStaerke[s]));
        t += n.slots[s].nextHost ? '1' : '0';
    }
    return t + n.title.str();
}

bool ParseRuleString(const std::string& text, tPokerRegelStruktur& rules) {
    if (!RuleStringFault(text).empty()) return false;
    // Filled apart and assigned at the end, so a faulty string leaves the caller's rules alone.
    // The host is carried over because the string does not contain it.
    tPokerRegelStruktur r;
    r.host = rules.host;
    r.timeLimit = digit(text, 1);
    r.startChips = digit(text, 2);
    r.blinds = digit(text, 3);
    r.blindRaise = digit(text, 4);
    r.limit = digit(text, 5);
    r.maxPlayers = digit(text, 6);
    r.currency = digit(text, 7);
    for (int s = 1; s <= 8; ++s) {
        const int code = slotDigit(text, s, 0);
        // Closed and lost slots, codes 5 and 6, are counted in none of the three.
        r.computers += code == 1;
        r.humans += code == 2 || code == 3;
        r.free += code == 4;
    }
    r.title = titleOf(text);
    rules = r;
    return true;
}

bool ApplyRuleString(TNetz& n, const std::string& text, int senderSlot) {
    std::string fault = RuleStringFault(text);
    // The own slot is looked up only in a string found well-formed, as slotDigit() relies on that.
    if (fault.empty() && n.ownSlot >= 1 && n.ownSlot <= 8 && slotDigit(text, n.ownSlot, 0) == 5)
        fault = "eigener Platz geschlossen";
    if (!fault.empty()) {
        n.add_log("Spielregeln verworfen (" + fault + "): " + text);
        return false;
    }
    const int d = diNetzwerkspiel;
    // Asked before the loop below overwrites the slot states, on which the answer depends.
    const bool leads = n.is_chef();
    // the leader on a binary lobby server keeps its own choices
    const bool keepChoices = leads && !n.isHost;
    if (!keepChoices)
        for (int p = 1; p <= 7; ++p) panel::setChoice(d, *kRuleChoosers[p - 1].element, digit(text, p));
    for (int s = 1; s <= 8; ++s) {
        TNetzSlot& slot = n.slots[s];
        const TSlotState state = kStateOfCode[slotDigit(text, s, 0)];
        // The leader on a lobby server accepts only changes that involve a client. Its computer in
        // slot 5 stays if the text says free, but gives way if the text says client. Everybody
        // else takes over all states.
        if (slot.state == slClient || state == slClient || !leads || n.isHost) slot.state = state;
        if (!keepChoices) panel::setChoice(d, elNetzSitzStaerke[s], slotDigit(text, s, 1));
        slot.nextHost = slotDigit(text, s, 2) == 1;
    }
    n.slotsInUse = 8;
    if (n.glue.netevent) n.glue.netevent(2, "");
    // A leader that keeps its choices also keeps its title, unless it has none yet and the string
    // comes from another slot.
    if (!(keepChoices && (senderSlot == n.ownSlot || !n.title.view().empty()))) {
        n.title = titleOf(text);
        if (panel::element(d, 1)) glapp->SetCaption(d, 1, n.title.str());
    }
    return true;
}

// ---- the table at the game start

void SetupNetTable(TNetz& n) {
    if (!cg) return;
    const int d = diNetzwerkspiel;
    TPokerRules& r = cg->gs.rules;
    TBetting& b = cg->gs.bet;
    r.TurnTime = panel::choice(d, elNetzZeit);
    const int money = panel::choice(d, elNetzStartgeld);
    r.StartMoney = money == 1 ? 100 : money == 2 ? 200 : 500;
    const int blinds = panel::choice(d, elNetzBlinds);
    r.StartBlind = blinds == 1 ? 2 : blinds == 2 ? 4 : 10;
    static constexpr int kRaiseEvery[7] = {kNeverRaise, 7, 10, 15, 20, 25, 30};
    const int raise = panel::choice(d, elNetzBlindsErhoehen);
    r.BlindInterval = kRaiseEvery[raise >= 1 && raise <= 6 ? raise - 1 : 6];
    const int limit = panel::choice(d, elNetzLimit);
    r.SplitLimit = limit == 1;
    r.PotLimit = limit == 2;
    r.TableChoice = panel::choice(d, elNetzWaehrung);
    shell().pk_loadchips();
    b.BigBlind = r.StartBlind;
    b.rminimum = b.BigBlind;
    b.SmallBet = b.BigBet = b.BigBlind;
    // With a split limit the later bets are double: a blind of 4 gives bets of 4 and 8.
    if (r.SplitLimit) b.BigBet = 2 * b.BigBlind;

    // The first closed slot ends the table: if slot 6 is closed, five seats are played, whatever
    // slots 7 and 8 hold.
    int count = 8;
    for (int s = 1; s <= 8; ++s)
        if (n.slots[s].state == slClosed) {
            count = s - 1;
            break;
        }
    // Must come before the slottoseat calls below, which wrap around at anzspieler.
    anzspieler = cg->SeatCount = count;
    // Slot 1 is the same player on all copies, so they agree on the dealer although their seats
    // differ. With five players and own slot 3, slot 1 sits at seat 4 and FirstDealer becomes 5.
    const int first = n.slottoseat(1);
    r.FirstDealer = first + 1;  // seat FirstDealer - 1
    r.DealerSeat = r.SmallBlindSeat = first;

    int computers = 0;
    for (int s = 1; s <= count; ++s) {
        const int seat = n.slottoseat(s);
        if (seat < 1 || seat > 8) continue;
        TNetzSlot& slot = n.slots[s];
        TSitz& z = cg->gs.sitz[seat];
        switch (slot.state) {
            case slComputer:
                // Numbered in slot order, not seat order, so a computer player has the same name
                // on each copy.
                slot.name = ("Computer " + std::to_string(++computers)).substr(0, 20);
                slot.difficulty = panel::choice(d, elNetzSitzStaerke[s]);
                cg->StackCards[seat].PlayerKind = 1;
                z.Status = kSeatInHand;
                break;
            case slClient:
            case slHost:
                // PlayerKind is 0 for the player at this copy, 1 for a computer and 2 for a player
                // elsewhere.
                cg->StackCards[seat].PlayerKind = s == n.ownSlot ? 0 : 2;
                z.Status = kSeatInHand;
                break;
            case slFree:
            case slClosed: z.Status = kSeatEmpty; break;
            // A lost slot leaves its seat as it was.
            default: break;
        }
    }
    // Runs after the slot loop, which has only just given the computers their names.
    for (int seat = 1; seat <= count; ++seat) {
        const int s = n.seattoslot(seat);
        if (s >= 1 && s <= 8) cg->gs.PlayerNames[seat] = n.slots[s].name.view();
    }
}

}  // namespace hlc
