// Dialog list, string container and the per-kind tables of the element records.
#include "framework/dialog_records.h"

#include <cstring>
#include <limits>

namespace hlc {

// The comparison runs on the long, before the cast, so 32768 is reported as out of range instead
// of wrapping to -32768.
std::int16_t checked16(long v) {
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        throwRangeError(v, std::numeric_limits<std::int16_t>::min(),
                        std::numeric_limits<std::int16_t>::max());
    return static_cast<std::int16_t>(v);
}

std::int8_t checked8(long v) {
    if (v < -128 || v > 127) throwRangeError(v, -128, 127);
    return static_cast<std::int8_t>(v);
}

int lineCapacity(int kind) {
    switch (kind) {
        case ekLabel: return 2;
        case ekText: return 4;
        case ekList:
        case ekTextBox:
        case ekChooser: return 200;
        case ekLongList:
        case ekLongText: return 2000;
        default: return 1;
    }
}

bool takesFocus(int kind) {
    switch (kind) {
        case ekButton:
        case ekCheckBox:
        case ekArrow:
        case ekVScroll:
        case ekHScroll:
        case ekSpecial:
        case ekEdit:
        case ekList:
        case ekLongList:
        case ekChooser: return true;
        default: return false;
    }
}

THLCDialog zeroDialog() {
    THLCDialog d;
    // The fill also clears the unused bytes, so a new record is zero over its whole size. It
    // relies on THLCDialog staying trivially copyable.
    std::memset(static_cast<void*>(&d), 0, sizeof d);
    return d;
}

int THLCDialogList::add() {
    if (count >= std::numeric_limits<std::int16_t>::max()) throwRangeError(count + 1, 1, count);
    items_.push_back(zeroDialog());
    // The constructor has already stored entry 0, so the new entry's index equals the raised
    // count: the first add puts its record at index 1 and returns 1.
    return ++count;
}

THLCDialog& THLCDialogList::operator[](long id) {
    if (!exists(id)) throwRangeError(id, 1, count);
    return items_[static_cast<std::size_t>(id)];
}

const THLCDialog& THLCDialogList::operator[](long id) const {
    if (!exists(id)) throwRangeError(id, 1, count);
    return items_[static_cast<std::size_t>(id)];
}

std::int32_t THLCStringContainer::ReserveTextSlots(std::int32_t n) {
    if (n < 0 || slotmap_.size() + static_cast<std::size_t>(n) + 1 >
                     static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throwRangeError(n, 0, std::numeric_limits<std::int32_t>::max() - slotcount() - 1);
    // New slots hold 0, so no string is stored for them until WriteSlot. In a fresh container n =
    // 4 grows the map from 1 to 6 slots and returns 5; with conpointer 5, text indexes 0 to 4 are
    // slots 5 down to 1.
    slotmap_.resize(slotmap_.size() + static_cast<std::size_t>(n) + 1, 0);
    return slotcount() - 1;
}

void THLCStringContainer::WriteSlot(std::int32_t slot, std::string_view text) {
    if (slot < 1 || slot >= slotcount()) throwRangeError(slot, 1, slotcount() - 1);
    auto& idx = slotmap_[static_cast<std::size_t>(slot)];
    // String 0 is the empty text shared by the unbacked slots, so a write must first give the slot
    // its own string. Growing strings_ leaves idx valid, since it refers into slotmap_.
    if (idx == 0) {
        // the slot map holds 16-bit indexes: at most 65,535 backed slots
        if (strings_.size() > std::numeric_limits<std::uint16_t>::max())
            throwRangeError(static_cast<long>(strings_.size()), 1,
                            std::numeric_limits<std::uint16_t>::max());
        strings_.emplace_back();
        idx = static_cast<std::uint16_t>(strings_.size() - 1);
    }
    strings_[idx] = text;
}

std::string THLCStringContainer::ReadSlot(std::int32_t slot) const {
    if (slot < 1 || slot >= slotcount()) return {};
    return strings_[slotmap_[static_cast<std::size_t>(slot)]].str();
}

std::int32_t THLCStringContainer::elementSlot(const THLCElement& e, long index) const {
    if (e.conpointer < 0 || e.conpointer >= slotcount()) return 0;
    if (index < 0 || index > e.linecap) return 0;
    // Texts run downwards from conpointer. With conpointer 5, index 4 gives slot 1, while index 5
    // gives 0, which is no address even if linecap allows it.
    long slot = e.conpointer - index;
    return slot >= 1 ? static_cast<std::int32_t>(slot) : 0;
}

}  // namespace hlc
