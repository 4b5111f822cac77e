// Cards: ranks, comparison, list routines, draws, the shuffle's uniformity, percentages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/cards.h"
#include "engine/engine_host.h"
#include "platform/cp1252.h"
#include "platform/random.h"
#include "engine/card_stacks.h"

using namespace hlc;

namespace {

// handaddk appends, and hands count from 1, so the first card in the list becomes cards[1].
THand handOf(std::initializer_list<TKarte> cards) {
    THand h{};
    for (TKarte k : cards) handaddk(h, k);
    return h;
}

// The identity tells apart cards that are equal in value and suit; tests that don't care leave it
// at 0.
TKarte card(int value, int suit, int id = 0) {
    TKarte k = makecard(value, suit);
    k.identity = static_cast<std::uint16_t>(id);
    return k;
}

// The host's message boxes are emptied so that each test can count its own messages, and the rank
// table is filled before any test asks for a rank.
class CardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        offlineEngineHost().boxes.clear();
        InitRankTable();
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> m;
        for (const auto& b : offlineEngineHost().boxes) m.push_back(b.text);
        return m;
    }
};

}  // namespace

TEST_F(CardsTest, RankTableAndRankToCard) {
    // Ranks follow the playing order rather than the card values: the two starts at 9, the ace
    // ends at 21 and the joker stands above it at 22.
    struct Case {
        int value;
        int rank;
    } cases[] = {{kTwo, 9},   {kSix, 13},   {kSeven, 14}, {kNine, 16}, {kTen, 17},
                 {kJack, 18}, {kKing, 20},  {kAce, 21},   {kJoker, 22}};
    for (auto c : cases)
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(CardRank(card(c.value, s)), c.rank) << c.value;

    EXPECT_EQ(RankToCard(21), card(kAce, 1));
    EXPECT_EQ(RankToCard(9), card(kTwo, 1));
    EXPECT_EQ(RankToCard(17), card(kTen, 1));
    // The joker's rank has no way back to a card: 22 gives the empty card, just like numbers
    // outside the table. Nothing is thrown here, unlike in CardRank below.
    for (int r : {22, 8, 0, 23}) EXPECT_EQ(RankToCard(r), TKarte{}) << r;

    EXPECT_THROW(CardRank(card(kAce, 5)), ERangeError);
    EXPECT_THROW(CardRank(card(15, 1)), ERangeError);
    EXPECT_THROW(CardRank(TKarte{}), ERangeError);
}

TEST_F(CardsTest, CardValueIndexWalksDownAndWrapsToTheAce) {
    // Thirteen steps from the ace visit every value once in descending rank and return.
    std::int8_t v = kAce;
    // One above the ace's rank of 21, so the first comparison in the loop holds as well.
    std::int32_t lastRank = 22;
    // Twelve steps check the ranks 21 down to 10 and leave v on the two. The step from the two
    // back to the ace goes up in rank, so it is checked apart from the loop.
    for (int step = 0; step < 12; ++step) {
        std::int32_t r = CardRank(card(v, 1));
        EXPECT_LT(r, lastRank);
        lastRank = r;
        v = CardValueIndex(v);
    }
    EXPECT_EQ(v, kTwo);
    EXPECT_EQ(CardValueIndex(kTwo), kAce);
    // The joker and 0 lie outside the cycle and give 0, which is no card value.
    EXPECT_EQ(CardValueIndex(kJoker), 0);
    EXPECT_EQ(CardValueIndex(0), 0);
}

TEST_F(CardsTest, ComparisonAndItsRangeMessage) {
    // Suits play no part: the ace of suit 1 beats the king of suit 4. The comparison is strict, so
    // two tens are not greater than each other in either order.
    EXPECT_TRUE(gtool.mehrwertn(card(kAce, 1), card(kKing, 4)));
    EXPECT_FALSE(gtool.mehrwertn(card(kKing, 4), card(kAce, 1)));
    EXPECT_FALSE(gtool.mehrwertn(card(kTen, 1), card(kTen, 2)));  // equal rank
    EXPECT_TRUE(messages().empty());

    // A card out of range on either side makes the answer false and adds one message. No exception
    // reaches the caller, although CardRank throws for the empty card.
    EXPECT_FALSE(gtool.mehrwertn(card(kAce, 1), TKarte{}));
    EXPECT_FALSE(gtool.mehrwertn(card(0, 2), card(kTwo, 1)));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0], "ACHTUNG! gtool.mehrwertn: Bereichsfehler beim vergleichen von Kartenwerten");

    TKartenObjekt a{}, b{};
    a.card = card(kAce, 2);
    b.card = card(kTwo, 3);
    EXPECT_TRUE(gtool.mehrwert(a, b));
    // A suit of 0 is enough to fail the range check even though the value is still a valid two.
    b.card.suit = 0;
    EXPECT_FALSE(gtool.mehrwert(a, b));
    EXPECT_EQ(messages().back(), "ACHTUNG! gtool.mehrwert: Bereichsfehler beim vergleichen von Kartenwerten");
}

