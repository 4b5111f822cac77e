// The rank-only evaluation against the engine's hand comparison: the same order and the
// same category on every hand.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/hand_eval.h"
#include "engine/hand_rank.h"

using namespace hlc;

namespace {

std::uint32_t rankOf(const THand& h) {
    TRankCode codes[7];
    for (int i = 1; i <= h.count; ++i) codes[i - 1] = RankCode(h.cards[i]);
    return RankCards(codes, h.count);
}

int compareByRank(const THand& a, const THand& b) {
    const std::uint32_t ra = rankOf(a), rb = rankOf(b);
    return ra > rb ? 1 : ra < rb ? 2 : 0;
}

int engineCompare(const THand& a, const THand& b) {
    const int c = CompareHandCards(a, b);
    return c == 1 || c == 2 ? c : 0;
}

// "As Kh 5c": rank letter and suit letter (c d h s as suits 1..4).
THand hand(const char* text) {
    static const std::string ranks = "23456789TJQKA";
    static const int values[13] = {kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kNine, kTen,
                                   kJack, kQueen, kKing, kAce};
    THand h{};
    for (const char* p = text; *p; ++p) {
        if (*p == ' ') continue;
        const int r = int(ranks.find(p[0]));
        const int s = int(std::string("cdhs").find(p[1])) + 1;
        handaddk(h, makecard(values[r], s));
        ++p;
    }
    return h;
}

}  // namespace

TEST(HandRank, AgreesWithTheEngineOnHandsThatDecideOnDetails) {
    struct Case {
        const char* a;
        const char* b;
    };
    const Case cases[] = {
        {"As 2d 3c 4h 5s Kd Qc", "6s 2d 3c 4h 5s Kd Qc"},  // wheel below the six-high straight
        {"As 2s 3s 4s 5s Kd Qc", "Ks Qs Js Ts 9s 2d 3c"},  // steel wheel below king-high
        {"As Ks Qs Js Ts 2d 3c", "Ks Qs Js Ts 9s 2d 3c"},  // royal above
        {"Ah Ad Kh Kd Qh Qd 2c", "Ah Ad Kh Kd Jh Jd 3c"},  // three pairs: the third is a kicker
        {"Ah Ad Ac Kh Kd Kc 2c", "Ah Ad Ac Qh Qd Qc Jc"},  // two trips: the second makes the pair
        {"2h 4h 6h 8h Th Qh Kh", "3h 4h 6h 8h Th Qh Kh"},  // seven of a suit: the best five count
        {"Ah Ad Ac As 2c 3c 4c", "Ah Ad Ac As Kc 3c 4c"},  // the quads' kicker
        {"Ah Ad 9c 8s 6h 4d 2c", "Ah Ad 9c 8s 6h 4d 3c"},  // the pair's third kicker only
        {"Ah Kd 9c 8s 6h 4d 2c", "Ah Kd 9c 8s 6h 3d 2c"},  // the fifth high card
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const THand a = hand(c.a), b = hand(c.b);
        EXPECT_EQ(compareByRank(a, b), engineCompare(a, b));
        EXPECT_EQ(RankValueCategory(rankOf(a)), HandCategoryToInt(EvaluateHand(a, false).category));
    }
}

TEST(HandRank, AgreesWithTheEngineOnRandomShowdowns) {
#ifdef HOLDEM_SANITIZED
    constexpr int kDeals = 20000;
#else
    constexpr int kDeals = 300000;
#endif
    std::mt19937 rng(4711);
    std::vector<TKarte> deck;
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 13; ++v) deck.push_back(makecard(v, s));
    int ties = 0;
    for (int d = 0; d < kDeals; ++d) {
        for (int i = 0; i < 9; ++i) std::swap(deck[i], deck[i + rng() % (deck.size() - i)]);
        // one board, two pairs of hole cards, and now and then shorter lists of 1 .. 6 cards
        const int n = d % 4 == 0 ? 1 + d / 4 % 6 : 7;
        THand a{}, b{};
        for (int i = 0; i < n - 2; ++i) handaddk(a, deck[i]), handaddk(b, deck[i]);
        handaddk(a, deck[7]), handaddk(b, deck[5]);
        if (n >= 2) handaddk(a, deck[8]), handaddk(b, deck[6]);
        const int expected = engineCompare(a, b);
        ties += expected == 0;
        ASSERT_EQ(compareByRank(a, b), expected) << "deal " << d;
        ASSERT_EQ(RankValueCategory(rankOf(a)), HandCategoryToInt(EvaluateHand(a, false).category)) << "deal " << d;
    }
    EXPECT_GT(ties, 0);
}

TEST(HandRank, AgreesWithThePatternSearchOnRepeatedCards) {
    // lists in which a card may come twice or more, mostly of one suit, as the win
    // count's patterns make them when one unseen card fills two places
#ifdef HOLDEM_SANITIZED
    constexpr int kLists = 20000;
#else
    constexpr int kLists = 300000;
#endif
    std::mt19937 rng(1913);
    auto randomList = [&rng](int n) {
        THand h{};
        for (int i = 0; i < n; ++i) {
            const int value = int(rng() % 13) + 1;
            const int suit = rng() % 10 < 6 ? 1 : int(rng() % 4) + 1;
            handaddk(h, makecard(value, suit));
            // now and then the card once more
            if (h.count < n && rng() % 4 == 0) handaddk(h, h.cards[h.count]), ++i;
        }
        return h;
    };
    int repeated = 0;
    for (int d = 0; d < kLists; ++d) {
        const int n = 1 + int(rng() % 7);
        const THand a = randomList(n), b = randomList(n);
        for (int i = 1; i <= a.count && !repeated; ++i)
            for (int j = i + 1; j <= a.count; ++j) repeated += a.cards[i].sameCard(a.cards[j]);
        ASSERT_EQ(compareByRank(a, b), engineCompare(a, b)) << "list " << d;
        ASSERT_EQ(RankValueCategory(rankOf(a)), HandCategoryToInt(EvaluateHand(a, false).category)) << "list " << d;
    }
    EXPECT_GT(repeated, 0);
}
