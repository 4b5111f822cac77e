// The computer player's rule-based decision after the flop: two exact chances blended
// by the table's danger, turned into a play level and varied by chance.
#pragma once

#include "players/decision.h"

namespace hlc {

// Decides for the seat from the game state (chances from GETWKT2); logs to kilog.
void DecideByRules(int seat, TDecision& d);
// The same on a given view and chances wA (against the seats in the hand) and wB
// (against all seated), in percent.
void DecideByRulesOn(const TBetView& v, double wA, double wB, TDecision& d);

}  // namespace hlc
