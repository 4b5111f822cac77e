// Offline stand-ins of the table routines the shell's per-frame driver calls, until the
// table's own title screen and picking replace them: the title screen is a plain baize
// colour and nothing is picked.
#pragma once

#include <cstdint>

namespace hlc {

// The colour the stand-in scene and title screen clear to.
inline constexpr float kBaizeRed = 0.0f, kBaizeGreen = 0.4f, kBaizeBlue = 0.2f;

// The picks the table leaves for the next mouse press: the picked card of seat 1's hand
// (0 none) and the draw pick (stack and index, 0 none).
extern std::int32_t pickedcard;
extern std::int32_t drawpickStack;
extern std::int32_t drawpickIndex;

// Prepares and draws the title screen's flying cards.
void initflycards();
void paintflycards();
// The picked card of seat 1 under the window point (x, y), y downwards.
int pickobject(int x, int y);
// The game state lets the human select hand cards (the index is not looked at).
bool cardselallowed(int index);

}  // namespace hlc
