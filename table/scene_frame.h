// The frame renderer: one frame of the table scene as a fixed sequence of scene parts,
// with the stencil mirror of the table top and stencil shadow volumes; the camera, the
// table frame and the capability switch every table drawing routine shares.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "framework/aspect_classes.h"

namespace hlc {

struct THLCOptions;

// Effect types of paintframe.
enum : std::uint8_t { kEffectsNone = 0, kEffectsPick = 1, kEffectsShadows = 2, kEffectsMirror = 3, kEffectsBoth = 4 };

// Scene parts and passes of paintpart.
enum : int { kPartRoom = 0, kPartTable = 1, kPartCards = 2, kPartChips = 3, kPartCasters = 4, kPartQuad = 5, kPartOverlay = 7 };
enum : int { kPassTextured = 0, kPassLightMap = 1, kPassNormal = 2, kPassMirror = 4, kPassMask = 5, kPassDepth = 6 };

// The debug switch that turns the scene's effects off (debug key 4).
inline constexpr int kDbgNoEffects = 3;

// True while mirrored cards or shadow volumes are drawn below the high effects detail.
extern std::uint8_t simplecards;
// 1 in the incrementing round of the shadow volumes, 0 in the decrementing one.
extern std::uint8_t shadowround;

// A 4 x 4 column-major matrix of doubles, as GL returns the modelview matrix.
using TMatrix16 = std::array<double, 16>;
// The modelview matrix that readmodelview last read (chip and plate frames).
extern TMatrix16 modelviewbuf;
void readmodelview();

// One frame; effects 0 none, 1 pick render, 2 shadows, 3 mirror, 4 both. A benchmark
// frame replaces every scene part by a clear and a text print.
void paintframe(std::uint8_t effects, bool benchmark);
// One scene part in one pass; noedge leaves out the table's edge band.
void paintpart(int part, int pass, bool noedge = false, bool benchmark = false);

// Identity modelview plus the camera of the view mode.
void setcamera();
// setcamera, then the table frame: the table top in z = 0, x right, y away from the viewer.
void tableframe();
// Enables cap unless a debug switch (lighting, texturing) or the blend-off switch holds it off.
void enablecap(unsigned cap);
// Clear colour value/99 grey.
void setgray(int value);

// out = upper-left 3 x 3 of m times (x, y, z).
void matvec3(const TMatrix16& m, std::array<double, 3>& out, float x, float y, float z);
// The inverse of the upper-left 3 x 3 of m into the same places of out; the rest of out
// is left as it was. No check for a zero determinant.
void matinv3(const TMatrix16& m, TMatrix16& out);

// The stencil steps of paintframe.
void mirrormaskbegin();
void mirrordrawbegin();
void mirrorend();
void shadowvolumebegin();
void shadowvolumeback();
void shadowdarkenbegin();
void shadowend();

// What the scene reads of the framework (defaults without an application object).
const THLCOptions& sceneoptions();
AspectClass sceneaspect();
int scenegeometrydetail();

// The order of a frame, for tests: every paintpart call and every stencil step (step
// names the step; empty for a part call).
struct TSceneStep {
    int part = -1;
    int pass = -1;
    bool noedge = false;
    bool benchmark = false;
    const char* step = "";
};
extern std::function<void(const TSceneStep&)> scenetrace;

}  // namespace hlc
