// Hand evaluation: fixtures per category, comparisons, hand names, and a differential
// test against a plain best-of-21 reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <vector>

#include "engine/game_state.h"
#include "engine/hand_eval.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"

using namespace hlc;

namespace {

// "Ah" = ace of suit 2; ranks 2..9 T J Q K A, suits s h d c = 1..4.
TKarte card(const std::string& t) {
    // The position in the string plus one is the card value, and that order is not the playing
    // order: 7 is 1, the ten follows the king as 7, the ace is 8 and the two is 9. "Ah" thus
    // becomes value 8, suit 2. A letter that is in neither string is not reported.
    static const std::string ranks = "789JQKTA23456";
    static const std::string suits = "shdc";
    return makecard(static_cast<int>(ranks.find(t[0])) + 1, static_cast<int>(suits.find(t[1])) + 1);
}

THand hand(const std::string& text) {
    // Starts zeroed, so an empty text yields a hand with count 0.
    THand h{};
    std::istringstream in(text);
    std::string t;
    while (in >> t) handaddk(h, card(t));
    return h;
}

// Reverses hand() so that results can be compared as text, order of cards included. Cards count
// from 1, and values must lie in 1 to 13 and suits in 1 to 4, as both index the strings directly;
// a joker cannot be printed this way.
std::string text(const THand& h) {
    static const std::string ranks = "789JQKTA23456";
    static const std::string suits = "shdc";
    std::string s;
    for (int i = 1; i <= h.count; ++i) {
        if (i > 1) s += ' ';
        s += ranks[h.cards[i].value - 1];
        s += suits[h.cards[i].suit - 1];
    }
    return s;
}

// Kickers here count from 0 but in THandResult from 1. In a full house rank1 is the triple and
// rank2 the pair, even if the pair is higher. In the five-high straight rank1 stays 21 for the
// ace, and only rank2 = 12, the five, tells it from a straight to the ace with rank2 = 20.
struct Fixture {
    const char* cards;
    THandCategory category;
    std::int32_t rank1, rank2;
    std::array<std::int32_t, 5> kickers;
    const char* best;
};

// Ranks: 2 = 9 .. 9 = 16, T 17, J 18, Q 19, K 20, A 21.
const Fixture kFixtures[] = {
    {"Ah Kh Qh Jh Th 2c 3d", THandCategory::RoyalFlush, 21, 20, {19, 18, 17, 0, 0}, "Ah Kh Qh Jh Th"},
    {"2c Ah Kh Qh Jh Ts 3d", THandCategory::Straight, 21, 20, {19, 18, 17, 0, 0}, "Ah Kh Qh Jh Ts"},
    // another suit's eight lies between the straight flush's cards
    {"9s 8h 8s 7s 6s 5s Kd", THandCategory::StraightFlush, 16, 15, {14, 13, 12, 0, 0}, "9s 8s 7s 6s 5s"},
    {"Kc Ad Qh 5d 4d 3d 2d", THandCategory::StraightFlush, 21, 12, {10, 9, 21, 0, 0}, "5d 4d 3d 2d Ad"},
    {"Ah 5c 4d 3s 2h Kc 9d", THandCategory::Straight, 21, 12, {10, 9, 21, 0, 0}, "5c 4d 3s 2h Ah"},
    {"Ah 6c 5c 4d 3s 2h Kd", THandCategory::Straight, 13, 12, {11, 10, 9, 0, 0}, "6c 5c 4d 3s 2h"},
    {"9c 8d 8h 7s 6c 5d 2h", THandCategory::Straight, 16, 15, {14, 13, 12, 0, 0}, "9c 8d 7s 6c 5d"},
    {"9c 9d Kc 9h 9s Kd 2h", THandCategory::FourOfAKind, 16, 0, {20, 0, 0, 0, 0}, "9c 9d 9h 9s Kc"},
    // the pair beside four of a kind is only a kicker
    {"9c 5d 9d 9h 9s 5c 2h", THandCategory::FourOfAKind, 16, 0, {12, 0, 0, 0, 0}, "9c 9d 9h 9s 5d"},
    {"Kc 7s Kd Kh 7c 7d 2h", THandCategory::FullHouse, 20, 14, {0, 0, 0, 0, 0}, "Kc Kd Kh 7s 7c"},
    {"Ac Ad 7h 7s 7c 2d 3h", THandCategory::FullHouse, 14, 21, {0, 0, 0, 0, 0}, "7h 7s 7c Ac Ad"},
    {"Kc Kd 7h 7s 7c Ad Ah", THandCategory::FullHouse, 14, 21, {0, 0, 0, 0, 0}, "7h 7s 7c Ad Ah"},
    // six cards of the suit: the lowest is left out; a straight loses to the flush
    {"2h Ah Jh 9h 6h 4h Kc", THandCategory::Flush, 21, 18, {16, 13, 11, 0, 0}, "Ah Jh 9h 6h 4h"},
    {"9h 8h 7c 6h 5d 2h Kh", THandCategory::Flush, 20, 16, {15, 13, 9, 0, 0}, "Kh 9h 8h 6h 2h"},
    {"Qc 4d Qd Qh 9s 7c 2h", THandCategory::ThreeOfAKind, 19, 0, {16, 14, 0, 0, 0}, "Qc Qd Qh 9s 7c"},
    // three pairs: the third pair's value can be the kicker
    {"6s Kc Kd Tc Th 6d 2h", THandCategory::TwoPairs, 20, 17, {13, 0, 0, 0, 0}, "Kc Kd Tc Th 6s"},
    {"6s Kc Kd Tc Th 6d Ah", THandCategory::TwoPairs, 20, 17, {21, 0, 0, 0, 0}, "Kc Kd Tc Th Ah"},
    {"Jc 2h Jd 9h 7s 5c 3d", THandCategory::Pair, 18, 0, {16, 14, 12, 0, 0}, "Jc Jd 9h 7s 5c"},
    {"2h Ac Qd 9h 7s 5c 3d", THandCategory::HighCard, 21, 0, {19, 16, 14, 12, 0}, "Ac Qd 9h 7s 5c"},
    // fewer than five cards: the best hand holds what there is
    {"Kd Ac", THandCategory::HighCard, 21, 0, {20, 0, 0, 0, 0}, "Ac Kd"},
    {"7c 7d", THandCategory::Pair, 14, 0, {0, 0, 0, 0, 0}, "7c 7d"},
    {"7c 7d 7h 7s", THandCategory::FourOfAKind, 14, 0, {0, 0, 0, 0, 0}, "7c 7d 7h 7s"},
    {"", THandCategory::None, 0, 0, {0, 0, 0, 0, 0}, ""},
};

TEST(HandEval, FixturesGiveCategoryRanksKickersAndBestHand) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.cards);
        const THand h = hand(f.cards);
        // Both evaluators must give the same answer for each fixture. The first true asks for the
        // best hand to be filled in; the false of the pattern search turns the tutorial form off.
        for (const THandResult& r : {EvaluateHand(h, true), EvaluateHandByPattern(h, true, false)}) {
            EXPECT_EQ(r.category, f.category);
            EXPECT_EQ(r.categoryNumber, HandCategoryToInt(f.category));
            EXPECT_EQ(r.rank1, f.rank1);
            EXPECT_EQ(r.rank2, f.rank2);
            for (int j = 0; j < 5; ++j) EXPECT_EQ(r.kickers[j + 1], f.kickers[j]) << "kicker " << j + 1;
            EXPECT_EQ(text(r.bestHand), f.best);
        }
        // Without the request the best hand stays empty, whatever the category.
        EXPECT_EQ(EvaluateHand(h, false).bestHand.count, 0);
    }
}

