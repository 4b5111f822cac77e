// The flight step at a fixed frame rate: style decoding, the flop path, delay, hold,
// arrival order, the hover animation and a frame rate of 0.
#include <cmath>
#include <map>
#include <vector>

#include "tests/table/table_moves_fixture.h"

using namespace hlc;

namespace {

// Builds the expected mask from the numbers that make up a style code. A number missing from the
// table makes at() throw, so a mistyped case fails instead of passing with a part left out.
std::uint32_t partsOf(std::initializer_list<int> values) {
    static const std::map<int, std::uint32_t> flag = {
        {65792, fpDip},      {32896, fpSwing}, {8224, fpArc},  {4112, fpDrawn4112}, {2056, fpDrawn2056},
        {1024, fpTurnEarly}, {512, fpRoll},    {256, fpToss},  {128, fpBendBack},   {64, fpSide},
        {32, fpLift},        {2, fpBendX},     {1, fpBendY}};
    std::uint32_t parts = 0;
    for (int v : values) parts |= flag.at(v);
    return parts;
}

}  // namespace

// The codes are sums of parts, and some parts share bits with smaller ones: 65792 is 65536 + 256,
// and 8224 is 8192 + 32. So 74017 = 65792 + 8224 + 1 must not report the parts for 256 or 32,
// while 74305, which is 288 more, must report both. Testing single bits cannot tell these apart;
// the large parts have to be taken off first.
TEST(CardFlight, EveryComposedStyleDecodesIntoItsParts) {
    struct Case {
        int code;
        std::uint32_t parts;
    } cases[] = {
        {0, 0},
        {353, partsOf({256, 64, 32, 1})},
        {35977, partsOf({32896, 2056, 1024, 1})},
        {4209, partsOf({4112, 64, 32, 1})},
        {5233, partsOf({4112, 1024, 64, 32, 1})},
        {5234, partsOf({4112, 1024, 64, 32, 2})},
        {5361, partsOf({4112, 1024, 128, 64, 32, 1})},
        {5362, partsOf({4112, 1024, 128, 64, 32, 2})},
        {8224, partsOf({8224})},
        {8225, partsOf({8224, 1})},
        {8226, partsOf({8224, 2})},
        {8353, partsOf({8224, 128, 1})},
        {8354, partsOf({8224, 128, 2})},
        {74017, partsOf({65792, 8224, 1})},
        {74305, partsOf({65792, 8224, 256, 32, 1})},
        {12849, partsOf({8224, 4112, 512, 1})},
        {12978, partsOf({8224, 4112, 512, 128, 2})},
        {3337, partsOf({2056, 1024, 256, 1})},
        {3338, partsOf({2056, 1024, 256, 2})},
        {3465, partsOf({2056, 1024, 256, 128, 1})},
        {3466, partsOf({2056, 1024, 256, 128, 2})},
        {4625, partsOf({4112, 512, 1})},
        {4626, partsOf({4112, 512, 2})},
        {4753, partsOf({4112, 512, 128, 1})},
        {4754, partsOf({4112, 512, 128, 2})},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeflightstyle(c.code), c.parts) << c.code;
}

TEST_F(TableMoves, FlopCardRisesDipsAndLandsFaceUp) {
    TSpieler& deck = spieler[kDeckStack];
    TKartenObjekt& card = deck.cards[52];
    table.amove(kDeckStack, 52, kBoardStack, 1, 1, 0);
    const TCardPose a = card.pose;
    const TCardPose b = spieler[kBoardStack].cards[1].pose;
    for (double p : {0.1, 0.2, 0.3, 0.5, 0.7, 0.9}) {
        card.flight.progress = float(p);
        // With a step of 0 animcard works out the pose for the progress just set and does not move
        // it on.
        timestep = 0;
        animcard(card);
        // The card's base path waits until progress 0.15 and then runs in a straight line from a
        // to b. At p = 0.5 that is 0.35 / 0.85, about 0.41 of the way.
        const double t = p < 0.15 ? 0 : (p - 0.15) / 0.85;
        const double base = a.z * (1 - t) + b.z * t;
        const double pi = 3.14159;
        // A hump of height 500 over the whole flight, with a wave of 150 taken off after progress
        // 0.2. At p = 0.5 this gives 500 - 106 = 394. The wave changes sign at p = 0.6, so at p =
        // 0.9 it adds 106 to a hump of about 48.
        double shape = 500 * std::pow(std::sin(pi * p), 2);
        if (p > 0.2) shape -= 150 * std::sin((p - 0.2) * 2.5 * pi);
        EXPECT_NEAR(card.flight.z, base + shape, 1e-2) << p;
        EXPECT_NEAR(card.flight.ax, a.ax * (1 - t) + b.ax * t, 1e-3) << p;
    }
    // Back to the start, so that the frame count covers the whole flight: 600 / 22 is about 27
    // frames.
    card.flight.progress = 0;
    const int frames = runFlights();
    EXPECT_NEAR(frames, 600 / 22.0, 2);
    // Landing moves the card from one stack to the other: the board's count goes up, the deck's
    // goes down, and the old record is emptied and stops flying.
    EXPECT_EQ(spieler[kBoardStack].count, 1);
    EXPECT_EQ(deck.count, 51);
    EXPECT_EQ(card.card.value, 0);
    EXPECT_EQ(spieler[kBoardStack].cards[1].pose.ax, 0.0f);
    EXPECT_EQ(card.flight.flying, 0);
}

