// The room and the table models through the scene's vertex seam: the edge cases of the
// geometry, per model and pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "table/room_models.h"
#include "table/scene_emit.h"
#include "tests/table/scene_test_env.h"

using namespace hlc;

namespace {

// Checks table and room geometry from the vertices that paintpart hands to a recorder, not from
// pixels. A test sets envparam and the geometry detail, records one part in one pass, and compares
// the primitives' textures, counts, positions and alphas. The GL window is shared by the whole
// suite, while the scene state and the texture numbers are set afresh before each test, so a test
// may change them freely.
class RoomModels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_ = std::make_unique<GLTestApp>(128, 96); }
    static void TearDownTestSuite() { app_.reset(); }
    void SetUp() override {
        if (!app_->ok()) GTEST_SKIP() << "no display";
        // Must come before the assignments below, since it replaces envparam with a default one;
        // it also puts the geometry detail back to 3 and the shape to 4:3 after a test that
        // changed them.
        ResetScene(app_->app.get());
        envparam.tbreite = envparam.thoehe = 1;
        envparam.kbreite = 4;
        envparam.bbreite = 4, envparam.bhoehe = 3;
        envparam.wbreite = 6, envparam.whoehe = 1;
        // distinct names, so each primitive shows which texture it drew with
        texOut = 11, texWand = 12, texWandlm = 13, texBoden = 14, texBodenlm = 15;
        // These numbers are not textures loaded here, so TearDown clears the variables and does
        // not call ReleaseEnvTextures, which would pass them to glDeleteTextures.
        texTisch = 16, texTischlm = 17, texTisch2 = 18, texTisch3 = 19, texTischk = 20, texTischk2 = 21;
    }
    void TearDown() override {
        scenerecorder = nullptr;
        clearSceneTextures();
    }
    THLCApplication& app() { return **app_; }

    // Points the global recorder at a local object for one paintpart call. The pointer must be
    // null again before the return, or later drawing would write to a dead object.
    TSceneRecorder record(int part, int pass, bool noedge = false) {
        TSceneRecorder rec;
        scenerecorder = &rec;
        paintpart(part, pass, noedge);
        scenerecorder = nullptr;
        return rec;
    }
    static std::unique_ptr<GLTestApp> app_;
};
std::unique_ptr<GLTestApp> RoomModels::app_;

TEST_F(RoomModels, FloorSpansTheWideScreen) {
    setAspectClass(app().appoptions, AspectClass::k16x9);
    const TSceneRecorder rec = record(kPartRoom, kPassTextured);
    const auto floor = std::find_if(rec.prims.begin(), rec.prims.end(), [](const TScenePrimitive& p) { return p.texture == 14; });
    ASSERT_NE(floor, rec.prims.end());
    float lo = 1e9f, hi = -1e9f;
    for (const TSceneVertex& v : floor->v) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
    EXPECT_NEAR(lo, -3.068f, 1e-4);
    EXPECT_NEAR(hi, 7.972f, 1e-4);
}

TEST_F(RoomModels, RoomPassesDifferInWindowsAndBackdrop) {
    const TSceneRecorder lit = record(kPartRoom, kPassTextured);
    const auto count = [](const TSceneRecorder& r, std::int32_t tex) {
        return std::count_if(r.prims.begin(), r.prims.end(), [&](const TScenePrimitive& p) { return p.texture == tex; });
    };
    EXPECT_EQ(count(lit, texOut), 1);      // both backdrop quads in one primitive
    EXPECT_EQ(count(lit, texTischk2), 2);  // two window frames
    EXPECT_EQ(count(lit, texWand), 5);     // the wall strips around and under the windows

    const TSceneRecorder lm = record(kPartRoom, kPassLightMap);
    ASSERT_EQ(lm.prims.size(), 2u) << "light map: the plain wall and the floor only";
    EXPECT_EQ(lm.prims[0].texture, texWandlm);
    EXPECT_EQ(lm.prims[0].v.size(), 16u);
    EXPECT_EQ(lm.prims[1].texture, texBodenlm);
    // With bbreite 4 and bhoehe 3 set, coordinates up to 1 show that the light map lies once over
    // the floor instead of repeating with the floor texture.
    for (const TSceneVertex& v : lm.prims[1].v) EXPECT_LE(std::max(v.s, v.t), 1.0f) << "repeat 1 x 1";
}