TEST(HandEval, TutorialBestHandHoldsOnlyTheMatchedCards) {
    const THand h = hand("Jc 2h Jd 9h 7s 5c 3d");
    EXPECT_EQ(text(EvaluateHandByPattern(h, true, true).bestHand), "Jc Jd");
    EXPECT_EQ(text(EvaluateHandByPattern(h, true, false).bestHand), "Jc Jd 9h 7s 5c");
    CreateGameState();
    // EvaluateHand has no tutorial argument and takes the setting from this flag. A pair then
    // comes back as two cards, while a straight still holds all five.
    cg->gs.ModeFlags[10] = 1;
    EXPECT_EQ(text(EvaluateHand(h, true).bestHand), "Jc Jd");
    EXPECT_EQ(text(EvaluateHand(hand("Ah Kc Qd Js Th 5c 4d 3s 2c"), true).bestHand), "5c 4d 3s 2c Ah");
    // The flag sits in the shared game state. Left at 1, it would shorten the best hands in later
    // tests that expect five cards.
    cg->gs.ModeFlags[10] = 0;
    EXPECT_EQ(text(EvaluateHand(h, true).bestHand), "Jc Jd 9h 7s 5c");
}

TEST(HandEval, IntoACallersResultClearsWhatAnEarlierHandLeft) {
    THandResult r;
    // Leaves rank2 = 20, three kickers and a five-card best hand in r. The jack and two that
    // follow use only rank1 and the first kicker, so whatever else remains would be a leftover of
    // this hand.
    EvaluateHand(hand("Ah Kh Qh Jh Th 2c 3d"), true, r);
    EvaluateHand(hand("Jc 2h"), false, r);
    EXPECT_EQ(r.category, THandCategory::HighCard);
    EXPECT_EQ(r.rank1, 18);
    EXPECT_EQ(r.rank2, 0);
    EXPECT_EQ(r.kickers[1], 9);
    for (long j = 2; j <= 7; ++j) EXPECT_EQ(r.kickers[j], 0);
    EXPECT_EQ(r.bestHand.count, 0);
    EvaluateHand(hand("Ah Kc Qd Js Th 5c 4d 3s 2c"), false, r);  // through the pattern search
    // The five-high straight has 12, its five, in rank2; a straight to the ace would give 20.
    EXPECT_EQ(r.rank2, 12);
}

