// The full-screen mode list (tFullScreen), the window-size table (TResObject) and the
// pure rules of window sizing that norms and checksize follow.
#pragma once

#include <string>
#include <vector>

#include "platform/display_modes.h"
#include "platform/window.h"

namespace hlc {

// The usable full-screen modes: slot 0 is a placeholder so that 0 means "not found".
class tFullScreen {
public:
    // Builds the list from the display's modes.
    explicit tFullScreen(DisplayModeSource& source);
    ~tFullScreen();
    tFullScreen(const tFullScreen&) = delete;
    tFullScreen& operator=(const tFullScreen&) = delete;

    bool SetMode(const DisplayMode& mode, IWindow* window, bool hideCursor);
    void Restore();
    int FindMode(int width, int height, int bits) const;
    bool HasMode(const DisplayMode& mode) const;
    static DisplayMode MakeMode(int width, int height, int bits) { return {width, height, bits}; }

    // Slots 0..resolutionscount + 1 (the last one is the spare slot).
    const DisplayMode& mode(int slot) const;
    bool switched = false;
    int resolutionscount = 0;

private:
    std::vector<DisplayMode> modes_;
    Point savedPos_;
    Size savedSize_;
    IWindow* window_ = nullptr;
};

// Keeps 16- and 32-bit landscape modes 512..3000 wide, drops a mode equal to the one
// kept just before it, and moves modes wider than 16:10 behind the others (stable).
// The result starts with the placeholder slot 0 and ends with one spare slot.
std::vector<DisplayMode> buildModeList(const std::vector<DisplayMode>& driverModes);

// The graphics dialog's line for a full-screen mode: "1024 x 768 x 32 Bit".
std::string modeLine(const DisplayMode& mode);

struct WindowSize {
    int width = 0;
    int height = 0;
    int spare = 0;
};

// The sixteen window sizes, slots 1..16; slot 0 holds no size.
struct TResObject {
    static constexpr int kCount = 16;
    std::vector<WindowSize> sizes;
    int count = 0;

    void fill();
    static TResObject filled() {
        TResObject t;
        t.fill();
        return t;
    }
    // Slot 1..16, or 640 x 480 for a slot that holds no size.
    WindowSize size(int slot) const;
    // The window-size list's line: "1280 x 800 (16:10)", "1366 x 768 (16:9)", "1024 x 600".
    std::string label(int slot) const;
};

// The slot that is 640 x 480, to which a failed full-screen switch resets.
inline constexpr int kDefaultWindowSlot = 1;

// norms: the window size for a slot on a desktop of the given width; a desktop narrower
// than the slot keeps the slot's proportions at the desktop width.
WindowSize normsSize(const TResObject& table, int slot, int desktopWidth);

// checksize: fits a window of (top, size) from window-size slot `slot` on the screen.
struct CheckSizeResult {
    bool movedToOrigin = false;
    int slot = 0;  // the slot now selected (unchanged when the window fits)
    int width = 0;
    int height = 0;
};
CheckSizeResult checkSizeFit(const TResObject& table, int slot, int top, int width, int height,
                             int screenWidth, int screenHeight);

}  // namespace hlc
