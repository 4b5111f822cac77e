// Element properties (flags, indexes, texts, list lines, child trees) and dialog
// visibility: showing, calling and hiding with the caller chain, and the fades.
#include "framework/hlc_application.h"
#include "platform/rounding.h"
#include "platform/ticks.h"

namespace hlc {

namespace {
// Reads and changes the state of elements, and moves dialogs in and out of view. Captions, hints
// and highlights of up to 24 characters sit in the record; longer ones are cut into container
// lines, and kScon in the record tells the readers to fetch them there. CallDialog records the
// caller and passes on to ShowDialog, which sets active and diags.current, and HideDialog returns
// along that caller link. The visible flags only say what is wanted: DialogBlendCheck has to run
// again and again to turn them into moving alpha values.
constexpr std::size_t kChunk = 255;
std::uint8_t flagByte(bool b) { return b ? 1 : 0; }
}  // namespace

bool THLCApplication::isChecked(int dialog, int element) const {
    return elem(dialog, element).checked != 0;
}
bool THLCApplication::isEnabled(int dialog, int element) const {
    return elem(dialog, element).enabled != 0;
}
bool THLCApplication::isVisible(int dialog, int element) const {
    const THLCElement& e = elem(dialog, element);
    // An element that is fading still counts as visible, even though its flag is already 0.
    return e.visible != 0 || IsFading(e.fade);
}
void THLCApplication::SetBoolean(int dialog, int element, bool flag) {
    elem(dialog, element).checked = flagByte(flag);
}
void THLCApplication::SetEnabled(int dialog, int element, bool flag) {
    elem(dialog, element).enabled = flagByte(flag);
}
void THLCApplication::SetVisible(int dialog, int element, bool flag) {
    elem(dialog, element).visible = flagByte(flag);
}
void THLCApplication::SetVisibleAbsolute(int dialog, int element, bool flag) {
    THLCElement& e = elem(dialog, element);
    // With previous changed along with visible, FadeStep sees no switch in a dialog that is shown,
    // so no fade begins.
    e.visible = e.fade.previous = e.fade.target = flagByte(flag);
}
int THLCApplication::ReadSelIndex(int dialog, int element) const {
    return elem(dialog, element).SelIndex;
}
int THLCApplication::ReadTopIndex(int dialog, int element) const {
    return elem(dialog, element).TopIndex;
}
void THLCApplication::SetSelIndex(int dialog, int element, int value) {
    elem(dialog, element).SelIndex = checked16(value);
}
void THLCApplication::SetTopIndex(int dialog, int element, int value) {
    elem(dialog, element).TopIndex = checked16(value);
}
void THLCApplication::SetTi(int dialog, int element, int value) {
    elem(dialog, element).Ti = checked16(value);
}

void THLCApplication::SetPageIndex(int dialog, int element, int page) {
    THLCElement& e = elem(dialog, element);
    // On an ekPages element this is the page on show; on other elements it is the page they belong
    // to.
    e.page = checked16(page);
    if (e.kind != ekPages) return;
    THLCDialog& d = diags[dialog];
    // the other pages go at once: they never show through the new one, not while the
    // dialog fades in and not while the new page does
    auto goAtOnce = [](THLCElement& c) {
        c.fade.previous = c.fade.target = 0;
        if (c.fade.phase == 2) c.fade.phase = 0;
    };
    for (int i = 1; i <= e.childcount; ++i) {
        THLCElement& c = d.el(e.children[i]);
        // Children with page 0 belong to no single page and are left alone. Switching to page 2
        // shows the children of page 2 and hides those of page 1.
        if (c.page == 0) continue;
        bool show = c.page == page;
        c.visible = flagByte(show);
        VsbChilds(dialog, e.children[i], show);
        if (show) continue;
        goAtOnce(c);
        for (int j = 1; j <= c.childcount; ++j) goAtOnce(d.el(c.children[j]));
    }
}

// The state text of a dialog does not hold the page numbers, so after a load the page is taken
// from the first visible child that has one.
void THLCApplication::MatchPagesToContent(int dialog) {
    THLCDialog& d = diags[dialog];
    for (int id = 1; id <= d.count; ++id) {
        const THLCElement& e = d.el(id);
        if (e.kind != ekPages) continue;
        int shown = 0;
        for (int i = 1; i <= e.childcount && shown == 0; ++i) {
            const THLCElement& c = d.el(e.children[i]);
            if (c.page != 0 && c.visible) shown = c.page;
        }
        // Runs even when no such child is visible, with the element's own page, so that the
        // visible flags agree with the page again.
        SetPageIndex(dialog, id, shown != 0 ? shown : e.page);
    }
}

std::string THLCApplication::ReadCaption(int dialog, int element) const {
    const THLCElement& e = elem(dialog, element);
    if (!(e.caption == kScon)) return e.caption.str();
    std::string out;
    for (int line = 0; line <= 5; ++line) {
        std::string s = ReadElementLine(dialog, element, line);
        if (isSconError(s)) break;
        out += s;
    }
    return out;
}

namespace {
// A long hint or highlight: lines 1, 2, ... up to the container's answer for a line
// beyond the element's range.
std::string readLongText(const THLCApplication& app, int dialog, int element) {
    std::string out;
    for (int line = 1;; ++line) {
        std::string s = app.ReadElementLine(dialog, element, line);
        if (isSconError(s)) break;
        out += s;
    }
    return out;
}
std::string withDefault(std::string s, bool flag) { return (flag && s.empty()) ? "0" : s; }
}  // namespace

std::string THLCApplication::GetCaption(int dialog, int element, bool withdefault) const {
    return withDefault(ReadCaption(dialog, element), withdefault);
}
std::string THLCApplication::ReadHint(int dialog, int element) const {
    const THLCElement& e = elem(dialog, element);
    return e.hint == kScon ? readLongText(*this, dialog, element) : e.hint.str();
}
std::string THLCApplication::GetHint(int dialog, int element, bool withdefault) const {
    return withDefault(ReadHint(dialog, element), withdefault);
}
std::string THLCApplication::ReadHighlight(int dialog, int element) const {
    const THLCElement& e = elem(dialog, element);
    return e.highlight == kScon ? readLongText(*this, dialog, element) : e.highlight.str();
}
std::string THLCApplication::GetHighlight(int dialog, int element, bool withdefault) const {
    return withDefault(ReadHighlight(dialog, element), withdefault);
}
std::string THLCApplication::GetText(int dialog, int element, bool withdefault) const {
    // Unlike GetLine this passes the container's error text on when TopIndex names no valid line.
    return withDefault(ReadElementLine(dialog, element, elem(dialog, element).TopIndex),
                       withdefault);
}

void THLCApplication::SetCaption(int dialog, int element, const std::string& text) {
    THLCElement& e = elem(dialog, element);
    if (text.size() <= 24) {
        e.caption = text;
    } else {
        // Elements with too few lines get a block of four, and conpointer has to be set before the
        // writes below use it. Since linecap is then 4, the next long caption reuses the block.
        if (e.linecap < 4) {
            e.linecap = 4;
            e.conpointer = ReserveTextSlots(4);
        }
        e.caption = kScon;
        int line = 0;
        for (std::size_t at = 0; at < text.size(); at += kChunk, ++line)
            WriteElementLine(text.substr(at, kChunk), dialog, element, line);
        // Without the end mark ReadCaption would run on into lines left over from a longer
        // caption.
        WriteElementLine(std::string(kSconError), dialog, element, line);
    }
    if (e.kind == ekSpecial && e.style == 8) {
        e.width = RoundInt(textwidth(text) * 11.5 * e.scale + 83);
        if (e.width <= 140) e.width = 140;
    }
}

namespace {
void setLongText(THLCApplication& app, TShortString<24>& field, int dialog, int element,
                 const std::string& text) {
    // Unlike SetCaption this reserves no slots and writes no end mark: the text goes into lines
    // the element already has.
    if (text.size() <= 24) {
        field = text;
        return;
    }
    field = kScon;
    int line = 1;
    for (std::size_t at = 0; at < text.size(); at += kChunk, ++line)
        app.WriteElementLine(text.substr(at, kChunk), dialog, element, line);
}
}  // namespace

void THLCApplication::SetHint(int dialog, int element, const std::string& text) {
    setLongText(*this, elem(dialog, element).hint, dialog, element, text);
}
void THLCApplication::SetHighlight(int dialog, int element, const std::string& text) {
    setLongText(*this, elem(dialog, element).highlight, dialog, element, text);
}
void THLCApplication::ChangeCaption(int dialog, int element, const std::string& text) {
    // Touches the record only: no container lines are written and a style 8 element keeps its
    // width.
    elem(dialog, element).caption = text;
}

// Works on the dialog in createin. Mode -1 inserts at the front, 0 appends, anything below -1
// overwrites the last line, and a positive mode writes that line of the second set without
// changing Stringscount.
void THLCApplication::AddString(int element, const std::string& text, int mode) {
    THLCElement& e = elem(createin, element);
    if (mode == -1) {
        int n = e.Stringscount + 1;
        e.Stringscount = checked16(n);
        for (int g = n; g >= 1; --g)
            WriteElementLine(ReadElementLine(createin, element, g - 1), createin, element, g);
        WriteElementLine(text, createin, element, 1);
        e.scrollmax = e.Stringscount;
        return;
    }
    if (mode == 0) {
        e.Stringscount = checked16(e.Stringscount + 1);
        WriteElementLine(text, createin, element, e.Stringscount);
    } else if (mode < -1) {
        WriteElementLine(text, createin, element, e.Stringscount);
    } else {
        WriteElementLine(text, createin + 1000, element, mode);
    }
    // a long list divides its lines into rows of `columns`
    e.scrollmax = e.kind == ekLongList
                      ? checked16(e.Stringscount / (e.columns >= 1 ? e.columns : 1) - 2)
                      : e.Stringscount;
}

void THLCApplication::DelStrings(int dialog, int element, bool reset) {
    THLCElement& e = elem(dialog, element);
    if (reset) {
        e.TopIndex = e.SelIndex = e.viewchars = 0;
        // The arrows and the scroll bar of a list are children with indexes of their own, which
        // have to go back to 0 with it.
        if (e.kind == ekList) {
            THLCDialog& d = diags[dialog];
            for (int i = 1; i <= e.childcount; ++i) {
                THLCElement& c = d.el(e.children[i]);
                c.TopIndex = c.SelIndex = c.viewchars = 0;
            }
        }
    }
    e.scrollmax = 0;
    // Only the count drops; the old lines stay in their slots until they are written again.
    e.Stringscount = 0;
}

std::string THLCApplication::GetLine(int dialog, int element, int line) const {
    std::string s = ReadElementLine(dialog, element, line);
    // A line beyond the range and an empty line look the same to the caller.
    return isSconError(s) ? std::string() : s;
}

void THLCApplication::AbleChilds(int dialog, int element, bool flag) {
    THLCDialog& d = diags[dialog];
    THLCElement& e = d.el(element);
    for (int i = 1; i <= e.childcount; ++i) {
        int cid = e.children[i];
        THLCElement& c = d.el(cid);
        c.enabled = flagByte(flag);
        // The child itself follows flag, but everything below an unchecked check box is disabled
        // even when flag is true. Enabling a group therefore leaves the options of a switched-off
        // box disabled.
        if (c.childcount > 0) AbleChilds(dialog, cid, flag && !(c.kind == ekCheckBox && !c.checked));
    }
}

void THLCApplication::VsbChilds(int dialog, int element, bool flag) {
    THLCDialog& d = diags[dialog];
    THLCElement& e = d.el(element);
    for (int i = 1; i <= e.childcount; ++i) {
        int cid = e.children[i];
        THLCElement& c = d.el(cid);
        c.visible = flagByte(flag);
        // Child links must not form a circle, or this recursion would not end.
        if (c.childcount > 0) VsbChilds(dialog, cid, flag);
    }
}

void THLCApplication::ShowDialog(int dialog) {
    THLCDialog& d = diags[dialog];
    d.visible = 1;
    active = dialog;
    diags.current = dialog;
    if (!kbcboth) return;
    for (int i = 1; i <= d.count; ++i) {
        const THLCElement& e = d.el(i);
        if (!takesFocus(e.kind) || e.style == 9) continue;
        // With keyboard control already on, the first element that takes focus wins; otherwise
        // only an ekSpecial of style 8 can switch it on. Elements of style 9 are passed over in
        // both cases.
        if ((e.kind == ekSpecial && e.style == 8) || kcon) {
            kcon = true;
            kcEIndex = i;
            kcDIndex = dialog;
            d.hoverelement = static_cast<std::int16_t>(i);
            return;
        }
    }
}

// A dialog that is already open further down the caller chain is returned to, not stacked a second
// time: if 5 called 6 and 6 called 7, calling 5 hides 7 and 6.
void THLCApplication::CallDialog(int dialog) {
    THLCDialog& d = diags[dialog];
    int x = active;
    // The limit of 100 steps ends the walk should the caller links run in a circle.
    for (int steps = 0; steps < 100 && x != -1 && x != 0 && diags.exists(x) && diags[x].visible &&
                        x != dialog;
         ++steps)
        x = diags[x].caller;
    if (x == dialog && d.visible) {
        // each hide moves activity down the chain; a chain that does not lead to the
        // dialog (lastactive elsewhere) ends the unwinding instead of looping
        for (int steps = 0; active != dialog && steps < 100; ++steps) {
            if (!diags.exists(active)) break;
            // A keepopen dialog stops the unwinding; the wanted dialog is then called from it like
            // a new one.
            if (diags[active].keepopen) break;
            HideDialog(active);
        }
        if (active == dialog) return;
    }
    // Has to come before ShowDialog, which overwrites active.
    d.caller = checked16(active);
    ShowDialog(dialog);
}

void THLCApplication::HideDialog(int dialog) {
    THLCDialog& d = diags[dialog];
    d.visible = 0;
    int c = d.caller;
    if (c != -1) {
        active = c;
        diags.current = c;
        // Cleared so that hiding the dialog again does not activate the old caller a second time.
        d.caller = -1;
        kcon = false;
        if (kbcboth && diags.exists(c)) {
            kcDIndex = c;
            // Keyboard focus returns to the element that the caller last had as its hoverelement.
            kcEIndex = diags[c].hoverelement;
            kcon = true;
        }
        return;  // the caller takes over, on-top or not
    }
    // An on-top dialog that is active and still visible keeps its place. If the hidden dialog was
    // the active one, its visible flag is already 0 and lastactive takes over.
    if (diags.exists(active) && diags[active].visible && diags[active].ontop) return;
    active = lastactive;
    diags.current = lastactive;
}

// Changes the flag alone; active, diags.current and the caller link stay, unlike with ShowDialog
// and HideDialog.
void THLCApplication::VsbDialog(int dialog, int flag) { diags[dialog].visible = flag == 1 ? 1 : 0; }

void THLCApplication::InvsbDialog(int dialog) { diags[dialog].visible = 0; }

void THLCApplication::FadeStep(THLCFade& f, bool wanted, std::int32_t now) {
    f.target = flagByte(wanted);
    // previous holds the wish of the last call, so a fade starts only on the call where the wish
    // changes.
    if (wanted && !f.previous) {
        f.start = now;
        f.duration = kFadeMs;
        f.phase = 1;
    } else if (!wanted && f.previous) {
        f.start = now;
        f.duration = kFadeMs;
        f.phase = 2;
    }
    if (f.phase != 0) {
        // 50 ms into a fade of 200 ms t is 0.25, which gives alpha 0.25 when fading in and 0.75
        // when fading out.
        double t = f.duration > 0 ? static_cast<double>(now - f.start) / f.duration : 1.0;
        if (t < 0.0) t = 0.0;
        if (t > 1.0) t = 1.0;
        if (f.phase == 1) f.alpha = static_cast<float>(t);
        else if (f.phase == 2) f.alpha = static_cast<float>(1.0 - t);
        // Ends the phase after alpha has been set, so the last step still stores the final value.
        if (t > 0.99999) f.phase = 0;
    }
    f.previous = flagByte(wanted);
}

void THLCApplication::DialogBlendCheck() {
    // One time for the whole pass keeps a dialog and its elements in step.
    const std::int32_t now = GetTickCount();
    for (int i = 1; i <= diags.count; ++i) {
        THLCDialog& d = diags[i];
        // An on-top dialog is wanted only while it is active, others whenever they are used and
        // visible; a dialog named "#" is never wanted.
        bool wanted = !(d.name == "#") && (i == active || !d.ontop) && d.used && d.visible;
        FadeStep(d.fade, wanted, now);
        int n = d.count < kMaxElements ? d.count : kMaxElements;
        // Elements fade out with their dialog while their own visible flags stay, so they return
        // when it is shown again.
        for (int e = 1; e <= n; ++e) FadeStep(d.el(e).fade, d.el(e).visible && wanted, now);
    }
}

void THLCApplication::buttonup() {
    // with no pressed element there is nothing to release
    if (!diags.exists(diags.current)) return;
    THLCDialog& d = diags[diags.current];
    if (!d.hasElement(d.pressedelement)) return;
    // Only the state is reset; pressedelement keeps the id.
    d.el(d.pressedelement).state = 0;
}

}  // namespace hlc
