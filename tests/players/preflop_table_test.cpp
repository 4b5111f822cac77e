// The pre-flop table: its file, the look-up, and the generated table against an
// independent count with the engine's own hand comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../common/temp_folder.h"
#include "engine/hand_eval.h"
#include "platform/files.h"
#include "players/preflop_table.h"

using namespace hlc;

namespace {

// Rank index 1 (two) .. 13 (ace) as the engine's value code.
int valueOfRank(int r) {
    // Entry 0 is a filler, so that rank 1 lands on kTwo. The index is not checked: r has to lie in
    // 0..13.
    static constexpr int kValue[14] = {0, kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kNine, kTen,
                                       kJack, kQueen, kKing, kAce};
    return kValue[r];
}

TKarte card(int rank, int suit) { return makecard(valueOfRank(rank), suit); }

class PreflopTableTest : public ::testing::Test {
protected:
    // PreflopTable is a global. Clearing it before and after each test keeps one test's bytes from
    // answering another test's look-up.
    void SetUp() override { PreflopTable.fill(0); }
    void TearDown() override { PreflopTable.fill(0); }
    // Writes a file whose byte at offset i is i % 251, so neighbouring offsets differ and a
    // look-up that is off by a row, column or player count reads another number. The ASSERTs leave
    // only this helper, not the calling test.
    void writeTable(std::size_t size) {
        ASSERT_TRUE(MakeDirs(folder / "data"));
        Bytes b(size);
        for (std::size_t i = 0; i < size; ++i) b[i] = std::uint8_t(i % 251);
        ASSERT_TRUE(WriteWholeFile(folder / "data/pfp.txt", b));
    }
    TempFolder folder;
};

}  // namespace

TEST_F(PreflopTableTest, OffsetsAndCardOrder) {
    writeTable(kPreflopTableSize);
    ASSERT_TRUE(LoadPreflopTable(folder.path));
    auto raw = [](std::size_t offset) { return double(offset % 251) / 255.0; };
    // king (12) then four (3), off-suit, heads-up; king and four are both corrected
    const double k4 = raw(156 * 11 + 12 * 2) * 1.038 * 0.97;
    // The two orders read different cells: king first is offset 1740 with byte 234, four first is
    // offset 444 with byte 193. The test pattern is not symmetric, so swapped indices cannot go
    // unnoticed.
    const double four_k = raw(156 * 2 + 12 * 11) * 0.97 * 1.038;
    EXPECT_NEAR(PreflopStrength(card(12, 1), card(3, 2), 2), k4, 1e-12);
    EXPECT_NEAR(PreflopStrength(card(3, 2), card(12, 1), 2), four_k, 1e-12);
    EXPECT_NE(k4, four_k);
    // suited, five players: j = 3
    EXPECT_NEAR(PreflopStrength(card(9, 4), card(8, 4), 5), raw(156 * 8 + 12 * 7 + 6 + 3), 1e-12);
    // aces: heads-up byte 2016; eight players the six-player byte 2020 x 0.85
    EXPECT_NEAR(PreflopStrength(card(13, 1), card(13, 2), 2), raw(2016) * 1.054 * 1.054, 1e-12);
    EXPECT_NEAR(PreflopStrength(card(13, 1), card(13, 2), 8), raw(2020) * 0.85 * 1.054 * 1.054, 1e-12);
    // Seven players also start from the six-player byte, 2020 % 251 = 12, but are scaled by 0.93.
    EXPECT_NEAR(PreflopStrength(card(13, 1), card(13, 2), 7), raw(2020) * 0.93 * 1.054 * 1.054, 1e-12);
    // fewer than two players read as two
    EXPECT_EQ(PreflopStrength(card(13, 1), card(13, 2), 1), PreflopStrength(card(13, 1), card(13, 2), 2));
}

