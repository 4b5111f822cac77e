// The hand flow step machine: one visible step of a hand of Texas Hold'em per call,
// from the buy-in to the payout.
#pragma once

#include <string>

namespace hlc {

// StepCounter once the pot is paid out.
constexpr int kHandOver = 99;

// One step of the hand; the game tick calls it only when nothing is outstanding.
void PokerStep();

// The low-check log: ",low" or ",no" per betting step, its last 100 characters.
extern std::string LowCheckLog;

}  // namespace hlc
