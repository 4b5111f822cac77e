// The dialog painter's decisions without GL (see paint_layout.h).
#include "framework/paint_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/hlc_application.h"
#include "platform/rounding.h"

namespace hlc {

int dialogPass(const THLCDialog& d, bool isActive) {
    const bool fading = THLCApplication::IsFading(d.fade);
    if (d.name == "#" && !fading) return 0;
    if (!isActive && d.ontop && !fading) return 0;
    if (!(d.used && d.visible) && !fading) return 0;
    return d.ontop ? 2 : 1;
}

bool elementDrawn(const THLCElement& e) {
    if (e.caption == "_" || e.kind == ekText) return false;
    return e.visible || THLCApplication::IsFading(e.fade);
}

void caretStep(bool& visible, std::int32_t& time, std::int32_t& tick, std::int32_t now) {
    // Subtracting as unsigned avoids signed overflow at the wrap: from 2147483640 to -2147483640
    // it gives 16.
    const auto elapsed =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(tick));
    time += elapsed;
    tick = now;
    if ((visible && time > 500) || (!visible && time > 300)) {
        visible = !visible;
        time = 0;
    }
}

// At most one flag may be set, or the functions here disagree: this one tests aspect169 first,
// while checkBoxShift and classScaled test aspectnetbook first.
double aspectK(const THLCOptions& o) {
    if (o.aspect169) return 16.0 / 9.0;
    if (o.aspect1610) return 1.6;
    if (o.aspectnetbook) return 1.70667;
    return 4.0 / 3.0;
}

bool wideActive(const THLCOptions& o) { return o.aspect169 || o.aspect1610 || o.aspectnetbook; }

ViewRect wideViewport(int W, int H, double k) {
    // On 1920 x 1200 with k = 1.6 this gives w = 2304 and x = -192, so the viewport sticks out on
    // both sides.
    const double w = W * k * 3.0 / 4.0;
    return {RoundInt((W - w) / 2.0), 0, RoundInt(w), H};
}

float wideFratio(float fratio, double k) { return static_cast<float>(fratio / 0.75 / k * 0.98); }

FrameRect dialogFrame(const THLCDialog& d) {
    const std::string_view name = d.name.view();
    return {d.x, d.y, RoundInt(d.width * 1.008) + 6, RoundInt(d.height * 1.01), !name.empty() && name[0] != '#'};
}

int lookState(const THLCElement& e, const THLCDialog& d, bool dialogActive) {
    if (!e.enabled || (!dialogActive && d.ontop)) return 3;
    return e.state;
}

// Looks at e.state and not at S, so an enabled, hovered element of an inactive on-top dialog is
// drawn in 0 although S is 3.
int spriteState(const THLCElement& e, int S) { return (e.state == 1 && e.enabled) ? 0 : S; }

float pulseAlpha(float alpha, float globalmove) {
    // The factor swings between 0.6 and 1.0 once per 180 of globalmove: 1.0 at 45, 0.6 at 135.
    return static_cast<float>(alpha * (0.8 + 0.2 * std::sin(globalmove / 180.0 * kPaintPi * 2.0)));
}

int bentWindowX(const THLCDialog& d, const THLCElement& e) {
    return d.x + e.x - RoundInt(std::sin((e.y + d.y) / 600.0 * kPaintPi) * 36.0) + 10;
}

int buttonPicture(const THLCElement& e) {
    if (e.kind == ekButton) return 1;
    switch (e.style) {
    case 1:
    case 2:
    case 3: return 19;
    case 4: return 18;
    case 5:
    case 13: return 17;
    case 6: return 16;
    case 8:
    case 11: return -2;
    case 12: return 0;
    case 14: return 26;
    case 15: return 27;
    case 16: return 8;
    case 17: return 9;
    case 18: return 10;
    case 19: return 11;
    default: return e.Ti;
    }
}

ButtonLook buttonLook(const THLCElement& e, const std::string& caption, int S) {
    const bool blank = caption == " ";
    ButtonLook look;
    look.state = blank ? e.state : spriteState(e, S);
    look.blend = blank ? -7.0f : 0.0f;
    look.pulse = e.enabled && e.style != 8 && e.style != 11 && (e.state == 1 || e.state == 2) && !blank;
    return look;
}

