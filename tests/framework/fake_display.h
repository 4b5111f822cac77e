// A display with a scripted mode list and desktop that records what was asked of it.
#pragma once

#include <vector>

#include "platform/display_modes.h"

namespace hlc::test {

class FakeDisplay : public DisplayDevice {
public:
    std::vector<DisplayMode> modes;
    DisplayMode desktop{1024, 768, 32};
    bool refuse = false;
    int beeps = 0;
    int switches = 0;
    int leaves = 0;
    bool cursorShown = true;
    WindowRect rect{30, 40, 640, 480};

    bool enumMode(int index, DisplayMode& mode) override {
        if (index < 0 || index >= static_cast<int>(modes.size())) return false;
        mode = modes[static_cast<std::size_t>(index)];
        return true;
    }
    DisplayMode desktopMode() override { return desktop; }
    bool setFullScreen(SDL_Window*, const DisplayMode& mode) override {
        if (refuse) return false;
        ++switches;
        rect = {0, 0, mode.width, mode.height};
        return true;
    }
    void leaveFullScreen(SDL_Window*) override { ++leaves; }
    WindowRect windowRect(SDL_Window*) override { return rect; }
    void setWindowRect(SDL_Window*, const WindowRect& r) override { rect = r; }
    void raiseWindow(SDL_Window*) override {}
    void showCursor(bool show) override { cursorShown = show; }
    void beep() override { ++beeps; }
};

}  // namespace hlc::test
