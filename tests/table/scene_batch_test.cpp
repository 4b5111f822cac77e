// The scene's gathered drawing and the shadow volumes ended on the table: both leave the
// picture as the single draws and the full-length volumes make it, on a small scene of
// their own and on the whole scene fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/card_stacks.h"
#include "engine/chips.h"
#include "framework/aspect_classes.h"
#include "framework/gl_setup.h"
#include "platform/gl.h"
#include "table/scene_batch.h"
#include "table/scene_emit.h"
#include "table/scene_fixture.h"
#include "table/scene_frame.h"
#include "table/shadow_volume.h"
#include "tests/framework/gl_test_app.h"
#include "tests/table/scene_fixture_textures.h"

using namespace hlc;

namespace {

struct PixelDiff {
    int any = 0;  // pixels that differ at all
    int big = 0;  // pixels that differ by more than 8 in a channel
};

PixelDiff compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    PixelDiff d;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        int m = 0;
        for (int k = 0; k < 3; ++k) m = std::max(m, std::abs(a[i + k] - b[i + k]));
        d.any += m > 0;
        d.big += m > 8;
    }
    return d;
}

GLuint solidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    const std::uint8_t px[16] = {r, g, b, 255, std::uint8_t(r / 2), g, b, 255, r, std::uint8_t(g / 2), b, 255, r, g, std::uint8_t(b / 2), 255};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return t;
}

// Opaque and blended primitives of two textures, lit and unlit, under their own
// matrices; the opaque blue one comes after the blended green one and lies behind it.
void smallScene(GLuint red, GLuint green) {
    const auto quad = [](float x, float y, float z, float s) {
        sceneBegin(GL_QUAD_STRIP);
        sceneTexCoord(0, 0), sceneVertex(x - s, y - s, z);
        sceneTexCoord(1, 0), sceneVertex(x + s, y - s, z);
        sceneTexCoord(0, 1), sceneVertex(x - s, y + s, z);
        sceneTexCoord(1, 1), sceneVertex(x + s, y + s, z);
        sceneEnd();
    };
    const auto fan = [](float x, float y, float z, float r) {
        sceneBegin(GL_TRIANGLE_FAN);
        sceneTexCoord(0.5f, 0.5f);
        sceneVertex(x, y, z);
        for (int k = 0; k <= 12; ++k) {
            const float a = k / 12.0f * 6.2831853f;
            sceneColour(0.5f + 0.5f * std::cos(a), 0.8f, 0.6f, 1);
            sceneTexCoord(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
            sceneVertex(x + r * std::cos(a), y + r * std::sin(a), z);
        }
        sceneEnd();
    };
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    for (int i = 0; i < 3; ++i) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(-0.3f + 0.3f * i, 0.1f * i, -2);
        glRotatef(25.0f * i, 0.3f, 1, 0.2f);
        if (i == 1)
            glDisable(GL_LIGHTING);
        else
            glEnable(GL_LIGHTING);
        sceneColour(1, 1, 1, 1);
        sceneBind(static_cast<std::int32_t>(red));
        quad(0, 0, 0, 0.25f);
        sceneBind(static_cast<std::int32_t>(green));
        fan(0, 0, 0.01f, 0.2f);
    }
    glLoadIdentity();
    glEnable(GL_LIGHTING);
    sceneBind(static_cast<std::int32_t>(red));
    sceneColour(1, 0.4f, 0.4f, 1);
    quad(0, -0.2f, -2.5f, 0.5f);  // red, at the back
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    sceneBind(static_cast<std::int32_t>(green));
    sceneColour(0.4f, 1, 0.4f, 0.5f);
    quad(0.1f, -0.2f, -2.1f, 0.3f);  // green, see-through, in front
    glDisable(GL_BLEND);
    sceneBind(static_cast<std::int32_t>(red));
    sceneColour(0.4f, 0.4f, 1, 1);
    quad(0.2f, -0.2f, -2.3f, 0.3f);  // blue, between the two
    sceneColour(0.3f, 0.6f, 0.9f, 0.7f);
    sceneTexCoord(0.25f, 0.75f);
}

