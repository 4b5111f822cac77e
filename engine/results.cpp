// End of a round, the standings list, result and game-over messages, the high-score gate,
// player names and amount texts.
#include "engine/results.h"

#include <algorithm>
#include <array>

#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/action_texts.h"
#include "engine/game_flow.h"
#include "engine/game_panel.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/poker_options.h"
#include "engine/pots.h"
#include "engine/seat_queries.h"
#include "engine/seats_blinds.h"
#include "engine/services_ai.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

// Closes a round and reports it. EndOfRound books the net amounts, has places assigned, builds the
// pot text, lets the blinds rise, fills the standings list and then takes the network or the local
// way of showing the result. Its order matters, because each step reads what the one before left
// in the seat records. fillStandings also serves ShowResultTable, which takes its amounts from
// LastGameResult. The name and amount helpers turn seat data into the texts of the list and of the
// other messages.
constexpr int kBoxRight = 1;

int seatCount() { return std::clamp(cg->SeatCount, 0, 8); }
bool lostNetworkGame() { return netz1().connectionLost; }
bool lowCost() { return shell().debugSwitch(17); }

// The hand after which the blinds last rose; -1 when the last hand did not raise them.
int riseHand = -1;

void hidePanels() {
    shell().HideHelpPanel(false);
    dialogs().HideDialog(diTutorialPanel);
    shell().ShowHelpButton(false);
    HidePlateMarkers();
}

// The game is over without touching the blinds (a loaded game has had its update).
bool gameOverNow() {
    // Seat 1 is finished once it cannot cover a big blind, even while others could play on; in
    // self-play only the number of remaining seats counts.
    const bool humanFinished = PlaceMoney(1) < gs().bet.BigBlind && !shell().selfPlay();
    int out = 0;
    for (int s = 1; s <= std::clamp(anzspieler, 0, 8); ++s) out += SeatBusted(s);
    return anzspieler - out <= 1 || humanFinished;
}

int fieldSize() {
    if (IsTournament()) {
        const TSimulatorState& sim = pokersimulator().state;
        // Tables count from 0: a lastTable of 4 with 8 players per table makes a field of 40.
        return (sim.lastTable + 1) * sim.playersPerTable;
    }
    if (lostNetworkGame()) return netz1().seat_count();
    return seatCount();
}

// Every seat's points and place text from its place.
void scorePlaces() {
    TGameStateData& g = gs();
    const int field = fieldSize();
    for (int s = 1; s <= seatCount(); ++s) {
        TSitz& z = g.sitz[s];
        // In a tournament the rank across the field replaces Place. Otherwise Place must already
        // be assigned, since points and text are both derived from it.
        if (IsTournament()) z.Place = pokersimulator().PlayerRank(s);
        g.SeatPoints[s] = TournamentPoints(z.Place, field);
        // Entry 1 is the place text that ShowGameOverMessage later shows.
        g.HandTexts[s] = PlaceText(z.Place, field);
    }
}

