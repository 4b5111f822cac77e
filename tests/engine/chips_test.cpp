// The chip model: types, columns, bank fill, money, exact payouts, saved counts, the cap.
#include <gtest/gtest.h>

#include <cstring>

#include "chip_test_support.h"
#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"

using namespace hlc;

namespace {

// Each test starts with an empty table for four seats and a filled bank. The money checks on
// places 2, 3 and the pot rely on those places starting with no chips.
class ChipModel : public ::testing::Test {
protected:
    void SetUp() override {
        FourSeatChipTable();
        // Set before the places are initialised, because the bank's fill is worked out from
        // StartMoney and the seat count: 100 with four seats gives 87, 86, 24, 16 and 5 chips.
        cg->gs.rules.StartMoney = 100;
        for (int p = 1; p <= 10; ++p) InitPlace(p, p != kPlaceBank, 6);
    }
    // The seat count is a global that outlives the fixture, so it goes back to 0.
    void TearDown() override { anzspieler = 0; }
    int count(int place, int type) { return ChipPlaces[place].stacks[type].count; }
};

}  // namespace

TEST_F(ChipModel, TypeTables) {
    struct Case {
        int type, value, order;
    } cases[] = {{0, 1, 1}, {1, 5, 2}, {2, 10, 3}, {3, 25, 4}, {4, 100, 5}, {6, 0, 10}};
    for (auto c : cases) {
        EXPECT_EQ(ChipValue(c.type), c.value);
        EXPECT_EQ(ChipOrder(c.type), c.order);
        EXPECT_EQ(ChipTypeOfOrder(c.order), c.type);
        // The way back from value to type is checked for the five money types only. A marker chip
        // carries a negative value of its own, such as -111, and not the table's 0.
        if (c.type <= 4) {
            EXPECT_EQ(ChipTypeOfValue(c.value), c.type);
        }
    }
    EXPECT_EQ(ChipTypeOfValue(-111), kMarkerType);
    EXPECT_EQ(ChipTypeOfValue(7), kNoChipType);
    EXPECT_EQ(ChipTypeOfOrder(6), kNoChipType);
    EXPECT_EQ(ChipTypeBelow(3), 2);
    EXPECT_EQ(ChipTypeBelow(0), kNoChipType);
}

// Both inputs matter: at 500 start chips, going from eight seats to two cuts the ones from 163 to
// 53, while the hundreds stay at 14.
TEST_F(ChipModel, BankFillByStartChipsAndSeats) {
    struct Case {
        int startMoney, seats;
        int fill[5];
    } cases[] = {{100, 4, {87, 86, 24, 16, 5}},
                 {200, 8, {136, 129, 111, 21, 6}},
                 {500, 8, {163, 138, 128, 100, 14}},
                 {500, 2, {53, 42, 62, 40, 14}}};
    for (auto c : cases) {
        anzspieler = c.seats;
        cg->gs.rules.StartMoney = c.startMoney;
        // SetUp has already filled the bank, so these exact counts also show that InitPlace
        // replaces a place's chips and does not add to them.
        InitPlace(kPlaceBank, false, 6);
        for (int t = 0; t <= 4; ++t) EXPECT_EQ(count(kPlaceBank, t), c.fill[t]) << c.startMoney << " type " << t;
        ASSERT_EQ(count(kPlaceBank, kMarkerType), 3);
        const auto& m = ChipPlaces[kPlaceBank].stacks[kMarkerType].chips;
        EXPECT_EQ(m[0].value, kDealerButton);
        EXPECT_EQ(m[1].value, kSmallBlindButton);
        EXPECT_EQ(m[2].value, kBigBlindButton);
    }
}

// The place holds 3 x 25 + 2 x 5 = 85. Until the flying 25 lands, its money still counts for seat
// 3; without that, a seat's money would dip during each move.
TEST_F(ChipModel, PlaceMoneyCountsChipsInFlight) {
    AddChips(3, 3, 3, -1);
    AddChips(3, 1, 2, -1);
    EXPECT_EQ(PlaceMoney(3), 85);
    ChipMove(3, kPlacePot, 1, selMAX, false, 25);
    animhandler.PumpChipMoves();
    EXPECT_EQ(animhandler.activeFlights, 1);
    EXPECT_EQ(PlaceMoney(3), 85);
    EXPECT_EQ(StackCount(3, 3), 2);  // resting only
    // Asked for no particular type, StackCount returns money and not a number of chips: 2 x 25 + 2
    // x 5 = 60 at rest.
    EXPECT_EQ(StackCount(3, kNoChipType), 60);
    EXPECT_FALSE(SeatBusted(3));     // the game has not started
    cg->gs.bet.BigBlind = 100;
    EXPECT_FALSE(SeatBusted(3));
    cg->gs.HandsPlayed = 1;
    EXPECT_TRUE(SeatBusted(3));
}

