// The session dialogs: creating a session, the set-up dialog's player list with the
// leader's slot rules, its countdown state, leaving the game, the connect dialog's states
// and the seat plates' status marks.
#include "net/netz_session.h"

#include "app/dialog_globals.h"
#include "engine/action_texts.h"
#include "engine/chip_animation.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/poker_options.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "net/netz.h"
#include "net/netz_place.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/rounding.h"

namespace hlc {

namespace {

constexpr char kWaitingSign = '\x7F';
// A row's name moves right to 125 when its seat chooser is shown and sits at 25 when it is not.
constexpr int kNameX = 125, kNameXAlone = 25;

THLCApplication* app() { return panel::app(); }

// With its children: a chooser's arrows and text go with it.
void setVisible(int d, int e, bool on) {
    if (!panel::element(d, e)) return;
    app()->SetVisible(d, e, on);
    app()->VsbChilds(d, e, on);
}
void setEnabled(int d, int e, bool on) {
    if (!panel::element(d, e)) return;
    app()->SetEnabled(d, e, on);
    app()->AbleChilds(d, e, on);
}
void setCaption(int d, int e, const std::string& text) {
    if (panel::element(d, e)) app()->SetCaption(d, e, text);
}

bool internetGame() { return cg && cg->gs.ModeFlags[11] != 0; }

// The text of a slot's row: who holds it and whether he is ready.
std::string rowText(const TNetz& n, int s) {
    // Only the host and clients yield a text. showRow takes the empty result for computer, free,
    // closed and lost slots as the sign to hide the name and the kick button.
    const TNetzSlot& slot = n.slots[s];
    if (slot.state != slHost && slot.state != slClient) return {};
    std::string t = n.is_servergame() ? std::string() : std::string(slot.state == slHost ? "Host" : "Client") + ": ";
    t += slot.name.view();
    t += slot.ready ? " ~" : std::string(" ") + kWaitingSign;
    return t;
}

// The leader's slot rules from the player count and the rows' choosers.
void leaderSlots(TNetz& n, int players) {
    // Clients within the player count are left untouched; every other slot is set anew. With 3
    // players, the leader in slot 1 and a client in slot 5, that client gets a kick and slots 4 to
    // 8 are closed.
    const int d = diNetzwerkspiel;
    for (int s = 1; s <= 8; ++s) {
        TNetzSlot& slot = n.slots[s];
        if (s == n.ownSlot && s > players) {
            // the leader's own seat is beyond the table: he leaves as if kicked
            n.kicked("", false);
            return;
        }
        if (s == n.ownSlot) {
            slot.state = n.isHost ? slHost : slClient;
            slot.nextHost = 0;
        } else if (s > players) {
            // The old state must be tested before it is overwritten, or a client beyond the table
            // would lose his slot without being told.
            if (slot.state == slClient) n.send_kick(s);
            slot.state = slClosed;
        } else if (slot.state != slClient) {
            // Closed and lost slots inside the table come back here too: when the count rises from
            // 3 to 5, slots 4 and 5 take what their choosers say.
            slot.state = panel::choice(d, elNetzSitzArt[s]) == 2 ? slComputer : slFree;
            slot.nextHost = 0;
        }
    }
}

// Makes one row match its slot. The choosers are the input of leaderSlots in the leading copy, so
// they are set from the slot only where the copy does not lead; otherwise the leader's choice
// could be overwritten.
void showRow(TNetz& n, int s, bool leads) {
    const int d = diNetzwerkspiel;
    const int art = elNetzSitzArt[s], strength = elNetzSitzStaerke[s], name = elNetzSitzName[s];
    bool showArt = false, showStrength = false;
    switch (n.slots[s].state) {
        case slComputer:
            showArt = showStrength = true;
            if (!leads) panel::setChoice(d, art, 2);
            break;
        case slFree:
            showArt = true;
            if (!leads) panel::setChoice(d, art, 1);
            break;
        case slDisconnect: showArt = true; break;
        default: break;
    }
    setVisible(d, art, showArt);
    setVisible(d, strength, showStrength);
    setEnabled(d, art, leads);
    setEnabled(d, strength, leads);
    const std::string text = rowText(n, s);
    setCaption(d, name, text);
    setVisible(d, name, !text.empty());
    setEnabled(d, name, !text.empty());
    if (!text.empty() && panel::element(d, name)) app()->elem(d, name).x = checked16(showArt ? kNameX : kNameXAlone);
    // The kick button needs a person in the slot who is not the leader himself, and it disappears
    // while the countdown runs.
    setVisible(d, elNetzSitzMarke[s], leads && !text.empty() && s != n.ownSlot && !n.countdownRunning);
}

}  // namespace

void setownvoice() {
    if (cg) cg->gs.Voices[1] = panel::choice(diNetzwerkspiel, elNetzGeschlecht) == 1 ? 1 : 4;
}

// Works in a set order: reset on rebuild, read the own ready box, let the leader fix the slots,
// draw the rows, then judge whether "Starten" is possible. Outside phases 0 and 1 the middle part
// is skipped, so a running game keeps its slots.
void netplayerlist(bool rebuild, bool asHost) {
    TNetz* np = Netz1();
    if (!np) return;
    TNetz& n = *np;
    const int d = diNetzwerkspiel;
    const bool setUp = n.sessionPhase == 0 || n.sessionPhase == 1;
    if (rebuild) {
        if (asHost) {
            // In a server game even the leader is a client of the server, so isHost must not be
            // set there.
            if (!n.is_servergame()) n.isHost = true;
            n.timerOff = false;
            n.gameEndDone = false;
            // The choosers go back to free and middle strength before leaderSlots reads them
            // below; otherwise the last session's computer seats would return.
            if (setUp)
                for (int s = 1; s <= 8; ++s) {
                    panel::setChoice(d, elNetzSitzArt[s], 1);
                    panel::setChoice(d, elNetzSitzStaerke[s], 2);
                }
        }
        n.reset_slots();
        // the own name stays with the own slot; the others' come with their player info
        if (n.ownSlot >= 1 && n.ownSlot <= 8) n.slots[n.ownSlot].name = n.ownName.view().substr(0, 20);
        if (panel::element(d, elNetzChat)) app()->DelStrings(d, elNetzChat, true);
    }
    if (setUp) {
        const int players = panel::choice(d, elNetzSpielerzahl) + 1;
        n.ownReady = panel::checked(d, elNetzBereit);
        // The slot has to take the ready box's state before showRow draws the row's sign from it.
        if (n.ownSlot >= 1 && n.ownSlot <= 8) n.slots[n.ownSlot].ready = n.ownReady ? 1 : 0;
        const bool leads = n.is_chef();
        if (leads) leaderSlots(n, players);
        int seated = 0;
        for (int s = 1; s <= 8; ++s) {
            showRow(n, s, leads);
            const std::uint8_t st = n.slots[s].state;
            seated += st == slComputer || st == slClient || st == slHost;
        }
        for (int* e : {&elNetzZeit, &elNetzStartgeld, &elNetzBlinds, &elNetzBlindsErhoehen, &elNetzLimit,
                       &elNetzSpielerzahl, &elNetzWaehrung})
            setEnabled(d, *e, leads);
        setVisible(d, elNetzStarten, leads && !n.countdownRunning);
        // One seated player is not enough, but the leader and one computer make 2 and can start
        // once all_ready() agrees.
        setEnabled(d, elNetzStarten, n.all_ready() && seated > 1);
    }
    // Comes after the slots are settled, because the rule string carries the slot table.
    if (rebuild && asHost && n.is_servergame()) n.send_spielinfo();
    if (!cg || !panel::element(d, elNetzStartgeld)) return;
    cg->gs.rules.TableChoice = static_cast<std::uint8_t>(panel::choice(d, elNetzWaehrung));
    panel::setLines(d, elNetzStartgeld, std::vector<std::string>{MoneyText(100, false), MoneyText(200, false), MoneyText(500, false)});
    panel::setLines(d, elNetzBlinds, std::vector<std::string>{BlindsCaption(2), BlindsCaption(4), BlindsCaption(10)});
}

void createsession(bool fromHostDialog) {
    TNetz* np = Netz1();
    if (!np) return;
    TNetz& n = *np;
    const int d = diNetzwerkspiel;
    // The cut to 32 characters matches the longest title that a rule string holds.
    if (fromHostDialog && panel::element(diNetzwerkspielEinleiten, elEinleitenName))
        n.title = std::string_view(app()->ReadCaption(diNetzwerkspielEinleiten, elEinleitenName)).substr(0, 32);
    bool ok = false;
    if (n.is_servergame()) {
        // Set before the connection is made, since send_joinreq copies joinGame into its message
        // in a server game.
        n.joinGame = -1;
        ok = n.c_create(n.lobbyPort, n.lobbyHost, false);
        if (ok) lobbyleave(1);
    } else {
        // netplayerlist takes ownReady from this box, so clearing it first lets the host begin as
        // not ready.
        panel::setChecked(d, elNetzBereit, false);
        ok = n.h_create(1, false);
    }
    // A failed attempt ends before the player list is rebuilt or the set-up dialog is opened.
    if (!ok) {
        PlainMessageBox(n.netgametitle(), "Error 0: Session konnte nicht erstellt werden");
        return;
    }
    netplayerlist(true, true);
    n.timerRunning = false;
    n.countdownRunning = false;
    setownvoice();
    if (panel::dialog(d)) {
        app()->CallDialog(d);
        setCaption(d, 1, n.title.str());
    }
}

void ShowCountdown(int seconds) {
    TNetz* np = Netz1();
    if (!np || !panel::dialog(diNetzwerkspiel)) return;
    TNetz& n = *np;
    THLCApplication& a = *app();
    const int d = diNetzwerkspiel;
    // Only -1 means no countdown; at 0 the elements are still locked and the text still shows.
    const bool counting = seconds != -1;
    const bool internet = internetGame();
    const bool leads = n.is_chef();
    const std::string text = counting ? "Spiel startet in " + std::to_string(seconds) + " sek." : std::string();
    setEnabled(d, elNetzIpZeigen, !counting);
    setEnabled(d, elNetzBereit, !counting);
    // a focus left on the ready box would let Space change it during the countdown
    if (counting && a.kcDIndex == d && a.kcEIndex == elNetzBereit) a.kcEIndex = 0;
    for (int e : {elNetzName - 1, elNetzName, elNetzGeschlecht, elNetzGeschlecht + 1})
        setEnabled(d, e, !counting && !internet);
    setVisible(d, elNetzIpZeigen, !internet);
    // "Abbruch" stays usable for the leader during the countdown because he can call off the start
    // with it; the others have to wait.
    setEnabled(d, elNetzAbbruch, !counting || leads);
    setVisible(d, elNetzStarten, leads && !counting);
    setEnabled(d, elNetzInfo, counting);
    setVisible(d, elNetzInfo, counting);
    setCaption(d, elNetzInfo, text);
}

// True only when the caller may go on leaving. During the countdown it is false for everybody, and
// the leader has to ask again after his first request stopped the start. Without an application
// object nobody can be asked, and leaving is allowed.
bool TNetz::askleavegame() {
    if (countdownRunning) {
        if (!is_chef()) return false;
        // the leader's leave request stops the start for everybody instead
        countdownRunning = false;
        send_gamestart(1);
        return false;
    }
    THLCApplication* a = app();
    if (!a) return true;
    return a->msgbox(W("Wollen Sie das Spiel wirklich verlassen?"), netgametitle(), 4) == 6;
}

void lobbyleave(int kind) {
    TNetz* np = Netz1();
    if (!np) return;
    np->countdownRunning = false;
    // In a server game without lobbyOnline only kind 2 is passed on, so the lobbyleave(1) in
    // createsession then does no more than stop the countdown.
    if ((np->lobbyOnline || (np->is_servergame() && kind == 2)) && np->glue.lobbyLeave) np->glue.lobbyLeave(kind);
}

// ---- the connect dialog

namespace {

// Covers everything from the element just before the host field to the dialog's last one. An unset
// elTeilnehmenHost must stop it, or the loop would begin at -1.
void connectFields(bool enable) {
    const int d = diNetzwerkspielTeilnehmen;
    const THLCDialog* dl = panel::dialog(d);
    if (!dl || !elTeilnehmenHost) return;
    for (int e = elTeilnehmenHost - 1; e <= dl->count; ++e) setEnabled(d, e, enable);
}

}  // namespace

// Pairs with connectdialogready, which has to follow every attempt: until then the fields stay
// disabled, edrop stays on and connectBusy stays true.
void connectdialogbusy(bool hostGiven) {
    TNetz* np = Netz1();
    THLCApplication* a = app();
    // an error while connecting or searching is only written down
    if (a) a->edrop = true;
    connectFields(false);
    const int d = diNetzwerkspielTeilnehmen;
    const std::string host = panel::element(d, elTeilnehmenHost) ? a->ReadCaption(d, elTeilnehmenHost) : std::string();
    setCaption(d, elTeilnehmenStatus,
               hostGiven || !host.empty() ? "Verbindung herstellen mit " + host + ".." : "Netzwerk durchsuchen..");
    if (np) np->connectBusy = true;
}

// While the lobby is online the text is not shown at all; the lobby's own callback is told of the
// failure instead, if one is set.
void connectdialogready(const std::string& text) {
    TNetz* np = Netz1();
    if (THLCApplication* a = app()) a->edrop = false;
    connectFields(true);
    if (np && np->lobbyOnline) {
        if (np->glue.lobbyConnectFailed) np->glue.lobbyConnectFailed();
    } else {
        setCaption(diNetzwerkspielTeilnehmen, elTeilnehmenStatus,
                   text.empty() ? W("Feld leer lassen, um das Netzwerk zu durchsuchen.") : text);
    }
    if (np) np->connectBusy = false;
}

}  // namespace hlc

