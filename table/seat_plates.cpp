// Seat plates, portraits and chat bubbles (not drawn yet).
#include "table/seat_plates.h"

namespace hlc {

void drawavatar(int seat, int offset) { (void)seat, (void)offset; }

void drawseatplate(int seat) { (void)seat; }

void drawchatbubble(const std::string& text, int seat, float fade) { (void)text, (void)seat, (void)fade; }

}  // namespace hlc
