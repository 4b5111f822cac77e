// The frame renderer: paintframe's fixed sequence of scene parts, paintpart, the camera,
// the capability switch and the 3 x 3 matrix helpers.
#include "table/scene_frame.h"

#include <string>

#include "engine/card_stacks.h"
#include "engine/chip_animation.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "platform/gl.h"
#include "table/card_pass.h"
#include "table/chip_layer.h"
#include "table/room_models.h"
#include "table/scene_emit.h"
#include "table/scene_textures.h"
#include "table/seat_plates.h"
#include "table/shadow_volume.h"
#include "table/table_layout.h"

namespace hlc {

// Builds a frame by sending scene parts through paintpart in a fixed order: room, table with its
// optional mirror, cards, chips, optional shadows, overlay. paintpart turns each part and pass
// into shared state (drawpass, simplecards, scenesurface) that has to be set before the drawing
// routines run. The stencil steps work as sequences: the first of each saves GL attributes and the
// second restores them, so none may be skipped or reordered. GL state carries over from part to
// part, which is why parts set the camera and capabilities they depend on.
std::uint8_t simplecards = 0;
std::uint8_t shadowround = 0;
TMatrix16 modelviewbuf{};
std::function<void(const TSceneStep&)> scenetrace;

namespace {

void traceStep(const char* name) {
    if (scenetrace) scenetrace(TSceneStep{-1, -1, false, false, name});
}

bool effectsNotHigh() { return sceneoptions().effectsnothigh != 0; }

void printbenchtext(const std::string& text) {
    if (!glapp) return;
    std::string rest;
    glapp->bprintit(text, 0, 10, 0, 0, 0, 2, 0, 1, 0, 0, "", rest);
}

void paintoverlay() {
    drawpass = 5;
    const bool crossfadeRule = !cg->gs.rules.CoinDisplay;
    // With two or more flights active and a bank flight first, the overlay is drawn without depth
    // testing, so nothing already in the depth buffer can hide it.
    if (crossfadeRule && animhandler.activeFlights >= 2 && animhandler.flights[0].kind == kFlightBank)
        glDisable(GL_DEPTH_TEST);
    printbenchtext("");
    const int n = cg->SeatCount;
    for (int i = 1; i <= n; ++i) {
        const int s = seatorder[i];
        drawavatar(s, 0);
        drawseatplate(s);
    }
    if (IsNetworkGame()) {
        for (int i = 1; i <= n; ++i) {
            const int s = seatorder[i];
            // Out-of-range seats are dropped before the number indexes elSeatBubble or is mapped
            // to a network slot.
            if (s < 1 || s > anzspieler) continue;
            const std::string text = netz1().chat_text(netz1().seattoslot(s));
            const int el = elSeatBubble[s];  // 0: no element
            if (!text.empty()) {
                // The panel element serves as the fade carrier: making it visible starts its fade,
                // and its alpha is applied to the bubble drawn here. Without an element or
                // application the bubble is still drawn, with fade 0.
                float fade = 0;
                if (el != 0 && glapp) {
                    glapp->SetVisible(diIPanel, el, true);
                    fade = glapp->elem(diIPanel, el).fade.alpha;
                }
                SetPlaceLabelFrame(s, true, 0);
                drawchatbubble(text, s, fade);
            } else if (el != 0 && glapp) {
                glapp->SetVisible(diIPanel, el, false);
            }
        }
    }
    // This condition is wider than the one that switched depth testing off; enabling it when it is
    // already on changes nothing.
    if (crossfadeRule) enablecap(GL_DEPTH_TEST);
}

void paintfullview(int pass) {
    // The quad is placed from the camera in both passes: the darkening pass follows the
    // shadow casters, whose drawing leaves its own transforms behind.
    setcamera();
    if (pass == kPassTextured) {
        enablecap(GL_TEXTURE_2D);
        sceneBind(texBack);
        glDisable(GL_LIGHTING);
        sceneColour(1, 1, 1, 1);
    } else {
        // unlit: the shadow casters leave lighting on, and the lit quad greys the shadows
        glDisable(GL_LIGHTING);
        enablecap(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The black quad's alpha grows with the gray setting: gray 0 gives 24/99, about 0.24, and
        // gray 50 gives (25 + 24)/99, about 0.49.
        sceneColour(0, 0, 0, static_cast<float>((envparam.gray / 2.0 + 24) / 99.0));
        glDisable(GL_TEXTURE_2D);
    }
    fullviewquad();
}

void paintroomortable(int part, int pass, bool noedge) {
    setcamera();
    if (pass == kPassLightMap || part == kPartRoom) glDisable(GL_LIGHTING);
    // Starting from a fresh surface keeps the light map flag and edge texture of the previous part
    // from leaking into this one.
    scenesurface = TSceneSurface{};
    scenesurface.pass = pass;
    scenesurface.noedge = noedge;
    if (pass == kPassLightMap) {
        enablecap(GL_TEXTURE_2D);
        enablecap(GL_BLEND);
        // This blend multiplies the colour already in the frame by the light map, so a texel of
        // 0.5 halves it. The textured pass must therefore come first. Depth testing goes off
        // because the same surface is drawn a second time; GL also writes no depth while the test
        // is disabled.
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        sceneColour(1, 1, 1, 1);
        glDisable(GL_DEPTH_TEST);
        scenesurface.lightmap = true;
    } else if (pass == kPassTextured) {
        enablecap(GL_TEXTURE_2D);
        sceneColour(1, 1, 1, 1);
        glDisable(GL_BLEND);
    } else if (pass == kPassMask || pass == kPassDepth) {
        // Mask and depth passes matter for the stencil and depth values they leave, so texture,
        // blending and lighting are all switched off.
        glDisable(GL_TEXTURE_2D);
        sceneColour(1, 1, 1, 1);
        glDisable(GL_BLEND);
        glDisable(GL_LIGHTING);
    }
    if (part == kPartRoom) {
        // The backdrop has no light map of its own, so it is left out of that pass; multiplying it
        // by whichever texture is bound would change its colour.
        if (pass != kPassLightMap) {
            sceneBind(texOut);
            roombackdrop();
        }
        roomwall();
        roomfloor();
    } else {
        if (scenesurface.lightmap) {
            sceneBind(texTischlm);
        } else {
            sceneBind(texTisch);
            scenesurface.edge = texTischk;
        }
        tablesetup();
        drawtablemodel(envparam.tableModel);
    }
    // Lighting and depth testing are turned back on for the next part, lighting through the debug
    // switch. Texturing and blending stay as the pass left them.
    enablecap(GL_LIGHTING);
    enablecap(GL_DEPTH_TEST);
}

}  // namespace

const THLCOptions& sceneoptions() {
    static const THLCOptions defaults;
    return glapp ? glapp->appoptions : defaults;
}

AspectClass sceneaspect() { return aspectClassOf(sceneoptions()); }

int scenegeometrydetail() { return sceneoptions().gdetail; }

void readmodelview() { glGetDoublev(GL_MODELVIEW_MATRIX, modelviewbuf.data()); }

// Resets the modelview matrix, so any transform accumulated before the call is lost. With debug
// view 0 the result is the plain identity; views 1 to 3 add a rotation by the application's
// slow-moving angle, which is 0 without an application.
void setcamera() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const int mode = sceneoptions().debugview;
    const float angle = glapp ? glapp->globalmoveslow() : 0.0f;
    // The first transforms enter the table frame, the middle ones turn it about the vertical axis
    // through (1.68, -2.1), and the rest undo the entry in reverse order. At angle 0 everything
    // cancels except the step back by 3 of view 2. tableframe then applies the same entry again,
    // so its constants and these must change together.
    if (mode == 1 || mode == 2) {
        if (mode == 2) glTranslatef(0, 0, -3);
        glTranslatef(0, 0.12f, 0);
        glRotatef(-55, 1, 0, 0);
        glTranslatef(0, 2.4f, 0.2f);
        glTranslatef(-1.62f, 3.15f, -2.57f);
        glTranslatef(1.68f, -2.1f, 0);
        glRotatef(angle, 0, 0, 1);
        glTranslatef(-1.68f, 2.1f, 0);
        glTranslatef(1.62f, -3.15f, 2.57f);
        glTranslatef(0, -2.4f, -0.2f);
        glRotatef(55, 1, 0, 0);
        glTranslatef(0, -0.12f, 0);
    } else if (mode == 3) {
        // Here the turn is about the eye's own z axis, so the picture rolls around the viewing
        // direction.
        glRotatef(angle, 0, 0, 1);
    }
}

void tableframe() {
    setcamera();
    glTranslatef(0, 0.12f, 0);
    glRotatef(-55, 1, 0, 0);
    glTranslatef(0, 2.4f, 0.2f);
    glTranslatef(-1.62f, 3.15f, -2.57f);
}

// A refused capability is actively disabled, not just left alone, so one that was enabled earlier
// cannot stay on. Capabilities other than lighting, blending and texturing are passed through to
// glEnable.
void enablecap(unsigned cap) {
    const THLCOptions& o = sceneoptions();
    const bool blendOff = glapp && glapp->blendtest;
    const bool refused = (cap == GL_LIGHTING && o.noLighting()) || (cap == GL_BLEND && blendOff) ||
                         (cap == GL_TEXTURE_2D && o.noTextures());
    if (refused)
        glDisable(cap);
    else
        glEnable(cap);
}

void setgray(int value) {
    const float g = static_cast<float>(value / 99.0);
    glClearColor(g, g, g, 0);
}

// The translation in m[12] to m[14] is left out, so this turns and scales a direction; a point
// would still need the offset added.
void matvec3(const TMatrix16& m, std::array<double, 3>& out, float x, float y, float z) {
    out[0] = m[0] * x + m[4] * y + m[8] * z;
    out[1] = m[1] * x + m[5] * y + m[9] * z;
    out[2] = m[2] * x + m[6] * y + m[10] * z;
}

// Divides the cofactors by the determinant, in float precision. All nine inputs are copied to
// locals before the first write, so m and out may be the same matrix. For a diagonal of 2, 4, 5
// the determinant is 40 and the results are 20/40 = 0.5, 10/40 = 0.25 and 8/40 = 0.2.
void matinv3(const TMatrix16& m, TMatrix16& out) {
    // rows of the 3 x 3 block: (m0 m4 m8), (m1 m5 m9), (m2 m6 m10)
    const float a = float(m[0]), b = float(m[4]), c = float(m[8]);
    const float d = float(m[1]), e = float(m[5]), f = float(m[9]);
    const float g = float(m[2]), h = float(m[6]), i = float(m[10]);
    const float A = e * i - f * h, B = f * g - d * i, C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    out[0] = A / det;
    out[4] = (c * h - b * i) / det;
    out[8] = (b * f - c * e) / det;
    out[1] = B / det;
    out[5] = (a * i - c * g) / det;
    out[9] = (c * d - a * f) / det;
    out[2] = C / det;
    out[6] = (b * g - a * h) / det;
    out[10] = (a * e - b * d) / det;
}

// Prepares the stencil so that the table pass drawn next raises the count of each pixel where it
// passes the depth test, while colour and depth stay untouched. The pushed attributes stay on GL's
// stack until mirrordrawbegin pops them.
void mirrormaskbegin() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    traceStep("mirrormaskbegin");
}

