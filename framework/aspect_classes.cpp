// Aspect classes, size snap, viewport rule and the wide-screen placement of dialogs.
#include "framework/aspect_classes.h"

#include <algorithm>
#include <cmath>

#include "framework/hlc_options.h"
#include "platform/rounding.h"

namespace hlc {

// Sorts window sizes into five aspect classes and works out the numbers that follow from a class:
// projection aspect, wide-screen offsets, viewport size and the places of dialog elements.
// classifyAspect picks the class, setAspectClass stores it in the options as flags, and
// aspectClassOf reads it back from them. The size and placement functions are plain arithmetic on
// their arguments and keep no state.
const AspectClassInfo& aspectClassInfo(AspectClass c) {
    // The entries are static because the function returns references to them, which must outlive
    // the call.
    static constexpr AspectClassInfo k4x3{0.75, 1.3333, {0, 0, 0}};
    static constexpr AspectClassInfo k5x4{0.8, 1.3333, {0, 0, 0}};
    static constexpr AspectClassInfo k16x9{0.5625, 1.7778, {140, 110, -30}};
    static constexpr AspectClassInfo k16x10{0.625, 1.6, {90, 68, -20}};
    static constexpr AspectClassInfo k1024x600{0.5859375, 1.70667, {115, 89, -25}};
    switch (c) {
        case AspectClass::k4x3: return k4x3;
        case AspectClass::k5x4: return k5x4;
        case AspectClass::k16x9: return k16x9;
        case AspectClass::k16x10: return k16x10;
        case AspectClass::k1024x600: return k1024x600;
    }
    return k4x3;
}

bool isWideClass(AspectClass c) {
    return c == AspectClass::k16x9 || c == AspectClass::k16x10 || c == AspectClass::k1024x600;
}

void setAspectClass(THLCOptions& options, AspectClass c) {
    options.aspect43 = c == AspectClass::k4x3;
    options.aspect54 = c == AspectClass::k5x4;
    options.aspect169 = c == AspectClass::k16x9;
    options.aspect1610 = c == AspectClass::k16x10;
    options.aspectnetbook = c == AspectClass::k1024x600;
    const AspectClassInfo& info = aspectClassInfo(c);
    options.aspect = static_cast<float>(info.aspect);
    // wideoffsets is filled from index 1, while the class's own offsets start at 0.
    for (int i = 1; i <= 3; ++i) options.wideoffsets[i] = info.offsets[i - 1];
}

AspectClass aspectClassOf(const THLCOptions& options) {
    if (options.aspectnetbook) return AspectClass::k1024x600;
    if (options.aspect169) return AspectClass::k16x9;
    if (options.aspect1610) return AspectClass::k16x10;
    if (options.aspect54) return AspectClass::k5x4;
    return AspectClass::k4x3;
}

AspectClass classifyAspect(int width, int height) {
    const double r = SafeDiv(height, width);
    const double d75 = std::fabs(r - 0.75);
    const double d5625 = std::fabs(r - 0.5625);
    const double d5859 = std::fabs(r - 0.5859375);
    const double d625 = std::fabs(r - 0.625);
    const double d8 = std::fabs(r - 0.8);
    // 0.5859375 lies between 0.5625 and 0.625, so being nearer to it than to both also rules out
    // 0.75 and 0.8. A 1366 x 768 window gives about 0.5622, fails this test and ends as 16:9.
    if (d5859 < d625 && d5859 < d5625) return AspectClass::k1024x600;
    if (d8 < d625 && d8 < d75 && d8 < d5625) return AspectClass::k5x4;
    if (d75 < d625 && d75 < d5625) return AspectClass::k4x3;
    if (d5625 < d625) return AspectClass::k16x9;
    return AspectClass::k16x10;
}

SnapSize snapToAspect(int width, int height, double aspect) {
    SnapSize s;
    // Width is taken from the rounded height so that the pair keeps the aspect. 1000 x 575 at 1.6
    // asks for height 625, snaps to 600 and gets width 960.
    s.height = RoundInt((height + SafeDiv(width, aspect)) / 2);
    s.width = RoundInt(s.height * aspect);
    return s;
}

ViewportSize viewportFor(AspectClass c, int width, int height, int screenHeight,
                         bool normalWindow) {
    ViewportSize v;
    // The cap must come before the width is derived from the height.
    if (screenHeight > 0) height = std::min(height, screenHeight);
    switch (c) {
        case AspectClass::k1024x600: v.aspect = 1.70667; break;
        case AspectClass::k16x9: v.aspect = 1.7778; break;
        case AspectClass::k16x10: v.aspect = 1.6; break;
        case AspectClass::k4x3:
        case AspectClass::k5x4: v.aspect = 1.3333; break;
    }
    if (normalWindow) width = RoundInt(height * v.aspect);
    v.fheight = height;
    v.fwidth = width;
    // 5:4 screens draw a 5:4 picture with the 4:3 projection
    if (c == AspectClass::k5x4) width = RoundInt(height * 5.0 / 4.0);
    v.vieww = width;
    v.viewh = height;
    return v;
}

// A dialog at the left edge but nearly as wide as the screen stays centred: x 10 with width 780
// has its middle at 400.
DialogSide dialogSide(int designedX, int designedWidth) {
    const double mid = designedX + designedWidth / 2.0;
    if (designedX <= 20 && mid < 300) return DialogSide::left;
    if (designedX >= 20 && mid > 500) return DialogSide::right;
    return DialogSide::centred;
}

int wideElementX(int dialogId, int dialogWidth, DialogSide side, int designedX, int designedWidth,
                 double factor) {
    // The framework's screen-wide dialogs (no width of their own) place their elements on
    // the screen: those on its right half keep their distance to the right edge. Elements
    // of every dialog with a width shrink with it, so they stay inside it.
    if (dialogId <= 6 && dialogWidth == 0 && designedX + designedWidth / 2.0 > 400) {
        // The gap to 813 is scaled instead of x: at x 613 and factor 0.5 the gap of 200 becomes
        // 109, which puts the element at 704.
        const double gap = 813 - designedX;
        return designedX - RoundInt(gap * 1.09 * factor - gap);
    }
    if (side == DialogSide::left) return RoundInt(designedX * factor * 1.05);
    return RoundInt(designedX * factor);
}

}  // namespace hlc
