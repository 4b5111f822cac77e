// The case base: building a case, the distance and the search, the learning flow and
// the case file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/pots.h"
#include "engine/services_shell.h"
#include "platform/files.h"
#include "platform/random.h"
#include "players/case_base.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

// Apart from the action, these numbers are what BuildCaseOn must yield for the view in
// BuildsTheCaseAndSaturatesTheExpectedValue, which compares the two cases byte for byte. A change
// here needs a matching change there.
TSituationCase sample() {
    TSituationCase c{};
    c.c0 = 143, c.c1 = 153, c.c2 = 102;
    c.pot = 10, c.SetSum = 2, c.BringSum = 2;
    c.roundCode = 13, c.caution = 173;
    c.ev = 47, c.scaledEv = 1;
    c.seat = 3;
    return c;
}

// Cases made here differ in the action alone, so their raw distances to sample() are equal and a
// search among them is settled by the action weights and the slot order.
TSituationCase withAction(std::int16_t a) {
    TSituationCase c = sample();
    c.action = a;
    return c;
}

class CaseBase : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
    }
    void TearDown() override { offlineEngineHost().reset(); }
    TempFolder folder;
    // Declared after folder because members are initialised in that order and the path comes from
    // it. The tests on this object fill it by hand or call LoadFromFile themselves.
    TClusterer base{folder / "data/brain.txt", false};

    // Overwrites the slots from 0 up and sets the count, but leaves the used and the pending list
    // alone. A test that fills again therefore calls ResetHand before it records.
    void fill(const std::vector<std::int16_t>& actions) {
        base.count = 0;
        for (std::int16_t a : actions) base.cases[base.count++] = withAction(a);
    }
    std::vector<std::int16_t> actions() const {
        std::vector<std::int16_t> v;
        for (int i = 0; i < base.count; ++i) v.push_back(base.cases[i].action);
        return v;
    }
};

}  // namespace

TEST(CaseDistance, EqualCasesAndClamps) {
    RandomScript none;  // strength 2 draws nothing
    const TSituationCase a = sample();
    // Smaller means nearer: equal cases give -1000 at strength 2, and a difference moves the
    // result upward, as the check with c0 at 0 shows further down.
    EXPECT_EQ(CaseDistance(a, a, 2), -1000);
    struct Row {
        const char* name;
        void (*set)(TSituationCase&);
    };
    const Row clamped[] = {
        {"pot above 200", [](TSituationCase& c) { c.pot = 200; }},
        {"EV above 200", [](TSituationCase& c) { c.ev = 200; }},
        {"scaled EV below -200", [](TSituationCase& c) { c.scaledEv = -200; }},
        {"BringSum below 0", [](TSituationCase& c) { c.BringSum = 0; }},
    };
    // Each row goes past the bound that the row of the same index above sits on, so both arrays
    // must keep the same order. A pot of 900 counts as 200 and a BringSum of -40 as 0, which
    // leaves no difference.
    const Row beyond[] = {
        {"pot above 200", [](TSituationCase& c) { c.pot = 900; }},
        {"EV above 200", [](TSituationCase& c) { c.ev = 30000; }},
        {"scaled EV below -200", [](TSituationCase& c) { c.scaledEv = -9000; }},
        {"BringSum below 0", [](TSituationCase& c) { c.BringSum = -40; }},
    };
    for (int i = 0; i < 4; ++i) {
        TSituationCase x = a, y = a;
        clamped[i].set(x);
        beyond[i].set(y);
        EXPECT_EQ(CaseDistance(x, y, 2), -1000) << clamped[i].name;
    }
    TSituationCase far = a;
    far.c0 = 0;
    EXPECT_GT(CaseDistance(a, far, 2), -1000);
    EXPECT_DOUBLE_EQ(CaseTerm(10, 110, 100), 5.0);
}

