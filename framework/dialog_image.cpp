// Serializer and validator of the raw dialog record.
#include "framework/dialog_image.h"

#include <cmath>
#include <vector>

namespace hlc {

namespace {

// Turns a dialog record into a byte image of fixed size and back, field by field, so the file does
// not depend on how the compiler lays out the structs. The put helpers and the get helpers mirror
// each other call for call, and a change to one side needs the same change on the other.
// readDialogImage tests the length, reads the whole record into the caller's dialog and only then
// checks the values, because many limits depend on the element count, which comes after the
// elements.
template <std::size_t N>
void putString(ByteWriter& w, const TShortString<N>& s) {
    w.u8(s.len);
    // All N characters are written whatever the length, so the fields behind a string keep their
    // offsets.
    w.bytes(s.chars, N);
}

template <std::size_t N>
void getString(ByteReader& r, TShortString<N>& s) {
    // The length byte is stored as it comes; the valid() tests on the texts run only after the
    // whole record is read.
    s.len = r.u8();
    r.bytes(s.chars, N);
}

void pad(ByteWriter& w, std::size_t n) {
    // Gaps are filled with zeros, so they never carry stray memory into the image.
    for (std::size_t i = 0; i < n; ++i) w.u8(0);
}

void skip(ByteReader& r, std::size_t n) { r.seek(r.pos() + n); }

void putFade(ByteWriter& w, const THLCFade& f) {
    w.u8(f.previous);
    w.u8(f.target);
    // Two bytes of filling put duration at offset 4 and make the fade 20 bytes long.
    pad(w, 2);
    w.i32(f.duration);
    w.i32(f.start);
    w.i32(f.phase);
    w.f32(f.alpha);
}

void getFade(ByteReader& r, THLCFade& f) {
    f.previous = r.u8();
    f.target = r.u8();
    skip(r, 2);
    f.duration = r.i32();
    f.start = r.i32();
    f.phase = r.i32();
    f.alpha = r.f32();
}

void putElement(ByteWriter& w, const THLCElement& e) {
    w.u8(e.kind);
    pad(w, 1);
    w.i16(e.x);
    w.i16(e.y);
    w.u8(e.enabled);
    w.u8(e.visible);
    putString(w, e.caption);
    putString(w, e.hint);
    putString(w, e.highlight);
    pad(w, 1);
    w.i16(e.state);
    w.i16(e.page);
    w.i16(e.lineheight);
    pad(w, 2);
    w.i32(e.width);
    w.i32(e.height);
    w.i32(e.dragvalue);
    w.f32(e.shift);
    pad(w, 4);
    w.u8(e.checked);
    w.u8(e.active);
    w.i16(e.SelIndex);
    w.i16(e.TopIndex);
    w.i16(e.viewlines);
    w.i16(e.viewchars);
    w.i16(e.maxlen);
    w.i16(e.dragmark);
    w.i16(e.columns);
    w.f32(e.anim);
    w.f32(e.scale);
    w.i16(e.parent);
    // The cast keeps the bits, so a child id of -1 is written as 255 and i8() reads it back as -1.
    for (std::int8_t c : e.children) w.u8(static_cast<std::uint8_t>(c));
    w.u8(static_cast<std::uint8_t>(e.childcount));
    pad(w, 1);
    w.i32(e.conpointer);
    w.i16(e.linecap);
    w.u8(e.hlset);
    pad(w, 1);
    w.i16(e.Stringscount);
    pad(w, 6);
    w.i16(e.scrollmax);
    w.i16(e.Ti);
    w.u8(e.style);
    pad(w, 7);
    pad(w, 8);  // paintcall
    putFade(w, e.fade);
    w.i32(e.origx);
    w.i32(e.origwidth);
    pad(w, 4);
}

void getElement(ByteReader& r, THLCElement& e) {
    e.kind = r.u8();
    skip(r, 1);
    e.x = r.i16();
    e.y = r.i16();
    e.enabled = r.u8();
    e.visible = r.u8();
    getString(r, e.caption);
    getString(r, e.hint);
    getString(r, e.highlight);
    skip(r, 1);
    e.state = r.i16();
    e.page = r.i16();
    e.lineheight = r.i16();
    skip(r, 2);
    e.width = r.i32();
    e.height = r.i32();
    e.dragvalue = r.i32();
    e.shift = r.f32();
    skip(r, 4);
    e.checked = r.u8();
    e.active = r.u8();
    e.SelIndex = r.i16();
    e.TopIndex = r.i16();
    e.viewlines = r.i16();
    e.viewchars = r.i16();
    e.maxlen = r.i16();
    e.dragmark = r.i16();
    e.columns = r.i16();
    e.anim = r.f32();
    e.scale = r.f32();
    e.parent = r.i16();
    for (std::int8_t& c : e.children) c = r.i8();
    e.childcount = r.i8();
    skip(r, 1);
    e.conpointer = r.i32();
    e.linecap = r.i16();
    e.hlset = r.u8();
    skip(r, 1);
    e.Stringscount = r.i16();
    skip(r, 6);
    e.scrollmax = r.i16();
    e.Ti = r.i16();
    e.style = r.u8();
    skip(r, 7);
    skip(r, 8);  // paintcall: the live element keeps its callback
    getFade(r, e.fade);
    e.origx = r.i32();
    e.origwidth = r.i32();
    skip(r, 4);
}

bool finite(float f) { return std::isfinite(f); }

// Both sides are compared instead of taking an absolute value, which the lowest int32 does not
// have. The limits themselves are allowed.
bool within(long v, long limit) { return v >= -limit && v <= limit; }

// Like the other checks it answers an empty text when all is well, otherwise the reason, which the
// caller puts behind its own prefix.
std::string checkFade(const THLCFade& f) {
    if (f.phase < 0 || f.phase > 2) return "fade phase " + std::to_string(f.phase);
    if (f.duration < 0) return "fade duration " + std::to_string(f.duration);
    if (!finite(f.alpha)) return "fade alpha";
    return {};
}

std::string checkElement(const THLCDialog& d, int id, const DialogImageLimits& lim) {
    const THLCElement& e = d.el(id);
    const std::string at = "element " + std::to_string(id) + ": ";
    if (e.kind >= kElementKindCount) return at + "kind " + std::to_string(e.kind);
    if (!e.caption.valid() || !e.hint.valid() || !e.highlight.valid()) return at + "text length";
    // This must come before the loop below, which uses childcount as its bound into the children
    // array.
    if (e.childcount < 0 || e.childcount > kMaxChildren)
        return at + "child count " + std::to_string(e.childcount);
    for (int c = 1; c <= e.childcount; ++c)
        if (e.children[c] < 1 || e.children[c] > d.count || e.children[c] == id)
            return at + "child id " + std::to_string(e.children[c]);
    if (e.parent < 0 || e.parent > d.count) return at + "parent " + std::to_string(e.parent);
    if (e.linecap < 0 || e.linecap > 2000) return at + "linecap " + std::to_string(e.linecap);
    // An element without slots has both fields at 0. Otherwise conpointer must lie inside the
    // container and stay at least 1 after linecap is taken off: 50 with linecap 49 passes, 50 with
    // linecap 50 is refused.
    const bool noSlots = e.conpointer == 0 && e.linecap == 0;
    if (!noSlots && (e.conpointer < 1 || e.conpointer >= lim.slotcount || e.conpointer - e.linecap < 1))
        return at + "conpointer " + std::to_string(e.conpointer);
    if (e.Stringscount < 0) return at + "line count " + std::to_string(e.Stringscount);
    if (e.lineheight < 0 || e.columns < 0) return at + "list geometry";
    if (!within(e.x, kMaxDialogPlace) || !within(e.y, kMaxDialogPlace))
        return at + "position " + std::to_string(e.x) + ", " + std::to_string(e.y);
    if (!within(e.width, kMaxDialogExtent) || !within(e.height, kMaxDialogExtent))
        return at + "size " + std::to_string(e.width) + " x " + std::to_string(e.height);
    // the bars and inputs keep pointer offsets and thumb sizes in these
    for (long v : {long(e.dragvalue), long(e.dragmark), long(e.viewchars)})
        if (!within(v, kMaxDialogExtent)) return at + "bar geometry " + std::to_string(v);
    // The negated comparison also catches NaN, for which every ordering test is false; a plain
    // "greater than" would let it past this line.
    if (!(std::fabs(e.scale) <= kMaxElementScale)) return at + "scale";
    if (!finite(e.shift) || !finite(e.anim) || !finite(e.scale)) return at + "a float field";
    if (std::string f = checkFade(e.fade); !f.empty()) return at + f;
    return {};
}

// Child links must form a forest: the child-tree walks recurse along them.
bool childLinksAreAcyclic(const THLCDialog& d) {
    // Element ids start at 1, hence the extra entry. The walk keeps its own stack, so a long chain
    // of children cannot exhaust the call stack.
    std::vector<int> colour(static_cast<std::size_t>(d.count) + 1, 0);  // 0 new, 1 open, 2 done
    std::vector<std::pair<int, int>> stack;
    // Each id serves as a root if still new, since the members of a cycle may not be reachable
    // from any element outside it.
    for (int root = 1; root <= d.count; ++root) {
        if (colour[static_cast<std::size_t>(root)] != 0) continue;
        stack.push_back({root, 0});
        colour[static_cast<std::size_t>(root)] = 1;
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            const THLCElement& e = d.el(node);
            if (next < e.childcount) {
                // next is advanced before the push below, because push_back may move the vector's
                // storage and leave node and next dangling.
                int c = e.children[++next];
                int& cc = colour[static_cast<std::size_t>(c)];
                // An open child is an ancestor on the current path: with 1 to 2, 2 to 3 and 3 to
                // 1, element 3 finds 1 still open. A child already done closes no cycle and is
                // passed over.
                if (cc == 1) return false;
                if (cc == 0) {
                    cc = 1;
                    stack.push_back({c, 0});
                }
            } else {
                colour[static_cast<std::size_t>(node)] = 2;
                stack.pop_back();
            }
        }
    }
    return true;
}

}  // namespace

