// The end of a round: recording a hand, places and points, the standings list, the
// result and game-over messages, the high-score gate and the small name and amount texts.
#pragma once

#include <string>

#include "engine/services_shell.h"

namespace hlc {

// After every hand (loaded false), and with loaded set when a finished game is loaded.
void EndOfRound(const TGameResult& result, bool loaded);
// Mode 1 the last hand's results, 0 what every seat has put in during the running hand.
void ShowResultTable(int mode);
void ShowGameOverMessage(bool quiet);
// The high-score message of an offline poker game; "" otherwise.
std::string EnterHighscore();

// With fit, shortened to 120 width units (125 for other kinds), ending in "..".
std::string PlayerName(int seat, bool fit, const std::string& given = "");
std::string ResultAmountText(int amount, bool keepZero);
// Seat a ranks before seat b.
bool CompareStanding(int a, int b);

}  // namespace hlc