// Indexes count from 0. Seat 3's tens stand 66 to a column, while the pot, the bank and a seat's
// hundreds use 33. The row is what remains within the column: pot index 40 gives 40 - 33 = 7, seat
// index 140 gives 140 - 132 = 8.
TEST_F(ChipModel, ColumnsAndRows) {
    struct Case {
        int place, type, index, column;
    } cases[] = {{3, 2, 65, 0},  {3, 2, 66, 1},  {3, 2, 132, 2}, {kPlaceBank, 2, 66, 2}, {kPlaceBank, 2, 32, 0},
                 {kPlacePot, 0, 33, 1}, {1, 4, 33, 1}, {1, 4, 66, 2},
                 {2, 4, 66, 1},  // seat 3 is taken: no third column for seat 2's hundreds
                 {4, 4, 66, 2}};  // the last seat has no next seat
    for (auto c : cases) EXPECT_EQ(StackColumn(c.place, c.type, c.index), c.column) << c.place << ":" << c.index;
    EXPECT_EQ(StackRow(40, kPlacePot, false), 7);
    EXPECT_EQ(StackRow(70, kPlacePot, false), 4);
    EXPECT_EQ(StackRow(70, 3, false), 4);
    EXPECT_EQ(StackRow(140, 3, false), 8);
}

// The jitter depends on its arguments alone, so a chip keeps its offset whenever its pose is
// worked out again.
TEST_F(ChipModel, JitterSharesOffsetsInThrees) {
    EXPECT_EQ(ChipJitter(3, 4, 0), ChipJitter(3, 4, 0));
    for (int a = -50; a < 50; ++a) {
        double j = ChipJitter(a, 3, 1);
        EXPECT_GT(j, -1.0);
        EXPECT_LT(j, 1.0);
    }
    AddChips(kPlacePot, 2, 6, -1);
    const auto& c = ChipPlaces[kPlacePot].stacks[2].chips;
    // The bottom chip stands exactly in place, so the first group that shares an offset is only
    // chips 1 and 2; the next is 3 to 5.
    EXPECT_EQ(c[0].pose.v[0], 0.0f);
    EXPECT_EQ(c[1].pose.v[0], c[2].pose.v[0]);
    EXPECT_EQ(c[3].pose.v[0], c[4].pose.v[0]);
    EXPECT_EQ(c[4].pose.v[0], c[5].pose.v[0]);
    // With the jitter strictly between -1 and 1, this component stays between -45 and 9.
    EXPECT_FLOAT_EQ(c[0].pose.v[5], static_cast<float>(27 * ChipJitter(0, kPlacePot, 0) - 18));
    EXPECT_FLOAT_EQ(c[2].pose.v[2], static_cast<float>(2 * 0.015 * 502));
}

// The check pays with the chips as they lie, without making change: 25 + 10 can pay 35 but not 30.
TEST_F(ChipModel, PotPaysExactly) {
    AddChips(kPlacePot, 3, 3, -1);
    cg->gs.sitz[2].Winner = 1;
    cg->gs.sitz[2].AmountWon = 75;
    EXPECT_TRUE(PotPaysExactly());
    ClearTable();
    AddChips(kPlacePot, 3, 1, -1);
    AddChips(kPlacePot, 2, 1, -1);
    cg->gs.sitz[2].AmountWon = 30;
    EXPECT_FALSE(PotPaysExactly());
    cg->gs.sitz[2].AmountWon = 35;
    EXPECT_TRUE(PotPaysExactly());
    // a folded seat's excess comes back from the pot too
    cg->gs.sitz[2].Status = kSeatFolded;
    cg->gs.sitz[2].Winner = 0;
    cg->gs.sitz[2].AmountWon = 30;
    EXPECT_FALSE(PotPaysExactly());
    cg->gs.sitz[2].AmountWon = 35;
    EXPECT_TRUE(PotPaysExactly());
    cg->gs.sitz[2].AmountWon = 0;
    // the payout serves the last seat first: seat 3 would take the 25 that seat 1 needs
    ClearTable();
    AddChips(kPlacePot, 3, 1, -1);
    AddChips(kPlacePot, 2, 3, -1);
    for (int s : {1, 3}) {
        cg->gs.sitz[s].Status = kSeatInHand;
        cg->gs.sitz[s].Winner = 1;
    }
    // The pot is 25 + 3 x 10. Seat 3 is served first and takes the 25 towards its 30, and no ten
    // fits the missing 5. With the amounts swapped, seat 3 takes the 25 and seat 1 the three tens.
    cg->gs.sitz[1].AmountWon = 25;
    cg->gs.sitz[3].AmountWon = 30;
    EXPECT_FALSE(PotPaysExactly());
    cg->gs.sitz[1].AmountWon = 30;
    cg->gs.sitz[3].AmountWon = 25;
    EXPECT_TRUE(PotPaysExactly());
}