// The standings list: mode 1 after a hand (amounts of the result), 0 during a hand.
void fillStandings(int mode, const TGameResult& result) {
    TGameStateData& g = gs();
    NetService& net = netz1();
    const int n = seatCount();
    // Comes before the dialog check, so Total is current even without a dialog, and before the
    // sort, which compares by it.
    for (int s = 1; s <= n; ++s) g.sitz[s].Total = PlaceMoney(s);
    THLCApplication* a = panel::app();
    if (!panel::element(diSpielliste, kElStandText)) return;
    a->DelStrings(diSpielliste, kElStandList, false);
    a->DelStrings(diSpielliste, kElStandList2, false);
    LayoutResultDialog();

    std::array<int, 9> order{};
    for (int i = 1; i <= n; ++i) order[i] = i;
    // Swaps only when the lower seat is strictly ahead, so seats that compare equal stay in seat
    // order.
    for (int pass = 1; pass < n; ++pass)
        for (int i = 1; i < n; ++i)
            if (CompareStanding(order[i + 1], order[i])) std::swap(order[i], order[i + 1]);

    const bool lost = lostNetworkGame();
    const bool autoShown = WasNetworkGame() && net.autoContinue;
    // The list is one flat sequence of five cells per row, starting with the header. Every path
    // through the loop below must add exactly five cells or none, or all later columns shift.
    std::vector<std::string> cells = {"!", "!Platz", "Name", autoShown ? "!" : mode == 1 ? "!Spiel" : "!Im Pot",
                                      "!Cash"};
    // outRow 9 means that nobody is out; with at most eight rows it can never be a real row.
    int place = 1, row = 0, ownRow = 0, outRow = 9;
    for (int r = 1; r <= n; ++r) {
        const int s = order[r];
        const TSitz& z = g.sitz[s];
        if (IsTournament()) {
            place = pokersimulator().PlayerRank(s);
        } else {
            // Equal totals share a place and the next one is skipped: 500, 300, 300 and 100 give
            // places 1, 2, 2 and 4.
            if (lost && net.seat_lost(s, false))
                place = r;
            else if (r == 1 || z.Total != g.sitz[order[r - 1]].Total)
                place = r;
            // a seat that has left the table shows the place it was given, shared or not
            if (z.BustHand > 0 && z.Place > 0) place = z.Place;
            // Checked last, so a place already reported over the network wins over the computed
            // one.
            if (lost && net.reportedPlace[std::clamp(net.seattoslot(s), 1, 8)] > 0)
                place = net.reportedPlace[std::clamp(net.seattoslot(s), 1, 8)];
        }
        const bool emptySlot = lost && net.seat_empty(s);
        // Skipped seats do not advance row, so row counts the lines shown while r counts the
        // sorted seats.
        if (emptySlot || place < 1) continue;
        ++row;
        if (s == 1) ownRow = row;
        const bool seatLost = lost && net.seat_lost(s, false);
        cells.push_back(seatLost ? std::string("!") + char(141) : "!");
        cells.push_back('!' + std::to_string(place) + '.');
        cells.push_back(PlayerName(s, true));
        if (autoShown)
            cells.push_back("!");
        else
            cells.push_back('!' + ResultAmountText(mode == 1 ? result.net[s] : z.SetSum, false));
        // A seat with less than a big blind is listed as out, although its chips may not be zero.
        if (SeatOccupied(s) && z.Total >= g.bet.BigBlind) {
            cells.push_back('!' + MoneyText(z.Total, false));
            continue;
        }
        if (lost && seatLost && PlaceMoney(s) >= g.bet.BigBlind)
            cells.push_back("!(" + MoneyText(z.Total, false) + ")");
        else
            cells.push_back("!Ausgeschieden");
        // Keeps the first such row; the sort has put the seats with more chips above it.
        if (outRow == 9) outRow = row;
    }
    for (int i = 0; i < 5; ++i) cells.emplace_back();
    // The target dialog for new strings is shared application state, so it is put back once the
    // cells are added.
    const int keep = a->createin;
    a->SetCreateIn(diSpielliste);
    for (const std::string& c : cells) a->AddString(kElStandList, c, 0);
    a->createin = keep;
    // Two digits, the row of seat 1 and then the first row that is out: rows 3 and 6 give "36".
    // The first digit is 0 if seat 1 is not listed.
    a->SetHighlight(diSpielliste, kElStandList, std::to_string(ownRow) + std::to_string(outRow));

    const int hands = g.HandsPlayed;
    std::string text = std::to_string(hands) + (hands == 1 ? " Runde gespielt." : " Runden gespielt.");
    if (hands > 0 && riseHand == hands)
        text += '\r' + W("Blinds wurden erhöht auf  ") + BlindsCaption(g.bet.BigBlind) + ".";
    else if (!IsTournament())
        text += std::string(36, ' ') + BlindsCaption(g.bet.BigBlind) + "\r";
    else
        text += "\r";
    dialogs().SetCaption(diSpielliste, kElStandText, text);

    THLCElement& list = a->elem(diSpielliste, kElStandList);
    // Scrolls to the end of the text when it is longer than the view.
    list.TopIndex = checked16(list.scrollmax > list.viewlines ? list.scrollmax - list.viewlines : 0);
    if (WasNetworkGame() && SeatBusted(1) && net.standingsScroll >= 0) {
        list.TopIndex = 0;
        if (THLCElement* bar = panel::element(diSpielliste, kElStandList + 3)) bar->TopIndex = 0;
    }
}