TEST(CaseDistance, NoiseByStrength) {
    const TSituationCase a = sample();
    {
        // One draw belongs to each addend, in the order written. At 0.1 all six hit, so -1000 +
        // 1395 gives 395.
        RandomScript all{0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
        EXPECT_EQ(CaseDistance(a, a, 1), -1000 + 15 + 40 + 100 + 140 + 300 + 800);
    }
    {
        // Only the first and the fourth draw hit, 0.1 and 0.19, which gives -1000 + 15 + 140 =
        // -845.
        RandomScript some{0.1, 0.9, 0.9, 0.19, 0.9, 0.9};
        EXPECT_EQ(CaseDistance(a, a, 1), -1000 + 15 + 140);
    }
    // Strength 3 moves the other way: the draw of 0.5 makes equal cases look nearer, -1100 instead
    // of -1000.
    RandomScript scale{0.5};
    EXPECT_EQ(CaseDistance(a, a, 3), -1100);
}

TEST_F(CaseBase, SearchWeightsTiesAndTheEmptyBase) {
    RandomScript none;
    base.learnMode = 4;  // so that the used list shows the winning slot
    struct Row {
        std::vector<std::int16_t> stored;
        std::int16_t answer;
        int slot;  // -1: nothing recorded
    };
    // All stored cases equal the question, so each raw distance is -1000 and the weights decide.
    // In the first row the fold stays at -1000, the raise of 5 gets -2000 and the call -3000, and
    // the smallest wins.
    const std::vector<Row> rows = {
        {{-2, 5, -1}, -1, 2},  // x 3 for a call beats x 2 beats x 1 (distances are negative)
        {{-2, 5}, 5, 1},
        {{-2, 7, 7}, 7, 1},    // a tie keeps the earlier slot
        {{-10, -2}, -10, -1},  // slot 0 wins x 2 over the fold's x 1 and is never recorded
    };
    for (const Row& r : rows) {
        fill(r.stored);
        // Without this the entry of the row before would still be in the used list and the count
        // of 1 would be wrong.
        base.ResetHand();
        EXPECT_EQ(base.FindNearestCaseFor(sample(), 2, 4), r.answer);
        if (r.slot < 0) {
            EXPECT_EQ(base.usedCount, 0);
        } else {
            ASSERT_EQ(base.usedCount, 1);
            EXPECT_EQ(base.used[0].index, r.slot);
            EXPECT_EQ(base.used[0].seat, 4);
        }
    }
    // With a count of 0 the search still answers with the action in slot 0, whatever was left
    // there.
    base.count = 0;
    base.cases[0].action = 9;
    EXPECT_EQ(base.FindNearestCaseFor(sample(), 2, 4), 9);
}

TEST_F(CaseBase, UsedListSkipsRepeatsAndStaleEntriesAndStopsAt51) {
    fill(std::vector<std::int16_t>(80, 3));
    base.cases[5].action = kCaseFold;
    base.RecordUsedCase(1, 2);  // not in mode 4
    EXPECT_EQ(base.usedCount, 0);
    base.learnMode = 4;
    // Three refusals: slot 0, a fold, and index 80, which equals the count and so lies one past
    // the last case.
    base.RecordUsedCase(0, 2);
    base.RecordUsedCase(5, 2);
    base.RecordUsedCase(80, 2);
    EXPECT_EQ(base.usedCount, 0);
    // An entry is a pair of slot and seat. The second (1, 2) is a repeat, while (1, 3) is new
    // because another seat followed the same case.
    base.RecordUsedCase(1, 2);
    base.RecordUsedCase(1, 2);
    base.RecordUsedCase(1, 3);
    EXPECT_EQ(base.usedCount, 2);
    // Sixty new slots are offered. The first 49 of them, 10 to 58, bring the list from 2 to 51,
    // and the others are dropped.
    for (int i = 10; i < 70; ++i) base.RecordUsedCase(i, 2);
    EXPECT_EQ(base.usedCount, 51);
}

TEST_F(CaseBase, DeletingMovesTheLastCaseIntoTheHole) {
    fill({-10, 1, 2, 3, 4});
    base.learning = true;
    base.learnMode = 4;
    base.RecordUsedCase(1, 2);
    base.RecordUsedCase(4, 2);
    base.RecordUsedCase(1, 3);
    // Once the last case sits in slot 1, the entry for slot 4 has to follow it there, since index
    // 4 is past the end by then. The base goes from {-10, 1, 2, 3, 4} over {-10, 4, 2, 3} to {-10,
    // 3, 2}, so the order of the cases is not kept.
    base.DeleteUsedCases(2);
    // case 1 goes, case 4 moves into its slot and goes as well, case 3 moves there
    EXPECT_EQ(actions(), (std::vector<std::int16_t>{-10, 3, 2}));
    // Seat 3 had followed the old case in slot 1, where action 3 sits now. Deleting by the bare
    // index would remove a case that seat never used.
    base.DeleteUsedCases(3);  // its case is gone already
    EXPECT_EQ(actions(), (std::vector<std::int16_t>{-10, 3, 2}));

    fill({-10, 1, 2});
    base.ResetHand();
    base.RecordUsedCase(1, 2);
    // Mode 4 and a recorded case are not enough: with learning off nothing is deleted.
    base.learning = false;
    base.DeleteUsedCases(2);
    EXPECT_EQ(base.count, 3);
}

TEST_F(CaseBase, CommitRefusesAtTheLimitAndKeepsThePending) {
    base.learning = true;
    base.learnMode = 1;
    for (int i = 0; i < 10; ++i) base.AddPendingCase(withAction(-1));
    // Ten pending cases would bring 9990 to 10000, and that is refused as a whole. From 9989 they
    // reach 9999 and all go in. After a refusal the pending list stays, so the same cases can be
    // committed later.
    base.count = 9990;
    base.CommitPending(3, true);
    EXPECT_EQ(base.count, 9990);
    EXPECT_EQ(base.pendingCount, 10);
    base.count = 9989;
    base.CommitPending(3, true);
    EXPECT_EQ(base.count, 9999);
    EXPECT_EQ(base.pendingCount, 0);
}

TEST_F(CaseBase, ModeCycleAndPanelText) {
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        base.LearnStep();
        seen.push_back(base.learnMode);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 2, 4, 2, 4}));
    EXPECT_TRUE(base.learning);
    // The text depends on the state the loop left behind, mode 4 with learning on, so the number
    // of steps above matters.
    base.SetPlaying(true);
    base.count = 120;
    EXPECT_EQ(base.PanelText(), "del.comp.loose, playing.in:0.brain:120");
    base.LearnOff();
    base.SetPlaying(false);
    EXPECT_FALSE(base.learning);
    EXPECT_EQ(base.learnMode, 0);
}

