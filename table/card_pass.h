// The card pass over all stacks: every card of the table in the pass that drawpass names.
#pragma once

namespace hlc {

// Draws the cards of every stack in the current drawpass (0 normal, 1 pick, 2 shadow
// volumes, 3 mirror image).
void paintcards();

}  // namespace hlc
