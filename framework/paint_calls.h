// The painter's calls into the drawing primitives, the rounded panels and the font, and
// the element drawing per kind that DialogPaint dispatches to.
#pragma once

#include <string>

#include "framework/hlc_application.h"
#include "framework/paint_layout.h"

namespace hlc {

// One element as the painter hands it to the drawing of its kind.
struct PaintItem {
    THLCApplication& app;
    int d;              // dialog id
    int id;             // element id
    THLCDialog& dlg;
    THLCElement& e;
    int ex, ey;         // screen position in the virtual dialog space
    std::string caption;
    std::string highlight;
    int S;              // look state
    bool dialogActive;
    float alpha() const { return e.fade.alpha; }
};

namespace paintcall {
// PaintElementSprite: code, x, y, width, height, state, tint, blend, shift, look, alpha, extent.
void sprite(THLCApplication& app, int code, int x, int y, int w, int h, int state, float blend, float shift,
            int look, float alpha);
// The white pulse over a hovered or pressed element.
void pulse(const PaintItem& it, int code, int x, int y, int w, int h, int state, float shift, int look);
void frame(THLCApplication& app, int x, int y, int w, int h, int state, float shift, float alpha);
void bar(THLCApplication& app, int code, int x, int y, int w, int h, int state, float alpha);
void transquad2(THLCApplication& app, int texture, int w, int h, float alpha, int dx, int dy);
void customround(THLCApplication& app, int texture, int w, int h, int r, float alpha, bool small);
void customroundNew(THLCApplication& app, int kind, int y, int w, int h, float alpha);
void pretext(THLCApplication& app, float x, float y);
void applyTurn(THLCApplication& app);
// Before each dialog: a turn above 18 goes back to 0; the turn applies to on-top dialogs.
void dialogTurn(THLCApplication& app, bool ontop);
// bprintit: text, state, size, x, y, shift, kind, align, alpha, right, keeprest, mask; the rest.
std::string print(THLCApplication& app, const std::string& text, int state, float size, float x, float y,
                  float shift, int kind, int align, float alpha, int right, int keeprest, const std::string& mask);
int elemTexture(const THLCApplication& app);
}  // namespace paintcall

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