struct GlState {
    GLint texture = 0;
    bool lit = false, blended = false, textured = false;
    float colour[4] = {}, tex[4] = {};
    bool operator==(const GlState& o) const {
        for (int k = 0; k < 4; ++k)
            if (colour[k] != o.colour[k] || tex[k] != o.tex[k]) return false;
        return texture == o.texture && lit == o.lit && blended == o.blended && textured == o.textured;
    }
};

GlState readState() {
    GlState s;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
    s.lit = glIsEnabled(GL_LIGHTING), s.blended = glIsEnabled(GL_BLEND), s.textured = glIsEnabled(GL_TEXTURE_2D);
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, s.tex);
    return s;
}

}  // namespace

TEST(SceneBatch, GathersIntoFewDrawsThePictureAndStateOfTheSingleDraws) {
    GLTestApp gl(160, 120);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    const GLuint red = solidTexture(250, 60, 40), green = solidTexture(40, 230, 90);
    TSceneBatch batch;
    const auto draw = [&](bool gathered) {
        gl.clear(0.2f, 0.2f, 0.2f);
        if (gathered) {
            TSceneBatchScope scope(batch);
            smallScene(red, green);
        } else {
            smallScene(red, green);
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return gl.pixels();
    };
    const std::vector<std::uint8_t> single = draw(false);
    const GlState after = readState();
    const std::vector<std::uint8_t> gathered = draw(true);
    EXPECT_TRUE(readState() == after) << "the batch leaves the state the single draws leave";
    const PixelDiff d = compare(single, gathered);
    EXPECT_EQ(d.big, 0) << "the blue square stays behind the see-through green one";
    EXPECT_LE(d.any, 160 * 120 / 100) << "no more than rounding";
    EXPECT_EQ(batch.primitives(), 9);
    // lit red strips, lit green fans, the unlit strip and fan, the blended strip and the
    // blue strip after it
    EXPECT_EQ(batch.drawCalls(), 6);
    GLuint textures[2] = {red, green};
    glDeleteTextures(2, textures);
}

TEST(SceneBatch, ClosedScopeSendsAtOnceAndSwitchedOffGathersNothing) {
    GLTestApp gl(64, 48);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    TSceneBatch batch;
    {
        TSceneBatchScope scope(batch);
        EXPECT_EQ(scenebatch, &batch);
        EXPECT_TRUE(batch.isOpen());
    }
    EXPECT_EQ(scenebatch, nullptr);
    EXPECT_FALSE(batch.isOpen());
    EXPECT_EQ(batch.drawCalls(), 0);
    scenebatching = false;
    {
        TSceneBatchScope scope(batch);
        EXPECT_EQ(scenebatch, nullptr);
    }
    scenebatching = true;
}

namespace {

// A square outline at height z in the table frame with its points pushed away from a
// light at (0, 0, lz), as the casters push them: far = 11 p - 10 light.
TShadowVolume square(float z, float lz) {
    TShadowVolume v;
    const float pts[5][2] = {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}, {-0.1f, -0.1f}};
    for (const auto& p : pts) v.add(p[0], p[1], z, 11 * p[0], 11 * p[1], 11 * z - 10 * lz);
    return v;
}

}  // namespace

