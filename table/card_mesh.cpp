// The card mesh, its per-vertex shading and its shadow volume.
#include "table/card_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/card_stacks.h"
#include "engine/services_shell.h"
#include "framework/hlc_options.h"
#include "platform/gl.h"
#include "table/card_draw.h"
#include "table/scene_emit.h"
#include "table/scene_frame.h"
#include "table/shadow_volume.h"

namespace hlc {

// Builds one card as a rounded rectangle from cardwork: two corner caps drawn as polygons and a
// strip of quads between them. cardmesh takes its segment counts from cardsegments and sends the
// points through emit, which bends them and then either emits a vertex or, in drawpass 2, stores
// it in the outline lists. cardvolume extrudes those lists into the stencil shadow, so cardmesh
// has to run before it. Nothing here empties the lists: outlinepts and outlinepts2 must be clear
// before a card is recorded, while deckpts collects points across several cards of the deck.
TOutline outlinepts, outlinepts2, deckpts;

namespace {

constexpr float kMeshUnit = 497.0f;

struct TMeshState {
    float rX = 0, rY = 0;
    // Also decides whether meshpoint bends at all: with 1 the primitive stays flat. cardstrip
    // overwrites it, so cardmesh sets it back before the second cap.
    int segments = 1;  // of the primitive being emitted
};
TMeshState mesh;

bool notHigh() { return sceneoptions().effectsnothigh != 0; }

// Where (X, Y) of the card lies, bend included.
void meshpoint(float X, float Y, float out[3]) {
    const TCardWork& c = cardwork;
    const bool bent = mesh.segments > 1;
    out[0] = X * c.W / kMeshUnit + (bent ? cardbend(0, X, Y) : 0);
    out[1] = Y * c.H / kMeshUnit + (bent ? cardbend(1, X, Y) : 0);
    out[2] = bent ? cardbend(2, X, Y) : 0;
}

// One point of the card: a vertex, or in the shadow pass an outline point.
void emit(float X, float Y, TOutline& list) {
    float p[3];
    meshpoint(X, Y, p);
    const TCardWork& c = cardwork;
    if (drawpass == 2) {
        if (c.recordOutline) list.add(p[0], p[1], p[2]);
        return;
    }
    if (drawpass == 3) {
        sceneTexCoord(1 - X, Y);
        mirrorshade(Y);
    } else {
        const float f = c.turn ? 1.6f - X + Y : 1.6f + X - Y;
        // The segment count multiplied in here is divided out again in cardshadevalue, so the
        // shade depends on z and f, not on the detail: 0.03 * q / n is about 15 * z * f. f runs
        // from 0.6 to 2.6 across the diagonal and is reversed for a turned card, like its texture.
        const int q = static_cast<int>(std::lround(500.0f * mesh.segments * p[2] * f));
        if (c.turn)
            sceneTexCoord(1 - X, 1 - Y);
        else
            sceneTexCoord(X, Y);
        if (drawpass == 0) cardshade(mesh.segments, q, c.turn ? 1 - Y : Y);
    }
    sceneVertex(p[0], p[1], p[2]);
}

// One corner arc of n + 1 points; (dx, dy) point into the card.
void cardcorner(float cx, float cy, bool kindA, float dx, float dy, int n) {
    for (int i = 0; i <= n; ++i) {
        const float u = float(i) / float(n);
        const float a = u * u, b = (1 - u) * (1 - u);
        if (kindA)
            emit(cx + dx * a * mesh.rX, cy + dy * b * mesh.rY, outlinepts);
        else
            emit(cx + dx * b * mesh.rX, cy + dy * a * mesh.rY, outlinepts);
    }
}

void cardstrip(int m) {
    const TCardWork& c = cardwork;
    mesh.segments = m;
    // At reduced effects the deck's shadow is its top card plus two side walls. The resting bottom
    // card stores points 0 to 3 and the next recorded card 4 to 7; cardvolume takes the count of 8
    // as the sign that the walls can be drawn.
    if (drawpass == 2 && c.recordOutline && c.stack == kDeckStack && c.resting && notHigh() && deckpts.count <= 4) {
        const float sx = c.bendAxis == 0 ? 0 : mesh.rX, sy = c.bendAxis == 0 ? mesh.rY : 0;
        const float w = c.W / kMeshUnit, h = c.H / kMeshUnit;
        deckpts.add(sx * w, (sy + 0.1f) * h, 0);
        deckpts.add((sx + 1) * w, (sy + 0.1f) * h, 0);
        deckpts.add(sx * w, (sy + 0.9f) * h, 0);
        deckpts.add((sx + 1) * w, (sy + 0.9f) * h, 0);
    }
    // The first and last rows coincide with the closing edges of the caps, so the parts join. Both
    // long sides are walked in the same direction, but a closed outline must come back along one
    // of them, hence the second list.
    for (int j = 0; j <= m; ++j) {
        if (c.bendAxis == 0) {
            const float Y = mesh.rY + j * (1 - 2 * mesh.rY) / m;
            emit(0, Y, outlinepts2);
            emit(1, Y, outlinepts);
        } else {
            const float X = mesh.rX + j * (1 - 2 * mesh.rX) / m;
            emit(X, 1, outlinepts2);
            emit(X, 0, outlinepts);
        }
    }
}

// The shadow pass only records points, so it must not open or close a primitive either.
void begin(unsigned mode) {
    if (drawpass != 2) sceneBegin(mode);
}
void end() {
    if (drawpass != 2) sceneEnd();
}

}  // namespace

// Detail sets the base counts, and the later steps raise or cap them, so their order matters. A
// hand card of stack 1 at detail 5, with spielstatus not 0 and simplecards off, gets n = 5 + 1 = 6
// and m = 20 + 1 = 21.
TCardSegments cardsegments() {
    const TCardWork& c = cardwork;
    const int g = std::clamp(scenegeometrydetail(), 1, 5);
    const bool deckOrHand = c.stack == 1 || c.stack == kDeckStack;
    int n = g;
    if (spielstatus == 0) ++n;
    if (simplecards) n = std::min(n, 2);
    if (deckOrHand && n > 1) ++n;
    if (c.stack == kDeckStack && c.resting && c.index != spieler[kDeckStack].count) n = std::min(n, 4);

    static constexpr int kRows[5] = {1, 2, 4, 6, 14};
    int m = g == 5 && c.stack == 1 ? 20 : kRows[g - 1];
    if (spielstatus == 0) m += 2;
    if (simplecards && c.hoverMode != 1 && !(c.stack == 1 && drawpass == 2)) {
        m = std::min(m, 3);
        if (sceneoptions().effectslow) m = std::min(m, 2);
    }
    if (deckOrHand && m > 1) ++m;
    // Comes last so that it overrides all the steps above; one row also keeps the strip flat.
    if (c.resting && c.stack > 10 && !(c.stack == kBoardStack && finegeometry)) m = 1;
    return {n, m};
}

float cardbend(int component, float X, float Y) {
    const TCardWork& c = cardwork;
    if (c.sideFlag) X = 1 - X;
    float bx = 0, by = 0, bz = 0;
    // z rises with the square of the distance from the middle, while the cubic term pulls the ends
    // inward so that the card does not stretch as it curves. On axis 0 with bend 20, squeeze 0 and
    // Y = 1: g = 20, h = 1, so z = 0.2 and y moves by -0.0625. The squeeze weakens the bend along
    // the other axis.
    if (c.bendAxis == 1) {
        const float g = (1 - c.squeeze * Y) * c.bend * c.W / c.H;
        const float h = 2 * (X - 0.5f);
        bx = -h * h * h * g * g / 6400;
        bz = h * h * g / 100;
    } else {
        const float g = (1 - c.squeeze * X) * c.bend;
        const float h = 2 * (Y - 0.5f);
        by = -h * h * h * g * g / 6400;
        bz = h * h * g / 100;
    }
    if (c.sideFlag) bz = -bz;
    return component == 0 ? bx : component == 1 ? by : bz;
}

float cardshadevalue(int n, int q, float t) {
    const TCardWork& c = cardwork;
    const THLCOptions& o = sceneoptions();
    if (!o.shadows || o.sw(kDbgNoEffects)) return 1 - 0.25f * c.k * (1.08f - t);
    const float s0 = c.k * (1.08f - t);
    const float cs = c.stack == 1 ? 0.3f : 0.22f;
    const int gray = envparam.gray;
    // Gray 12 gives no darkening and gray 50 the full cs: with s0 = 1 a card of stack 1 then has 1
    // - 0.3 = 0.7.
    float s = 1 - (gray - 12) * cs * s0 * s0 / 38;
    if (finegeometry) {
        const float v = std::min(0.7f, 0.03f * q / n);
        // v carries the sign of q, so both branches darken the vertex, whichever way the card
        // bends.
        if (c.stack >= 1 && c.stack <= anzspieler)
            s = q < 0 ? 0.12f + s + gray * v / 120 : 0.12f + s - gray * v / 120;
        else if (c.stack == kBoardStack)
            s = (q < 0 ? s + gray * v / 45 : s - gray * v / 45) - (c.index - 1.2f) / 25;
    }
    return s;
}

void cardshade(int n, int q, float t) {
    const float s = cardshadevalue(n, q, t);
    if (cardwork.alpha >= 1) {
        const float lifted = 0.9f * s + 0.1f;
        sceneColour(lifted, lifted, lifted, 1);
    } else {
        sceneColour(s, s, s, cardwork.alpha);
    }
}

void mirrorshade(float t) {
    const TCardWork& c = cardwork;
    const float r = envparam.reflection / 99.0f;
    // The opacity blends from c.ab at t = 0 to c.at at t = 1.
    const float a = std::max(0.0f, r * c.at * t + r * c.ab * (1 - t));
    if (c.stack == kBoardStack && finegeometry)
        sceneColour(0.84f, 0.84f, 0.84f, 0.6f * a);
    else
        sceneColour(0.94f, 0.94f, 0.94f, a);
}

void cardmesh() {
    const TCardWork& c = cardwork;
    const TCardSegments seg = cardsegments();
    const float cr = c.corner / 100.0f;
    mesh.rY = cr;
    // Scaled by H / W so that the corner is as wide as it is high on the card.
    mesh.rX = c.W > 0 ? cr * c.H / c.W : 0;
    mesh.segments = seg.n;
    // The order of caps and strip makes outlinepts run round three sides of the card without a
    // jump, which cardvolume needs. Axis 1 puts the caps left and right instead, so that the
    // strip's rows always divide the bent direction.
    if (c.bendAxis == 0) {
        begin(GL_POLYGON);
        cardcorner(0, 0, true, 1, 1, seg.n);
        cardcorner(1, 0, false, -1, 1, seg.n);
        end();
        begin(GL_QUAD_STRIP);
        cardstrip(seg.m);
        end();
        mesh.segments = seg.n;
        begin(GL_POLYGON);
        cardcorner(1, 1, true, -1, -1, seg.n);
        cardcorner(0, 1, false, 1, -1, seg.n);
        end();
    } else {
        begin(GL_POLYGON);
        cardcorner(0, 1, false, 1, -1, seg.n);
        cardcorner(0, 0, true, 1, 1, seg.n);
        end();
        begin(GL_QUAD_STRIP);
        cardstrip(seg.m);
        end();
        mesh.segments = seg.n;
        begin(GL_POLYGON);
        cardcorner(1, 0, false, -1, 1, seg.n);
        cardcorner(1, 1, true, -1, -1, seg.n);
        end();
    }
}

void cardvolume() {
    const TCardWork& c = cardwork;
    // Empty when the outline was not recorded; the closing point below needs at least one entry.
    if (outlinepts.count == 0) return;
    glTranslatef(0, 0, 0.1f);
    readmodelview();
    // Compares the card's origin with a point 0.1 along its own z axis to learn which side faces
    // the light. The second translation restores the matrix.
    const double t1[3] = {modelviewbuf[12], modelviewbuf[13], modelviewbuf[14]};
    glTranslatef(0, 0, -0.1f);
    readmodelview();
    const TMatrix16 M = modelviewbuf;
    const double t[3] = {M[12], M[13], M[14]};
    const auto dist = [](const double* p) {
        return (10 - p[0]) * (10 - p[0]) + (10 - p[1]) * (10 - p[1]) + (20 - p[2]) * (20 - p[2]);
    };
    const bool nearer = dist(t1) < dist(t);
    // The winding of the volume flips with the side facing the light, so the culled face flips
    // too; the two shadow rounds cull opposite faces.
    glCullFace((nearer == (shadowround == 1)) ? GL_FRONT : GL_BACK);
    glDisable(GL_TEXTURE_2D);
    sceneColour(1, 1, 1, 1);
    glDisable(GL_BLEND);
    TMatrix16 inv = M;
    matinv3(M, inv);
    std::array<double, 3> e{};
    // e is -10 times the light position (20, 20, 40) in card space. Each far point 11 * p + e
    // therefore equals p + 10 * (p - light), pushed straight away from the light.
    matvec3(inv, e, float(-10 * (20 - t[0])), float(-10 * (20 - t[1])), float(-10 * (40 - t[2])));
    static TShadowVolume volume;
    volume.clear();
    const auto pair = [&e](float x, float y, float z) {
        volume.add(x, y, z, float(11 * x + e[0]), float(11 * y + e[1]), float(11 * z + e[2]));
    };
    const bool deckThin = c.stack == kDeckStack && notHigh();
    const bool bottomResting = c.stack == kDeckStack && c.index == 1 && c.resting;
    const auto point = [&](const std::array<float, 3>& p) {
        if (bottomResting) return;
        pair(p[0], deckThin ? p[1] * 0.99f : p[1], p[2]);
    };
    for (int i = 0; i < outlinepts.count; ++i) point(outlinepts.p[std::size_t(i)]);
    // Runs back along the other long side, and the first point repeated below closes the ring.
    for (int i = outlinepts2.count - 1; i >= 0; --i) point(outlinepts2.p[std::size_t(i)]);
    point(outlinepts.p[0]);
    volume.emit(GL_QUAD_STRIP, M);
    // With 8 points stored and a card above the bottom one, two closed side walls between z = 0
    // and zc stand in for the cards left out between.
    if (deckThin && c.index > 1 && c.resting && deckpts.count == 8) {
        const float zc = spieler[kDeckStack].cards[c.index].pose.z / 502.0f;
        const auto side = [&](const std::array<float, 3>& a, const std::array<float, 3>& b) {
            volume.clear();
            pair(a[0], a[1], 0);
            pair(b[0], b[1], 0);
            pair(b[0], b[1], zc);
            pair(a[0], a[1], zc);
            pair(a[0], a[1], 0);
            volume.emit(GL_QUAD_STRIP, M);
        };
        side(deckpts.p[0], deckpts.p[1]);
        side(deckpts.p[2], deckpts.p[3]);
    }
    glDisable(GL_BLEND);
    enablecap(GL_CULL_FACE);
}

}  // namespace hlc
