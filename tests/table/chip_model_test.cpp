// The single-chip renderer: its size and segment tables, the pass colours, and the mesh
// as the scene's vertex seam records it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/game_state.h"
#include "table/chip_model_draw.h"
#include "table/scene_emit.h"
#include "tests/table/scene_test_env.h"

using namespace hlc;

namespace {

// Draws single chips into a recorder instead of judging pixels. The window is shared by the suite,
// while the scene and the mirror settings are set again for each test.
class ChipModel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_ = std::make_unique<GLTestApp>(128, 96); }
    static void TearDownTestSuite() { app_.reset(); }
    void SetUp() override {
        if (!app_->ok()) GTEST_SKIP() << "no display";
        ResetScene(app_->app.get());
        envparam.tableScale = 1;
        envparam.gray = 20;
        envparam.reflection = 99;
        envparam.ref_weg = 50;
        // Four distinct ids, so that a recorded primitive tells by its texture whether it is a cap
        // (31, 33) or an edge (32, 34), and whether it belongs to a money chip or a marker.
        texChipsCur = 31, texChipkCur = 32, texChips2 = 33, texChipk2 = 34;
    }
    void TearDown() override {
        // The recorder points to a local variable of record() and must not outlive it.
        scenerecorder = nullptr;
        drawpass = 0;
        clearSceneTextures();
    }
    static TChip chip(int type, int place = 1) {
        TChip c{};
        c.type = static_cast<std::uint8_t>(type);
        c.stackType = c.type;
        c.place = place;
        c.shade = 0.9f;
        c.state = kChipResting;
        c.flight = -1;
        return c;
    }
    // Draws one chip in the given pass and returns the primitives it emitted. The pass and the
    // recorder are globals, so both are put back before returning; otherwise later drawing would
    // still write into rec.
    TSceneRecorder record(TChipDraw d, int pass) {
        TSceneRecorder rec;
        drawpass = pass;
        scenerecorder = &rec;
        DrawChipModel(d, ChipOrder(d.chip.type));
        scenerecorder = nullptr;
        drawpass = 0;
        return rec;
    }
    static void setCents(bool on) { cg->gs.rules.TableChoice = on ? 1 : 0; }  // 1: the euro-cent table
    static std::unique_ptr<GLTestApp> app_;
};
std::unique_ptr<GLTestApp> ChipModel::app_;

// The rim fraction of a recorded vertex from its angle in the chip's plane.
float rimFraction(const TSceneVertex& v) {
    // Turns the angle into a fraction of the circle that starts at -2.7 radians. A point on the +x
    // axis gives 2.7 / 6.2812 = 0.43. Fractions from 0.49 to 0.87 are angles of about 0.38 to
    // 2.76, the arc around +y.
    float f = (std::atan2(v.y, v.x) + 2.7f) / (2 * 3.1406f);
    // Wraps negative values back into 0..1: an angle of -3 gives -0.048, which becomes 0.952.
    f -= std::floor(f);
    return f;
}