// The self-play series: while computer players play every seat, a finished game starts
// the next one at once until the counter's target is reached; every other hand counts
// as a round, and the series' end is shown and starts the next series.
void continueSelfPlaySeries(bool over) {
    PokerCounterService& counter = pokercounter();
    const bool series = shell().selfPlay() || shell().fastSimulation();
    if (over && isPoker() && series && !counter.TargetReached()) {
        // Returns before NextRound below, so the hand that ends a game is counted through
        // NextMatch instead.
        NewGame(cg->GameKind, false);
        counter.NextMatch();
        TBetting& b = gs().bet;
        b.BigBlind = gs().rules.StartBlind;
        b.SmallBet = b.BigBet = b.BigBlind;
        // Split limit doubles the big bet: a start blind of 20 gives bets of 20 and 40.
        if (gs().rules.SplitLimit) b.BigBet = 2 * b.BigBlind;
        return;
    }
    if (isPoker() && counter.TargetReached()) {
        if (shell().fastSimulation()) pokersimulator().StoreSeriesStatistics();
        counter.ShowMatchResult();
        // Must stay last, after the statistics and the result of the finished series have been
        // handed over.
        counter.Reset();
    }
    counter.NextRound();
}

}  // namespace

std::string PlayerName(int seat, bool fit, const std::string& given) {
    // Stands in for a seat outside 1..8; a non-empty given name replaces either one.
    std::string name = "Spieler " + std::to_string(seat);
    if (seat >= 1 && seat <= 8) name = gs().PlayerNames[seat].str();
    if (!given.empty()) name = given;
    const THLCApplication* a = panel::app();
    if (!fit || !a) return name;
    const double limit = isPoker() ? 120 : 125;
    bool shortened = false;
    // Each pass removes the old dot and one more letter and then adds a dot again: "Martin"
    // becomes "Marti.", then "Mart.". The size test ends the loop even if a single character is
    // too wide.
    while (name.size() > 1 && a->charwidth(name, false) * 11.5 > limit) {
        if (name.back() == '.') name.pop_back();
        if (!name.empty()) name.pop_back();
        name += '.';
        shortened = true;
    }
    if (shortened) {
        // Removes a space left before the dot, so "Max ." ends as "Max..".
        if (name.size() >= 2 && name[name.size() - 2] == ' ') name.erase(name.size() - 2, 1);
        name += '.';
    }
    return name;
}

std::string ResultAmountText(int amount, bool keepZero) {
    if (isPoker()) {
        // In poker a zero is always blank; keepZero matters only in the other games.
        if (amount == 0) return {};
        std::string text = amount > 0 ? "+ " : "";
        return text.append(MoneyText(amount, false));
    }
    if (amount == 0) return keepZero ? "0" : "";
    std::string text = amount > 0 ? "+" : "";
    return text.append(std::to_string(amount));
}

// True only if a stands strictly ahead of b. Occupied seats come before the others and are ordered
// by Total; two seats that are out are ordered by the smaller Place.
bool CompareStanding(int a, int b) {
    const TSitz& za = gs().sitz[a];
    const TSitz& zb = gs().sitz[b];
    const bool pa = SeatOccupied(a), pb = SeatOccupied(b);
    if (pa && pb) return zb.Total < za.Total;
    if (pa != pb) return pa;
    return za.Place < zb.Place;
}

void ShowResultTable(int mode) {
    fillStandings(mode, LastGameResult);
    if (!IsNetworkGame() || mode != 1) return;
    // With one seat or none left there is no next hand, so the timer stops and the button ends the
    // game.
    if (CountSeated(false) <= 1) {
        netz1().timerRunning = false;
        dialogs().SetCaption(diSpielliste, kElStandButton, "Ende");
    } else if (SeatOccupied(1)) {
        dialogs().SetCaption(diSpielliste, kElStandButton, "Weiter");
    }
}