Bytes dialogImage(const THLCDialog& d) {
    ByteWriter w;
    w.u8(d.used);
    w.u8(d.visible);
    w.i16(d.x);
    w.i16(d.y);
    w.i16(d.width);
    w.i16(d.height);
    pad(w, 2);
    for (float c : d.colour) w.f32(c);
    pad(w, 4);
    // The whole array is written, not just the first count elements, which keeps the image at one
    // size.
    for (const THLCElement& e : d.elements) putElement(w, e);
    w.i16(d.count);
    w.i16(d.editelement);
    w.i16(d.pressedelement);
    w.i16(d.hoverelement);
    w.u8(d.resetflag);
    w.u8(d.ontop);
    w.i16(d.caller);
    putString(w, d.name);
    pad(w, 1);
    w.i16(d.texture);
    w.u8(d.framed);
    w.u8(d.keepopen);
    w.i16(d.style);
    putFade(w, d.fade);
    w.i32(d.origx);
    w.i32(d.origwidth);
    pad(w, 4);
    return std::move(w.out());
}

std::string readDialogImage(const Bytes& image, const DialogImageLimits& lim, THLCDialog& d) {
    if (image.size() != kDialogRecordSize)
        return "the record has " + std::to_string(image.size()) + " bytes, not " +
               std::to_string(kDialogRecordSize);
    // From here on the caller's dialog is overwritten even if the record is refused later; a wrong
    // length leaves it untouched.
    d = zeroDialog();
    ByteReader r(image);
    d.used = r.u8();
    d.visible = r.u8();
    d.x = r.i16();
    d.y = r.i16();
    d.width = r.i16();
    d.height = r.i16();
    skip(r, 2);
    for (float& c : d.colour) c = r.f32();
    skip(r, 4);
    for (THLCElement& e : d.elements) getElement(r, e);
    d.count = r.i16();
    d.editelement = r.i16();
    d.pressedelement = r.i16();
    d.hoverelement = r.i16();
    d.resetflag = r.u8();
    d.ontop = r.u8();
    d.caller = r.i16();
    getString(r, d.name);
    skip(r, 1);
    d.texture = r.i16();
    d.framed = r.u8();
    d.keepopen = r.u8();
    d.style = r.i16();
    getFade(r, d.fade);
    d.origx = r.i32();
    d.origwidth = r.i32();
    skip(r, 4);
    // The position test also fails if the reads above no longer add up to the record size, for
    // example after a field is added.
    if (!r.ok() || r.pos() != kDialogRecordSize) return "the record is cut short";

    // The count is checked first because it bounds the element references, the child and parent
    // ids and the cycle walk below.
    if (d.count < 0 || d.count > kMaxElements) return "element count " + std::to_string(d.count);
    for (std::int16_t v : {d.editelement, d.pressedelement, d.hoverelement})
        if (v < 0 || v > d.count) return "element reference " + std::to_string(v);
    if (d.caller != -1 && (d.caller < 1 || d.caller > lim.dialogcount))
        return "caller " + std::to_string(d.caller);
    if (!d.name.valid()) return "name length";
    if (!within(d.x, kMaxDialogPlace) || !within(d.y, kMaxDialogPlace))
        return "position " + std::to_string(d.x) + ", " + std::to_string(d.y);
    if (!within(d.width, kMaxDialogExtent) || !within(d.height, kMaxDialogExtent))
        return "size " + std::to_string(d.width) + " x " + std::to_string(d.height);
    for (float c : d.colour)
        if (!finite(c)) return "colour";
    if (std::string f = checkFade(d.fade); !f.empty()) return f;
    // These checks must finish before the cycle walk, which uses child counts and child ids as
    // indexes without testing them again.
    for (int id = 1; id <= d.count; ++id)
        if (std::string why = checkElement(d, id, lim); !why.empty()) return why;
    if (!childLinksAreAcyclic(d)) return "child links form a cycle";
    return {};
}

}  // namespace hlc
