// Betting decisions and actions: the seat to act, what it may do under Split Limit, Pot
// Limit and No Limit, applying fold, check, call, bet, raise and all-in, the all-in
// chatter and the hand-off of every decision to the case base.
#pragma once

namespace hlc {

// The largest raise of the acting seat's decision: Split Limit the round's bet size,
// Pot Limit the pot after the seat's call, No Limit 1000000.
int MaxRaiseFor(int seat);
// Sets MaxRaise, RaiseBy and the seat's Total, MayCall, MayRaise and MayAllIn for a
// seat with the given chips in front of it.
void SetBetOptions(int seat, int chips);

// Sub-state 4 of the hand flow: choose the seat to act and ask for its decision.
void ChooseActingSeat();
// Sub-state 3: apply the pending action of seat akspi.
void ApplyPendingAction();
// Before an all-in's chips move: a table remark now and then.
void AllInChatter();

}  // namespace hlc
