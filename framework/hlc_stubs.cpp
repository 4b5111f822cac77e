// Stand-ins for framework units that have not landed yet. Each does the least the
// application object and the frame loop need; the unit that brings the real one deletes
// the stand-in here and its declaration in hlc_application.h.
#include "framework/hlc_application.h"
#include "platform/message_box.h"

#include <stdexcept>

namespace hlc {

void THLCApplication::loadcompletely() {}
void THLCApplication::SaveFrameworkOptions() {}
void THLCApplication::HLCOptionFromDialog(std::uint8_t) {}

int THLCApplication::msgbox(const std::string& text, const std::string& title, int, const std::string&, int, bool) {
    PlainMessageBox(title, text);
    return 1;
}

void THLCApplication::createOwnDialogs() {}
void THLCApplication::createMsgBoxButtons() {}

void THLCApplication::forceWindowMode(Size size, bool) {
    appoptions.fullscreen = 0;
    appoptions.winwidth = size.w;
    appoptions.winheight = size.h;
}
std::string THLCApplication::markerCaption() { return markerStandIn; }
void THLCApplication::setMarkerCaption(const std::string& s) { markerStandIn = s; }
void THLCApplication::showFpsLabels(const std::string&) {}
bool THLCApplication::activeDialogVisible() { return true; }

}  // namespace hlc
