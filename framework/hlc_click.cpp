// Click handling: what a click does per element kind and style (window handles, check
// boxes and option groups, arrows, lists, choosers), the framework's own dialogs, then the
// click event and the command; and ListColumn.
#include <string>

#include "framework/hlc_application.h"
#include "platform/rounding.h"
#include "platform/ticks.h"

namespace hlc {

namespace {

constexpr int kSnap = 12;       // pixels within which a moved window snaps to a screen edge
constexpr int kListArrows = 58;  // the two arrows of a list take this much of its height


// Children are numbered from 1. A number outside the list, or one naming an element the dialog
// does not have, gives 0, so callers test for 0 before they use the result.
int childOf(const THLCDialog& d, const THLCElement& e, int i) {
    if (i < 1 || i > e.childcount) return 0;
    int c = e.children[i];
    return d.hasElement(c) ? c : 0;
}

// With a screen of 1920 and a size of 800, a position of 1110 ends at 1910, within 12 of the edge,
// and becomes 1120. The far edge is tested last, so it wins when a window nearly as large as the
// screen is close to both.
int snapEdge(int pos, int size, int screen) {
    if (pos >= -kSnap && pos <= kSnap) pos = 0;
    if (pos + size >= screen - kSnap && pos + size <= screen + kSnap) pos = screen - size;
    return pos;
}

// the bar of a list follows the list's first line
void placeListBar(THLCElement& list, THLCElement& bar) {
    // The range is the number of lines that do not fit. With 100 lines, 20 in view, a bar height
    // of 200 and a dragvalue of 40, TopIndex 40 gives 160 * 40 / 80 = 80. A range of zero would
    // divide by zero, hence the test.
    int range = list.scrollmax - list.viewlines;
    int top = range != 0 ? RoundInt(double(bar.height - bar.dragvalue) * list.TopIndex / range) : 0;
    bar.TopIndex = checked16(top < 0 ? 0 : top);
}

// The lower limit comes second because a list shorter than its view has a negative upper limit; it
// then ends at 0.
void clampListTop(THLCElement& list) {
    int top = list.TopIndex;
    if (top > list.scrollmax - list.viewlines) top = list.scrollmax - list.viewlines;
    if (top < 0) top = 0;
    list.TopIndex = checked16(top);
}

}  // namespace

// Columns count from 1, and n of 0 or less returns the whole line. For "a|b|c", n = 2 drops "a|"
// and returns "b"; an n past the end returns the last column, "c".
std::string THLCApplication::ListColumn(const std::string& line, int n) {
    if (n <= 0) return line;
    std::string s = line;
    for (int i = 1; i < n; ++i) {
        std::size_t bar = s.find('|');
        if (bar == std::string::npos) break;
        s.erase(0, bar + 1);
    }
    std::size_t bar = s.find('|');
    return bar == std::string::npos ? s : s.substr(0, bar);
}

void THLCApplication::CreateClickEvent(int d, int e) {
    THLCOptions& o = appoptions;
    THLCDialog& dg = diags[d];
    THLCElement& el = dg.el(e);
    const int kind = el.kind;

    if (el.style == 4) {
        const Size screen = window().desktopSize();
        const Size s = window().clientSize();
        Point p = window().position();
        p.x = snapEdge(p.x, s.w, screen.w);
        p.y = snapEdge(p.y, s.h, screen.h);
        window().setPosition(p.x, p.y);
        // The captions take the snapped position. Both element numbers are checked against the
        // dialog's count before use.
        if (diags.exists(o.diSettings)) {
            const int n = diags[o.diSettings].count;
            if (o.lWinLeft >= 1 && o.lWinLeft <= n) SetCaption(o.diSettings, o.lWinLeft, std::to_string(p.x));
            if (o.lWinTop >= 1 && o.lWinTop <= n) SetCaption(o.diSettings, o.lWinTop, std::to_string(p.y));
        }
    }
    if (el.style == 6) {
        // Idling begins only when no pass is under way, so a repeated click does not restart it;
        // the window is minimized either way.
        if (idlepasses == 0) {
            beginIdle(GetTickCount(), !beta && !full);
            reactivategrace = 500;
            idlepasses = 1;
        }
        window().minimize();
    }
    if (el.style == 3) closeme();
    if (el.style == 13) o.hints = o.hints ? 0 : 1;

    if (kind == ekEdit) {
        el.active = 1;
        dg.editelement = checked16(e);
    }
    if (kind == ekSpecial && dg.hasElement(el.parent) && dg.el(el.parent).kind == ekChooser) {
        THLCElement& ch = dg.el(el.parent);
        // This steps forward and wraps from the last entry to the first, whereas the arrows of a
        // chooser stop at both ends.
        int top = ch.TopIndex + 1;
        if (top > ch.Stringscount) top = 1;
        ch.TopIndex = checked16(top);
        ChangeCaption(d, el.parent, GetLine(d, el.parent, top).substr(0, 24));
    }
    if (kind == ekCheckBox) {
        el.checked = el.checked ? 0 : 1;
        // Without a parent, or with Ti at -1, the box toggles on its own. Otherwise the toggle
        // above is overwritten by the group's selection.
        if (!dg.hasElement(el.parent) || el.Ti == -1) {
            AbleChilds(d, e, el.checked != 0);
        } else {
            // an option group: the clicked box is the one selected, whatever it was before
            const THLCElement& p = dg.el(el.parent);
            for (int i = 1; i <= p.childcount; ++i) {
                int c = childOf(dg, p, i);
                if (c != 0 && dg.el(c).kind == ekCheckBox) dg.el(c).checked = c == e ? 1 : 0;
            }
            // A second pass, once the group's marks are settled: AbleChilds gets true for the
            // clicked box and false for every other child, whatever its kind.
            for (int i = 1; i <= p.childcount; ++i) {
                int c = childOf(dg, p, i);
                if (c != 0) AbleChilds(d, c, c == e);
            }
        }
    }
    if (kind == ekArrow && dg.hasElement(el.parent)) {
        // On an arrow, checked holds the direction: set means forward, clear means back.
        const int step = el.checked ? 1 : -1;
        THLCElement& p = dg.el(el.parent);
        if (p.kind == ekChooser) {
            int top = p.TopIndex + step;
            if (top > p.Stringscount) top = p.Stringscount;
            if (top < 1) top = 1;
            p.TopIndex = checked16(top);
            ChangeCaption(d, el.parent, GetLine(d, el.parent, top).substr(0, 24));
            int b = childOf(dg, p, 3);
            if (b != 0 && dg.el(b).kind == ekHScroll) {
                THLCElement& bar = dg.el(b);
                int track = bar.width - bar.dragvalue;
                // the first entry puts the bar at the start of its track, the last at its end;
                // a single entry leaves it at the start
                int pos = p.Stringscount > 1 ? RoundInt(double(p.TopIndex - 1) / (p.Stringscount - 1) * track) : 0;
                // With 5 entries and a track of 100, entry 2 puts the bar at 1 / 4 * 100 = 25.
                bar.TopIndex = checked16(pos < 0 ? 0 : pos);
            }
        } else {
            // TopIndex may leave its range here until clampListTop runs below. The bar is placed
            // from the unclamped value, so it has its own cap: one step past a range of 80, on a
            // track of 160, gives 162, cut to 160.
            p.TopIndex = checked16(p.TopIndex + step);
            int s = childOf(dg, p, 3);
            if (s != 0) {
                THLCElement& bar = dg.el(s);
                placeListBar(p, bar);
                // The bar's length is the visible share of the track: a height of 258 leaves 200,
                // and 20 of 100 lines make it 40.
                if (p.scrollmax != 0)
                    bar.dragvalue = RoundInt(double(p.height - kListArrows) * p.viewlines / p.scrollmax);
                if (bar.TopIndex > bar.height - bar.dragvalue) bar.TopIndex = checked16(bar.height - bar.dragvalue);
            }
            clampListTop(p);
        }
    }
    if (kind == ekList) {
        // With kcon set, a click moves the selection to the next line, wrapping to the first;
        // otherwise dragmark decides the line.
        if (kcon) {
            int sel = el.SelIndex + 1;
            if (sel > el.Stringscount) sel = 1;
            el.SelIndex = checked16(sel);
            if (sel > el.viewlines) el.TopIndex = checked16(sel - el.viewlines);
            if (sel <= el.TopIndex) el.TopIndex = checked16(sel - 1);
            int s = childOf(dg, el, 3);
            if (s != 0) {
                THLCElement& bar = dg.el(s);
                placeListBar(el, bar);
                if (bar.TopIndex > bar.height - bar.dragvalue) bar.TopIndex = checked16(bar.height - bar.dragvalue);
                if (bar.TopIndex < 0) bar.TopIndex = 0;
            }
            clampListTop(el);
        } else {
            if (el.lineheight > 0) {
                int line = (el.dragmark - 5) / el.lineheight + el.TopIndex + 1;
                if (line >= 1 && line <= el.Stringscount) el.SelIndex = checked16(line);
            }
            ChangeCaption(d, e, GetLine(d, e, el.SelIndex).substr(0, 24));
        }
    }

    if (d == diError && e == bErrorOk) HideDialog(d);
    if (d == o.di_hlcgrafik && e == 2) {
        HideDialog(d);
        command(-9, -9);
        if (!o.fullscreen && o.detailkey == o.modeswitchvalue) windowSizeFromTable();
    }
    if (d == o.di_hlcgrafik && e == o.bJetztAendern) applyGraphicsNow();
    if (d == diMsgBox) clickMsgBox(e);
    if (d == o.diSettings) clickSettings(e);

    // The handler and then the command run last, so they see the updated element state, and the
    // dialog may already be hidden.
    if (onElementClick) onElementClick(d, e);
    command(d, e);
}

void THLCApplication::windowSizeFromTable() {
    THLCOptions& o = appoptions;
    o.winheight = winsizes.size(o.winres).height;
    // The width follows from the height at 4:3, so 768 gives 1024. Both are set before norms runs.
    o.winwidth = RoundInt(o.winheight / 3.0 * 4);
    norms();
}

void THLCApplication::applyGraphicsNow() {
    THLCOptions& o = appoptions;
    // The comparison is taken before markGraphicsApplied, so that call cannot affect its result.
    const bool changed = graphicsChanged();
    markGraphicsApplied();
    if (!changed) {
        HLCOptionFromDialog(1);
        command(-9, -9);
    } else if (o.fullscreen) {
        fulls(-1, true);
        command(-10, -10);
    } else {
        HLCOptionFromDialog(0);
        // norms takes the detail key as its mode-switch value: compare before it does
        const bool sameDetail = o.detailkey == o.modeswitchvalue;
        windowSizeFromTable();
        // In a window, textures are reloaded only when the detail key differs.
        if (sameDetail) {
            command(-9, -9);
        } else {
            loadAllTextures();
            command(-10, -10);
        }
    }
}

void THLCApplication::clickMsgBox(int e) { msgboxClick(e); }

void THLCApplication::clickSettings(int e) {
    THLCOptions& o = appoptions;
    const int d = o.diSettings;
    const bool hasPages = diags[d].hasElement(o.pgSchriftBorder);
    if (e == o.bPageSchrift || e == o.bPageBorder) {
        if (hasPages) SetPageIndex(d, o.pgSchriftBorder, e == o.bPageSchrift ? 1 : 2);
    } else if (e == o.bZurueck) {
        HideDialog(d);
    } else if (e == o.bGLInfo) {
        showglinfo();
    } else if (e == o.bGrafikoptionen) {
        if (diags.exists(o.di_hlcgrafik)) CallDialog(o.di_hlcgrafik);
    } else if (e == o.bAktualisieren) {
        // Options are saved on each such click, but the GL setup and the reload after it run only
        // if the graphics changed.
        SaveFrameworkOptions();
        if (graphicsChanged()) {
            const Size s = window().clientSize();
            SetupGL(s.w, s.h);
            loadAllTextures();
            loadcompletely();
        }
    }
}

}  // namespace hlc