void mirrordrawbegin() {
    // The pop brings back colour and depth writes but also the old stencil settings, so the
    // stencil state for the mirror has to be set after it. From here on drawing is confined to
    // pixels the mask counted.
    glPopAttrib();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_NOTEQUAL, 0, 255);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthFunc(GL_LEQUAL);
    traceStep("mirrordrawbegin");
}

// The attributes saved at the mask were restored when the mirror drawing began.
void mirrorend() {
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
    traceStep("mirrorend");
}

// Opens the counting of shadow volumes: the casters drawn next add 1 where they pass the depth
// test, with colour and depth writes off. The increment round has to precede the decrement round
// because GL_DECR stops at zero, and a count taken down first would be lost.
void shadowvolumebegin() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glClear(GL_STENCIL_BUFFER_BIT);
    glFrontFace(GL_CW);
    enablecap(GL_CULL_FACE);
    enablecap(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    shadowround = 1;
    traceStep("shadowvolumebegin");
}

// The stencil is not cleared here, since the second drawing of the casters must subtract from the
// counts of the first. A pixel whose additions and subtractions balance ends at 0 and stays lit.
void shadowvolumeback() {
    glStencilFunc(GL_ALWAYS, 0, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    shadowround = 0;
    traceStep("shadowvolumeback");
}

// Pops the attributes that shadowvolumebegin pushed, then limits drawing to pixels with a nonzero
// count. The depth function stays at GL_EQUAL after shadowend, so paintframe sets it back before
// the overlay.
void shadowdarkenbegin() {
    glPopAttrib();
    glDepthFunc(GL_EQUAL);
    enablecap(GL_STENCIL_TEST);
    glStencilFunc(GL_NOTEQUAL, 0, 255);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_LIGHT0);
    traceStep("shadowdarkenbegin");
}