TEST(HandEval, ListsBeyondSevenCardsUseThePatternSearch) {
    // 5-4-3-2 with an ace moves the ace behind the five, so nine cards holding both
    // runs give the five-high straight
    const THand h = hand("Ah Kc Qd Js Th 5c 4d 3s 2c");
    const THandResult r = EvaluateHand(h, true);
    EXPECT_EQ(r.category, THandCategory::Straight);
    EXPECT_EQ(r.rank2, 12);
    EXPECT_EQ(text(r.bestHand), "5c 4d 3s 2c Ah");
    // a doubled card and a joker are taken as they are
    const THand d = hand("Ah Ah Kc");
    // The repeated ace is counted like a second ace, which makes a pair.
    EXPECT_EQ(EvaluateHand(d, false).category, THandCategory::Pair);
    THand j = hand("Ah Kc");
    handaddk(j, makecard(kJoker, 1));
    // The joker ranks at 22, one above the ace, and so becomes the high card.
    EXPECT_EQ(EvaluateHand(j, false).rank1, 22);
}

// The result is 1 if the first hand wins, 2 if the second wins and 0 for a tie.
struct Comparison {
    const char* a;
    const char* b;
    int result;
};

// The cards outside the best five must not matter. With four nines, a king and two small cards tie
// with a queen and a pair of kings, because just one card fits beside the four.
const Comparison kComparisons[] = {
    {"Jc Jd Ah 9s 5c 3d 2h", "Jh Js Kh 9c 5d 3c 2s", 1},  // the first kicker decides
    {"Jc Jd Ah 9s 5c 3d 2h", "Jh Js Ad 9c 6d 3c 2s", 2},  // the third kicker decides
    {"Ac Ad Kh Qs Jc 3d 2h", "Ah As Kc Qd Jd 4c 3s", 0},  // a sixth card does not count
    {"Ac Qd 9h 7s 5c 3d 2h", "Ad Qc 9s 7d 4c 3h 2s", 1},  // the fifth high card decides
    {"Kc Kd Tc Th Ah 6d 2h", "Ks Kh Ts Td Qh 6s 2c", 1},
    {"Kc Kd Kh 7s 7c 2d 3h", "7h 7d 7c Ks Kh 2s 3c", 1},
    {"9c 9d 9h 9s Kc 2d 3h", "9c 9d 9h 9s Qc Jd 2h", 1},  // four of a kind: the kicker
    {"9c 9d 9h 9s Kc 2d 3h", "9c 9d 9h 9s Qc Kd Kh", 0},
    {"Ah Jh 9h 6h 4h Kc 2c", "Ad Jd 9d 6d 3d Kc 2c", 1},  // flush: the fifth card
    {"Ah 5c 4d 3s 2h Kc 9d", "6h 5d 4c 3h 2s Kd 9c", 2},  // the wheel is the lowest run
    {"Ah 5c 4d 3s 2h Kc 9d", "As 5d 4c 3h 2s Qd 9c", 0},
    {"Ah Kh Qh Jh Th 2c 3d", "As Ks Qs Js Ts 2d 3c", 0},
    {"9s 8s 7s 6s 5s Kd 2c", "Ad 5d 4d 3d 2d Kc Qc", 1},
    {"Ah 2c", "Ad 2s", 0},
    {"", "2c", 2},
};