TEST_F(CardsTest, FullListsRefuseWithTheMessage) {
    THand h{};
    for (int i = 0; i < kHandCap; ++i) handaddk(h, card(kTwo, 1, i));
    THand before = h;
    // The hand is already at kHandCap. The refused card must change neither the count nor the last
    // slot.
    handaddk(h, card(kAce, 1));
    EXPECT_EQ(h.count, kHandCap);
    EXPECT_EQ(h.cards[kHandCap], before.cards[kHandCap]);

    auto s = std::make_unique<TStapel>();
    *s = TStapel{};
    // The loop runs once more than the stack can hold, so exactly the last call is refused.
    for (int i = 0; i <= kStackCap; ++i) stackaddk(*s, card(kTwo, 1, i));
    EXPECT_EQ(s->count, kStackCap);
    // One message comes from the hand and one from the stack; both carry the name handaddk, also
    // when stackaddk refuses.
    ASSERT_EQ(messages().size(), 2u);
    for (const auto& m : messages()) EXPECT_EQ(m, W("ACHTUNG! handaddk: Fehler bei Bereichsüberprüfung"));
}

TEST_F(CardsTest, SortIsStableAndBothDirectionsWork) {
    // The tens are numbered 1, 2, 3 in input order, so any swap among equals would show in the
    // identities.
    THand h = handOf({card(kTen, 1, 1), card(kAce, 2), card(kTen, 3, 2), card(kTwo, 4), card(kTen, 2, 3)});
    handsort(h);
    std::vector<int> values, ids;
    for (int i = 1; i <= h.count; ++i) values.push_back(h.cards[i].value);
    EXPECT_EQ(values, (std::vector<int>{kAce, kTen, kTen, kTen, kTwo}));
    for (int i = 2; i <= 4; ++i) ids.push_back(h.cards[i].identity);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));  // equal ranks keep their order

    // A third argument of 0 means up to the end of the hand: with start 1 all five cards are
    // sorted, now lowest first.
    handsort(h, 1, 0, true);
    EXPECT_EQ(h.cards[1].value, kTwo);
    EXPECT_EQ(h.cards[5].value, kAce);

    // A sub-range leaves the rest alone.
    THand r = handOf({card(kTwo, 1), card(kThree, 1), card(kFour, 1), card(kFive, 1)});
    // The third argument is a count, not an end position. Start 2 and count 2 cover positions 2
    // and 3, so three and four change places; a range from 2 to 2 would have changed nothing.
    handsort(r, 2, 2, false);
    EXPECT_EQ(r.cards[1].value, kTwo);
    EXPECT_EQ(r.cards[2].value, kFour);
    EXPECT_EQ(r.cards[3].value, kThree);
    EXPECT_EQ(r.cards[4].value, kFive);

    THand s = handOf({card(kAce, 3), card(kKing, 1, 7), card(kTwo, 2), card(kQueen, 1, 8)});
    // Suits come out in ascending order 1, 1, 2, 3, and the ace of suit 3 ends last despite its
    // rank. The identities 7 and 8 mark the king and queen of suit 1.
    handsortsuit(s);
    EXPECT_EQ(s.cards[1].identity, 7);
    EXPECT_EQ(s.cards[2].identity, 8);
    EXPECT_EQ(s.cards[3].suit, 2);
    EXPECT_EQ(s.cards[4].suit, 3);
}

