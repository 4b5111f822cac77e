// The table view's seat hover: which seat lies under the mouse (labels and hands, on
// either table family), the last hovered hand seat, and the opacities of the seat labels,
// the hand tint and each card's best-hand highlight.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace hlc {

// The last seat (1..8) a hand hover found; kept while the mouse is over no seat.
extern std::int32_t lasthandseat;

// The coarse screen grid of the hover: 0..64 across, 0..45 down. False (no seat) for a
// window of width or height 0.
struct TSeatGrid {
    std::int16_t x = 0;
    std::int16_t y = 0;
};
bool SeatGridOf(Point cursor, Size window, TSeatGrid& grid);

// The anchor tables: labels (seats 2..n) or hands (seats 1..n), standard or poker tables.
enum class HoverKind : std::uint8_t { Label, Hand };
// The anchor of seat i at n seats; false where the table has none.
bool SeatAnchor(HoverKind kind, bool poker, int n, int seat, TSeatGrid& anchor);
// The highest seat within reach of the grid point at n seats; hand seats out of the hand
// are skipped. 0 when none, and for fewer than two seats.
int SeatHit(HoverKind kind, bool poker, int n, TSeatGrid at);

int SeatUnderMouse();
int SeatUnderMousePoker();
// With remembered the mouse is not tested and lasthandseat answers; the tutorial's
// pointed seat overrides both.
int HandSeatUnderMouse(bool remembered);
int HandSeatUnderMousePoker(bool remembered);

// The fade opacity of seat p's label element (p 2..8), else 1.
float SeatLabelOpacity(int p);
// The fade opacity of seat p's hand element (p 1..8), else 1; 0 in a network game while
// the hand's result is not shown.
float SeatHandOpacity(int p);
// The best-hand tint of card index of stack: 0 for no tint.
float CardHighlightOpacity(int stack, int index);

}  // namespace hlc
