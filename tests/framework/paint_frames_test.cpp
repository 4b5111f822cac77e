// Border frame and tab outline geometry: strips, atlas pieces, mitres, the title band,
// the raised tab, the bevels and the vertex colours.
#include <gtest/gtest.h>

#include "framework/paint_frames.h"

using namespace hlc;

namespace {
constexpr float kD3 = 3 / 639.0f;
constexpr float kD5 = 5 / 639.0f;
}  // namespace

TEST(PaintBorderFrame, FourMitredEdgesAndTheirPieces) {
    const auto strips = borderStrips(10, 20, 200, 100, false, true);
    ASSERT_EQ(strips.size(), 4u);
    struct Want {
        int x, y, w, h;
        float s0, t0;
    };
    const Want want[] = {
        {10, 20, 203, 3, 0.8875f, 0.275f},   // top
        {10, 117, 203, 3, 0.8875f, 0.525f},  // bottom
        {10, 20, 3, 102, 0.7625f, 0.525f},   // left
        {207, 20, 3, 102, 0.7625f, 0.275f},  // right
    };
    for (int i = 0; i < 4; ++i) {
        const BorderStrip& s = strips[i];
        EXPECT_EQ(s.x, want[i].x);
        EXPECT_EQ(s.y, want[i].y);
        EXPECT_EQ(s.w, want[i].w);
        EXPECT_EQ(s.h, want[i].h);
        const auto v = borderStripVertices(s, 1.0f);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_FLOAT_EQ(v[1].s, want[i].s0) << i;  // bottom left carries (s0, t0)
        EXPECT_FLOAT_EQ(v[1].t, want[i].t0) << i;
        EXPECT_FLOAT_EQ(v[0].t, want[i].t0 + 0.2f);
        EXPECT_FLOAT_EQ(v[2].s, want[i].s0 + 0.1f);
        EXPECT_FLOAT_EQ(v[0].c[3], 0.8f);
    }
    const float W = 203 / 639.0f, H = 102 / 639.0f;
    const auto top = borderStripVertices(strips[0], 1.0f);
    EXPECT_FLOAT_EQ(top[1].x, kD3);      // bottom left moves right
    EXPECT_FLOAT_EQ(top[2].x, W - kD3);  // bottom right moves left
    EXPECT_FLOAT_EQ(top[0].x, 0);
    const auto bottom = borderStripVertices(strips[1], 1.0f);
    EXPECT_FLOAT_EQ(bottom[0].x, kD3);
    EXPECT_FLOAT_EQ(bottom[3].x, W - kD3);
    const auto left = borderStripVertices(strips[2], 1.0f);
    EXPECT_FLOAT_EQ(left[3].y, -kD3);     // top right moves down
    EXPECT_FLOAT_EQ(left[2].y, -H + kD3);  // bottom right moves up
    const auto right = borderStripVertices(strips[3], 1.0f);
    EXPECT_FLOAT_EQ(right[0].y, -kD3);
    EXPECT_FLOAT_EQ(right[1].y, -H + kD3);
}

TEST(PaintBorderFrame, TitleBandAlone) {
    const auto strips = borderStrips(10, 20, 200, 100, true, false);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].x, 13);
    EXPECT_EQ(strips[0].y, 23);
    EXPECT_EQ(strips[0].w, 194);
    EXPECT_EQ(strips[0].h, 26);
    const auto v = borderStripVertices(strips[0], 0.5f);
    ASSERT_EQ(v.size(), 6u);
    const float opacity[] = {0, 0.15f, 0, 0.35f, 0, 0.15f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(v[i].c[3], opacity[i]) << i;
    EXPECT_FLOAT_EQ(v[0].x, 0.012f);  // the top corners lean inward
    EXPECT_FLOAT_EQ(v[4].x, 194 / 639.0f - 0.012f);
    EXPECT_FLOAT_EQ(v[1].s, 0.7525f);
    EXPECT_FLOAT_EQ(v[5].s, 0.7525f + 0.245f);
    EXPECT_FLOAT_EQ(v[0].t, 0.0025f + 0.245f);
    EXPECT_EQ(borderStrips(-2, -1, 813, 609, false, true).size(), 4u);  // the screen frame
}

