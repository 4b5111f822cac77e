// Chip poses: a resting chip, an arc flight, a cross-fade and the hover lift turned into
// the pose and opacity at which the chip is drawn this frame.
#pragma once

#include "table/chip_model_draw.h"

namespace hlc {

// The drawings of a chip this frame (none, one, or two for a cross-fade), with their
// pose and opacity; level, band and covered are copied into each.
struct TChipPoses {
    TChipDraw draw[2];
    int count = 0;
};
TChipPoses ChipDrawPoses(const TChip& chip, int pass, int level, bool band, bool covered);

// Draws a chip in the pass (nothing in passes 4 and above).
void DrawChip(const TChip& chip, int pass, int level, bool band, bool covered);

}  // namespace hlc
