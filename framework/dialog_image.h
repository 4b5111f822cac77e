// The raw dialog-record file: one THLCDialog as 36,184 little-endian bytes, written and
// read field by field at the record's offsets, and checked before it replaces a dialog.
#pragma once

#include <stdexcept>
#include <string>

#include "framework/dialog_records.h"
#include "platform/byte_image.h"

namespace hlc {

// A dialog file that cannot be read or written, or whose contents are refused.
class EDialogFileError : public std::runtime_error {
public:
    explicit EDialogFileError(const std::string& what) : std::runtime_error(what) {}
};

// The byte image; the paint-callback bytes are zeros.
Bytes dialogImage(const THLCDialog& d);

// Positions (dialog and element x, y) and sizes (widths, heights and the bars' thumb
// sizes and offsets) of a record are refused beyond these, in either direction: far more
// than any screen of dialogs, and small enough that the hit test's sums and the 16-bit
// offsets it keeps cannot overflow.
inline constexpr int kMaxDialogPlace = 8192;
inline constexpr int kMaxDialogExtent = 8192;
inline constexpr float kMaxElementScale = 1000.0f;

// Limits a record must keep to be used in the running program.
struct DialogImageLimits {
    std::int32_t dialogcount;  // callers must be -1 or 1 .. this
    std::int32_t slotcount;    // of the string container
};

// Reads an image into `out`. Answers an empty text when the record is sound, else what is
// wrong with it (then `out` may hold part of it and must not be used).
std::string readDialogImage(const Bytes& image, const DialogImageLimits& limits, THLCDialog& out);

}  // namespace hlc
