// Poker options, tournament scoring, high-score entries, table information and look.
#include "engine/poker_options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/action_texts.h"
#include "engine/game_flow.h"
#include "engine/game_panel.h"
#include "engine/game_state.h"
#include "engine/hand_eval.h"
#include "engine/highscores.h"
#include "engine/panel_access.h"
#include "engine/pots.h"
#include "engine/results.h"
#include "engine/seat_queries.h"
#include "engine/seats_blinds.h"
#include "engine/services_ai.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"
#include "engine/card_stacks.h"

namespace hlc {

// Carries settings from the dialogs into the rules and betting state and back, scores finished
// games and writes the status lines at the table. ApplyGameSetup turns list entries into amounts
// and RulesToDialog turns amounts into entries, so both must agree with the lists
// FillGameSetupDialog shows. ReadTournamentSetup fills TournamentChoices, which ApplyGameSetup and
// EnterHighscoreEntry read later. RefreshTableInfo builds each seat's line from its last action
// and stores it, so that a network refresh can show it again without working it out.
TPokerDialogIds pokerDialogs;

namespace {

// Lies far above the real intervals (at most 30) and stands for the first entry of the blind-rise
// list; RulesToDialog compares with it to find that entry again.
constexpr int kNeverRise = 100000;

TPokerRules& rules() { return cg->gs.rules; }
TBetting& bet() { return cg->gs.bet; }
bool isTutorial() { return gs().ModeFlags[10] != 0; }

// Any choice but 1 or 2, including the 0 of a missing chooser, clears both flags, which
// RulesToDialog shows as entry 3. The two flags are never set together here.
void setLimit(int choice) {
    rules().SplitLimit = choice == 1;
    rules().PotLimit = choice == 2;
}

// The past-tense text under a seat for its last action.
std::string pastText(int lastAction) {
    switch (lastAction) {
        case kActCalled: return ActionText(6);
        case kActAllIn: return ActionText(9);
        case kActChecked: return ActionText(7);
        case kActRaised: return ActionText(5);
        case kActBet: return ActionText(10);
        case kActFolded: return ActionText(8);
        default: return {};
    }
}

std::string shortNamesCaption() {
    return UseGerman() ? "Kurze Kombinationsnamen, z.B. \"Paar (K)\" statt \"Paar (K" + W("ö") + "nig)\""
                       : "Kurze Kombinationsnamen, z.B. \"Pair (K)\" statt \"Pair (King)\"";
}

void setShortNamesCaption() {
    const TPokerDialogIds& ids = pokerDialogs;
    if (panel::element(ids.options, ids.optShortNames)) dialogs().SetCaption(ids.options, ids.optShortNames, shortNamesCaption());
}

// The hand name of a seat's seven cards: its hole cards, then the board.
std::string showdownName(int seat) {
    THand h{};
    for (int s : {seat, kBoardStack}) {
        const TSpieler& sp = spieler[s];
        // Cards are counted from 1. The clamp keeps a wrong count inside the stack, and the
        // kHandCap test stops the hand from overflowing.
        for (int i = 1; i <= std::clamp(sp.count, 0, kStackCap) && h.count < kHandCap; ++i) handaddk(h, sp.cards[i].card);
    }
    return HandName(EvaluateHand(h, false));
}

// Not a pure query: it can change the seat's LastAction, so calling it has an effect beyond the
// returned text. Seats neither in the hand nor folded get an empty line and stay unchanged.
std::string seatLine(int s, int code) {
    TSitz& z = gs().sitz[s];
    if ((z.Status != kSeatInHand && z.Status != kSeatFolded) || code == 27) return {};
    // Tested before the last action, so the only player left shows the win and not an earlier call
    // or raise.
    if (SeatInHand(s) && CountInHand() == 1) {
        z.LastAction = kActWinsUncontested;
        return "Gewinnt";
    }
    // Only the state changes on this call; the line stays empty, and the next refresh finds
    // kActAllIn and shows its text.
    if (z.LastAction == kActNone && PlaceMoney(s) == 0) {
        z.LastAction = kActAllIn;
        return {};
    }
    switch (z.LastAction) {
        case kActCalled:
        case kActAllIn:
        case kActChecked: return pastText(z.LastAction);
        case kActFolded: {
            // A folded seat shows its text only while ActionWord holds something other than
            // "leer".
            const std::string_view w = z.ActionWord.view();
            return w.empty() || w == "leer" ? std::string() : pastText(z.LastAction);
        }
        case kActRaised:
        case kActBet: {
            std::string t = pastText(z.LastAction) + " ";
            if (z.SetSum != 0) t += MoneyText(z.LastAmount, false);
            return t;
        }
        case kActShowdown: {
            // Comes before the hand name, so a loser with less than a big blind left is shown as
            // out, whatever the cards were. With a big blind of 4, that means 3 or less.
            if (PlaceMoney(s) < bet().BigBlind && !z.Winner) return "Ausgeschieden";
            // Another seat's hand is named only when its cards lie face up; seat 1 always gets its
            // hand name.
            return cardsfaceup(s) || s == 1 ? showdownName(s) : std::string();
        }
        default: return {};
    }
}

}  // namespace

// A network game returns before anything is changed. Otherwise the tournament choices or the
// set-up dialog supply the seats, money, blind and limit, and the shared end derives the bet sizes
// from them.
void ApplyGameSetup() {
    if (IsNetworkGame()) return;
    const TPokerDialogIds& ids = pokerDialogs;
    TPokerRules& r = rules();
    TBetting& b = bet();
    int limit = 0;
    if (IsTournament()) {
        const int size = gs().TournamentChoices[3];
        r.FirstDealer = 1;
        anzspieler = cg->SeatCount = size == 1 || size == 2 ? 6 : 8;
        r.TableChoice = gs().TournamentChoices[1];
        shell().pk_loadchips();
        // Size 4 starts with 75 at a big blind of 2, the other sizes with 100 at a big blind of 4:
        // 37.5 against 25 big blinds.
        r.StartMoney = size == 4 ? 75 : 100;
        r.StartBlind = size == 4 ? 2 : 4;
        limit = gs().TournamentChoices[2];
        r.BlindInterval = 10;
    } else {
        if (!panel::dialog(ids.setup)) return;
        const int d = ids.setup;
        r.FirstDealer = 1;
        // The first entry means two players, hence the + 1. No choice gives 0 + 1, which the clamp
        // lifts to 2; entry 7 gives the full eight.
        anzspieler = cg->SeatCount = std::clamp(panel::choice(d, ids.setupPlayers) + 1, 2, 8);
        r.TableChoice = panel::choice(d, ids.setupTable);
        shell().pk_loadchips();
        const int money = panel::choice(d, ids.setupStartMoney);
        // Entry 3 and a missing choice both end at 500; the blinds below fall to 10 in the same
        // way.
        r.StartMoney = money == 1 ? 100 : money == 2 ? 200 : 500;
        const int blind = panel::choice(d, ids.setupBlinds);
        r.StartBlind = blind == 1 ? 2 : blind == 2 ? 4 : 10;
        limit = panel::choice(d, ids.setupLimit);
        static constexpr std::array<int, 7> rise = {kNeverRise, 7, 10, 15, 20, 25, 30};
        const int c = panel::choice(d, ids.setupBlindRise);
        // Entry 3 takes rise[2], which is 10. Entry 7, and any value outside 1 to 6, takes 30.
        r.BlindInterval = c >= 1 && c <= 6 ? rise[c - 1] : rise[6];
    }
    // Must run before the bet sizes below, which read SplitLimit.
    setLimit(limit);
    b.BigBlind = r.StartBlind;
    b.rminimum = b.BigBlind;
    b.SmallBet = b.BigBet = b.BigBlind;
    // With a big blind of 4, split limit gives a small bet of 4 and a big bet of 8; otherwise both
    // stay at 4.
    if (r.SplitLimit) b.BigBet = 2 * b.BigBlind;
    r.CoinDisplay = panel::checked(ids.setup, ids.setupCoins);
    // Stays last, so that nothing above overwrites what the tutorial sets.
    if (isTutorial()) shell().tutfixsettings();
}

// The reverse of ApplyGameSetup and ApplyPokerOptions. An amount that is in no list selects the
// last entry: a start money of 75 shows entry 3.
void RulesToDialog() {
    const TPokerDialogIds& ids = pokerDialogs;
    const TPokerRules& r = rules();
    panel::setChecked(ids.options, ids.optShortNames, r.HandNameStyle == 2);
    panel::setChoice(ids.options, ids.optTempo, r.Tempo);
    panel::setChecked(ids.options, ids.optEnglish, r.German == 0);
    const int d = ids.setup;
    panel::setChoice(d, ids.setupTable, r.TableChoice);
    panel::setChoice(d, ids.setupStartMoney, r.StartMoney == 100 ? 1 : r.StartMoney == 200 ? 2 : 3);
    panel::setChoice(d, ids.setupBlinds, r.StartBlind == 2 ? 1 : r.StartBlind == 4 ? 2 : 3);
    panel::setChoice(d, ids.setupLimit, r.PotLimit ? 2 : r.SplitLimit ? 1 : 3);
    const int i = r.BlindInterval;
    // The positions must follow the rise table in ApplyGameSetup: 15 is its fourth value and so
    // entry 4 here.
    panel::setChoice(d, ids.setupBlindRise,
                     i == kNeverRise ? 1 : i == 7 ? 2 : i == 10 ? 3 : i == 15 ? 4 : i == 20 ? 5 : i == 25 ? 6 : 7);
}

void FillGameSetupDialog() {
    const TPokerDialogIds& ids = pokerDialogs;
    // Without the element test, a missing chooser would read as 0 and wipe the stored table
    // choice.
    if (panel::element(ids.setup, ids.setupTable)) rules().TableChoice = panel::choice(ids.setup, ids.setupTable);
    shell().pk_loadchips();
    std::array<std::string, 3> lines;
    // These amounts and the blinds below must keep the order in which ApplyGameSetup reads them:
    // entry 2 is 200 there, and 4 for the blinds.
    const int money[3] = {100, 200, 500};
    for (int i = 0; i < 3; ++i) lines[i] = MoneyText(money[i], false);
    panel::setLines(ids.setup, ids.setupStartMoney, lines);
    const int blinds[3] = {2, 4, 10};
    for (int i = 0; i < 3; ++i) lines[i] = BlindsCaption(blinds[i]);
    panel::setLines(ids.setup, ids.setupBlinds, lines);
    shell().qjladen();
    setShortNamesCaption();
}

void ReadTournamentSetup() {
    const TPokerDialogIds& ids = pokerDialogs;
    const int d = ids.tournament;
    // Without the dialog the earlier choices stay in force.
    if (!panel::dialog(d)) return;
    TArray1<std::int32_t, 4>& t = gs().TournamentChoices;
    t[2] = panel::choice(d, ids.tourLimit);
    t[3] = panel::choice(d, ids.tourSize);
    t[1] = panel::choice(d, ids.tourTable);
    // Slot 4 does not affect the rules set in ApplyGameSetup; EnterHighscoreEntry uses it to pick
    // the list.
    t[4] = panel::choice(d, ids.tourDifficulty);
}

void ApplyPokerOptions() {
    const TPokerDialogIds& ids = pokerDialogs;
    TPokerRules& r = rules();
    if (panel::dialog(ids.options)) {
        r.HandNameStyle = panel::checked(ids.options, ids.optShortNames) ? 2 : 3;
        r.Tempo = panel::choice(ids.options, ids.optTempo);
        r.German = !panel::checked(ids.options, ids.optEnglish);
    }
    // Placed after the dialog is read, so the tutorial overrides the chosen tempo.
    if (isTutorial()) r.Tempo = 1;
    setShortNamesCaption();
    // In any other status the options are only stored, and nothing at the table is redrawn.
    if (spielstatus != 1 && spielstatus != 2) return;
    shell().kbladen();
    RefreshTableInfo(0);
    if (gs().DecisionPhase == 2 && gs().bl.MenuKey == kMenuBetting) BuildChoiceMenu(kMenuBetting);
    ShowGamePanel(true);
    LayoutGamePanel(false);
}

void ResetTournamentTables() {
    pokersimulator().state.lastTable = 0;
    if (panel::dialog(pokerDialogs.standings)) dialogs().HideDialog(pokerDialogs.standings);
}

// Adds a base that falls with the place to bonuses for players beaten and top places. First of 6:
// x is 30, so the base is 10 * 70 = 700; five beaten against a threshold of 4 give 10, the small
// field adds 50 and the place 200, in all 960.
int TournamentPoints(int place, int players) {
    // The places that earn the last-table bonus in a large field; any other size counts the whole
    // field.
    const int seats = players == 80 || players == 160 ? 8 : players == 30 || players == 48 ? 6 : players;
    int x = 5 * players;
    if (players > 10) {
        x = players;
        // In the lower half x loses one for each place below the middle: place 79 of 80 gives 80 -
        // 39 = 41, and the base shrinks to 10.
        if (place > players / 2) x = std::max(0, players - (place - players / 2));
    }
    // a field of one (a lost network game) has nobody to beat
    const int base = players > 1 ? 10 * RoundInt(double(players - place) / (players - 1) * (x + 40)) : 0;
    const int d = players - place;
    const int t = RoundInt(0.6 * players);
    // Each player beaten beyond 60 percent of the field is worth 10: place 16 of 160 beats 144, 48
    // more than 96, for 480.
    int bonus = d >= t ? (d - t) * 10 : 0;
    if (players < 10) bonus += 10 * d;
    // The place bonuses add up, so the winner of 80 gets 400 for the seat and 400 from the five
    // steps. A place beyond seats drops to the next branch, where it is too low to earn anything.
    if (players > 10 && place <= seats) {
        bonus += 50 * (seats - place + 1);
        if (place <= 5) bonus += 50;
        if (place <= 4) bonus += 50;
        if (place <= 3) bonus += 100;
        if (place <= 2) bonus += 100;
        if (place == 1) bonus += 100;
    } else if (players >= 6) {
        if (place <= 3) bonus += 50;
        if (place <= 2) bonus += 50;
        if (place == 1) bonus += 100;
    } else if (players >= 4) {
        if (place <= 2) bonus += 10;
        if (place == 1) bonus += 50;
    }
    return base + bonus;
}

std::string PlaceText(int place, int of) {
    std::string t = std::to_string(place) + ". Platz (von " + std::to_string(of) + ")";
    return t.substr(0, 255);
}

std::string BlindsCaption(int bigBlind) {
    return "\x8E  " + MoneyText(bigBlind, false) + ",  \x8F  " + MoneyText(bigBlind / 2, false);
}

std::string EnterHighscoreEntry() {
    const int cls = IsTournament() ? gs().TournamentChoices[4] : LowestAILevel();
    // Only classes 1 to 3 have a list to enter.
    if (cls < 1 || cls > 3) return {};
    const int points = gs().SeatPoints[1];
    if (points <= 0) return {};
    TArray1<THighscoreEntry, 20>& list = cg->Highscores[1][cls];
    int pos = 0;
    // Ten places can be won, although a list holds twenty entries. An equal score goes above the
    // older one.
    for (int e = 1; e <= 10 && pos == 0; ++e)
        if (points >= list[e].points) pos = e;
    if (pos == 0) return {};
    // Runs from the bottom up, so each entry is copied before it is overwritten; the old tenth
    // drops out. The copy brings its old rank along, so the rank is set anew.
    for (int e = 10; e > pos; --e) {
        list[e] = list[e - 1];
        list[e].rank = static_cast<std::uint8_t>(e);
    }
    THighscoreEntry& n = list[pos];
    n.rank = static_cast<std::uint8_t>(pos);
    n.points = points;
    n.name = std::string_view(PlayerName(1, false)).substr(0, 100);
    n.result = gs().HandTexts[1].view().substr(0, 100);
    n.resetMark = 0;
    // The result is not used: after a failed write the entry remains in memory and the message is
    // still returned.
    SaveHighscores(*cg);
    HighscoreShownClass = cls;
    HighscorePosition = pos;
    return "Sie haben mit " + std::to_string(points) + " Punkten den " + std::to_string(pos) +
           ". Platz in der Highscoreliste erreicht.";
}

std::string RoundsProgressText() {
    int best = 0;
    // The first seat sets the start value, so totals that are all negative still give the true
    // highest; with no seats it stays 0.
    for (int s = 1; s <= std::clamp(anzspieler, 0, 8); ++s) best = s == 1 ? gs().SeatTotals[s] : std::max(best, gs().SeatTotals[s]);
    return std::to_string(gs().HandsPlayed) + " von  Runden gespielt, " + std::to_string(best) +
           " von  max. Punkten erreicht";
}

void RefreshTableInfo(int code) {
    const bool network = IsNetworkGame();
    if (code == 27 && !network) return;
    NetService& net = netz1();
    if (code != 27) {
        const TPokerDialogIds& ids = pokerDialogs;
        // The markers are all hidden before UpdatePanelButtons runs, so this loop cannot hide
        // anything that call shows.
        for (int s = 1; s <= std::clamp(anzspieler, 0, 8); ++s) dialogs().SetVisible(diIPanel, SeatMarkerElement(s), false);
        UpdatePanelButtons();
        if (panel::dialog(ids.potPanel)) {
            dialogs().SetCaption(ids.potPanel, ids.potLabel, "Pot: " + MoneyText(bet().Pot, false));
            dialogs().SetCaption(ids.potPanel, ids.stakeLabel, "Einsatz: " + MoneyText(bet().poteinsatz, false));
        }
    }
    for (int s = 1; s <= std::clamp(anzspieler, 0, 8); ++s) {
        TSitz& z = gs().sitz[s];
        // Code 27 reuses the stored line and never calls seatLine, so it leaves LastAction alone.
        std::string line = code == 27 ? std::string(z.StatusLine.view()) : seatLine(s, code);
        if (network && net.seat_lost(s, false)) continue;
        if (code != 27) {
            line += net.netseatmark(s);
            // The old line must be saved before the next statement replaces it.
            z.PreviousLine = z.StatusLine.view();
            z.StatusLine = std::string_view(line).substr(0, 150);
        }
        // The new line is already stored at this point; only the label on the panel is left as it
        // is.
        if (gs().BubbleState[s] == 3) continue;
        // This placeholder is set after storing, so it appears on the panel but never in
        // StatusLine.
        if (line.empty() && network && !net.seat_empty(s) && z.Status == kSeatEmpty) line = W("„");
        dialogs().SetCaption(diIPanel, SeatElement(s), line);
        dialogs().SetVisible(diIPanel, SeatElement(s), !line.empty());
    }
    if (code == 27) return;
    ShowTournamentStandings();
    if (!network) {
        const int last = dialogs().ElementCount(diIPanel);
        if (last >= 1) dialogs().SetVisible(diIPanel, last, false);
    }
}

void ShowTournamentStandings() {
    const TPokerDialogIds& ids = pokerDialogs;
    if (!IsTournament() || !panel::element(ids.standings, ids.standingsText)) return;
    dialogs().SetCaption(ids.standings, ids.standingsText, pokersimulator().StandingsText());
}

void SetTableScale() {
    const bool eight = anzspieler == 8;
    if (rules().TableChoice == 1)
        envparam.tableScale = eight ? 0.865f : 0.96f;
    else
        envparam.tableScale = eight ? 0.9f : 1.0f;
}

void LoadTableEnvironment() {
    animhandler.Reset();
    shell().loadenv();
    SetTableScale();
    const TPokerDialogIds& ids = pokerDialogs;
    if (!panel::element(ids.deckDialog, ids.deckStyle)) return;
    const int style = panel::choice(ids.deckDialog, ids.deckStyle);
    // An unchanged style ends here, which spares the reload of the cards.
    if (style == envparam.backStyle) return;
    envparam.backStyle = style;
    shell().kbladen();
    panel::setChoice(ids.deckDialog, ids.deckStyle, style);
}

void ApplyOptionsToTable() {
    RulesToDialog();
    LoadTableEnvironment();
    shell().pk_loadchips();
    RebuildTable();
    // Copied after RebuildTable, so both arrays hold the poses as the rebuild left them.
    for (int s = 1; s <= kStackCount; ++s) spieler2[s].basePose = spieler[s].basePose;
    dialogs().ShowDialog(diIPanel);
    FillCardRankTable();
    RefreshTableInfo(0);
}

}  // namespace hlc
