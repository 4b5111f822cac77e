// Seat hover of the table view: the grid, the anchor tables, the four hit tests and the
// opacities read back from the info panel's fade elements.
#include "table/seat_hover.h"

#include "engine/card_stacks.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/pots.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "platform/rounding.h"

namespace hlc {

// Finds the seat under the cursor by converting the cursor to a coarse grid and comparing it with
// fixed anchor points for the seat count, the table style and the label or hand area. The last
// hand seat hit is kept here, so card highlights can still refer to it after the cursor has moved
// away. Opacities come from the info panel's fade elements, which the drawing code reads each time
// instead of running fades itself.
std::int32_t lasthandseat = 0;

namespace {

struct TAnchor {
    std::int8_t x, y;
};
// [n - 2][seat - 1]; seat 1 of the label tables is never a candidate.
using TAnchorTable = TAnchor[7][8];

// The row is the seat count less 2 and the column the seat less 1: with three seats, seat 3 sits
// at (51, 14). Entries past the seat count are zero, and SeatAnchor's range check keeps them from
// being used.
constexpr TAnchorTable kLabelStandard = {
    {{0, 0}, {34, 9}},
    {{0, 0}, {16, 13}, {51, 14}},
    {{0, 0}, {14, 14}, {34, 9}, {52, 15}},
    {{0, 0}, {12, 15}, {26, 10}, {41, 10}, {54, 16}},
    {{0, 0}, {12, 15}, {23, 10}, {34, 9}, {44, 11}, {54, 16}},
    {{0, 0}, {12, 14}, {21, 10}, {30, 9}, {38, 9}, {46, 11}, {54, 15}},
    {{0, 0}, {12, 14}, {19, 11}, {26, 9}, {34, 9}, {41, 9}, {48, 11}, {54, 15}},
};
constexpr TAnchorTable kLabelPoker = {
    {{0, 0}, {34, 10}},
    {{0, 0}, {15, 9}, {50, 13}},
    {{0, 0}, {13, 9}, {32, 10}, {52, 14}},
    {{0, 0}, {10, 9}, {25, 9}, {39, 11}, {54, 15}},
    {{0, 0}, {10, 9}, {21, 8}, {32, 10}, {43, 11}, {54, 15}},
    {{0, 0}, {10, 9}, {20, 8}, {28, 9}, {36, 10}, {46, 12}, {54, 15}},
    {{0, 0}, {10, 9}, {18, 9}, {26, 9}, {32, 10}, {39, 11}, {47, 12}, {54, 15}},
};
constexpr TAnchorTable kHandStandard = {
    {{31, 32}, {34, 5}},
    {{31, 32}, {14, 8}, {53, 9}},
    {{31, 32}, {11, 10}, {34, 5}, {56, 10}},
    {{31, 32}, {9, 10}, {26, 5}, {42, 5}, {58, 11}},
    {{31, 32}, {9, 10}, {21, 6}, {34, 4}, {46, 6}, {58, 11}},
    {{31, 32}, {9, 10}, {20, 6}, {30, 5}, {39, 5}, {49, 7}, {58, 11}},
    {{31, 32}, {10, 10}, {18, 7}, {26, 5}, {34, 5}, {42, 5}, {50, 7}, {57, 11}},
};
constexpr TAnchorTable kHandPoker = {
    {{30, 32}, {35, 6}},
    {{30, 32}, {14, 4}, {54, 9}},
    {{30, 32}, {10, 5}, {33, 6}, {56, 10}},
    {{30, 32}, {8, 5}, {26, 5}, {41, 7}, {58, 11}},
    {{30, 32}, {8, 5}, {21, 5}, {33, 6}, {46, 8}, {58, 11}},
    {{30, 32}, {8, 5}, {19, 4}, {28, 5}, {38, 6}, {48, 8}, {58, 11}},
    {{30, 32}, {8, 5}, {17, 4}, {25, 5}, {33, 6}, {41, 7}, {50, 8}, {58, 11}},
};

const TAnchorTable& tableOf(HoverKind kind, bool poker) {
    if (kind == HoverKind::Label) return poker ? kLabelPoker : kLabelStandard;
    return poker ? kHandPoker : kHandStandard;
}

// The cursor over the window the framework polls; false without a window.
bool cursorGrid(TSeatGrid& grid) {
    if (!glapp) return false;
    IWindow& w = glapp->window();
    return SeatGridOf(w.cursorPos(), w.clientSize(), grid);
}

int tutorialPointedSeat() {
    if (!cg || cg->gs.ModeFlags[10] == 0) return 0;
    return cg->gs.tut.tutorial[0];
}

// A fresh query stores a hit but leaves lasthandseat alone on a miss, while a remembered query
// returns it without polling the cursor. A seat the tutorial points at overrides either result and
// is not stored.
int handSeat(bool remembered, bool poker) {
    int seat = lasthandseat;
    if (!remembered) {
        TSeatGrid g;
        seat = cursorGrid(g) ? SeatHit(HoverKind::Hand, poker, anzspieler, g) : 0;
        if (seat > 0) lasthandseat = seat;
    }
    const int pointed = tutorialPointedSeat();
    return pointed > 0 ? pointed : seat;
}

int labelSeat(bool poker) {
    TSeatGrid g;
    return cursorGrid(g) ? SeatHit(HoverKind::Label, poker, anzspieler, g) : 0;
}

// The fade opacity of an info-panel element; 0 when it is hidden or does not exist.
float elementOpacity(int el) {
    const THLCElement* e = panel::element(diIPanel, el);
    if (!e || !glapp->isVisible(diIPanel, el)) return 0;
    return e->fade.alpha;
}

}  // namespace

bool SeatGridOf(Point cursor, Size window, TSeatGrid& grid) {
    if (window.w <= 0 || window.h <= 0) return false;
    // The divisors shrink the range to about 64 by 45 cells across the window. The centre of a
    // 1920 by 1080 window gives 0.5 / 1.25 * 80 = 32 and 0.5 / 1.33 * 60 = 22.6, rounded to 23.
    grid.x = static_cast<std::int16_t>(RoundInt(double(cursor.x) / window.w / 1.25 * 80));
    grid.y = static_cast<std::int16_t>(RoundInt(double(cursor.y) / window.h / 1.33 * 60));
    return true;
}

bool SeatAnchor(HoverKind kind, bool poker, int n, int seat, TSeatGrid& anchor) {
    // On failure anchor is left unwritten, so callers must test the result first.
    if (n < 2 || n > 8 || seat < 1 || seat > n) return false;
    if (kind == HoverKind::Label && seat == 1) return false;
    const TAnchor a = tableOf(kind, poker)[n - 2][seat - 1];
    anchor.x = a.x;
    anchor.y = a.y;
    return true;
}

int SeatHit(HoverKind kind, bool poker, int n, TSeatGrid at) {
    if (n < 2) return 0;
    // The reach is a squared distance: 40 is a radius of about 6.3 cells, 19 and 21 about 4.4 and
    // 4.6, tighter because seven or eight anchors stand closer together.
    const int reach = n <= 6 ? 40 : kind == HoverKind::Label ? 19 : 21;
    int hit = 0;
    for (int i = kind == HoverKind::Label ? 2 : 1; i <= n; ++i) {
        if (kind == HoverKind::Hand && !SeatInHand(i)) continue;
        TSeatGrid a;
        if (!SeatAnchor(kind, poker, n, i, a)) continue;
        const int dx = a.x - at.x, dy = a.y - at.y;
        // Where circles overlap, the highest seat wins, not the nearest. With six seats on the
        // standard table, label point (39, 10) is 26 from both seat 4 and seat 5, and 5 is
        // returned.
        if (dx * dx + dy * dy <= reach) hit = i;
    }
    return hit;
}

int SeatUnderMouse() { return labelSeat(false); }
int SeatUnderMousePoker() { return labelSeat(true); }
int HandSeatUnderMouse(bool remembered) { return handSeat(remembered, false); }
int HandSeatUnderMousePoker(bool remembered) { return handSeat(remembered, true); }

float SeatLabelOpacity(int p) {
    if (p < 2 || p > 8) return 1.0f;
    // Labels of seats 2 to 8 use fade elements 12 to 18; hands of seats 1 to 8 follow at 19 to 26.
    return elementOpacity(elSeatFade[10 + p]);
}

float SeatHandOpacity(int p) {
    // This test comes before the range check, so in a network game even a stack that is no seat
    // gets 0 while diSpielergebnis is hidden.
    if (IsNetworkGame() && !panel::visible(diSpielergebnis)) return 0;
    if (p < 1 || p > 8) return 1.0f;
    return elementOpacity(elSeatFade[18 + p]);
}

float CardHighlightOpacity(int stack, int index) {
    const int b = IsPokerTableModel() ? HandSeatUnderMousePoker(true) : HandSeatUnderMouse(true);
    if (b <= 0 || b > 8) return 0;
    // Stack 12 is no seat and normally gets 1 here, so this test mainly stops seats whose hand has
    // faded out.
    if (SeatHandOpacity(stack) <= 0) return 0;
    if (!ShowHoleCards(b) && b != 1) return 0;
    if (panel::visible(diSpielliste)) return 0;
    if (CountInHand() < 2) return 0;
    if (spielstatus == 2) return 0;
    const TSitz& s = cg->gs.sitz[b];
    if (stack == b && index >= 1 && index <= 7 && s.HandValues[index - 1] != 0) return SeatHandOpacity(b);
    // Stack 12 uses the entries after the first two: its card 1 looks at HandValues[2] and card 5
    // at HandValues[6]. The opacity is that of the hovered seat b, so both stacks fade together.
    if (stack == 12 && index >= 1 && index <= 5 && s.HandValues[index + 1] != 0) return SeatHandOpacity(b);
    return 0;
}

}  // namespace hlc
