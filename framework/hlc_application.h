// THLCApplication: the framework's application object, which owns the window, the
// dialog list, the options and the frame loop. Its methods are spread over one source
// file per unit (hlc_*.cpp); each group below names its file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/hlc_options.h"

namespace hlc {

class THLCApplication {
public:
    // ---- application object, start-up, shut-down, exception hook (hlc_application.cpp)

    // ---- frame loop and command channel (hlc_mainloop.cpp)

    // ---- profiling stopwatches (hlc_timer.cpp)

    // ---- OpenGL context, viewport and aspect classes (hlc_glcontext.cpp)

    // ---- display modes, window sizes, full screen (hlc_displaymodes.cpp)

    // ---- first start benchmark (hlc_firststart.cpp)

    // ---- the framework's own dialogs (hlc_owndialogs.cpp)

    // ---- dialog construction (hlc_dialogbuild.cpp)

    // ---- element properties and dialog visibility (hlc_dialogprops.cpp)

    // ---- message boxes and the error dialog (hlc_msgbox.cpp)

    // ---- dialog-state files (hlc_dialogfiles.cpp)

    // ---- framework options (hlc_options.cpp)
    THLCOptions appoptions;

    // ---- mouse hit-testing and element events (hlc_mouse.cpp)

    // ---- click handling (hlc_click.cpp)

    // ---- keyboard control (hlc_keyboard.cpp)

    // ---- text input editing (hlc_textinput.cpp)

    // ---- dialog painter and element drawing (hlc_paint*.cpp)

    // ---- bitmap-font text (hlc_font.cpp)

    // ---- textures and the loading screen (hlc_textures.cpp)

    // ---- drawing primitives and rounded panels (hlc_primitives.cpp, hlc_panels.cpp)

private:
    // ---- application object

    // ---- frame loop

    // ---- OpenGL context and display modes

    // ---- dialogs

    // ---- input

    // ---- drawing and textures
};

}  // namespace hlc
