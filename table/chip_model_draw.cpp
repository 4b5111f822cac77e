// The single-chip renderer.
#include "table/chip_model_draw.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/action_texts.h"
#include "engine/card_stacks.h"
#include "engine/services_shell.h"
#include "framework/hlc_options.h"
#include "platform/gl.h"
#include "table/scene_emit.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"
#include "table/shadow_volume.h"

namespace hlc {

namespace {

// Draws one chip, coin or button as a textured cylinder, or extrudes its shadow volume.
// DrawChipModel first calls SetChipFrame, which loads the matrix and the GL state, then either
// stops, hands over to shadowVolume or sends bottom, edge and top in that order. The pass comes
// from the global drawpass and not from an argument, so it must be set before the call. Size,
// segment count and shade are worked out anew for each drawing from envparam, the cent mode and
// the chip record.
constexpr float kUnit = 502.0f;
constexpr int kDbgNoCoinDimming = 5;

bool isMarker(const TChip& c) { return c.type == kMarkerType; }

// The far side of the rim as the camera sees it.
bool farSide(float f) { return f >= 0.48f && f <= 0.88f; }

// Rim point k of n. The full turn uses 3.1406, a little less than pi, so point n falls just short
// of point 0; loops that close the rim therefore repeat their own first index instead of running
// on.
struct Rim {
    int n;
    float r, h;
    float theta(int k) const { return static_cast<float>(k) / n * 2 * 3.1406f - 2.7f; }
    float f(int k) const { return static_cast<float>(k) / n; }
};

}  // namespace

bool ChipIsCoin(const TChip& chip) { return !isMarker(chip) && IsCentMode(); }

// The result is in GL units. Buttons ignore tableScale, while chips and coins grow with it. A coin
// of type 0 at scale 1 gets 0.0984 * 0.728, about 0.072.
float ChipRadius(const TChip& chip) {
    const float s = envparam.tableScale;
    if (isMarker(chip)) return 0.1016f;
    if (!IsCentMode()) return 0.084f * s;
    static constexpr float kCoin[5] = {0.728f, 0.767f, 0.864f, 0.942f, 1.0f};
    return 0.0984f * kCoin[std::clamp<int>(chip.type, 0, 4)] * s;
}

float ChipThickness(const TChip& chip) {
    const float s = envparam.tableScale;
    if (isMarker(chip)) return 0.01476f;
    if (!IsCentMode()) return 0.015f * s;
    static constexpr float kCoin[5] = {0.759f, 0.877f, 0.973f, 1.082f, 1.0f};
    return 0.0123f * kCoin[std::clamp<int>(chip.type, 0, 4)] * s;
}

int ChipSegments(int level, int geometry, bool marker) {
    static constexpr int kTable[4][5] = {
        {10, 14, 20, 26, 30}, {9, 13, 18, 24, 30}, {9, 11, 14, 18, 24}, {6, 8, 10, 12, 16}};
    // Level 0 with geometry 3 gives 20 segments, or 22 for a button. The level is clamped, but a
    // geometry outside 1..5 skips the table.
    const int n = geometry >= 1 && geometry <= 5 ? kTable[std::clamp(level, 0, 3)][geometry - 1] : 48;
    return marker ? n + 2 : n;
}

float ChipMirrorFade(float z) {
    // a reflection distance of 0 (a broken param.txt) shows no mirror image
    if (envparam.ref_weg <= 0 || envparam.reflection <= 0) return 0;
    // The image fades linearly with height and is gone at 2.4 times ref_weg: with ref_weg 100, a
    // height of 120 gives 0.5 and 240 gives 0, before the reflection factor.
    const float w = static_cast<float>(envparam.ref_weg);
    return std::clamp(1 - z / w / 2.4f, 0.0f, 1.0f) * envparam.reflection / 99.0f;
}

float ChipGrayCorrect(float c) {
    const int g = envparam.gray;
    if (g == 0) return c > 0 ? 1.0f : 0.0f;  // the limit as gray goes to 0, without dividing
    return std::min((14.0f / g + 0.7f) * c, 1.0f);
}

float ChipShade(const TChip& chip, int pass) {
    const bool coin = ChipIsCoin(chip);
    // Coins take their stored shade in full, other chips only 30 % of the darkening: a shade of
    // 0.5 becomes 0.85.
    float c = coin ? chip.shade : 1 - (1 - chip.shade) * 0.3f;
    if (pass != 0) return c;
    if (!coin || sceneoptions().sw(kDbgNoCoinDimming)) return c * 0.9f;
    if (chip.place == kPlaceBank) return c * 0.88f;
    if (chip.place >= 2 && chip.place <= 8) {
        const float x = ChipPlaces[chip.place].seatPose.v[0];
        // Coins at seats dim towards small x: x = 300 gives a factor of 0.925, and at 600 the
        // factor reaches 1, so there is no jump at the limit.
        if (x <= 600) c *= x / 600 * 0.15f + 0.85f;
    }
    return c;
}

// Call it in modelview mode: the push uses the current mode's stack, the pop the modelview stack.
// The matrix itself is left as it was.
void ReadChipModelview() {
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    readmodelview();
    glPopMatrix();
}

void SetChipFrame(TChipDraw& d, int order) {
    (void)order;
    const TChip& ch = d.chip;
    const float* p = ch.pose.v;
    setcamera();
    glTranslatef(0, 0.12f, 0);
    glRotatef(-55, 1, 0, 0);
    glTranslatef(0, 2.4f, 0.2f);
    glTranslatef(-0.1f, -0.7f, 0);
    glTranslatef(205 / 100.0f - 3.72f + 0.05f, 150 / 100.0f + 1.65f, -9 + 643 / 100.0f);
    glTranslatef(1.68f, -2.1f, 0);  // the table frame, moved by (1.58, -2.8, 0)
    if (drawpass == 3) {
        // The half turn about x negates y and z, so y is passed negated to keep its place and the
        // height ends up below the table. The added thickness makes an unrotated chip at height 0
        // fill -thickness to 0 once DrawChipModel has turned it back, instead of covering the real
        // chip.
        glRotatef(-180, 1, 0, 0);
        glTranslatef(p[0] / kUnit, -p[1] / kUnit, p[2] / kUnit + ChipThickness(ch));
        glRotatef(-p[5], 0, 0, 1);
        glRotatef(-p[3], 1, 0, 0);
        glRotatef(-p[4], 0, 1, 0);
    } else {
        glTranslatef(p[0] / kUnit, p[1] / kUnit, p[2] / kUnit);
        glRotatef(p[5], 0, 0, 1);
        glRotatef(p[3], 1, 0, 0);
        glRotatef(p[4], 0, 1, 0);
    }

    const bool coin = ChipIsCoin(ch);
    d.tooFaint = false;
    switch (drawpass) {
        case 2:
            glDepthFunc(GL_LEQUAL);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_BLEND);
            return;
        case 1:
            glDisable(GL_BLEND);
            glDisable(GL_LIGHTING);
            glDisable(GL_TEXTURE_2D);
            sceneColour(1, 1, 1, 1);
            return;
        case 3: {
            const float m = ChipMirrorFade(p[2]);
            enablecap(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            const float c = ChipGrayCorrect(ChipShade(ch, 3));
            sceneColour(c, c, c, m * d.alpha);
            // The caller must test tooFaint. Lighting and texturing are not set up on this path.
            if (m < 0.01f) {
                d.tooFaint = true;
                return;
            }
            break;
        }
        case 0: {
            glDisable(GL_BLEND);
            const float c = ChipGrayCorrect(ChipShade(ch, 0));
            if (ch.state == kChipFlying && d.alpha < 0.9999f) {
                enablecap(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                sceneColour(c, c, c, d.alpha);
            } else {
                sceneColour(c, c, c, c);
            }
            break;
        }
        default: return;
    }
    // Coins are drawn unlit, so their brightness comes from the colour set above and the texture
    // alone.
    if (coin)
        glDisable(GL_LIGHTING);
    else
        enablecap(GL_LIGHTING);
    enablecap(GL_TEXTURE_2D);
}

namespace {

void shadowVolume(const TChipDraw& d, const Rim& rim) {
    // The shifted position is read first, because the second read must leave the unshifted matrix
    // in modelviewbuf for the inverse and the emit below.
    glTranslatef(0, 0, 0.1f);
    ReadChipModelview();
    const std::array<double, 3> t1 = {modelviewbuf[12], modelviewbuf[13], modelviewbuf[14]};
    glTranslatef(0, 0, -0.1f);
    ReadChipModelview();
    const std::array<double, 3> t = {modelviewbuf[12], modelviewbuf[13], modelviewbuf[14]};
    const auto dist2 = [](const std::array<double, 3>& a, double x, double y, double z) {
        return (x - a[0]) * (x - a[0]) + (y - a[1]) * (y - a[1]) + (z - a[2]) * (z - a[2]);
    };
    const bool lightAbove = dist2(t1, 10, 10, 20) < dist2(t, 10, 10, 20);
    const bool increment = shadowround == 1;
    // The two shadow rounds cull opposite faces, and a chip whose z axis points away from the
    // light swaps them. With the light above, round 1 culls back faces and the other round front
    // faces.
    glCullFace(lightAbove == increment ? GL_BACK : GL_FRONT);

    TMatrix16 inv = modelviewbuf;
    matinv3(modelviewbuf, inv);
    std::array<double, 3> e{};
    // e is -10 times the light's offset in the chip's own axes. A far vertex 11 * v + e thus
    // equals v + 10 * (v - light), the rim point pushed away from the light.
    matvec3(inv, e, static_cast<float>(-10 * (20 - t[0])), static_cast<float>(-10 * (20 - t[1])),
            static_cast<float>(-10 * (40 - t[2])));
    const int q = StackRow(d.chip.index, d.chip.place, d.chip.type == 4);
    static TShadowVolume volume;
    volume.clear();
    for (int k = rim.n; k >= 0; --k) {
        const float th = rim.theta(k), x = std::cos(th) * rim.r, y = std::sin(th) * rim.r;
        float z = rim.h;
        // The near half of a band's rim is lowered by q thicknesses, so one volume also stands for
        // the chips below.
        if (d.band && rim.f(k) > 0 && rim.f(k) < 0.5f) z = rim.h - q * rim.h;
        volume.add(x, y, z, static_cast<float>(11 * x + e[0]), static_cast<float>(11 * y + e[1]),
                   static_cast<float>(11 * rim.h + e[2]));
    }
    volume.emit(GL_TRIANGLE_STRIP, modelviewbuf);
}

}  // namespace

void DrawChipModel(TChipDraw& d, int order) {
    SetChipFrame(d, order);
    const int pass = drawpass;
    if (pass < 0 || pass > 3) return;
    const TChip& ch = d.chip;
    const bool marker = isMarker(ch);
    const Rim rim{ChipSegments(d.level, scenegeometrydetail(), marker), ChipRadius(ch), ChipThickness(ch)};
    if (pass == 3) {
        if (d.tooFaint) return;
        glRotatef(180, 1, 0, 0);
    }
    if (pass == 2) {
        shadowVolume(d, rim);
        return;
    }
    const float columns = marker ? 3 : 5;
    // s0 is the left edge of the chip's column in the shared texture: an order of 3 gives 2 / 5 =
    // 0.4, a button value of 1 gives 1 / 3.
    const float s0 = marker ? std::clamp<int>(ch.value, 0, 2) / 3.0f : (ChipOrder(ch.type) - 1) / 5.0f;
    const std::int32_t faceTex = marker ? texChips2 : texChipsCur;
    const std::int32_t edgeTex = marker ? texChipk2 : texChipkCur;
    const bool mirror = pass == 3;
    const int n = rim.n;

    // A covered chip loses its bottom in the normal and pick passes. In the mirror pass it keeps
    // bottom and edge but loses the top.
    const bool drawBottom = !d.covered || mirror;
    const bool drawTop = !d.covered || pass == 0 || pass == 1;
    const bool keepTop = !d.covered || mirror;  // a covered top keeps only the near side

    if (drawBottom) {
        sceneBind(faceTex);
        sceneBegin(GL_TRIANGLE_FAN);
        sceneTexCoord(0.5f / columns + s0, 0.5f);
        sceneVertex(0, 0, 0);
        const float z = mirror ? rim.h : 0;
        for (int i = 0; i <= n; ++i) {
            const int k = i < n ? n - i : n;  // n, n - 1, ..., 1, then n again
            if (mirror && farSide(rim.f(k))) continue;
            const float th = rim.theta(k), c = mirror ? -std::cos(th) : std::cos(th);
            // The bottom runs its texture against the top's direction, so the picture is not
            // reversed from below; the mirror pass flips c on both faces.
            sceneTexCoord((1 - c) / 2 / columns + s0, (std::sin(th) + 1) / 2);
            sceneVertex(std::cos(th) * rim.r, std::sin(th) * rim.r, z);
        }
        sceneEnd();
    }

    // edge
    sceneBind(edgeTex);
    sceneBegin(GL_QUAD_STRIP);
    const int q = d.band ? StackRow(ch.index, ch.place, ch.type == 4) : 0;
    for (int i = 0; i <= n; ++i) {
        const int k = i < n ? i : 0;
        // Skipped points leave one flat quad across the far side. With 20 segments, points 10 to
        // 17 drop out and point 9 is joined to 18.
        if (farSide(rim.f(k))) continue;
        const float th = rim.theta(k), x = std::cos(th) * rim.r, y = std::sin(th) * rim.r;
        // This uses i and not k: the closing point is k = 0 again but needs the right end of the
        // texture, 0.98 and not 0.02.
        float s = static_cast<float>(i) / n * 0.96f + 0.02f;
        if (!d.band) {
            s = s / columns + s0;
            sceneTexCoord(s, 1);
            sceneVertex(x, y, rim.h);
            sceneTexCoord(s, 0);
            sceneVertex(x, y, 0);
            continue;
        }
        s = s / columns * 0.98f + s0;
        if (pass == 1) {
            sceneVertex(x, y, rim.h);
            sceneVertex(x, y, -q * rim.h);
        } else if (pass == 0) {
            // The edge texture repeats once per chip: q = 3 spans -3 to 1 thicknesses and 4
            // repeats.
            sceneTexCoord(s, static_cast<float>(q + 1));
            sceneVertex(x, y, rim.h);
            sceneTexCoord(s, 0);
            sceneVertex(x, y, -q * rim.h);
        } else {
            const float m = ChipMirrorFade(ch.pose.v[2]);
            sceneColour(1, 1, 1, m);
            sceneTexCoord(s, 3);
            sceneVertex(x, y, rim.h);
            sceneColour(1, 1, 1, 0.85f * m);
            sceneTexCoord(s, 0);
            sceneVertex(x, y, -2 * rim.h);
        }
    }
    sceneEnd();

    if (!drawTop || (mirror && d.covered)) return;
    sceneBind(faceTex);
    sceneBegin(GL_TRIANGLE_FAN);
    sceneTexCoord(0.5f / columns + s0, 0.5f);
    sceneVertex(0, 0, rim.h);
    for (int i = 0; i <= n; ++i) {
        const int k = i < n ? i : 0;
        const float f = rim.f(k);
        if (mirror ? !(f > 0.88f) : (!keepTop && farSide(f))) continue;
        const float th = rim.theta(k), c = mirror ? -std::cos(th) : std::cos(th);
        sceneTexCoord((c + 1) / 2 / columns + s0, (std::sin(th) + 1) / 2);
        sceneVertex(std::cos(th) * rim.r, std::sin(th) * rim.r, rim.h);
    }
    sceneEnd();
}

}  // namespace hlc