TEST_F(ChipModel, RadiusAndThicknessTable) {
    // Money chips follow the table scale, while the markers keep 0.1016 by 0.01476 at 0.9 and at
    // 0.865. On the euro-cent table the size also depends on the type: type 0 is 0.728 of the
    // radius of type 4.
    struct Case {
        bool cents;
        int type;
        float scale, r, h;
    } cases[] = {
        {false, 2, 1.0f, 0.084f, 0.015f},
        {false, 4, 0.9f, 0.084f * 0.9f, 0.015f * 0.9f},
        {true, 3, 0.9f, 0.0984f * 0.942f * 0.9f, 0.0123f * 1.082f * 0.9f},
        {true, 0, 1.0f, 0.0984f * 0.728f, 0.0123f * 0.759f},
        {true, 4, 1.0f, 0.0984f, 0.0123f},
        {true, kMarkerType, 0.9f, 0.1016f, 0.01476f},
        {false, kMarkerType, 0.865f, 0.1016f, 0.01476f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cents " << c.cents << " type " << c.type << " scale " << c.scale);
        // ChipRadius and ChipThickness read the table choice and the scale from globals, so both
        // are set before the calls.
        setCents(c.cents);
        envparam.tableScale = c.scale;
        EXPECT_FLOAT_EQ(ChipRadius(chip(c.type)), c.r);
        EXPECT_FLOAT_EQ(ChipThickness(chip(c.type)), c.h);
    }
}

TEST_F(ChipModel, SegmentsByLevelAndGeometryDetail) {
    // A higher level gives a coarser chip: at geometry 3, level 0 has 20 segments and level 2 has
    // 14. Geometry 0 is not the coarsest, as it gives 48.
    struct Case {
        int level, geometry;
        bool marker;
        int n;
    } cases[] = {{0, 3, false, 20}, {2, 3, false, 14}, {3, 3, true, 12}, {0, 1, false, 10},
                 {1, 5, false, 30}, {3, 1, false, 6},  {0, 0, false, 48}, {2, 6, true, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(ChipSegments(c.level, c.geometry, c.marker), c.n) << c.level << " " << c.geometry;
}

TEST_F(ChipModel, MirrorFadeAndGreyCorrection) {
    envparam.ref_weg = 50, envparam.reflection = 99;
    EXPECT_FLOAT_EQ(ChipMirrorFade(0), 1);
    // The fade falls linearly to 0 at 2.4 * ref_weg = 120, so a distance of 60 gives 1 - 60 / 120
    // = 0.5 and 121 gives 0.
    EXPECT_FLOAT_EQ(ChipMirrorFade(60), 0.5f);
    EXPECT_FLOAT_EQ(ChipMirrorFade(2.4f * 50 + 1), 0);
    envparam.reflection = 0;
    EXPECT_FLOAT_EQ(ChipMirrorFade(0), 0);
    // a reflection distance of 0 shows no mirror image instead of dividing by it
    envparam.reflection = 99, envparam.ref_weg = 0;
    EXPECT_FLOAT_EQ(ChipMirrorFade(10), 0);
    EXPECT_FALSE(std::isnan(ChipMirrorFade(0)));

    envparam.gray = 20;
    // With gray at 20 a shade of 0.5 rises to 0.7, and 0.9 ends at exactly 1.
    EXPECT_FLOAT_EQ(ChipGrayCorrect(0.5f), 0.7f);
    EXPECT_FLOAT_EQ(ChipGrayCorrect(0.9f), 1);
    envparam.gray = 0;  // the limit, not a division by 0
    EXPECT_FLOAT_EQ(ChipGrayCorrect(0.5f), 1);
}

TEST_F(ChipModel, NormalPassDimming) {
    setCents(true);
    // The chip brings its own shade of 0.9. On the euro-cent table the bank multiplies it by 0.88,
    // while the pot leaves it alone.
    EXPECT_FLOAT_EQ(ChipShade(chip(2, kPlaceBank), 0), 0.9f * 0.88f);
    EXPECT_FLOAT_EQ(ChipShade(chip(2, kPlacePot), 0), 0.9f);
    ChipPlaces[3].seatPose.v[0] = 300;
    // A seat dims by the first component of its pose: 300 gives 300 / 600 * 0.15 + 0.85 = 0.925,
    // so the shade is 0.8325.
    EXPECT_FLOAT_EQ(ChipShade(chip(2, 3), 0), 0.9f * (300.0f / 600 * 0.15f + 0.85f));
    app_->app->appoptions.setSw(5, true);  // switch 5 stops the coins' extra dimming
    EXPECT_FLOAT_EQ(ChipShade(chip(2, kPlaceBank), 0), 0.9f * 0.9f);
    // The app outlives this test, so the switch is turned off again.
    app_->app->appoptions.setSw(5, false);
    setCents(false);
    // Ordinary chips take only 0.3 of the shade's distance from 1: 1 - 0.1 * 0.3 = 0.97, times 0.9
    // at the bank. The mirror pass in the next check leaves out the bank's factor.
    EXPECT_FLOAT_EQ(ChipShade(chip(2, kPlaceBank), 0), (1 - 0.1f * 0.3f) * 0.9f);
    EXPECT_FLOAT_EQ(ChipShade(chip(2, kPlaceBank), 3), 1 - 0.1f * 0.3f);
}

TEST_F(ChipModel, MeshPartsByPassAndCover) {
    app_->app->appoptions.gdetail = 3;
    // A covered chip loses one of its two caps. In the normal pass the top remains, because its
    // front rim may still show; in the mirror the bottom remains.
    struct Case {
        const char* name;
        int pass;
        bool covered;
        bool marker;
        int fans, bottomFirst;  // fans recorded; 1 when the first fan is the bottom cap
    } cases[] = {
        {"normal", 0, false, false, 2, 1},  {"covered normal", 0, true, false, 1, 0},
        {"mirror", 3, false, false, 2, 1},  {"covered mirror", 3, true, false, 1, 1},
        {"pick", 1, false, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TChipDraw d;
        d.chip = chip(c.marker ? kMarkerType : 3);
        d.chip.value = 1;
        d.covered = c.covered;
        d.level = c.pass == 3 ? 2 : 0;
        const TSceneRecorder rec = record(d, c.pass);
        int fans = 0, strips = 0;
        // Uses geometry 3 to match the gdetail set above, otherwise the expected cap sizes would
        // not fit the recorded ones.
        const int n = ChipSegments(d.level, 3, c.marker);
        for (const TScenePrimitive& p : rec.prims) {
            if (p.mode == GL_TRIANGLE_FAN) {
                ++fans;
                // The first vertex of a fan is its centre, and z = 0 is the chip's lower face, so
                // this tells bottom from top.
                const bool bottom = p.v[0].z == 0;
                if (fans == 1) {
                    EXPECT_EQ(bottom ? 1 : 0, c.bottomFirst);
                }
                EXPECT_EQ(p.texture, c.marker ? texChips2 : texChipsCur);
                // a full cap has its centre, n points and the closing one
                const bool thinned = c.pass == 3 || (c.covered && !bottom);
                // Caps in the mirror and the covered top may leave out points, so the full count
                // is asked only of the others.
                if (!thinned) {
                    EXPECT_EQ(static_cast<int>(p.v.size()), n + 2);
                }
                if (c.covered && !bottom && c.pass == 0) {
                    // Starts at 1 because the centre has no angle on the rim.
                    for (std::size_t i = 1; i < p.v.size(); ++i) {
                        const float f = rimFraction(p.v[i]);
                        EXPECT_FALSE(f > 0.49f && f < 0.87f) << "covered top at f " << f;
                    }
                }
            }
            if (p.mode == GL_QUAD_STRIP) {
                ++strips;
                EXPECT_EQ(p.texture, c.marker ? texChipk2 : texChipkCur);
                for (const TSceneVertex& v : p.v) {
                    // The edge's far side, about 0.32 to 2.82 radians, must not be emitted, as it
                    // faces away from the viewer.
                    const float f = rimFraction(v);
                    EXPECT_FALSE(f > 0.481f && f < 0.879f) << "far edge point at f " << f;
                }
            }
        }
        EXPECT_EQ(fans, c.fans);
        EXPECT_EQ(strips, 1);
    }
}

TEST_F(ChipModel, MarkerColumnsAndEdgeTexture) {
    TChipDraw d;
    d.chip = chip(kMarkerType);
    d.chip.value = 2;  // small blind: the third column
    const TSceneRecorder rec = record(d, 0);
    for (const TScenePrimitive& p : rec.prims)
        for (const TSceneVertex& v : p.v)
            if (v.hasTex) {
                // Value 2 picks the last of three columns, so s runs from 2/3 to 1. The 1e-5
                // allows for float rounding.
                EXPECT_GE(v.s, 2.0f / 3 - 1e-5f);
                EXPECT_LE(v.s, 1 + 1e-5f);
            }
    // a money chip of order 4 (the 25s) in the fourth of five columns
    d.chip = chip(3);
    const TSceneRecorder rec2 = record(d, 0);
    for (const TScenePrimitive& p : rec2.prims)
        for (const TSceneVertex& v : p.v)
            if (v.hasTex) {
                // The fourth of five columns spans 3/5 to 4/5.
                EXPECT_GE(v.s, 0.6f - 1e-5f);
                EXPECT_LE(v.s, 0.8f + 1e-5f);
            }
}

TEST_F(ChipModel, BandRepeatsTheEdgeDownItsColumn) {
    TChipDraw d;
    d.chip = chip(2);
    d.chip.index = 5;
    d.band = true;
    const int q = StackRow(5, 1, false);
    // At row 0 a band would look like a single chip, with t = 1 and z = 0, and the checks below
    // would prove nothing.
    ASSERT_GT(q, 0);
    const TSceneRecorder rec = record(d, 0);
    bool seen = false;
    for (const TScenePrimitive& p : rec.prims)
        if (p.mode == GL_QUAD_STRIP) {
            seen = true;
            // One strip stands for the chip and the q rows below it: the edge texture repeats q +
            // 1 times while the lower vertex drops by q thicknesses. With q = 1 that is t = 2 and
            // one thickness down.
            EXPECT_FLOAT_EQ(p.v[0].t, static_cast<float>(q + 1));
            EXPECT_FLOAT_EQ(p.v[1].z, -q * ChipThickness(d.chip));
        }
    // Without a strip the loop would have checked nothing and still passed.
    EXPECT_TRUE(seen);
}

TEST_F(ChipModel, FaintMirrorChipIsNotDrawnAndShadowHasNoCaps) {
    TChipDraw d;
    d.chip = chip(1);
    // A height of 125 lies beyond the fade's end at 120, so the mirror chip is fully faded and
    // emits nothing.
    d.chip.pose.v[2] = 2.4f * 50 + 5;
    EXPECT_TRUE(record(d, 3).prims.empty());
    d.chip.pose.v[2] = 0;
    const TSceneRecorder rec = record(d, 2);
    ASSERT_EQ(rec.prims.size(), 1u);
    EXPECT_EQ(rec.prims[0].mode, static_cast<unsigned>(GL_TRIANGLE_STRIP));
    // The strip has two vertices for each segment border, and the first pair is repeated to close
    // the ring: 20 segments give 2 * 21 = 42.
    EXPECT_EQ(rec.prims[0].v.size(), 2u * (ChipSegments(0, 3, false) + 1));
}

}  // namespace