TEST_F(CardsTest, AceLowMovesTheAceBehindAWheel) {
    // The hand is given in descending rank. The ace goes to the very end, behind the two, and the
    // seven that isn't part of the wheel keeps its place in front.
    THand h = handOf({card(kAce, 1), card(kSeven, 2), card(kFive, 1), card(kFour, 3), card(kThree, 1),
                      card(kTwo, 4)});
    handacelow(h);
    std::vector<int> v;
    for (int i = 1; i <= h.count; ++i) v.push_back(h.cards[i].value);
    EXPECT_EQ(v, (std::vector<int>{kSeven, kFive, kFour, kThree, kTwo, kAce}));

    // With two aces both leave the front: the five becomes first, and the aces fill positions 5
    // and 6.
    THand two = handOf({card(kAce, 1), card(kAce, 2), card(kFive, 1), card(kFour, 3), card(kThree, 1),
                        card(kTwo, 4)});
    handacelow(two);
    EXPECT_EQ(two.cards[1].value, kFive);
    EXPECT_EQ(two.cards[6].value, kAce);

    // Without a two there is no wheel, so the ace stays in front.
    THand noWheel = handOf({card(kAce, 1), card(kFive, 1), card(kFour, 3), card(kThree, 1)});
    handacelow(noWheel);
    EXPECT_EQ(noWheel.cards[1].value, kAce);
}

TEST_F(CardsTest, FindCountDeleteAndConvert) {
    THand h = handOf({card(kKing, 1, 5), card(kKing, 1, 9), card(kQueen, 2), card(kKing, 1, 3)});
    EXPECT_EQ(handfindk(h, card(kKing, 1, 5)), 1);  // the same identity wins over a later card
    EXPECT_EQ(handfindk(h, card(kKing, 1, 42)), 4); // else the last equal in value and suit
    EXPECT_EQ(handfindk(h, card(kAce, 1)), 0);
    // handcountw counts by value and handcountf by suit; the three kings share suit 1, so both
    // give 3.
    EXPECT_EQ(handcountw(h, kKing), 3);
    EXPECT_EQ(handcountf(h, 1), 3);
    EXPECT_EQ(handcountf2(h, 6), 0);  // no trumps in poker
    // The hand holds this queen with identity 0, so handhask ignores the identity. stackhask
    // further down does compare it.
    EXPECT_TRUE(handhask(h, card(kQueen, 2, 77)));
    EXPECT_FALSE(handhasw(h, kAce));

    handdelk(h, card(kKing, 1, 0));  // the first king, whatever its identity
    EXPECT_EQ(h.count, 3);
    EXPECT_EQ(h.cards[1].identity, 9);
    // The hand is now king 9, queen, king 3. handdeli returns the card it removes and closes the
    // gap, which moves king 3 from position 3 to 2.
    TKarte q = handdeli(h, 2);
    EXPECT_EQ(q.value, kQueen);
    EXPECT_EQ(h.count, 2);
    EXPECT_EQ(h.cards[2].identity, 3);

    THand keep = handOf({card(kTwo, 1), card(kThree, 2), card(kFour, 1)});
    handkeepf(keep, 1);
    EXPECT_EQ(keep.count, 2);
    // No card has suit 6, so keeping that suit empties the hand.
    handkeepf(keep, 6);
    EXPECT_EQ(keep.count, 0);

    THand tagged = handOf({card(kAce, 4), card(kTwo, 3)});
    tagged.tag = 17;
    auto s = std::make_unique<TStapel>();
    *s = TStapel{};
    handtostack(tagged, *s);
    EXPECT_EQ(s->count, 2);
    EXPECT_EQ(s->tag, 17);
    // stacknumber writes each card's position into its identity, so the two at position 2 gets
    // identity 2. The lookups below depend on that number.
    stacknumber(*s);
    EXPECT_EQ(s->cards[2].identity, 2);
    EXPECT_EQ(stackfindk(*s, card(kTwo, 3, 2)), 2);
    // Identity 9 isn't in the stack. The search falls back to a card equal in value and suit,
    // whereas stackhask refuses the same card.
    EXPECT_EQ(stackfindk(*s, card(kTwo, 3, 9)), 2);
    EXPECT_FALSE(stackhask(*s, card(kTwo, 3, 9)));
    EXPECT_EQ(stackfindw(*s, kAce), 1);
    THand back{};
    stacktohand(*s, back);
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.tag, 17);
    EXPECT_EQ(back.cards[1].value, kAce);

    // Source and target are the same stack. The number of cards to copy has to be fixed at the
    // start: the count grows with each added card, and a loop that reread it would run past the
    // expected 4.
    stackaddstack(*s, *s);
    EXPECT_EQ(s->count, 4);
    s->meldBytes[3] = 9;
    s->meldTable[5][2] = 4;
    // Clearing resets the meld fields too, not just the count; otherwise a reused stack would
    // carry old melds.
    stackclear(*s);
    EXPECT_EQ(s->count, 0);
    EXPECT_EQ(s->meldBytes[3], 0);
    EXPECT_EQ(s->meldTable[5][2], 0);
}

