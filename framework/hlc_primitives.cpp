// THLCApplication's drawing primitives: atlas sprites, rounded sprite panels, three-slice
// frames and bars, the two plain quads and the dialog turn.
#include "framework/hlc_application.h"
#include "framework/panel_geometry.h"
#include "platform/gl.h"

namespace hlc {
namespace {

// Colour and texture coordinate must be set before glVertex3d, which takes over the current ones.
// With coloured off, the vertex keeps the colour the caller set last.
void emit(const TVertex& v, bool textured, bool coloured) {
    if (coloured) glColor4fv(v.c.data());
    if (textured) glTexCoord2d(v.u, v.v);
    glVertex3d(v.x, v.y, 0);
}

// One GL_QUADS from (x0, y0) to (x1, y1) with texture rectangle (u0, v0) .. (u1, v1).
void quad(double x0, double y0, double x1, double y1, double u0, double v0, double u1, double v1) {
    glBegin(GL_QUADS);
    glTexCoord2d(u0, v0);
    glVertex3d(x0, y0, 0);
    glTexCoord2d(u1, v0);
    glVertex3d(x1, y0, 0);
    glTexCoord2d(u1, v1);
    glVertex3d(x1, y1, 0);
    glTexCoord2d(u0, v1);
    glVertex3d(x0, y1, 0);
    glEnd();
}

// The state and matrix of a three-slice frame or bar at dialog pixel (x, y), depth z: the
// texture `code` (above 0), a shade (-1 black, -2 blue) or, tinted, plain red.
void beginSlices(THLCApplication& app, int code, int x, int y, double z, int state, bool tint, float alpha) {
    // State 3 draws at 0.4 of the normal strength: a textured slice at alpha 1 then gets 0.7 * 0.4
    // = 0.28. The tinted form ignores this and uses the plain alpha.
    const float alphaF = state == 3 ? 0.4f : 1.0f;
    if (tint || app.blendtest) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Starts from the identity, so the position does not depend on what was drawn before. The turn
    // comes before the element's own offset, so the elements move as one dialog and not each about
    // itself.
    glLoadIdentity();
    glColor4f(1, 1, 1, 0.7f * alphaF * alpha);
    glTranslated(-0.635, 0.476, z);
    app.ApplyTurn();
    glTranslated(x / 637.0, -y / 637.0, 0);
    if (tint || code < 0) glDisable(GL_TEXTURE_2D);
    if (!tint && code > 0) glBindTexture(GL_TEXTURE_2D, code);
    if (code == -1) glColor4f(0, 0, 0, 0.4f * alphaF * alpha);
    if (code == -2) glColor4f(0, 0, 1, 0.4f * alphaF * alpha);
    if (tint) glColor4f(1, 0, 0, alpha);
}

}  // namespace

// Only stores the turn; ApplyTurn puts it into the matrix when the next element is drawn, and only
// while turnactive is set.
void THLCApplication::DrehDialog(int value, bool absolute, bool away) {
    turn = static_cast<float>(TurnValue(value, absolute, away));
}

void THLCApplication::ApplyTurn() {
    if (!turnactive) return;
    // From a turn of 9 upwards the dialog is shown from behind; below that it slides up by half
    // the value, for example by 2 at turn 4.
    if (turn * 10 >= 90) glRotated(180, 0, 1, 0);
    else glTranslated(0, turn / 2.0, 0);
}

// Called at the end of sprites, frames and bars. Lighting and texturing come back on unless the
// options rule them out, so a painter that needs them off must switch them off itself.
void THLCApplication::restoreDrawState(bool blendOff) {
    if (!appoptions.noLighting()) glEnable(GL_LIGHTING);
    if (blendOff) glDisable(GL_BLEND);
    if (!appoptions.noTextures()) glEnable(GL_TEXTURE_2D);
}

// A positive code names a texture or an atlas cell, a negative one a plain shade. The order is
// fixed: blending first, then the matrix from the identity, then colour and texture, then the
// shape, and last the common state is restored.
void THLCApplication::PaintElementSprite(int code, int x, int y, int width, int height, int state, bool tint,
                                         float blend, float shift, std::uint8_t look, float alpha, float extent) {
    if (!drawing()) return;
    const TAtlasCell cell = AtlasCell(code, look);
    const int texture = cell.atlas ? ti_elem : code;
    // Has to run before blend is changed below, as SpriteAlphaF gets the special values too.
    const float alphaF = static_cast<float>(SpriteAlphaF(state, blend, shift, alpha));
    if (tint || blendtest) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    const bool keyed = blend == -8;
    // Here -7 is a switch for additive blending, not an amount; it is reset to 0 because blend is
    // used further down as the red of a tint.
    if (blend == -7) {
        glBlendFunc(GL_ONE, GL_ONE);
        blend = 0;
    } else if (!keyed) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glLoadIdentity();
    glColor4f(1, 1, 1, alphaF);

    glTranslated(-0.635, 0.476, SpriteDepth(state, look, shift));
    ApplyTurn();
    glTranslated(x / 637.0, -y / 637.0, 0);
    // Moves the origin to the middle of the sprite, so the look 4 rotations turn it about its
    // centre and the quads can use half sizes on both sides.
    glTranslated(width * 0.5 / 637, -height * 0.5 / 637, 0);
    if (look == 4) {
        if (blend == 2.0f) glTranslated(0, 0, -0.1);
        glRotated(globalmoves[1], 1, 0, 0);
        glRotated(globalmove(), 0, 1, 0);
        glRotated(globalmoveslow(), 0, 0, 1);
    }

    if (keyed) {
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        if (!tint && texture > 0) glBindTexture(GL_TEXTURE_2D, texture);
        // This blend function weighs by colour and not by alpha, so the sprite is faded by
        // darkening its colour.
        glColor4f(alphaF, alphaF, alphaF, 1);
        glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
        glEnable(GL_BLEND);
    } else {
        if (tint || code < 0) glDisable(GL_TEXTURE_2D);
        if (!tint && texture > 0) glBindTexture(GL_TEXTURE_2D, texture);
        if (tint) {
            glColor4f(blend, 0, 0, alphaF);
        } else {
            switch (code) {
                case -1: glColor4f(0, 0, 0, 0.4f * alphaF); break;
                // At alphaF 1 this gives 0.56; it reaches 0 at 0.125, and lower values are clamped
                // by GL.
                case -2: glColor4f(1, 1, 1, 0.64f * alphaF - 0.08f); break;
                case -3: glColor4f(1, 1, 1, 0.45f * alphaF); break;
                case -4: glColor4f(0, 0, 0.5f, 0.8f * alphaF); break;
                case -5: glColor4f(1, 1, 1, 0.4f * alphaF); break;
                default: break;
            }
        }
    }

    const double hw = width / 1278.0, hh = height / 1278.0;
    // Look 4 has two faces: the lower half of the cell's v range is the front, the upper half the
    // back. The back is drawn after a half turn about x, so its v values run the other way to keep
    // it upright.
    if (look == 4) {
        const double cu = cell.cu, du = cell.du, cv = cell.cv, dv = cell.dv;
        quad(-hw, -hh, hw, hh, cu, cv, cu + du, cv + dv / 2);
        glRotated(180, 1, 0, 0);
        quad(-hw, -hh, hw, hh, cu, cv + dv, cu + du, cv + dv / 2);
    } else if (cell.du < 1 || (code < 0 && !tint)) {
        const int corner = (code == -1 || code == -5) ? -12 : 12;
        paintcustomroundX(cell.atlas ? ti_elem : code, static_cast<float>(cell.cu), static_cast<float>(cell.cv),
                          static_cast<float>(cell.du), static_cast<float>(cell.dv), width, height, corner, alpha,
                          code != -5);
    } else {
        // A whole texture; extent is the right-hand u, so 0.5 shows its left half stretched over
        // the full width.
        quad(-hw, -hh, hw, hh, 0, 0, extent, 1);
    }
    restoreDrawState(true);
}

// Draws with the matrix, blending and texture already set by the caller. When the geometry brings
// no colours, the caller's last glColor applies.
void THLCApplication::paintcustomroundX(int code, float cu, float cv, float du, float dv, int width, int height,
                                        int corner, float alpha, bool edge) {
    if (!drawing()) return;
    const TRoundSprite s =
        RoundSpriteGeometry(code, cu, cv, du, dv, width, height, corner, alpha, edge, appoptions.elembackground);
    glBegin(GL_POLYGON);
    for (const TVertex& v : s.pts) emit(v, s.textured, s.coloured);
    glEnd();
}

void THLCApplication::PaintElementFrame(int code, int x, int y, int width, int height, int state, bool tint,
                                        float shift, float alpha) {
    if (!drawing()) return;
    // The two ends keep 5 pixels each and the middle stretches: width 100 gives 5, 90 and 5. Below
    // a width of 10 the ends overlap.
    const double e = 5 / 639.0, W = width / 639.0, H = height / 639.0;
    // A pressed frame is pushed back in depth by shift: with 0.1 it lies at -1.6 instead of -1.5.
    beginSlices(*this, code, x, y, state == 2 ? -1.5 - shift : -1.5, state, tint, alpha);
    quad(0, -H, e, 0, 0.5, 0.5, 0.525, 0.75);
    quad(e, -H, W - e, 0, 0.525, 0.5, 0.6, 0.75);
    quad(W - e, -H, W, 0, 0.6, 0.5, 0.625, 0.75);
    restoreDrawState(true);
}

// Works like PaintElementFrame but slices by height, so a bar 40 high has ends of 5 and a middle
// of 30. Here the depth does not depend on the state.
void THLCApplication::PaintElementBar(int code, int x, int y, int width, int height, int state, bool tint,
                                      float alpha) {
    if (!drawing()) return;
    const double e = 5 / 639.0, W = width / 639.0, H = height / 639.0;
    if (code == ti_shine) code = ti_elem;
    beginSlices(*this, code, x, y, -1.5, state, tint, alpha);
    quad(0, -H, W, -H + e, 0.625, 0.5, 0.75, 0.6);
    quad(0, -H + e, W, -e, 0.625, 0.6, 0.75, 0.9);
    quad(0, -e, W, 0, 0.625, 0.9, 0.75, 1.0);
    restoreDrawState(true);
}

// Draws at the current matrix, with its top left corner at the origin. Black parts of the texture
// leave the background as it is. Blending and texturing stay on afterwards; only lighting is
// restored.
void THLCApplication::painttransquad(int texture, int width, int height, float brightness, int, float) {
    if (!drawing()) return;
    const double W = width / 639.0, H = height / 639.0;
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(brightness, brightness, brightness, brightness);
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    quad(0, -H, W, 0, 0, 0, 1, 1);
    if (!appoptions.noLighting()) glEnable(GL_LIGHTING);
}

// Blends by alpha, and the offset is undone at the end so the caller's matrix is unchanged. A
// positive dy moves down. Offsets are divided by 497 like the panels, the size by 639.
void THLCApplication::painttransquad2(int texture, int width, int height, float alpha, int dx, int dy) {
    if (!drawing()) return;
    const double W = width / 639.0, H = height / 639.0;
    glTranslated(dx / 497.0, -dy / 497.0, 0);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(alpha, alpha, alpha, alpha);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    quad(0, -H, W, 0, 0, 0, 1, 1);
    glTranslated(-dx / 497.0, dy / 497.0, 0);
    if (!appoptions.noLighting()) glEnable(GL_LIGHTING);
}

}  // namespace hlc
