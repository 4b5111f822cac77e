// Poker hand evaluation: categories, patterns, the hand result, its comparison and the
// hand names under a seat.
#pragma once

#include <cstdint>
#include <string>

#include "engine/cards.h"
#include "platform/checked_array.h"

namespace hlc {

enum class THandCategory : std::uint8_t {
    None = 0,
    HighCard = 1,
    Pair = 2,
    TwoPairs = 3,
    ThreeOfAKind = 4,
    Straight = 5,
    Flush = 6,
    FullHouse = 7,
    FourOfAKind = 8,
    StraightFlush = 9,
    RoyalFlush = 10,
};

int HandCategoryToInt(THandCategory c);            // 1..10, anything else 0
THandCategory HandCategoryFromInt(int n);          // 1..10, anything else None

// What a category asks of the cards.
struct THandPattern {
    THandCategory category = THandCategory::None;
    std::int32_t size = 0;          // cards that make the pattern
    bool twoGroups = false;         // two groups of equal values
    std::int32_t firstGroup = 0;
    std::int32_t secondGroup = 0;
    bool consecutive = false;       // each card one step below the one before
    bool sameValue = false;
    bool sameSuit = false;
    bool aceFirst = false;
};

THandPattern HandPattern(THandCategory c);

// An evaluated hand; CompareHands reads it field by field.
struct THandResult {
    THandCategory category = THandCategory::None;
    std::uint8_t pad[3]{};             // keeps the best hand's count aligned
    THand bestHand{};                  // filled only on request, completed to five cards
    std::int32_t categoryNumber = 0;
    std::int32_t rank1 = 0;            // card ranks of the rank table, 0 = none
    std::int32_t rank2 = 0;
    TArray1<std::int32_t, 7> kickers{}; // the evaluation writes 1..5
};

// The search for one category's pattern in a list sorted highest first. On return
// matched holds the cards in the order they were collected and rest the working list
// left after the search.
bool MatchHandPattern(const THandPattern& p, const THand& sorted, THand& matched, THand& rest);

// The rank of the n-th distinct value of the list sorted highest first, 0 when it has
// fewer distinct values.
std::int32_t DecidingRank(const THand& h, int n);

// The best hand of the list (any count up to 64). With fill the result carries the
// cards that make it, completed to five from the highest others (not in the tutorial).
THandResult EvaluateHand(const THand& h, bool fill);
// The same into a caller's result, for the counting loops: without fill the best
// hand is left empty and its cards past the count are not touched.
void EvaluateHand(const THand& h, bool fill, THandResult& out);

// The category-by-category pattern search that defines the result. EvaluateHand gives
// the same result faster for up to seven distinct cards and falls back to this one.
THandResult EvaluateHandByPattern(const THand& h, bool fill, bool tutorial);

// 1 when a wins, 2 when b wins, 0 for a tie.
int CompareHands(const THandResult& a, const THandResult& b);
// Both lists evaluated without best hand, then compared as CompareHands.
int CompareHandCards(const THand& a, const THand& b);

// The hand's text under a seat, in the table language and by the hand-name style
// (2 short, 3 long with a leading "?", else the category alone).
std::string HandName(const THandResult& r);
std::string HandName(const THandResult& r, bool german, int style);

}  // namespace hlc
