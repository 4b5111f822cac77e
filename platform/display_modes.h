// Display modes of the primary display: the driver's mode list and the desktop mode.
#pragma once

namespace hlc {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bits = 0;
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// Where the mode list comes from. The SDL one asks the real display; tests give a fake
// list and a fake desktop.
class DisplayModeSource {
public:
    virtual ~DisplayModeSource() = default;
    // Mode number `index` (0, 1, ...) in the driver's order; false past the last one.
    // 32-bit modes (SDL counts XRGB8888 as 24 bits) report 32.
    virtual bool enumMode(int index, DisplayMode& mode) = 0;
    // Size and bits of the desktop as it is now.
    virtual DisplayMode desktopMode() = 0;
};

// The real display; brings up SDL's video subsystem when it is not up yet.
DisplayModeSource& sdlDisplayModes();

// The source the program uses: the real display unless a test put another in place
// (nullptr restores the real one).
DisplayModeSource& displayModes();
void SetDisplayModeSource(DisplayModeSource* source);

// SDL's bits per pixel as the game counts them: a 4-byte pixel is a 32-bit mode.
int modeBits(int sdlBitsPerPixel, int sdlBytesPerPixel);

}  // namespace hlc