// The attributes saved for the volumes were restored when the darkening began.
void shadowend() {
    enablecap(GL_LIGHT0);
    glDisable(GL_STENCIL_TEST);
    traceStep("shadowend");
}

void paintframe(std::uint8_t effects, bool benchmark) {
    bool reflect = false, shadow = false;
    if (effects == kEffectsBoth) {
        reflect = envparam.tableReflection != 0;
        shadow = true;
    } else if (effects == kEffectsMirror) {
        reflect = envparam.tableReflection != 0;
    } else if (effects == kEffectsShadows) {
        shadow = true;
    }
    if (sceneoptions().sw(kDbgNoEffects)) reflect = shadow = false;
    // The mirror needs both tableReflection and reflection to be nonzero, whatever effect type was
    // asked for; shadows depend on neither.
    if (envparam.reflection == 0) reflect = false;

    // The pick render draws the cards' pick pass only: no chip stack reaches the picking.
    if (effects == kEffectsPick) {
        paintpart(kPartCards, kPassDepth, false, benchmark);
        return;
    }

    // The room leaves no depth behind, so it acts as a pure background that cannot hide the table,
    // cards or chips drawn later.
    glDepthMask(GL_FALSE);
    paintpart(kPartRoom, kPassTextured, false, benchmark);
    paintpart(kPartRoom, kPassLightMap, false, benchmark);
    glDepthMask(GL_TRUE);

    if (reflect) {
        // The table's colour goes down first without depth, as its depth would otherwise reject
        // the mirrored chips and cards lying beneath the top. They are then drawn inside the
        // stencil mask, which leaves out the edge band.
        glDepthMask(GL_FALSE);
        paintpart(kPartTable, kPassTextured, false, benchmark);
        paintpart(kPartTable, kPassLightMap, false, benchmark);
        glDepthMask(GL_TRUE);
        mirrormaskbegin();
        paintpart(kPartTable, kPassMask, true, benchmark);
        mirrordrawbegin();
        paintpart(kPartChips, kPassMirror, false, benchmark);
        paintpart(kPartCards, kPassMirror, false, benchmark);
        mirrorend();
        // With the mirror image finished, the table is drawn once more for its depth alone, so the
        // real cards and chips are tested against it without its colour covering the reflection.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        paintpart(kPartTable, kPassDepth, false, benchmark);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else {
        paintpart(kPartTable, kPassTextured, false, benchmark);
        paintpart(kPartTable, kPassLightMap, false, benchmark);
    }

    paintpart(kPartCards, kPassNormal, false, benchmark);
    paintpart(kPartChips, kPassNormal, false, benchmark);

    if (shadow) {
        shadowvolumebegin();
        paintpart(kPartCasters, kPassNormal, false, benchmark);
        shadowvolumeback();
        paintpart(kPartCasters, kPassNormal, false, benchmark);
        shadowdarkenbegin();
        // The darkening quad is placed relative to the camera and not on the scene's surfaces, so
        // the stencil count alone decides which pixels it darkens.
        glDisable(GL_DEPTH_TEST);
        paintpart(kPartQuad, kPassNormal, false, benchmark);
        enablecap(GL_DEPTH_TEST);
        shadowend();
    }

    glDepthFunc(GL_LEQUAL);
    paintpart(kPartOverlay, kPassNormal, false, benchmark);
}