// A hand's end through the pot text: mode 1 keeps the winner's cases; mode 4 with
// playing deletes the cases the loser followed.
TEST_F(CaseBase, HandEndLearnsAndForgets) {
    // PotResultText gets no case base passed in. It reaches this one through the service slot,
    // which is taken for the length of the test.
    ScopedService<ClustererService> installed(base);
    anzspieler = cg->SeatCount = 3;
    for (int s = 1; s <= 3; ++s) cg->gs.sitz[s].Status = kSeatInHand;
    cg->gs.sitz[2].Winner = 1;

    fill({-10});
    base.learning = true;
    base.learnMode = 1;
    // Seat 2 comes twice and not in a row, so its cases must be picked out of the whole pending
    // list. They join slot 0 for a count of 3, and the losers' cases are dropped.
    for (int s : {1, 2, 3, 2}) {
        TSituationCase c = withAction(-1);
        c.seat = static_cast<std::int8_t>(s);
        base.AddPendingCase(c);
    }
    std::string text;
    PotResultText(text, false);
    EXPECT_EQ(base.count, 3);
    EXPECT_EQ(base.cases[1].seat, 2);
    EXPECT_EQ(base.cases[2].seat, 2);
    EXPECT_EQ(base.pendingCount, 0);

    fill({-10, 1, 2, 3});
    base.ResetHand();
    base.learnMode = 4;
    base.SetPlaying(true);
    // Only the loser's slot 1 is deleted, and action 3 moves from the end into it. The winner's
    // slot 2 stays.
    base.RecordUsedCase(1, 3);  // the loser
    base.RecordUsedCase(2, 2);  // the winner
    PotResultText(text, false);
    EXPECT_EQ(actions(), (std::vector<std::int16_t>{-10, 3, 2}));
    // The fixture's TearDown does not reset this global, so the test does it for those that
    // follow.
    anzspieler = 0;
}

