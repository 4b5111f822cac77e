// Keyboard control: the key hook (-8 to the application first), the focus search across
// dialogs, Enter as press and click, the window's key handler with the "FPS" word, the
// debug keys and the feed of the text input.
#include <cctype>

#include "framework/hlc_application.h"
#include "platform/keymap.h"

namespace hlc {

namespace {

// Space is in this set so that it can place the focus as a first key, although the switch in
// KeyboardNavigate gives it no move of its own.
bool isNavigationKey(int k) {
    return k == kVkTab || k == kVkReturn || k == kVkSpace || k == kVkLeft || k == kVkUp || k == kVkRight ||
           k == kVkDown;
}

// a comes before b in reading order: y, then x, then the id
bool before(const THLCDialog& d, int a, int b) {
    const THLCElement& ea = d.el(a);
    const THLCElement& eb = d.el(b);
    if (ea.y != eb.y) return ea.y < eb.y;
    if (ea.x != eb.x) return ea.x < eb.x;
    // The id breaks ties between elements at the same spot. Without it, two such elements would
    // not come before each other and kbcFind would step over one of them.
    return a < b;
}

}  // namespace

// Runs from handleMessage before the event is dispatched, so a key passes through here first and
// still reaches FormKeyDown afterwards. The application is asked before the focus moves: if
// kchandled is set during command -8, KeyboardNavigate is not called for that key.
void THLCApplication::AppMessageHook(const WindowEvent& ev) {
    if (ev.kind == WindowEventKind::KeyDown) {
        std::uint16_t key = static_cast<std::uint16_t>(ev.key);
        kchandled = false;
        command(-8, key);
        if (!kchandled) KeyboardNavigate(key, ev.shift);
    } else if (ev.kind == WindowEventKind::KeyUp) {
        // KeyboardNavigate sets kcblock on Return, so the repeats of a held key do not click again
        // until a key is released.
        if (kcon) kcblock = false;
    }
}

void THLCApplication::KeyboardNavigate(std::uint16_t& key, bool) {
    // With kbcboth the keyboard focus is on at once, so the first key already moves it and the
    // placing branch below is not taken.
    if (!kcon) kcon = kbcboth;
    const int k = key & 0xFF;

    // a text input being edited (or a text box under the mouse) keeps its own keys
    if (diags.exists(diags.current)) {
        // The element last pressed in the current dialog has priority while it is active. Return,
        // Space, Left and Right end here, while Tab, Up and Down close the edit and go on to move
        // the focus with the same key press.
        THLCDialog& d = diags[diags.current];
        int p = d.pressedelement;
        if (d.hasElement(p) && d.el(p).active) {
            if (k == kVkReturn || k == kVkSpace || k == kVkLeft || k == kVkRight) return;
            if (k == kVkTab || k == kVkUp || k == kVkDown) {
                d.el(p).active = 0;
                d.editelement = 0;
            }
        }
    }

    if (!isNavigationKey(k)) return;
    const bool back = k == kVkLeft || k == kVkUp;
    if (!kcon) {
        // the first key only places the focus
        kcon = true;
        kcDIndex = active;
        // The search starts at the end the key comes from: Left or Up begins at the last element,
        // the other keys at the first. If that element cannot take the focus, the search goes on
        // in the same direction.
        kcEIndex = kbcFind(back, true);
        if (!kbcCanFocus()) kbcActivateNext(back ? kbcUp : kbcTab);
        return;
    }
    switch (k) {
        case kVkTab:
        case kVkRight:
        case kVkDown: kbcActivateNext(kbcTab); break;
        case kVkUp:
        case kVkLeft: kbcActivateNext(kbcUp); break;
        case kVkReturn:
            if (diags.exists(kcDIndex) && diags[kcDIndex].hasElement(kcEIndex)) {
                if (!kcblock && isEnabled(kcDIndex, kcEIndex)) {
                    // The copies are needed because the down event can change kcEIndex, and the
                    // click must go to the element that was pressed.
                    int d = kcDIndex, e = kcEIndex;
                    CreateMouseDownEvent(d, e);
                    CreateClickEvent(d, e);
                }
                kcblock = true;
            }
            break;
        default: break;  // Space
    }
}

// Finds an element by one pass over the ids, looking only at positions and not at visibility. With
// extreme it returns the last or first in reading order, otherwise the nearest neighbour of
// kcEIndex, or 0 at the end. With element 1 at x 50, y 10, element 2 at x 20, y 10 and element 3
// at x 0, y 40 the order is 2, 1, 3: from 1 forward gives 3, from 3 forward gives 0.
int THLCApplication::kbcFind(bool towardEnd, bool extreme) const {
    if (!diags.exists(kcDIndex)) return extreme ? 1 : 0;
    const THLCDialog& d = diags[kcDIndex];
    const int n = d.count;
    if (n < 1) return extreme ? 1 : 0;
    const bool inside = kcEIndex >= 1 && kcEIndex <= n;
    int best = 0;
    for (int i = 1; i <= n; ++i) {
        if (extreme || !inside) {
            // the first (or last) of all
            if (best == 0 || (towardEnd ? before(d, best, i) : before(d, i, best))) best = i;
        } else if (towardEnd) {
            if (before(d, kcEIndex, i) && (best == 0 || before(d, i, best))) best = i;
        } else {
            if (before(d, i, kcEIndex) && (best == 0 || before(d, best, i))) best = i;
        }
    }
    return best;
}

// Judges the element alone; whether its dialog can be used is for kbcDialogUsable, so callers test
// both.
bool THLCApplication::kbcCanFocus() const {
    if (!diags.exists(kcDIndex)) return false;
    const THLCDialog& d = diags[kcDIndex];
    if (!d.hasElement(kcEIndex)) return false;
    const THLCElement& e = d.el(kcEIndex);
    if (!e.visible || !e.enabled) return false;
    switch (e.kind) {
        case ekButton:
        case ekSpecial:
            if (e.style == 9) return false;
            break;
        case ekCheckBox:
        case ekUnused11:
        case ekEdit:
        case ekList:
        case ekTextBox:
        case ekPages: break;
        default: return false;
    }
    // Styles 4 and 5 move and resize the window by dragging, which the keyboard has no counterpart
    // for.
    return e.style != 4 && e.style != 5;
}

// Follows the visibility rule of the hit test in Coords, so the keyboard does not enter an ontop
// dialog that is not the active one.
bool THLCApplication::kbcDialogUsable() const {
    if (!diags.exists(kcDIndex)) return false;
    const THLCDialog& d = diags[kcDIndex];
    return d.visible && (kcDIndex == active || !d.ontop);
}

// Uses kcDIndex and kcEIndex themselves as the search cursor, because kbcFind and both tests read
// them. On success they stay on the element found, on failure they are put back.
bool THLCApplication::searchFocus(bool forward) {
    const std::int32_t savedD = kcDIndex, savedE = kcEIndex;
    // one full cycle passes every element once and every dialog boundary once
    long limit = diags.count + 2;
    // With two dialogs of 3 and 4 elements the limit is 2 + 2 + 7 = 11 steps, which ends the
    // search when nothing can take the focus.
    for (int i = 1; i <= diags.count; ++i) limit += diags[i].count;
    for (long step = 0; step < limit; ++step) {
        int e = kbcFind(forward, false);
        if (e != 0) {
            kcEIndex = e;
        } else {
            bool found = false;
            // Going back passes index 0 before it wraps to the last dialog, so a full round can
            // take one try more than there are dialogs.
            for (int tries = 0; tries <= diags.count + 1 && !found; ++tries) {
                if (forward) {
                    if (++kcDIndex > diags.count) kcDIndex = 1;
                } else {
                    if (--kcDIndex < 0) kcDIndex = diags.count;
                }
                // A new dialog is entered at its near end: the first element going forward, the
                // last going back.
                kcEIndex = kbcFind(!forward, true);
                found = kbcDialogUsable();
            }
            if (!found) break;
        }
        if (kbcDialogUsable() && kbcCanFocus()) return true;
    }
    kcDIndex = savedD;
    kcEIndex = savedE;
    return false;
}

// Closes a running edit in the active dialog, moves the focus, then sends the over event so that
// an element reached by key reacts as it does under the pointer. When the search finds nothing, no
// event is sent.
void THLCApplication::kbcActivateNext(TkbcNext direction) {
    if (diags.exists(active)) {
        THLCDialog& d = diags[active];
        if (d.hasElement(d.editelement)) d.el(d.editelement).active = 0;
        d.editelement = 0;
    }
    kcl = direction;
    if ((direction == kbcUp || direction == kbcTab) && !searchFocus(direction == kbcTab)) return;
    if (diags.exists(kcDIndex) && diags[kcDIndex].hasElement(kcEIndex))
        CreateMouseOverEvent(kcDIndex, kcEIndex);
}

// Puts the focus on a given element, or on the nearest one before it that can take it. Unlike
// kbcActivateNext it sends no over event.
void THLCApplication::kbcJumpTo(int dialogid, int elementid) {
    if (diags.exists(active)) {
        THLCDialog& d = diags[active];
        if (d.hasElement(d.editelement)) d.el(d.editelement).active = 0;
        d.editelement = 0;
    }
    const std::int32_t savedD = kcDIndex, savedE = kcEIndex;
    kcEIndex = elementid;
    kcDIndex = dialogid;
    if (kbcDialogUsable() && kbcCanFocus()) return;
    if (!searchFocus(false)) {
        // A failed searchFocus only restores the target written above, so the focus from before
        // the jump has to be put back here.
        kcDIndex = savedD;
        kcEIndex = savedE;
    }
}

void THLCApplication::FormKeyDown(std::uint16_t& key, bool shift) {
    THLCOptions& o = appoptions;
    const int k = key & 0xFF;

    std::string& kb = o.keybuffer;
    kb.push_back(static_cast<char>(k));
    // Only the last three keys are kept, so the word is recognised inside a longer run of typing:
    // after X, F, P, S the buffer holds FPS.
    if (kb.size() > 3) kb.erase(0, kb.size() - 3);
    std::string upper = kb;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "FPS") o.setSw(kDbgShowFps, !o.showFps());

