// The dialog painter's decisions without GL: which dialogs are drawn in which pass, the
// caret clock, the wide-screen viewport, frame and element geometry, label wrap, list
// lines, the long-list walk and the scroll thumbs. The hlc_paint*.cpp files draw with it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialog_records.h"
#include "framework/hlc_options.h"

namespace hlc {

// charwidth(text, false) of the application: a text's width in glyph units.
using TextMeasure = std::function<float(const std::string&)>;

inline constexpr double kPaintPi = 3.14159;

// ---- dialogs

// 0 when the dialog is skipped, else the pass that draws it (1 normal, 2 on-top).
int dialogPass(const THLCDialog& d, bool isActive);
// An element is drawn unless its caption is "_", it is a kind-2 text, or it is hidden
// and not fading.
bool elementDrawn(const THLCElement& e);

// Advances the caret clock to `now`: 500 ms visible, 300 ms hidden, in whole frames.
// The tick difference is taken modulo 2^32, so a counter wrap keeps the rhythm.
void caretStep(bool& visible, std::int32_t& time, std::int32_t& tick, std::int32_t now);

// The aspect ratio k of the current class (16/9, 1.6, 1.70667, else 4/3) and whether
// one of the three wide classes is active.
double aspectK(const THLCOptions& o);
bool wideActive(const THLCOptions& o);

struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ViewRect&) const = default;
};
// The dialog viewport of a wide class on a W x H window: W x k x 3/4 wide, centred.
ViewRect wideViewport(int W, int H, double k);
// fratio during the paint on a wide screen.
float wideFratio(float fratio, double k);

// The border frame of a framed dialog.
struct FrameRect {
    int x, y, w, h;
    bool title;
};
FrameRect dialogFrame(const THLCDialog& d);

// ---- element looks

// S: 3 for a disabled element or one in an inactive on-top dialog, else its state.
int lookState(const THLCElement& e, const THLCDialog& d, bool dialogActive);
// Buttons and specials draw their picture in state 0 while hovered and enabled.
int spriteState(const THLCElement& e, int S);
// The pulse overlay's alpha.
float pulseAlpha(float alpha, float globalmove);
// ex of a style-8 special in a bent window (window style 3, dialog at least 360 high).
int bentWindowX(const THLCDialog& d, const THLCElement& e);

// The atlas cell (or -2 for the shine, or Ti) of a button or special element.
int buttonPicture(const THLCElement& e);

// How a button's or special element's picture is drawn: the caption " " draws it
// additively (blend -7) in the element's own state and never pulses; otherwise the
// sprite state with plain blending, and the pulse while hovered or pressed.
struct ButtonLook {
    int state = 0;
    float blend = 0;
    bool pulse = false;
};
ButtonLook buttonLook(const THLCElement& e, const std::string& caption, int S);

// Where a push button's or special element's text goes (steps 6 and 8 for every style
// but 8 and 11). `captionField` is the 24-character field as stored.
struct TextSpot {
    std::string text;
    int x = 0, y = 0;
    int align = 0;
};
TextSpot buttonText(const THLCElement& e, const std::string& caption, const std::string& captionField,
                    bool chooserChild, int ex, int ey, int envbild, const TextMeasure& measure);

// The width a check box writes back: box plus caption, for the hit test.
int checkBoxWidth(const std::string& caption, const TextMeasure& measure);
// The box side on the current class: round(25 / k x 4/3).
int checkBoxSide(double k);
// The caption's x shift of a check box by aspect class.
int checkBoxShift(const THLCOptions& o);

// Label and frame wrap: the lines a label draws, by character count. A blank before
// "€" or "$" never breaks; a CR ends its line. A width of 0 or less does not wrap.
std::vector<std::string> wrapLabel(const std::string& text, int width);

// The visible window of a text input (steps 3 to 5); TopIndex is clamped in `e`.
struct EditView {
    int o = 0;          // 4 when scrolled
    int caretx = 0;     // x of the caret bar (ex already moved by o)
    std::string part;   // the characters shown
    bool more = false;  // characters beyond the right end
    bool scrolled = false;
};
EditView editView(THLCElement& e, const std::string& caption, int ex, const TextMeasure& measure);

// ---- lists

// Lines a list or chooser shows: l = 1 .. n while lineheight x l stays below height.
int listShownLines(int height, int lineheight, int n);
// The line under the mouse, from dragmark; 0 when the line height is not positive.
int lineUnderMouse(const THLCElement& e);
// Whether line l (1-based among the shown ones) carries the selection bar.
bool selectionBarAt(const THLCElement& e, int l);
// Field c of a "|"-separated line (1-based; 0 the whole line; past the end the last).
std::string lineField(const std::string& line, int c);
// x offset of column c of a multi-column list, with the class factor.
int listColumnOffset(int c, const THLCOptions& o);
int listColumnRight(int c, int x);
// Dialog units a dx is scaled to by aspect class (kinds 13 and 15).
int classScaled(int d, const THLCOptions& o);

// The chooser's panel rectangle and state (step 2).
struct ChooserPanel {
    int x, w, state;
};
ChooserPanel chooserPanel(const THLCElement& e, int ex, const THLCOptions& o, bool partnerPressed);

// Text box: the scroll step of one frame; fps 0 (or not finite) does not move it.
float textBoxAdvance(float anim, double fps, bool pressed, int scrollmax);
// y and alpha of text-box line l; nullopt when it is not drawn.
struct TextBoxLine {
    double y;
    float alpha;
};
std::optional<TextBoxLine> textBoxLine(int l, int ey, int height, float anim, int scrollmax, float alpha);

// One cell of the long-list walk (steps 2 to 7).
struct LongListCell {
    int j = 0, c = 0, r = 0, L = 0;
    int dx = 0, dy = 0;
    bool footer = false;
    bool tick = false;  // a "^" cell that draws its tick
    int tickx = 0;      // the tick's x offset from ex (ex + 8 + dx + half the text)
    int tickdy = 0;     // the tick's dy
    std::string text;   // without "!" and "^"
};
// Cells with r above viewlines are left out. `line(L)` reads line L of set 0.
std::vector<LongListCell> longListWalk(const THLCElement& e, const THLCOptions& o,
                                       const std::function<std::string(int)>& line, const TextMeasure& measure);
// The digit at position i (1-based) of the highlight text, or nullopt when the text is
// shorter or the character is no digit.
std::optional<int> highlightDigit(const std::string& highlight, int i);
// The range of cells a long cell overflowing into the rows below covers.
struct LongListBlank {
    int low = 0, high = 0, m = 0;
    bool covers(int L, int columns) const;
    void cover(int k, int L, int columns);
};

// Arrows and vertical scroll bars are drawn only while the parent has more lines than it
// shows (for a chooser: more than one entry). The enabled flag they write back.
bool scrollPartShown(const THLCElement& parent);
bool scrollPartEnabled(const THLCElement& part, const THLCElement& parent);

// Thumb lengths (dragvalue) of the scroll bars. A chooser without entries gives 0.
int hThumbLength(int width, int stringscount);
int vThumbLength(int parentHeight, int viewlines, int scrollmax);

}  // namespace hlc