TextSpot buttonText(const THLCElement& e, const std::string& caption, const std::string& captionField,
                    bool chooserChild, int ex, int ey, int envbild, const TextMeasure& measure) {
    TextSpot t;
    t.text = caption;
    if (chooserChild) {
        ex = RoundInt(ex + e.width / 2.0 - 11);
        ey -= 2;
        t.align = 1;
    }
    if (e.kind == ekSpecial && e.style == 12) {
        const unsigned char c = t.text.empty() ? 0 : static_cast<unsigned char>(t.text[0]);
        if (c == '?') {
            ex += 4;
            ey -= 1;
        } else if (c == 'G' || c == 'N') {
            ex += 3;
        } else if (c != 0x89 && c != 0x8A) {
            // the symbol glyphs 0x98 and up; a caption that is no number keeps its text
            char* end = nullptr;
            const long n = std::strtol(t.text.c_str(), &end, 10);
            // The limit of 100 keeps the code within one byte, as 155 + 100 = 255. The caption 3
            // becomes 154, or 158 with envbild 2.
            if (!t.text.empty() && end && *end == 0 && n >= 0 && n <= 100) {
                const int code = (envbild == 2 ? 155 : 151) + static_cast<int>(n);
                t.text = std::string(1, static_cast<char>(code));
            }
        }
        ex -= 9;
        ey -= 2;
    }
    if (e.height > 35 || (!caption.empty() && caption[0] == '!')) {
        if (!t.text.empty() && t.text[0] == '!') t.text.erase(0, 1);
        // Centres by the stored field: with width 100, a measure of 6 and scale 1 the text starts
        // at ex - 5 + 50 - 33 = ex + 12.
        t.x = ex - 5 + RoundInt(e.width / 2.0 - measure(captionField) * 5.5 * e.scale);
        t.y = ey + 10;
    } else if (e.height > 30) {
        t.x = ex + 6;
        t.y = ey + 7;
    } else {
        t.x = ex + 8;
        t.y = ey + 5;
    }
    return t;
}

int checkBoxWidth(const std::string& caption, const TextMeasure& measure) {
    return RoundInt(measure(caption) * 11.5 + 42);
}

int checkBoxSide(double k) { return RoundInt(25.0 / k * 4.0 / 3.0); }

int checkBoxShift(const THLCOptions& o) {
    if (o.aspectnetbook) return 6;
    if (o.aspect1610) return 5;
    if (o.aspect169) return 8;
    return 0;
}

std::vector<std::string> wrapLabel(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string rest = text;
    while (!rest.empty()) {
        const int len = static_cast<int>(rest.size());
        int p;
        if (width <= 0) {
            p = len;  // nothing to wrap at: the text is one line
        } else {
            p = std::min(width, len);
            int found = 0;
            // Goes back from the width to the last usable blank, which stays at the end of its
            // line: "ab cd" at width 4 becomes "ab " and "cd". Position 1 is left out, so a
            // leading blank is no break. With no blank found the line is cut at the width.
            for (int i = p; i >= 2; --i) {  // 1-based positions
                if (rest[i - 1] != ' ') continue;
                const char next = i < len ? rest[i] : 0;
                if (next == '\x80' || next == '$') continue;
                found = i;
                break;
            }
            p = found ? found : width;
            if (len < width) p = len;
        }
        const std::size_t cr = rest.find('\r');
        // A CR before that break wins and stays as the last character of its line. p is at least 1
        // in every case, so the loop ends.
        if (cr != std::string::npos && static_cast<int>(cr) + 1 < p) p = static_cast<int>(cr) + 1;
        p = std::min(p, len);
        lines.push_back(rest.substr(0, p));
        rest.erase(0, p);
    }
    return lines;
}

