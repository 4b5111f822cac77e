// The chip layer (the chips are not drawn yet).
#include "table/chip_layer.h"

namespace hlc {

void DrawChipLayer(int pass) { (void)pass; }

void SetPlaceLabelFrame(int place, bool raised, int unused) { (void)place, (void)raised, (void)unused; }

}  // namespace hlc
