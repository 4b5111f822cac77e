// The outcome histograms: buckets, normalising, the statistics file, the series end and
// the drawn results, step by step on scripted draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "platform/files.h"
#include "platform/random.h"
#include "players/poker_simulator.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

// Each test gets a new game state, an empty list of message boxes and a statistics file in its own
// temporary folder. The big blind of 20 is the unit for the buckets in the tests below.
class OutcomeStatistics : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
        cg->gs.bet.BigBlind = 20;
    }
    // A file image whose every int32 is its own index plus a mark.
    static Bytes patternFile(std::int32_t mark) {
        Bytes b(kHistogramFileBytes);
        for (std::size_t i = 0; i < b.size() / 4; ++i) {
            // Steps of 7 give every number in the file its own value, so a shifted or swapped row
            // cannot pass by chance.
            const std::int32_t v = std::int32_t(i) * 7 + mark;
            std::memcpy(b.data() + 4 * i, &v, 4);
        }
        return b;
    }
    // A row is 42 int32 values, 168 bytes: the buckets at 0 to 40 and the total at 41. Sixteen
    // rows make the 2688 bytes of the file.
    static std::int32_t fileInt(const Bytes& b, int row, int index) {
        std::int32_t v = 0;
        std::memcpy(&v, b.data() + 168 * row + 4 * index, 4);
        return v;
    }

    TempFolder dir;
    // Needs dir declared above it, because members are initialised in the order of their
    // declaration.
    TPokerSimulator sim{dir / "sim.txt"};
};

// The cases fit one bucket per big blind up to 10, then one for every five, and bucket 16 for 40
// and more: 299 / 20 = 14 still falls into 10, 300 / 20 = 15 into 11, 799 / 20 = 39 into 15.
// Losses use the same steps plus 20, so -19 lands in 20 and not in 0.
TEST(OutcomeBucket, ByBigBlindsWithLossesTwentyHigher) {
    struct Case {
        std::int64_t amount;
        int bucket;
    };
    const Case cases[] = {{0, 0},    {19, 0},   {20, 1},   {200, 10}, {280, 10}, {299, 10}, {300, 11},
                          {799, 15}, {800, 16}, {820, 16}, {1000000, 16}, {-19, 20}, {-200, 30},
                          {-300, 31}, {-820, 36}, {std::numeric_limits<std::int32_t>::min(), 36}};
    // The lowest int32 is in the list because its positive counterpart does not fit into 32 bits.
    for (const Case& c : cases) EXPECT_EQ(OutcomeBucket(c.amount, 20), c.bucket) << c.amount;
    // no big blind yet counts as one chip
    EXPECT_EQ(OutcomeBucket(-7, 0), 27);
}

TEST_F(OutcomeStatistics, RecordingCountsAndNormalisingRoundsHalvesToEven) {
    // With 1, 3, 5 and 7 of 16 hands each share ends in exactly one half: 1000 x 1 / 16 = 62.5
    // goes down to the even 62, 187.5 goes up to the even 188.
    for (int i = 0; i < 1; ++i) sim.RecordOutcome(0);
    for (int i = 0; i < 3; ++i) sim.RecordOutcome(-10);
    for (int i = 0; i < 5; ++i) sim.RecordOutcome(300);
    for (int i = 0; i < 7; ++i) sim.RecordOutcome(-820);
    EXPECT_EQ(sim.state.current.total, 16);
    sim.NormalizeHistogram();
    // 62.5, 187.5, 312.5, 437.5 per mille
    EXPECT_EQ(sim.state.current.buckets[0], 62);
    EXPECT_EQ(sim.state.current.buckets[20], 188);
    EXPECT_EQ(sim.state.current.buckets[11], 312);
    EXPECT_EQ(sim.state.current.buckets[36], 438);
    // Normalising turns the buckets into per mille but leaves the total as the number of hands.
    EXPECT_EQ(sim.state.current.total, 16);

    // an empty histogram stays empty instead of dividing by zero
    sim.ClearHistogram();
    sim.NormalizeHistogram();
    for (const std::int32_t b : sim.state.current.buckets) EXPECT_EQ(b, 0);
}

