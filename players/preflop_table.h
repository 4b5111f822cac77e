// The pre-flop strength table: chances of two hole cards by rank, suitedness and
// player count, read once from data/pfp.txt.
//
// pfp.txt is one record of 2,028 bytes, T[r1][r2][s][j] at
//   offset = 156 (r1 - 1) + 12 (r2 - 1) + 6 s + j
// with r1, r2 the rank indexes 1..13 of the first and the second card (2 .. ace),
// s = 1 for one suit, and j = players - 2 (0..5); each byte is a chance x 255.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/cards.h"

namespace hlc {

constexpr std::size_t kPreflopTableSize = 2028;

using TPreflopTable = std::array<std::uint8_t, kPreflopTableSize>;
// All zero until LoadPreflopTable succeeds.
extern TPreflopTable PreflopTable;

constexpr std::size_t PreflopOffset(int r1, int r2, int suited, int j) {
    return std::size_t(156 * (r1 - 1) + 12 * (r2 - 1) + 6 * suited + j);
}

// Reads <folder>/data/pfp.txt whole. A missing file or one of another size answers
// false, leaves the table as it was and writes the reason to <folder>/errors.txt.
bool LoadPreflopTable(const std::string& folder);

// The card value (engine order) as ascending rank 1 (two) .. 13 (ace); 0 for no card.
int PreflopRankIndex(int value);

// The winning chance 0..1 of the two hole cards among n players; a card value
// outside 1..13 gives 0, n below 2 is read as 2.
double PreflopStrength(TKarte card1, TKarte card2, int n);

}  // namespace hlc
