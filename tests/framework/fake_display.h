// A display with a scripted mode list and desktop.
#pragma once

#include <vector>

#include "platform/display_modes.h"

namespace hlc::test {

class FakeDisplayModes : public DisplayModeSource {
public:
    std::vector<DisplayMode> modes;
    DisplayMode desktop{1024, 768, 32};

    bool enumMode(int index, DisplayMode& mode) override {
        if (index < 0 || index >= static_cast<int>(modes.size())) return false;
        mode = modes[static_cast<std::size_t>(index)];
        return true;
    }
    DisplayMode desktopMode() override { return desktop; }
};

}  // namespace hlc::test
