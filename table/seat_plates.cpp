// Seat plates, portraits, chat bubbles and 3D labels: their layout rules and their drawing
// in the plate frame of the seat or the label frame of the place.
#include "table/seat_plates.h"

#include <algorithm>
#include <cmath>

#include "engine/card_stacks.h"
#include "engine/chips.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/gl.h"
#include "platform/rounding.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"

namespace hlc {

namespace {

// These are byte codes in single-byte text. Characters are cast to unsigned char before the
// comparison, because where char is signed a byte such as 0x80 would read as negative and not
// match.
constexpr unsigned char kEuro = 0x80;
constexpr unsigned char kOutSign = 132;
constexpr unsigned char kSyncMark = 126;
constexpr unsigned char kWaitMark = 127;
constexpr unsigned char kSeparator = 139;
constexpr double kPi = 3.14159;

bool canDraw() { return glapp && glapp->window().hasGL(); }

// The info-panel element when it is shown (also while it fades out); null otherwise.
const THLCElement* shownElement(int el) {
    const THLCElement* e = panel::element(diIPanel, el);
    return e && glapp->isVisible(diIPanel, el) ? e : nullptr;
}

const TSpieler& seatStack(int seat) { return spieler[seat]; }
bool sliding(int seat) { return seatStack(seat).slide.active != 0; }

void dialogColour(float alpha) {
    const THLCColour& c = glapp->appoptions.borderdef;
    glColor4f(c[0], c[1], c[2], c[3] * alpha);
}

void panelState() {
    glDisable(GL_TEXTURE_2D);
    enablecap(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
}

void textState(float alpha) {
    glDisable(GL_LIGHTING);
    enablecap(GL_TEXTURE_2D);
    enablecap(GL_BLEND);
    glapp->TextPre();
    glColor4f(1, 1, 1, alpha);
}

float fontScale() { return glapp ? glapp->fratio : 1.0f; }

// Offset and tilt of a label in its place frame (shared with the chat bubbles).
void labelFrame(int place, bool fit) {
    if (place >= 2 && place <= 8 && !(place == 7 && anzspieler == 8))
        glTranslated(0.14, 0.15, 0.07);
    else
        glTranslated(0.08, 0.15, 0.07);
    // The pot shift is applied before the tilt, so it moves the label along the untilted axes of
    // the place frame. Chat bubbles pass fit as true and so take the 60 degree tilt in each game
    // kind; 45 degrees is left for unfitted labels outside poker.
    if (fit || isPoker()) {
        if (place == kPlacePot) {
            const TLabelShift s = PotLabelShift(IsPokerTableModel());
            glTranslated(s.x, s.y, 0);
        }
        glRotated(60, 1, 0, 0);
    } else {
        glRotated(45, 1, 0, 0);
    }
}

}  // namespace

// Works on the caption alone and needs no GL. With eight seats the limit is 15: a 20-character
// text whose last blank before the limit is at index 9 gives a first line of 9 characters and a
// second of 10, with the blank itself dropped.
TPlateLines PlateLines(const std::string& caption, int seat, int seatCount) {
    TPlateLines out;
    if (caption.empty() || caption == "?") return out;
    out.draw = true;
    if (caption.size() == 1 && static_cast<unsigned char>(caption[0]) == kOutSign) {
        out.outSign = true;
        out.line1 = caption;
        out.lines = 1;
        out.scale = seat == 1 ? 0.6f : 0.78f;
        return out;
    }
    std::string text = caption[0] == '?' ? caption.substr(1) : caption;
    out.scale = seat == 1 ? 0.6f : 0.78f;
    out.limit = seatCount >= 8 ? 15 : seatCount == 7 ? 17 : seatCount >= 5 ? 19 : 22;
    const std::size_t L = static_cast<std::size_t>(out.limit);
    out.line1 = text;
    out.lines = 1;
    if (text.size() > L) {
        if (text.size() > 2 * L) out.scale = 0.68f;
        // back from position L to position 2 (1-based) for a blank not before the euro sign
        std::size_t i = L - 1;
        // The scan stops at index 1 without testing it, which is why the same test is repeated
        // below. Index 0 is never a break, so the first line cannot come out empty; if no blank
        // fits, the whole text stays on one line. A blank before the euro sign is passed over to
        // keep an amount with its sign.
        for (; i > 1; --i)
            if (text[i] == ' ' && (i + 1 >= text.size() || static_cast<unsigned char>(text[i + 1]) != kEuro)) break;
        if (text[i] == ' ' && (i + 1 >= text.size() || static_cast<unsigned char>(text[i + 1]) != kEuro)) {
            out.line1 = text.substr(0, i);
            out.line2 = text.substr(i + 1);
            out.lines = 2;
        }
    }
    return out;
}

float PortraitOpacity(float alpha, bool slide, float f) {
    if (!slide) return alpha;
    return f < 0.5f ? alpha * (1 - 2 * f) : alpha * (2 * f - 1);
}

// Adds up widths until a line overflows, then breaks it and measures the rest afresh. With each
// character 1 wide, nine letters, a blank and ten letters reach 16 at index 15; the blank at index
// 9 becomes the break, scanning resumes at index 10 and lines is 2. The widest value is then 16,
// as the overflowing width is recorded before the break.
TChatWrap WrapChatText(std::string& text, const std::function<float(unsigned char)>& width) {
    TChatWrap w;
    float c = 0;
    std::ptrdiff_t lastBlank = -1;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == ' ') lastBlank = static_cast<std::ptrdiff_t>(i);
        c += width(ch);
        bool counted = false;
        std::size_t next = i + 1;
        if (ch == '\r') {
            w.lines += 1;
            c = 0;
            // a blank of an earlier line is no place to break this one
            lastBlank = -1;
            counted = true;
        }
        w.widest = std::max(w.widest, c);
        if (c > 15 || (c > 10 && ch == ' ')) {
            // The last blank is overwritten with the break, leaving the length unchanged. Without
            // one, a break is inserted in front of the current character, which moves to the next
            // line, and the text grows by one.
            const std::size_t at = ch != ' ' && lastBlank >= 0 ? static_cast<std::size_t>(lastBlank) : i;
            if (text[at] == ' ') {
                text[at] = '\r';
            } else {
                text.insert(at, 1, '\r');
            }
            next = at + 1;
            w.lines += 1;
            c = 0;
            // forgetting the blank that became the break lets a long word break where it overflows
            lastBlank = -1;
            counted = true;
        }
        // The eighth line is the first to get here. The text is cut back to its last break,
        // dropping what had begun of that line, and trailing breaks and separators go as well. The
        // count falls from 8 to 6.6, which sets the bubble's height.
        if (counted && w.lines > 7) {
            text.resize(std::min(text.size(), i + 1));
            const std::size_t cr = text.rfind('\r');
            text.resize(cr == std::string::npos ? 0 : cr);
            while (!text.empty() && (text.back() == '\r' || static_cast<unsigned char>(text.back()) == kSeparator))
                text.pop_back();
            w.lines -= 1.4f;
            break;
        }
        i = next;
    }
    return w;
}

