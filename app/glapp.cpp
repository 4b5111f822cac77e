// The stand-in shell: clears the screen to a colour, closes on Esc or the close button.
#include "app/glapp.h"

#include <cstdlib>

#include "platform/checked_array.h"
#include "platform/gl.h"
#include "platform/keymap.h"

namespace hlc {

Tglapp::Tglapp(std::unique_ptr<IWindow> window) : THLCApplication(std::move(window)) {
    onCommand = [this](int code, int param) { FormMouseWheelDown(code, param); };
    // For the end-to-end test of the exception hook only.
    if (const char* f = std::getenv("HOLDEM_TEST_FAULT")) faultAfter_ = std::atoi(f);
}

Tglapp::~Tglapp() { shutdown(); }

void Tglapp::FormCreate() { onCanClose = [this] { return ccapp(); }; }

bool Tglapp::ccapp() { return true; }

void Tglapp::FormMouseWheelDown(int code, int param) {
    switch (code) {
        case -1: ++startups; break;
        case -2:
            ++paints;
            if (window().hasGL()) {
                glClearColor(kClearRed, kClearGreen, kClearBlue, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            if (faultAfter_ > 0 && paints >= faultAfter_) {
                TArray1<int, 8> seats{};
                seats[paints - faultAfter_ + 9] = 1;  // one past the last seat
            }
            break;
        case -5: break;
        case -8:
            if (param == kVkEscape) {
                kchandled = true;
                closeme();
            }
            break;
        default: break;
    }
}

}  // namespace hlc
