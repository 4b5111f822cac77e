// The chip layer: chip stacks, flying chips, buttons and the places' labels.
#pragma once

#include <string>
#include <vector>

#include "engine/chips.h"

namespace hlc {

// Draws the chip layer in the pass (drawpass: 0 normal, 1 pick, 2 shadow volumes,
// 3 mirror image, 6 bookkeeping only); nothing unless the game is poker.
void DrawChipLayer(int pass);
// Loads the modelview matrix of the money label of place 1..10 (raised: a chat bubble's anchor).
void SetPlaceLabelFrame(int place, bool raised, int unused);
// The frame of a tutorial seat note.
void SetSeatNoteFrame(int place, bool raised);

// Set by the tutorial: its two pointed seats (-1 none) and the seat notes of seats 1..8.
struct TTutorialSeatNotes {
    bool notesOn = false;
    int pointed[2] = {-1, -1};
    std::string notes[9];
};
extern TTutorialSeatNotes tutorialSeatNotes;

// How one chip of a stack is drawn in a pass: skipped, or with its detail level, as a
// column band, covered.
struct TChipCull {
    bool draw = false;
    int level = 0;
    bool band = false;
    bool covered = false;
};
TChipCull ChipCullFor(const TChip& chip, int count, int pass);

// One label of the layer's normal pass.
struct TPlaceLabel {
    int place;
    std::string text;
    float fade;
    bool note;  // a tutorial seat note (its own frame)
};
// The labels of every place this frame: netAlpha the network labels' opacity, result the
// round result table's opacity, labelOpacity the seats' label fades.
std::vector<TPlaceLabel> ChipLayerLabels(float netAlpha, float result, float (*labelOpacity)(int));
// The network labels' opacity: 1 in a running network game with label mode 1 to 3
// unless the game state byte is 2.
float ChipLayerNetAlpha();

}  // namespace hlc
