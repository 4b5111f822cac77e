// Dialog, element and fade records, the dialog list and the string container.
// The records are plain data whose layout is the raw dialog-record file's; the paint
// callbacks of custom elements live beside them (THLCApplication), not in them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/checked_array.h"
#include "platform/fixed_string.h"

namespace hlc {

// The 16-bit fields take only values that fit; anything else is a range error.
std::int16_t checked16(long v);
std::int8_t checked8(long v);

enum THLCElementKind : std::uint8_t {
    ekButton = 0,
    ekLabel = 1,
    ekText = 2,
    ekUnused3 = 3,
    ekCheckBox = 4,
    ekGroup = 5,
    ekCustom = 6,
    ekArrow = 7,
    ekVScroll = 8,
    ekHScroll = 9,
    ekSpecial = 10,
    ekUnused11 = 11,
    ekEdit = 12,
    ekList = 13,
    ekTextBox = 14,
    ekLongList = 15,
    ekLongText = 16,
    ekChooser = 17,
    ekFrame = 18,
    ekPages = 19,
};
inline constexpr int kElementKindCount = 20;

inline constexpr int kMaxElements = 125;
inline constexpr int kMaxChildren = 80;
inline constexpr int kFadeMs = 350;

// The marker of a text kept in the string container, and the container's error text,
// which is also the terminator of a long caption.
inline constexpr std::string_view kScon = "@scon";
inline constexpr std::string_view kSconError = "_hlc-stringcontainer error: invalid conpointer";
inline constexpr std::string_view kSconErrorPrefix = "_hlc-stringcontainer";  // 20 characters

// Whether a text read from the container is its error text (or a long caption's end).
inline bool isSconError(std::string_view s) { return s.substr(0, 20) == kSconErrorPrefix; }

// Line capacity (linecap) of a kind at creation.
int lineCapacity(int kind);
// Kinds that ShowDialog and the mouse-over hand the keyboard focus to.
bool takesFocus(int kind);

// Layout (20 bytes): 0 previous, 1 target, 2 unused(2), 4 duration, 8 start, 12 phase, 16 alpha.
struct THLCFade {
    std::uint8_t previous;
    std::uint8_t target;
    std::uint8_t unused2[2];
    std::int32_t duration;  // ms
    std::int32_t start;     // tick count
    std::int32_t phase;     // 0 none, 1 fading in, 2 fading out
    float alpha;
};
static_assert(sizeof(THLCFade) == 20);
static_assert(offsetof(THLCFade, duration) == 4 && offsetof(THLCFade, start) == 8);
static_assert(offsetof(THLCFade, phase) == 12 && offsetof(THLCFade, alpha) == 16);

// Element record, 288 bytes; the offsets below are those of the raw dialog-record file.
struct THLCElement {
    std::uint8_t kind;          // 0
    std::uint8_t unused1;       // 1
    std::int16_t x, y;          // 2, 4
    std::uint8_t enabled;       // 6
    std::uint8_t visible;       // 7
    TShortString<24> caption;   // 8   "@scon" when kept in the container
    TShortString<24> hint;      // 33
    TShortString<24> highlight; // 58
    std::uint8_t unused83;      // 83
    std::int16_t state;         // 84  0 normal, 1 over, 2 pressed
    std::int16_t page;          // 86
    std::int16_t lineheight;    // 88
    std::uint8_t unused90[2];   // 90
    std::int32_t width;         // 92
    std::int32_t height;        // 96
    std::int32_t dragvalue;     // 100
    float shift;                // 104
    std::uint8_t unused108[4];  // 108
    std::uint8_t checked;       // 112
    std::uint8_t active;        // 113
    std::int16_t SelIndex;      // 114
    std::int16_t TopIndex;      // 116
    std::int16_t viewlines;     // 118
    std::int16_t viewchars;     // 120
    std::int16_t maxlen;        // 122
    std::int16_t dragmark;      // 124
    std::int16_t columns;       // 126
    float anim;                 // 128
    float scale;                // 132
    std::int16_t parent;        // 136
    TArray1<std::int8_t, kMaxChildren> children;  // 138
    std::int8_t childcount;     // 218
    std::uint8_t unused219;     // 219
    std::int32_t conpointer;    // 220 base slot in the string container
    std::int16_t linecap;       // 224 highest valid text index
    std::uint8_t hlset;         // 226 two interleaved text sets per line
    std::uint8_t unused227;     // 227
    std::int16_t Stringscount;  // 228
    std::uint8_t unused230[6];  // 230
    std::int16_t scrollmax;     // 236
    std::int16_t Ti;            // 238
    std::uint8_t style;         // 240
    std::uint8_t unused241[7];  // 241
    std::uint8_t paintcall[8];  // 248 always zero here: callbacks sit in a side table
    THLCFade fade;              // 256
    std::int32_t origx;         // 276
    std::int32_t origwidth;     // 280
    std::uint8_t unused284[4];  // 284
};
static_assert(sizeof(THLCElement) == 288);
static_assert(offsetof(THLCElement, x) == 2 && offsetof(THLCElement, enabled) == 6);
static_assert(offsetof(THLCElement, caption) == 8 && offsetof(THLCElement, hint) == 33);
static_assert(offsetof(THLCElement, highlight) == 58 && offsetof(THLCElement, state) == 84);
static_assert(offsetof(THLCElement, page) == 86 && offsetof(THLCElement, lineheight) == 88);
static_assert(offsetof(THLCElement, width) == 92 && offsetof(THLCElement, height) == 96);
static_assert(offsetof(THLCElement, dragvalue) == 100 && offsetof(THLCElement, shift) == 104);
static_assert(offsetof(THLCElement, checked) == 112 && offsetof(THLCElement, active) == 113);
static_assert(offsetof(THLCElement, SelIndex) == 114 && offsetof(THLCElement, TopIndex) == 116);
static_assert(offsetof(THLCElement, viewlines) == 118 && offsetof(THLCElement, viewchars) == 120);
static_assert(offsetof(THLCElement, maxlen) == 122 && offsetof(THLCElement, dragmark) == 124);
static_assert(offsetof(THLCElement, columns) == 126 && offsetof(THLCElement, anim) == 128);
static_assert(offsetof(THLCElement, scale) == 132 && offsetof(THLCElement, parent) == 136);
static_assert(offsetof(THLCElement, children) == 138 && offsetof(THLCElement, childcount) == 218);
static_assert(offsetof(THLCElement, conpointer) == 220 && offsetof(THLCElement, linecap) == 224);
static_assert(offsetof(THLCElement, hlset) == 226 && offsetof(THLCElement, Stringscount) == 228);
static_assert(offsetof(THLCElement, scrollmax) == 236 && offsetof(THLCElement, Ti) == 238);
static_assert(offsetof(THLCElement, style) == 240 && offsetof(THLCElement, paintcall) == 248);
static_assert(offsetof(THLCElement, fade) == 256 && offsetof(THLCElement, origx) == 276);
static_assert(offsetof(THLCElement, origwidth) == 280);

// Dialog record, 36,184 bytes; element e lies at 32 + (e - 1) x 288.
struct THLCDialog {
    std::uint8_t used;          // 0
    std::uint8_t visible;       // 1
    std::int16_t x, y;          // 2, 4
    std::int16_t width, height; // 6, 8
    std::uint8_t unused10[2];   // 10
    std::array<float, 4> colour; // 12 RGBA
    std::uint8_t unused28[4];   // 28
    TArray1<THLCElement, kMaxElements> elements;  // 32
    std::int16_t count;          // 36032
    std::int16_t editelement;    // 36034
    std::int16_t pressedelement; // 36036
    std::int16_t hoverelement;   // 36038
    std::uint8_t resetflag;      // 36040
    std::uint8_t ontop;          // 36041
    std::int16_t caller;         // 36042 -1 none
    TShortString<100> name;      // 36044
    std::uint8_t unused36145;    // 36145
    std::int16_t texture;        // 36146
    std::uint8_t framed;         // 36148
    std::uint8_t keepopen;       // 36149
    std::int16_t style;          // 36150
    THLCFade fade;               // 36152
    std::int32_t origx;          // 36172
    std::int32_t origwidth;      // 36176
    std::uint8_t unused36180[4]; // 36180