float BubblePopIn(std::int32_t& state, float move, bool& resetMove) {
    resetMove = false;
    if (state == 0) {
        state = 2;
        resetMove = true;
        return 0;
    }
    if (state == 2) {
        // The angle is twice the move value in degrees: 0 gives 0, 45 the peak of 1, and a value a
        // little over 90 makes the sine negative, which ends the pop-in. State 3 yields 0 from
        // then on.
        const float v = static_cast<float>(std::sin(move / 180.0 * kPi * 2));
        if (v < 0) {
            state = 3;
            return 0;
        }
        return v;
    }
    return 0;
}

TLabelShift PotLabelShift(bool pokerTable) {
    TLabelShift s;
    const bool tens = StackColumn(kPlacePot, 2, -1) >= 1;
    const bool twentyFives = StackColumn(kPlacePot, 3, -1) >= 1;
    if (tens && !twentyFives)
        s.x = (pokerTable ? 35 : 65) / 639.0;
    else if (twentyFives)
        s.y = -80 / 639.0;
    return s;
}

TLabelLayout LabelLayout(const std::string& text, int place, bool fit, bool pokerGame, int seatCount,
                         const std::function<float(const std::string&)>& width) {
    TLabelLayout l;
    l.text = text;
    if (!l.text.empty() && l.text[0] == '!') {
        l.text.erase(0, 1);
        double w = width(l.text);
        if (place == 2 && pokerGame && seatCount >= 5) w = std::min(w, 3.0);
        l.centre = -0.018 * w;
    }
    // A fitted text of width 4 gives (0.28 + 0.12) * 0.6 = 0.24. Unfitted panels go by character
    // count, five characters giving 0.075 + 4 * 0.04 = 0.235; the size test keeps the unsigned
    // subtraction from wrapping on an empty text.
    if (fit)
        l.panelWidth = (0.07 * width(l.text) + 0.12) * 0.6;
    else
        l.panelWidth = l.text.size() > 1 ? 0.075 + double(l.text.size() - 1) * 0.04 : 0.075;
    return l;
}

