// The win-probability count: the draw chances against closed forms, the opponent
// weighting, the count's cases on fixed cards and random deals, the readings of the game
// state, and the time slicing with a fake clock and fake frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/card_stacks.h"
#include "engine/game_state.h"
#include "engine/services_ai.h"
#include "engine/services_shell.h"
#include "platform/ticks.h"
#include "players/count_frames.h"
#include "players/poker_counter.h"
#include "players/preflop_table.h"
#include "players/win_probability.h"

using namespace hlc;

namespace {

// "As Kh 5c": rank letter and suit letter (c d h s as suits 1..4).
THand cards(const std::string& text) {
    // The position of a letter in this string is its index in values, so both lists must keep the
    // same order. A letter that is not found would index outside the array.
    static const std::string ranks = "23456789TJQKA";
    static const int values[13] = {kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kNine, kTen,
                                   kJack, kQueen, kKing, kAce};
    THand h{};
    // Steps over two letters and a blank. An empty text gives an empty hand, which stands for a
    // missing board.
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        handaddk(h, makecard(values[ranks.find(text[i])], int(std::string("cdhs").find(text[i + 1])) + 1));
    return h;
}

TCountSituation situation(const std::string& own, const std::string& board) {
    // The fields not set here keep their defaults; tests for a strong seat fill in street, weights
    // and blinds themselves.
    TCountSituation s;
    s.own = cards(own);
    s.board = cards(board);
    return s;
}

// The unseen list as the count starts it.
THand unseen(const TCountSituation& s) {
    // Takes the known cards out of the full deck: 47 are left on the flop, 46 on the turn and 45
    // on the river.
    THand u{};
    FillPokerDeck(u);
    for (int i = 1; i <= s.board.count; ++i) handdelk(u, s.board.cards[i]);
    for (int i = 1; i <= s.own.count; ++i) handdelk(u, s.own.cards[i]);
    return u;
}

float categoryR0(const TCountSituation& s, int c, int extra = 0) {
    // The list is built anew for each call, because the count may take needed cards out of it. The
    // draws still to come are 5 less the cards on the board.
    THand u = unseen(s);
    return CategoryChance(u, s.board, s.own, 1, false, false, extra, 5 - s.board.count, c, nullptr).r0;
}

// Random deals with a board of the given size.
std::vector<TCountSituation> randomSituations(int boardCards, int count, std::uint32_t seed) {
    // A fixed seed makes every run use the same deals, so a failure can be repeated.
    std::mt19937 rng(seed);
    std::vector<TCountSituation> v(count);
    for (TCountSituation& s : v) {
        THand deck{};
        FillPokerDeck(deck);
        // Shuffles only the front of the deck. Its slots run from 1 to 52, so i plus a remainder
        // below 53 - i stays inside.
        for (int i = 1; i <= 2 + boardCards; ++i) std::swap(deck.cards[i], deck.cards[i + rng() % (53 - i)]);
        for (int i = 1; i <= 2; ++i) handaddk(s.own, deck.cards[i]);
        for (int i = 3; i <= 2 + boardCards; ++i) handaddk(s.board, deck.cards[i]);
    }
    return v;
}

double choose(int n, int k) {
    // Impossible draws count as 0, which lets the sums below run over them without checks of their
    // own.
    if (k < 0 || k > n) return 0;
    double c = 1;
    // Multiplying before dividing keeps each step a whole number: for 45 over 2 it is 44, then 44
    // x 45 / 2 = 990.
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// Counts the frames and the paint skips; each frame may take fake time.
struct FakeFrames : CountFrameService {
    float fps = 0;
    int frames = 0;
    int skips = 0;
    std::function<void()> onFrame;
    float framesPerSecond() override { return fps; }
    void modalFrame() override {
        ++frames;
        // The callback can move the fake clock, which is how a test gives a frame its duration.
        if (onFrame) onFrame();
    }
    void skipFramePaint() override { ++skips; }
};

}  // namespace

TEST(WinDraws, AtLeastKIsTheHypergeometricTail) {
    struct Case {
        int g, n, d, k;
    };
    // One case asks for two hits from a single draw; its sum has no terms, so the expected chance
    // is 0.
    const Case cases[] = {{2, 45, 2, 1}, {2, 45, 2, 2}, {9, 47, 2, 1}, {4, 46, 1, 1}, {3, 45, 4, 2},
                          {13, 50, 5, 3}, {1, 44, 3, 1}, {2, 44, 1, 2},  {8, 47, 4, 4}};
    for (const Case& c : cases) {
        double tail = 0;
        for (int j = c.k; j <= c.d; ++j) tail += choose(c.g, j) * choose(c.n - c.g, c.d - j) / choose(c.n, c.d);
        EXPECT_NEAR(DrawAtLeast(float(c.g), float(c.n), c.d, c.k), tail, 1e-6 + 1e-5 * tail)
            << c.g << " " << c.n << " " << c.d << " " << c.k;
        // A weight of 1 must change nothing at all, so this is an exact comparison and not a near
        // one.
        EXPECT_EQ(DrawAtLeastWeighted(float(c.g), float(c.n), c.d, c.k, 1.0f),
                  DrawAtLeast(float(c.g), float(c.n), c.d, c.k));
    }
}

TEST(WinDraws, OneAndTwoGroups) {
    struct One {
        int a, n, d;
    };
    for (const One& c : {One{4, 47, 2}, One{8, 46, 1}, One{3, 45, 4}, One{1, 44, 3}}) {
        // One minus the chance that every draw misses. For 1 card among 44 and 3 draws this is
        // 3/44.
        const double expected = 1 - choose(c.n - c.a, c.d) / choose(c.n, c.d);
        EXPECT_NEAR(DrawGroups(float(c.a), float(c.n), c.d), expected, 1e-6) << c.a << " " << c.n << " " << c.d;
        EXPECT_EQ(DrawGroupsWeighted(float(c.a), float(c.n), c.d, 1.0f), DrawGroups(float(c.a), float(c.n), c.d));
    }
    EXPECT_EQ(DrawGroups(4, 47, 0), 0.0f);
    // two groups of 4 and 4 among 47, and of 3 and 2 among 45: d = 1, 2, 3 by hand
    EXPECT_NEAR(DrawGroups(4, 4, 47, 1), 0.0851064, 1e-6);
    // The expected value is 4/47 x 4/46.
    EXPECT_NEAR(DrawGroups(4, 4, 47, 2), 0.00740056, 1e-7);
    EXPECT_NEAR(DrawGroups(4, 4, 47, 3), 0.0237830, 1e-6);
    EXPECT_NEAR(DrawGroups(3, 2, 45, 3), 0.0100951, 1e-6);
    EXPECT_EQ(DrawGroupsWeighted(3, 2, 45, 3, 1.0f), DrawGroups(3, 2, 45, 3));
    // the weight scales the first two draws' marked cards only
    EXPECT_NEAR(DrawGroupsWeighted(4, 47, 1, 1.25f), 5.0 / 47, 1e-6);
    // The weight turns 4 cards into 5 for the first two draws, which miss with 42/47 and 41/46.
    // The third draw counts the plain 4 cards again: 41/45.
    EXPECT_NEAR(DrawGroupsWeighted(4, 47, 3, 1.25f), 1 - (42.0 / 47) * (41.0 / 46) * (41.0 / 45), 1e-6);
    EXPECT_NEAR(DrawGroupsWeighted(4, 4, 47, 2, 1.25f), (5.0 / 47) * (5.0 / 46), 1e-6);
}

TEST(WinWeights, OpponentCardsOfAStrongSeat) {
    TPokerCounter counter;
    counter.Reset();
    TCountSituation s;
    s.strong = true;
    s.street = 2;
    // Copies the streets 2 to 4, the ones for which a weight other than 1 is expected below.
    for (int street = 2; street <= 4; ++street)
        for (int v = 1; v <= 13; ++v) s.weights[street][v] = counter.weights[street][v];
    const THand needed = cards("Ks 7d");
    // The weights of the two needed cards are averaged, here to 1.10.
    const float a = (1.28f + 0.92f) / 2;
    EXPECT_FLOAT_EQ(OpponentCardWeight(s, needed, true), a);
    struct Case {
        bool small, big;
        float f;
    };
    for (const Case& c : {Case{true, false, 0.82f}, Case{false, true, 0.72f}, Case{true, true, 0.54f}}) {
        s.smallBlindIn = c.small;
        s.bigBlindIn = c.big;
        // Blinds still in the hand pull the weight towards 1, as they may hold weaker cards: with
        // both in, 1.10 x 0.54 + 0.46 = 1.054.
        EXPECT_NEAR(OpponentCardWeight(s, needed, true), a * c.f + (1 - c.f), 1e-6) << c.f;
    }
    // From here on each case removes one condition and must fall back to the neutral weight 1: the
    // switch in the call, the needed cards, a street inside 2 to 4, and the strong seat.
    EXPECT_EQ(OpponentCardWeight(s, needed, false), 1.0f);
    EXPECT_EQ(OpponentCardWeight(s, THand{}, true), 1.0f);
    s.street = 1;
    EXPECT_EQ(OpponentCardWeight(s, needed, true), 1.0f);
    s.street = 5;
    EXPECT_EQ(OpponentCardWeight(s, needed, true), 1.0f);
    // Back to a street that has weights, so the missing strength alone explains the result.
    s.street = 4;
    s.strong = false;
    EXPECT_EQ(OpponentCardWeight(s, needed, true), 1.0f);
}

TEST(WinCount, WithoutABoardTheTableAnswers) {
    // The pattern gives different player counts different bytes, so a wrong count would show.
    for (std::size_t i = 0; i < PreflopTable.size(); ++i) PreflopTable[i] = std::uint8_t(i % 251);
    FakeFrames frames;
    ScopedService<CountFrameService> guard(frames);
    const TCountSituation s = situation("Ah Kh", "");
    EXPECT_FLOAT_EQ(CountChance2(s, 3), float(PreflopStrength(s.own.cards[1], s.own.cards[2], 3)));
    TWinChance2 r;
    CountChance3(s, 2, 8, r);
    EXPECT_FLOAT_EQ(r.a, float(PreflopStrength(s.own.cards[1], s.own.cards[2], 2)));
    EXPECT_FLOAT_EQ(r.b, float(PreflopStrength(s.own.cards[1], s.own.cards[2], 8)));
    // The look-up has to return before any time slicing starts, so not even a paint is skipped.
    EXPECT_EQ(frames.frames + frames.skips, 0);
    // The table is global and these tests have no fixture to clear it.
    PreflopTable.fill(0);
}

TEST(WinCount, OnTheRiverOnlyCompletePatternsCount) {
    // All five board cards are out, so a category is either complete or impossible and r0 can be
    // just 0 or 1.
    const TCountSituation s = situation("Ah Kh", "Qh Jh 2h 7c 3d");
    THand u = unseen(s);
    struct Case {
        int c;
        float r0;
    };
    // the flush and the high card are there; the straight lacks its ten, nothing pairs
    for (const Case& c : {Case{10, 0}, Case{9, 0}, Case{6, 1}, Case{5, 0}, Case{2, 0}, Case{1, 1}}) {
        EXPECT_EQ(CategoryChance(u, s.board, s.own, 1, false, false, 0, 0, c.c, nullptr).r0, c.r0) << c.c;
        EXPECT_EQ(u.count, 45) << "nothing is needed, so nothing leaves the unseen cards";
    }
    // the opponent model still draws its two hole cards: two more hearts make its flush
    EXPECT_GT(CategoryChance(u, s.board, THand{}, 1, false, false, 2, 0, 6, nullptr).r0, 0.0f);
    // Without the two extra draws the three hearts on the board are no flush, so the chance drops
    // to exactly 0.
    EXPECT_EQ(CategoryChance(u, s.board, THand{}, 1, false, false, 0, 0, 6, nullptr).r0, 0.0f);
}

TEST(WinCount, TheWheelIsAStraightAndAStraightFlushButNoRoyal) {
    const TCountSituation s = situation("As 2s", "3s 4s 5s 9d Kc");
    // The ace counts low here: ace to five, all in spades, completes both the straight and the
    // straight flush.
    EXPECT_EQ(categoryR0(s, 5), 1.0f);
    EXPECT_EQ(categoryR0(s, 9), 1.0f);
    EXPECT_EQ(categoryR0(s, 10), 0.0f);
}

TEST(WinCount, AMadeRoyalFlushWinsAndATieIsNoLoss) {
    EXPECT_FLOAT_EQ(CountChance2(situation("As Ks", "Qs Js Ts"), 3), 1.0f);
    EXPECT_FLOAT_EQ(CountChance2(situation("As Ks", "Qs Js Ts 2d 3c"), 5), 1.0f);
    // the board's royal flush: every opponent can only tie it
    const TCountSituation s = situation("2d 3c", "As Ks Qs Js Ts");
    const THand royal = cards("As Ks Qs Js Ts");
    THand u = unseen(s);
    // The opponents can reach the same royal flush but not beat it. The count measures the chance
    // of not being beaten, so a tie counts in full and is not shared.
    EXPECT_EQ(NoBetterOpponent(3, u, s.board, royal, 10), 1.0f);
    EXPECT_FLOAT_EQ(CountChance2(s, 4), 1.0f);
}

TEST(WinCount, ChancesStayInRangeAndFallWithMoreOpponents) {
#ifdef HOLDEM_SANITIZED
    constexpr int kDeals = 4;
#else
    constexpr int kDeals = 20;
#endif
    for (int board = 3; board <= 5; ++board)
        for (const TCountSituation& s : randomSituations(board, kDeals, 31 + board)) {
            THand u = unseen(s);
            for (int c = 10; c >= 1; --c) {
                // Returns two chances; r1 must not exceed r0. The small tolerance allows for float
                // rounding.
                const TCategoryChance r = CategoryChance(u, s.board, s.own, 2, false, true, 0, 5 - board, c, nullptr);
                ASSERT_GE(r.r0, 0.0f);
                ASSERT_LE(r.r0, 1.0f + 1e-6f) << c;
                ASSERT_GE(r.r1, 0.0f);
                ASSERT_LE(r.r1, r.r0 + 1e-6f) << c;
                if (c == 1) {
                    ASSERT_EQ(r.r0, 1.0f) << "every high card target is complete";
                }
            }
            // Starting at 1 also tests the upper bound with the first opponent. Equal values are
            // allowed, because a hand that cannot be beaten stays at 1 for any number.
            float last = 1;
            for (int n = 1; n <= 4; ++n) {
                const float w = CountChance2(s, n);
                ASSERT_GE(w, 0.0f);
                ASSERT_LE(w, last + 1e-6f) << n;
                last = w;
            }
            // the long count of a seat that does not weigh: the same chances, one opponent without a power
            TWinChance2 r;
            // One call answers for two numbers of opponents; each answer must match the short
            // count for the same number.
            CountChance3(s, 1, 3, r);
            EXPECT_NEAR(r.a, CountChance2(s, 1), 1e-5);
            EXPECT_NEAR(r.b, CountChance2(s, 3), 1e-5);
        }
}

TEST(WinCount, AStrongSeatAssumesHigherOpponentCards) {
    TPokerCounter counter;
    counter.Reset();
    for (const TCountSituation& base : randomSituations(3, 6, 5)) {
        TCountSituation s = base;
        // Street 2 belongs to the three board cards of these deals. The weights are filled in for
        // both counts, and only the strong flag differs between them.
        s.street = 2;
        for (int street = 2; street <= 4; ++street)
            for (int v = 1; v <= 13; ++v) s.weights[street][v] = counter.weights[street][v];
        TWinChance2 plain, strong;
        CountChance3(s, 2, 4, plain);
        s.strong = true;
        CountChance3(s, 2, 4, strong);
        EXPECT_GE(strong.a, 0.0f);
        EXPECT_LE(strong.a, 1.0f);
        // Only a difference is required: the weights can move the chance either way, depending on
        // the cards.
        EXPECT_NE(strong.a, plain.a);
    }
}

TEST(WinCount, TheSeatsCardsAndTheGameStateAreReadOnce) {
    CreateGameState();
    anzspieler = cg->SeatCount = 4;
    for (int s = 1; s <= 4; ++s) cg->gs.sitz[s].Status = kSeatInHand;
    const TCountSituation s = situation("9c 9d", "Ks 9h 4c 2d");
    // Copies a hand into a card stack of the game. A seat's stack has the number of the seat, and
    // an empty hand clears it.
    auto put = [](int stack, const THand& h) {
        spieler[stack].count = h.count;
        for (int i = 1; i <= h.count; ++i) spieler[stack].cards[i].card = h.cards[i];
    };
    put(kBoardStack, s.board);
    put(3, s.own);
    // Both sides run the same count, so the results must be equal to the last bit. A difference
    // would mean that the seat's cards or the board were misread.
    EXPECT_EQ(GETWKT2(3, 3), CountChance2(s, 3));
    // a strong seat on the turn with both blinds in the hand
    CreatePokerCounter();
    // The settings from here to the blind seats must lead to the situation built by hand below: a
    // strong seat, step 4 read as street 3, and both blinds in, since seats 1 and 2 are still in
    // the hand.
    cg->gs.SeatSettings[3][0] = 3;
    cg->gs.StepCounter = 4;
    cg->gs.rules.SmallBlindSeat = 1;
    cg->gs.rules.BigBlindSeat = 2;
    TCountSituation strong = s;
    strong.street = 3;
    strong.strong = strong.smallBlindIn = strong.bigBlindIn = true;
    for (int street = 2; street <= 4; ++street)
        for (int v = 1; v <= 13; ++v) strong.weights[street][v] = pokc->weights[street][v];
    TWinChance2 got, expected;
    GETWKT3(3, 3, 4, got);
    CountChance3(strong, 3, 4, expected);
    EXPECT_EQ(got.a, expected.a);
    EXPECT_EQ(got.b, expected.b);
    FreePokerCounter();
    // The stacks and the number of players are global and would reach into later tests.
    put(kBoardStack, THand{});
    put(3, THand{});
    anzspieler = 0;
}

TEST(WinSlicing, FramesOnlyPastHalfAFrameAndAtMostThreePerStep) {
    FakeClock clock;
    FakeFrames frames;
    ScopedService<CountFrameService> guard(frames);
    struct Rate {
        float fps;
        int budget;
    };
    // The budget is half a frame in whole milliseconds: 25 frames per second give 40 / 2 = 20, and
    // 80 give 6.25 cut to 6. A rate of 0 is treated like 60.
    for (const Rate& r : {Rate{0, 8}, Rate{60, 8}, Rate{25, 20}, Rate{80, 6}}) {
        frames.fps = r.fps;
        TFrameSlicer slicer;
        slicer.start();
        EXPECT_EQ(slicer.budget(), r.budget) << r.fps;
    }
    frames.fps = 0;
    TFrameSlicer slicer;
    slicer.start();
    // Exactly the budget of 8 ms is still in time; the one millisecond added below goes past it.
    clock.advance(8);
    slicer.afterStep();
    EXPECT_EQ(frames.frames, 0) << "within the budget";
    clock.advance(1);
    slicer.afterStep();
    EXPECT_EQ(frames.frames, 1) << "a frame taking no time catches up at once";
    // frames of 50 ms keep the count behind: three, then the next step
    frames.onFrame = [&] { clock.advance(50); };
    // Far behind, and each frame adds another 50 ms, so the count can never catch up. The limit of
    // three per step ends the loop: 1 + 3 = 4 frames so far.
    clock.advance(100);
    slicer.afterStep();
    EXPECT_EQ(frames.frames, 4);
    EXPECT_EQ(frames.skips, 0);
    // The paint skip comes once at the end, however many frames have run.
    slicer.finish();
    EXPECT_EQ(frames.skips, 1);
}

TEST(WinSlicing, TheLongCountRunsFramesOnlyWhenItTakesLong) {
    FakeFrames frames;
    ScopedService<CountFrameService> guard(frames);
    const TCountSituation s = situation("Ah Td", "9h 8h 2c");
    TWinChance2 r;
    {
        // The block ends the fake clock before another tick source is set. With time standing
        // still, no step exceeds its budget, and without a frame there is no paint to skip.
        FakeClock still;
        CountChance3(s, 2, 3, r);
        EXPECT_EQ(frames.frames, 0);
        EXPECT_EQ(frames.skips, 0);
    }
    // a clock that runs 100 ms between any two looks at it
    std::int32_t now = 0;
    // Each look is 100 ms later than the last, well past the 8 ms budget, so the count is behind
    // at its first check.
    SetTickSource([&now] { return now += 100; });
    CountChance3(s, 2, 3, r);
    // The tick source refers to the local variable now and must be taken out before the test
    // returns.
    SetTickSource({});
    EXPECT_GT(frames.frames, 0);
    // Three frames at most for each of the ten categories.
    EXPECT_LE(frames.frames, 3 * 10);
    EXPECT_EQ(frames.skips, 1);
}
