// The rank-only hand evaluation: one 32-bit value per card list that orders hands as
// CompareHandCards does, for the counting loops that only compare. Header only and
// free of the game state, so the data tools build it on its own.
//
//   value = category << 24 | first rank << 20 | second rank << 16 | kickers
//
// with the category 1 (high card) .. 10 (royal flush), ranks 0 (two) .. 12 (ace), and the
// kickers one bit per rank of the cards that decide after the ranks (a flush: the ranks
// of its third to fifth card, four bits each).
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

// The n highest bits of the mask (bit scans; a population count is no single
// instruction on the base instruction set).
constexpr std::uint32_t highest(std::uint32_t m, int n) {
    std::uint32_t r = 0;
    for (; n > 0 && m; --n) {
        const std::uint32_t b = 1u << top(m);
        r |= b;
        m &= ~b;
    }
    return r;
}

// The rank of the highest card of a straight in the mask, -1 when there is none; the
// ace also counts below the two.
constexpr int straightHigh(std::uint32_t m) {
    const std::uint32_t b = (m << 1) | ((m >> 12) & 1u);  // bit 0 the low ace, bit r + 1 rank r
    const std::uint32_t s = b & (b >> 1) & (b >> 2) & (b >> 3) & (b >> 4);
    return s ? int(top(s)) + 3 : -1;
}

// Per card code its rank bit, its bit in the suit lanes and its step of the suit counts,
// so the loop over the cards shifts nothing.
struct TCodeBits {
    std::uint32_t rank[52];
    std::uint64_t lane[52];
    std::uint32_t count[52];
    constexpr TCodeBits() : rank(), lane(), count() {
        for (int c = 0; c < 52; ++c) {
            rank[c] = 1u << (c >> 2);
            lane[c] = std::uint64_t(rank[c]) << (16 * (c & 3));
            count[c] = 1u << (4 * (c & 3));
        }
    }
};
inline constexpr TCodeBits kCodeBits;

constexpr std::uint32_t value(int category, std::uint32_t first, std::uint32_t second, std::uint32_t kickers) {
    return std::uint32_t(category) << 24 | first << 20 | second << 16 | kickers;
}

}  // namespace rank_detail

// The value of the best five of n cards (n up to 7). A card may come more than once (a
// count that takes one unseen card for two places): the value is then the one the
// pattern search gives that list.
inline std::uint32_t RankCards(const TRankCode* cards, int n) {
    using namespace rank_detail;
    std::uint32_t m1 = 0, m2 = 0, m3 = 0, m4 = 0, m5 = 0;  // ranks held at least once .. five times
    std::uint64_t lanes = 0;   // the ranks of suit s in bits 16 s ..
    std::uint32_t counts = 0;  // the cards of suit s in bits 4 s .. (at most 7)
    for (int i = 0; i < n; ++i) {
        const unsigned c = cards[i];
        const std::uint32_t bit = kCodeBits.rank[c];
        m5 |= m4 & bit;
        m4 |= m3 & bit;
        m3 |= m2 & bit;
        m2 |= m1 & bit;
        m1 |= bit;
        lanes |= kCodeBits.lane[c];
        counts += kCodeBits.count[c];
    }
    // a suit of five or more: its count plus 3 reaches the count's top bit
    const std::uint32_t five = (counts + 0x3333u) & 0x8888u;
    const int flushSuit = five ? std::countr_zero(five) / 4 : -1;
    std::uint32_t suitRanks[4] = {0, 0, 0, 0};
    if (flushSuit >= 0) {
        suitRanks[flushSuit] = std::uint32_t(lanes >> (16 * flushSuit)) & 0x1fffu;
        const int high = straightHigh(suitRanks[flushSuit]);
        if (high == 12) return value(10, 12, 11, 0);
        if (high >= 0) return value(9, std::uint32_t(high), 0, 0);
    }
    if (m4) {
        const std::uint32_t q = top(m4);
        // a fifth card of the rank is its own kicker
        return value(8, q, 0, highest((m1 & ~(1u << q)) | (m5 & (1u << q)), 1));
    }
    if (m3) {
        const std::uint32_t t = top(m3);
        const std::uint32_t pairs = m2 & ~(1u << t);
        if (pairs) return value(7, t, top(pairs), 0);
    }
    if (flushSuit >= 0) {
        // the five highest cards of the suit: the two highest ranks, then the third to
        // fifth card, a repeated card counting twice
        std::uint32_t ranks[7];
        int k = 0;
        for (int i = 0; i < n; ++i)
            if ((cards[i] & 3) == flushSuit) {
                std::uint32_t r = cards[i] >> 2;
                int j = k++;
                for (; j > 0 && ranks[j - 1] < r; --j) ranks[j] = ranks[j - 1];
                ranks[j] = r;
            }
        const std::uint32_t distinct = highest(suitRanks[flushSuit], 2);
        const std::uint32_t first = top(distinct), second = top(distinct & ~(1u << first));
        return value(6, first, second, ranks[2] << 8 | ranks[3] << 4 | ranks[4]);
    }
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
