// The chip layer: chip stacks, flying chips, buttons and the places' labels.
#pragma once

namespace hlc {

// Draws the chip layer in the pass (drawpass: 0 normal, 1 pick, 2 shadow volumes,
// 3 mirror image, 6 bookkeeping only); nothing unless the game is poker.
void DrawChipLayer(int pass);
// Loads the modelview matrix of the money label of place 1..10 (raised: a chat bubble's anchor).
void SetPlaceLabelFrame(int place, bool raised, int unused);

}  // namespace hlc
