// Aspect classes of the window, the size snap, the viewport rule and the horizontal
// re-layout of dialogs designed for 4:3.
#pragma once

#include <cstdint>

namespace hlc {

struct THLCOptions;

enum class AspectClass : std::uint8_t { k4x3, k5x4, k16x9, k16x10, k1024x600 };

struct AspectClassInfo {
    double reference;  // height / width
    double aspect;     // width / height of the projection
    int offsets[3];    // wide-screen offsets
};

const AspectClassInfo& aspectClassInfo(AspectClass c);
bool isWideClass(AspectClass c);

// The class of a window by the distance of height / width to the five references.
AspectClass classifyAspect(int width, int height);

// Sets exactly one class flag, the class's aspect and its wide-screen offsets.
void setAspectClass(THLCOptions& options, AspectClass c);
// The class the flags name, tested in the projection's order (1024 x 600, 16:9, 16:10,
// 5:4, else 4:3).
AspectClass aspectClassOf(const THLCOptions& options);

// The window snaps half-way between its height and the height its width asks for.
struct SnapSize {
    int width = 0;
    int height = 0;
};
SnapSize snapToAspect(int width, int height, double aspect);

// ResizeViewport's numbers: `aspect` by class, the stored size and the viewport size.
struct ViewportSize {
    double aspect = 0;
    int fwidth = 0;
    int fheight = 0;
    int vieww = 0;
    int viewh = 0;
};
ViewportSize viewportFor(AspectClass c, int width, int height, int screenHeight,
                         bool normalWindow);

// Where a dialog designed at (x, width) sits on a wide screen.
enum class DialogSide : std::uint8_t { left, right, centred };
DialogSide dialogSide(int designedX, int designedWidth);

// The element x of the wide layout; `dialogId` <= 6 are the framework's own dialogs, of
// which those with `dialogWidth` 0 span the screen.
int wideElementX(int dialogId, int dialogWidth, DialogSide side, int designedX, int designedWidth,
                 double factor);

}  // namespace hlc