TEST_F(TableMoves, DelayWaitsAtTheSource) {
    TKartenObjekt& card = spieler[kDeckStack].cards[52];
    const float delay = 0.5f;
    movecard(kDeckStack, 52, kBoardStack, 1, 0, 3, kMoveBoard, delay, 1, 0);
    const double perFrame = 22.0 / 600.0;
    // The delay is used up at the same rate as progress: 0.5 / (22 / 600) = 13.6, so 14 ticks. The
    // tick that uses up the rest does not move the card yet; the fifteenth starts it.
    const int waiting = int(std::ceil(delay / perFrame));
    for (int i = 0; i < waiting; ++i) animtick();
    EXPECT_EQ(card.flight.progress, 0.0f);
    EXPECT_EQ(card.flight.started, 0);
    EXPECT_NEAR(card.flight.z, card.pose.z, 1e-4);  // still at the source
    animtick();
    EXPECT_EQ(card.flight.started, 1);
    EXPECT_GT(card.flight.progress, 0.0f);
}

TEST_F(TableMoves, HoldStaysBeforeTheEndAndReportsOnce) {
    TKartenObjekt& card = spieler[kDeckStack].cards[52];
    movecard(kDeckStack, 52, kBoardStack, 1, 0, 3, kMoveBoard, 0, 1, 0.3f);
    int held = 0;
    // The limit of 200 ticks ends the loop even if the move never leaves the queue; the count
    // checks after it then fail.
    for (int i = 0; i < 200 && movequeue.count > 0; ++i) {
        animtick();
        if (card.flight.flying && card.flight.progress > 0.9999f) {
            // While it is held the progress is pinned just below 1, so the move does not yet count
            // as finished and nothing is reported.
            EXPECT_FLOAT_EQ(card.flight.progress, 0.99998f);
            EXPECT_EQ(movesdone.count, 0);
            ++held;
        }
    }
    // 0.3 / (22 / 600) is about 8.2, so the card is held for 9 frames.
    EXPECT_EQ(held, int(std::ceil(0.3 / (22.0 / 600.0))));
    EXPECT_EQ(movequeue.count, 0);
    EXPECT_EQ(movesdone.count, 1);
    // One more tick with an empty queue, to show that the arrival is not reported a second time.
    animtick();
    EXPECT_EQ(movesdone.count, 1);
}

TEST_F(TableMoves, ArrivalsOfOneTickReportInWalkOrder) {
    // Seat 3 holds one queen, and its target layout in spieler2 is already empty, as it will be
    // once the card has been played.
    spieler[3].count = 1;
    spieler[3].cards[1].card = makecard(kQueen, 2);
    spieler2[3].count = 0;
    // the deck's move is queued first, but the tick walks the seats before the piles
    movecard(kDeckStack, 52, kBoardStack, 1, 0, 3, kMoveBoard, 0, 1, 0);
    movecard(3, 1, kBoardStack, 2, 1, 2, kMovePlay, 0, 0, 0);
    // The order can be compared only if both cards land in the same tick. Neither has a delay, so
    // equal speeds are enough for that.
    EXPECT_EQ(spieler[3].cards[1].flight.speed, spieler[kDeckStack].cards[52].flight.speed);
    runFlights();
    ASSERT_EQ(movesdone.count, 2);
    // The entries of movesdone are counted from 1, not from 0.
    EXPECT_EQ(movesdone.entries[1].fromStack, 3);
    EXPECT_EQ(movesdone.entries[2].fromStack, kDeckStack);
    EXPECT_EQ(spieler[kBoardStack].count, 2);
    EXPECT_TRUE(spieler[kBoardStack].cards[2].card.sameCard(makecard(kQueen, 2)));
    EXPECT_EQ(spieler[3].count, 0);  // the seat takes its target layout's count
}

