// Mouse picking on the 3D table: a selection render through a one-pixel pick matrix
// around the cursor, the nearest hit's name turned into the picked card of seat 1's hand
// and the draw pick, and the chip hover told which stack lies under the mouse.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

namespace hlc {

// The picks the shell acts on at the next mouse press: the picked card of seat 1's hand
// (0 none) and the draw pick (stack and index, 0 none).
extern std::int32_t pickedcard;
extern std::int32_t drawpickStack;
extern std::int32_t drawpickIndex;
// The last raw pick and the draw pick of the call before.
extern std::int32_t lastpick;
extern std::int32_t drawpickStackBefore;
extern std::int32_t drawpickIndexBefore;

inline constexpr int kSelectEntries = 100;
extern TArray<std::uint32_t, 0, kSelectEntries - 1> selectbuffer;

// What one selection name picks.
struct TPickDecode {
    std::int32_t card = 0;
    std::int32_t drawStack = 0, drawIndex = 0;
};
TPickDecode DecodePickName(std::uint32_t name);

// The name of the nearest of `hits` records in the selection buffer (smallest minimum
// depth, unsigned; the first of equal ones); a negative count (overflow) counts as 1.
std::uint32_t NearestPickName(int hits);

// The picked card of seat 1 under the window point (x, y), y downwards; the projection
// is the scene's afterwards, and so is the clear colour.
int pickobject(int x, int y);

// The game state lets the pick render run: the local human is to act, a card input is
// awaited, and draw picks or card selection are allowed.
bool pickallowed();

}  // namespace hlc