TEST(HandEval, CompareHandsAndCompareHandCards) {
    for (const Comparison& c : kComparisons) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const THand a = hand(c.a);
        const THand b = hand(c.b);
        EXPECT_EQ(CompareHands(EvaluateHand(a, false), EvaluateHand(b, false)), c.result);
        // Comparing the cards directly must agree with evaluating both hands first.
        EXPECT_EQ(CompareHandCards(a, b), c.result);
        // Swapping the hands turns 1 into 2 and 2 into 1, which is 3 minus the result; a tie stays
        // 0.
        EXPECT_EQ(CompareHandCards(b, a), c.result == 0 ? 0 : 3 - c.result);
    }
}

// The second argument counts different ranks from the highest down, starting at 1. Two kings, two
// nines and a two give 20, 16 and 9, and asking for a fourth rank or for an empty hand gives 0.
TEST(HandEval, DecidingRankCountsDistinctValues) {
    const THand h = hand("9c Kd 9h Ks 2c");
    EXPECT_EQ(DecidingRank(h, 1), 20);
    EXPECT_EQ(DecidingRank(h, 2), 16);
    EXPECT_EQ(DecidingRank(h, 3), 9);
    EXPECT_EQ(DecidingRank(h, 4), 0);
    EXPECT_EQ(DecidingRank(THand{}, 1), 0);
}

// Styles 0 and 1 give the bare category, 2 adds short ranks in brackets, and 3 adds rank words and
// a leading question mark. The name is converted by W before the comparison.
struct NameCase {
    const char* cards;
    bool german;
    int style;
    const char* name;  // UTF-8
};

// A straight is named by its top card, so the five-high one shows 5 although its rank1 is the ace.
// An empty hand has no name, but styles 2 and 3 still add their brackets.
const NameCase kNames[] = {
    {"Kc Kd Tc Th 2s", true, 2, "Zwei Paare (K,10)"},
    {"Kc Kd Tc Th 2s", true, 3, "?Zwei Paare (Könige,10er)"},
    {"Kc Kd Tc Th 2s", true, 0, "Zwei Paare"},
    {"Kc Kd Tc Th 2s", false, 2, "Two Pairs (K,10)"},
    {"Kc Kd Tc Th 2s", false, 3, "?Two Pairs (Kings,10s)"},
    {"Ac Ad 9h 7s 2c", false, 2, "Pair (A)"},
    {"Ac Ad 9h 7s 2c", true, 3, "?Paar (Asse)"},
    {"6c 6d 9h 7s 2c", false, 3, "?Pair (6es)"},
    {"Kc Kd Kh 7s 7c", true, 3, "?Full House (Könige,7er)"},
    {"Kc Kd Kh 7s 7c", false, 1, "Full House"},
    {"7c 7d 7h Ks Kc", false, 2, "Full House (7,K)"},
    {"Ah 5c 4d 3s 2h", true, 2, "Straße (5)"},
    {"Ah 5c 4d 3s 2h", false, 3, "?Straight (5)"},
    {"Ad 5d 4d 3d 2d", false, 3, "?Straight Flush (5)"},
    {"Ah Kc Qd Js Th", true, 3, "?Straße (As)"},
    {"Ah Kh Qh Jh Th", true, 2, "Royal Flush (A)"},
    {"Ac Qd 9h 7s 5c", true, 3, "?Höchste Karte (As)"},
    {"Ac Qd 9h 7s 5c", false, 3, "?High Card (Ace)"},
    {"Ac Qd 9h 7s 5c", true, 0, "Höchste Karte"},
    {"Jc Jd Jh 7s 5c", true, 2, "Drilling (B)"},
    {"Jc Jd Jh 7s 5c", false, 3, "?Three Of A Kind (Jacks)"},
    {"Qc Qd Qh Qs 5c", true, 0, "Poker"},
    {"Qc Qd Qh Qs 5c", false, 0, "Four Of A Kind"},
    {"Qc Jc 9c 7c 5c", true, 3, "?Flush (Dame)"},
    {"", true, 0, ""},
    {"", true, 2, " ()"},
    {"", false, 3, "? ()"},
};

TEST(HandName, LanguagesAndStyles) {
    FillRankNames();
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(std::string(c.cards) + " style " + std::to_string(c.style));
        EXPECT_EQ(HandName(EvaluateHand(hand(c.cards), false), c.german, c.style), W(c.name));
    }
    // the table language and style of the game state
    CreateGameState();
    // Called without language and style, HandName takes both from the rules in the shared game
    // state.
    cg->gs.rules.German = 1;
    cg->gs.rules.HandNameStyle = 2;
    EXPECT_EQ(HandName(EvaluateHand(hand("Kc Kd Tc Th 2s"), false)), "Zwei Paare (K,10)");
}

