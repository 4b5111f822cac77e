// Seat and mode queries, the step log and leaving a network game.
#include "engine/seat_queries.h"

#include <algorithm>

#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "engine/card_stacks.h"

namespace hlc {

namespace {
// Answers questions about seats, betting and game mode from the shared game record, the seat count
// and the network service. Loops over seats run from 1 to the count clamped here, which keeps them
// within eight seats. BettingOver and RoundComplete share the two small predicates below, so both
// judge a debt or an open action alike. The step log is the one piece of state defined here, and
// AppendStepLog changes it.
int seatCount() { return std::clamp(anzspieler, 0, 8); }
bool owesChips(const TSitz& z) { return z.SetSum < cg->gs.bet.poteinsatz; }
bool stillToAct(const TSitz& z) { return z.LastAction == kActNone || z.LastAction == kActToAct; }
}  // namespace

std::string PokerStepLog;

// Outside poker there is no folding to track, so every seat counts as in the hand.
bool SeatInHand(int s) { return !isPoker() || seat(s).Status == kSeatInHand; }

bool ShowdownIn(int s) { return !isPoker() || seat(s).ShowdownStatus == kSeatInHand; }

bool SeatOccupied(int s) {
    // The range test comes first, so seat(s) is not read for a number outside the game.
    if (s < 1 || s > seatCount() || seat(s).Status == kSeatEmpty) return false;
    return !(IsNetworkGame() && netz1().seat_lost(s, false));
}

// Worked out from the money, not from the Busted field: with a big blind of 20, 19 is broke and 20
// is not. Before play has started nobody is busted.
bool SeatBusted(int s) {
    const bool started = cg->gs.HandSteps > 1 || cg->gs.HandsPlayed > 0;
    const bool broke = PlaceMoney(s) < cg->gs.bet.BigBlind || (IsNetworkGame() && netz1().seat_lost(s, false));
    return started && broke;
}

// Also true when no other seat is in the hand.
bool OthersAllIn(int s) {
    for (int i = 1; i <= seatCount(); ++i)
        if (i != s && SeatInHand(i) && !seat(i).AllIn) return false;
    return true;
}

int CountInHand() {
    int n = 0;
    for (int i = 1; i <= seatCount(); ++i) n += SeatInHand(i);
    return n;
}

int CountShowdown() {
    int n = 0;
    for (int i = 1; i <= seatCount(); ++i) n += ShowdownIn(i);
    return n;
}

int CountAllIn() {
    int n = 0;
    for (int i = 1; i <= seatCount(); ++i) n += SeatInHand(i) && seat(i).AllIn;
    return n;
}

int CountOpponentsWhoBet(int s) {
    int n = 0;
    for (int i = 1; i <= seatCount(); ++i) n += i != s && SeatInHand(i) && seat(i).Raises > 0;
    return n;
}

int CountSeated(bool connectedOnly) {
    int n = 0;
    for (int i = 1; i <= seatCount(); ++i)
        n += SeatOccupied(i) && !(connectedOnly && IsNetworkGame() && netz1().seat_lost(i, true));
    return n;
}

// Seat 1 counts even when empty or disconnected.
int CountSeatedKeepFirst(bool connectedOnly) {
    int n = 0;
    for (int i = 1; i <= seatCount(); ++i)
        n += i == 1 || (SeatOccupied(i) && !(connectedOnly && IsNetworkGame() && netz1().seat_lost(i, true)));
    return n;
}

int CountNotBusted() {
    int n = 0;
    for (int i = 1; i <= seatCount(); ++i) n += SeatOccupied(i) && !seat(i).Busted;
    return n;
}

int UnseatedCount() { return IsNetworkGame() ? seatCount() - CountSeated(false) : 0; }

// Without complete, betting is over once fewer than two seats can still bet: three in the hand
// with two all-in gives 1, so true. With complete, a seat may add 2 to the sum, but only zero
// matters.
bool BettingOver(bool complete) {
    int n = 0;
    for (int i = 1; i <= seatCount(); ++i) {
        if (!SeatInHand(i)) continue;
        const TSitz& z = seat(i);
        if (!complete)
            n += !z.AllIn;
        else
            n += (!z.AllIn && owesChips(z)) + stillToAct(z);
    }
    return complete ? n == 0 : n < 2;
}

// Unlike BettingOver(true), an all-in seat never holds up the round here, even if its action is
// still open.
bool RoundComplete() {
    if (cg->gs.rules.BettingActive != 1) return true;
    for (int i = 1; i <= seatCount(); ++i) {
        if (!SeatInHand(i)) continue;
        const TSitz& z = seat(i);
        if (!z.AllIn && (owesChips(z) || stillToAct(z))) return false;
    }
    return true;
}

bool NoSeatSliding() {
    for (int i = 1; i <= seatCount(); ++i)
        if (spieler[i].slide.active) return false;
    return true;
}

bool IsNetworkGame() { return netz1().isHost || netz1().isClient; }

bool WasNetworkGame() { return IsNetworkGame() || netz1().connectionLost; }

bool IsTournament() { return cg->gs.ModeFlags[9] != 0; }

bool UseGerman() { return cg->gs.rules.German != 0; }

int LowestAILevel() {
    if (IsTournament()) return cg->gs.TournamentChoices[4];
    // Starts at the highest level, which is also the answer when no seat but the first exists.
    int level = 3;
    for (int i = 2; i <= seatCount(); ++i) level = std::min(level, int(cg->gs.SeatSettings[i][0]));
    return level;
}

float FastForwardFactor() {
    switch (cg->gs.rules.Tempo) {
        case 3: return 2.8f;
        case 2: return 1.7f;
        default: return 1.0f;
    }
}

// In poker, play speeds up once seat 1 is out of the hand.
bool FastForwardActive() {
    if (!isPoker()) return false;
    return !SeatInHand(1) || (engineHost().beta() && envparam.displayTime == 6);
}

int StartMoneyValue() { return cg->gs.rules.StartMoney; }

int DealerSeatValue() { return cg->gs.rules.DealerSeat; }

// Empty text clears the log. Each entry brings its own comma, so "a" and "b" give ",a,b".
void AppendStepLog(std::string_view text) {
    if (text.empty())
        PokerStepLog.clear();
    else
        PokerStepLog.append(",").append(text);
}

void LeaveNetworkGame() {
    // Done before the test, so the dialogs close even when no network game is running.
    engineHost().closeNetworkDialogs();
    if (!IsNetworkGame()) return;
    if (netz1().isHost) {
        netz1().h_close();
    } else {
        // Set before closing, so the flag already stands while c_close runs.
        netz1().leaving = true;
        netz1().c_close();
    }
}

}  // namespace hlc