TEST_F(PreflopTableTest, CapAndCardsOutsideTheRanks) {
    // With every byte at 255 the raw strength is 1.0, which leaves just the correction factors
    // visible. Ace and king give 1.054 x 1.038, above 1, so the result has to be capped.
    PreflopTable.fill(255);
    EXPECT_EQ(PreflopStrength(card(13, 1), card(12, 1), 2), 1.0);
    EXPECT_NEAR(PreflopStrength(card(1, 1), card(2, 2), 2), 0.96 * 0.97, 1e-12);
    // A joker or an empty card has to give 0.0. As no table byte is 0 here, that result cannot
    // come from a stray read.
    EXPECT_EQ(PreflopStrength(makecard(kJoker, 1), card(13, 1), 2), 0.0);
    EXPECT_EQ(PreflopStrength(card(13, 1), TKarte{0, 0, 0}, 2), 0.0);
    EXPECT_EQ(PreflopRankIndex(kTwo), 1);
    EXPECT_EQ(PreflopRankIndex(kTen), 9);
    EXPECT_EQ(PreflopRankIndex(kAce), 13);
    EXPECT_EQ(PreflopRankIndex(kJoker), 0);
}

TEST_F(PreflopTableTest, AMissingShortOrLongFileKeepsTheTableAndIsLogged) {
    // The value 7 is a marker: after the three failed loads every byte must still hold it, so the
    // loader may not touch the table before it has accepted the file.
    PreflopTable.fill(7);
    EXPECT_FALSE(LoadPreflopTable(folder.path));
    // One byte to either side of the right size of 13 x 13 x 12 = 2028.
    for (std::size_t size : {kPreflopTableSize - 1, kPreflopTableSize + 1}) {
        writeTable(size);
        EXPECT_FALSE(LoadPreflopTable(folder.path)) << size;
    }
    for (std::uint8_t b : PreflopTable) ASSERT_EQ(b, 7);
    // Read once after all failures, so the log has to collect the messages: "fehlt" for the absent
    // file and the actual size for the two wrong ones.
    const auto log = ReadTextFile(folder / "errors.txt");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("fehlt"), std::string::npos);
    EXPECT_NE(log->find("2027"), std::string::npos);
    EXPECT_NE(log->find("2029"), std::string::npos);
}

namespace {

// The generated table of the program folder.
class GeneratedTable : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test runs against an empty table.
        ASSERT_TRUE(LoadPreflopTable(std::string(HOLDEM_BUILD_DIR) + "/game")) << "run the default build first";
    }
    void TearDown() override { PreflopTable.fill(0); }
    static int at(int r1, int r2, int s, int j) { return PreflopTable[PreflopOffset(r1, r2, s, j)]; }
};

// The pot share of the two cards against opponents - 1 random hands, by the engine's
// evaluation, with its own seed.
double referenceShare(TKarte a, TKarte b, int opponents, long deals, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<TKarte> deck;
    // Leaves the 50 cards that the seat cannot see in its own hand.
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 13; ++v)
            if (!makecard(v, s).sameCard(a) && !makecard(v, s).sameCard(b)) deck.push_back(makecard(v, s));
    double share = 0;
    THandResult own, opp;
    for (long d = 0; d < deals; ++d) {
        const int drawn = 5 + 2 * opponents;
        // A partial shuffle: just the cards needed for this deal are drawn, 5 for the board and 2
        // for each opponent. The deck may stay in the order of the last deal, because each swap
        // picks evenly from the cards not yet drawn.
        for (int i = 0; i < drawn; ++i) std::swap(deck[i], deck[i + rng() % (deck.size() - i)]);
        THand h{};
        // The board goes in first and fills slots 1 to 5, which puts the own cards in slots 6 and
        // 7.
        for (int i = 0; i < 5; ++i) handaddk(h, deck[i]);
        handaddk(h, a);
        handaddk(h, b);
        EvaluateHand(h, false, own);
        int tied = 0;
        bool lost = false;
        for (int o = 0; o < opponents && !lost; ++o) {
            // Overwrites the own cards and keeps the board. This is possible because the own
            // result was already stored in own before the loop.
            h.cards[6] = deck[5 + 2 * o];
            h.cards[7] = deck[6 + 2 * o];
            EvaluateHand(h, false, opp);
            const int c = CompareHands(own, opp);
            lost = c == 2;
            tied += c == 0;
        }
        // A tie splits the pot: one tied opponent leaves 1/2, two leave 1/3. A single better
        // opponent leaves nothing.
        if (!lost) share += 1.0 / (tied + 1);
    }
    return share / double(deals);
}

}  // namespace

