// Seat plates, portraits and chat bubbles of the overlay.
#pragma once

#include <string>

namespace hlc {

// The seat's portrait, shifted by offset.
void drawavatar(int seat, int offset);
// The seat's name plate.
void drawseatplate(int seat);
// A chat bubble with the text over the seat, at the opacity fade.
void drawchatbubble(const std::string& text, int seat, float fade);

}  // namespace hlc