EditView editView(THLCElement& e, const std::string& caption, int ex, const TextMeasure& measure) {
    EditView v;
    v.scrolled = e.TopIndex > 0;
    v.o = v.scrolled ? 4 : 0;
    ex += v.o;
    const int len = static_cast<int>(caption.size());
    // Both are kept within the text, as substr throws past its end. sel is also held at top, so a
    // caret left of the window sits on its left edge.
    const int top = std::clamp<int>(e.TopIndex, 0, len);
    const int sel = std::clamp<int>(e.SelIndex, top, len);
    v.caretx = RoundInt(ex + (measure(caption.substr(top, sel - top)) + 0.8) * 11.48 - 5);
    // Uses TopIndex as it came in, before the next line can lower it. With TopIndex 2 and maxlen
    // 10, 12 characters fit and a 13th sets more.
    v.more = len >= e.TopIndex + 1 + e.maxlen;
    if (len < e.TopIndex) e.TopIndex = checked16(len);
    const int from = std::max<int>(e.TopIndex, 0);
    v.part = from < len ? caption.substr(from, std::max<int>(e.maxlen, 0)) : std::string();
    while (!v.part.empty() && measure(v.part) * 11.5 + 10 + v.o + 3 > e.width) {
        v.part.pop_back();
        v.more = true;
    }
    return v;
}

int listShownLines(int height, int lineheight, int n) {
    int shown = 0;
    for (int l = 1; l <= n; ++l) {
        // Strictly below: at line height 24 a height of 100 has room for 4 lines, 96 for only 3.
        if (lineheight * l >= height) break;
        shown = l;
    }
    return shown;
}

int lineUnderMouse(const THLCElement& e) {
    if (e.lineheight <= 0) return 0;
    return (e.dragmark - 5) / e.lineheight + 1;
}

bool selectionBarAt(const THLCElement& e, int l) { return e.SelIndex - e.TopIndex == l && e.lineheight != 19; }

