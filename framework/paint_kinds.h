// What DialogPaint hands to the drawing of each element kind, the helpers the kinds share,
// and the drawing functions per kind.
#pragma once

#include <string>

#include "framework/hlc_application.h"
#include "framework/paint_layout.h"

namespace hlc {

// One element as the painter hands it to the drawing of its kind.
struct PaintItem {
    THLCApplication& app;
    int d;   // dialog id
    int id;  // element id
    THLCDialog& dlg;
    THLCElement& e;
    int ex, ey;  // screen position in the virtual dialog space
    std::string caption;
    std::string highlight;
    int S;  // look state
    float alpha() const { return e.fade.alpha; }
};

// bprintit for the callers that want the rest as the result.
inline std::string bprint(THLCApplication& app, const std::string& text, int state, float size, float x, float y,
                          float shift, int kind, int align, float alpha, int right, int keeprest,
                          const std::string& mask) {
    std::string rest;
    app.bprintit(text, state, size, x, y, shift, static_cast<std::uint8_t>(kind), align, alpha, right, keeprest,
                 mask, rest);
    return rest;
}
// The white pulse over a hovered or pressed element (shading code -2 unless named).
inline void paintPulse(const PaintItem& it, int code, int x, int y, int w, int h, int state, float shift,
                       int look) {
    it.app.PaintElementSprite(code, x, y, w, h, state, false, 0, shift, static_cast<std::uint8_t>(look),
                              pulseAlpha(it.alpha(), it.app.globalmove()), 1);
}

// charwidth(text, false) of the application.
inline TextMeasure measureOf(const THLCApplication& app) {
    return [&app](const std::string& s) { return app.charwidth(s, false); };
}
// The element's parent when it is one of the dialog's elements, else null.
inline THLCElement* parentOf(PaintItem& it) {
    const int p = it.e.parent;
    if (p < 1 || p > it.dlg.count || p > kMaxElements) return nullptr;
    return &it.dlg.el(p);
}
// A line of an element (dialog + 1000: set 1); a line past its texts reads empty.
inline std::string lineOf(const THLCApplication& app, int dialog, int id, int line) {
    std::string s = app.ReadElementLine(dialog, id, line);
    return isSconError(s) ? std::string() : s;
}

// Element drawing by kind (hlc_paint_elements.cpp, hlc_paint_lists.cpp).
void paintButton(PaintItem& it);
void paintLabel(PaintItem& it);
void paintCheckBox(PaintItem& it);
void paintCustom(PaintItem& it);
void paintPages(PaintItem& it);
void paintEdit(PaintItem& it);
void paintChooser(PaintItem& it);
void paintListPanel(PaintItem& it);
void paintListLines(PaintItem& it);
void paintTextBox(PaintItem& it);
void paintLongList(PaintItem& it);
void paintArrow(PaintItem& it);
void paintHScroll(PaintItem& it);
void paintVScroll(PaintItem& it);

}  // namespace hlc
