// The room and the table models in immediate mode.
#include "table/room_models.h"

#include <cmath>

#include "engine/services_shell.h"
#include "platform/gl.h"
#include "table/scene_emit.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"

namespace hlc {

// Draws the room around the card table, the table in one of several shapes and a quad across the
// view, with vertices computed afresh on each call. The caller fills scenesurface first; it tells
// the routines which pass runs, and so whether texture coordinates are sent, repeat counts apply
// and the edge band appears. Wall, floor and backdrop set the camera themselves, while the table
// shapes only add to the current matrix, so tablesetup has to run before drawtablemodel. The
// screen shape widens the surfaces, and the geometry detail sets how finely the curved tables are
// divided.
TSceneSurface scenesurface;

namespace {

// The table rectangle of tablesetup.
constexpr float kTableW = 3.3f, kTableH = -3.625f;

// Multipliers on the 4:3 measures: x0 for the left edge, w for the width.
struct Factors {
    float x0, w;
};
// Screen-shape factors on a surface's left edge and width: 1024 x 600, 16:9, 16:10.
Factors shapeFactors(Factors netbook, Factors wide, Factors tenth) {
    switch (sceneaspect()) {
        case AspectClass::k1024x600: return netbook;
        case AspectClass::k16x9: return wide;
        case AspectClass::k16x10: return tenth;
        case AspectClass::k4x3:
        case AspectClass::k5x4: break;
    }
    return {1, 1};
}

// A light map covers its surface once, so its coordinates run from 0 to 1 whatever repeat count
// the environment gives.
float repeat(std::int32_t count) { return scenesurface.lightmap ? 1.0f : static_cast<float>(count); }
bool untextured() { return scenesurface.pass == kPassMask || scenesurface.pass == kPassDepth; }

// GL applies the last call to the vertices first: they turn 8 degrees about z, shift, tilt by 55
// degrees about x and rise by 0.12. Wall and floor share this frame, so their common edge at y
// 2.55 coincides.
void roomframe() {
    setcamera();
    glTranslatef(0, 0.12f, 0);
    glRotatef(-55, 1, 0, 0);
    glTranslatef(-1.67f, 5.55f, -2.27f);
    glRotatef(8, 0, 0, 1);
}

void tex(float s, float t) {
    if (!untextured()) sceneTexCoord(s, t);
}

// A point of the outline of models 3 to 7.
struct OutlinePoint {
    float c, s;
};
// Point k of n, with the table centre as origin. The full turn of 6.2812 falls just short of 2 pi,
// so k == n is mapped to point 0 to close the outline exactly. A stadium is a circle cut in two:
// the first half of the points moves right by 0.8 * 0.5 = 0.4, the second half left by 0.4, and
// the straight sides arise between them.
OutlinePoint outlinepoint(int k, int n, bool stadium) {
    const int t = k == n ? 0 : k;
    const float f = static_cast<float>(t) / n;
    const float a = f * 6.2812f - 1.4f;
    const float d = stadium ? (f < 0.5f ? 0.5f : -0.5f) : 0.0f;
    return {0.8f * (std::cos(a) + d), 0.8f * std::sin(a)};
}
// Leaves out odd points on part of the outline to save vertices. With n = 48 a stadium drops the
// odd points from 17 on, the oval those from 11 to 37. Felt, rim and rail must all use this same
// test, or their shared edges would no longer meet point for point. The closing point k == n
// counts as 0 and is kept.
bool thinned(int k, int n, bool stadium) {
    const int t = k == n ? 0 : k;
    if (t % 2 == 0) return false;
    return stadium ? t > n / 3.0f : (t > 0.2f * n && t < 0.8f * n);
}

}  // namespace

// A detail outside 1 to 5 falls back to 48 segments.
int outlinesegments(int gdetail) {
    static constexpr int kSegments[] = {30, 44, 60, 80, 104};
    return gdetail >= 1 && gdetail <= 5 ? kSegments[gdetail - 1] : 48;
}

// A detail outside 1 to 5 gives 0, and tableslices then draws nothing.
int slicecount(int gdetail) {
    static constexpr int kSlices[] = {10, 16, 22, 30, 40};
    return gdetail >= 1 && gdetail <= 5 ? kSlices[gdetail - 1] : 0;
}

// Two quads stand side by side with a gap of 0.9 widths between them; at 4:3 they span x -2.6 to
// 0.6 and 3.48 to 6.68. The first shows the texture from s 0 to 0.7, the second from 0.3 to 1. No
// texture is bound here, so the caller's binding applies.
void roombackdrop() {
    setcamera();
    glTranslatef(0, 0.12f, 0);
    glRotatef(-55, 1, 0, 0);
    glTranslatef(-3.37579f, 11.80978f, -5.556385f);
    const Factors k = shapeFactors({1.45f, 1.18f}, {1.6f, 1.24f}, {1.3f, 1.12f});
    const float x0 = -2.6f * k.x0, y = 3.05f, w = 3.2f * k.w;
    sceneBegin(GL_QUADS);
    for (int q = 0; q < 2; ++q) {
        const float f = q == 0 ? 0.0f : 1.9f, s0 = q == 0 ? 0.0f : 0.3f;
        tex(s0, 0);
        sceneVertex(x0 + f * w, y, -1.72f);
        tex(s0 + 0.7f, 0);
        sceneVertex(x0 + (f + 1) * w, y, -1.72f);
        tex(s0 + 0.7f, 1);
        sceneVertex(x0 + (f + 1) * w, y, 1.13f);
        tex(s0, 1);
        sceneVertex(x0 + f * w, y, 1.13f);
    }
    sceneEnd();
}

void roomwall() {
    roomframe();
    const Factors k = shapeFactors({1.3f, 1.18f}, {1.4f, 1.24f}, {1.2f, 1.12f});
    const float x0 = -2.6f * k.x0, w = 9.2f * k.w, y = 2.55f;
    // low is the sill of the windows: -1.72 + 0.576 = -1.144, which is 0.32 of the wall's height
    // of 1.8.
    const float top = 0.08f, bottom = -1.72f, low = -1.72f + 0.32f * 1.8f;
    const auto bx = [&](int i) { return x0 + i / 7.0f * w; };

    // The light map goes over the whole wall as one strip, without openings for the windows.
    if (scenesurface.lightmap) {
        sceneBind(texWandlm);
        sceneBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= 7; ++i) {
            tex(i / 7.0f, 1);
            sceneVertex(bx(i), y, top);
            tex(i / 7.0f, 0);
            sceneVertex(bx(i), y, bottom);
        }
        sceneEnd();
        return;
    }

