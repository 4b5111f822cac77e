// List drawing of the painter: choosers, lists, text boxes, long lists, and the arrows and
// scroll bars of lists and choosers.
#include <cmath>

#include "framework/paint_kinds.h"
#include "framework/paint_layout.h"
#include "platform/rounding.h"

namespace hlc {

// Draws the closed chooser and then its open list. The caption is refreshed from line TopIndex on
// each paint and cut to 24 characters, so a caption set elsewhere lasts until the next paint.
void paintChooser(PaintItem& it) {
    THLCApplication& app = it.app;
    THLCElement& e = it.e;
    e.caption = lineOf(app, it.d, it.id, e.TopIndex).substr(0, 24);
    // The element three ids further on counts as this chooser's partner; both bounds are tested
    // before el(partner) is read, since a chooser near the end of the dialog may have none.
    const int partner = it.id + 3;
    const bool partnerPressed =
        partner <= it.dlg.count && partner <= kMaxElements && it.dlg.el(partner).state == 2;
    const ChooserPanel p = chooserPanel(e, it.ex, app.appoptions, partnerPressed);
    app.PaintElementSprite(-1, p.x, it.ey, p.w, 25, p.state, false, 0, e.shift, 0, it.alpha(), 1);
    paintListLines(it);
}

void paintListPanel(PaintItem& it) {
    it.app.PaintElementSprite(-1, it.ex, it.ey, it.e.width + 29, it.e.height, 2, false, 0, 0, 0, it.alpha(), 1);
}

void paintListLines(PaintItem& it) {
    THLCApplication& app = it.app;
    THLCElement& e = it.e;
    const int lh = e.lineheight;
    const int shown = listShownLines(e.height, lh, e.scrollmax - e.TopIndex);
    const int under = lineUnderMouse(e);
    for (int l = 1; l <= shown; ++l) {
        int ls = l == under ? e.state : 0;
        // Disabled wins over hover: state 3 replaces whatever the row under the mouse was given.
        if (!e.enabled) ls = 3;
        // The bar goes down before the text so that the text lies on top. With lh 20, row 3 has
        // its bar at ey + 42 and its text at ey + 45.
        if (selectionBarAt(e, l))
            app.PaintElementSprite(-3, it.ex + 2, it.ey + (l - 1) * lh + 2, e.width - 8, lh, ls, false, 0, e.shift,
                                   1, it.alpha(), 1);
        const int ly = it.ey + (l - 1) * lh + 5;
        const std::string line = lineOf(app, it.d, it.id, e.TopIndex + l);
        if (e.columns > 1) {
            for (int c = 1; c <= e.columns; ++c) {
                const int x = it.ex + listColumnOffset(c, app.appoptions);
                bprint(app, lineField(line, c), ls, e.scale, x, ly, e.shift, 2, 0, it.alpha(),
                       listColumnRight(c, x), 0, "~");
            }
        } else {
            // The mask is the same line number fetched from dialog it.d + 1000; it is looked up
            // only while a highlight is set, otherwise bprint gets an empty mask.
            const std::string mask =
                it.highlight.empty() ? std::string() : lineOf(app, it.d + 1000, it.id, e.TopIndex + l);
            bprint(app, line, ls, e.scale, it.ex + 4, ly, e.shift, 2, 0, it.alpha(), 0, 0, mask);
        }
    }
}

void paintTextBox(PaintItem& it) {
    THLCApplication& app = it.app;
    THLCElement& e = it.e;
    const TextMeasure measure = measureOf(app);
    // The scroll position moves on with each paint, by a step that depends on fps, so painting the
    // box twice in one frame would move it twice.
    e.anim = textBoxAdvance(e.anim, app.info.fps, e.state == 2, e.scrollmax);
    for (int l = 1; l <= e.scrollmax - e.TopIndex; ++l) {
        const auto tl = textBoxLine(l, it.ey, e.height, e.anim, e.scrollmax, it.alpha());
        if (!tl) continue;
        std::string text = lineOf(app, it.d, it.id, e.TopIndex + l);
        const double f = l == 1 ? 1.5 : 1.0;
        double x = it.ex;
        // A leading '!' centres the line. It is removed before measuring, so it neither shows nor
        // counts. With width 315, scale 1 and a measure of 10, a normal line starts (315 - 115) /
        // 2 = 100 to the right. The factor f matches the larger scale the first line is drawn
        // with.
        if (!text.empty() && text[0] == '!') {
            text.erase(0, 1);
            x += RoundInt((e.width - measure(text) * 11.5 * f * e.scale) / 2);
        }
        if (tl->alpha <= 0) continue;
        // In window style 3 the lines follow a curve down the window: at height 0 the offset is
        // +30, at height 300 the sine is 1 and it is 30 - 36 = -6. The dialog's own y is included,
        // so the curve belongs to the screen, not to the box.
        const double xt = app.appoptions.windowstyle == 3
                              ? x + 30 - std::sin((it.dlg.y + tl->y) / 600.0 * kPaintPi) * 36
                              : x - 5;
        bprint(app, text, it.S, l == 1 ? e.scale * 1.5f : e.scale, static_cast<float>(xt + 4),
               static_cast<float>(tl->y), 0, 2, 0, tl->alpha, 0, 0, "");
    }
}

// Draws the cells longListWalk lays out, in their order. Each cell is first drawn with style 6,
// whose return value is the text still to be unfolded, and then once more in its normal, dimmed or
// glowing form.
void paintLongList(PaintItem& it) {
    THLCApplication& app = it.app;
    THLCElement& e = it.e;
    const auto line = [&](int L) { return lineOf(app, it.d, it.id, L); };
    const auto cells = longListWalk(e, app.appoptions, line, measureOf(app));
    const int right = it.dlg.x + e.x + e.width - 20;
    const std::string& hl = it.highlight;
    // With Ti -7 the highlight holds line numbers to mark rows by; otherwise a highlight that is
    // set leads to a mask per cell.
    const bool rowMarks = !hl.empty() && e.Ti == -7;
    const auto dimFrom = highlightDigit(hl, 2);
    const auto glowRow = highlightDigit(hl, 1);
    const float a = it.alpha();
    LongListBlank blank;
    for (const LongListCell& cell : cells) {
        if (cell.tick)
            bprint(app, "|", 0, e.scale, it.ex + cell.tickx, it.ey + cell.tickdy, e.shift, 2, 0, a, 0, 0, "");
        // Cells below an unfolded one are emptied so the two texts don't overlap. This relies on
        // cover() having run for the upper cell first.
        const std::string text = blank.covers(cell.L, e.columns) ? std::string() : cell.text;
        const int x = it.ex + 8 + cell.dx, y = it.ey + cell.dy;
        std::string rest = bprint(app, text, 0, e.scale, x, y, e.shift, 6, 0, a, right, 0, "");
        bool drawn = false;
        // Rows from the marked line down are dimmed to 0.35: with mark 5 and TopIndex 2 that is
        // row 3 and below. Row 0 is exempt.
        if (rowMarks && dimFrom && *dimFrom - e.TopIndex <= cell.r && cell.r > 0) {
            bprint(app, text, 0, e.scale, x, y, e.shift, 2, 0, 0.35f * a, right, 0, "");
            drawn = true;
        }
        if (!rest.empty() && rest[0] == '>') rest.erase(0, 1);
        if (!drawn) {
            if (rowMarks && glowRow && *glowRow - e.TopIndex == cell.r && cell.r > 0) {
                bprint(app, text, 0, e.scale, x, y, e.shift, 5, 0, a, right, 0, "");
                bprint(app, text, 0, e.scale, x, y, e.shift, 2, 0, a, right, 0, "");
            } else if (!hl.empty()) {
                bprint(app, text, 0, e.scale, x, y, e.shift, 2, 0, a, right, 0,
                       lineOf(app, it.d + 1000, it.id, cell.L));
            } else {
                bprint(app, text, 0, e.scale, x, y, e.shift, 2, 0, a, right, 0, "");
            }
        }
        // a hovered cut cell unfolds into the same column of the rows below
        int k = 0;
        // Stops when the text is used up or the last visible row is reached: from row 3 of 5 at
        // most two continuation rows follow. The style 2 call returns what is left for the next
        // row.
        while (!rest.empty() && cell.r + k + 1 <= e.viewlines) {
            ++k;
            const int yk = it.ey + (cell.r - 1 + k) * 24 + 5;
            bprint(app, rest, 0, e.scale, x, yk, e.shift, 5, 0, a, right, k, "");
            rest = bprint(app, rest, 0, e.scale, x, yk, e.shift, 2, 0, a, right, k, "");
            if (!rest.empty() && rest[0] == '>') rest.erase(0, 1);
        }
        blank.cover(k, cell.L, e.columns);
    }
}

void paintArrow(PaintItem& it) {
    THLCElement& e = it.e;
    const THLCElement* p = parentOf(it);
    if (!p) return;
    // Set before the visibility test, so the enabled flag stays current even while the arrow is
    // hidden.
    e.enabled = scrollPartEnabled(e, *p) ? 1 : 0;
    if (!scrollPartShown(*p)) return;
    const int code = p->kind == ekChooser ? (e.checked ? 25 : 24) : (e.checked ? 27 : 26);
    it.app.PaintElementSprite(code, it.ex + 2, it.ey, e.width, e.height, it.S, false, 0, e.shift, 1, it.alpha(),
                              1);
    if (e.state == 1 || e.state == 2) paintPulse(it, -2, it.ex + 2, it.ey, e.width, e.height, it.S, e.shift, 1);
}

void paintHScroll(PaintItem& it) {
    THLCElement& e = it.e;
    const THLCElement* p = parentOf(it);
    if (!p) return;
    if (p->kind == ekChooser) e.enabled = 1;
    // For scroll parts dragvalue holds the thumb's length and TopIndex its offset along the track
    // in pixels, not a line number.
    e.dragvalue = hThumbLength(e.width, p->Stringscount);
    if (e.dragvalue <= 0) return;  // a chooser without entries has no thumb
    const int x = it.ex + 2 + e.TopIndex;
    it.app.PaintElementBar(it.app.ti_elem, x, it.ey, e.dragvalue, e.height - 2, it.S, false, it.alpha());
    if (e.state == 1 || e.state == 2) paintPulse(it, -2, x, it.ey, e.dragvalue, e.height - 2, it.S, 0, 1);
}

void paintVScroll(PaintItem& it) {
    THLCElement& e = it.e;
    const THLCElement* p = parentOf(it);
    if (!p) return;
    e.enabled = scrollPartEnabled(e, *p) ? 1 : 0;
    if (!scrollPartShown(*p)) return;
    // While the list has nothing to scroll or the bar is not visible, the previous thumb length is
    // kept.
    if (p->scrollmax > 0 && e.visible) e.dragvalue = vThumbLength(p->height, p->viewlines, p->scrollmax);
    const int y = it.ey + e.TopIndex;
    it.app.PaintElementBar(it.app.ti_elem, it.ex, y, e.width, e.dragvalue, it.S, false, it.alpha());
    if (e.state == 1 || e.state == 2) paintPulse(it, -5, it.ex, y, e.width, e.dragvalue, it.S, 0, 1);
}

}  // namespace hlc
