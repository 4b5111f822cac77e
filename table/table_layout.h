// The table layout: seat poses by game kind, seat count, screen class and table family,
// the fan of a hand, the piles with their random disorder, and the seat order for drawing.
#pragma once

#include <cstdint>

#include "engine/card_stacks.h"
#include "platform/checked_array.h"

namespace hlc {

// The geometry detail is at its highest step (5); updated by buildlayout, read by the
// card drawing.
extern bool highgeometry;

// Seats 1 to anzspieler sorted back to front (ascending z of the seat stack's base pose);
// filled by sortseatsbydepth at the end of every layout.
extern TArray1<std::int16_t, 8> seatorder;
void sortseatsbydepth();

// Lays out one stack: a seat's base pose from its own number (stacks 1 to 10), then the
// pose block of each of its cards 1..count(rec) fanned for `count` cards. Hand mode 1
// shifts a seat for the face-up hand pose.
void setplayerpos(TSpieler& rec, std::uint8_t handmode, float count);
// The pose at which a seat's hand is shown face up; the stack itself is not changed.
void gethandpos(int stack, TPose& pose);
// A random resting place on the board for a card played by player p in turn b.
void randomrest(int p, int b, TCardPose& pose);

// The whole table; newDeck also empties the deck and the piles (a new game).
void layouttable(bool newDeck);

}  // namespace hlc
