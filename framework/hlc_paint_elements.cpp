// Element drawing of the painter: push buttons and special elements, labels and frames,
// check boxes, custom elements, page controls and text inputs.
#include <cmath>

#include "framework/paint_kinds.h"
#include "framework/paint_layout.h"
#include "platform/gl.h"
#include "platform/rounding.h"

namespace hlc {
namespace {
bool isChooserChild(PaintItem& it) {
    const THLCElement* p = parentOf(it);
    return p && p->kind == ekChooser;
}
}  // namespace

// Draws a button in layers: picture, shine, pulse, then text. A negative picture number skips the
// picture, and -2 allows the shine while the mouse is over the element. For a child of a chooser
// the caption is replaced by the chooser's own, before the look is worked out from it.
void paintButton(PaintItem& it) {
    THLCApplication& app = it.app;
    THLCElement& e = it.e;
    const bool chooserChild = isChooserChild(it);
    if (chooserChild) it.caption = "  " + parentOf(it)->caption.str();
    const int C = buttonPicture(e);
    const int sstate = spriteState(e, it.S);
    const ButtonLook look = buttonLook(e, it.caption, it.S);
    const int style = e.style;
    if (C >= 0) {
        if (e.kind == ekSpecial && (style == 9 || style == 10)) {
            if (app.paintdraws) {
                glLoadIdentity();
                glTranslatef(-0.635f, 0.476f, -1.5f);
                // Style 10 comes nearer by e.shift in state 1 and moves back by the same amount in
                // states 2 and 3; style 9 stays still.
                if (style == 10 && e.state == 1) glTranslatef(0, 0, e.shift);
                if (style == 10 && (e.state == 2 || e.state == 3)) glTranslatef(0, 0, -e.shift);
                glTranslatef(it.ex / 637.0f, -it.ey / 637.0f, 0);
            }
            app.painttransquad2(C, e.width, e.height, it.alpha(), 0, 0);
        } else {
            app.PaintElementSprite(C, it.ex, it.ey, e.width, e.height, look.state, false, look.blend, e.shift, 0,
                                   it.alpha(), 1);
        }
    }
    // The cast is needed where char is signed: there the byte 0xE1 reads as -31 and would never
    // equal 225.
    if (C == -2 && it.dlg.hoverelement == it.id &&
        !(it.caption.size() > 0 && static_cast<unsigned char>(it.caption[0]) == 0xE1)) {
        // for these styles viewlines, SelIndex and viewchars carry the shine's size and state
        app.PaintElementSprite(5, it.dlg.x + e.x - RoundInt(e.viewlines / 6.0), it.ey, e.viewlines, e.SelIndex,
                               e.viewchars, false, 0, e.shift, 4, it.alpha(), 1);
    }
    if (look.pulse) paintPulse(it, -2, it.ex, it.ey, e.width, e.height, sstate, e.shift, 0);

    if (style == 8 || style == 11) {
        int ex = it.ex, ey = it.ey, align = 0;
        // Centres the text on the element: at x = 100 and width 150 it starts from 100 + 75 - 11 =
        // 164.
        if (chooserChild) {
            ex = RoundInt(ex + e.width / 2.0 - 11);
            ey -= 2;
            align = 1;
        }
        std::string text = it.caption;
        if (!text.empty() && text[0] == '!') text.erase(0, 1);
        if (style == 8) ex += e.viewlines;
        // States 1 and 2 first get an extra pass of the same text, which the normal pass below
        // then covers.
        if (it.S == 1) bprint(app, text, 0, e.scale, ex, ey + 10, e.shift, 5, align, it.alpha(), 0, 0, "");
        if (it.S == 2) bprint(app, text, 2, e.scale, ex, ey + 10, e.shift, 5, align, it.alpha(), 0, 0, "");
        bprint(app, text, it.S, e.scale, ex, ey + 10, e.shift, 2, align, it.alpha(), 0, 0, "");
        // Styles 8 and 11 are finished here; the placing by buttonText below serves the other
        // styles.
        return;
    }
    const TextSpot t =
        buttonText(e, it.caption, e.caption.str(), chooserChild, it.ex, it.ey, app.envbild, measureOf(app));
    bprint(app, t.text, it.S, e.scale, t.x, t.y, e.shift, 2, t.align, it.alpha(), 0, 0, "");
}

// Draws labels and the titles of frames, one line or several. The text is split first, and the
// line count is written back to the element at the end.
void paintLabel(PaintItem& it) {
    THLCApplication& app = it.app;
    THLCElement& e = it.e;
    const TextMeasure measure = measureOf(app);
    int ex = it.ex;
    if (e.kind == ekFrame) {
        // With edges off only the title strip is drawn, and that does not use the height. This
        // matters because the end of this method overwrites e.height with the number of lines.
        app.paintborderframe(ex, it.ey, e.width, e.height, true, true, false, it.alpha());
        ex = ex - 20 + RoundInt(e.width / 2.0 - measure(it.caption) * 6 * e.scale);
    }
    std::string text = isChooserChild(it) ? parentOf(it)->caption.str() : it.caption;
    std::vector<std::string> lines;
    if (!text.empty()) {
        // Centres on the dialog instead of the element's own x: a dialog at 100 with width 600
        // gives 300 + 100 - 20 = 380. The inserted mark sends the text into the centred branch
        // below.
        if (e.TopIndex == 1) {
            ex = RoundInt(it.dlg.width / 2.0) + it.dlg.x - 20;
            text.insert(0, 1, '!');
        }
        if (text[0] == '!') {
            // a centred label is never wrapped
            text.erase(0, 1);
            ex -= RoundInt(measure(text) * 5.7 * e.scale);
            lines.push_back(text);
        } else {
            lines = wrapLabel(text, e.width);
        }
    }
    const int right = it.dlg.x + it.dlg.width - 15;
    // Holds the text from the current line to the end, so the box behind a line is as wide as
    // everything still to come, not just that line.
    std::string rest = text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (e.Ti == 123 && rest.size() > 3) {
            if (app.paintdraws) {
                glDisable(GL_TEXTURE_2D);
                glDisable(GL_LIGHTING);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
            app.pre_text(ex + 12, it.ey - 19);
            app.paintcustomround(0, 0, 0, RoundInt(measure(rest + "  ") * 9.55), 27, 20,
                                 e.enabled ? it.alpha() : it.alpha() / 2, false);
            // The box was drawn untextured; texturing must be on again before the text follows.
            if (app.paintdraws) glEnable(GL_TEXTURE_2D);
        }
        bprint(app, lines[i], it.S, e.scale, ex + 15, it.ey + 8 + 20 * static_cast<int>(i), e.shift, 0, 0,
               it.alpha(), right, 0, "");
        rest.erase(0, lines[i].size());
    }
    // Counts lines, not screen units: three wrapped lines give 3, and an empty text gives 0.
    e.height = static_cast<std::int32_t>(lines.size());
}

// The box and the caption pulse separately, because the box width follows the aspect of the
// screen. The element's width is measured from the caption on each paint, so a changed caption
// changes it too.
void paintCheckBox(PaintItem& it) {
    THLCApplication& app = it.app;
    THLCElement& e = it.e;
    const int side = checkBoxSide(aspectK(app.appoptions));
    const bool hot = e.state == 1 || e.state == 2;
    app.PaintElementSprite(e.checked ? 7 : 6, it.ex, it.ey, side, 25, it.S, false, 0, e.shift, 1, it.alpha(), 1);
    if (hot) paintPulse(it, -2, it.ex, it.ey, side, 25, it.S, e.shift, 1);
    const int ex = it.ex - checkBoxShift(app.appoptions);
    if (hot) paintPulse(it, -2, ex + 31, it.ey, e.width - 32, 25, it.S, e.shift, 1);
    e.width = checkBoxWidth(it.caption, measureOf(app));
    bprint(app, it.caption, it.S, e.scale, ex + 30, it.ey + 4, e.shift, 2, 0, it.alpha(), 0, 0, "");
}

void paintCustom(PaintItem& it) {
    if (!it.app.paintdraws) return;  // callbacks draw with GL themselves
    // Covers both a missing entry and an empty function. The callback gets the position relative
    // to the dialog, not the screen position that the other painters use.
    if (const auto* call = it.app.paintcall(it.d, it.id); call && *call) (*call)(it.d, it.id, it.e.x, it.e.y);
}

// Draws just the outline with the gap under the chosen tab; the contents of a page are separate
// elements painted on their own.
void paintPages(PaintItem& it) {
    THLCElement& e = it.e;
    const int tabwidth = RoundInt(SafeDiv(e.Ti, e.viewlines));
    it.app.painttabframe(it.ex, it.ey, e.width, e.height, tabwidth, e.page, false, it.alpha());
}

// Shows the part of the text that editView finds visible, with the caret placed by the same
// calculation. The small dots mark hidden text: on the right when more follows, on the left when
// TopIndex is above 0. For other kinds TopIndex means something else, such as the chosen entry of
// a chooser.
void paintEdit(PaintItem& it) {
    THLCApplication& app = it.app;
    THLCElement& e = it.e;
    const TextMeasure measure = measureOf(app);
    app.PaintElementFrame(app.ti_elem, it.ex, it.ey, e.width, e.height, it.S, false, e.shift, it.alpha());
    if (e.state == 1 || e.state == 2 || e.active)
        paintPulse(it, -2, it.ex, it.ey, e.width, e.height, it.S, e.shift, 1);
    const EditView v = editView(e, it.caption, it.ex, measure);
    const int ex = it.ex + v.o;
    // Needs both the active input and the visible half of the blink, which DialogPaint advances
    // once per paint.
    if (e.active && app.caretvisible)
        app.PaintElementSprite(-4, v.caretx, it.ey + 6, 4, 18, it.S, false, 0, e.shift, 1, it.alpha(), 1);
    bprint(app, v.part, it.S, e.scale, ex, it.ey + 6, e.shift, 2, 0, it.alpha(), 0, 0, "");
    const float small = e.scale * 0.6f;
    const int dotsy = it.ey + 6 + RoundInt(e.scale * 2.5);
    if (v.more)
        bprint(app, "..", it.S, small, ex + measure(v.part) * 11.5f + 1, dotsy, e.shift, 2, 0, it.alpha(), 0, 0,
               "");
    if (e.TopIndex > 0) bprint(app, "..", it.S, small, ex - 4, dotsy, e.shift, 2, 0, it.alpha(), 0, 0, "");
}

}  // namespace hlc
