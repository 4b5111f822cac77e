// The pointer position asked of the X server, for the SDL window on X11 (kept apart from
// the SDL code: the X11 headers define names such as None).
#pragma once

#include "platform/window.h"

struct SDL_Window;

namespace hlc {

// The pointer relative to the window's client area; false when the window is not an X11
// one or the server does not answer.
bool QueryX11Pointer(SDL_Window* window, Point& out);

}  // namespace hlc