TEST_F(GeneratedTable, ShapeOfTheTable) {
    for (int r1 = 1; r1 <= 13; ++r1)
        for (int r2 = 1; r2 <= 13; ++r2)
            for (int j = 0; j <= 5; ++j) {
                SCOPED_TRACE(std::to_string(r1) + " " + std::to_string(r2) + " " + std::to_string(j));
                ASSERT_EQ(at(r1, r2, 0, j), at(r2, r1, 0, j));
                ASSERT_EQ(at(r1, r2, 1, j), at(r2, r1, 1, j));
                if (r1 == r2) {
                    // A pair cannot be suited, so both halves of its cell must hold the same byte
                    // and a caller may ask for either.
                    ASSERT_EQ(at(r1, r1, 1, j), at(r1, r1, 0, j));
                } else {
                    ASSERT_GE(at(r1, r2, 1, j), at(r1, r2, 0, j));
                }
                if (j > 0) {
                    // Each step of j adds one opponent, which cannot raise the pot share.
                    ASSERT_LE(at(r1, r2, 0, j), at(r1, r2, 0, j - 1));
                    ASSERT_LE(at(r1, r2, 1, j), at(r1, r2, 1, j - 1));
                }
            }
    EXPECT_GT(at(13, 13, 0, 0), at(12, 12, 0, 0));
    EXPECT_GT(at(13, 13, 0, 0), 200);  // aces win about 85 % heads-up
}

TEST_F(GeneratedTable, EntriesAgreeWithAnIndependentCount) {
#ifdef HOLDEM_SANITIZED
    // These deals give a limit of about 0.95 percentage points. The 4,000,000 deals of the other
    // branch give 0.5 + 200 / 2000 = 0.6.
    constexpr long kDeals = 200000;
#else
    constexpr long kDeals = 4000000;
#endif
    // the table's own error is at most half a byte step plus its count's noise; the
    // reference adds four of its standard errors
    const double limit = 0.5 + 4 * 50.0 / std::sqrt(double(kDeals));
    struct Class {
        int r1, r2, suited, players;
    };
    // The last class asks for a pair of twos as suited and so reads the second half of a pair's
    // cell.
    const Class classes[] = {{13, 13, 0, 2}, {1, 6, 0, 2}, {13, 12, 1, 3}, {9, 8, 1, 6},
                             {4, 4, 0, 4},   {11, 2, 0, 5}, {1, 1, 1, 2}};
    std::uint32_t seed = 20261219;
    for (const Class& c : classes) {
        SCOPED_TRACE(std::to_string(c.r1) + " " + std::to_string(c.r2) + " " + std::to_string(c.suited));
        // A pair takes two suits even when marked suited; with one suit it would be the same card
        // twice.
        const TKarte a = card(c.r1, 1), b = card(c.r2, c.suited && c.r1 != c.r2 ? 1 : 2);
        const double expected = 100.0 * referenceShare(a, b, c.players - 1, kDeals, seed++);
        // Byte 255 stands for 100 %, so dividing by 2.55 gives percent, the unit of the reference
        // and the limit.
        EXPECT_NEAR(at(c.r1, c.r2, c.suited, c.players - 2) / 2.55, expected, limit);
    }
}