TEST_F(OutcomeStatistics, FileRoundTripsExactlyAndOnlyTheVariantsRowChanges) {
    const Bytes original = patternFile(3);
    ASSERT_TRUE(WriteWholeFile(sim.statisticsFile(), original));
    ASSERT_TRUE(sim.LoadHistograms(sim.statisticsFile()));
    EXPECT_EQ(sim.state.rows[15].total, fileInt(original, 15, 41));
    EXPECT_TRUE(offlineEngineHost().boxes.empty());

    cg->gs.rules.PotLimit = 1;
    EXPECT_EQ(TPokerSimulator::HistogramVariant(), 2);
    // Loading filled the rows and left the current histogram empty, so row 2 is expected to hold
    // zeros except at 5 and 41 once it is stored.
    sim.state.current.buckets[5] = 1000;
    sim.state.current.total = 77;
    sim.StoreHistogram();
    ASSERT_TRUE(sim.SaveHistograms(sim.statisticsFile()));
    const Bytes saved = ReadWholeFile(sim.statisticsFile()).value();
    ASSERT_EQ(saved.size(), 2688u);
    for (int row = 0; row < 16; ++row)
        for (int i = 0; i < 42; ++i) {
            const std::int32_t want = row != 2 ? fileInt(original, row, i) : i == 5 ? 1000 : i == 41 ? 77 : 0;
            ASSERT_EQ(fileInt(saved, row, i), want) << "row " << row << " index " << i;
        }

    // split limit goes before pot limit
    cg->gs.rules.SplitLimit = 1;
    EXPECT_EQ(TPokerSimulator::HistogramVariant(), 1);
    cg->gs.rules.SplitLimit = cg->gs.rules.PotLimit = 0;
    EXPECT_EQ(TPokerSimulator::HistogramVariant(), 0);
}

TEST_F(OutcomeStatistics, AShortOrLongFileIsRefusedAndTheRowsStay) {
    ASSERT_TRUE(WriteWholeFile(sim.statisticsFile(), patternFile(1)));
    ASSERT_TRUE(sim.LoadHistograms(sim.statisticsFile()));
    const TSimulatorState before = sim.state;
    for (const std::size_t size : {std::size_t(0), std::size_t(2687), std::size_t(2689), std::size_t(168)}) {
        offlineEngineHost().reset();
        ASSERT_TRUE(WriteWholeFile(sim.statisticsFile(), Bytes(size, 0x11)));
        EXPECT_FALSE(sim.LoadHistograms(sim.statisticsFile())) << size;
        // Comparing the whole state also catches rows that were partly overwritten before the size
        // was refused.
        EXPECT_EQ(std::memcmp(&sim.state, &before, sizeof before), 0) << size;
        ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
        const std::string& text = offlineEngineHost().boxes[0].text;
        EXPECT_NE(text.find(std::to_string(size) + " Bytes statt 2688"), std::string::npos) << text;
    }
    // a missing file is no error: the rows stay and nothing is said
    offlineEngineHost().reset();
    // A missing and a damaged file both return false; the message box is the difference.
    EXPECT_FALSE(sim.LoadHistograms(dir / "none.txt"));
    EXPECT_EQ(std::memcmp(&sim.state, &before, sizeof before), 0);
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
    // a file that cannot be written is said, and no file appears
    EXPECT_FALSE(sim.SaveHistograms(dir / "missing/sim.txt"));
    EXPECT_FALSE(FileExists(dir / "missing/sim.txt"));
    EXPECT_EQ(offlineEngineHost().boxes.size(), 1u);
}

TEST_F(OutcomeStatistics, SeriesEndsStoreTheirOwnPerMilleRows) {
    ASSERT_TRUE(WriteWholeFile(sim.statisticsFile(), patternFile(9)));
    for (int series = 1; series <= 2; ++series) {
        SCOPED_TRACE(series);
        // 25 chips are 1 big blind, bucket 1, in 3 of 4 hands: 750. The loss of 500 is 25 big
        // blinds, 10 + 15 / 5 + 20 = bucket 33, in 1 of 4 hands: 250.
        for (int i = 0; i < 3; ++i) sim.RecordOutcome(25);
        sim.RecordOutcome(-500);
        sim.StoreSeriesStatistics();
        const Bytes saved = ReadWholeFile(sim.statisticsFile()).value();
        ASSERT_EQ(saved.size(), 2688u);
        // the second series counts from zero again, not on top of the per-mille values
        EXPECT_EQ(fileInt(saved, 0, 1), 750);
        EXPECT_EQ(fileInt(saved, 0, 33), 250);
        EXPECT_EQ(fileInt(saved, 0, 41), 4);
        // The test does not load the file into the simulator, so the other rows survive only if
        // the series end reads it before writing.
        for (int row = 1; row < 16; ++row) EXPECT_EQ(fileInt(saved, row, 0), fileInt(patternFile(9), row, 0));
        EXPECT_EQ(sim.state.current.total, 0);
    }
}

TEST_F(OutcomeStatistics, AnEmptyHistogramAlwaysDrawsZero) {
    RandSeed(5);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(sim.DrawOutcome(), 0);
}

