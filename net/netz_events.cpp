// The network event glue: netevent with one row per event, the network game's start, the
// name check of the set-up dialog and the local player's time-out.
#include "net/netz_events.h"

#include <cstdlib>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/card_stacks.h"
#include "engine/game_flow.h"
#include "engine/game_panel.h"
#include "engine/panel_access.h"
#include "engine/poker_options.h"
#include "engine/seat_queries.h"
#include "engine/seats_blinds.h"
#include "engine/services_shell.h"
#include "net/netz_place.h"
#include "net/netz_seats.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"

namespace hlc {

namespace {

constexpr int kHandOver = 99;        // the hand step while the result shows
constexpr int kHandOverState = 6;    // the decision step once the hand is over
constexpr int kResultContinue = 3;   // "Weiter" of diSpielergebnis
constexpr int kTitleElement = 1;

// The cast gives null when glapp is null or another kind of shell; netevent and StartNetGame then
// do nothing.
Tglapp* shellApp() { return dynamic_cast<Tglapp*>(glapp); }

bool handRunning() { return cg && cg->gs.StepCounter != kHandOver; }

void hideIfShown(Tglapp& app, int d) {
    if (panel::visible(d)) app.HideDialog(d);
}

void setTitle(Tglapp& app, TNetz& n) {
    if (panel::element(diNetzwerkspiel, kTitleElement))
        app.SetCaption(diNetzwerkspiel, kTitleElement, n.netgametitle());
}

// A join during a running game (phase 2) must not bring the set-up dialog up over the table. The
// dialog is rebuilt before it is called, and the own player info goes out last, after the voice is
// set.
void joined(Tglapp& app, TNetz& n) {
    if (n.sessionPhase != 0 && n.sessionPhase != 1) return;
    netplayerlist(true, false);
    n.timerRunning = false;
    n.countdownRunning = false;
    setownvoice();
    if (panel::dialog(diNetzwerkspiel)) app.CallDialog(diNetzwerkspiel);
    setTitle(app, n);
    n.send_playerinfo(0, n.ownSlot);
}

// The phase is read for the dialog before it is cleared. In a server game it is kept.
void disconnected(Tglapp& app, TNetz& n) {
    n.isHost = false;
    n.isClient = false;
    if (n.sessionPhase == 1) hideIfShown(app, diNetzwerkspiel);
    if (!n.is_servergame()) n.sessionPhase = 0;
}

// The text holds the seconds: "10" starts a countdown from 10, while "1" ends it. Text that is no
// number reads as 0 and is passed on as such.
void countdown(TNetz& n, const std::string& text) {
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v == 1)
        n.countdownRunning = false;
    else
        n.countdown_start(static_cast<int>(v));
}

// spielstatus goes to 0 before the game is left, so a network error raised while leaving returns
// at once in netError and shows no box. The main menu comes up last, after the game's dialogs are
// gone.
void gameEnd(Tglapp& app) {
    hideIfShown(app, diNetzwerkspiel);
    spielstatus = 0;
    LeaveNetworkGame();
    if (panel::element(app.appoptions.diFirstPanel, elFirstHelp))
        app.SetVisible(app.appoptions.diFirstPanel, elFirstHelp, false);
    for (int d : {diHelpPanel, diTutorialPanel})
        if (panel::dialog(d)) app.InvsbDialog(d);
    if (panel::dialog(diHauptmenue)) app.ShowDialog(diHauptmenue);
}

// Without a running game there is nothing to end. connectionLost is set before the box opens,
// because seat_lost reports no lost seats once both roles are cleared unless this flag is set.
void netError(Tglapp& app, TNetz& n) {
    if (spielstatus == 0) return;
    n.connectionLost = true;
    n.mark_others_lost();
    app.msgbox(W("Die Verbindung wurde verloren, weil sie getrennt wurde oder ein Fehler aufgetreten ist. Das "
                 "aktuelle Spiel wird beendet."),
               "Netzwerkfehler", 0);
    if (!panel::element(diSpielliste, kElStandButton)) return;
    app.SetCaption(diSpielliste, kElStandButton, "Ende");
    app.CallDialog(diSpielliste);
    // The click on the renamed button is created here, so the game ends through the list's usual
    // path without waiting for the player.
    app.CreateClickEvent(diSpielliste, kElStandButton);
}

// The set-up dialog's name field, while it has the keyboard, renames the own slot.
void nameCheck(Tglapp& app, TNetz& n) {
    // This runs on each neInputs event, so it returns early unless the field has the keyboard and
    // the name differs from the slot's. Without that comparison each event would send a player
    // info record.
    if (!diNetzwerkspiel || app.active != diNetzwerkspiel || !panel::element(diNetzwerkspiel, elNetzName)) return;
    if (!app.kcon || app.kcDIndex != diNetzwerkspiel || app.kcEIndex != elNetzName) return;
    if (n.ownSlot < 1 || n.ownSlot > 8) return;
    const std::string name = app.ReadCaption(diNetzwerkspiel, elNetzName);
    // the field holds at most a slot name's 20 characters; longer text is compared cut
    if (std::string_view(name).substr(0, 20) == n.slots[n.ownSlot].name.view()) return;
    // ownName keeps up to 32 bytes and the slot 20. Both are set, because h_create fills the slot
    // from ownName when a game is hosted.
    n.ownName = std::string_view(name).substr(0, 32);
    n.slots[n.ownSlot].name = std::string_view(name).substr(0, 20);
    netplayerlist(false, n.isHost);
    n.send_playerinfo(0, n.ownSlot);
}

// The suit choice of the in-game panel: its four suit buttons show.
bool suitChoiceShown() {
    // One missing or hidden button is enough for a no.
    for (int i = 1; i <= 4; ++i) {
        const THLCElement* e = panel::element(diIngame, elIngameFarbe[i]);
        if (!e || !e->visible) return false;
    }
    return true;
}

// These are the states in which timeOut stops hiding dialogs: none active, an id the shell doesn't
// know, the result, the list, or the in-game panel while a suit must be chosen.
bool stopsHiding(const Tglapp& app) {
    const int a = app.active;
    return a == 0 || !app.diags.exists(a) || a == diSpielergebnis || a == diSpielliste ||
           (a == diIngame && suitChoiceShown());
}

// The box is told by its title, which must match netgametitle. The box of netError, titled
// "Netzwerkfehler", does not count.
bool networkBoxActive(const Tglapp& app) {
    if (!app.diMsgBox || app.active != app.diMsgBox || !panel::element(app.diMsgBox, kTitleElement)) return false;
    const std::string title = app.ReadCaption(app.diMsgBox, kTitleElement);
    return title == "Netzwerkspiel" || title == "Internetspiel";
}

// Values 0 to 3 and 100 may close dialogs, and 100 also presses the continue button. Any other
// value, such as 50, goes straight to the button text at the end.
void timeOut(Tglapp& app, TNetz& n, int v) {
    if (v == 0 || v == 1 || v == 2 || v == 3 || v == 100) {
        const bool netBox = networkBoxActive(app);
        // During a running hand the dialogs stay as they are, unless a network box is in front.
        if (!(spielstatus == 1 && handRunning()) || netBox) {
            if (netBox) {
                app.HideDialog(app.diMsgBox);
                app.dowait = false;
            }
            // The pass count is bounded by the number of dialogs, so one that stays active after
            // HideDialog cannot keep the loop running for good.
            for (int guard = 0; guard <= app.diags.count && !stopsHiding(app); ++guard) app.HideDialog(app.active);
            spielstatus = 1;
            if (v == 100) {
                // Only one click is created: for the result if it shows, else for the list. If
                // neither shows but the hand is over, the result's button is still clicked.
                if (panel::visible(diSpielergebnis))
                    app.CreateClickEvent(diSpielergebnis, kResultContinue);
                else if (panel::visible(diSpielliste))
                    app.CreateClickEvent(diSpielliste, kElStandButton);
                else if (cg && cg->gs.SubState == kHandOverState && cg->gs.StepCounter == kHandOver &&
                         panel::element(diSpielergebnis, kResultContinue))
                    app.CreateClickEvent(diSpielergebnis, kResultContinue);
            }
        }
    }
    // While a hand runs there is no continue button to update.
    if (spielstatus == 1 && handRunning()) return;
    const bool table = panel::visible(diSpielliste);
    const int d = table ? diSpielliste : diSpielergebnis;
    const int e = table ? kElStandButton : kResultContinue;
    if (!panel::element(d, e)) return;
    // The progress is sent as one byte within the caption: a fraction of 0.25 gives 125, so the
    // text is byte E1, byte 125, then "   Weiter". It must stay a single byte, not digits.
    const long progress = 100 + RoundInt(n.timer_fraction() * 100.0);
    std::string caption = "\xE1";
    caption += static_cast<char>(progress);
    app.SetCaption(d, e, caption + "   Weiter");
}

}  // namespace