TEST_F(RoomModels, RectangularTopIsTurnedAndShifted) {
    envparam.tableModel = 0;
    const TSceneRecorder rec = record(kPartTable, kPassTextured);
    ASSERT_GE(rec.prims.size(), 2u);
    EXPECT_EQ(rec.prims[0].mode, unsigned(GL_TRIANGLE_FAN));
    EXPECT_NEAR(rec.prims[0].v[0].x, 1.75725f, 1e-5);
    EXPECT_NEAR(rec.prims[0].v[0].y, -1.83469f, 1e-5);
    EXPECT_EQ(rec.prims[1].texture, texTischk) << "the edge band";

    const TSceneRecorder mask = record(kPartTable, kPassMask, true);
    ASSERT_EQ(mask.prims.size(), 1u) << "the mask has no edge band";
    for (const TSceneVertex& v : mask.prims[0].v) EXPECT_FALSE(v.hasTex);
}

TEST_F(RoomModels, TranslucentRoundTable) {
    envparam.tableModel = 1;
    envparam.transparenz = 50;
    const TSceneRecorder rec = record(kPartTable, kPassTextured);
    ASSERT_EQ(rec.prims.size(), 2u);
    float lo = 1, hi = 0;
    // Starts at 1 because vertex 0 is the fan's centre, and the extremes are looked for on the
    // outline.
    for (std::size_t i = 1; i < rec.prims[0].v.size(); ++i) lo = std::min(lo, rec.prims[0].v[i].a), hi = std::max(hi, rec.prims[0].v[i].a);
    EXPECT_NEAR(lo, 0.22f, 0.005f) << "the near side";
    EXPECT_NEAR(hi, 0.84f, 0.005f) << "the far side";
    const TScenePrimitive& band = rec.prims[1];
    EXPECT_EQ(band.mode, unsigned(GL_QUAD_STRIP));
    float deepest = 0;
    for (const TSceneVertex& v : band.v) {
        deepest = std::min(deepest, v.z);
        // The band loses half as much alpha as a divisor of 99 would take: 50 / 198 leaves about
        // 0.747, 50 / 99 would leave 0.495.
        EXPECT_NEAR(v.a, 1 - 50 / 198.0f, 1e-6);
        EXPECT_LT(v.y, -2.1f + 1e-4f) << "the band runs along the near side";
    }
    EXPECT_NEAR(deepest, -0.06f, 1e-6);
}

// Outline vertices: the centre plus the thinned outline; detail outside 1..5 counts 48.
TEST_F(RoomModels, SegmentCountsByGeometryDetail) {
    envparam.tableModel = 1;
    struct Case {
        // Detail 1 gives a fan of 24 vertices and 10 slices, detail 5 gives 81 and 40. Outside
        // 1..5 the round table falls back to 38 vertices, but model 2 draws no primitive at all.
        int detail, fanVertices, slices;
    } cases[] = {{1, 1 + 31 - 8, 10}, {5, 1 + 105 - 25, 40}, {0, 1 + 49 - 12, 0}, {7, 1 + 49 - 12, 0}};
    for (const Case& c : cases) {
        app().appoptions.gdetail = c.detail;
        // Set again in each round, as the slice check below leaves model 2 behind.
        envparam.tableModel = 1;
        const TSceneRecorder round = record(kPartTable, kPassTextured);
        ASSERT_FALSE(round.prims.empty());
        EXPECT_EQ(round.prims[0].v.size(), std::size_t(c.fanVertices)) << "detail " << c.detail;
        envparam.tableModel = 2;
        EXPECT_EQ(record(kPartTable, kPassTextured).prims.size(), std::size_t(c.slices)) << "detail " << c.detail;
    }
}