std::string lineField(const std::string& line, int c) {
    if (c <= 0) return line;
    std::size_t start = 0;
    for (int i = 1; i < c; ++i) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string::npos) break;  // fewer fields: the last one
        start = bar + 1;
    }
    const std::size_t end = line.find('|', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int classScaled(int d, const THLCOptions& o) {
    if (o.aspectnetbook) return RoundInt(d * 0.79);
    if (o.aspect169) return RoundInt(d * 0.75);
    if (o.aspect1610) return RoundInt(d * 0.833);
    return d;
}

int listColumnOffset(int c, const THLCOptions& o) {
    const int cw = c <= 2 ? 210 : 150;
    return classScaled((c - 1) * cw + 4, o);
}

int listColumnRight(int c, int x) { return x + (c <= 2 ? 190 : 215); }

ChooserPanel chooserPanel(const THLCElement& e, int ex, const THLCOptions& o, bool partnerPressed) {
    const int state = ((o.aspect169 || o.aspect1610) && e.state == 2 && partnerPressed) ? 2 : 0;
    if (o.aspect169) {
        int base = e.width;
        if (e.width < 45) {
            base = e.width + 5;
            ex -= 4;
        }
        return {ex + 27, base - 22, state};
    }
    if (o.aspect1610) {
        int base = e.width;
        if (e.width < 45) {
            base = e.width + 6;
            ex -= 4;
        }
        return {ex + 30, base - 26, state};
    }
    return {ex + 32, e.width - 22, 0};
}

float textBoxAdvance(float anim, double fps, bool pressed, int scrollmax) {
    const float span = scrollmax * 24.0f;
    // 17 units a second, so 0.34 per frame at 50 fps. The tests on fps keep a division by zero or
    // a NaN out of anim.
    if (!pressed && std::isfinite(fps) && fps > 0) anim += static_cast<float>(17.0 / fps);
    if (anim > span) anim = 0;
    if (anim < 0) anim += span;
    return anim;
}

std::optional<TextBoxLine> textBoxLine(int l, int ey, int height, float anim, int scrollmax, float alpha) {
    const double span = scrollmax * 24.0;
    double y = ey + 120 + (l - 1) * 24 - anim;
    if (y < ey) y += span;
    const double dy = y - ey;
    if (dy <= 0) return std::nullopt;
    double a = alpha;
    // Fades in over the top 50 units: at y = ey + 20 the alpha is 0.4 of the given one.
    if (dy < 50)
        a = dy / 50 * alpha;
    else if (y >= height + 30)
        a = (height + 80 - y) / 50 * alpha;
    return TextBoxLine{y, static_cast<float>(a)};
}

std::optional<int> highlightDigit(const std::string& highlight, int i) {
    if (i < 1 || static_cast<int>(highlight.size()) < i) return std::nullopt;
    const char c = highlight[i - 1];
    if (c < '0' || c > '9') return std::nullopt;
    return c - '0';
}

std::vector<LongListCell> longListWalk(const THLCElement& e, const THLCOptions& o,
                                       const std::function<std::string(int)>& line, const TextMeasure& measure) {
    std::vector<LongListCell> cells;
    const int columns = std::max<int>(e.columns, 1);
    const int cw = e.Ti == -7 ? 100 : 68;
    int c = 0, r = 0;
    for (int j = e.TopIndex * columns + 1; j <= e.Stringscount; ++j) {
        if (++c > columns) {
            c = 1;
            ++r;
        }
        if (r > e.viewlines) break;  // later cells lie further down
        LongListCell cell;
        cell.j = j;
        cell.c = c;
        cell.r = r;
        cell.L = r == 0 ? c : j;
        cell.dy = (r - 1) * 24 + 5;
        cell.dx = e.columns > 1 ? (c - 1) * cw - 30 : (c - 1) * cw - 6;
        if (e.Ti == -7) {
            if (c == 2) cell.dx -= 4;
            cell.dx -= 92;
            if (c == 1) cell.dx += 70;
        }
        cell.dx = classScaled(cell.dx, o);
        // The last columns - 1 entries go to the bottom edge: with 20 entries and 4 columns these
        // are 18 to 20.
        if (j > e.Stringscount - columns + 1) {
            cell.dy = e.height;
            cell.footer = true;
        }
        cell.text = line(cell.L);
        if (!cell.text.empty() && cell.text[0] == '!') {
            cell.text.erase(0, 1);
            cell.dx += RoundInt((cw - measure(cell.text) * 11.5 * e.scale) / 2);
        }
        if (!cell.text.empty() && cell.text[0] == '^') {
            cell.text.erase(0, 1);
            cell.tick = !(j == 1 && measure(line(cell.L + 1)) * 11.5 > 90 && !(e.caption == "highlight"));
            cell.tickx = 8 + cell.dx + RoundInt(measure(cell.text) * 11.5 * e.scale / 2);
            // Saved before the text is raised by 17. The 7 added below goes to the text alone, so
            // the tick ends 17 under it in row 0 and 10 in later rows.
            cell.tickdy = cell.dy;
            cell.dy -= 17;
        }
        if (r > 0) cell.dy += 7;
        cells.push_back(std::move(cell));
    }
    return cells;
}

bool LongListBlank::covers(int L, int columns) const {
    return columns > 0 && low <= L && L <= high && L % columns == m;
}

void LongListBlank::cover(int k, int L, int columns) {
    if (k <= 0 || columns <= 0) return;
    // With k = 2, L = 3 and 4 columns the range is 7 to 11 and m is 3, so 7 and 11 are covered:
    // the same column in the next k rows.
    low = columns + L;
    high = columns * k + L;
    m = L % columns;
}

bool scrollPartShown(const THLCElement& parent) { return parent.viewlines < parent.scrollmax; }

bool scrollPartEnabled(const THLCElement& part, const THLCElement& parent) {
    bool enabled = part.enabled != 0;
    // The later tests override the earlier: an enabled parent replaces the part's own flag, and a
    // chooser's vertical bar is enabled in any case.
    if (parent.enabled) enabled = scrollPartShown(parent);
    if (parent.kind == ekChooser && (part.kind == ekVScroll || parent.enabled)) enabled = true;
    return enabled;
}

int hThumbLength(int width, int stringscount) {
    if (stringscount <= 0) return 0;
    return RoundInt(static_cast<double>(width) / stringscount);
}

int vThumbLength(int parentHeight, int viewlines, int scrollmax) {
    if (scrollmax <= 0) return 0;
    // The cast keeps the fraction until rounding. 58 units of the height are not part of the
    // thumb's range: height 298 with 5 of 20 lines gives 240 * 5 / 20 = 60.
    return RoundInt(static_cast<double>(parentHeight - 58) * viewlines / scrollmax);
}

}  // namespace hlc
