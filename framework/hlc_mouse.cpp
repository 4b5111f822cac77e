// Mouse hit-testing: the window's mouse handlers, Coords with its press/drag/release state
// machine and the wheel, and the over, out, down, drag and exit events of elements.
#include <cmath>
#include <cstdlib>

#include "framework/hlc_application.h"
#include "platform/rounding.h"

namespace hlc {

namespace {

// The size of the virtual screen the dialogs are laid out on.
constexpr double kVirtualWidth = 807;
constexpr double kVirtualHeight = 607;
// How far a pressed scroll bar and a pressed window handle keep the pointer.
constexpr int kBarMargin = 26;
// The wide margin keeps a fast drag from losing the handle between two polls.
constexpr int kHandleMargin = 400;
constexpr int kMinWindowWidth = 400;
constexpr int kMinWindowHeight = 300;

// Style 4 moves the window and style 5 resizes it, see CreateMouseDragEvent.
bool isWindowHandle(const THLCElement& e) { return e.kind == ekSpecial && (e.style == 4 || e.style == 5); }

int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Offsets moved by the wheel or scaled onto a list stop at the ends of 16 bits.
std::int16_t clamp16(long v) {
    return static_cast<std::int16_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}

// The child with index i (1-based) of an element, or 0 when it has none there or the id is
// no element of the dialog.
int childOf(const THLCDialog& d, const THLCElement& e, int i) {
    if (i < 1 || i > e.childcount) return 0;
    int c = e.children[i];
    return d.hasElement(c) ? c : 0;
}


}  // namespace

// The converted x is only for prevMouseDown. Coords works with the last polled position, which
// pollMouse has converted already.
void THLCApplication::FormMouseDown(MouseButton button, bool shift, int x, int y) {
    if (appoptions.aspect54) x = RoundInt(x * 4.0 / 5.0 / 0.75);
    command(-3, -3);
    if (prevMouseDown) prevMouseDown(button, shift, x, y);
    Coords(mousex, mousey, 2, true, false, false);
    // A press on an element has switched the keyboard focus off inside Coords; this line covers a
    // press that hits nothing.
    kcon = false;
}

void THLCApplication::FormMouseUp(MouseButton, bool, int, int) { Coords(mousex, mousey, 0, true, false, false); }

void THLCApplication::FormMouseWheel(bool, int wheelDelta, int, int) {
    Coords(mousex, mousey, wheelDelta, true, false, true);
}

// Tests the pointer against each usable element and drives its state: 0 away, 1 under the pointer,
// 2 pressed. The button value is 1 for a poll, 2 for a press and 0 for a release; with wheel set
// it carries the wheel delta instead.
void THLCApplication::Coords(int x, int y, int button, bool allowDrag, bool still, bool wheel) {
    lastmousex = x;
    lastmousey = y;

    // the angle slots; no frame rate yet (or a stalled one) leaves them where they are
    const THLCOptions& o = appoptions;
    if (info.fps > 0 && std::isfinite(info.fps)) {
        for (int s = 1; s <= 11; ++s) {
            int speed = s == 1 ? o.turnvalues[1] : (s == 3 ? o.turnvalues[3] : o.turnvalues[2]);
            // The speeds are per second: 90 at 60 frames per second adds 1.5 to a slot in each
            // call.
            double step = speed / info.fps;
            if (o.debugview == 0)
                globalmoves[s] += static_cast<float>(step);
            else if (!info.frozen)
                globalmoves[s] += static_cast<float>(step / 2);
            if (globalmoves[s] > 180) globalmoves[s] = -180;
        }
    }

    if (active >= 1 && (active == o.diSettings || active == o.di_hlcgrafik)) HLCOptionFromDialog(0);

    mousex = x;
    mousey = y;
    // Turns false at the first hit. Elements before it in the loop have had their out event by
    // then, those after it get none in this call.
    bool nonehit = true;

    // a window without a drawing area (minimised) has nothing under the pointer
    bool mapped = fwidth > 0 && fheight > 0;
    // In a window 1614 wide, x 400 becomes 200 on the virtual screen.
    int vx = mapped ? RoundInt(x / double(fwidth) * kVirtualWidth) : 0;
    int vy = mapped ? RoundInt(y / double(fheight) * kVirtualHeight) : 0;

    for (int d = 1; d <= diags.count; ++d) {
        THLCDialog& dg = diags[d];
        if (!dg.used || !dg.visible) continue;
        if (d != active && dg.ontop) continue;
        for (int e = 1; e <= dg.count && e <= kMaxElements; ++e) {
            THLCElement& el = dg.el(e);
            if (el.kind == ekGroup || el.kind == ekFrame || el.kind == ekPages) continue;
            if (info.windowmark == 10 && el.kind == ekSpecial && el.style == 8) {
                std::string cap = ReadCaption(d, e);
                // Measured again once per 200-ms window, as the caption may have changed. A text
                // width of 10 at scale 1 gives 198, or 238 when the caption starts with an
                // exclamation mark.
                el.width = RoundInt(textwidth(cap) * 11.5 * el.scale + 83) + (!cap.empty() && cap[0] == '!' ? 40 : 0);
            }
            if (el.enabled && el.visible && el.style != 7 && el.style != 9) {
                int ex = dg.x + el.x, ey = dg.y + el.y;
                int mx = 0, my = 0;
                bool poll = !wheel && button == 1;
                // The margin counts only for polls, so a bar stays held when the pointer slips off
                // it, but a release must still be inside the bar to click.
                if ((el.kind == ekVScroll || el.kind == ekHScroll) && el.state == 2 && poll) mx = my = kBarMargin;
                // The negative margin narrows the hit area by 24 on either side.
                if (el.kind == ekSpecial && el.style == 8) mx = -24;
                if (isWindowHandle(el) && el.state == 2 && poll) mx = my = kHandleMargin;
                // Moves the hit area along a sine curve over the height: 10 to the right at the
                // top, 26 to the left at a height of 300.
                if (el.kind == ekSpecial && el.style == 8 && o.windowstyle == 3)
                    ex = ex - RoundInt(36 * std::sin((el.y + dg.y) / 600.0 * 3.14159)) + 10;
                bool hit = mapped && ex - mx <= vx && vx < ex + el.width + mx && ey - my <= vy &&
                           vy < ey + el.height + my;
                if (!hit) {
                    // Leaving an element also drops its press, so a later release does not click
                    // it.
                    el.state = 0;
                } else if (wheel) {
                    wheelStep(d, e, button, nonehit);
                } else {
                    nonehit = false;
                    if (button == 2) kcon = false;
                    if (button == 1 && !still) CreateMouseOverEvent(d, e);
                    // Sent for each poll while pressed, even when the pointer rests, unlike the
                    // over event.
                    if (button == 1 && el.state == 2 && allowDrag) CreateMouseDragEvent(d, e);
                    // Needs state 1, so a poll must have found the pointer over the element before
                    // a press counts.
                    if (button == 2 && el.state == 1) {
                        CreateMouseDownEvent(d, e);
                        el.state = 2;
                    }
                    if (button == 1 && el.state == 0) el.state = 1;
                    if (button == 0 && el.state == 2) {
                        // Set before the event, so that a pass run from inside a click handler
                        // finds no press left to click again.
                        el.state = 1;
                        CreateClickEvent(d, e);
                    }
                    // the events of this call saw the offset of the previous one
                    if (el.kind == ekVScroll || el.kind == ekList || el.kind == ekTextBox || el.kind == ekLongList)
                        el.dragmark = checked16(vy - ey);
                    else if (el.kind == ekHScroll || el.kind == ekEdit)
                        el.dragmark = checked16(vx - ex);
                }
            }
            if (nonehit) CreateMouseOutEvent(d, e);
        }
    }
    // Reset only after the loop, so that one mark serves all the elements visited in this call.
    if (info.windowmark == 10) info.windowmark = 0;
}

// Finds the element that the wheel really moves, such as the bar of a list, and scrolls it by
// faking a drag: dragmark is set off from viewchars and the drag event turns the difference into
// movement.
void THLCApplication::wheelStep(int d, int h, int delta, bool& nonehit) {
    THLCDialog& dg = diags[d];
    const THLCElement& hit = dg.el(h);
    bool listText = hit.kind == ekSpecial && hit.caption == "ListText";
    int t = h;
    switch (hit.kind) {
        case ekList:
        case ekLongList:
        case ekLongText: t = childOf(dg, hit, 3); break;  // a long text has no bar: nothing
        case ekArrow:
            if (dg.hasElement(hit.parent) && dg.el(hit.parent).kind == ekChooser)
                t = hit.parent;
            else
                t = hit.checked ? h + 1 : h + 2;
            // Relies on the order of the ids: for an arrow 4, a checked arrow 5 and a bar 6 both
            // arrows lead to 6.
            break;
        case ekVScroll:
        case ekTextBox: break;
        default:
            if (!listText) return;
            t = hit.parent;
            break;
    }
    if (!dg.hasElement(t)) return;
    THLCElement& te = dg.el(t);
    if (te.kind == ekVScroll) {
        // A delta of 120 moves the thumb up by 10. The division drops the remainder, so a delta
        // below 12 moves nothing.
        te.dragmark = clamp16(long(te.viewchars) - delta / 12);
        CreateMouseDragEvent(d, t);
        nonehit = false;
    } else if (te.kind == ekChooser) {
        int top = te.TopIndex + (delta > 0 ? 1 : -1);
        if (top > te.Stringscount) top = te.Stringscount;
        // The lower limit is applied last, so an empty chooser ends at 1.
        if (top < 1) top = 1;
        te.TopIndex = checked16(top);
    } else if (te.kind == ekTextBox) {
        // The sign is opposite to that of the bar, since a text box is dragged by its content: 120
        // gives a step of 5.
        te.dragmark = clamp16(long(te.viewchars) + delta / 24);
        CreateMouseDragEvent(d, t);
        nonehit = false;
    }
}

// Called for the pointer by Coords and for the keyboard by kbcActivateNext. The command packs both
// ids in one number, so dialog 3 with element 7 is sent as 307.
void THLCApplication::CreateMouseOverEvent(int d, int e) {
    command(-13, d * 100 + e);
    THLCDialog& dg = diags[d];
    THLCElement& el = dg.el(e);
    // With kbcboth the keyboard focus follows the pointer, but not while an edit is open in this
    // dialog, which would lose its focus.
    if (kbcboth && takesFocus(el.kind) && el.style != 9 && dg.editelement == 0) {
        kcEIndex = e;
        kcDIndex = d;
    }
    if (el.kind == ekTextBox) el.active = 1;
    if (el.kind == ekSpecial && el.style == 8) dg.hoverelement = checked16(e);
    if (appoptions.hints) {
        std::string hint = GetHint(d, e);
        int help = appoptions.diHelpPanel;
        if (!hint.empty() && hint != "0" && diags.exists(help)) {
            if (diags[help].hasElement(appoptions.eHelpText))
                SetCaption(help, appoptions.eHelpText, hint);
            VsbDialog(help, 1);
            // The owner is kept so that CreateMouseOutEvent can tell whose hint is showing.
            hintdialog = d;
            hintelement = e;
            hintshown = true;
        }
    }
    if (onElementOver) onElementOver(d, e);
}

void THLCApplication::CreateMouseOutEvent(int d, int e) {
    command(-14, -14);
    if (!diags.exists(d) || !diags[d].hasElement(e)) return;
    THLCElement& el = diags[d].el(e);
    if (el.kind == ekTextBox) el.active = 0;
    if (hintshown) {
        int help = appoptions.diHelpPanel;
        auto hideHint = [&] {
            if (diags.exists(help)) VsbDialog(help, 0);
            hintshown = false;
        };
        if (d == hintdialog && e == hintelement) hideHint();
        // Coords skips hidden dialogs, so an owner that has been hidden gets no out event of its
        // own; the out event of another element takes the hint away.
        bool ownerShown = diags.exists(hintdialog) && diags[hintdialog].hasElement(hintelement) &&
                          isVisible(hintdialog, hintelement) && diags[hintdialog].visible;
        if (hintshown && !ownerShown) hideHint();
    }
    if (onElementOut) onElementOut(d, e);
}

void THLCApplication::CreateMouseDownEvent(int d, int e) {
    THLCDialog& dg = diags[d];
    THLCElement& el = dg.el(e);
    switch (el.kind) {
        case ekButton:
        case ekCheckBox:
        case ekArrow:
        case ekVScroll:
        case ekHScroll:
        case ekSpecial:
        case ekEdit:
        case ekList: command(-12, e); break;
        default: break;
    }
    // Start point for moving or resizing the window in the drag event.
    if (el.style == 4 || el.style == 5) grabpoint = {mousex, mousey};
    if (el.kind == ekVScroll || el.kind == ekHScroll) {
        // Only a press on the thumb sets the grab offset. With the thumb at 40 and a length of 30,
        // a press at 50 is taken and one at 90 is not.
        if (el.TopIndex < el.dragmark && el.dragmark < el.TopIndex + el.dragvalue) el.viewchars = el.dragmark;
    } else if (el.kind == ekTextBox) {
        el.viewchars = el.dragmark;
    }
    if (el.kind == ekEdit) PlaceCaret(d, e);

    // a press anywhere ends the edit of the element that had the keys
    if (diags.exists(diags.current)) {
        // Must run before pressedelement is set below, since it still names the element pressed
        // before.
        int cur = diags.current;
        int p = diags[cur].pressedelement;
        if (diags[cur].hasElement(p)) {
            dg.editelement = 0;
            THLCElement& pe = diags[cur].el(p);
            pe.active = 0;
            if (pe.kind == ekEdit && pe.Ti == 1) {
                std::string t = GetCaption(cur, p);
                // An edit left empty or with up to three zeros gets the value 1 when its editing
                // ends.
                if (t.empty() || t == "0" || t == "00" || t == "000") SetCaption(cur, p, "1");
            }
        }
    }

    if (kcon && (el.kind == ekButton || el.kind == ekSpecial) && onElementDown) onElementDown(d, e);
    // With the keyboard focus alone, a press leaves current and pressedelement as they are. An
    // edit is the exception, because FormKeyDown and FormText find their target through them.
    if (!kcon || kbcboth || el.kind == ekEdit) {
        diags.current = d;
        dg.pressedelement = checked16(e);
        if (el.kind == ekEdit) {
            el.active = 1;
            dg.editelement = checked16(e);
            kcEIndex = e;
        }
        if (onElementDown) onElementDown(d, e);
    }
}

void THLCApplication::CreateMouseDragEvent(int d, int e) {
    e = std::abs(e);
    THLCDialog& dg = diags[d];
    THLCElement& el = dg.el(e);
    if (el.style == 4) {
        // the window follows the pointer, so the grab point stays where it is
        Point p = window().position();
        // With the grab point at 100 and the pointer at 130 the window moves by 30, which brings
        // the pointer back to 100 within it.
        window().setPosition(p.x + mousex - grabpoint.x, p.y + mousey - grabpoint.y);
    }
    if (el.style == 5) {
        Size s = window().clientSize();
        int w = s.w + mousex - grabpoint.x, h = s.h + mousey - grabpoint.y;
        // Here the window's origin stays, so the grab point has to move along; otherwise each call
        // would add the whole distance again.
        grabpoint = {mousex, mousey};
        window().setSize(w < kMinWindowWidth ? kMinWindowWidth : w, h < kMinWindowHeight ? kMinWindowHeight : h);
    }
    if (el.kind == ekHScroll) {
        int track = el.width - el.dragvalue;
        // a thumb that fills its track has no position to take
        if (track > 0) {
            el.TopIndex = checked16(clampInt(el.dragmark - el.dragvalue, 0, track));
            if (dg.hasElement(el.parent) && dg.el(el.parent).kind == ekChooser) {
                THLCElement& ch = dg.el(el.parent);
                int n = ch.Stringscount;
                int top = RoundInt(double(el.TopIndex) / track * n + 0.5);
                if (top > n) top = n;
                if (top < 1) top = 1;
                ch.TopIndex = checked16(top);
                ChangeCaption(d, el.parent, GetLine(d, el.parent, top).substr(0, 24));
            }
        }
    }
    if (el.kind == ekTextBox && el.dragmark != el.viewchars) {
        // Only the change since the last call is added, so a resting pointer does not scroll on.
        el.anim -= static_cast<float>(el.dragmark - el.viewchars);
        el.viewchars = el.dragmark;
    }
    if (el.kind == ekVScroll && el.dragmark != el.viewchars) {
        int track = el.height - el.dragvalue;
        if (track > 0) {
            // Moves by the difference, so the thumb stays under the point where it was grabbed: at
            // 40, grabbed at 50 and dragged to 65, it goes to 55.
            int top = el.TopIndex + el.dragmark - el.viewchars;
            el.viewchars = el.dragmark;
            el.TopIndex = checked16(clampInt(top, 0, track));
            el.viewlines = checked16(track);
            if (dg.hasElement(el.parent)) {
                THLCElement& list = dg.el(el.parent);
                int range = list.scrollmax - list.viewlines;
                // The bar's viewlines holds the track set above. With the thumb at 55 of 110 and a
                // list of 300 showing 100, the range is 200 and the list goes to 100.
                if (range > 0) list.TopIndex = clamp16(RoundInt(double(el.TopIndex) / el.viewlines * range));
            }
        } else {
            // Without room to move, the offset is still taken over, so a later drag is measured
            // from here.
            el.viewchars = el.dragmark;
        }
    }
    if (onElementDrag) onElementDrag(d, e);
}

// Ends only the editing; pressedelement stays as it was.
void THLCApplication::CreateExitEvent(int d, int e) {
    THLCDialog& dg = diags[d];
    dg.el(e).active = 0;
    dg.editelement = 0;
}

}  // namespace hlc
