// Weak stand-ins of the seat hover and the 3D labels (see the header).
#include "table/chip_layer_awaiting.h"

#include "engine/services_shell.h"
#include "framework/hlc_application.h"

namespace hlc {

__attribute__((weak)) int SeatUnderMouse() { return 0; }
__attribute__((weak)) int SeatUnderMousePoker() { return 0; }
__attribute__((weak)) int HandSeatUnderMouse(bool) { return 0; }
__attribute__((weak)) int HandSeatUnderMousePoker(bool) { return 0; }
__attribute__((weak)) float SeatLabelOpacity(int p) {
    if (p < 2 || p > 8) return 1;
    const int el = elSeatFade[10 + p];
    if (!glapp || diIPanel == 0 || el == 0) return 0;
    const THLCElement& e = glapp->elem(diIPanel, el);
    return e.visible ? e.fade.alpha : 0;
}
__attribute__((weak)) void drawlabel3d(const std::string&, int, bool, float) {}

}  // namespace hlc
