// Awaiting the table view's seat hover and the seat plates' 3D labels: their entries as
// the chip layer calls them. Weak stand-ins link until the real ones are in the library.
#pragma once

#include <string>

namespace hlc {

int SeatUnderMouse();
int SeatUnderMousePoker();
int HandSeatUnderMouse(bool remembered);
int HandSeatUnderMousePoker(bool remembered);
// The fade opacity of seat p's label element (p 2..8), else 1.
float SeatLabelOpacity(int p);
// A label at the current modelview matrix; a leading "!" centres it.
void drawlabel3d(const std::string& text, int place, bool fit, float fade);

}  // namespace hlc
