// The computer player's decision before the flop: a play level from the two winning
// chances, the position and the action so far, spiced with random raises.
#pragma once

#include "players/decision.h"

namespace hlc {

// Decides for the seat from the game state (chances from GETWKT3).
void DecidePreflop(int seat, TDecision& d);
// The same on a given view and chances w1 (against the seats in the hand) and w2
// (against all seated), in percent.
void DecidePreflopOn(const TBetView& v, double w1, double w2, TDecision& d);

}  // namespace hlc
