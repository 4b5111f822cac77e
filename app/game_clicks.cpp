// The clicks of the running game: the action dialog with its raise arrows, the window
// buttons, the in-game menu, the round result table and the network game's hand result.
#include "app/game_clicks.h"

#include <algorithm>
#include <string>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "app/shell_ids.h"
#include "engine/action_texts.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_panel.h"
#include "engine/panel_access.h"
#include "engine/poker_options.h"
#include "engine/results.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"
#include "table/title_cards.h"

namespace hlc {

namespace {

// Translates clicks on the running game's dialogs into engine input and changes of spielstatus.
// gameClick dispatches by dialog number to one handler each; action buttons become a choice
// number, then a menu code for PlayerInput, while the raise arrows only alter the pending amount.
// spielstatus is 1 while playing, 2 while the menu holds an offline game, and 0 once the game is
// left, and the handlers pass it on to the frame driver this way. The round table's button has no
// fixed meaning: its caption decides what a click does.
constexpr int kBack = 2;          // "Zurück", after the title
constexpr int kResultButton = 2;  // the round table's one button
constexpr int kGameMenuButton = 1;
constexpr int kEffectHighscore = 17, kEffectHighscoreTop = 18;
constexpr int kFlagTutorial = 10;

// First element and first choice number of each row of the action dialog.
struct TChoiceRow {
    int first, last, firstChoice;
};
// The rows share the choice numbers because they are alternatives for the same menu: element 9
// gives 1 + 9 - 7 = 3, and so do 6 and 14 in their own rows. Rows must not overlap, as the first
// match counts.
constexpr TChoiceRow kChoiceRows[] = {
    {1, 1, 1},    // "Weiter"
    {2, 3, 1},    // "Ja", "Nein"
    {4, 6, 1},    // three
    {7, 10, 1},   // the four suits; poker: fold, check or call, bet or raise, all-in
    {11, 11, 8},  // "?"
    {12, 18, 1},  // "Kein Spiel" and the six games
    {19, 23, 1},  // five
    {24, 29, 1},  // six
};

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first, since a caption shorter than the tail would make the subtraction
    // wrap around.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool tutorialRuns() { return gs().ModeFlags[kFlagTutorial] != 0; }

}  // namespace

// Arrow elements lie outside all rows and give 0, which actionClick treats as no choice.
int IngameChoice(int element) {
    for (const TChoiceRow& r : kChoiceRows)
        if (element >= r.first && element <= r.last) return r.firstChoice + element - r.first;
    return 0;
}

std::int32_t RaiseAfterArrow(int element, std::int32_t amount, const TRaiseBounds& b) {
    // 64-bit arithmetic keeps doubled blinds and sums of large amounts from overflowing before the
    // limits are applied.
    std::int64_t step = 0;
    switch (element) {
        // Integer division: a big blind of 25 gives a small step of 12. The up and down steps are
        // equal in size, so they cancel out unless a limit cuts in.
        case kElBetUpSmall: step = b.bigBlind / 2; break;
        case kElBetDownSmall: step = -(b.bigBlind / 2); break;
        case kElBetUpBig: step = 2 * std::int64_t{b.bigBlind}; break;
        case kElBetDownBig: step = -2 * std::int64_t{b.bigBlind}; break;
        default: return amount;
    }
    std::int64_t a = amount + step;
    // With a big blind of 20, a large step up from 90 gives 130, and a maximum of 100 cuts it to
    // 100. The minimum is tested afterwards and wins over a smaller maximum.
    if (a > b.maxRaise) a = b.maxRaise;
    if (a < b.minRaise) a = b.minRaise;
    // the last bound wins: a short stack may stay below the minimum raise
    const std::int64_t cap = std::int64_t{b.total} - (std::int64_t{b.toMatch} - b.setSum);
    if (a > cap) a = cap;
    // a seat that cannot even cover the call raises by nothing
    if (a < 0) a = 0;
    return static_cast<std::int32_t>(a);
}

void Tglapp::actionClick(int e) {
    TGameStateData& g = gs();
    // Arrows change RaiseBy and return before the dialog is hidden, so the player can press them
    // repeatedly. The range test relies on the four arrow elements being numbered consecutively.
    if (e >= kElBetUpSmall && e <= kElBetDownBig) {
        // The clamp keeps the seat index valid even when akspi names no seat from 1 to 8.
        const int s = std::clamp(g.akspi, 1, 8);
        const TSitz& z = g.sitz[s];
        TRaiseBounds b;
        b.bigBlind = g.bet.BigBlind;
        b.maxRaise = g.bet.MaxRaise;
        b.minRaise = g.bet.rminimum;
        b.total = z.Total;
        b.toMatch = g.bet.poteinsatz;
        b.setSum = z.SetSum;
        g.bet.RaiseBy = RaiseAfterArrow(e, g.bet.RaiseBy, b);
        if (panel::element(diIngame, kElIngameFarbe3))
            SetCaption(diIngame, kElIngameFarbe3, "!" + ActionText(0) + " " + MoneyText(g.bet.RaiseBy, false));
        UpdateBetButtons();
        return;
    }
    const int m = IngameChoice(e);
    if (m == 0) return;
    // The same button can mean different things: the code comes from the menu table the engine
    // filled, indexed by choice number.
    const int code = g.bl.MenuCodes[m];
    // Hidden before the input is handed on; in the reverse order this would also hide an action
    // dialog that PlayerInput had opened again.
    InvsbDialog(diIngame);
    // Poker sends the raise amount with every choice, Schafkopf the choice number itself, and
    // other games 0.
    int amount = 0;
    if (isPoker())
        amount = g.bet.RaiseBy;
    else if (cg->GameKind == kGameSchafkopf)
        amount = m;
    PlayerInput(kInputMenu, amount, code, nullptr, 0, false);
}

void Tglapp::gameMenuButton() {
    NetService& net = netz1();
    // Holds an offline game, and with it card picking. A network game runs on behind the menu.
    if (!IsNetworkGame()) spielstatus = 2;
    if (panel::visible(diChatPanel)) net.chatinputclose();
    if (!panel::dialog(diSpielmenue)) return;
    SetCaption(diSpielmenue, 1, "");
    SetEnabled(diSpielmenue, elSpielmenueSpielliste, gs().HandsPlayed >= 1 && (!WasNetworkGame() || SeatOccupied(1)));
    // saving belongs to the other card games: in poker it stays disabled
    SetEnabled(diSpielmenue, elSpielmenueSpeichern, !isPoker());
    const bool offline = !IsNetworkGame() && !net.connectionLost && !tutorialRuns();
    SetVisible(diSpielmenue, elSpielmenueSpeichern, offline);
    // The dialog's last element is shown and hidden together with the save button.
    SetVisible(diSpielmenue, dlg(diSpielmenue).count, offline);
    SetCaption(diSpielmenue, elSpielmenueBeenden, tutorialRuns() ? "Tutorial beenden" : "Spiel beenden");
    CallDialog(diSpielmenue);
}

void Tglapp::gameMenuClick(int e) {
    NetService& net = netz1();
    if (e == kBack) {
        // Only a held game is resumed; a network game never got status 2 here and keeps its own.
        if (spielstatus == 2) spielstatus = 1;
        HideDialog(diSpielmenue);
    } else if (e == elSpielmenueSpielliste) {
        if (gs().StepState == 5 || !panel::dialog(diSpielliste)) {
            HideDialog(diSpielmenue);
            return;
        }
        ShowResultTable(0);
        // opened from the menu the table only closes
        SetCaption(diSpielliste, kResultButton, W("Zurück"));
        CallDialog(diSpielliste);
        if (WasNetworkGame() && net.connectionLost && panel::visible(diChatPanel)) ShowDialog(diChatPanel);
    } else if (e == elSpielmenueEinstellungen) {
        endis(diSpieler, true);
        CallDialog(diEinstellungen);
    } else if (e == elSpielmenueBeenden) {
        // If the player declines, nothing has been changed yet and the menu stays open.
        if (IsNetworkGame() && !net.askleavegame()) return;
        spielstatus = 0;
        LeaveNetworkGame();
        if (panel::element(appoptions.diFirstPanel, elFirstHelp)) SetVisible(appoptions.diFirstPanel, elFirstHelp, false);
        for (int d : {diHelpPanel, diTutorialPanel})
            if (panel::dialog(d)) InvsbDialog(d);
        ResetTournamentTables();
        HideDialog(diSpielmenue);
        ShowDialog(diHauptmenue);
        initflycards();
    }
}

void Tglapp::resultTableClick(int e) {
    // Accepts clicks while the game is held or while the table is the active, visible dialog;
    // others are dropped.
    if (!(spielstatus == 2 || (active == diSpielliste && panel::visible(diSpielliste)))) return;
    if (e != kResultButton) return;
    NetService& net = netz1();
    const std::string caption = ReadCaption(diSpielliste, kResultButton);
    if (caption == W("Zurück")) {
        HideDialog(diSpielliste);
    } else if (endsWith(caption, "Weiter")) {
        // A network game does not deal here. It marks this player as waiting for the next hand and
        // publishes checksum and sync state, whereas an offline game starts the next round at
        // once.
        if (IsNetworkGame()) {
            nexthandwait = true;
            for (int s = 1; s <= 8; ++s)
                if (panel::element(diIPanel, SeatElement(s))) SetCaption(diIPanel, SeatElement(s), "");
            net.checksync();
            InvsbDialog(diSpielliste);
            net.timerRunning = false;
            net.ownChecksum = net.makechecksum();
            net.ownSync = 1;
        } else {
            InvsbDialog(diSpielliste);
            spielstatus = 1;
            NewGame(cg->GameKind, true);
        }
    } else {
        // the game is over
        if (IsNetworkGame()) net.timerRunning = false;
        if (isPoker())
            for (int s = 1; s <= 8; ++s) std::fill(std::begin(gs().sitz[s].HandValues), std::end(gs().sitz[s].HandValues), 0);
        InvsbDialog(diSpielliste);
        ResetTournamentTables();
        // The order differs by game type: offline, the message and highscore come before the
        // status drops to 0; after a network game, the connection is left first and the message
        // follows.
        if (!WasNetworkGame()) {
            ShowGameOverMessage(false);
            const std::string text = EnterHighscore();
            // An empty text means there is no entry to announce, so sound and message are skipped.
            if (!text.empty()) {
                snd().PlayEffect(HighscorePosition <= 3 ? kEffectHighscoreTop : kEffectHighscore, 0, 0);
                engineHost().msgboxAt(text, W("Herzlichen Glückwunsch"), kBoxOk, "!Weiter", 0, false);
            }
            spielstatus = 0;
            LeaveNetworkGame();
        } else {
            spielstatus = 0;
            LeaveNetworkGame();
            ShowGameOverMessage(true);
        }
        ShowDialog(diHauptmenue);
    }
}

void Tglapp::handResultClick() {
    NetService& net = netz1();
    HideDialog(diSpielergebnis);
    // Set before the check below, so a player without chips gets no timer for the next step.
    if (SeatBusted(1)) net.timerOff = true;
    net.ownSync = 4;
    net.send_state(0);
    if (!net.timerOff) {
        net.timerRunning = false;
        net.timer_start(0);
    }
    ShowResultTable(1);
    if (panel::dialog(diSpielliste)) CallDialog(diSpielliste);
    if (WasNetworkGame() && net.connectionLost && panel::visible(diChatPanel)) ShowDialog(diChatPanel);
}

// The result tells whether the dialog belongs to the running game, not whether something happened:
// a click on an inactive element of such a dialog still returns true.
bool Tglapp::gameClick(int d, int e) {
    if (d == diIngame) {
        actionClick(e);
    } else if (d == appoptions.diFirstPanel) {
        if (e == kGameMenuButton) {
            gameMenuButton();
        } else if (e == elFirstLabels) {
            // Steps through 0, 1, 2, 3 and back to 0.
            netlabelmode = (netlabelmode + 1) % 4;
        } else if (e == elFirstChat) {
            if (panel::dialog(diChatPanel)) CallDialog(diChatPanel);
            netz1().chatinputopen();
        } else if (e == elFirstHelp) {
            showinnerhelp();
        }
    } else if (d == diSpielmenue) {
        gameMenuClick(e);
    } else if (d == diSpielliste) {
        resultTableClick(e);
    } else if (d == diSpielergebnis) {
        handResultClick();
    } else {
        return false;
    }
    return true;
}

}  // namespace hlc
