// Aspect classes, size snap, viewport rule and the wide-screen dialog placement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "framework/aspect_classes.h"
#include "framework/gl_setup.h"
#include "platform/gl.h"
#include "platform/test_gl_context.h"

using namespace hlc;

TEST(AspectClasses, Classification) {
    struct Case {
        int width, height;
        AspectClass want;
    };
    const Case cases[] = {
        {640, 480, AspectClass::k4x3},       {1280, 1024, AspectClass::k5x4},
        {1366, 768, AspectClass::k16x9},     {1024, 600, AspectClass::k1024x600},
        {1280, 800, AspectClass::k16x10},    {1000, 600, AspectClass::k1024x600},
        {1920, 1080, AspectClass::k16x9},    {1000, 700, AspectClass::k4x3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyAspect(c.width, c.height), c.want) << c.width << " x " << c.height;
    EXPECT_EQ(aspectClassInfo(AspectClass::k16x9).offsets[0], 140);
    EXPECT_EQ(aspectClassInfo(AspectClass::k16x10).offsets[2], -20);
    EXPECT_EQ(aspectClassInfo(AspectClass::k1024x600).offsets[1], 89);
}

TEST(AspectClasses, SnapGoesHalfWayToTheClassShape) {
    const SnapSize s = snapToAspect(1000, 700, 1.3333);
    EXPECT_EQ(s.height, 725);
    EXPECT_EQ(s.width, 967);
    // a 16:9 window settles: the snapped size snaps to itself
    const SnapSize w = snapToAspect(1366, 768, 1.7778);
    EXPECT_EQ(w.height, 768);
    EXPECT_EQ(w.width, 1365);
    const SnapSize again = snapToAspect(w.width, w.height, 1.7778);
    EXPECT_EQ(again.width, w.width);
    EXPECT_EQ(again.height, w.height);
    EXPECT_EQ(snapToAspect(0, 0, 1.3333).width, 0);
}

TEST(AspectClasses, Viewport) {
    const ViewportSize five = viewportFor(AspectClass::k5x4, 1280, 1024, 1024, true);
    EXPECT_DOUBLE_EQ(five.aspect, 1.3333);
    EXPECT_EQ(five.fwidth, 1365);
    EXPECT_EQ(five.fheight, 1024);
    EXPECT_EQ(five.vieww, 1280);
    EXPECT_EQ(five.viewh, 1024);

    const ViewportSize wide = viewportFor(AspectClass::k16x9, 1366, 768, 768, true);
    EXPECT_DOUBLE_EQ(wide.aspect, 1.7778);
    EXPECT_EQ(wide.vieww, 1365);
    // full screen keeps the width; the height never exceeds the screen
    const ViewportSize full = viewportFor(AspectClass::k16x10, 1280, 900, 800, false);
    EXPECT_EQ(full.vieww, 1280);
    EXPECT_EQ(full.viewh, 800);
    EXPECT_DOUBLE_EQ(viewportFor(AspectClass::k1024x600, 1024, 600, 768, false).aspect, 1.70667);
}

TEST(AspectClasses, DialogSideAndElementX) {
    EXPECT_EQ(dialogSide(10, 200), DialogSide::left);
    EXPECT_EQ(dialogSide(300, 200), DialogSide::centred);
    EXPECT_EQ(dialogSide(550, 200), DialogSide::right);
    EXPECT_EQ(dialogSide(20, 600), DialogSide::centred);
    const double factor = (4.0 / 3.0) / 1.7778;
    EXPECT_EQ(wideElementX(7, DialogSide::left, 100, factor), 79);
    EXPECT_EQ(wideElementX(7, DialogSide::centred, 100, factor), 75);
    // the framework's own dialogs keep their elements' distance to the right edge
    EXPECT_EQ(wideElementX(5, DialogSide::centred, 785, factor), 790);
}

namespace {

class RealGl : public testing::Test {
protected:
    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d) GTEST_SKIP() << "no display";
    }
};

}  // namespace

TEST_F(RealGl, FixedStateLightsFogAndProjection) {
    TestGLContext gl(64, 48);
    ASSERT_TRUE(gl.ok()) << gl.error();
    applyFixedGlState(false);
    applyFog();
    applyProjection(64, 48, 1.3333);
    applyCamera();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, GL_LEQUAL);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLfloat cutoff = 0, fogEnd = 0;
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    glGetFloatv(GL_FOG_END, &fogEnd);
    EXPECT_FLOAT_EQ(cutoff, 60);
    EXPECT_FLOAT_EQ(fogEnd, 40);
    GLfloat diffuse1[4] = {1, 1, 1, 1};
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse1);
    EXPECT_FLOAT_EQ(diffuse1[0], 0);
    // vertical field of view 35.25 degrees: m[5] = cot(fov / 2)
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_NEAR(m[5], 1.0 / std::tan(35.25 / 2 * M_PI / 180), 1e-4);
    EXPECT_NEAR(m[0], m[5] / 1.3333, 1e-4);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    applyFixedGlState(true);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(RealGl, TestChoosersAndTheShininessClamp) {
    TestGLContext gl(32, 32);
    ASSERT_TRUE(gl.ok()) << gl.error();
    applyFixedGlState(false);
    EXPECT_FLOAT_EQ(materialChooserShininess(1), -1);
    for (int entry = 2; entry <= 8; ++entry) {
        GlTestChoosers c;
        c.material = entry;
        applyGlTestChoosers(c);
        // GL_EMISSION's value 5632 would be refused and leave the shininess unchanged
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "entry " << entry;
        GLfloat front = 0, back = 0;
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &front);
        glGetMaterialfv(GL_BACK, GL_SHININESS, &back);
        EXPECT_FLOAT_EQ(front, 128) << "entry " << entry;
        EXPECT_FLOAT_EQ(back, 128) << "entry " << entry;
    }
    GlTestChoosers off;
    off.cull = 2;
    off.depth = 2;
    off.colmaterial = 5;
    off.blend = 2;
    EXPECT_TRUE(applyGlTestChoosers(off));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLint colourMode = 0;
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &colourMode);
    EXPECT_EQ(colourMode, GL_SPECULAR);
    EXPECT_FALSE(applyGlTestChoosers(GlTestChoosers{}));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const std::string info = glInfoText();
    EXPECT_EQ(info.rfind("GL_DEPTH_BITS=24, GL_STENCIL_BITS=8, GL_ALPHA_BITS=", 0), 0u) << info;
    EXPECT_NE(info.find(", GL_STENCIL_FAIL=7680, "), std::string::npos) << info;  // GL_KEEP
}