    if (beta) {
        if (shift) {
            auto toggle = [&o](int n) { o.setSw(n, !o.sw(n)); };
            switch (k) {
                case kVkCaret:
                    if (diags.exists(o.diSettings)) {
                        if (diags[o.diSettings].visible) {
                            HideDialog(o.diSettings);
                        } else {
                            if (diags[o.diSettings].hasElement(o.pgSchriftBorder))
                                SetPageIndex(o.diSettings, o.pgSchriftBorder, 1);
                            CallDialog(o.diSettings);
                        }
                    }
                    break;
                case '1': toggle(kDbgShowFps); break;
                case '2': toggle(kDbgWireOverlay); break;
                case '3':
                    toggle(kDbgWireOnly);
                    // The overlay follows the wire-only switch because Mainloop leaves out the
                    // filled pass with wireOnly and draws the second pass only with wireOverlay;
                    // with the first alone neither pass would run.
                    o.setSw(kDbgWireOverlay, o.wireOnly());
                    break;
                case '4': toggle(3); break;
                case '5': toggle(4); break;
                case '7': toggle(5); break;
                case '8': toggle(kDbgNoLighting); break;
                case '9': toggle(13); break;
                case '0': toggle(14); break;
                case '6': ++o.debugview; break;
                case 'Q': toggle(15); break;
                case 'W':
                    toggle(kDbgKeepDrawing);
                    o.setSw(15, o.keepDrawing());
                    break;
                case 'S':
                    toggle(kDbgLowCost);
                    o.setSw(15, o.lowCost());
                    break;
                case 'D':
                    toggle(kDbgLowCost);
                    o.setSw(15, o.lowCost());
                    o.setSw(5, o.lowCost());
                    o.debugview = o.lowCost() ? 3 : 0;
                    break;
                default: break;
            }
            // The key 6 steps debugview through 0 to 3; the step to 4 wraps to 0 here.
            if (o.debugview > 3) o.debugview = 0;
        }
        // Works without Shift. setfreeze also clears idleFrozen_, so Mainloop does not lift this
        // freeze by itself.
        if (k == kVkSpace) setfreeze(!info.frozen);
    }