void paintpart(int part, int pass, bool noedge, bool benchmark) {
    // The trace comes before the benchmark branch, so benchmark frames report the same part calls
    // although they draw none of the parts.
    if (scenetrace) scenetrace(TSceneStep{part, pass, noedge, benchmark, ""});
    if (benchmark) {
        setcamera();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        printbenchtext("1234567890");
        return;
    }
    switch (part) {
        case kPartChips:
            if (!isPoker()) return;
            if (pass == kPassNormal) drawpass = 0;
            if (pass == kPassMirror) drawpass = 3;
            // For a pass other than normal or mirror, drawpass still holds what an earlier part
            // set; values such as 1 (depth) or 5 (overlay) draw no chips.
            if (drawpass == 0 || drawpass == 2 || drawpass == 3) DrawChipLayer(drawpass);
            return;
        case kPartOverlay:
            paintoverlay();
            return;
        case kPartQuad:
            paintfullview(pass);
            return;
        case kPartCards:
            if (pass == kPassMirror) {
                simplecards = effectsNotHigh();
                drawpass = 3;
            } else if (pass == kPassNormal) {
                simplecards = 0;
                drawpass = 0;
            } else if (pass == kPassDepth) {
                simplecards = 1;
                drawpass = 1;
            } else {
                return;
            }
            paintcards();
            return;
        case kPartCasters:
            simplecards = effectsNotHigh();
            drawpass = 2;
            // The shadow plane must be set before cards and chips are drawn as casters and cleared
            // afterwards, so that later parts are drawn without it. This runs once per stencil
            // round, with shadowround telling the rounds apart.
            SetShadowPlane();
            paintcards();
            DrawChipLayer(drawpass);
            ClearShadowPlane();
            return;
        case kPartRoom:
        case kPartTable:
            paintroomortable(part, pass, noedge);
            return;
        default:
            return;
    }
}

}  // namespace hlc
