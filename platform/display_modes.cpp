// Display modes of the primary display on SDL2.
#include "platform/display_modes.h"

#include <SDL.h>

namespace hlc {

int modeBits(int sdlBitsPerPixel, int sdlBytesPerPixel) {
    return sdlBytesPerPixel == 4 ? 32 : sdlBitsPerPixel;
}

namespace {

DisplayMode fromSdl(const SDL_DisplayMode& m) {
    return {m.w, m.h,
            modeBits(SDL_BITSPERPIXEL(m.format), SDL_BYTESPERPIXEL(m.format))};
}

class SdlDisplay final : public DisplayDevice {
public:
    bool enumMode(int index, DisplayMode& mode) override {
        if (index < 0 || index >= SDL_GetNumDisplayModes(0)) return false;
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(0, index, &m) != 0) return false;
        mode = fromSdl(m);
        return true;
    }

    DisplayMode desktopMode() override {
        SDL_DisplayMode m{};
        if (SDL_GetDesktopDisplayMode(0, &m) != 0) return {};
        return fromSdl(m);
    }

    bool setFullScreen(SDL_Window* window, const DisplayMode& mode) override {
        if (window == nullptr) return false;
        // SDL would pick the closest mode; only an exact one counts as a switch.
        SDL_DisplayMode exact{};
        bool found = false;
        for (int i = 0, n = SDL_GetNumDisplayModes(0); i < n && !found; ++i) {
            if (SDL_GetDisplayMode(0, i, &exact) == 0 && fromSdl(exact) == mode) found = true;
        }
        if (!found) return false;
        if (SDL_SetWindowDisplayMode(window, &exact) != 0) return false;
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) return false;
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    }

    void leaveFullScreen(SDL_Window* window) override {
        if (window != nullptr) SDL_SetWindowFullscreen(window, 0);
    }

    WindowRect windowRect(SDL_Window* window) override {
        WindowRect r;
        if (window == nullptr) return r;
        SDL_GetWindowPosition(window, &r.left, &r.top);
        SDL_GetWindowSize(window, &r.width, &r.height);
        return r;
    }

    void setWindowRect(SDL_Window* window, const WindowRect& rect) override {
        if (window == nullptr) return;
        SDL_SetWindowSize(window, rect.width, rect.height);
        SDL_SetWindowPosition(window, rect.left, rect.top);
    }

    void raiseWindow(SDL_Window* window) override {
        if (window == nullptr) return;
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    }

    void showCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

    void beep() override {}
};

}  // namespace

DisplayDevice& sdlDisplay() {
    static SdlDisplay display;
    return display;
}

}  // namespace hlc
