// Flight bookkeeping of the chip-move handler: target slots traded within a pair of
// places, flights dropped in order, departed chips removed in one pass, the early-stopping
// stack count and the eased progress.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chip_test_support.h"
#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "platform/ticks.h"

using namespace hlc;

namespace {

class ChipFlights : public ::testing::Test {
protected:
    void SetUp() override {
        FourSeatChipTable();
        envparam.animSpeed = 3;
        for (int p = 1; p <= 10; ++p) InitPlace(p, true, 6);
        animhandler.lastFrameTick = clock.now();
    }
    void TearDown() override { anzspieler = 0; }

    // A flight already in the air from the top resting chip of a stack to a given slot.
    void flyingAlready(int from, int to, int type, int slot) {
        TChipStapel& st = ChipPlaces[from].stacks[type];
        int idx = st.count - 1;
        while (st.chips[idx].state != kChipResting) --idx;
        ++ChipPlaces[to].stacks[type].incoming;
        animhandler.StartFlight(from, type, idx, to, type, slot, kFlightMove);
    }
    std::vector<int> targets() {
        std::vector<int> v;
        for (int i = 0; i < animhandler.activeFlights; ++i) v.push_back(animhandler.flights[i].tgtIndex);
        return v;
    }
    void expectFlightsFindTheirChips() {
        for (int i = 0; i < animhandler.activeFlights; ++i) {
            const TChipFlight& f = animhandler.flights[i];
            const TChip& c = ChipPlaces[f.srcPlace].stacks[f.srcType].chips[f.srcIndex];
            EXPECT_EQ(c.flight, i);
            EXPECT_EQ(c.state, kChipFlying);
        }
    }

    FakeClock clock{5000};
};

// Each new flight of a pair, in turn, trades slots with the pair's older flights, oldest
// first, whenever theirs is lower: the rule applied one flight at a time.
struct Flight {
    bool samePair;
    int slot;
};
std::vector<int> tradedOneByOne(std::vector<Flight> flights, int firstSlot, int newFlights) {
    for (int k = 0; k < newFlights; ++k) {
        int r = firstSlot + k;
        for (Flight& f : flights)
            if (f.samePair && f.slot < r) std::swap(f.slot, r);
        flights.push_back({true, r});
    }
    std::vector<int> slots;
    for (const Flight& f : flights) slots.push_back(f.slot);
    return slots;
}

}  // namespace