// ---- the plain reference: every five-card choice ranked by the rules written out

// Category 1..10 (a straight flush to the ace is 10), then the ranks that break ties,
// most important first, 0 after the last; the wheel counts as five-high.
using RefValue = std::array<int, 6>;

// Sorts the ranks downwards, looks for a flush and a straight, then groups equal ranks. The result
// compares element by element, so the category decides before the ranks. Three kings and two
// sevens give {7, 20, 14, 0, 0, 0}.
RefValue referenceFive(const std::array<TKarte, 5>& c) {
    std::array<int, 5> r;
    for (int i = 0; i < 5; ++i) r[i] = CardRank(c[i]);
    std::sort(r.begin(), r.end(), std::greater<>());
    bool flush = true;
    for (int i = 1; i < 5; ++i) flush = flush && c[i].suit == c[0].suit;
    const bool distinct = std::adjacent_find(r.begin(), r.end()) == r.end();
    int straightTop = 0;
    if (distinct && r[0] - r[4] == 4) straightTop = r[0];
    // The ace sorts first at 21, so the difference test above misses 5-4-3-2-A. With five
    // different ranks, a 12 in second place and a 9 in last leave only 11 and 10 between them.
    if (distinct && r[0] == 21 && r[1] == 12 && r[4] == 9) straightTop = 12;
    if (straightTop && flush) return {straightTop == 21 ? 10 : 9, straightTop};
    // groups of equal ranks: bigger groups first, then higher ranks
    std::array<std::pair<int, int>, 5> groups{};
    int n = 0;
    for (int i = 0; i < 5;) {
        int j = i;
        while (j < 5 && r[j] == r[i]) ++j;
        // Because the ranks are sorted, equal ones are adjacent, and each pass takes one run from
        // i up to j.
        groups[n++] = {j - i, r[i]};
        i = j;
    }
    // Pairs compare the group size first and then the rank, which is the order of importance for
    // ties. Only the n filled entries are sorted; the others stay zero.
    std::sort(groups.begin(), groups.begin() + n, std::greater<>());
    int category = 1;
    // The order of the tests matters: a full house also has a group of three, and a flush must be
    // found before a straight. The straight returns its top card alone, since listing the ranks
    // would count the ace of the five-high one as 21.
    if (groups[0].first == 4) category = 8;
    else if (groups[0].first == 3 && groups[1].first == 2) category = 7;
    else if (flush) category = 6;
    else if (straightTop) return {5, straightTop};
    else if (groups[0].first == 3) category = 4;
    else if (groups[0].first == 2 && groups[1].first == 2) category = 3;
    else if (groups[0].first == 2) category = 2;
    RefValue v{category};
    for (int i = 0; i < n; ++i) v[i + 1] = groups[i].second;
    return v;
}

struct RefResult {
    RefValue value;
    std::array<TKarte, 5> five;
};

// Leaves out each pair of cards a < b once, which makes 7 x 6 / 2 = 21 choices of five. The hand
// must hold exactly seven cards: more would overrun the array, and fewer would leave part of it
// unset.
RefResult referenceSeven(const THand& h) {
    RefResult best{};
    const int n = h.count;
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b) {
            std::array<TKarte, 5> five;
            int k = 0;
            for (int i = 1; i <= n; ++i)
                if (i != a && i != b) five[k++] = h.cards[i];
            RefValue v = referenceFive(five);
            // The first choice always replaces the zeroed start value, because categories begin at
            // 1. Among equal choices the earliest stays, so its suits may differ from those the
            // engine picks.
            if (v > best.value) best = {v, five};
        }
    return best;
}

// Drops the suits and the order, so two choices that differ only by equal ranks of other suits
// compare as the same.
std::vector<int> sortedRanks(const TKarte* c, int n) {
    std::vector<int> r;
    for (int i = 0; i < n; ++i) r.push_back(CardRank(c[i]));
    std::sort(r.begin(), r.end());
    return r;
}

// Shuffles only the first n places of the deck: place i is swapped with one from i to 51, so no
// card comes twice and n may be at most 52. Deck number 51 becomes value 13, suit 4.
THand randomHand(std::mt19937& rng, int n) {
    std::array<int, 52> deck;
    for (int i = 0; i < 52; ++i) deck[i] = i;
    THand h{};
    for (int i = 0; i < n; ++i) {
        std::uniform_int_distribution<int> pick(i, 51);
        std::swap(deck[i], deck[pick(rng)]);
        TKarte k = makecard(deck[i] % 13 + 1, deck[i] / 13 + 1);
        // The identity is the card's place in the hand counted from 1, which is what the random
        // test compares with the result of handfindk.
        k.identity = static_cast<std::uint16_t>(i + 1);
        handaddk(h, k);
    }
    return h;
}