// Needs the shell and netz1, otherwise nothing happens. The lobby is left first; table, counters
// and sync data are then made ready before anyone is told of the start.
void StartNetGame() {
    Tglapp* app = shellApp();
    TNetz* n = Netz1();
    if (!app || !n) return;
    n->countdownRunning = false;
    if (n->lobbyOnline) lobbyleave(3);
    app->loadenv(false, false);
    SetupNetTable(*n);
    // hidden as a single game's set-up is: the dialogs it was called from (the connect
    // dialog, the network menu) stay behind it instead of coming up over the table
    if (panel::dialog(diNetzwerkspiel)) app->InvsbDialog(diNetzwerkspiel);
    n->timerOff = false;
    n->gameEndDone = false;
    n->ownSync = 0;
    n->syncCount = 0;
    n->tl_reset();
    n->resetsyncs();
    spielstatus = 1;
    // The record goes out before the first hand is dealt. On a client, index 0 sets gameStartDue
    // and phase 2; other values only raise the countdown event.
    n->send_gamestart(0);
    NewGame(cg->GameKind, false);
}

// Events act on Netz1(), whichever transport raised them.
void netevent(int code, const std::string& text) {
    Tglapp* app = shellApp();
    TNetz* n = Netz1();
    if (!app || !n) return;
    switch (code) {
        case neJoined: joined(*app, *n); break;
        case nePlayerList:
            // Player info also arrives during a game; only in phase 1 does it refresh the set-up
            // dialog.
            if (n->sessionPhase == 1) netplayerlist(false, n->isHost);
            break;
        case neDisconnected: disconnected(*app, *n); break;
        case neGameStart: StartNetGame(); break;
        case neCountdown: countdown(*n, text); break;
        case neGameEnd: gameEnd(*app); break;
        case neLobbyRefresh: LobbyRefresh(); break;
        case neStapel:
            // The own deck is made first and then read_deck applies the received text; the other
            // way round the received deck would be replaced.
            NewShuffledDeck();
            n->read_deck(text);
            break;
        case neNetError: netError(*app, *n); break;
        case neInputs:
            n->tl_step();
            nameCheck(*app, *n);
            break;
        // Empty or unreadable text gives 0, which timeOut treats as one of the values that may
        // close dialogs.
        case neTimerText: timeOut(*app, *n, static_cast<int>(std::strtol(text.c_str(), nullptr, 10))); break;
        case neRedraw: RefreshTableInfo(27); break;
        default: break;
    }
}

}  // namespace hlc
