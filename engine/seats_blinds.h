// Seat rotation, dealer and blind seats with their buttons, the blinds, the start of a
// hand, the shuffled deck, blind rises and the places of busted seats.
#pragma once

#include <cstdint>

namespace hlc {

// Chatter counter of the all-in chatter: Random(10) at each hand start.
extern int ChatterCounter;
// The showdown flags (pots.h) are defined with the hand start, which clears them.

// The count-th seat after akspi in the rotation direction that passes the seat test;
// akspi itself is not changed.
int NextSeat(int count, bool skipOut, bool testAlways);
// The same against the rotation direction.
int PrevSeat(int count, bool skipOut, bool testAlways);
// akspi := NextSeat(1, false, false).
void AdvanceSeat();

// Hand set-up step -1: bet to match, dealer, blinds, first actor, button moves.
void SetRolesAndButtons();
// Hand set-up step -2: the blinds move to the pot, short blinds all-in.
void PostBlinds();

// Starts a hand; newGame for the first hand of a game.
void StartPokerHand(bool newGame);
// Stack 11 refilled with the 52 poker cards and shuffled.
void NewShuffledDeck();
// The card strength table of the poker rules.
void FillCardRankTable();

// The big blind of the next hand by the schedule.
int NextBigBlind();
// Sets the new big blind and bet sizes; true when the game is over for the human or
// for everyone.
bool ApplyBlindRise();
// Every seat out of money gets its final place; unless keepSeats it leaves the table.
void AssignPlaces(bool keepSeats);
// Seats that can still pay the next big blind (seat 1 always counted).
int SeatsForNextBlind();

// Prepares the table when a saved game is loaded.
void ResetTableForLoad();
// Removes buttons that have left a seat's marker stack.
void TidyButtonStacks();

}  // namespace hlc
