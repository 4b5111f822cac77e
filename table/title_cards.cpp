// The title screen's flying cards: their throws, ballistic motion and drawing.
#include "table/title_cards.h"

#include <cmath>

#include "engine/game_state.h"
#include "framework/hlc_application.h"
#include "platform/gl.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "table/card_draw.h"
#include "table/card_flight.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"

namespace hlc {

// Animates the ten title cards and draws them over the background. initflycards numbers and
// spreads the cards and, with a window, loads the title projection; after that each paintflycards
// call moves every card by the frame time and draws it. moveflycard hands a card that has left the
// vertical band to resetflycard, which throws it again in the lane given by its index, so the
// indices must be set first.
TArray1<TFlyCard, kFlyCards> flycards{};

namespace {

constexpr float kGravity = 600;
constexpr float kBandTop = 2600, kBandBottom = -800;
constexpr float kAngleLimit = 10000;
// The cards' own stack and index: no stack of the table.
constexpr std::int32_t kNoStack = -5;

bool withGL() { return glapp && glapp->window().hasGL(); }

void drawflycard(const TFlyCard& k) {
    // The bend swings with the sine of the spin: at spin 90 a wobble of 4 gives 10, at 270 it
    // gives -10, and wobble 0 keeps the card flat.
    const float q = std::sin(k.spin * 3.14159f / 180);
    const float bend = q * float(k.wobble) * 2.5f;
    for (int side = 0; side <= 1; ++side) {
        const std::int32_t tex = side == 0 ? k.face : cardBackCur;
        paintcard(tex, k.bendAxis, static_cast<std::uint8_t>(side), k.x, k.y, k.z, kFlyCardWidth, kFlyCardHeight,
                  kFlyCardCorner, bend, k.squeeze, k.a, k.b, k.c, k.spare, kNoStack, kNoStack, 0);
    }
}

}  // namespace

// The angles and the spin phase are left alone, so a card thrown again goes on turning from where
// it was.
void resetflycard(TFlyCard& k) {
    k.x = 380;
    k.y = 1800;
    // Lanes lie 175 apart: index 1 starts at -1825, index 10 at -250.
    k.z = float(k.index) * 175 - 2000;
    k.vx = float((Random() - 0.56) * 600);
    k.vy = -1500;
    k.vz = 0;
    k.ra = float((Random() - 0.5) * 300);
    k.rb = float((Random() - 0.5) * 300);
    k.rc = float((Random() - 0.5) * 300);
    const int suit = RandomInt(3) + 1;
    const int value = RoundInt(5 * Random()) + 1;  // a seven to a king
    k.face = cardFaceTex[suit][value];
    k.bendAxis = Random() > 0.5 ? 1 : 0;
    k.squeeze = float(Random());
    k.spare = float(Random());
    k.wobble = RoundInt(10 * Random());
    k.thrown = 0;
}

void initflycards() {
    if (cg) cg->gs.CardScale = 1.0f;
    Randomize();
    for (int i = 1; i <= kFlyCards; ++i) {
        TFlyCard& k = flycards[i];
        k.index = i;
        k.spareIndex = i;
        resetflycard(k);
        k.y = 1000.0f * float(i) / 3 + 500;
        // Card 3, for example, starts at y 1500 with a speed of -250 - 300 = -550.
        k.vy = k.vy / 6 - k.y / 5;
        k.thrown = 1;
    }
    if (!withGL()) return;
    // the projection: the scene camera, then the framework's perspective
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    setcamera();
    GLdouble camera[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, camera);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(camera);
    // gluPerspective rejects an aspect of zero, so 4:3 steps in until a real one is known.
    const double aspect = glapp->aspect > 0 ? glapp->aspect : 4.0 / 3.0;
    gluPerspective(glapp->fovx / 4.0 * 3.0, aspect, 1, 50);
    glMatrixMode(GL_MODELVIEW);
}

void moveflycard(TFlyCard& k, float dt) {
    if (dt != 0) {
        timestep = dt;
        k.spin += 100 * dt;
        if (k.spin > 360) k.spin -= 360;
        k.x += k.vx * dt;
        k.y += k.vy * dt;
        k.z += k.vz * dt;
        k.a += k.ra * dt;
        k.b += k.rb * dt;
        k.c += k.rc * dt;
        // Gravity raises vy, so a throw from 1800 at -1500 turns round after about 2.5 time units
        // near y -75 and comes back, leaving the band above 2600.
        if (!k.thrown) k.vy += kGravity * dt;
    }
    for (float* angle : {&k.a, &k.b, &k.c})
        if (*angle < -kAngleLimit || *angle > kAngleLimit) *angle = 0;
    if (k.y < 600) k.thrown = 0;
    if (k.y > kBandTop || k.y < kBandBottom) resetflycard(k);
    if (k.z > 0) k.vz -= 20;
}

void paintflycards() {
    const bool gl = withGL();
    if (gl) {
        // The background writes no depth, so it cannot hide a card drawn after it.
        glDepthMask(GL_FALSE);
        paintpart(kPartQuad, kPassTextured);
        glDepthMask(GL_TRUE);
    }
    simplecards = 0;
    const double fps = tablefps();
    const bool frozen = glapp && glapp->info.frozen;
    // Motion runs at 0.8 of real time: 40 frames per second give steps of 0.02. A rate of 0 gives
    // no motion.
    const float dt = fps != 0 ? float(0.8 / fps) : 0.0f;
    const bool tall = glapp && glapp->fheight >= 768;
    for (int i = 1; i <= kFlyCards; ++i) {
        TFlyCard& k = flycards[i];
        if (!frozen) moveflycard(k, dt);
        if (!gl) continue;
        // With the depth cleared before each card, later cards cover earlier ones whatever their
        // depth.
        if (tall) glClear(GL_DEPTH_BUFFER_BIT);
        drawflycard(k);
    }
}

}  // namespace hlc
