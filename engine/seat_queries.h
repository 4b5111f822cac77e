// Read-only queries over the seat records and the mode flags; the step log; leaving a
// network game. Seat loops run over seats 1 to the table's seat count (anzspieler).
#pragma once

#include <string>
#include <string_view>

namespace hlc {

bool SeatInHand(int seat);
bool ShowdownIn(int seat);
bool SeatOccupied(int seat);
// Below the big blind (or lost in a network game), once the game has started.
bool SeatBusted(int seat);
// Every seat in the hand but the given one (0: all of them) is all-in.
bool OthersAllIn(int seat);
int CountInHand();
int CountShowdown();
int CountAllIn();
// Other seats in the hand that have bet or raised in this hand (also called
// CountOpponentsWithChips).
int CountOpponentsWhoBet(int seat);
inline int CountOpponentsWithChips(int seat) { return CountOpponentsWhoBet(seat); }
int CountSeated(bool connectedOnly);
int CountSeatedKeepFirst(bool connectedOnly);
int CountNotBusted();
int UnseatedCount();
bool BettingOver(bool complete);
bool RoundComplete();
bool NoSeatSliding();

bool IsNetworkGame();
bool WasNetworkGame();
bool IsTournament();
bool UseGerman();
int LowestAILevel();
float FastForwardFactor();
bool FastForwardActive();
inline bool AceLowStraights() { return true; }
int StartMoneyValue();
int DealerSeatValue();

// The poker step log, a diagnostic text: "," + text appended; an empty text clears it.
extern std::string PokerStepLog;
void AppendStepLog(std::string_view text);
void LeaveNetworkGame();

}  // namespace hlc