TEST_F(ChipModel, SavedCountsRoundTripWhileChipsFly) {
    InitPlace(kPlaceBank, false, 6);
    AddChips(2, 2, 7, -1);
    AddChips(2, 4, 2, -1);
    ChipMove(kPlaceBank, 3, 1, selSINGLE, true, kMarkerValue);  // the top marker flies to seat 3
    ChipMove(2, kPlacePot, 1, selMAX, false, 30);
    animhandler.PumpChipMoves();
    // Three tens for the 30, plus the marker.
    ASSERT_EQ(animhandler.activeFlights, 4);
    TChipCounts saved{};
    SaveChipCounts(saved);
    // A flying chip is saved at its target: of seven tens, four count for seat 2 and three for the
    // pot. A save taken in mid-flight therefore loses no money.
    EXPECT_EQ(saved.places[2].counts[2], 4);
    EXPECT_EQ(saved.places[kPlacePot].counts[2], 3);
    EXPECT_EQ(saved.places[2].counts[4], 2);
    EXPECT_EQ(saved.places[3].counts[kMarkerType], 1);
    EXPECT_EQ(saved.places[3].marker1, kBigBlindButton);
    EXPECT_EQ(saved.places[kPlaceBank].counts[kMarkerType], 2);
    EXPECT_EQ(saved.places[kPlaceBank].marker2, kSmallBlindButton);

    // Drops the flights first, since the saved counts already hold those chips at their targets.
    animhandler.Reset();
    RestoreChipCounts(saved);
    EXPECT_EQ(PlaceMoney(2), 240);
    EXPECT_EQ(PlaceMoney(kPlacePot), 30);
    TChipCounts again{};
    SaveChipCounts(again);
    EXPECT_EQ(std::memcmp(&saved, &again, sizeof saved), 0);
}

// A full stack never drops money: chips change into larger ones at the same place.
TEST_F(ChipModel, AFullStackChangesIntoLargerChips) {
    AddChips(kPlacePot, 0, kChipCap, -1);
    ASSERT_EQ(count(kPlacePot, 0), kChipCap);
    EXPECT_TRUE(AddChips(kPlacePot, 0, 1, -1));
    EXPECT_EQ(PlaceMoney(kPlacePot), kChipCap + 1);
    EXPECT_LE(count(kPlacePot, 0), kChipCap);
    // Five ones were exchanged for one five, which makes room for the new chip and keeps the
    // total.
    EXPECT_EQ(count(kPlacePot, 1), 1);
    EXPECT_TRUE(offlineEngineHost().boxes.empty());

    // Also when every larger stack is full up to the hundreds.
    ClearTable();
    // With the ones to the twenty-fives full, the change has to go up step by step until it
    // reaches the hundreds, which start empty.
    for (int t = 0; t <= 3; ++t) AddChips(3, t, kChipCap, -1);
    const int before = PlaceMoney(3);
    AddChips(3, 0, 10, -1);
    EXPECT_EQ(PlaceMoney(3), before + 10);
    for (int t = 0; t <= 4; ++t) EXPECT_LE(count(3, t), kChipCap);
}

TEST_F(ChipModel, TopVisibleAndCovered) {
    // At 33 to a column, chips 0 to 32 form the first column and 33 to 39 the second, so both 32
    // and 39 are the top of something.
    AddChips(kPlacePot, 2, 40, -1);
    auto& c = ChipPlaces[kPlacePot].stacks[2].chips;
    EXPECT_TRUE(ChipTopVisible(c[32]));   // top of the first column
    EXPECT_TRUE(ChipTopVisible(c[39]));   // top of the stack
    EXPECT_FALSE(ChipTopVisible(c[10]));
    EXPECT_TRUE(ChipCovered(c[10]));
    EXPECT_FALSE(ChipCovered(c[38]));     // one of the two top chips
    // A flying chip no longer hides the one below it, so chip 10 must be drawn although the
    // stack's count has not changed.
    c[11].state = kChipFlying;
    EXPECT_TRUE(ChipTopVisible(c[10]));
    EXPECT_FALSE(ChipCovered(c[10]));
}