TEST(ShadowVolume, EndsOnThePlaneWithACapOrKeepsItsFullLength) {
    GLTestApp gl(64, 48);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    const auto record = [](TShadowVolume v, bool withPlane) {
        if (withPlane)
            SetShadowPlane();
        else
            ClearShadowPlane();
        tableframe();
        readmodelview();
        TSceneRecorder rec;
        scenerecorder = &rec;
        v.emit(GL_QUAD_STRIP, modelviewbuf);
        scenerecorder = nullptr;
        ClearShadowPlane();
        return rec;
    };
    // a light above: every ray reaches the plane below the cloth
    const TSceneRecorder ended = record(square(0.3f, 2), true);
    ASSERT_EQ(ended.prims.size(), 2u);
    ASSERT_EQ(ended.prims[0].v.size(), 10u);
    for (std::size_t i = 1; i < 10; i += 2) EXPECT_NEAR(ended.prims[0].v[i].z, kShadowFloor, 1e-5) << i;
    const TScenePrimitive& cap = ended.prims[1];
    EXPECT_EQ(cap.mode, static_cast<unsigned>(GL_POLYGON));
    ASSERT_EQ(cap.v.size(), 5u);
    // the far points go out along the rays from the light: (x, y) grow by the ratio
    const float k = (2 - kShadowFloor) / (2 - 0.3f);
    EXPECT_NEAR(ended.prims[0].v[1].x, -0.1f * k, 1e-5);
    // the cap turns against the sides' way round as seen from above: a quad strip whose
    // sides face out has its bottom face down
    float area = 0;
    for (std::size_t i = 0; i < cap.v.size(); ++i) {
        const TSceneVertex &p = cap.v[i], &q = cap.v[(i + 1) % cap.v.size()];
        area += p.x * q.y - q.x * p.y;
        EXPECT_NEAR(p.z, kShadowFloor, 1e-5);
    }
    const TSceneVertex &p0 = ended.prims[0].v[0], &f0 = ended.prims[0].v[1], &p1 = ended.prims[0].v[2];
    const float sx = f0.x - p0.x, sy = f0.y - p0.y, sz = f0.z - p0.z, tx = p1.x - p0.x, ty = p1.y - p0.y, tz = p1.z - p0.z;
    const float nx = sy * tz - sz * ty, ny = sz * tx - sx * tz;
    const bool sidesOut = nx * p0.x + ny * p0.y > 0;
    EXPECT_EQ(area < 0, sidesOut) << "cap normal down exactly when the sides face out";

    // a light below the outline, a caster under the plane, or no plane: full length
    for (const auto& [volume, withPlane] : {std::pair{square(0.3f, 0.1f), true}, std::pair{square(-0.5f, 2), true},
                                            std::pair{square(0.3f, 2), false}}) {
        const TSceneRecorder full = record(volume, withPlane);
        ASSERT_EQ(full.prims.size(), 1u);
        EXPECT_EQ(full.prims[0].v.size(), 10u);
        EXPECT_FLOAT_EQ(full.prims[0].v[1].x, -1.1f);
    }
}

namespace {

class FixtureFrame : public ::testing::TestWithParam<int> {};

}  // namespace

// The whole scene with reflection and shadows, at the standard and the high effects
// detail: gathered chips and ended volumes against single draws and full-length volumes.
TEST_P(FixtureFrame, GatheredAndEndedDrawsTheSamePicture) {
    const int w = 1024, h = 768;
    GLTestApp gl(w, h);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    THLCApplication& app = *gl;
    app.LoadText(kHalcynDir);
    app.appoptions.gdetail = 3;
    app.appoptions.tdetail = kSheetDetail;
    app.appoptions.effectsnothigh = GetParam();
    setAspectClass(app.appoptions, AspectClass::k4x3);
    app.aspect = double(w) / h;
    applyProjection(w, h, app.aspect);
    glClearStencil(0);
    ASSERT_TRUE(LoadSceneFixtureTextures(app, kSheetDetail, 6));
    TSceneFixture fixture;
    ASSERT_TRUE(fixture.ready()) << fixture.problem();
    const auto frame = [&](bool fast) {
        scenebatching = shadowplanes = fast;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        paintframe(kEffectsBoth, false);
        scenebatching = shadowplanes = true;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return gl.pixels();
    };
    const std::vector<std::uint8_t> before = frame(false), after = frame(true);
    const PixelDiff d = compare(before, after);
    // rounding, and a few single pixels on the volumes' edges
    EXPECT_LE(d.any, w * h / 1000);
    EXPECT_LE(d.big, 20);
    if (d.any > 0) gl.savePng(GetParam() ? "scene_batch_standard.png" : "scene_batch_high.png");
    clearSceneTextures();
}

INSTANTIATE_TEST_SUITE_P(EffectsDetail, FixtureFrame, ::testing::Values(1, 0));
