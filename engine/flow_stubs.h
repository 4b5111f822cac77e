// Routines of later engine units that the game flow and the hand start call. Each has a
// stand-in in flow_stubs.cpp; the unit that builds the routine moves its declaration
// into its own header and deletes the stand-in.
#pragma once

#include <string>

namespace hlc {

// Hand flow step machine: one step of the hand.
void PokerStep();


}  // namespace hlc
