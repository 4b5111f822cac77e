// The rank-only hand evaluation: one 32-bit value per card list that orders hands as
// CompareHandCards does, for the counting loops that only compare. Header only and
// free of the game state, so the data tools build it on its own.
//
//   value = category << 28 | first rank << 24 | second rank << 20 | kickers
//
// with the category 1 (high card) .. 10 (royal flush), ranks + 1 (1 the two .. 13 the
// ace, 0 none), and the kickers the ranks + 1 of the cards that decide after those, four
// bits each, the first highest.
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

constexpr int RankValueCategory(std::uint32_t v) { return int(v >> 28); }

namespace rank_detail {

constexpr std::uint32_t top(std::uint32_t m) { return 31u - std::uint32_t(std::countl_zero(m)); }

// Per 13-bit rank mask: its five highest ranks + 1 as nibbles, the highest in bits
// 16..19 (so that a number compares as the list does), and in bits 20..23 the highest
// rank + 1 of a five-card run in it (the ace also below the two), 0 for none.
struct TMaskTable {
    std::uint32_t info[1 << 13];
    constexpr TMaskTable() : info() {
        for (std::uint32_t m = 0; m < (1u << 13); ++m) {
            std::uint32_t ranks = 0;
            int n = 0;
            for (int r = 12; r >= 0 && n < 5; --r)
                if (m >> r & 1) ranks |= std::uint32_t(r + 1) << (16 - 4 * n++);
            const std::uint32_t b = (m << 1) | ((m >> 12) & 1u);  // bit 0 the low ace, bit r + 1 rank r
            std::uint32_t run = 0;
            for (int t = 13; t >= 4 && !run; --t)
                if ((b >> (t - 4) & 0x1f) == 0x1f) run = std::uint32_t(t);  // rank t - 1, + 1
            info[m] = ranks | run << 20;
        }
    }
};
inline constexpr TMaskTable kMasks;

// The k highest ranks + 1 of the mask as nibbles, the highest first.
constexpr std::uint32_t highest(std::uint32_t m, int k) { return (kMasks.info[m] & 0xfffffu) >> (4 * (5 - k)); }
// The highest rank + 1 of a run in the mask, 0 for none.
constexpr std::uint32_t runOf(std::uint32_t m) { return kMasks.info[m] >> 20; }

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

// Ranks here are + 1, so that 0 is none.
constexpr std::uint32_t value(int category, std::uint32_t first, std::uint32_t second, std::uint32_t kickers) {
    return std::uint32_t(category) << 28 | first << 24 | second << 20 | kickers;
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
    auto add = [&](unsigned c) {
        const std::uint32_t bit = kCodeBits.rank[c];
        m5 |= m4 & bit;
        m4 |= m3 & bit;
        m3 |= m2 & bit;
        m2 |= m1 & bit;
        m1 |= bit;
        lanes |= kCodeBits.lane[c];
        counts += kCodeBits.count[c];
    };
    if (n == 7) {
        // hole cards and board, the common case, in one run
        add(cards[0]), add(cards[1]), add(cards[2]), add(cards[3]), add(cards[4]), add(cards[5]), add(cards[6]);
    } else {
        for (int i = 0; i < n; ++i) add(cards[i]);
    }
    // a suit of five or more: its count plus 3 reaches the count's top bit
    const std::uint32_t five = (counts + 0x3333u) & 0x8888u;
    const int flushSuit = five ? std::countr_zero(five) / 4 : -1;
    std::uint32_t flushRanks = 0;
    if (flushSuit >= 0) {
        flushRanks = std::uint32_t(lanes >> (16 * flushSuit)) & 0x1fffu;
        const std::uint32_t run = runOf(flushRanks);
        if (run == 13) return value(10, 13, 12, 0);
        if (run) return value(9, run, 0, 0);
    }
    if (m4) {
        const std::uint32_t q = top(m4);
        // a fifth card of the rank is its own kicker
        const std::uint32_t rest = (m1 & ~(1u << q)) | (m5 & (1u << q));
        return value(8, q + 1, 0, rest ? top(rest) + 1 : 0);
    }
    if (m3) {
        const std::uint32_t t = top(m3);
        const std::uint32_t pairs = m2 & ~(1u << t);
        if (pairs) return value(7, t + 1, top(pairs) + 1, 0);
    }
    if (flushSuit >= 0) {
        // the five highest cards of the suit: the two highest ranks, then the third to
        // fifth card, a repeated card counting twice
        std::uint32_t ranks[7];
        int k = 0;
        for (int i = 0; i < n; ++i)
            if ((cards[i] & 3) == unsigned(flushSuit)) {
                const std::uint32_t r = (cards[i] >> 2) + 1u;
                int j = k++;
                for (; j > 0 && ranks[j - 1] < r; --j) ranks[j] = ranks[j - 1];
                ranks[j] = r;
            }
        const std::uint32_t distinct = highest(flushRanks, 2);
        return value(6, distinct >> 4, distinct & 15u, ranks[2] << 8 | ranks[3] << 4 | ranks[4]);
    }
    if (const std::uint32_t run = runOf(m1)) return value(5, run, 0, 0);
    if (m3) {
        const std::uint32_t t = top(m3);
        return value(4, t + 1, 0, highest(m1 & ~(1u << t), 2));
    }
    if (m2) {
        const std::uint32_t p1 = top(m2);
        const std::uint32_t rest = m2 & ~(1u << p1);
        if (rest) {
            const std::uint32_t p2 = top(rest);
            return value(3, p1 + 1, p2 + 1, highest(m1 & ~(1u << p1) & ~(1u << p2), 1));
        }
        return value(2, p1 + 1, 0, highest(m1 & ~(1u << p1), 3));
    }
    return value(1, 0, 0, highest(m1, 5));
}

}  // namespace hlc
