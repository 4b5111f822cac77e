// The pointer position asked of the X server.
#include "platform/x11_pointer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace hlc {

// Gets the window's X display and id from SDL, then asks the X server for the pointer; out is
// written only on success.
bool QueryX11Pointer(SDL_Window* window, Point& out) {
    SDL_SysWMinfo wm;
    // SDL checks this version and refuses the call when it is not filled in.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    ::Window root = 0, child = 0;
    int rootx = 0, rooty = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(wm.info.x11.display, wm.info.x11.window, &root, &child, &rootx, &rooty, &x, &y, &mask))
        return false;
    out = {x, y};
    return true;
}

}  // namespace hlc
