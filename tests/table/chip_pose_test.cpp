// Chip poses: the cross-fade's two copies, the arc flight's lift and spin, the low
// detail's straight stacks and the button over a placeholder slot.
#include <gtest/gtest.h>

#include <memory>

#include "engine/chip_animation.h"
#include "engine/game_state.h"
#include "table/chip_pose.h"
#include "tests/table/scene_test_env.h"

using namespace hlc;

namespace {

// One 64 by 48 GL window serves the whole suite, so state that a test changes in the app or the
// chip globals would reach the next one. SetUp therefore resets the scene, the table and the
// animation handler, then lays out place poses whose numbers can be added up by hand.
class ChipPoses : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_ = std::make_unique<GLTestApp>(64, 48); }
    static void TearDownTestSuite() { app_.reset(); }
    void SetUp() override {
        if (!app_->ok()) GTEST_SKIP() << "no display";
        ResetScene(app_->app.get());
        envparam.tableScale = 1;
        ClearTable();
        animhandler.Reset();
        // place p at (100 p, -50 p); no column offsets
        for (int p = 1; p <= 10; ++p) {
            // Seat 2 comes to (200, -100) and the pot, place 10, to (1000, -500). With the column
            // poses below at zero, a chip's drawn x is its place's x plus its own.
            ChipPlaces[p].placePose = TPose{{p * 100.0f, -p * 50.0f, 0, 0, 0, 0}};
            for (int t = 0; t <= 6; ++t) {
                TChipStapel& st = ChipPlaces[p].stacks[t];
                st.basePose = st.column2Pose = st.column3Pose = TPose{};
            }
        }
    }
    // Runs even when an assertion ends a test early, so low detail can't leak into the next test
    // through the shared app.
    void TearDown() override { app_->app->appoptions.effectslow = 0; }
    // A chip of seat 2 in flight 0 to the pot.
    static TChip flying(int kind, float t, float z = 30) {
        // The chip refers to its flight by index 0 in the global animhandler, so a second call
        // overwrites the flight of an earlier chip. Work out the poses of one chip before making
        // the next.
        TChip c{};
        c.type = c.stackType = 2;
        c.place = 2;
        c.shade = 1;
        c.state = kChipFlying;
        c.flight = 0;
        c.pose = TPose{{3, 4, z, 0, 0, 7}};
        TChipFlight& f = animhandler.flights[0];
        f = TChipFlight{};
        f.srcPlace = 2, f.tgtPlace = kPlacePot, f.srcIndex = 0, f.tgtIndex = 0, f.srcType = f.tgtType = 2;
        f.kind = static_cast<std::uint8_t>(kind);
        f.progress = t;
        return c;
    }
    static std::unique_ptr<GLTestApp> app_;
};
std::unique_ptr<GLTestApp> ChipPoses::app_;

TEST_F(ChipPoses, CrossFadeEnds) {
    const float src = 200, dstX = 1000;  // place poses x: seat 2, pot
    struct Case {
        float t;
        int pass;
        int count;
        float firstX, firstAlpha;
    } cases[] = {
        {0, 0, 1, src + 3, 1},          // only the source, opaque
        {1, 0, 1, dstX, 1},             // only the destination, opaque
        {0.5f, 0, 2, src + 3, 1 - (1 + 30.0f / 400) * 0.5f},
        {0.5f, 2, 1, dstX, 1},          // the fading source casts no shadow below 0.6
    };
    // With height 30 and t 0.5 the source's alpha is 1 - 1.075 * 0.5 = 0.4625. That is under the
    // 0.6 shadow limit, so in pass 2 the destination moves up to draw[0].
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " pass " << c.pass);
        const TChipPoses p = ChipDrawPoses(flying(kFlightBank, c.t), c.pass, 0, false, false);
        ASSERT_EQ(p.count, c.count);
        EXPECT_NEAR(p.draw[0].chip.pose.v[0], c.firstX, 1e-3);
        EXPECT_NEAR(p.draw[0].alpha, c.firstAlpha, 1e-5);
    }
    // a destination at height 0 is opaque as soon as the fade starts, and absent at t = 0
    const TChipPoses early = ChipDrawPoses(flying(kFlightBank, 0.01f), 0, 0, false, false);
    ASSERT_EQ(early.count, 2);
    EXPECT_FLOAT_EQ(early.draw[1].chip.pose.v[2], 0);
    EXPECT_FLOAT_EQ(early.draw[1].alpha, 1);
}