void setplateframe(int s) {
    const bool mirror = drawpass == 3;
    setcamera();
    glTranslated(-1.196, -0.405, -2.6);
    if (mirror) {
        glRotated(-70, 1, 0, 0);
        readmodelview();
        // In the column-major matrix these are the y entries of the three axes, so negating them
        // mirrors directions in eye space top to bottom while element 13, the translation, keeps
        // its value. The flip has to be done before the seat's own transforms are multiplied on.
        modelviewbuf[1] = -modelviewbuf[1];
        modelviewbuf[5] = -modelviewbuf[5];
        modelviewbuf[9] = -modelviewbuf[9];
        glLoadMatrixd(modelviewbuf.data());
    }
    glTranslated(0, 0.12, 0);
    glRotated(35, 1, 0, 0);
    if (mirror) {
        glTranslated(-0.008, 1.105, -0.02);
        glTranslated(0, -0.1, 0);
        glTranslated(0.008, 0, 0.02);
    }
    const TSpieler& st = seatStack(s);
    const TPose& p = st.slide.active ? st.currentPose : st.basePose;
    const bool poker = IsPokerTableModel();
    glTranslated(p.v[0] / 502.0, -p.v[1] / 502.0, p.v[2] / 502.0);
    glRotated(p.v[3] - 18.0, 1, 0, 0);
    if (s != 1) glRotated(poker ? p.v[4] + 7.0 : p.v[4], 0, 1, 0);
    if (s == 1) {
        glTranslated(0, -105 / 502.0, 0);
    } else {
        // Face-up cards push the plate further along local z: 75 + 25 = 100 units on the standard
        // table against 65 face down. The half turn that follows reverses local x and z, so later
        // offsets for seats 2 to 8 run the other way from those of seat 1.
        const double d = (cardsfaceup(s) ? 75 : 40) + (poker ? 0 : 25);
        glTranslated(2 / 502.0, -115 / 502.0, d / 502.0);
        glRotated(180, 0, 1, 0);
    }
}