TEST_F(ChipFlights, ABurstOfOnePairTradesSlotsAsOneFlightAtATime) {
    struct Case {
        const char* name;
        std::vector<Flight> older;  // in flight order; samePair false: seat 3 to the pot
        int newFlights;
    } cases[] = {
        {"empty pair", {}, 5},
        {"falling slots below the new ones", {{true, 1}, {true, 0}}, 4},
        {"another pair in between", {{true, 2}, {false, 1}, {true, 0}}, 3},
        {"rising slots", {{true, 0}, {true, 1}}, 3},
        {"older slots above the new ones", {{true, 6}, {true, 2}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        cg->gs.StepState = 2;  // the buy-in starts flights while others are in the air
        AddChips(2, 2, 12, -1);
        AddChips(3, 2, 4, -1);
        for (const Flight& f : c.older) flyingAlready(f.samePair ? 2 : 3, kPlacePot, 2, f.slot);
        const int firstSlot = static_cast<int>(c.older.size());  // pot count 0 + incoming
        for (int k = 0; k < c.newFlights; ++k) ChipMove(2, kPlacePot, 1, selSINGLE, true, 10);
        animhandler.PumpChipMoves();
        ASSERT_EQ(animhandler.activeFlights, static_cast<int>(c.older.size()) + c.newFlights);
        EXPECT_EQ(targets(), tradedOneByOne(c.older, firstSlot, c.newFlights));
        expectFlightsFindTheirChips();
    }
}

TEST_F(ChipFlights, LandedFlightsDropOutAndTheRestKeepTheirOrder) {
    AddChips(2, 1, 6, -1);
    for (int k = 0; k < 6; ++k) ChipMove(2, kPlacePot, 1, selSINGLE, true, 5);
    animhandler.PumpChipMoves();
    ASSERT_EQ(animhandler.activeFlights, 6);
    std::vector<int> slowOnes;
    for (int i = 0; i < 6; ++i) {
        const bool fast = i % 2 == 0 || i == 5;
        animhandler.flights[i].speed = fast ? 1e6f : 0.001f;
        if (!fast) slowOnes.push_back(animhandler.flights[i].tgtIndex);
    }
    clock.advance(40);
    animhandler.AnimateChips();
    ASSERT_EQ(animhandler.activeFlights, 2);
    EXPECT_EQ(int(animhandler.flights[0].tgtIndex), slowOnes[0]);
    EXPECT_EQ(int(animhandler.flights[1].tgtIndex), slowOnes[1]);
    // their chips (4 and 2 of 0..5) moved down past the landed ones below them
    EXPECT_EQ(int(animhandler.flights[0].srcIndex), 1);
    EXPECT_EQ(int(animhandler.flights[1].srcIndex), 0);
    expectFlightsFindTheirChips();
    EXPECT_EQ(ChipPlaces[kPlacePot].stacks[1].count - ChipPlaces[kPlacePot].stacks[1].incoming, 4);
}

TEST_F(ChipFlights, DepartedChipsGoInOnePassAndFlightsFollowTheirChips) {
    AddChips(2, 0, 8, -1);
    AddChips(3, 0, 1, -1);
    TChipStapel& st = ChipPlaces[2].stacks[0];
    animhandler.StartFlight(2, 0, 7, kPlacePot, 0, 0, kFlightMove);
    animhandler.StartFlight(2, 0, 5, kPlacePot, 0, 1, kFlightMove);
    ++st.incoming;
    animhandler.StartFlight(3, 0, 0, 2, 0, 8, kFlightMove);  // flying in above the top
    for (int k : {6, 3, 1}) MarkChipLeft(2, 0, k);
    ASSERT_EQ(ChipPlaces[2].departed, 3);

    RemoveDepartedChips();
    EXPECT_EQ(ChipPlaces[2].departed, 0);
    ASSERT_EQ(st.count, 5);
    for (int i = 0; i < st.count; ++i) {
        EXPECT_EQ(st.chips[i].index, i);
        if (st.chips[i].state != kChipResting) continue;
        TPose pose;
        ChipPose(2, i, 2, pose, false, 0, false);
        for (int v = 0; v < 6; ++v) EXPECT_EQ(st.chips[i].pose.v[v], pose.v[v]) << i;
    }
    EXPECT_EQ(int(animhandler.flights[0].srcIndex), 4);  // was 7, three removed below
    EXPECT_EQ(int(animhandler.flights[1].srcIndex), 3);  // was 5, two removed below
    EXPECT_EQ(int(animhandler.flights[2].tgtIndex), 5);  // was 8, above the old top
    expectFlightsFindTheirChips();
}

TEST_F(ChipFlights, StackCountAtLeastAgreesWithStackCount) {
    AddChips(2, 3, 9, -1);
    TChipStapel& st = ChipPlaces[2].stacks[3];
    st.chips[8].state = kChipFlying;
    st.chips[4].state = kChipPlaceholder;
    st.chips[0].state = kChipLeft;
    for (int k = 0; k < 3; ++k) ChipMove(2, kPlacePot, 1, selSINGLE, true, 25);
    ChipMove(2, kPlacePot, 1, selSINGLE, true, 10);
    ChipMove(2, kPlacePot, 1, selMAX, false, 50);  // not single: not counted
    struct Case {
        int place, type;
    } cases[] = {{2, 3}, {2, 2}, {3, 3}, {2, kNoChipType}};
    auto check = [&](const char* when) {
        for (auto c : cases)
            for (int n = -5; n <= 12; ++n)
                EXPECT_EQ(StackCountAtLeast(c.place, c.type, n), StackCount(c.place, c.type) >= n)
                    << when << " place " << c.place << " type " << c.type << " n " << n;
    };
    EXPECT_EQ(StackCount(2, 3), 6 - 3);
    EXPECT_EQ(StackCount(2, 2), -1);
    check("queued");
    animhandler.queued = 2;  // the queue cut from outside: the counts follow
    EXPECT_EQ(StackCount(2, 3), 6 - 2);
    check("cut");
    EXPECT_TRUE(HasLargerChips(2, 2));
    EXPECT_FALSE(HasLargerChips(2, 3));
}

TEST_F(ChipFlights, EasedProgressFollowsTheFormulaEverywhere) {
    AddChips(2, 2, 1, -1);
    cg->gs.StepState = 2;
    ChipMove(2, kPlacePot, 1, selSINGLE, true, 10);
    animhandler.PumpChipMoves();
    ASSERT_EQ(animhandler.activeFlights, 1);
    TChipFlight& f = animhandler.flights[0];
    ASSERT_EQ(f.kind, kFlightMove);
    f.speed = 0.5f;
    const float step = static_cast<float>(40 / 6000.0);
    for (float p : {0.0f, 0.01f, 0.2f, 0.26f, 0.29f, 0.3f, 0.5f, 0.7f, 0.71f, 0.74f, 0.9f, 0.99f}) {
        f.progress = p;
        const float expected =
            p + step * f.speed *
                    static_cast<float>(std::min(std::sin(3.14159265358979323846 * p) + 0.04 + 0.1 * (1 - p), 0.78));
        clock.advance(40);
        animhandler.AnimateChips();
        ASSERT_EQ(animhandler.activeFlights, 1);
        EXPECT_EQ(animhandler.flights[0].progress, expected) << p;
    }
}