TEST_F(TableMoves, LoweringBeforeFullyRaisedKeepsProgress) {
    spieler[1].count = 2;
    TKartenObjekt& card = spieler[1].cards[2];
    setcardupdown(card, true, 1, 2);  // a resting card is not lowered
    EXPECT_EQ(card.flight.flying, 0);
    setcardupdown(card, false, 1, 2);
    for (int i = 0; i < 3; ++i) animtick();
    const float raised = card.flight.progress;
    // Three ticks of 8 / 60 make 0.4. The height runs at twice the progress, so y is -40 * 0.8 =
    // -32, not yet the full -40.
    EXPECT_NEAR(raised, 3 * 8 / 60.0, 1e-5);
    EXPECT_NEAR(card.flight.y, -40 * 2 * 8 / 60.0, 1e-4);
    setcardupdown(card, true, 1, 2);
    // Turning round changes the direction and nothing else. If progress started again, the card
    // would jump from its current height.
    EXPECT_EQ(card.flight.progress, raised);
    EXPECT_EQ(card.flight.phase, 1);
    animtick();
    EXPECT_NEAR(card.flight.progress, raised - 8 / 60.0, 1e-5);
    // From 0.4 the way down takes three ticks in all. The extra ones show that progress stops at 0
    // and does not go below it.
    for (int i = 0; i < 5; ++i) animtick();
    EXPECT_EQ(card.flight.progress, 0.0f);
    EXPECT_EQ(card.flight.flying, 0);

    // fully raised, it bobs
    setcardupdown(card, false, 1, 2);
    // Ten ticks are more than the rise needs, so the card is past phase 1 and stays near the full
    // height.
    for (int i = 0; i < 10; ++i) animtick();
    EXPECT_EQ(card.flight.phase, 2);
    EXPECT_NEAR(card.flight.y, -40, 1e-4);
}

// Until the first frame-rate measurement the step is 0 and every card waits.
TEST_F(TableMoves, FrameRateZeroHoldsEveryCard) {
    setheadlessfps(0);
    TKartenObjekt& card = spieler[kDeckStack].cards[52];
    // Two kinds of motion are tried, a queued move with a delay and a raised seat card. The delay
    // must not run down either, and the move must stay in the queue to start later.
    movecard(kDeckStack, 52, kBoardStack, 1, 0, 3, kMoveBoard, 0.25f, 1, 0);
    spieler[1].count = 1;
    setcardupdown(spieler[1].cards[1], false, 1, 1);
    for (int i = 0; i < 20; ++i) animtick();
    EXPECT_EQ(timestep, 0.0f);
    EXPECT_EQ(card.flight.delay, 0.25f);
    EXPECT_EQ(card.flight.progress, 0.0f);
    EXPECT_EQ(spieler[1].cards[1].flight.progress, 0.0f);
    EXPECT_EQ(movequeue.count, 1);
}

TEST_F(TableMoves, SeatSlideReachesItsPose) {
    TPose target = spieler[4].basePose;
    target.v[0] += 100;
    table.startseatslide(target, 4, 200);
    EXPECT_EQ(spieler[4].slide.active, 1);
    // Forty ticks are an upper limit; the slide has to end by itself and clear its active flag.
    for (int i = 0; i < 40; ++i) animtick();
    EXPECT_EQ(spieler[4].slide.active, 0);
    EXPECT_FLOAT_EQ(spieler[4].basePose.v[0], target.v[0]);
    // The target layout has to get the new pose as well as the live seat, or the two would
    // disagree about where the seat is.
    EXPECT_FLOAT_EQ(spieler2[4].basePose.v[0], target.v[0]);
}

// While the fast simulation runs a betting round, the seats' cards are not stepped; the
// piles still are.
TEST_F(TableMoves, FastSimulationSkipsTheSeatsDuringABettingRound) {
    struct FastShell : ShellService {
        bool fastSimulation() override { return true; }
    } fast;
    // Declared after the service it refers to, so it is destroyed first.
    ScopedService<ShellService> shellSlot(fast);
    spieler[2].count = 1;
    setcardupdown(spieler[2].cards[1], false, 2, 1);
    movecard(kDeckStack, 52, kBoardStack, 1, 0, 3, kMoveBoard, 0, 1, 0);
    // Steps 1 and 7 hold the seats' cards still, 2 and 9 do not. The deck's card gains about 0.037
    // a tick, so after four rows it is still in flight and can be compared in every one of them.
    struct Case {
        int step;
        bool seatsStep;
    } cases[] = {{1, false}, {7, false}, {2, true}, {9, true}};
    for (const Case& c : cases) {
        cg->gs.StepCounter = c.step;
        const float seat = spieler[2].cards[1].flight.progress;
        const float pile = spieler[kDeckStack].cards[52].flight.progress;
        animtick();
        EXPECT_EQ(spieler[2].cards[1].flight.progress > seat, c.seatsStep) << c.step;
        EXPECT_GT(spieler[kDeckStack].cards[52].flight.progress, pile) << c.step;
        // Each row starts the raised card from 0 again, so that a step shows as growth and is not
        // hidden by a card that is already up.
        spieler[2].cards[1].flight.progress = 0;
    }
}