    const float wb = static_cast<float>(envparam.wbreite), wh = static_cast<float>(envparam.whoehe);
    // Wall between column borders from and to, either full height or only up to the sill. The sill
    // strip takes 0.32 of the vertical repeats because it has 0.32 of the height, so the pattern
    // keeps its scale next to the full columns.
    const auto strip = [&](int from, int to, bool full) {
        sceneBegin(GL_QUAD_STRIP);
        for (int i = from; i <= to; ++i) {
            tex(i / 7.0f * wb, full ? wh : 0.32f * wh);
            sceneVertex(bx(i), y, full ? top : low);
            tex(i / 7.0f * wb, 0);
            sceneVertex(bx(i), y, bottom);
        }
        sceneEnd();
    };
    // the frame around the opening of the window in column [col, col + 1]
    const auto frame = [&](int col) {
        // The frame's lower edge is 0.136 - 1.28 = -1.144, the sill height of the wall strips.
        // Changing ztop, zh or low alone would open a gap or an overlap there.
        const float xl = bx(col), xr = bx(col + 1), ztop = 0.136f, zh = 1.28f;
        // Outer and inner ring, the inner one 8 percent in from each side; the fifth corner
        // repeats the first to close the strip.
        static constexpr float kOuter[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        static constexpr float kInner[5][2] = {{0.08f, 0.08f}, {0.92f, 0.08f}, {0.92f, 0.92f}, {0.08f, 0.92f}, {0.08f, 0.08f}};
        sceneBind(texTischk2);
        sceneBegin(GL_QUAD_STRIP);
        for (int i = 0; i < 5; ++i) {
            for (int ring = 0; ring < 2; ++ring) {
                const float fx = ring == 0 ? kOuter[i][0] : kInner[i][0];
                const float fz = ring == 0 ? kOuter[i][1] : kInner[i][1];
                tex((fx + fz) / 2, static_cast<float>(ring));
                sceneVertex(xl + fx * (xr - xl), y, ztop - fz * zh);
            }
        }
        sceneEnd();
        // The wall strip that follows a frame relies on the wall texture being bound again.
        sceneBind(texWand);
    };
    sceneBind(texWand);
    // The seven columns from left to right: one full, a window, two full, a window, two full.
    strip(0, 1, true);
    frame(1);
    strip(1, 2, false);
    strip(2, 4, true);
    frame(4);
    strip(4, 5, false);
    strip(5, 7, true);
}

void roomfloor() {
    roomframe();
    const Factors k = shapeFactors({1.135f, 1.15f}, {1.18f, 1.2f}, {1.09f, 1.1f});
    const float x0 = -2.6f * k.x0, y0 = 2.55f, w = 9.2f * k.w, h = -7.125f, z = -1.7f;
    if (scenesurface.lightmap) {
        sceneBind(texBodenlm);
        // Multiplies the light map onto the colours already in the frame buffer; this has an
        // effect only while blending is enabled.
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
    } else {
        sceneBind(texBoden);
    }
    const float bb = repeat(envparam.bbreite), bh = repeat(envparam.bhoehe);
    // The fan runs around the floor's centre and ends on the corner it began with, which closes
    // it.
    sceneBegin(GL_TRIANGLE_FAN);
    tex(bb / 2, bh / 2);
    sceneVertex(x0 + w / 2, y0 + h / 2, z);
    tex(0, 0);
    sceneVertex(x0, y0 + h, z);
    tex(bb, 0);
    sceneVertex(x0 + w, y0 + h, z);
    tex(bb, bh);
    sceneVertex(x0 + w, y0, z);
    tex(0, bh);
    sceneVertex(x0, y0, z);
    tex(0, 0);
    sceneVertex(x0, y0 + h, z);
    sceneEnd();
}

void tablesetup() {
    tableframe();
    // The alpha falls evenly with transparenz: 33 gives 0.67 and 99 gives 0. At 0 the blend state
    // and colour stay as they were.
    if (!scenesurface.lightmap && envparam.transparenz > 0) {
        enablecap(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        sceneColour(1, 1, 1, 1 - envparam.transparenz / 99.0f);
    }
}

void drawtablemodel(int model) {
    switch (model) {
        case 0: tablerect(); break;
        case 1: tableround(); break;
        case 2: tableslices(); break;
        case 3:
        case 4:
        case 5:
        case 6: tablestadium(model); break;
        case 7: tableoval(); break;
        default: break;  // the environment names no table
    }
}

// A rectangle slightly wider and less deep than the table measures, turned by 3 degrees, with a
// band 0.2 high hanging from its near side only.
void tablerect() {
    const float w = 3.3f * 1.065f, h = -3.625f * 0.935f, x0 = 0, y0 = 0.02f - 0.16f;
    const float tb = repeat(envparam.tbreite), th = repeat(envparam.thoehe);
    glRotatef(3, 0, 0, 1);
    glTranslatef(-0.2f, -0.2f, 0);
    sceneBegin(GL_TRIANGLE_FAN);
    tex(tb / 2, th / 2);
    sceneVertex(x0 + w / 2, y0 + h / 2, 0);
    tex(0, 0);
    sceneVertex(x0, y0, 0);
    tex(0, th);
    sceneVertex(x0, y0 + h, 0);
    tex(tb, th);
    sceneVertex(x0 + w, y0 + h, 0);
    tex(tb, 0);
    sceneVertex(x0 + w, y0, 0);
    tex(0, 0);
    sceneVertex(x0, y0, 0);
    sceneEnd();
    if (scenesurface.edge == 0 || scenesurface.noedge) return;
    // A depth-only pass needs no texture, so the binding is left alone.
    if (scenesurface.pass != kPassDepth) sceneBind(scenesurface.edge);
    const float kb = static_cast<float>(envparam.kbreite);
    sceneBegin(GL_QUADS);
    tex(0, 0);
    sceneVertex(x0, y0 + h, -0.2f);
    tex(kb, 0);
    sceneVertex(x0 + w, y0 + h, -0.2f);
    tex(kb, 1);
    sceneVertex(x0 + w, y0 + h, 0);
    tex(0, 1);
    sceneVertex(x0, y0 + h, 0);
    sceneEnd();
}

// A disc drawn as a fan around its centre, followed by an edge band along the near arc. Wide
// screens enlarge the radius and move the centre left.
void tableround() {
    float cx = 1.68f, R = 1.8f;
    switch (sceneaspect()) {
        case AspectClass::k1024x600: R *= 1.14f, cx -= 0.0875f; break;
        case AspectClass::k16x9: R *= 1.18f, cx -= 0.1f; break;
        case AspectClass::k16x10: R *= 1.1f, cx -= 0.075f; break;
        case AspectClass::k4x3:
        case AspectClass::k5x4: break;
    }
    const float cy = -2.1f;
    const int n = outlinesegments(scenegeometrydetail());
    const float tb = repeat(envparam.tbreite), th = repeat(envparam.thoehe);
    const int tr = envparam.transparenz;
    // Up to 10 the even alpha set by tablesetup stays in force; above that the alpha varies across
    // the disc.
    const bool translucent = tr > 10 && !scenesurface.lightmap;
    const auto angle = [n](int t) { return static_cast<float>(t) / n * 3.1406f * 2 - 2.7f; };

    sceneBegin(GL_TRIANGLE_FAN);
    // the centre takes the alpha of the rim's middle (sine 0)
    if (translucent) sceneColour(1, 1, 1, 1 - tr / 160.0f / 1.2f);
    tex(0.48f * tb, 0.48f * th);
    sceneVertex(cx, cy, 0);
    for (int k = 0; k <= n; ++k) {
        const int t = k == n ? 0 : k;
        // Odd points in this range are dropped to save vertices: with n = 48 those from 21 to 43.
        // The range begins beyond n / 3, where the band ends, so band and disc share their points.
        if (t % 2 == 1 && n / 2.4f < t && t <= 0.9f * n) continue;
        const float a = angle(t);
        tex((std::cos(a) + 1) / 2 * 0.96f * tb, (std::sin(a) + 1) / 2 * 0.96f * th);
        // The near side is the most transparent. With tr = 64 the alpha is 0 where the sine is -1,
        // 0.67 where it is 0 and 0.8 where it is 1.
        if (translucent) sceneColour(1, 1, 1, 1 - tr / 160.0f / (0.8f * std::sin(a) + 1.2f));
        sceneVertex(cx + R * std::cos(a), cy + R * std::sin(a), 0);
    }
    sceneEnd();

    if (scenesurface.edge == 0 || scenesurface.noedge) return;
    if (scenesurface.pass != kPassDepth) sceneBind(scenesurface.edge);
    float d = 0.18f;
    // A translucent table gets a band a third as deep, with half the transparency that tablesetup
    // would give: 99 leaves an alpha of 0.5.
    if (tr > 10) {
        d = 0.06f;
        sceneColour(1, 1, 1, 1 - tr / 198.0f);
    }
    const float kb = static_cast<float>(envparam.kbreite);
    sceneBegin(GL_QUAD_STRIP);
    // Only the first third of the outline, from angle -2.7 to about -0.6, gets the band; it is the
    // side facing the viewer.
    for (int k = 0; k <= n && k <= n / 3.0f; ++k) {
        const float a = angle(k), x = cx + R * std::cos(a), y = cy + R * std::sin(a);
        tex(static_cast<float>(k) / n * kb, 0.01f);
        sceneVertex(x, y, 0);
        tex(static_cast<float>(k) / n * kb, 0.99f);
        sceneVertex(x, y, -d);
    }
    sceneEnd();
}

// Both edges bow outwards in the middle and draw together at the ends, where g grows from 0 to
// 0.3. At f = 0.5 the edges lie at y -0.37 and -4.17, at f = 0 at -1.56 and -2.98, so the table is
// about 3.8 deep in the middle and 1.4 at its ends.
float sliceedge(int a, float f) {
    const float g = f < 0.3f ? 0.3f - f : f > 0.7f ? f - 0.7f : 0.0f;
    const float c = (f * 0.5f + 0.25f) * 3.14159f;
    const float s = std::sin(c);
    const float l = kTableH, yb = -0.15f;
    const float q = a == 0 ? 1.2f - s * s : s * s - 0.2f;
    const float G = a == 0 ? g : 1 - g;
    return G * l * 0.6f + yb + q * l * 0.3f + a * l * 0.27f;
}

// The result stays between 0 and 0.025. Callers negate it, so the surface dips below z 0 and does
// not rise above it.
float sliceripple(float x) { return 0.0125f - std::sin(x * 3000) / 80; }

// Builds the table from separate fans of four corners around a centre. Neighbouring slices compute
// their common side from the same fraction, so they meet without a seam. With a slice count of 0
// the loop does not run and nothing is divided by it.
void tableslices() {
    float tx = -0.35f, W = 3.3f, xo = 0;
    switch (sceneaspect()) {
        // between the 16:9 and 16:10 places, as the width factor is
        case AspectClass::k1024x600: tx = -0.425f, W *= 1.225f, xo -= 0.32f; break;
        case AspectClass::k16x9: tx = -0.45f, W *= 1.3f, xo -= 0.48f; break;
        case AspectClass::k16x10: tx = -0.4f, W *= 1.15f, xo -= 0.24f; break;
        case AspectClass::k4x3:
        case AspectClass::k5x4: break;
    }
    glRotatef(7, 0, 0, 1);
    glTranslatef(tx, -0.12f, 0);
    const int count = slicecount(scenegeometrydetail());
    const float tb = repeat(envparam.tbreite), th = repeat(envparam.thoehe);
    for (int i = 0; i < count; ++i) {
        const float f0 = static_cast<float>(i) / count, f1 = static_cast<float>(i + 1) / count;
        const float x0 = f0 * W * 1.06f, x1 = f1 * W * 1.06f;
        const float yA = sliceedge(0, f0), yB = sliceedge(1, f0), yC = sliceedge(0, f1), yD = sliceedge(1, f1);
        const float z0 = -sliceripple(x0), z1 = -sliceripple(x1);
        sceneBegin(GL_TRIANGLE_FAN);
        tex((f0 + f1) / 2 * tb, 0.5f * th);
        sceneVertex(xo + (x0 + x1) / 2, (yA + yB + yC + yD) / 4, -sliceripple(x0 + x1));
        tex(f0 * tb, 0);
        sceneVertex(xo + x0, yA, z0);
        tex(f0 * tb, th);
        sceneVertex(xo + x0, yB, z0);
        tex(f1 * tb, th);
        sceneVertex(xo + x1, yD, z1);
        tex(f1 * tb, 0);
        sceneVertex(xo + x1, yC, z1);
        tex(f0 * tb, 0);
        sceneVertex(xo + x0, yA, z0);
        sceneEnd();
    }
}

// The height gives the base grey, and a highlight is added on the outer rings in the first half of
// the outline and on the inner rings in the second. The factors (1 - b) and b fade it to nothing
// at the rail's borders. For e = 0.07, b = 0.7, p = 0.25 the result is 0.56 + 0.2025 = 0.7625.
float railshade(float e, float b, float p) {
    float g = 8 * e;
    if (p < 0.5f && b > 0.55f) g += (b - 0.55f) * (b - 0.55f) * (1 - b) * 30;
    else if (p > 0.5f && b < 0.45f) g += b * (0.45f - b) * (0.45f - b) * 30;
    return g;
}

namespace {

// Felt, rim and padded rail of the poker tables: models 3 to 6 (stadium) and 7 (oval).
void paddedtable(int model) {
    const bool stadium = model != 7;
    const int pass = scenesurface.pass;
    // Moving to the middle of the table rectangle and back makes the turn of 18 degrees pivot
    // there instead of at the corner.
    glTranslatef(kTableW / 2, kTableH / 2, 0);
    glRotatef(-18, 0, 0, 1);
    glTranslatef(-kTableW / 2, -kTableH / 2, 0);
    glTranslatef(-0.256651f, 0, 0);

    float cx = 1.68f, R = 1.8f;
    const float cy = -2.1f;
    if (stadium) {
        R *= shapeFactors({1, 1.115f}, {1, 1.14f}, {1, 1.09f}).w;
    } else {
        // The oval is larger than the stadium's circle, since its halves are not pulled apart to
        // gain width.
        cx = 1.97f, R = 2.16f;
        switch (sceneaspect()) {
            case AspectClass::k1024x600: R *= 1.145f, cx -= 0.06f; break;
            case AspectClass::k16x9: R *= 1.165f, cx -= 0.08f; break;
            case AspectClass::k16x10: R *= 1.125f, cx -= 0.04f; break;
            case AspectClass::k4x3:
            case AspectClass::k5x4: break;
        }
    }
    const int n = outlinesegments(scenegeometrydetail());
    const float tb = repeat(envparam.tbreite), th = repeat(envparam.thoehe);

    // In the mask pass model 4 contributes its felt, models 3 and 5 only their rim, and models 6
    // and 7 nothing.
    if (pass != kPassMask || model == 4) {
        float u = 1, v = 1, o = 0.88f;
        if (!(scenesurface.lightmap || model == 6 || model == 7)) {
            // Undoes the alpha of tablesetup: model 5 has an opaque felt and a translucent rim,
            // model 4 the reverse.
            if (model == 5) sceneColour(1, 1, 1, 1);
            sceneBind(texTisch2);
            // The felt shrinks to an inner field 0.65 high and 1.19 * 0.65 = 0.7735 wide, relative
            // to the outline. The rim below begins at exactly this edge. Models 6 and 7 and the
            // light map fill the whole outline instead.
            u = 1.19f, v = 0.65f, o = model == 4 ? 0.2f : 2.4f;
        }
        sceneBegin(GL_TRIANGLE_FAN);
        if (scenesurface.lightmap) tex(0.48f, 0.48f);
        else tex(o * 0.48f * tb, o * 0.48f * th);
        sceneVertex(cx, cy, 0);
        for (int k = 0; k <= n; ++k) {
            if (thinned(k, n, stadium)) continue;
            const OutlinePoint p = outlinepoint(k, n, stadium);
            // Works out as (1 + 0.88 * c) / 2 * 0.96, which keeps the middle at 0.48, the
            // coordinate given to the fan's centre.
            if (scenesurface.lightmap)
                tex(o * (1 / o + p.c) / 2 * 0.96f, o * (1 / o + p.s) / 2 * 0.96f);
            else
                tex(o * (p.c + 1) / 2 * 0.96f * tb, o * (p.s + 1) / 2 * 0.96f * th);
            sceneVertex(cx + R * p.c * v * u, cy + R * p.s * v, 0);
        }
        sceneEnd();
    }

    const bool rimModel = model >= 3 && model <= 5;
    if (rimModel && !scenesurface.lightmap && (pass != kPassMask || model != 4)) {
        float r = 1;
        if (model == 4) sceneColour(1, 1, 1, 1);
        if (model == 5) {
            sceneColour(1, 1, 1, 1 - envparam.transparenz / 99.0f);
            r = 0.2f;
        }
        sceneBind(texTisch);
        sceneBegin(GL_TRIANGLE_STRIP);
        for (int k = 0; k <= n; ++k) {
            if (thinned(k, n, stadium)) continue;
            const OutlinePoint p = outlinepoint(k, n, stadium);
            // The inner ring: 0.65 * 1.4 * 0.85 = 0.7735 in x and 0.65 in y, matching the felt's
            // edge. These factors and the felt's u and v have to change together.
            const float ci = p.c * 0.65f * 1.4f * 0.85f, si = p.s * 0.65f;
            tex(r * (ci + 1) / 2 * 0.96f * tb, r * (si + 1) / 2 * 0.96f * th);
            sceneVertex(cx + R * ci, cy + R * si, 0);
            tex(r * (p.c + 1) / 2 * 0.96f * tb, r * (p.s + 1) / 2 * 0.96f * th);
            sceneVertex(cx + R * p.c, cy + R * p.s, 0);
        }
        sceneEnd();
    }

    if (pass != kPassMask) {
        sceneBind(texTisch3);
        enablecap(GL_LIGHTING);
        // The ring count grows with the outline: 48 segments give 6 bands, 104 give 9.
        const int m = n / 16 + 3;
        // The rail's profile is an arch from 0 to 0 whose top is flattened: what exceeds 0.07
        // counts only 30 percent, so the peak is 0.079 instead of 0.1.
        const auto height = [m](int j) {
            float e = 0.1f * std::sin(static_cast<float>(j) / m * 3.141f);
            if (e > 0.07f) e = 0.07f + (e - 0.07f) * 0.3f;
            return e;
        };
        // All bands go out as one strip. A band ends on point 0 of ring j + 1 and the next starts
        // on that same point, so the joining triangles have no area and do not show.
        sceneBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < m; ++j) {
            for (int k = 0; k <= n; ++k) {
                if (thinned(k, n, stadium)) continue;
                const OutlinePoint p = outlinepoint(k, n, stadium);
                for (int ring = j; ring <= j + 1; ++ring) {
                    const float b = static_cast<float>(ring) / m, e = height(ring);
                    // Ring 0 lies on the outline itself; the outermost ring is 15 percent wider in
                    // x and 21 percent in y.
                    const float cj = p.c * (1 + 0.15f * b), sj = p.s * (1 + 0.21f * b);
                    const float g = railshade(e, b, static_cast<float>(k) / n);
                    sceneColour(g, g, g, 1);
                    tex((cj + 1) / 2 * 0.96f * tb * 6, (sj + 1) / 2 * 0.96f * th * 6);
                    sceneVertex(cx + R * cj, cy + R * sj, e);
                }
            }
        }
        sceneEnd();
    }
    glEnable(GL_TEXTURE_2D);
}

}  // namespace

void tablestadium(int model) { paddedtable(model); }

void tableoval() { paddedtable(7); }

// Adds to the current matrix without setting a camera; the three moves sum to (-2.06, 1.95,
// -4.97). Its coordinates go straight to sceneTexCoord, so they are sent even in the mask and
// depth passes.
void fullviewquad() {
    glTranslatef(-0.44f, -3.6f, -2.6f);
    glTranslatef(0, 2.4f, 0.2f);
    glTranslatef(-1.62f, 3.15f, -2.57f);
    float w = 4.62f * 0.908f, x = -0.006f * 4.62f;
    const float h = -3.625f * 1.2f, y = 0.02f;
    switch (sceneaspect()) {
        // The left shift uses the width already enlarged, so the order of the two steps matters.
        // At 16:9 the width becomes 5.66 and x about -0.74.
        case AspectClass::k1024x600: w *= 1.325f, x -= 0.123f * w; break;
        case AspectClass::k16x9: w *= 1.35f, x -= 0.126f * w; break;
        case AspectClass::k16x10: w *= 1.3f, x -= 0.12f * w; break;
        case AspectClass::k4x3:
        case AspectClass::k5x4: break;
    }
    sceneBegin(GL_TRIANGLE_FAN);
    sceneTexCoord(0.5f, 0.5f);
    sceneVertex(x + w / 2, y + h / 2, 0);
    sceneTexCoord(0, 1);
    sceneVertex(x, y, 0);
    sceneTexCoord(0, 0);
    sceneVertex(x, y + h, 0);
    sceneTexCoord(1, 0);
    sceneVertex(x + w, y + h, 0);
    sceneTexCoord(1, 1);
    sceneVertex(x + w, y, 0);
    sceneTexCoord(0, 1);
    sceneVertex(x, y, 0);
    sceneEnd();
}

}  // namespace hlc
