// Display modes of the primary display: enumeration, full-screen switching, the desktop.
#pragma once

struct SDL_Window;

namespace hlc {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bits = 0;
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// What the display-mode code needs of the display. The SDL one drives the real screen;
// tests put a fake list and a fake desktop in its place.
class DisplayDevice {
public:
    virtual ~DisplayDevice() = default;
    // Mode number `index` (0, 1, ...) in the driver's order; false past the last one.
    // 32-bit modes (SDL counts XRGB8888 as 24 bits) report 32.
    virtual bool enumMode(int index, DisplayMode& mode) = 0;
    // Size and bits of the desktop as it is now.
    virtual DisplayMode desktopMode() = 0;
    // Puts the window full screen in exactly this mode; false when the switch is refused.
    virtual bool setFullScreen(SDL_Window* window, const DisplayMode& mode) = 0;
    // Leaves full screen (the desktop mode comes back).
    virtual void leaveFullScreen(SDL_Window* window) = 0;
    virtual WindowRect windowRect(SDL_Window* window) = 0;
    virtual void setWindowRect(SDL_Window* window, const WindowRect& rect) = 0;
    virtual void raiseWindow(SDL_Window* window) = 0;
    virtual void showCursor(bool show) = 0;
    virtual void beep() = 0;
};

// The real display (SDL's video subsystem must be up).
DisplayDevice& sdlDisplay();

// SDL's bits per pixel as the game counts them: a 4-byte pixel is a 32-bit mode.
int modeBits(int sdlBitsPerPixel, int sdlBytesPerPixel);

}  // namespace hlc
