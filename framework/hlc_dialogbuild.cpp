// Dialog construction: dialogs, elements with their per-kind defaults and automatic
// children, special elements, child links, paint callbacks and the string-container lines.
#include <cstring>

#include "framework/hlc_application.h"
#include "platform/rounding.h"

namespace hlc {

// Builds dialogs and their elements, links elements into parent and child trees, and reads and
// writes the text lines kept in scon. Creating a dialog points createin at it; the object calls
// then append to that dialog, and AddBaby and AddChild look up their ids there too, so SetCreateIn
// has to come first when an older dialog is extended. Some kinds create their own arrows, scroll
// bars and text fields as children through the same calls. Paint callbacks are held outside the
// element records, in paintcalls_.
float THLCApplication::textwidth(const std::string& text) const {
    if (textwidthhook) return textwidthhook(text);
    return charwidth(text, false);
}

int THLCApplication::CreateCustomDialog(int x, int y, int width, int height, int ontop,
                                        const std::string& name, int framed, int style,
                                        const std::string& picture, double scale) {
    // The narrowing runs before diags.add(), so a value that checked16 rejects leaves no
    // half-filled dialog behind.
    std::int16_t x16 = checked16(x), y16 = checked16(y), w16 = checked16(width),
                 h16 = checked16(height), style16 = checked16(style);
    int id = diags.add();
    // Must be set before the title label below is created, because CreateCustomObject appends to
    // diags[createin].
    createin = id;
    THLCDialog& d = diags[id];
    d.used = 1;
    d.visible = 0;
    d.x = x16;
    d.y = y16;
    d.width = w16;
    d.height = h16;
    d.colour = appoptions.borderoben;
    d.editelement = d.pressedelement = d.hoverelement = 0;
    d.resetflag = 0;
    d.ontop = static_cast<std::uint8_t>(ontop);
    // -1 stands for "no caller"; HideDialog tests for it before handing activity back.
    d.caller = -1;
    d.name = name;
    d.framed = static_cast<std::uint8_t>(framed);
    d.style = style16;
    d.keepopen = 0;
    if (!picture.empty()) d.texture = 0;
    // The title label becomes element 1, which SetNewDialog relies on when it rescales. At scale
    // 1.5 it sits at y = 0.5 * 20 = 10 with a text scale of 1.425. An empty name, "h" or a name
    // starting with '#' gets no label, so the caller's first element is then number 1.
    if (!name.empty() && name != "h" && name[0] != '#')
        CreateCustomObject(ekLabel, 0, RoundInt((scale - 1.0) * 20.0), name, width, 32, 1.0,
                           0.95 * scale);
    return id;
}

int THLCApplication::CreateCapDialog(int preset, const std::string& caption) {
    if (preset == 0) return CreateCustomDialog(300, 80, 220, 410, 1, caption, 1, 0, "", 1.0);
    return CreateCustomDialog(80, 50, 640, 500, 1, caption, 1, 0, "", 1.0);
}

int THLCApplication::CreateDialog(int preset) { return CreateCapDialog(preset, ""); }

void THLCApplication::SetNewDialog(int dialog, int style, const std::string& picture, double scale,
                                   int framed) {
    THLCDialog& d = diags[dialog];
    d.style = checked16(style);
    // Without a picture only the style changes; scale and framed are ignored.
    if (picture.empty()) return;
    d.texture = 0;
    d.framed = static_cast<std::uint8_t>(framed);
    // At scale 1.5 c is 6: element 1 moves down by 9 and the others by 6. The shift is added to
    // the current positions, so it reaches only elements that already exist, and a second call
    // moves them again.
    int c = RoundInt((scale - 1.0) * 12.0);
    if (d.count >= 1) {
        d.el(1).scale = static_cast<float>(scale);
        d.el(1).y = checked16(d.el(1).y + RoundInt(c * 1.5));
    }
    for (int e = 2; e <= d.count; ++e) d.el(e).y = checked16(d.el(e).y + c);
}

void THLCApplication::SetCreateIn(int dialog) {
    (void)diags[dialog];
    createin = dialog;
}

namespace {

// The next element of a dialog; the count grows only once the id is known to be valid.
THLCElement& newElement(THLCDialog& d, int& id) {
    id = d.count + 1;
    THLCElement& e = d.el(id);
    // Clears whatever the slot held before; the create methods rely on zero for fields they do not
    // set, such as childcount, parent and page.
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    d.count = static_cast<std::int16_t>(id);
    return e;
}

}  // namespace

// A width or height of -1 asks for the default of the kind where there is one, and the meaning of
// param changes with the kind: a look flag, a shift, a line count or a column count.
int THLCApplication::CreateCustomObject(int kind, int x, int y, const std::string& caption,
                                        int width, int height, double param, double scale) {
    THLCDialog& d = diags[createin];
    if (kind < 0 || kind > 255) throwRangeError(kind, 0, 255);
    std::int16_t x16 = checked16(x), y16 = checked16(y);
    int id = 0;
    THLCElement& e = newElement(d, id);
    e.kind = static_cast<std::uint8_t>(kind);
    e.linecap = static_cast<std::int16_t>(lineCapacity(kind));
    // Slots are reserved before SetCaption runs, since a caption of more than 24 characters is
    // written into the element's lines.
    e.conpointer = ReserveTextSlots(e.linecap);
    // The caption "highlight" also acts as a switch: with hlset on, LoadFromText accepts only
    // lines up to half of linecap.
    e.hlset = caption == "highlight" ? 1 : 0;
    e.x = x16;
    e.y = y16;
    e.visible = 1;
    e.enabled = 1;
    e.shift = 0.05f;
    e.scale = static_cast<float>(scale);
    e.anim = -100.0f;
    // The fade starts as already completed: FadeStep finds previous at 1 and begins no fade-in if
    // the element is wanted at its first check.
    e.fade.previous = 1;
    e.fade.target = 1;
    e.fade.alpha = 1.0f;
    SetCaption(createin, id, caption);

    const bool lookflag = param == 1.0;
    switch (kind) {
        case ekFrame:
        case ekPages:
            e.width = width != -1 ? width : 100;
            e.height = height != -1 ? height : 100;
            e.TopIndex = lookflag ? 1 : 0;
            e.shift = 0.0f;
            if (kind == ekPages) {
                e.viewlines = 2;
                e.Ti = checked16(RoundInt(param));
            }
            break;
        case ekLabel:
        case ekText:
            e.width = RoundInt(SafeDiv(width != -1 ? width : 58, fratio));
            e.height = height != -1 ? height : 17;
            e.TopIndex = lookflag ? 1 : 0;
            e.shift = 0.0f;
            break;
        case ekButton:
            e.width = width != -1 ? width : 140;
            e.height = height != -1 ? height : 36;
            // 0 keeps the 0.05 set above, -1 means no shift, and any other value is the shift
            // itself. The -1 test comes second because the first line has just stored -1.
            if (param != 0.0) e.shift = static_cast<float>(param);
            if (param == -1.0) e.shift = 0.0f;
            break;
        case ekEdit:
            e.width = width != -1 ? width : 200;
            e.height = 26;
            e.shift = 0.015f;
            e.SelIndex = 0;
            // The default width gives 200 / 13 = 15 viewchars. The height argument does not set
            // the height here, which is fixed at 26, but goes into Ti.
            e.viewchars = checked16(e.width / 13);
            e.viewlines = param == 0.0 ? 20 : checked16(RoundInt(param));
            e.Ti = checked16(height);
            e.TopIndex = 0;
            e.maxlen = e.viewlines;
            break;
        case ekSpecial:
            if (width != -1) e.width = width;
            // A height of 0 or -1 makes the element square, so width 40 with height 0 gives 40 by
            // 40, while Ti keeps the raw argument.
            e.height = (height == 0 || height == -1) ? e.width : height;
            e.Ti = checked16(height);
            if (param != 0.0) e.shift = static_cast<float>(param);
            if (param == -1.0) e.shift = 0.0f;
            break;
        case ekCheckBox:
            // The width argument is ignored: a textwidth of 10 gives 115 + 42 = 157.
            e.width = RoundInt(textwidth(caption) * 11.5 + 42);
            e.height = height != -1 ? height : 26;
            e.checked = 0;
            e.shift = 0.015f;
            break;
        case ekList:
        case ekTextBox:
        case ekLongList:
        case ekChooser:
            e.width = width != -1 ? width : 200;
            e.height = height != -1 ? height : 128;
            e.lineheight = scale > 0.9 ? 24 : 19;
            // With the default height 128 / 24 gives 5 full lines, or 128 / 19 = 6 at a scale of
            // 0.9 or less.
            e.viewlines = kind == ekChooser ? 1 : checked16(e.height / e.lineheight);
            e.shift = 0.015f;
            e.columns = (kind == ekList || kind == ekChooser) ? 1 : checked16(RoundInt(param));
            break;
        case ekArrow:
            e.width = 25;
            e.height = 25;
            e.shift = 0.01f;
            break;
        // Both scroll kinds store the given height as it is; -1 is not replaced by a default.
        case ekVScroll:
            e.width = 25;
            e.height = height;
            e.shift = 0.01f;
            break;
        case ekHScroll:
            e.width = width;
            e.height = height;
            e.shift = 0.01f;
            break;
        default:
            e.width = 0;
            e.height = 0;
            break;
    }

    // automatic children; the element's values are read once, later creations may not move it
    const int ex = e.x, ey = e.y, ew = e.width, eh = e.height;
    // The creation calls below run this method again, but for kinds without automatic children, so
    // the nesting ends there. HorList3 gets the text field alone, HorList2 has arrows on the
    // text's own row, and any other caption puts the arrows and a scroll bar 28 lower.
    if (kind == ekChooser) {
        if (caption == "HorList3") {
            AddChild(id, CreateSpecialObject(ekSpecial, ex + 32, ey, ew - 23, 25, 0, "ListText"));
        } else if (caption == "HorList2") {
            AddChild(id, CreateObject(ekArrow, ex + 6, "Left", ey));
            int r = CreateObject(ekArrow, ex + ew + 6, "Right", ey);
            // Left and Right are both ekArrow; checked = 1 marks the second of the pair, as it
            // does for Down in the lists.
            d.el(r).checked = 1;
            AddChild(id, r);
            AddChild(id, CreateSpecialObject(ekSpecial, ex + 35, ey, ew - 29, 25, 0, "ListText"));
        } else {
            AddChild(id, CreateObject(ekArrow, ex + 6, "Left", ey + 28));
            int r = CreateObject(ekArrow, ex + ew + 6, "Right", ey + 28);
            d.el(r).checked = 1;
            AddChild(id, r);
            AddChild(id, CreateCustomObject(ekHScroll, ex + 34, ey + 28, "LeftRight", ew - 30, eh + 4,
                                            0.0, 1.0));
            AddChild(id,
                     CreateSpecialObject(ekSpecial, ex + 36, ey, ew - 30, eh + 4, 0, "ListText"));
        }
    } else if (kind == ekList || kind == ekLongList) {
        AddChild(id, CreateObject(ekArrow, ex + ew, "Up", ey + 2));
        // For a height of 128 the up arrow covers 2 to 27, the scroll bar 28 to 98 and the down
        // arrow 101 to 126, counted from ey, so the three do not overlap.
        int down = CreateObject(ekArrow, ex + ew, "Down", ey + eh - 27);
        d.el(down).checked = 1;
        AddChild(id, down);
        AddChild(id, CreateCustomObject(ekVScroll, ex + ew + 2, ey + 28, "UpDown", 26, eh - 58, 0.0,
                                        1.0));
    }
    return id;
}

// Mind the argument order: y comes last, after the caption.
int THLCApplication::CreateObject(int kind, int x, const std::string& caption, int y) {
    return CreateCustomObject(kind, x, y, caption, -1, -1, 0.0, 1.0);
}

// Reserves no text slots, so linecap stays 0 until SetCaption meets a long caption and reserves
// four. No automatic children are made.
int THLCApplication::CreateSpecialObject(int kind, int x, int y, int width, int height, int style,
                                         const std::string& caption) {
    THLCDialog& d = diags[createin];
    if (kind < 0 || kind > 255) throwRangeError(kind, 0, 255);
    if (style < 0 || style > 255) throwRangeError(style, 0, 255);
    std::int16_t x16 = checked16(x), y16 = checked16(y);
    int id = 0;
    THLCElement& e = newElement(d, id);
    e.kind = static_cast<std::uint8_t>(kind);
    e.x = x16;
    e.y = y16;
    e.visible = 1;
    e.enabled = 1;
    e.shift = 0.05f;
    e.style = static_cast<std::uint8_t>(style);
    e.scale = 1.0f;
    // the fade record stays zero: the element fades in the first time its dialog shows
    SetCaption(createin, id, caption);
    if (kind == ekSpecial) {
        if (style == 12) {
            e.width = e.height = 22;
            e.Ti = 0;
            e.shift = 0.01f;
        } else if (style == 7) {
            e.width = width;
            e.height = height;
            e.shift = 0.0001f;
        } else if (caption != "ListText" && style != 2) {
            e.width = e.height = 22;
            e.shift = 0.005f;
        } else {
            e.width = width;
            e.height = height;
            e.shift = 0.01f;
            e.Ti = -1;
        }
    }
    return id;
}

int THLCApplication::CreateCustomSpecialObject(int kind, int x, int y, int width, int height,
                                               int style, const std::string& caption,
                                               const std::string& /*picture*/, int p1, int p2,
                                               int p3, int p4, double scale) {
    // Checked before the creation, so a rejected style leaves no element behind.
    if (style < 0 || style > 255) throwRangeError(style, 0, 255);
    // p2 widens the element to the left while the right edge stays: x 100, width 50 and p2 10 give
    // x 90 and width 60, both ending at 150.
    int id = CreateCustomObject(kind, x - p2, y, caption, width + p2, height, 0.04, 1.0);
    THLCElement& e = elem(createin, id);
    // SetCaption could not size this element, because style was still 0 when it ran, so its
    // formula is applied here. A textwidth of 10 at scale 1 gives 115 + 83 = 198; short texts are
    // raised to 140.
    if (style == 8) {
        e.x = checked16(e.x - 15);
        e.width = RoundInt(textwidth(caption) * 11.5 * scale + 83);
        if (e.width < 140) e.width = 140;
    }
    e.viewchars = checked16(p1);
    e.viewlines = checked16(p2);
    e.SelIndex = checked16(p3);
    e.TopIndex = checked16(p4);
    e.scale = static_cast<float>(scale);
    e.style = static_cast<std::uint8_t>(style);
    if (style == 9) e.shift = static_cast<float>(p1 / 100.0);
    return id;
}

// Enters the child in the parent's list only; the child's own parent field stays as it was, which
// is the difference from AddChild.
void THLCApplication::AddBaby(int parent, int child) {
    THLCDialog& d = diags[createin];
    THLCElement& p = d.el(parent);
    if (child < 1 || child > kMaxElements) throwRangeError(child, 1, kMaxElements);
    int slot = p.childcount + 1;
    p.children[slot] = checked8(child);  // a 81st child is a range error
    // Written last, so a child that checked8 or the slot rejects does not count. Slots start at 1,
    // and loops over children run from 1 to childcount.
    p.childcount = static_cast<std::int8_t>(slot);
}

void THLCApplication::AddChild(int parent, int child) {
    AddBaby(parent, child);
    diags[createin].el(child).parent = checked16(parent);
}

void THLCApplication::SetPaintCall(int dialog, int element, THLCPaintCall call) {
    (void)elem(dialog, element);
    // Dialog 3, element 5 gives key 773; keys stay distinct as long as element ids are below 256.
    paintcalls_[static_cast<long>(dialog) * 256 + element] = std::move(call);
}

const THLCApplication::THLCPaintCall* THLCApplication::paintcall(int dialog, int element) const {
    auto it = paintcalls_.find(static_cast<long>(dialog) * 256 + element);
    // A stored but empty callback counts as none, so passing an empty call to SetPaintCall
    // switches the painting off.
    return it != paintcalls_.end() && it->second ? &it->second : nullptr;
}

std::string THLCApplication::ReadElementLine(int dialog, int element, int line) const {
    // Adding 1000 to the dialog id selects the second set of lines: 1005 means dialog 5 with set
    // 1.
    int set = dialog >= 1000 ? 1 : 0;
    const THLCElement& e = elem(dialog - 1000 * set, element);
    std::int32_t slot = line >= 0 ? scon.elementSlot(e, textIndex(e, line, set)) : 0;
    // A line without a slot is answered with kSconError instead of an exception; loops over long
    // texts use that answer as their end.
    if (slot == 0) return std::string(kSconError);
    return scon.ReadSlot(slot);
}

void THLCApplication::WriteElementLine(const std::string& text, int dialog, int element, int line) {
    int set = dialog >= 1000 ? 1 : 0;
    int id = dialog - 1000 * set;
    const THLCElement& e = elem(id, element);
    std::int32_t slot = line >= 0 ? scon.elementSlot(e, textIndex(e, line, set)) : 0;
    // Without a slot the text is dropped and the failure goes to exceptme, so the caller gets no
    // result to test.
    if (slot == 0) {
        exceptme("HLCStringContainer Error: \rOverflow at d" + std::to_string(id) + ".e" +
                 std::to_string(element) + ".i" + std::to_string(e.conpointer));
        return;
    }
    scon.WriteSlot(slot, text);
}

}  // namespace hlc
