// Drawing primitives and rounded panels: atlas mapping, sprite outlines and alpha, panel
// plans and colours, the turn, and the GL state and matrix the primitives leave.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/panel_geometry.h"
#include "tests/framework/gl_test_app.h"

using namespace hlc;

TEST(AtlasCell, CellsSpansAndTextures) {
    struct Case {
        int code, look;
        bool atlas;
        double cu, cv, du, dv;
    } cases[] = {
        {0, 0, true, 0, 0, 0.125, 0.25},
        {1, 0, true, 0.125, 0, 0.5, 0.25},      // the push button spans four cells
        {5, 0, true, 0.625, 0, 0.125, 0.5},     // the thumb two rows
        {20, 0, true, 0.5, 0.5, 0.125, 0.25},
        {31, 0, true, 0.875, 0.75, 0.125, 0.25},
        {32, 0, false, 0, 0, 1, 1},             // a texture name
        {-1, 0, false, 0, 0, 1, 1},             // a shade
        {5, 4, true, 0.625, 0, 0.125, 0.5},     // the spin look is always a cell
    };
    for (const Case& c : cases) {
        const TAtlasCell a = AtlasCell(c.code, c.look);
        EXPECT_EQ(a.atlas, c.atlas) << c.code;
        EXPECT_DOUBLE_EQ(a.cu, c.cu) << c.code;
        EXPECT_DOUBLE_EQ(a.cv, c.cv) << c.code;
        EXPECT_DOUBLE_EQ(a.du, c.du) << c.code;
        EXPECT_DOUBLE_EQ(a.dv, c.dv) << c.code;
    }
}

TEST(RoundSprite, SamplesTheQuarterBelowAndRoundsByHeight) {
    const THLCColour bg{0.2f, 0.3f, 0.4f, 0.5f};
    // a row-0 cell samples v -0.245 .. 0 (the picture's top quarter through the wrap)
    TRoundSprite s = RoundSpriteGeometry(1, 0.125, 0, 0.125, 0.25, 40, 40, 12, 1, false, bg);
    auto [lo, hi] = std::minmax_element(s.pts.begin(), s.pts.end(), [](auto& a, auto& b) { return a.v < b.v; });
    EXPECT_NEAR(lo->v, -0.245, 1e-9);
    EXPECT_NEAR(hi->v, 0.9801 * 0.25 - 0.245, 1e-9);
    EXPECT_EQ(s.pts.size(), 12u);  // 4 corners of 2 segments
    EXPECT_FALSE(s.coloured);
    // corner 12: 13.3 px at height 100, halved above 100
    EXPECT_NEAR(RoundSpriteGeometry(1, 0, 0, 1, 1, 100, 100, 12, 1, false, bg).radiusPx, 13.33, 0.01);
    EXPECT_NEAR(RoundSpriteGeometry(1, 0, 0, 1, 1, 100, 120, 12, 1, false, bg).radiusPx, 8.0, 1e-9);
    // the outline is centred on the sprite: 40 dialog px are 40/639 GL units
    auto [l, r] = std::minmax_element(s.pts.begin(), s.pts.end(), [](auto& a, auto& b) { return a.x < b.x; });
    EXPECT_NEAR(l->x, -20 / 639.0, 1e-9);
    EXPECT_NEAR(r->x, 20 / 639.0, 1e-9);
}

TEST(RoundSprite, ShadesColourTheirVerticesOrGoSquare) {
    const THLCColour bg{0.2f, 0.3f, 0.4f, 0.5f};
    const TRoundSprite dark = RoundSpriteGeometry(-1, 0, 0, 1, 1, 60, 30, -12, 0.5, true, bg);
    ASSERT_TRUE(dark.coloured);
    EXPECT_EQ(dark.pts.size(), 16u);
    // brightest at the upper left: (Y (1 - X) 0.4 + 0.18) x alpha x 2 x background alpha;
    // the last point is (0, 1 - a) with a = round(12 x 0.3) / 90
    const TVertex& upperLeft = dark.pts.back();
    EXPECT_NEAR(upperLeft.c[3], ((1 - 4 / 90.0) * 0.4 + 0.18) * 0.5 * 2 * 0.5, 1e-6);
    EXPECT_NEAR(dark.pts[5].c[3], 0.18 * 0.5, 0.02);  // the lower right corner
    EXPECT_FLOAT_EQ(upperLeft.c[0], 0.2f);
    const TRoundSprite square = RoundSpriteGeometry(-5, 0, 0, 1, 1, 60, 30, -12, 1, false, bg);
    EXPECT_FALSE(square.coloured);
    EXPECT_DOUBLE_EQ(square.radiusPx, 0);
}