void drawseatplate(int s) {
    if (!canDraw() || s < 1 || s > 8) return;
    const int el = elSeatPlate[s];
    const THLCElement* e = shownElement(el);
    if (!e) return;
    const TPlateLines pl = PlateLines(glapp->GetCaption(diIPanel, el), s, anzspieler);
    if (!pl.draw) return;
    const float a = e->fade.alpha;
    const bool poker = IsPokerTableModel();
    const bool turned = cardsfaceup(s) || sliding(s);
    setplateframe(s);

    const unsigned char first = static_cast<unsigned char>(pl.line1.empty() ? 0 : pl.line1[0]);
    if (s == 1)
        glTranslated(0.06, 0.69, 0.15);
    else if (turned && first != kSyncMark && first != kWaitMark)
        glTranslated(0.17, 0.55, 0.12);
    else
        glTranslated(0.03, 0.57, 0.12);
    if (poker) glTranslated(0, 0, 3 / 497.0);

    const float scale = pl.scale;
    const double w1 = glapp->charwidth(pl.line1, false) * scale * 40 / 497.0;
    const double w2 = pl.lines == 2 ? glapp->charwidth(pl.line2, false) * scale * 40 / 497.0 : 0;
    const double w = std::max(w1, w2);
    const double pw = 0.84 * w;

    panelState();
    dialogColour(a);
    if (isPoker() && seat(s).LastAction == kActShowdown) {
        if (pl.lines == 2) glTranslated(0, s == 1 ? 0.055 : 0.05, 0);
        if (seat(s).Winner != 0) {
            // The swing is full by default, shrinks as the visible dialog fades in, and stops
            // while nexthandwait is set and that dialog is not visible.
            double amp = 1;
            if (const THLCDialog* d = panel::dialog(diSpielliste); d && d->visible)
                amp = 1 - d->fade.alpha;
            else if (nexthandwait)
                amp = 0;
            const double omega = cg->gs.bet.ChipAngle;
            // A PotOrder above 1 swings up to 3 degrees over 72 units of ChipAngle, the others up
            // to 8 degrees over 36, so twice as fast.
            if (seat(s).PotOrder > 1)
                glRotated(std::sin(omega / 36 * kPi) * amp * 3, 0, 0, 1);
            else
                glRotated(std::sin(omega / 18 * kPi) * amp * 8, 0, 0, 1);
        }
    }
    if (!pl.outSign) {
        int height;
        if (turned) {
            glRotated(180, 0, 1, 0);
            glTranslated(-pw / 2, 0, 0.4);
            height = RoundInt(67.5 * scale * pl.lines);
        } else {
            glTranslated(-pw / 2, 0, 0);
            height = RoundInt(67.5 * scale) * pl.lines;
        }
        glapp->paintcustomround(0, 0, 0, RoundInt(pw * 497 + 42), height, 20, a, true);
    }

    glTranslated(0.02, 0.01, 0);
    textState(a);
    if (pl.lines == 2) glTranslated(0, 0.07 * scale * 1.75, 0);
    if (pl.outSign) {
        glapp->painttransquad2(texEye, 110, 57, a, -8, 80);
    } else {
        glTranslated((w / 2 - w1 / 2) * 0.84, 0, 0);
        glapp->printonly(pl.line1, scale, a, scale);
        if (pl.lines == 2) {
            // Counted from the end of the first line, at w/2 + w1/2, this shift leads to w/2 -
            // w2/2, which centres the second line under the first.
            glTranslated((-w1 / 2 - w2 / 2) * 0.84, -0.07 * scale * 1.4, 0);
            glapp->printonly(pl.line2, scale, a, scale);
        }
    }
    glDepthFunc(GL_LEQUAL);
}

void drawavatar(int s, int dx) {
    if (!canDraw() || s < 1 || s > 8) return;
    const THLCElement* e = shownElement(elSeatAvatar[s]);
    if (!e) return;
    setplateframe(s);
    const TSpieler& st = seatStack(s);
    const float a = PortraitOpacity(e->fade.alpha, st.slide.active != 0, st.slide.progress);
    const int tex = e->Ti;
    glTranslated(0, (s == 1 ? 32 : 33) / 639.0, 0);
    glTranslated(dx / 639.0, 0, 0);
    const int size = tex == 0 ? 50 : 60;
    const bool up = cardsfaceup(s), slide = st.slide.active != 0;
    if (!up || slide) glapp->painttransquad(tex, size, size, a);
    if (up || slide) {
        glTranslated(100 / 639.0, 0, -0.12);
        glapp->painttransquad(tex, -size, size, a);
    }
}