TEST_F(OutcomeStatistics, DrawnResultsStepByStep) {
    using R = RandomScript;
    // bucket 2 for r below 0.3, 12 below 0.5, 20 below 0.7, 23 up to 1
    TSimHistogram h{};
    h.buckets[2] = 300;
    h.buckets[12] = 200;
    h.buckets[20] = 200;
    h.buckets[23] = 300;
    struct Case {
        const char* what;
        int hand;
        int bigBlind;
        std::vector<double> draws;
        std::int32_t result;
    };
    // The first draw picks the bucket, and the number of draws after it depends on the bucket and
    // the hand: for the same bucket, hands 5 and 12 ask once more than hand 0. The damping divides
    // in whole numbers, so the first case runs 843, 421, 210, 52.
    const Case cases[] = {
        // 2 (1 + 20) = 42, 42 x 20 + 3 = 843, halved above 4 BB, halved, quartered
        {"win, every damping", 0, 20, {0.1, R::pick(1, 2), R::pick(0, 2), R::pick(3, 5), 0.1, 0.5, 0.9}, 52},
        {"win, kept whole", 0, 20, {0.1, R::pick(0, 2), R::pick(0, 2), R::pick(0, 5), 0.05, 0.2, 0.2}, 400},
        {"six in seven are zero", 0, 20, {0.1, R::pick(0, 2), R::pick(0, 2), R::pick(0, 5), 0.5, 0.9, 0.9}, 0},
        {"early hands drop half", 5, 20, {0.1, R::pick(0, 2), R::pick(0, 2), R::pick(0, 5), 0.05, 0.6, 0.2, 0.2}, 0},
        {"early hands keep half", 12, 20, {0.1, R::pick(0, 2), R::pick(0, 2), R::pick(0, 5), 0.05, 0.4, 0.2, 0.2}, 400},
        // 2 + 5 x 20 x 12 + 10 x 20 = 1402, halved above 4 BB
        {"large win", 0, 20, {0.4, R::pick(2, 5), 0.1, 0.2, 0.2}, 701},
        // a loss under one big blind is no win of 110 big blinds
        {"small loss", 0, 20, {0.6, 0.1, 0.9, 0.9}, 0},
        // 3 x 20 = 60, 60 x 20 + 4; the damping never changes a loss
        {"loss", 0, 20, {0.8, R::pick(0, 2), R::pick(0, 2), R::pick(4, 5), 0.1, 0.9, 0.9}, -1204},
        // 10 (1 + 100000) (1 + 100000) is far beyond 32 bits
        {"huge blinds saturate", 0, 100000, {0.1, R::pick(1, 2), R::pick(1, 2), R::pick(0, 5), 0.1, 0.2, 0.2},
         std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim.state.current = h;
        // All the weight lies on bucket 10 here, so the first draw of 0.1 picks it. The product is
        // then about 10 to the power of 11, and the result stops at the int32 maximum.
        if (c.bigBlind == 100000) {
            sim.state.current = TSimHistogram{};
            sim.state.current.buckets[10] = 1000;
        }
        cg->gs.HandsPlayed = c.hand;
        cg->gs.bet.BigBlind = c.bigBlind;
        RandomScript script;
        for (const double d : c.draws) script.push(d);
        EXPECT_EQ(sim.DrawOutcome(), c.result);
        EXPECT_EQ(script.left(), 0u);
    }
}

TEST(OutcomeStatisticsFile, TheBuildsFileHoldsThreePerMilleRows) {
    // Reads what the build wrote, so the build has to have made this file before the test runs.
    const auto bytes = ReadWholeFile(HOLDEM_BUILD_DIR "/game/data/sim.txt");
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), 2688u);
    const auto at = [&](int row, int i) {
        std::int32_t v = 0;
        std::memcpy(&v, bytes->data() + 168 * row + 4 * i, 4);
        return v;
    };
    for (int row = 0; row < 16; ++row) {
        SCOPED_TRACE(row);
        int sum = 0;
        for (int i = 0; i < 41; ++i) {
            EXPECT_GE(at(row, i), 0);
            sum += at(row, i);
        }
        // 500 hands of 8 seats; each of the 41 shares rounds by at most a half
        EXPECT_EQ(at(row, 41), row < 3 ? 4000 : 0);
        if (row < 3) {
            // 41 halves add up to 20.5, so a whole-number sum can be off by 20 at most.
            EXPECT_LE(std::abs(sum - 1000), 20);
        } else {
            EXPECT_EQ(sum, 0);
        }
        // Wins end at bucket 16 and losses run from 20 to 36, so no recorded hand can fall into
        // these.
        for (int i : {17, 18, 19, 37, 38, 39, 40}) EXPECT_EQ(at(row, i), 0) << i;
    }
}

}  // namespace