    // Element e, 1 .. 125 (a range error otherwise).
    THLCElement& el(long e) { return elements[e]; }
    const THLCElement& el(long e) const { return elements[e]; }
    // Whether element e was created in this dialog.
    bool hasElement(long e) const { return e >= 1 && e <= count; }
};
inline constexpr std::size_t kDialogRecordSize = 36184;
static_assert(sizeof(THLCDialog) == kDialogRecordSize);
static_assert(offsetof(THLCDialog, colour) == 12 && offsetof(THLCDialog, elements) == 32);
static_assert(offsetof(THLCDialog, count) == 36032 && offsetof(THLCDialog, editelement) == 36034);
static_assert(offsetof(THLCDialog, pressedelement) == 36036);
static_assert(offsetof(THLCDialog, hoverelement) == 36038);
static_assert(offsetof(THLCDialog, resetflag) == 36040 && offsetof(THLCDialog, ontop) == 36041);
static_assert(offsetof(THLCDialog, caller) == 36042 && offsetof(THLCDialog, name) == 36044);
static_assert(offsetof(THLCDialog, texture) == 36146 && offsetof(THLCDialog, framed) == 36148);
static_assert(offsetof(THLCDialog, keepopen) == 36149 && offsetof(THLCDialog, style) == 36150);
static_assert(offsetof(THLCDialog, fade) == 36152 && offsetof(THLCDialog, origx) == 36172);
static_assert(offsetof(THLCDialog, origwidth) == 36176);
static_assert(std::is_trivially_copyable_v<THLCDialog>);

// A dialog record with every byte zero (a new entry of the list).
THLCDialog zeroDialog();

// The dialog list (diags): ids run 1 .. count; entry 0 exists and is never used.
// A deque keeps references to dialogs valid while dialogs are added.
class THLCDialogList {
public:
    THLCDialogList() { items_.push_back(zeroDialog()); }
    std::int32_t count = 0;
    std::int32_t current = 0;

