// THLCApplication's bitmap-font text: glyph cells, text widths, the width table, the glyph
// painters and the two text routines (printonly, bprintit).
#include <cmath>
#include <numbers>

#include "framework/font_layout.h"
#include "framework/hlc_application.h"
#include "platform/gl.h"
#include "platform/rounding.h"

namespace hlc {
namespace {

// The table is built on the first call and kept for the rest of the run, so charwidth can ask for
// it for every string.
const TGlyphWidths& defaultGlyphWidths() {
    static const TGlyphWidths widths = [] {
        TGlyphWidths w{};
        BuildGlyphWidths("Arial", w);
        return w;
    }();
    return widths;
}

}  // namespace

int THLCApplication::fontindex(std::uint8_t ch) const { return FontIndex(ch); }

// A width of 0 for 'X' is taken to mean that the table has not been built. The Arial widths then
// go into a copy of the options, so appoptions stays untouched and a later buildglyphwidths takes
// effect at once.
float THLCApplication::charwidth(const std::string& text, bool scaled) const {
    if (appoptions.glyphwidths['X'] != 0) return static_cast<float>(CharWidth(text, scaled, appoptions, fratio));
    THLCOptions measured = appoptions;
    measured.glyphwidths = defaultGlyphWidths();
    return static_cast<float>(CharWidth(text, scaled, measured, fratio));
}

void THLCApplication::buildglyphwidths() { BuildGlyphWidths(appoptions.font, appoptions.glyphwidths); }

void THLCApplication::TextPre() {
    if (!drawing()) return;
    glBindTexture(GL_TEXTURE_2D, ti_fo1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Layout coordinates start at the top left with y growing downwards, hence the minus sign; 639 of
// them make one GL unit. The result is true even when nothing is drawn.
bool THLCApplication::pre_text(float x, float y) {
    if (!drawing()) return true;
    glLoadIdentity();
    glTranslated(-0.635, 0.445, -1.5);
    ApplyTurn();
    glTranslated(x / 639.0, -y / 639.0, 0);
    return true;
}

// The glyph is drawn at the current matrix, which is then moved on for the next one. mode 0 is
// plain text, a positive mode is an underline's width in thousandths of 0.1 * S, and -3 and -4 are
// the two highlight shapes.
void THLCApplication::paintglyph(std::uint8_t ch, float size, int mode) {
    if (!drawing()) return;
    double S = size;
    if (ch == kMaleCode || ch == kFemaleCode) {
        S *= 1.12;
        glTranslated(-0.8 / 497, ch == kMaleCode ? -1.2 / 497 : 0.0, 0);
    }
    // cw is half the advance. Plain text moves by S * cw / 15 before the quad and again after it,
    // so a width of 30 at spacing 1 gives cw = 15 and a total advance of 2 * S.
    const double cw = charwidth(std::string(1, char(ch)), false) / 2.0 * appoptions.glyphspacing;
    const int cell = fontindex(ch);
    double h = 0.1 * S, w = 0.08 * S * fratio;
    if (mode > 0) w = 0.1 * S * mode / 1000;
    const bool rule = ch == kRuleCode;
    // The rule is a bar of fixed height that does not move the pen, neither before nor after
    // drawing.
    if (rule) {
        w = 0.84 * S;
        h = 0.05;
    } else {
        if (mode > 0) glTranslated(S * cw / 60, 0, 0);
        glTranslated(S * cw / 15, 0, 0);
    }
    const double u = cellU(cell), v = cellV(cell), du = kCellDu, dv = kCellDv;
    glBegin(GL_QUADS);
    // The cell is drawn upside down, leaning slightly, and fades from clear at the base to full
    // strength at the far edge. Its strength pulses between 0.25 and 1.05 times glowalpha, which
    // bprintit must set beforehand.
    if (mode == -3) {
        const double a = (0.65 + 0.4 * std::sin(globalmove() * std::numbers::pi / 90)) * glowalpha;
        glColor4d(1, 1, 1, 0);
        glTexCoord2d(u, v + dv), glVertex3d(-0.008, 0, 0);
        glTexCoord2d(u + du, v + dv), glVertex3d(w - 0.008, 0, 0);
        glColor4d(1, 1, 1, a);
        glTexCoord2d(u + du, v), glVertex3d(w + 0.001, h, 0);
        glTexCoord2d(u, v), glVertex3d(0.001, h, 0);
    } else if (mode == -4) {
        // This shape stays upright, is 1.2 times as high and leans left by 0.049. Its alpha swings
        // between 0.4 and 1.0 and takes no account of glowalpha.
        const double a = 0.7 + 0.3 * std::sin(globalmove() * std::numbers::pi / 90);
        h *= 1.2;
        glColor4d(1, 1, 1, 0);
        glTexCoord2d(u, v), glVertex3d(0.001, 0.011, 0);
        glTexCoord2d(u + du, v), glVertex3d(w + 0.001, 0.011, 0);
        glColor4d(1, 1, 1, a);
        glTexCoord2d(u + du, v + dv), glVertex3d(w - 0.048, h + 0.011, 0);
        glTexCoord2d(u, v + dv), glVertex3d(-0.048, h + 0.011, 0);
    } else {
        glTexCoord2d(u, v), glVertex3d(0, 0, 0);
        glTexCoord2d(u + du, v), glVertex3d(w, 0, 0);
        glTexCoord2d(u + du, v + dv), glVertex3d(w, h, 0);
        glTexCoord2d(u, v + dv), glVertex3d(0, h, 0);
    }
    glEnd();
    // For an underline this undoes both moves made before the quad: 1/60 + 1/15 = 1/12. The pen is
    // back where it was, so the underlined letters are drawn over the line.
    if (!rule) glTranslated(mode > 0 ? -S * cw / 12 : S * cw / 15, 0, 0);
}

// Draws a pie whose filled share is coded in the character: 100 is empty, 150 half and 200 full.
// It does not advance the pen as paintglyph does, and it draws nothing for the highlight modes.
void THLCApplication::paintglyphspecial(std::uint8_t ch, float size, int mode, float alpha) {
    if (!drawing() || mode < 0) return;
    const double f = (ch - 100) / 100.0;
    const double w = 0.08 * size * fratio, h = 0.1 * size;
    const double cx = 0.46 * w, cy = 0.58 * h;
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The first pass draws the whole disc faintly, the second the filled share at 95 percent of
    // the radius, moved forward by 0.002 so that it lies on top of the disc.
    for (int pass = 1; pass <= 2; ++pass) {
        const double r = pass == 1 ? 1.0 : 0.95;
        if (pass == 2) glTranslated(0, 0, 0.002);
        glBegin(GL_TRIANGLE_FAN);
        glColor4d(1, 1, 1, pass == 1 ? 0.4 * alpha : alpha);
        glVertex3d(cx, cy, 0);
        glColor4d(1, 1, 1, pass == 1 ? 0.2 * alpha : 0.6 * alpha);
        bool beyond = false;  // past the filled part only every tenth point
        // Points run anticlockwise from the top. For a share of 0.5 the first pass takes each
        // point up to 50, then 60, 70 and so on; 100 is a multiple of ten, so the circle still
        // closes.
        for (int i = 0; i <= 100; ++i) {
            if (beyond && i % 10 != 0) continue;
            if (pass == 2 && i / 100.0 > f) continue;
            const double t = 2 * std::numbers::pi * i / 100;
            glVertex3d(cx - 0.5 * w * r * std::sin(t), cy + 0.5 * h * r * std::cos(t), 0);
            if ((i + 1) / 100.0 > f) beyond = true;
        }
        glEnd();
    }
    glEnable(GL_TEXTURE_2D);
    // Texturing, font texture and blending are put back for the glyphs that follow, but the colour
    // is left white, so a caller that wants another must set it again.
    glColor4f(1, 1, 1, alpha);
    TextPre();
}

// Position, texture and colour must be set beforehand, for instance by pre_text and TextPre. The
// character after kPieMark is taken as a pie value whatever it is, and a mark at the end of the
// text draws nothing.
void THLCApplication::printonly(const std::string& text, float size, float piealpha, float barsize) {
    if (!drawing()) return;
    bool pie = false;
    for (unsigned char c : text) {
        // Each character lies a little nearer than the one before, so overlapping quads do not
        // share a depth.
        glTranslated(0, 0, 0.0005);
        if (pie) {
            paintglyphspecial(c, size, 0, piealpha);
            pie = false;
        } else if (c == kPieMark) {
            pie = true;
        } else {
            paintglyph(c, c == kRuleCode ? barsize : size, 0);
        }
    }
}

// Fitting comes before the test for drawing, so rest is filled even when nothing is painted. Kind
// 6, or a text that begins with '>', stops after that step.
void THLCApplication::bprintit(const std::string& text, int state, float size, float x, float y, float shift,
                               std::uint8_t kind, int align, float alpha, int right, int keeprest,
                               const std::string& mask, std::string& rest) {
    rest.clear();
    std::string t = text;
    if (right > 0 && right - x > 20 && !t.empty()) {
        const double bottom = RoundInt(16 * size) + y;
        // The mouse is converted from window pixels to the layout's coordinates, so that it can be
        // compared with x, y and right.
        const int mx = RoundInt(SafeDiv(mousex * 807.0, fwidth));
        const int my = RoundInt(SafeDiv(mousey * 607.0, fheight));
        const bool hovered = x <= mx && mx <= right && y <= my && my <= bottom;
        // Fitting measures as the glyphs advance (fratio only): the aspect factors on top
        // of a wide screen's reduced fratio would let a text run past its edge.
        TextFit fit = FitText(t, x, size, right, keeprest, mask == "~", hovered,
                              [this](const std::string& s) { return charwidth(s, false); });
        t = std::move(fit.text);
        rest = std::move(fit.rest);
    }
    if (kind == 6 || (!t.empty() && t[0] == '>')) return;
    if (!drawing()) return;

    const float alphaF = state == 3 ? 0.4f : 1.0f;
    const float size1 = size - 1;
    const float sz = size / 4.1f;
    if (blendtest) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    glLoadIdentity();
    // State 1 brings the text nearer by shift and state 2 pushes it back. Kind 2 does not come
    // forward in state 1 but still sinks in state 2.
    double z = -1.5;
    if (state == 1 && kind != 2) z += shift;
    if (state == 2) z -= shift;
    glTranslated(-0.635, 0.445, z);
    ApplyTurn();
    // Larger text is moved left and down in proportion to size - 1: size 1 stays in place, size 3
    // moves by 10 and 20.
    glTranslated((x - 5 * size1) / 639.0, -(y + 10 * size1) / 639.0, 0);
    const double tw = (charwidth(t, false) * 0.076 + 0.04) * sz;
    if (align == 1) glTranslated(-tw / 2, 0, 0);
    if (align == 2) glTranslated(-tw, 0, 0);

    const bool focus = (kind == 1 || kind == 2) && (state == 1 || state == 2);
    const THLCColour& colour = focus ? appoptions.fontfocuscolour
                               : state == 3 ? appoptions.fontdisabledcolour
                                            : appoptions.fontcolour;
    const float a = colour[3] * alphaF * alpha;
    glColor4f(colour[0], colour[1], colour[2], a);
    glDisable(GL_LIGHTING);
    // a panel drawn before leaves texturing off, and glyphs without it are white boxes
    if (!appoptions.noTextures()) glEnable(GL_TEXTURE_2D);
    const double pulse = std::sin(globalmove() * std::numbers::pi / 90);
    int mode = 0;
    if (kind == 5) {
        const int style = appoptions.highlightstyle;
        if (style == 4 || style == 3) {
            mode = style == 4 ? -4 : -3;
            // paintglyph reads this for mode -3, so it must be set before the loop.
            if (style == 3) glowalpha = a;
            glBlendFunc(GL_SRC_ALPHA, style == 4 ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
            glBindTexture(GL_TEXTURE_2D, ti_fo2);
            // The offset grows with y: at y = 40 it is -13 * sz / 497.
            glTranslated(0, (-12 - y / 40) * sz / 497, 0);
            if (style == 3) glRotated(-40, 1, 0, 0);
        } else {
            const THLCColour& d = appoptions.fontdisabledcolour;
            glColor4f(d[0], d[1], d[2], static_cast<float>(d[3] * alphaF * alpha * (0.7 + 0.4 * pulse)));
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glBindTexture(GL_TEXTURE_2D, ti_fo2);
        }
    } else {
        TextPre();
    }

    // Positions count from 1, as i does in the loop. Fitting may have shortened the text, so runs
    // that begin past its end are dropped.
    std::vector<int> runAt(t.size() + 2, 0);
    for (const UnderlineRun& r : UnderlineRuns(mask))
        if (r.pos <= int(t.size())) runAt[r.pos] = r.count;
    bool pie = false;
    for (std::size_t i = 1; i <= t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i - 1]);
        if (!pie && c == kPieMark) {
            pie = true;
            continue;
        }
        // A '#' straight after a pie mark is a pie value and does not end the text.
        if (!pie && c == '#') break;  // the rest stays hidden
        if (pie) paintglyphspecial(c, 1.08f * sz, mode, a);
        else paintglyph(c, 1.08f * sz, mode);
        if (runAt[i] > 0) {
            // The line covers the characters after the current one, since substr counts from 0 and
            // i from 1. At the text's end the substring is empty and m becomes 0.
            const int m = RoundInt(charwidth(t.substr(i, runAt[i]), false) * 0.9 * 1000 * 0.8);
            if (m > 0) paintglyph('_', 1.08f * sz, m);  // a run past the text's end underlines nothing
        }
        // paintglyphspecial leaves white behind, so the colour is set anew; the text after a pie
        // goes on in the disabled colour.
        if (pie) {
            pie = false;
            const THLCColour& d = appoptions.fontdisabledcolour;
            const double k = kind == 5 ? 0.7 + 0.3 * pulse : 1.0;
            glColor4f(d[0], d[1], d[2], static_cast<float>(d[3] * alphaF * alpha * k));
        }
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_BLEND);
    if (!appoptions.noLighting()) glEnable(GL_LIGHTING);
}

}  // namespace hlc