TEST_F(ChipPoses, ArcLiftAndSpin) {
    for (int kind : {kFlightMove, kFlightMarker}) {
        SCOPED_TRACE(kind);
        const auto at = [&](float t) { return ChipDrawPoses(flying(kind, t), 0, 0, false, false).draw[0].chip.pose; };
        const TPose a = at(0), b = at(1), mid = at(0.5f);
        EXPECT_NEAR(a.v[2], 30, 1e-3) << "no lift at the start";
        EXPECT_NEAR(b.v[2], 0, 1e-3) << "no lift at the end";
        // The ends average (30 + 0) / 2 = 15, so a lift of 250 puts the chip at height 265
        // halfway.
        EXPECT_NEAR(mid.v[2] - (a.v[2] + b.v[2]) / 2, 250, 1e-2);
        EXPECT_NEAR(b.v[0], 1000, 1e-3);
        // A marker makes one whole turn, so it lands facing the same way as an unturned chip.
        EXPECT_NEAR(b.v[4], kind == kFlightMarker ? -360 : 0, 1e-3);
        EXPECT_NEAR(at(1.5f).v[0], b.v[0], 1e-3) << "progress beyond 1 stays at the end";
    }
}

TEST_F(ChipPoses, LowDetailStraightensAndButtonTakesSlotZero) {
    TChip c{};
    c.type = c.stackType = 1;
    c.place = 3;
    c.index = 4;
    c.state = kChipResting;
    c.flight = -1;
    c.pose = TPose{{6, -5, 48, 0, 0, 33}};
    TPose p = ChipDrawPoses(c, 0, 0, false, false).draw[0].chip.pose;
    EXPECT_FLOAT_EQ(p.v[0], 306);
    EXPECT_FLOAT_EQ(p.v[5], 33);
    // The same chip now loses its own offset (6, -5) and its turn of 33, which leaves the bare
    // place 3 at (300, -150).
    app_->app->appoptions.effectslow = 1;
    p = ChipDrawPoses(c, 0, 0, false, false).draw[0].chip.pose;
    EXPECT_FLOAT_EQ(p.v[0], 300);
    EXPECT_FLOAT_EQ(p.v[1], -150);
    EXPECT_FLOAT_EQ(p.v[2], 48) << "the height stays";
    EXPECT_FLOAT_EQ(p.v[5], 0);
    app_->app->appoptions.effectslow = 0;

    // ChipDrawPoses is handed one chip, yet its answer depends on the slot below, so both chips
    // must sit in the global stack and not in locals.
    TChipStapel& m = ChipPlaces[3].stacks[kMarkerType];
    m.count = 2;
    m.chips[0] = c;
    m.chips[0].type = m.chips[0].stackType = kMarkerType;
    m.chips[0].index = 0;
    m.chips[0].state = kChipPlaceholder;
    m.chips[0].pose = TPose{{11, 12, 0, 0, 0, 0}};
    m.chips[1] = m.chips[0];
    m.chips[1].index = 1;
    m.chips[1].state = kChipResting;
    m.chips[1].pose = TPose{{11, 12, 15, 0, 0, 0}};
    p = ChipDrawPoses(m.chips[1], 0, 0, false, false).draw[0].chip.pose;
    EXPECT_FLOAT_EQ(p.v[2], 0) << "drawn at the empty slot below";
    m.chips[0].state = kChipResting;
    p = ChipDrawPoses(m.chips[1], 0, 0, false, false).draw[0].chip.pose;
    EXPECT_FLOAT_EQ(p.v[2], 15);
    EXPECT_EQ(ChipDrawPoses(m.chips[1], 4, 0, false, false).count, 0) << "nothing in the overlay pass";
}

}  // namespace
