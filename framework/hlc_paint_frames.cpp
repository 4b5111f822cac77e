// The border frame (paintborderframe) and the page control's tab outline (painttabframe)
// on the element plane, with their strip geometry.
#include "framework/hlc_application.h"
#include "framework/paint_kinds.h"
#include "framework/paint_frames.h"
#include "platform/gl.h"
#include "platform/rounding.h"

namespace hlc {

// Lists the strips of a frame in screen units. The last two numbers serve twice: they place the
// strip in the texture and also tell borderStripVertices which edge it is. That test compares
// floats exactly, so a value changed here must be changed there as well.
std::vector<BorderStrip> borderStrips(int x, int y, int width, int height, bool title, bool edges) {
    std::vector<BorderStrip> strips;
    if (edges) {
        strips.push_back({x, y, width + 3, 3, 0.55f, 0.05f});               // top
        strips.push_back({x, y + height - 3, width + 3, 3, 0.55f, 0.55f});  // bottom
        strips.push_back({x, y, 3, height + 2, 0.05f, 0.55f});              // left
        strips.push_back({x + width - 3, y, 3, height + 2, 0.05f, 0.05f});  // right
    }
    if (title) strips.push_back({x + 3, y + 3, width - 6, 26, -1.0f, -1.0f});
    return strips;
}

// Turns a strip into corner points relative to its own top left, with y negative downwards. The
// title strip gives six points and an edge gives four, and paintborderframe picks the GL primitive
// by that count.
std::vector<FrameVertex> borderStripVertices(const BorderStrip& s, float alpha) {
    const float W = s.w / 639.0f, H = s.h / 639.0f;
    if (s.u == -1.0f && s.v == -1.0f) {
        const float s0 = 0.7525f, t0 = 0.0025f, sz = 0.245f, in = 0.012f;
        auto v = [](float x, float y, float ts, float tt, float a) {
            return FrameVertex{x, y, ts, tt, {1, 1, 1, a}};
        };
        // The points alternate between top and bottom, as a quad strip needs. Alpha is 0 along the
        // top and reaches 0.3 at the lower corners and 0.7 in the lower middle, so the title bar
        // fades out upwards and to the sides.
        return {v(in, 0, s0, t0 + sz, 0),
                v(0, -H, s0, t0, 0.3f * alpha),
                v(W / 2, 0, s0 + sz / 2, t0 + sz, 0),
                v(W / 2, -H, s0 + sz / 2, t0, 0.7f * alpha),
                v(W - in, 0, s0 + sz, t0 + sz, 0),
                v(W, -H, s0 + sz, t0, 0.3f * alpha)};
    }
    // For the top strip 0.55 and 0.05 become 0.8875 and 0.275. The inset d equals the 3 units of
    // strip thickness, so the ends are cut at 45 degrees and neighbouring edges meet in a mitre.
    const float s0 = s.u / 4 + 0.75f, t0 = s.v / 2 + 0.25f, d = 3 / 639.0f;
    FrameVertex tl{0, 0, s0, t0 + 0.2f}, bl{0, -H, s0, t0}, br{W, -H, s0 + 0.1f, t0},
        tr{W, 0, s0 + 0.1f, t0 + 0.2f};
    const bool horizontal = s.u == 0.55f;
    const bool first = s.v == 0.05f;  // top or right
    if (horizontal && first) {
        bl.x += d;
        br.x -= d;
    } else if (horizontal) {
        tl.x += d;
        tr.x -= d;
    } else if (!first) {  // left
        tr.y -= d;
        br.y += d;
    } else {  // right
        tl.y -= d;
        bl.y += d;
    }
    for (FrameVertex* p : {&tl, &bl, &br, &tr}) p->c = {1, 1, 1, 0.8f * alpha};
    return {tl, bl, br, tr};
}

// Outlines a page control whose body starts at x, y, with the tab rising 34 units above it. The
// top line is split in two to leave the chosen tab open. For tabwidth 110 and tab 2, L is 110 and
// R is 220, so the line runs to x + 115 and goes on from x + 225. The slant of 8 leans both sides
// of the tab inwards.
std::array<TabStrip, 8> tabStrips(int x, int y, int width, int height, int tabwidth, int selected) {
    // Tabs count from 1; a selected value of 0 gives the same outline as tab 1.
    const int k = selected > 0 ? selected - 1 : selected;
    const int L = RoundInt(static_cast<double>(tabwidth) * k);
    const int R = RoundInt(static_cast<double>(tabwidth) * (k + 1));
    return {{
        {0, x, y, L + 5, 5, false, true, 4},
        {8, x + L, y - 34, 5, 39, true, false, 2},
        {0, x + L + 8, y - 34, R - L - 16, 5, false, true, 0},
        {-8, x + R, y - 34, 5, 39, true, true, 3},
        {0, x + R + 5, y, width - R - 5, 5, false, true, 2},
        {0, x + width, y, 5, height, true, true, 0},
        {0, x + 5, y + height, width, 5, false, false, 0},
        {0, x, y, 5, height, true, false, 0},
    }};
}

// Colours the four corners of a strip by where they lie in the whole frame, so the shading runs on
// from strip to strip. Points count 1 to 4 from the top left, down and around to the top right,
// and corner uses the same numbers.
std::array<FrameVertex, 4> tabStripVertices(const TabStrip& s, const TabFrameBox& frame, float alpha,
                                            const THLCColour& border) {
    std::array<FrameVertex, 4> v{{
        {s.slant / 639.0f, 0},
        {0, -s.h / 639.0f},
        {s.w / 639.0f, -s.h / 639.0f},
        {(s.w + s.slant) / 639.0f, 0},
    }};
    for (int i = 0; i < 4; ++i) {
        const int point = i + 1;
        const double vx = v[i].x * 639.0, vy = v[i].y * 639.0;
        // t is 1 on the strong side of the strip and 0 on the weak one, and flip swaps them;
        // opacity then runs from 0.2 to 1 times alpha.
        double t = s.vertical ? (point <= 2 ? 1 : 0) : ((point == 2 || point == 3) ? 1 : 0);
        if (s.flip) t = 1 - t;
        const double opacity = (0.2 + 0.8 * t) * alpha;
        // vy is negative downwards, so subtracting it moves down: ry is 0 at the top of the body,
        // 1 at its bottom and negative up in the tab.
        const double ry = SafeDiv(s.y - vy - frame.y, frame.h);
        const double g = frame.w > frame.h ? ry + SafeDiv(vx, frame.w)
                                           : ry + SafeDiv(vy, 2.0 * frame.h) + SafeDiv(vx, 2.0 * frame.w);
        const double b = 2 * (1 - ry) * (1 - t);
        const double m = b + g;
        v[i].c = {static_cast<float>(m * border[0]), static_cast<float>(m * border[1]),
                  static_cast<float>(m * (border[2] + 0.03)), static_cast<float>(opacity)};
    }
    // the bevel moves two points of each strip after the colours are taken
    const float d = 5 / 639.0f;
    const int a = (s.vertical && s.flip) ? 1 : 2;
    const int b = (s.vertical && s.flip) ? 3 : 4;
    for (int point : {a, b}) {
        const bool named = point == s.corner;  // a corner naming neither point moves both the other way
        FrameVertex& p = v[point - 1];
        if (s.vertical)
            p.y += named ? d : -d;
        else if (s.flip)
            p.x += named ? -d : d;
        else
            p.x += named ? d : -d;
    }
    return v;
}

void THLCApplication::paintborderframe(int x, int y, int width, int height, bool noturn, bool title, bool edges,
                                       float alpha) {
    // also drawn outside the dialog paint, by the loading screen
    if (!drawing()) return;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ti_elem));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    for (const BorderStrip& s : borderStrips(x, y, width, height, title, edges)) {
        // Each strip starts from the identity again, since the translations would otherwise add
        // up.
        glLoadIdentity();
        glTranslatef(-0.635f, 0.476f, -1.5f);
        if (!noturn) ApplyTurn();
        glTranslatef(s.x / 637.0f, -s.y / 637.0f, 0);
        glTranslatef(0, 0, -0.005f);
        const auto verts = borderStripVertices(s, alpha);
        glBegin(verts.size() == 6 ? GL_QUAD_STRIP : GL_QUADS);
        for (const FrameVertex& v : verts) {
            glColor4fv(v.c.data());
            glTexCoord2f(v.s, v.t);
            glVertex3f(v.x, v.y, 0);
        }
        glEnd();
    }
    // Leaves lighting on, unless the options forbid it, and blending off, the state paintDialog
    // sets up for its elements.
    if (!appoptions.noLighting()) glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
}

void THLCApplication::painttabframe(int x, int y, int width, int height, int tabwidth, int selected, bool noturn,
                                    float alpha) {
    if (!paintdraws) return;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The whole frame goes along with each strip, because the shading is worked out against it.
    const TabFrameBox box{x, y, width, height};
    for (const TabStrip& s : tabStrips(x, y, width, height, tabwidth, selected)) {
        glLoadIdentity();
        glTranslatef(-0.635f, 0.476f, -1.5f);
        if (!noturn) ApplyTurn();
        glTranslatef(s.x / 639.0f, -s.y / 639.0f, 0);
        glTranslatef(0, 0, -0.005f);
        glBegin(GL_QUADS);
        for (const FrameVertex& v : tabStripVertices(s, box, alpha, appoptions.borderdef)) {
            glColor4fv(v.c.data());
            glVertex3f(v.x, v.y, 0);
        }
        glEnd();
    }
    if (!appoptions.noLighting()) glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    // Texturing was switched off for the plain coloured strips; elements painted later count on it
    // being on.
    glEnable(GL_TEXTURE_2D);
}

}  // namespace hlc