TEST(SpriteLook, AlphaAndDepth) {
    EXPECT_DOUBLE_EQ(SpriteAlphaF(0, 0, 0, 1.5f), 1.0);  // alpha above 1 counts as 1
    EXPECT_NEAR(SpriteAlphaF(3, 0, 0, 0.5f), 0.2, 1e-7);
    EXPECT_NEAR(SpriteAlphaF(0, -8, 0.7f, 1), 0.7, 1e-7);  // blend -8: shift is the brightness
    EXPECT_NEAR(SpriteAlphaF(3, -8, 0.7f, 0.5f), 0.35, 1e-7);
    EXPECT_NEAR(SpriteDepth(1, 0, 0.7f), -0.8, 1e-6);  // ... and the depth shift
    EXPECT_NEAR(SpriteDepth(2, 0, 0.02f), -1.52, 1e-6);
    EXPECT_DOUBLE_EQ(SpriteDepth(1, 4, 0.02f), -1.5);  // the spin look does not come nearer
}

TEST(DialogTurn, DrehDialog) {
    EXPECT_DOUBLE_EQ(TurnValue(100, false, false), 5);
    EXPECT_DOUBLE_EQ(TurnValue(200, false, false), 10);
    EXPECT_DOUBLE_EQ(TurnValue(-40, false, false), 0);
    EXPECT_DOUBLE_EQ(TurnValue(100, true, true), -100);
    EXPECT_DOUBLE_EQ(TurnValue(100, true, false), 0);
}

TEST(LayeredPanel, LayersBySizeAndDetail) {
    struct Case {
        int h, detail;
        bool small, large;
        int segments;
        bool l1, l2, l3, l4;
    } cases[] = {
        {120, 1, false, true, 4, true, true, false, false},
        {120, 3, false, true, 6, true, true, true, true},
        {53, 2, false, true, 6, true, true, true, false},
        {54, 5, false, false, 5, true, true, true, false},  // small panels never shadow
        {77, 5, false, true, 8, true, true, true, true},
        {100, 1, true, false, 1, true, false, false, false},
        {40, 3, false, false, 3, true, true, false, false},
    };
    for (const Case& c : cases) {
        const TLayeredPanel p = LayeredPanelPlan(200, c.h, c.detail, c.small);
        EXPECT_EQ(p.large, c.large) << c.h << " " << c.detail;
        EXPECT_EQ(p.segments, c.segments) << c.h << " " << c.detail;
        EXPECT_EQ(p.layer[1], c.l1) << c.h << " " << c.detail;
        EXPECT_EQ(p.layer[2], c.l2) << c.h << " " << c.detail;
        EXPECT_EQ(p.layer[3], c.l3) << c.h << " " << c.detail;
        EXPECT_EQ(p.layer[4], c.l4) << c.h << " " << c.detail;
    }
}

TEST(LayeredPanel, ContourAndColours) {
    THLCOptions o;
    o.borderoben = {1, 0, 0, 1};
    o.borderdef = {0, 0, 1, 0.5f};
    const std::vector<TContourPoint> c = PanelContour(0.2, 200, 100, 4);
    ASSERT_EQ(c.size(), 20u);
    EXPECT_DOUBLE_EQ(c[0].Y, 0.2);  // lower left from (0, a) ...
    EXPECT_DOUBLE_EQ(c[4].X, 0.1);  // ... to (b, 0) with b = a h / w
    EXPECT_DOUBLE_EQ(c[19].Y, 0.8);
    // the body goes from border 2 at the lower left to border 1 at the upper right
    const THLCColour low = LayeredPanelColour(0, {0, 0, 0}, true, 120, 1, o);
    const THLCColour high = LayeredPanelColour(0, {1, 1, 2}, true, 120, 1, o);
    EXPECT_FLOAT_EQ(low[2], 1);
    EXPECT_FLOAT_EQ(low[3], 0.5f);
    EXPECT_FLOAT_EQ(high[0], 1);
    EXPECT_NEAR(LayeredPanelColour(0, {1, 1, 2}, true, 53, 1, o)[3], 0.9, 1e-6);
    EXPECT_FLOAT_EQ(LayeredPanelColour(4, {1, 1, 2}, true, 120, 1, o)[3], 0);
    const TContourPoint shadow = Inflate({0.5, 0.5, 1}, 12, 24, 14.4, 9.6);
    EXPECT_DOUBLE_EQ(shadow.X, 24.5);  // the lower right corner moves right and down
    EXPECT_DOUBLE_EQ(shadow.Y, 0.5 - 14.4);
}