    if (diags.exists(o.diOverlay) && diags[o.diOverlay].hasElement(o.eFpsLabel))
        SetVisible(o.diOverlay, o.eFpsLabel, o.showFps());

    if (diags.exists(diags.current)) {
        int cur = diags.current;
        int p = diags[cur].pressedelement;
        // These keys are sent on in either case. Characters are taken from key codes only when the
        // window delivers no text events, otherwise each would be typed twice, here and through
        // FormText.
        const bool editingKey = k == kVkHome || k == kVkEnd || k == kVkDelete || k == kVkBack ||
                                k == kVkLeft || k == kVkRight;
        // characters come as text where the window delivers it (CreateTextEvent)
        if (diags[cur].hasElement(p) && (editingKey || !window().textEvents())) {
            // keypad digits type their digits and F-keys type nothing, as the keys show
            std::uint8_t ch = static_cast<std::uint8_t>(k);
            bool chShift = shift;
            if (k >= kVkNumpad0 && k <= kVkNumpad0 + 9) {
                ch = static_cast<std::uint8_t>('0' + (k - kVkNumpad0));
                chShift = false;
            } else if (k >= kVkF1 && k <= kVkF1 + 11) {
                ch = 0;
            } else if (!shift && k >= 'A' && k <= 'Z') {
                // Letter keys are compared as capitals, so without Shift the code for C becomes c;
                // with Shift it stays as it is.
                ch = static_cast<std::uint8_t>(k - 'A' + 'a');
            }
            CreateKeyDownEvent(cur, p, chShift, ch);
        }
    }
}

// Delivers text to the same target as FormKeyDown, the pressed element of the current dialog, and
// drops it when there is none.
void THLCApplication::FormText(const std::string& text) {
    if (!diags.exists(diags.current)) return;
    const int cur = diags.current;
    const int p = diags[cur].pressedelement;
    if (diags[cur].hasElement(p)) CreateTextEvent(cur, p, text);
}

}  // namespace hlc