TEST_F(CardsTest, DrawsFromEmptyAndSingleStacks) {
    auto s = std::make_unique<TStapel>();
    *s = TStapel{};
    // An empty stack gives the empty card and its count stays at 0 instead of going negative.
    EXPECT_EQ(stackrandk(*s), TKarte{});
    EXPECT_EQ(s->count, 0);
    // With one card, whatever the seed, the random index has to hit position 1; an index one too
    // low or too high would return another slot.
    for (int seed = 0; seed < 20; ++seed) {
        RandSeed(seed);
        stackaddk(*s, card(kQueen, 3, 4));
        EXPECT_EQ(stackrandk(*s), card(kQueen, 3, 4));
        EXPECT_EQ(s->count, 0);
    }
    // A draw removes the drawn card and closes the gap.
    for (int v = 1; v <= 13; ++v) stackaddk(*s, card(v, 1));
    TKarte k = stackrandk(*s);
    EXPECT_EQ(s->count, 12);
    // The thirteen cards differ in value, so the drawn one can't be found again once it is
    // removed.
    EXPECT_EQ(stackfindwf(*s, k), 0);
}

TEST_F(CardsTest, ShuffleKeepsTheCardsAndOtherFields) {
    auto s = std::make_unique<TStapel>();
    *s = TStapel{};
    for (int suit = 1; suit <= 4; ++suit)
        for (int v = 1; v <= 13; ++v) stackaddk(*s, card(v, suit));
    s->tag = 3;
    s->lastValue = 1234;
    RandSeed(7);
    stackshuffle(*s);
    EXPECT_EQ(s->count, 52);
    EXPECT_EQ(s->tag, 3);
    EXPECT_EQ(s->lastValue, 1234);
    // Sized so that suits 1 to 4 and values 1 to 13 index it directly. With 52 cards, a lost card
    // leaves a 0 and a doubled one a 2.
    int seen[5][14] = {};
    for (int i = 1; i <= 52; ++i) ++seen[s->cards[i].suit][s->cards[i].value];
    for (int suit = 1; suit <= 4; ++suit)
        for (int v = 1; v <= 13; ++v) EXPECT_EQ(seen[suit][v], 1);
}

// Every card lands in every position equally often: chi-square over the 52 x 52 table,
// 2601 degrees of freedom, bound at mean + 6 standard deviations.
TEST_F(CardsTest, ShuffleIsUniformOverPositions) {
#ifdef HOLDEM_SANITIZED
    // Fewer rounds keep the slower sanitizer build quick. Each cell still expects about 154 hits
    // (8000 / 52), enough for the chi-square bound; the normal build expects about 769.
    const int rounds = 8000;
#else
    const int rounds = 40000;
#endif
    auto s = std::make_unique<TStapel>();
    std::vector<std::vector<int>> hits(53, std::vector<int>(53, 0));
    // The fixed seed makes the statistic the same on every run, so the test can't fail by chance
    // now and then.
    RandSeed(2024);
    for (int r = 0; r < rounds; ++r) {
        *s = TStapel{};
        // Every round starts from the same order, and the identity records the starting position:
        // i = 14 gives value 1 of suit 2 with identity 14.
        for (int i = 1; i <= 52; ++i) stackaddk(*s, card(1 + (i - 1) % 13, 1 + (i - 1) / 13, i));
        stackshuffle(*s);
        for (int pos = 1; pos <= 52; ++pos) ++hits[s->cards[pos].identity][pos];
    }
    const double expected = rounds / 52.0;
    double chi = 0;
    for (int c = 1; c <= 52; ++c)
        for (int pos = 1; pos <= 52; ++pos) {
            double d = hits[c][pos] - expected;
            chi += d * d / expected;
        }
    // Each row and each column of the table adds up to the number of rounds, which leaves 51 x 51
    // free cells. Six deviations are 6 * sqrt(5202), about 433, so chi must lie between about 2168
    // and 3034.
    const double df = 51.0 * 51.0;
    EXPECT_LT(chi, df + 6 * std::sqrt(2 * df)) << "chi-square " << chi;
    // The lower bound catches a shuffle that deals out the positions by turns: its table would be
    // flatter than chance allows.
    EXPECT_GT(chi, df - 6 * std::sqrt(2 * df)) << "too even to be random: " << chi;
}

