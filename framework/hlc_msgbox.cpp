// Message boxes and the error dialog: msgbox, custommsgbox, showme and exceptme.
#include <cstdio>

#include "framework/hlc_application.h"
#include "platform/cp1252.h"

namespace hlc {

void THLCApplication::showme(const std::string& text, const std::string& title) {
    if (!diags.exists(diError)) {
        // before the error dialog exists there is only the log stream
        std::fprintf(stderr, "%s\n", fromCp1252(text).c_str());
        return;
    }
    const int l = static_cast<int>(text.size() / 47);
    THLCDialog& d = diags[diError];
    d.height = checked16(22 * l + 140);
    d.y = checked16(230 - 11 * l);
    d.el(bErrorOk).y = checked16(22 * l + 95);
    if (!title.empty()) SetCaption(diError, 1, title);
    SetCaption(diError, eErrorText, text);
    CallDialog(diError);
}

void THLCApplication::exceptme(const std::string& text) { showme(text, ""); }

}  // namespace hlc