void EndOfRound(const TGameResult& result, bool loaded) {
    TGameStateData& g = gs();
    NetService& net = netz1();
    g.StepState = 5;
    // a loaded game has its hands, places and blinds already: counting again would add a
    // hand that was never played
    if (result.kind == 0 && !loaded) {
        g.HandsPlayed += 1;
        // From hand 200 on, the last slot is overwritten each time, while SeatTotals still adds up
        // every hand.
        const int h = std::min(g.HandsPlayed, 200);
        for (int s = 1; s <= seatCount(); ++s) {
            g.HandResults[s][h] = result.net[s];
            g.SeatTotals[s] += result.net[s];
        }
        g.HandTexts[h] = std::string_view(result.winnerText).substr(0, 200);
    }
    if (isPoker() && !loaded) {
        // Has to come before scorePlaces, which turns the places into points and texts.
        AssignPlaces(true);
        // a seat 1 that has left the table (self-play goes on without it) keeps its place
        if (!WasNetworkGame() && !lowCost() && SeatOccupied(1)) g.sitz[1].Place = SeatsForNextBlind();
        if (lostNetworkGame() && g.sitz[1].Place == 0) g.sitz[1].Place = 1;
        scorePlaces();
    }
    std::string potText;
    bool over = false;
    if (!lowCost()) {
        if (isPoker()) {
            // Built before the blinds can rise, so the seats named as out are judged by the blind
            // of the hand just played.
            PotResultText(potText);
            const int before = g.bet.BigBlind;
            // ApplyBlindRise may change the blind, so a loaded game only asks whether it is over.
            over = loaded ? gameOverNow() : ApplyBlindRise();
            // self-play's game-over path places the seats that the risen blind put out
            if (over && !loaded && shell().selfPlay()) scorePlaces();
            // Set before fillStandings, whose caption announces a rise only if this equals the
            // number of hands played.
            riseHand = !loaded && g.bet.BigBlind > before ? g.HandsPlayed : -1;
        }
        fillStandings(1, result);
        dialogs().SetCaption(diSpielliste, kElStandButton, over ? "Ende" : "Weiter");
    }
    // May start a new game at once, so it runs after the list has been filled from the finished
    // one.
    if (!loaded) continueSelfPlaySeries(over);
    // From here on the result is only shown or the network told; the bookkeeping above is complete
    // for fast runs too.
    if (lowCost() || shell().debugSwitch(16)) return;
    hidePanels();

    bool chatVisible = panel::visible(diChatPanel);
    if (WasNetworkGame()) {
        THLCDialog* chat = panel::dialog(diChatPanel);
        if (chatVisible && panel::visible(diSpielliste) && SeatBusted(1) && chat->caller == diSpielliste)
            chatVisible = false;
        if (chatVisible) chat->caller = checked16(diSpielergebnis);
        if (!over && IsNetworkGame() && !net.timerRunning) net.timer_start(0);
        net.ownSync = 3;
        net.send_state(0);
        if (net.autoContinue) {
            if (THLCApplication* a = panel::app(); a && panel::dialog(diSpielergebnis)) a->command(diSpielergebnis, 3);
        } else if (THLCApplication* a = panel::app(); a && panel::dialog(diSpielergebnis)) {
            dialogs().SetCaption(diSpielergebnis, 3, "Weiter");
            a->custommsgbox(diSpielergebnis, 2, potText);
            if (chatVisible) dialogs().ShowDialog(diChatPanel);
        }
        // Once seat 1 is out or the connection is gone, later rounds pass through the command
        // above without waiting for a click.
        if (SeatBusted(1) || net.connectionLost) net.autoContinue = true;
        if (net.humansplaying()) {
            spielstatus = 1;
            NewGame(cg->GameKind, true);
        }
        return;
    }
    if (!loaded && g.ModeFlags[10] == 0) {
        engineHost().msgboxAt(potText, "Spielergebnis", 1, "!Weiter", IsTournament() ? kBoxRight : 0, chatVisible);
        ResultBoxShown = true;
    }
    // A loaded game shows the standings without the result box and whatever spielstatus holds.
    if ((spielstatus != 0 || loaded) && panel::dialog(diSpielliste)) glapp->CallDialog(diSpielliste);
}

void ShowGameOverMessage(bool quiet) {
    const TGameStateData& g = gs();
    if (lostNetworkGame() || g.HandsPlayed == 0) return;
    std::string text = "Sie erreichen den " + g.HandTexts[1].str() + " nach " + std::to_string(g.HandsPlayed) +
                       (g.HandsPlayed == 1 ? " Runde." : " Runden.");
    // Cut before the difficulty line is added, so that line is never shortened.
    text = text.substr(0, 218);
    if (!WasNetworkGame() && !quiet) {
        static const char* const level[4] = {"", "Anfänger", "Normal", "Profi"};
        const int rated = IsTournament() ? g.TournamentChoices[4] : LowestAILevel();
        // The clamp keeps the index inside the table; a level of 0 or less leaves the name empty.
        text += "\r\rGewerteter Schwierigkeitsgrad: " + W(level[std::clamp(rated, 0, 3)]);
    }
    // Runs before the mode check, so the panels disappear even when no message follows.
    hidePanels();
    if (g.ModeFlags[10] != 0) return;
    engineHost().msgboxAt(text, IsTournament() ? "Turnierergebnis" : "Spielergebnis", 0, "!Weiter", kBoxRight, false);
}

std::string EnterHighscore() {
    // Network games stay out of the high scores, as do games other than poker; an empty string
    // tells the caller that nothing was entered.
    if (!isPoker() || WasNetworkGame() || netz1().connectionLost) return {};
    return EnterHighscoreEntry();
}

}  // namespace hlc