TEST_F(CaseBase, BuildsTheCaseAndSaturatesTheExpectedValue) {
    TBetView v;
    v.seat = 3, v.inHand = 3, v.seated = 4, v.seatCount = 4, v.actions = 1, v.round = 3;
    v.bb = 10, v.pot = 100, v.setSum = 20, v.poteinsatz = 40, v.bring = 20, v.money = 1000;
    v.raisersAll = 1, v.otherRaises = 1, v.strength = 2;
    TSituationCase c{};
    // Set before the build and expected unchanged after it: BuildCaseOn must leave the action
    // alone.
    c.action = 42;
    {
        RandomScript noise{RandomScript::pick(17, 28)};  // d = 0
        BuildCaseOn(v, 60, 40, c);
    }
    TSituationCase want = sample();
    want.action = 42;
    EXPECT_EQ(std::memcmp(&c, &want, sizeof c), 0);

    // Divided by the 10 in bb this pot is 8000, which is stored as 200. The expected value has to
    // stop at 32767, since a plain cut to 16 bits could turn a huge gain into a loss.
    v.pot = 80000;  // a late tournament pot
    {
        RandomScript noise{RandomScript::pick(17, 28)};
        BuildCaseOn(v, 60, 40, c);
    }
    EXPECT_EQ(c.ev, 32767);
    EXPECT_EQ(c.pot, 200);

    cg->gs.akspi = 3;
    // With 20 already set and nothing demanded, bring is 0 - 20 = -20. That gives two messages,
    // and as the list is counted from SetUp on, the two builds before gave none.
    v.pot = 100, v.poteinsatz = 0, v.bring = -20;
    RandomScript noise{RandomScript::pick(17, 28)};
    BuildCaseOn(v, 60, 40, c);
    const auto& boxes = offlineEngineHost().boxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "ACHTUNG! Fehler: Negative A_BRING.b bei Spieler 3");
    EXPECT_EQ(boxes[1].text, "ACHTUNG! Fehler: Negative BringSum.b bei Spieler 3");
    EXPECT_EQ(c.roundCode, 3);
}

TEST_F(CaseBase, FileRoundTripIsExact) {
    ASSERT_TRUE(MakeDirs(folder / "data"));
    // The file is 10001 slots of 20 bytes followed by a 4-byte count, 200024 bytes in all. The
    // pattern fills the unused slots too, so the comparison at the end proves that they are
    // carried through.
    Bytes image(kCaseFileSize);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const std::int32_t n = 7;
    std::memcpy(image.data() + kCaseFileSize - 4, &n, 4);
    const std::string in = folder / "data/in.txt", out = folder / "data/out.txt";
    ASSERT_TRUE(WriteWholeFile(in, image));
    ASSERT_TRUE(base.LoadFromFile(in));
    EXPECT_EQ(base.count, 7);
    EXPECT_EQ(base.cases[9000].c1, image[9000 * 20 + 1]);  // a slot above the count
    ASSERT_TRUE(base.SaveToFile(out));
    EXPECT_EQ(ReadWholeFile(out), image);
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
}

