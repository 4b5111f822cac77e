// A seat's winning chance from the flop on, estimated category by category: for each
// target (a rank, a pair of ranks or a suit) the pattern from the known cards and the
// unseen ones, the closed-form chance that the missing cards arrive, and the chance that
// no opponent reaches a better hand. Before the flop the pre-flop table answers.
#pragma once

#include <cstdint>

#include "engine/cards.h"

namespace hlc {

// The chances against two opponent counts.
struct TWinChance2 {
    float a = 0;
    float b = 0;
};

// n is the opponent count of the combination 1 - (1 - x)^n from the flop on, the player
// count before it.
float GETWKT2(int seat, int n);
// The same for nA and nB at once, with strong players' opponent weighting; keeps the
// frame loop going between categories.
void GETWKT3(int seat, int nA, int nB, TWinChance2& out);

// The count on given cards (the board and the seat's two cards), for the tests and
// the benchmark; the game-state readings (street, blinds, strength, weights) are the
// callers'.
struct TCountSituation {
    THand board{};
    THand own{};
    int street = 1;           // 2 flop .. 4 river weigh the opponent's cards
    bool strong = false;      // the seat plays at strength 3
    bool smallBlindIn = false;  // the small-blind seat is in the hand and another seat
    bool bigBlindIn = false;
    float weights[5][14] = {};  // [street][value code]
};
float CountChance2(const TCountSituation& s, int n);
void CountChance3(const TCountSituation& s, int nA, int nB, TWinChance2& out);

// One category c of the plain count over the unseen list u (which loses the single
// needed cards of its targets): r0 the chance of the category, r1 of winning with it
// against n opponents. reference is the own final hand when compare is set.
struct TCategoryChance {
    float r0 = 0;
    float r1 = 0;
};
TCategoryChance CategoryChance(THand& u, const THand& board, const THand& own, int n, bool compare, bool withWin,
                               int extra, int toCome, int c, const THand* reference);
// The chance that none of n opponents reaches a better hand than h5 (category h).
float NoBetterOpponent(int n, const THand& u, const THand& board, const THand& h5, int h);

// The draw chances over n unseen cards of which d are drawn.
// At least k of the g marked cards among them.
float DrawAtLeast(float g, float n, int d, int k);
// At least one of a marked cards.
float DrawGroups(float a, float n, int d);
// One card of each of two groups a and e.
float DrawGroups(float a, float e, float n, int d);
// The same with the first two draws' marked counts scaled by the weight.
float DrawAtLeastWeighted(float g, float n, int d, int k, float wt);
float DrawGroupsWeighted(float a, float n, int d, float wt);
float DrawGroupsWeighted(float a, float e, float n, int d, float wt);

// The weight of the opponent's needed cards: 1 unless street 2..4, the opponent model
// and a strong seat; else the mean rank weight a of the cards as a f + (1 - f), f
// lowered by 0.18 and 0.28 for the blinds still in the hand.
float OpponentCardWeight(const TCountSituation& s, const THand& needed, bool opponentModel);

}  // namespace hlc
