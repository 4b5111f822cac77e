// The painter's calls into the drawing primitives, the rounded panels and the font.
// Stand-ins until those land: they draw nothing.
#include "framework/paint_calls.h"

namespace hlc::paintcall {

void sprite(THLCApplication&, int, int, int, int, int, int, float, float, int, float) {}

void pulse(const PaintItem& it, int code, int x, int y, int w, int h, int state, float shift, int look) {
    sprite(it.app, code, x, y, w, h, state, 0, shift, look, pulseAlpha(it.alpha(), it.app.globalmove()));
}

void frame(THLCApplication&, int, int, int, int, int, float, float) {}
void bar(THLCApplication&, int, int, int, int, int, int, float) {}
void transquad2(THLCApplication&, int, int, int, float, int, int) {}
void customround(THLCApplication&, int, int, int, int, float, bool) {}
void customroundNew(THLCApplication&, int, int, int, int, float) {}
void pretext(THLCApplication&, float, float) {}

void applyTurn(THLCApplication&) {}
void dialogTurn(THLCApplication&, bool) {}

std::string print(THLCApplication&, const std::string&, int, float, float, float, float, int, int, float, int, int,
                  const std::string&) {
    return {};
}

int elemTexture(const THLCApplication&) { return 0; }

}  // namespace hlc::paintcall