TEST_F(RoomModels, RailRingsByGeometryDetail) {
    for (auto [detail, rings] : {std::pair{1, 4}, std::pair{5, 9}}) {
        app().appoptions.gdetail = detail;
        for (int model = 3; model <= 7; ++model) {
            envparam.tableModel = model;
            const TSceneRecorder rec = record(kPartTable, kPassTextured);
            ASSERT_GE(rec.prims.size(), 2u);
            // Models 3 to 5 draw a rim between felt and rail and models 6 and 7 do not, so the
            // rail is taken from the back instead of by index.
            const TScenePrimitive& felt = rec.prims.front();
            const TScenePrimitive& rail = rec.prims.back();
            EXPECT_EQ(rail.texture, texTisch3);
            const std::size_t points = felt.v.size() - 1;
            // Each ring takes two vertices per outline point: a felt fan of 25 vertices has 24
            // points, which makes 4 * 2 * 24 = 192 rail vertices at detail 1.
            EXPECT_EQ(rail.v.size(), std::size_t(rings) * 2 * points) << "model " << model << " detail " << detail;
        }
    }
}

// What each poker model draws per pass: felt (fan), rim (strip with texTisch), rail.
TEST_F(RoomModels, PassTableOfThePokerModels) {
    struct Case {
        int model, pass;
        // The numbers are those from SetUp: 16 texTisch, 17 texTischlm, 18 texTisch2, 19
        // texTisch3. An empty list means the model must draw nothing in that pass, as models 6 and
        // 7 in pass 5.
        std::vector<std::int32_t> textures;  // bound texture of each primitive in order
    } cases[] = {
        {3, 0, {18, 16, 19}}, {3, 1, {17, 19}}, {3, 5, {16}},     {3, 6, {18, 16, 19}},
        {4, 0, {18, 16, 19}}, {4, 1, {17, 19}}, {4, 5, {18}},     {4, 6, {18, 16, 19}},
        {5, 0, {18, 16, 19}}, {5, 1, {17, 19}}, {5, 5, {16}},     {5, 6, {18, 16, 19}},
        {6, 0, {16, 19}},     {6, 1, {17, 19}}, {6, 5, {}},       {6, 6, {16, 19}},
        {7, 0, {16, 19}},     {7, 1, {17, 19}}, {7, 5, {}},       {7, 6, {16, 19}},
        {8, 0, {}},           {9, 5, {}},
    };
    for (const Case& c : cases) {
        envparam.tableModel = c.model;
        const TSceneRecorder rec = record(kPartTable, c.pass, c.pass == kPassMask);
        std::vector<std::int32_t> got;
        for (const TScenePrimitive& p : rec.prims) got.push_back(p.texture);
        EXPECT_EQ(got, c.textures) << "model " << c.model << " pass " << c.pass;
    }
}

TEST_F(RoomModels, StadiumTexturesFollowThePass) {
    envparam.tableModel = 5;
    envparam.transparenz = 30;
    const TSceneRecorder lit = record(kPartTable, kPassTextured);
    ASSERT_EQ(lit.prims.size(), 3u);
    // Primitive 1 is the rim, between felt and rail; transparenz 30 leaves 1 - 30 / 99, about
    // 0.697.
    EXPECT_NEAR(lit.prims[1].v[0].a, 1 - 30 / 99.0f, 1e-6) << "the translucent rim";
    const TSceneRecorder lm = record(kPartTable, kPassLightMap);
    for (const TSceneVertex& v : lm.prims[0].v) EXPECT_NEAR(v.a, 1, 1e-6) << "no transparency over the light map";
    const TSceneRecorder depth = record(kPartTable, kPassDepth);
    for (const TScenePrimitive& p : depth.prims)
        for (const TSceneVertex& v : p.v) EXPECT_FALSE(v.hasTex);
}

}  // namespace