TEST_F(CaseBase, BadFilesAreRefusedAndKept) {
    ASSERT_TRUE(MakeDirs(folder / "data"));
    struct Row {
        const char* name;
        std::size_t size;
        std::int32_t count;
        bool ok;
    };
    const Row rows[] = {{"short", kCaseFileSize - 1, 1, false},  {"long", kCaseFileSize + 1, 1, false},
                        {"count -1", kCaseFileSize, -1, false},  {"count 10002", kCaseFileSize, 10002, false},
                        {"count 10001", kCaseFileSize, 10001, true}, {"count 0", kCaseFileSize, 0, true}};
    const std::string name = folder / "data/brain.txt";
    for (const Row& r : rows) {
        Bytes image(r.size, 0x11);
        // The short image has room for just 3 bytes of the count, and the minimum keeps the copy
        // inside the buffer.
        std::memcpy(image.data() + kCaseSlots * 20, &r.count, std::min<std::size_t>(4, r.size - kCaseSlots * 20));
        ASSERT_TRUE(WriteWholeFile(name, image));
        offlineEngineHost().reset();
        {
            // Passing true makes the object read the file when it is built and write it back when
            // it is destroyed. The inner block ends its life before the file is read again below.
            TClusterer b(name, true);
            EXPECT_EQ(b.count, r.ok ? r.count : 0) << r.name;
            EXPECT_EQ(offlineEngineHost().boxes.size(), r.ok ? 0u : 1u) << r.name;
            b.count = 1;  // would be written back at the end
        }
        const auto after = ReadWholeFile(name);
        ASSERT_TRUE(after) << r.name;
        EXPECT_EQ(after->size(), r.ok ? kCaseFileSize : r.size) << r.name;
        if (!r.ok) {
            EXPECT_EQ(*after, image) << r.name;
        }
    }
    // a refused file leaves a loaded base as it was
    fill({-10, 4});
    Bytes shortImage(100, 0);
    ASSERT_TRUE(WriteWholeFile(name, shortImage));
    EXPECT_FALSE(base.LoadFromFile(name));
    EXPECT_EQ(actions(), (std::vector<std::int16_t>{-10, 4}));
    EXPECT_NE(offlineEngineHost().boxes.back().text.find("100 Bytes statt 200024"), std::string::npos);
}

TEST_F(CaseBase, MissingFileIsQuietAndAFailedSaveKeepsTheOld) {
    EXPECT_FALSE(base.LoadFromFile(folder / "none.txt"));
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
    // the target is a folder in the way: the write fails, says so and leaves it
    ASSERT_TRUE(MakeDirs(folder / "data/brain.txt/old"));
    // The folder is not empty, so a save that cleared its target first would be noticed by the
    // loss of "old".
    EXPECT_FALSE(base.SaveToFile(folder / "data/brain.txt"));
    ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
    EXPECT_NE(offlineEngineHost().boxes[0].text.find("kann nicht geschrieben werden"), std::string::npos);
    EXPECT_TRUE(DirExists(folder / "data/brain.txt/old"));
}

TEST(MakeBrain, WritesTheSeedOnlyWhereNoCaseFileIs) {
    const std::string tool = std::string(HOLDEM_BUILD_DIR) + "/tools/make_brain";
    TempFolder folder;
    const std::string name = folder / "brain.txt";
    ASSERT_EQ(std::system((tool + " " + name).c_str()), 0);
    {
        // Built on another name, so that what it holds comes from the LoadFromFile call alone.
        TClusterer b(folder / "other.txt", false);
        ASSERT_TRUE(b.LoadFromFile(name));
        EXPECT_EQ(b.count, 1);
        EXPECT_EQ(b.cases[0].action, kCaseRules);
        // The seed is a single kCaseRules case in slot 0, so a fresh base hands the decision to
        // the rules.
        RandomScript none;
        EXPECT_EQ(b.FindNearestCaseFor(sample(), 2, 3), kCaseRules);
    }
    // This text is no valid case file, yet the tool has to leave it alone and still exit with 0:
    // being there is what counts.
    ASSERT_TRUE(WriteWholeFile(name, std::string("learned")));
    ASSERT_EQ(std::system((tool + " " + name).c_str()), 0);
    EXPECT_EQ(ReadTextFile(name), std::string("learned"));
}