TEST_F(CardsTest, Prozent) {
    // Digits are cut off, not rounded: 2/3 gives 66.6%, not 66.7%. With 0 digits the text still
    // shows one decimal, a zero, hence 66.0%. A zero divisor gives 0 percent instead of an error,
    // and shares above 100 percent are allowed.
    struct Case {
        long a, b;
        int digits;
        const char* text;
    } cases[] = {{1, 3, 2, "33.33%"}, {2, 3, 0, "66.0%"}, {2, 3, 1, "66.6%"}, {5, 0, 3, "0.000%"},
                 {5, 0, 0, "0.0%"},   {1, 1, 2, "100.00%"}, {1, 200, 2, "0.50%"}, {7, 4, 1, "175.0%"}};
    for (auto c : cases) EXPECT_EQ(prozent(c.a, c.b, c.digits), c.text) << c.a << "/" << c.b;
}

TEST_F(CardsTest, TableStackRoutinesMoveOnlyCodesAndTags) {
    auto sp = std::make_unique<TSpieler>();
    *sp = TSpieler{};
    const int values[] = {kTwo, kAce, kNine, kKing, kFive};
    sp->count = 5;
    sp->number = 3;
    for (int i = 1; i <= 5; ++i) {
        sp->cards[i].card = card(values[i - 1], 1 + i % 4);
        // The tag names the card and x names the slot. Sorting must move the first and leave the
        // second, as the position on the table belongs to the slot.
        sp->cards[i].pose.identityTag = 150 + i;
        sp->cards[i].pose.x = static_cast<float>(i);  // a position field that must stay
    }
    spielersort(*sp, 1, 0, false);
    EXPECT_EQ(sp->cards[1].card.value, kAce);
    // The ace started in slot 2, so tag 152 has to arrive in slot 1 with it.
    EXPECT_EQ(sp->cards[1].pose.identityTag, 152);
    EXPECT_EQ(sp->cards[5].card.value, kTwo);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(sp->cards[i].pose.x, static_cast<float>(i));

    EXPECT_EQ(spielerinspos(*sp, card(kQueen, 1)), 3);  // below ace and king
    // A card of equal rank goes behind the one already there: the new two would land at 6, one
    // past the last of the five cards.
    EXPECT_EQ(spielerinspos(*sp, card(kTwo, 2)), 6);

    TKartenObjekt rec{};
    rec.card = card(kJack, 4);
    rec.pose.identityTag = 999;
    // With true the card goes to the front whatever its rank; by rank the jack would belong at 3,
    // behind the king. The others each move up one slot.
    spielerinsk(*sp, rec, true);
    EXPECT_EQ(sp->count, 6);
    EXPECT_EQ(sp->cards[1].card.value, kJack);
    EXPECT_EQ(sp->cards[2].card.value, kAce);
    // The search matches by identity tag, so changing the tag to 1000 below is enough to make the
    // same jack unknown.
    EXPECT_EQ(spielerfindk(rec, *sp), 1);
    rec.pose.identityTag = 1000;
    EXPECT_EQ(spielerfindk(rec, *sp), 6);  // none: the count

    RandSeed(11);
    spielershuffle(*sp);
    EXPECT_EQ(sp->count, 6);
    // The seat comes from number, set to 3 at the start; the shuffle writes it into packedSeat.
    EXPECT_EQ(sp->packedSeat, 3);
    std::vector<int> ids;
    for (int i = 1; i <= 6; ++i) {
        // Slots 1 to 5 keep the x they were given, and slot 6, opened by the insertion, still has
        // 0: the shuffle moves no positions.
        EXPECT_EQ(sp->cards[i].pose.x, i <= 5 ? static_cast<float>(i) : 0.0f);
        ids.push_back(sp->cards[i].card.identity);  // the packed position travels with the code
    }
    std::sort(ids.begin(), ids.end());
    // After sorting, the numbers 1 to 6 each appear once, so no card was lost or doubled, whatever
    // order the shuffle made.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}
