// The single-chip renderer: the chip frame and pass state, the textured cylinder of a
// chip, coin or button, and its shadow volume.
#pragma once

#include "engine/chips.h"

namespace hlc {

// One chip as the pose drawing hands it over: a work copy of the record whose pose is the
// drawing pose (table units, degrees), plus what the caller decides for it.
struct TChipDraw {
    TChip chip{};
    float alpha = 1;       // opacity of a fading chip
    int level = 0;         // detail level 0..3
    bool band = false;     // stands for its column below it
    bool covered = false;  // mostly hidden under other chips
    bool tooFaint = false; // set by the mirror pass: nothing of it is drawn
};

// Radius and thickness in GL units (money chips, coins in cent mode, buttons).
float ChipRadius(const TChip& chip);
float ChipThickness(const TChip& chip);
// Rim segments by detail level 0..3 and geometry detail (1..5; others give 48), two more
// for a button.
int ChipSegments(int level, int geometry, bool marker);
// The mirror image's opacity factor at a height (table units); 0 without a mirror image.
float ChipMirrorFade(float z);
// The grey correction min((14 / gray + 0.7) c, 1); gray 0 gives 1.
float ChipGrayCorrect(float c);
// The chip's colour value in the pass before the grey correction.
float ChipShade(const TChip& chip, int pass);
// True while coins are shown for this chip (a money chip in cent mode).
bool ChipIsCoin(const TChip& chip);

// Loads the chip frame and the chip's transform and sets the pass state of drawpass.
void SetChipFrame(TChipDraw& d, int order);
// SetChipFrame, then the chip (or its shadow volume in the shadow pass).
void DrawChipModel(TChipDraw& d, int order);
// Reads the modelview matrix into modelviewbuf.
void ReadChipModelview();

}  // namespace hlc
