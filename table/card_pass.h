// The card pass over all stacks: every card of the table in the pass that drawpass names.
#pragma once

namespace hlc {

// The debug switches that hide every card and that show every card with its face (the
// deck fanned out).
inline constexpr int kDbgHideCards = 13;
inline constexpr int kDbgShowCards = 14;

// Draws the cards of every stack in the current drawpass (0 normal, 1 pick, 2 shadow
// volumes, 3 mirror image).
void paintcards();

}  // namespace hlc
