// The clipboard on SDL.
#include "platform/clipboard.h"

#include <SDL2/SDL.h>

#include "platform/cp1252.h"

namespace hlc {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
}  // namespace

void SetClipboardSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

bool SetClipboardText(const std::string& cp1252) {
    if (sink()) {
        sink()(cp1252);
        return true;
    }
    // the clipboard belongs to the video subsystem: without a window there is none
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(fromCp1252(cp1252).c_str()) == 0;
}

}  // namespace hlc