// ---- the seat plates' marks

namespace hlc {

namespace {

bool chipsIdle() { return animhandler.activeFlights == 0 && animhandler.queued == 0; }

}  // namespace

// Has two modes: while the next hand is awaited it shows who is out and who has reported ready,
// otherwise it marks the player whose turn it is. Empty means no mark, as for computer seats and
// seats without a valid slot.
std::string TNetz::netseatmark(int seat) {
    if (!cg || !IsNetworkGame()) return {};
    const int slot = seattoslot(seat);
    if (slot < 1 || slot > 8) return {};
    const bool human = slots[slot].state == slClient || slots[slot].state == slHost;
    const TGameStateData& g = cg->gs;
    const bool over = g.StepState == 5;
    if (transferRunning && (nexthandwait || panel::visible(diSpielliste))) {
        if (!(nexthandwait || over) || !human) return {};
        const bool occupied = SeatOccupied(seat), out = SeatBusted(seat);
        // A busted player still at his seat gets the word, a busted seat that is no longer
        // occupied only the sign.
        if (occupied && out) return "Ausgeschieden";
        if (out) return "\x84";
        if (seat == 1) return {};
        // Just a reported 1 counts as ready; any other value shows the waiting sign. With beta on
        // the number is added, as in "~ (1)".
        const int sync = reportedSync[slot];
        std::string mark = sync == 1 ? "~" : "\x7F";
        if (app() && app()->beta) mark += " (" + std::to_string(sync) + ")";
        return mark;
    }
    // The own seat 1 is marked only while an automatic timer runs; the others are marked whenever
    // it is their turn.
    if (seat != g.akspi || !human || (seat == 1 && !(timerRunning && timerAuto))) return {};
    // The mark waits until no chips are flying or queued, so it does not appear in the middle of
    // an animation.
    if (!chipsIdle() || g.DecisionPhase != 2 || g.StepCounter == 99) return {};
    const bool suppressed = timerOff && g.bet.RemarkMade == 1;
    if (!timerRunning || suppressed) return "\x7F";
    // The second character encodes the timer's progress: a fraction of 0 gives code 100, 0.5 gives
    // 150 and 1 gives 200, so it fits in one byte as long as the fraction stays within 0 to 1.
    return std::string("\xE1") + static_cast<char>(100 + RoundInt(timer_fraction() * 100));
}

}  // namespace hlc
