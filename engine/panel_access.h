// The application's dialogs as the game's panels reach them for what the dialog service
// does not carry (geometry, choices, lists): nothing happens and reads give 0 while the
// application, the dialog or the element does not exist (offline, before the shell).
#pragma once

#include "framework/hlc_application.h"

namespace hlc::panel {

inline THLCApplication* app() { return glapp; }

inline THLCDialog* dialog(int d) {
    THLCApplication* a = glapp;
    return a && d >= 1 && a->diags.exists(d) ? &a->dlg(d) : nullptr;
}

inline THLCElement* element(int d, int e) {
    THLCDialog* dl = dialog(d);
    return dl && e >= 1 && e <= dl->count ? &dl->el(e) : nullptr;
}

// The chosen entry of a chooser (1-based), 0 when there is none.
inline int choice(int d, int e) {
    const THLCElement* el = element(d, e);
    return el ? el->TopIndex : 0;
}
inline void setChoice(int d, int e, int v) {
    if (element(d, e)) glapp->SetTopIndex(d, e, v);
}
inline bool checked(int d, int e) {
    const THLCElement* el = element(d, e);
    return el && el->checked != 0;
}
inline void setChecked(int d, int e, bool on) {
    if (element(d, e)) glapp->SetBoolean(d, e, on);
}
inline bool visible(int d) {
    const THLCDialog* dl = dialog(d);
    return dl && dl->visible != 0;
}

// Replaces the lines of a list or chooser, keeping its chosen entry.
template <class Lines>
void setLines(int d, int e, const Lines& lines) {
    if (!element(d, e)) return;
    const int keep = glapp->createin;
    glapp->DelStrings(d, e, false);
    glapp->SetCreateIn(d);
    for (const auto& line : lines) glapp->AddString(e, line, 0);
    if (glapp->diags.exists(keep)) glapp->createin = keep;
}

}  // namespace hlc::panel
