// Display modes of the primary display on SDL2.
#include "platform/display_modes.h"

#include <SDL2/SDL.h>

namespace hlc {

int modeBits(int sdlBitsPerPixel, int sdlBytesPerPixel) {
    // The pixel's storage size decides only for four bytes: 24 bits in 4 bytes give 32, while 16
    // bits in 2 bytes stay 16.
    return sdlBytesPerPixel == 4 ? 32 : sdlBitsPerPixel;
}

namespace {

DisplayMode fromSdl(const SDL_DisplayMode& m) {
    return {m.w, m.h,
            modeBits(static_cast<int>(SDL_BITSPERPIXEL(m.format)),
                     static_cast<int>(SDL_BYTESPERPIXEL(m.format)))};
}

class SdlDisplayModes final : public DisplayModeSource {
public:
    ~SdlDisplayModes() override {
        // Quits only what up() started, which keeps SDL's user count balanced.
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool enumMode(int index, DisplayMode& mode) override {
        // up() comes first because SDL lists modes only while its video subsystem runs. On failure
        // mode keeps its old value.
        if (!up() || index < 0 || index >= SDL_GetNumDisplayModes(0)) return false;
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(0, index, &m) != 0) return false;
        mode = fromSdl(m);
        return true;
    }

    DisplayMode desktopMode() override {
        SDL_DisplayMode m{};
        // A failure is reported as a mode of 0x0 with 0 bits.
        if (!up() || SDL_GetDesktopDisplayMode(0, &m) != 0) return {};
        return fromSdl(m);
    }

private:
    // SDL counts subsystem users, so this holds the video subsystem beside the window's.
    bool up() {
        // Only success is remembered, so after a failed start the next call tries again.
        if (!videoUp_) videoUp_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        return videoUp_;
    }
    bool videoUp_ = false;
};

}  // namespace

DisplayModeSource& sdlDisplayModes() {
    static SdlDisplayModes source;
    return source;
}

namespace {
DisplayModeSource* currentSource = nullptr;
}

DisplayModeSource& displayModes() {
    return currentSource != nullptr ? *currentSource : sdlDisplayModes();
}

// Just the pointer is kept: the source must outlive its use here, or be replaced with nullptr
// before it goes.
void SetDisplayModeSource(DisplayModeSource* source) { currentSource = source; }

}  // namespace hlc