#ifdef HOLDEM_SANITIZED
// Sanitizers slow each hand down considerably, so such builds settle for fewer.
constexpr int kRandomHands = 20000;
#else
constexpr int kRandomHands = 1000000;
#endif

TEST(HandEval, AgreesWithBestOfTwentyOneOnRandomHands) {
    // The fixed seed makes a failure repeatable with the same standard library; the distribution's
    // exact output is not the same across libraries.
    std::mt19937 rng(20240611);
    // Drawn before the loop so that the first pass already has a hand to compare with.
    THand previous = randomHand(rng, 7);
    RefValue previousRef = referenceSeven(previous).value;
    for (int t = 0; t < kRandomHands; ++t) {
        const THand h = randomHand(rng, 7);
        const THandResult r = EvaluateHand(h, true);
        const RefResult ref = referenceSeven(h);
        ASSERT_EQ(r.categoryNumber, ref.value[0]) << text(h);
        // the same five cards up to equal ranks of other suits, and truly from the hand
        ASSERT_EQ(r.bestHand.count, 5) << text(h);
        ASSERT_EQ(sortedRanks(r.bestHand.cards.begin(), 5), sortedRanks(ref.five.data(), 5)) << text(h);
        std::array<TKarte, 5> five;
        for (int i = 0; i < 5; ++i) {
            five[i] = r.bestHand.cards[i + 1];
            // Equal ranks do not prove that the cards were dealt; each returned card must also be
            // found in the hand under its own identity.
            ASSERT_EQ(handfindk(h, five[i]), five[i].identity) << text(h);
        }
        // Ranks the returned five again, because a flush with one card of the wrong suit could
        // still have the right ranks.
        ASSERT_EQ(referenceFive(five), ref.value) << text(h);
        // Translates the reference order into the codes of CompareHands: 0 for a tie, 1 if the new
        // hand is better, 2 if the previous one is.
        const int expected = ref.value == previousRef ? 0 : ref.value > previousRef ? 1 : 2;
        ASSERT_EQ(CompareHands(r, EvaluateHand(previous, false)), expected)
            << text(h) << " / " << text(previous);
        previous = h;
        previousRef = ref.value;
    }
}

// A failed ASSERT leaves only this helper, not the calling test, so the loop there goes on with
// the next hand. The best hands must match card by card and in the same order.
void expectSameResult(const THandResult& a, const THandResult& b, const THand& h) {
    ASSERT_EQ(a.category, b.category) << text(h);
    ASSERT_EQ(a.categoryNumber, b.categoryNumber) << text(h);
    ASSERT_EQ(a.rank1, b.rank1) << text(h);
    ASSERT_EQ(a.rank2, b.rank2) << text(h);
    for (long j = 1; j <= 7; ++j) ASSERT_EQ(a.kickers[j], b.kickers[j]) << text(h) << " kicker " << j;
    ASSERT_EQ(a.bestHand.count, b.bestHand.count) << text(h);
    for (int i = 1; i <= a.bestHand.count; ++i) ASSERT_EQ(a.bestHand.cards[i], b.bestHand.cards[i]) << text(h);
}

#ifdef HOLDEM_SANITIZED
constexpr int kPatternHands = 5000;
#else
// Spread over eight hand sizes, this gives 25000 hands of each size.
constexpr int kPatternHands = 200000;
#endif

// Takes the pattern search as the yardstick for EvaluateHand, with and without the best hand. The
// tutorial flag in the game state must be off, since the pattern search is called here with its
// tutorial form disabled.
TEST(HandEval, FastPathEqualsThePatternSearchForZeroToSevenCards) {
    std::mt19937 rng(77);
    for (int t = 0; t < kPatternHands; ++t) {
        // The remainder runs through 0 to 7 in turn, so empty and incomplete hands come up as
        // often as full ones.
        const THand h = randomHand(rng, t % 8);
        expectSameResult(EvaluateHand(h, true), EvaluateHandByPattern(h, true, false), h);
        expectSameResult(EvaluateHand(h, false), EvaluateHandByPattern(h, false, false), h);
    }
}

}  // namespace