TEST(PaintTabFrame, RaisedTabBySelection) {
    struct Case {
        int selected, L, R;
    };
    for (const Case& c : {Case{0, 0, 100}, Case{1, 0, 100}, Case{2, 100, 200}}) {
        const auto s = tabStrips(50, 80, 400, 200, 100, c.selected);
        EXPECT_EQ(s[0].w, c.L + 5) << c.selected;
        EXPECT_EQ(s[1].x, 50 + c.L);
        EXPECT_EQ(s[1].y, 80 - 34);
        EXPECT_EQ(s[2].x, 50 + c.L + 8);
        EXPECT_EQ(s[2].w, c.R - c.L - 16);
        EXPECT_EQ(s[3].x, 50 + c.R);
        EXPECT_EQ(s[3].slant, -8);
        EXPECT_EQ(s[4].x, 50 + c.R + 5);
        EXPECT_EQ(s[4].w, 400 - c.R - 5);
    }
    const auto s = tabStrips(50, 80, 400, 200, 100, 1);
    EXPECT_EQ(s[5].x, 450);
    EXPECT_EQ(s[6].y, 280);
    EXPECT_EQ(s[7].h, 200);
}

TEST(PaintTabFrame, BevelTable) {
    const TabFrameBox box{0, 0, 400, 200};
    const THLCColour c{0.5f, 0.5f, 0.5f, 1};
    // a 40 x 30 strip without slant: points 1..4 are top left, bottom left, bottom right, top right
    const float W = 40 / 639.0f, H = 30 / 639.0f;
    const float plainX[] = {0, 0, W, W}, plainY[] = {0, -H, -H, 0};
    struct Case {
        bool vertical, flip;
        int corner;
        float dx[4], dy[4];
    };
    const Case cases[] = {
        {true, true, 3, {0, 0, 0, 0}, {-kD5, 0, kD5, 0}},    // point 3 up, point 1 down
        {true, true, 0, {0, 0, 0, 0}, {-kD5, 0, -kD5, 0}},   // corner 0: both the other way
        {true, false, 2, {0, 0, 0, 0}, {0, kD5, 0, -kD5}},
        {false, true, 4, {0, kD5, 0, -kD5}, {0, 0, 0, 0}},   // flip: the corner point goes left
        {false, false, 2, {0, kD5, 0, -kD5}, {0, 0, 0, 0}},  // no flip: the corner point goes right
        {false, false, 0, {0, -kD5, 0, -kD5}, {0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        const auto v = tabStripVertices(TabStrip{0, 10, 10, 40, 30, k.vertical, k.flip, k.corner}, box, 1, c);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(v[i].x, plainX[i] + k.dx[i], 1e-6) << k.vertical << k.flip << k.corner << " point " << i + 1;
            EXPECT_NEAR(v[i].y, plainY[i] + k.dy[i], 1e-6) << k.vertical << k.flip << k.corner << " point " << i + 1;
        }
    }
    const auto slanted = tabStripVertices(TabStrip{8, 0, 0, 5, 39, true, false, 2}, box, 1, c);
    EXPECT_FLOAT_EQ(slanted[0].x, 8 / 639.0f);
    EXPECT_FLOAT_EQ(slanted[3].x, 13 / 639.0f);
}

TEST(PaintTabFrame, VertexColourAndOpacity) {
    // the left edge of a 400 x 200 frame: vertical, no flip; point 1 is its top left
    const TabFrameBox box{0, 0, 400, 200};
    const THLCColour border{0.2f, 0.4f, 0.6f, 1};
    const auto v = tabStripVertices(TabStrip{0, 0, 0, 5, 200, true, false, 0}, box, 0.5f, border);
    // point 1: t = 1, ry = 0, g = 0 + 0 / 400, b = 0
    EXPECT_FLOAT_EQ(v[0].c[3], 0.5f);
    EXPECT_FLOAT_EQ(v[0].c[0], 0.0f);
    // point 3 (bottom right): t = 0, ry = 1, g = 1 + 5 / 400, b = 0
    EXPECT_NEAR(v[2].c[3], 0.1f, 1e-6);
    EXPECT_NEAR(v[2].c[0], (1 + 5 / 400.0) * 0.2, 1e-5);
    EXPECT_NEAR(v[2].c[2], (1 + 5 / 400.0) * 0.63, 1e-5);
    // point 4 (top right): t = 0, ry = 0, b = 2
    EXPECT_NEAR(v[3].c[1], (2 + 5 / 400.0) * 0.4, 1e-5);
    // a frame of size 0 gives no NaN
    const auto z = tabStripVertices(TabStrip{0, 0, 0, 5, 5, true, false, 0}, TabFrameBox{0, 0, 0, 0}, 1, border);
    for (const auto& p : z) EXPECT_EQ(p.c[0], p.c[0]);
}