TEST(BentPanel, PlansAndRowWeights) {
    EXPECT_FALSE(BentPanelPlan(0, 0, 0, 100, 5).draw);
    EXPECT_FALSE(BentPanelPlan(1, 0, 200, -5, 5).draw);
    const TBentPanel straight = BentPanelPlan(0, 40, 300, 360, 5);
    EXPECT_FALSE(straight.bent);
    EXPECT_DOUBLE_EQ(straight.H, -370 / 497.0);  // 10 taller than asked
    EXPECT_EQ(straight.rows, 9);
    const TBentPanel tall = BentPanelPlan(0, 40, 300, 361, 3);
    EXPECT_TRUE(tall.bent);
    EXPECT_DOUBLE_EQ(tall.H, -602 / 497.0);
    EXPECT_DOUBLE_EQ(tall.shiftY, 40 / 497.0);
    EXPECT_EQ(tall.rows, 10);
    EXPECT_DOUBLE_EQ(BentPanelPlan(1, 0, 300, 361, 1).H, -361 / 497.0);

    struct Case {
        double t;
        bool bent;
        double g2, g3, g4;
    } cases[] = {
        {0.0, false, 0, 0, 1},       {0.05, false, 0.3, 0, 0.7}, {0.1, false, 0.9, 0.1, 0},
        {0.7, false, 0.3, 0.7, 0},   {0.85, false, 0, 0.5, 0.5}, {30 / 600.0, true, 0.6 - 0.6 / 31, 0, 0.4 + 0.6 / 31},
        {0.06, true, 0.94, 0.06, 0},       {550 / 600.0, true, 0, 0.85, 0.15},
    };
    for (const Case& c : cases) {
        const TRowWeights g = BentRowWeights(c.t, c.bent);
        EXPECT_NEAR(g.g2, c.g2, 1e-9) << c.t;
        EXPECT_NEAR(g.g3, c.g3, 1e-9) << c.t;
        EXPECT_NEAR(g.g4, c.g4, 1e-9) << c.t;
    }
}

TEST(Bubble, TailAndCorner) {
    EXPECT_EQ(BubbleSegments(1), 4);
    EXPECT_EQ(BubbleSegments(3), 6);
    EXPECT_EQ(BubbleSegments(5), 8);
    EXPECT_NEAR(BubbleCorner(30, 100), 0.3 * 0.6, 1e-12);
    const std::vector<TContourPoint> c = PanelContour(0.2, 100, 50, 6, true);
    ASSERT_EQ(c.size(), 3u + 3 * 7);
    EXPECT_LT(c[1].X, 0);  // the tail reaches out to the lower left
    EXPECT_LT(c[1].Y, 0);
}

// ---- the GL side: the state and matrix the primitives leave

namespace {

void modelview(double m[16]) { glGetDoublev(GL_MODELVIEW_MATRIX, m); }

}  // namespace

TEST(PrimitivesGL, LeaveTheirStateAndMatrix) {
    GLTestApp gl(256, 192);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    THLCApplication& a = *gl;
    glDisable(GL_LIGHTING);
    a.PaintElementSprite(-2, 10, 10, 50, 20, 0, false, 0, 0, 0, 1, 1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    a.appoptions.setSw(kDbgNoLighting, true);
    a.PaintElementFrame(0, 10, 10, 50, 20, 2, false, 0.02f, 1);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

    // the panels leave the matrix translated down by their height
    double m[16];
    a.appoptions.gdetail = 5;
    for (int style : {2, 3}) {
        a.appoptions.windowstyle = style;
        glLoadIdentity();
        a.paintcustomround(-7, 0, 0, 200, 120, 10, 1, false);
        modelview(m);
        EXPECT_NEAR(m[13], -120 / 497.0, 1e-6) << style;
    }
    glLoadIdentity();
    a.paintcustomroundC(0, 0, 0, 100, 60, 20, 1, false);
    modelview(m);
    EXPECT_NEAR(m[13], -60 / 497.0, 1e-6);
    glLoadIdentity();
    a.paintcustomroundNew(0, 0, 30, 300, 400, 1);
    modelview(m);
    EXPECT_NEAR(m[13], 30 / 497.0, 1e-6);
    glLoadIdentity();
    a.painttransquad2(0, 10, 10, 1, 40, 20);
    modelview(m);
    EXPECT_NEAR(m[12], 0, 1e-6);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
