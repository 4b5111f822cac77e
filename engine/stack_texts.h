// The stack text: a table stack's count and its cards from position 25 on, as raw
// bytes. The tutorial stores its decks in it and the network sends the new deck in it.
#pragma once

#include <string>
#include <string_view>

namespace hlc {

struct TSpieler;

// The first position a stack text carries; positions below keep the receiver's cards.
constexpr int kStackTextFirst = 25;

// Three zero-padded digits of the count c, then value and suit byte of positions 25..c.
std::string stapeltostr(const TSpieler& sp);
// The same text with the deck's last 2n positions turned by h (n the occupied seats),
// so the receiving copy's strtostapel gives back this copy's order.
std::string stacktonet(const TSpieler& sp);
// Reads either text into the stack through h. A text that does not fit (no three
// digits, a count above the stack's capacity, a length other than the count's, a
// card byte above 127 or a card that is no value 1..14 with suit 1..4) changes
// nothing and answers false.
bool strtostapel(TSpieler& sp, std::string_view text);

}  // namespace hlc
