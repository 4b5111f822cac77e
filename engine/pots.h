// Pots, side pots, the showdown and the hand result: winners, the split, the showdown
// outcome and sound, the pot announcement and the report of a finished hand.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/cards.h"

namespace hlc {

// Seats 1..8 (index 0 unused).
using TSeatSet = std::array<bool, 9>;
using TSeatAmounts = std::array<double, 9>;
using TSeatInts = std::array<int, 9>;

// The split of a pot by what each seat put in, apart from the game state.
struct TSplitInput {
    int seats = 0;              // seats 1..seats take part
    TSeatSet candidate{};       // may win (in the hand)
    TSeatSet contributor{};     // put chips in (in the hand or folded)
    TSeatAmounts setSum{};      // chips put in during the hand
    double pot = 0;             // the pot, which should equal the sum of setSum
    bool keepCandidates = true; // false: later rounds only among the last winners
};

struct TSplitOutcome {
    bool ok = false;
    TSeatSet paid{};    // won a share of some pot
    TSeatInts first{};  // split round in which the seat first won: 1 main pot, 2.. side pots
    TSeatInts pay{};    // whole chips won
    TSeatInts refund{}; // unmatched excess handed back to the seat that put it in
};

// Among the given candidates, the seats with the best hand (several on a tie).
using TWinnerSearch = std::function<TSeatSet(const TSeatSet& candidates)>;

// Each round pays the smallest remaining stake of the best hands from every seat that
// still has chips in, until nothing is left. What no candidate can win (folded seats
// that put in more than every seat left in the hand) goes back to its seat. Whole
// chips at the end; the odd chips of a split go to the last paid seat in seat order.
TSplitOutcome SplitAmounts(const TSplitInput& in, const TWinnerSearch& winners);

// A seat's seven cards: its hole cards, then the board.
void GetSeatCards(int seat, THand& hand);
// Marks the best hands among the seats of the set that are in the hand; sets Winner,
// clears AmountWon and sets HandValues of each evaluated seat.
void Winners(const TSeatSet& set);
void WinnersAll();
// Splits the pot into the seats' AmountWon, Winner and PotOrder.
bool SplitPot(bool keepCandidates);
// Learning hand-off, busted marks and the announcement of the pot.
void PotResultText(std::string& text, bool flag = false);
std::string PotWinnersText();
// Winners, the human's outcome and the showdown sound.
void Showdown();
// Reports the finished hand to the end-of-round handling.
void EndOfHandResult();
// Whether another seat's hole cards are drawn face up.
bool ShowHoleCards(int seat);
bool ShowHoleCardsAtShowdown(int seat);

// Set by Showdown for seat 1, cleared at every hand start.
extern bool ShowdownHoleCardFlag;  // a strong hand
extern bool ShowdownWeakHandFlag;  // a weak hand

}  // namespace hlc
