// paintcard: one side of one card in the current drawpass.
#include "table/card_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "platform/gl.h"
#include "table/card_mesh.h"
#include "table/scene_emit.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"
#include "table/seat_hover.h"

namespace hlc {

// paintcard and drawonce work through shared state: these flags and drawpass choose the kind of
// drawing, and cardwork carries the values on to the mesh, so cards are drawn strictly one at a
// time.
std::uint8_t pickmode = 0;
std::int32_t pickname = 0;
std::uint8_t finegeometry = 0;
TCardWork cardwork;
std::function<void(const TCardCall&)> cardcalltrace;

namespace {

constexpr float kPoseUnit = 502.0f;
constexpr float kMeshUnit = 497.0f;

bool isPile(int stack) { return std::abs(stack) > 10; }

// The fade of the seat's fold element; 0.5 alpha when it is hidden.
float foldalpha(int stack) {
    const int el = elSeatFade[std::clamp(stack, 0, 26)];
    if (el == 0 || !glapp || !glapp->isVisible(diIPanel, el)) return 0.5f;
    return 0.5f + 0.5f * glapp->elem(diIPanel, el).fade.alpha;
}

// The range tests come first because they guard the array access. A hovering card counts as flying
// too.
bool cardFlies(int stack, int index) {
    return stack > 0 && index > 0 && index <= kStackCap && spieler[stack].cards[index].flight.flying != 0;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The mirror alphas of the card: at the top and bottom edge.
void mirroralphas(float y, float z) {
    TCardWork& c = cardwork;
    const int stack = c.stack, index = c.index;
    // kp lowers the top edge alone: 1 at seats 1 to 8, 0 elsewhere, blended by progress in flight.
    // A target of -stack is a move inside the stack and keeps kp.
    float kp = stack >= 1 && stack <= 8 ? 1.0f : 0.0f;
    bool toBoard = false;
    float progress = 0;
    if (cardFlies(stack, index)) {
        const TCardFlight& f = spieler[stack].cards[index].flight;
        progress = f.progress;
        if (f.toStack != -stack) kp = stack >= 1 && stack <= 8 ? 1 - f.progress : f.progress;
        toBoard = stack >= 1 && stack <= 8 && f.toStack == kBoardStack;
    }
    const int ref = envparam.ref_weg;
    if (ref <= 0) {  // no distance to fade over: the card is not reflected
        c.at = c.ab = 0;
        return;
    }
    const float d = (z - y) / float(ref) / 2.4f;
    c.at = 1 - d - kp;
    c.ab = 1 - d;
    // Below 0.2 a flatter slope takes over, capped at 0.2. With kp 0, d = 0.9 gives 0.1, then
    // min(0.2, 0.4) = 0.2; d = 1.26 gives 0.16, and from d = 1.35 the floor of 0.1 holds.
    if (c.at < 0.2f) c.at = std::min(0.2f, 1 - d / 1.5f - kp);
    if (c.ab < 0.2f) c.ab = std::min(0.2f, 1 - d / 1.5f);
    c.at = std::max(c.at, 0.1f);
    c.ab = std::max(c.ab, 0.1f);
    // Comes after the floor, so that the reflection can start from 0 when a seat card sets off for
    // the board.
    if (toBoard) c.at *= progress, c.ab *= progress;
}

struct TDrawArgs {
    float x, y, z, bend, squeeze, ax, ay, az;
    std::uint8_t bendAxis;
};

// OpenGL multiplies on the right, so the transform issued last, the centring, acts on the mesh
// first. The arguments come by value because a move overwrites them.
void drawonce(TDrawArgs a, std::uint8_t side) {
    TCardWork& c = cardwork;
    const int stack = c.stack, index = c.index;
    const bool mirror = drawpass == 3;
    c.sideFlag = side != 0;

    setcamera();
    glTranslatef(-1.196f, -0.285f, -2.6f);
    if (mirror) {
        glRotatef(-70, 1, 0, 0);
        readmodelview();
        // Elements 1, 5 and 9 are the y row of the column-major matrix, so the rotation part is
        // flipped while the translation in element 13 stays. A flip reverses handedness, hence the
        // inverted sideFlag.
        modelviewbuf[1] = -modelviewbuf[1];
        modelviewbuf[5] = -modelviewbuf[5];
        modelviewbuf[9] = -modelviewbuf[9];
        glLoadMatrixd(modelviewbuf.data());
        c.sideFlag = !c.sideFlag;
    }

    TKartenObjekt R{};
    getcardrec(stack, index, 0, R);
    const TCardFlight& f = R.flight;
    // A swerve for cards from a hand, 0 at progress 0.2 and nearly 0 at 1. At 0.6 the sine is
    // about 1, so a start x of 20 gives 600 / 3 * 0.9 = 180 table units sideways.
    if (f.fromHand == 1 && f.progress > 0.2f && f.progress <= 1 && f.fromStack != 0 && std::abs(f.fromStack) <= 20) {
        const float p = f.progress;
        const TPose& from = stackref(f.fromStack).basePose;
        const float s = std::sin((p - 0.2f) / 4 * 5 * 3.14f);
        const float d1 = s * (620 - from.v[0]) / 3 * (1.5f - p);
        glTranslatef(d1 / kPoseUnit, 0, 0);
        const float d2 = -s * (600 + from.v[2]) / 1.5f * (1.5f - p);
        glTranslatef(0, -d2 / kPoseUnit / 4, d2 / kPoseUnit);
    }

    glRotatef(35, 1, 0, 0);
    if (mirror) {
        if (stack == kBoardStack)
            glTranslatef(0, 1.11f, -0.02f);
        else
            glTranslatef(-0.008f, 1.105f, -0.02f);
    }

    // The stack pose: the blend of the two stack poses of a move, else the stack's own.
    const bool moving = f.flying != 0 && (f.mode == 2 || f.mode == 3);
    TPose S{};
    c.lift = 0;
    c.posBlend = c.angleBlend = 0;
    if (moving) {
        const float p = std::min(f.progress, 1.0f);
        // The stack pose waits until progress 0.2. Styles from 2056 finish the blend at about
        // 0.73; from 4112 the position returns to the plain rate and the angles alone stay fast.
        // Progress 0.6 then gives 0.5 for position and 0.75 for angles.
        float t = p < 0.2f ? 0 : (p - 0.2f) / 0.8f;
        if (f.style >= 2056) t = clamp01(1.5f * (p - 0.2f) / 0.8f);
        const float ta = t;
        if (f.style >= 4112) t = p < 0.2f ? 0 : (p - 0.2f) / 0.8f;
        // The flight pose already blends both cards' poses, so it replaces the arguments,
        // including the sums paintcard made; adding would count it twice.
        a.x = f.x, a.y = f.y, a.z = f.z;
        c.lift = f.lift;
        a.ax = f.ax, a.ay = f.ay, a.az = f.az;
        a.bendAxis = f.bendAxis;
        a.squeeze = f.bendSqueeze;
        a.bend = f.bendAmount;
        TPose F{}, T{};
        hlc_getplayerpos(f.fromStack, f.fromIndex, F);
        hlc_getplayerpos(f.toStack, f.toIndex, T);
        for (int i = 0; i < 3; ++i) S.v[i] = F.v[i] * (1 - t) + T.v[i] * t;
        for (int i = 3; i < 6; ++i) S.v[i] = F.v[i] * (1 - ta) + T.v[i] * ta;
        c.posBlend = t;
        c.angleBlend = ta;
    } else if (index >= 0) {
        hlc_getplayerpos(stack, index, S);
    }
    c.S = S;
    c.bendAxis = a.bendAxis;
    c.bend = a.bend;
    c.squeeze = a.squeeze;

    glTranslatef(S.v[0] / kPoseUnit, -S.v[1] / kPoseUnit, S.v[2] / kPoseUnit);
    glRotatef(S.v[3] - 10, 1, 0, 0);
    glRotatef(S.v[4] + 6, 0, 1, 0);
    glRotatef(S.v[5], 0, 0, 1);
    if (cardFlies(stack, index)) glTranslatef(0, -spieler[stack].cards[index].flight.sideOffset / kPoseUnit, 0);
    glTranslatef((c.W / 2 + a.x) / kPoseUnit, -(c.H / 2 + a.y) / kPoseUnit, a.z / kPoseUnit);

    // Seat cards turn about a point 1.3 half-heights from their centre, pile cards about it.
    const float L = 1.3f * (c.H / 2) / kPoseUnit;
    const float q = clamp01(2 * f.progress);
    const bool fromPile = moving && isPile(f.fromStack), toPile = moving && isPile(f.toStack);
    // before is issued ahead of the card's own turns and after behind them, which moves the pivot.
    // Between a pile and a seat the share passes over in the first half of the flight; the sum
    // stays L, so the card does not jump.
    float before = 0, after = 0;
    if (!moving) {
        if (stack > 10) before = L;
        else if (stack > 0 || stack == -5) after = L;
    } else if (fromPile && toPile) {
        before = L;
    } else if (fromPile) {
        before = L * (1 - q), after = L * q;
    } else if (toPile) {
        before = L * q, after = L * (1 - q);
    } else {
        after = L;
    }
    if (before != 0) glTranslatef(0, before, 0);

    glRotatef(a.az, 0, 0, 1);
    glRotatef(a.ax, 1, 0, 0);
    glRotatef(a.ay, 0, 1, 0);
    if (isPoker()) {
        const float h = CardHighlightOpacity(stack, index);
        if (h > 0) {
            if (stack == kBoardStack) glTranslatef(0, 0, 8 * h / kPoseUnit);
            glRotatef(2.2f * std::sin(cg->gs.bet.ChipAngle / 18 * 3.14159f) * h, 1, 0, 0);
        }
    }
    // A positive countPolicy also pushes the card back by a sine squared, which is 0 at both ends;
    // halfway the depth is countPolicy * L / 14.
    if (f.countPolicy > 0) {
        const float s = std::sin(3.14159f * f.progress);
        glTranslatef(0, 0, -f.countPolicy * L * s * s / 14);
    }
    if (after != 0) glTranslatef(0, after, 0);

    if (c.sideFlag) glRotatef(180, 0, 1, 0);
    glTranslatef(-c.W / 2 / kMeshUnit, -(c.H + c.lift) / 2 / kMeshUnit, 0);
    if (mirror)
        glDisable(GL_LIGHTING);
    else
        enablecap(GL_LIGHTING);

    // Needs the final a.y and a.z, so it has to follow the move branch.
    if (mirror) mirroralphas(a.y, a.z);

    c.turn = stack == kDeckStack || stack == 15 || (moving && (f.toStack == kDeckStack || f.toStack == 15));
    if (cardFlies(stack, index)) {
        const int to = spieler[stack].cards[index].flight.toStack;
        if (to >= -6 && to <= -2) c.turn = false;
    }

    cardmesh();

    glDepthFunc(GL_LEQUAL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    if (drawpass == 2) cardvolume();
}

}  // namespace

void paintcard(std::int32_t texture, std::uint8_t bendAxis, std::uint8_t side, float x, float y, float z,
               float width, float height, float corner, float bend, float squeeze, float ax, float ay, float az,
               float spare, std::int32_t stack, std::int32_t index, std::uint8_t translucent) {
    (void)spare;
    if (cardcalltrace) cardcalltrace(TCardCall{drawpass, stack, index, side, texture, pickname, translucent != 0});
    TCardWork& c = cardwork;
    // A full reset, so that no lift, hover mode or blend of the previous card reaches the mesh.
    c = TCardWork{};
    c.stack = stack;
    c.index = index;
    c.W = width * 1.03f * cg->gs.CardScale;
    c.H = height * 0.96f * cg->gs.CardScale;
    if (index < 0) drawpass = 0;
    c.corner = scenegeometrydetail() == 1 ? corner / 2 : corner;
    c.recordOutline = side == 0;
    outlinepts.clear();
    outlinepts2.clear();

    const bool mirror = drawpass == 3;
    if (pickmode) {
        glDisable(GL_TEXTURE_2D);
        texture = 0;
        glLoadName(static_cast<GLuint>(pickname));
    } else if (texture != 0) {
        enablecap(GL_TEXTURE_2D);
        const int style = envparam.backStyle;
        if (mirror && texture == cardBackCur && stack >= 2 && stack <= anzspieler &&
            (envparam.ref_weg <= 55 || IsPokerTableModel()) && style >= 1 && style <= 9 && cardBackTexR[style] != 0)
            texture = cardBackTexR[style];
        sceneBind(texture);
        sceneColour(1, 1, 1, 1);
        glDisable(GL_BLEND);
        c.alpha = 1;
        if (translucent && isPoker()) {
            enablecap(GL_BLEND);
            c.alpha = foldalpha(stack);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    c.texture = texture;

    // A flight to a seat fades the shade in, one from a seat to a pile fades it out: at progress
    // 0.25 k is 0.25 or 0.75. Moves within a stack keep the value set first.
    if (drawpass == 0) {
        c.k = stack <= anzspieler ? 1.0f : 0.0f;
        if (cardFlies(stack, index)) {
            const TCardFlight& f = spieler[stack].cards[index].flight;
            if (f.toStack != stack && f.toStack != -stack) {
                if (f.toStack >= -anzspieler && f.toStack <= anzspieler)
                    c.k = f.progress;
                else if (stack >= -anzspieler && stack <= anzspieler)
                    c.k = 1 - f.progress;
            }
        }
    }
    if (mirror) {
        enablecap(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        sceneColour(1, 1, 1, 0.5f);
    }
    // GL_ZERO, GL_ONE leaves the colour buffer as it is. This has to follow the mirror's blend
    // function, which it overrides; pick mode ends up here too, having set texture to 0.
    if (texture == 0) {
        enablecap(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glBlendFunc(GL_ZERO, GL_ONE);
    }

    const bool flies = cardFlies(stack, index);
    c.resting = stack > 0 && index > 0 && !flies;
    if (flies) c.hoverMode = spieler[stack].cards[index].flight.mode == 1 ? 1 : 0;
    TDrawArgs args{x, y, z, bend, squeeze, ax, ay, az, bendAxis};
    // A hovering card is also drawn at its resting place under the same name; otherwise a pointer
    // on the strip it has just left would miss it.
    if (flies && pickmode) drawonce(args, side);
    if (flies) {
        const TCardFlight& f = spieler[stack].cards[index].flight;
        // These sums serve the hover, whose flight values are offsets from the card's own pose.
        args.x += f.x, args.y += f.y, args.z += f.z;
        args.bend += f.bendAmount, args.squeeze += f.bendSqueeze;
        args.ax += f.ax, args.ay += f.ay, args.az += f.az;
    }
    drawonce(args, side);
}

}  // namespace hlc
