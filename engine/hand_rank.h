// The rank-only hand evaluation: one 32-bit value per card list that orders hands as
// CompareHandCards does, for the counting loops that only compare. Header only and
// free of the game state, so the data tools build it on its own.
//
//   value = category << 24 | first rank << 20 | second rank << 16 | kicker mask
//
// with the category 1 (high card) .. 10 (royal flush), ranks 0 (two) .. 12 (ace), and the
// kicker mask one bit per rank of the cards that decide after the ranks.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/cards.h"

namespace hlc {

// A card as rank x 4 + suit, rank 0 (two) .. 12 (ace), suit 0..3.
using TRankCode = std::uint8_t;

constexpr TRankCode RankCodeOf(int rank, int suit) { return TRankCode(rank * 4 + suit); }

// The rank 0..12 of an engine value code 1..13 (seven, eight, nine, jack, queen, king,
// ten, ace, two .. six).
constexpr int kRankOfValue[14] = {0, 5, 6, 7, 9, 10, 11, 8, 12, 0, 1, 2, 3, 4};

inline TRankCode RankCode(TKarte k) { return RankCodeOf(kRankOfValue[k.value], k.suit - 1); }

constexpr int RankValueCategory(std::uint32_t v) { return int(v >> 24); }

namespace rank_detail {

constexpr std::uint32_t top(std::uint32_t m) { return 31u - std::uint32_t(std::countl_zero(m)); }

// The n highest bits of the mask.
constexpr std::uint32_t highest(std::uint32_t m, int n) {
    while (std::popcount(m) > n) m &= m - 1;
    return m;
}

// The rank of the highest card of a straight in the mask, -1 when there is none; the
// ace also counts below the two.
constexpr int straightHigh(std::uint32_t m) {
    const std::uint32_t b = (m << 1) | ((m >> 12) & 1u);  // bit 0 the low ace, bit r + 1 rank r
    const std::uint32_t s = b & (b >> 1) & (b >> 2) & (b >> 3) & (b >> 4);
    return s ? int(top(s)) + 3 : -1;
}

constexpr std::uint32_t value(int category, std::uint32_t first, std::uint32_t second, std::uint32_t kickers) {
    return std::uint32_t(category) << 24 | first << 20 | second << 16 | kickers;
}

}  // namespace rank_detail

// The value of the best five of n distinct cards (n up to 7).
inline std::uint32_t RankCards(const TRankCode* cards, int n) {
    using namespace rank_detail;
    std::uint32_t m1 = 0, m2 = 0, m3 = 0, m4 = 0;  // ranks held at least once .. four times
    std::uint32_t suitRanks[4] = {0, 0, 0, 0};
    int suitCount[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const std::uint32_t bit = 1u << (cards[i] >> 2);
        const int s = cards[i] & 3;
        m4 |= m3 & bit;
        m3 |= m2 & bit;
        m2 |= m1 & bit;
        m1 |= bit;
        suitRanks[s] |= bit;
        ++suitCount[s];
    }
    int flushSuit = -1;
    for (int s = 0; s < 4; ++s)
        if (suitCount[s] >= 5) flushSuit = s;
    if (flushSuit >= 0) {
        const int high = straightHigh(suitRanks[flushSuit]);
        if (high == 12) return value(10, 12, 0, 0);
        if (high >= 0) return value(9, std::uint32_t(high), 0, 0);
    }
    if (m4) {
        const std::uint32_t q = top(m4);
        return value(8, q, 0, highest(m1 & ~(1u << q), 1));
    }
    if (m3) {
        const std::uint32_t t = top(m3);
        const std::uint32_t pairs = m2 & ~(1u << t);
        if (pairs) return value(7, t, top(pairs), 0);
    }
    if (flushSuit >= 0) return value(6, 0, 0, highest(suitRanks[flushSuit], 5));
    if (const int high = straightHigh(m1); high >= 0) return value(5, std::uint32_t(high), 0, 0);
    if (m3) {
        const std::uint32_t t = top(m3);
        return value(4, t, 0, highest(m1 & ~(1u << t), 2));
    }
    if (m2) {
        const std::uint32_t p1 = top(m2);
        const std::uint32_t rest = m2 & ~(1u << p1);
        if (rest) {
            const std::uint32_t p2 = top(rest);
            return value(3, p1, p2, highest(m1 & ~(1u << p1) & ~(1u << p2), 1));
        }
        return value(2, p1, 0, highest(m1 & ~(1u << p1), 3));
    }
    return value(1, 0, 0, highest(m1, 5));
}

}  // namespace hlc