void drawchatbubble(const std::string& chat, int s, float a) {
    if (!canDraw() || s < 1 || s > 8) return;
    labelFrame(s, true);
    double k = 0.6;
    float wobble = 0;
    // The pop-in state is kept per network slot, while the move value is per seat. Without a slot
    // from 1 to 8 the bubble appears at rest. The reset makes the wave start from 0 instead of
    // from an old value.
    const int slot = netz1().seattoslot(s);
    if (slot >= 1 && slot <= 8) {
        bool reset = false;
        wobble = BubblePopIn(netz1().bubblestate[slot], glapp->getglobalmove(s + 3), reset);
        if (reset) glapp->setglobalmove(s + 3, 0);
    }
    panelState();
    dialogColour(a * (s == 1 ? 0.9f : 0.85f));

    std::string text = chat;
    const TChatWrap wrap = WrapChatText(text, [](unsigned char ch) { return glapp->charwidth(std::string(1, char(ch)), false); });
    const double lines = wrap.lines;
    k *= text.size() <= 12 ? 1.04 : text.size() <= 24 ? 0.94 : 0.84;
    const double F = fontScale();
    const double bw = (0.07 * wrap.widest + 0.12) * k;
    glTranslated(0.1 + RoundInt(-(bw - 0.35) * 497 * 0.3) * 0.0029, (lines + 5) * 0.086 * 1.12 / 2 * F * k, 0);
    glTranslated(0, wobble * 100 / 639.0, 0);
    if (s == 1 && ChipPlaces[1].stacks[4].count >= 16) glTranslated(0, 0, 30 / 639.0);
    glapp->paintcustomroundC(0, 0, 0, RoundInt(bw * 497), RoundInt((lines + 0.3) * 0.086 * 600 * k), 20, a, false);

    glTranslated(0.009, lines * 1.12 * 0.086 * F * k + 0.004, 0);
    // dark glyphs on the light bubble: the font sheet carries its glyphs in the alpha channel
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    enablecap(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, a);
    glBindTexture(GL_TEXTURE_2D, glapp->ti_fo1);
    double prevWidth = 0;
    bool afterSeparator = false;
    std::size_t from = 0;
    // A line ends at a carriage return, which is not printed, or at the last character. prevWidth,
    // half the scaled width of the line before, sets how far the next one moves back to the left.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool cr = text[i] == '\r';
        if (!cr && i + 1 != text.size()) continue;
        const std::string line = text.substr(from, (cr ? i : i + 1) - from);
        if (afterSeparator)
            glTranslated(0, -0.086 * F * k, 0);
        else if (line.empty())
            glTranslated(-0.1333 * k * prevWidth, -0.5 * 0.086 * F * k, 0);
        else
            glTranslated(-0.1333 * k * prevWidth, -0.086 * F * k, 0);
        glapp->printonly(line, static_cast<float>(k), a, static_cast<float>(bw));
        prevWidth = glapp->charwidth(line, false) / 2 * F;
        afterSeparator = line.size() == 1 && static_cast<unsigned char>(line[0]) == kSeparator;
        from = i + 1;
    }
    enablecap(GL_LIGHTING);
    glDepthFunc(GL_LEQUAL);
}

// Transforms the current matrix without saving it, so the caller must have the place frame loaded
// and must restore the matrix itself if it is needed again.
void drawlabel3d(const std::string& text, int place, bool fit, float a) {
    if (!canDraw()) return;
    labelFrame(place, fit);
    panelState();
    dialogColour(a * (place == 1 ? 0.9f : 0.85f));
    const TLabelLayout l = LabelLayout(text, place, fit, isPoker(), anzspieler,
                                       [](const std::string& t) { return glapp->charwidth(t, false); });
    glTranslated(l.centre, 0, 0);
    glapp->paintcustomround(0, 0, 0, RoundInt(l.panelWidth * 497), 40, 20, a, false);
    textState(a);
    if (fit) glTranslated(0.009, 0.004, 0);
    glapp->printonly(l.text, 0.63f, a, 0.63f);
    enablecap(GL_LIGHTING);
    glDepthFunc(GL_LEQUAL);
}

}  // namespace hlc