    // Adds a zeroed dialog and returns its id.
    int add();
    bool exists(long id) const { return id >= 1 && id <= count; }
    // Dialog id 1 .. count (a range error otherwise).
    THLCDialog& operator[](long id);
    const THLCDialog& operator[](long id) const;

private:
    std::deque<THLCDialog> items_;
};

// The pool of texts of up to 255 characters behind list lines and long texts.
class THLCStringContainer {
public:
    THLCStringContainer() : slotmap_(1, 0), strings_(1) {}

    std::int32_t slotcount() const { return static_cast<std::int32_t>(slotmap_.size()); }
    std::int32_t usedcount() const { return static_cast<std::int32_t>(strings_.size()) - 1; }

    // Adds n + 1 unbacked slots and returns the highest of them.
    std::int32_t ReserveTextSlots(std::int32_t n);
    // Backs the slot on first use, then stores the text (cut to 255 characters).
    void WriteSlot(std::int32_t slot, std::string_view text);
    // Slot 0 and unbacked slots read empty.
    std::string ReadSlot(std::int32_t slot) const;

    // The slot of text index `index` of an element, or 0 when the address is invalid.
    // Slot 0 is never an element's: conpointer - index must be at least 1.
    std::int32_t elementSlot(const THLCElement& e, long index) const;

private:
    std::vector<std::uint16_t> slotmap_;  // per slot its string, 0 = not backed
    std::vector<TShortString<255>> strings_;
};

// Text index of a line: line x 2 + set with hlset, else line + set.
inline long textIndex(const THLCElement& e, long line, int set) {
    return e.hlset == 1 ? line * 2 + set : line + set;
}

}  // namespace hlc
