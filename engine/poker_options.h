// Poker options: the set-up and options dialogs turned into rules and back, tournament
// points, high-score entries, the table's status lines and the table look.
#pragma once

#include <string>

namespace hlc {

// Dialog and element ids of the set-up, options and tournament dialogs, kept by the shell
// when it builds them; 0 while a dialog is not built (its reads and writes are skipped).
// Choices are 1-based list entries (the chooser's TopIndex).
struct TPokerDialogIds {
    int setup = 0;  // the single-game set-up dialog
    int setupPlayers = 0, setupTable = 0, setupStartMoney = 0, setupBlinds = 0, setupLimit = 0,
        setupBlindRise = 0, setupCoins = 0;
    int options = 0;  // the poker options
    int optShortNames = 0, optTempo = 0, optEnglish = 0;
    int tournament = 0;  // the tournament set-up dialog
    int tourLimit = 0, tourSize = 0, tourTable = 0, tourDifficulty = 0;
    int deckDialog = 0, deckStyle = 0;  // the deck-style chooser of the display settings
    int potPanel = 0, potLabel = 1, stakeLabel = 2;  // "Pot: " and "Einsatz: "
    int standings = 0, standingsText = 0;            // the tournament standings panel
};
extern TPokerDialogIds pokerDialogs;

void ApplyGameSetup();
void RulesToDialog();
void FillGameSetupDialog();
void ReadTournamentSetup();
void ApplyPokerOptions();
void ResetTournamentTables();

// Points of a place in a field of players (0 for a field of one, which beats nobody).
int TournamentPoints(int place, int players);
// place + ". Platz (von " + of + ")".
std::string PlaceText(int place, int of);
// The blinds as lists and captions show them: big blind, then small blind.
std::string BlindsCaption(int bigBlind);
// Enters the finished game into the high-score list; the message, or "" when the score
// reaches no entry.
std::string EnterHighscoreEntry();
std::string RoundsProgressText();

// Code 27 refreshes only the network lines.
void RefreshTableInfo(int code);
void ShowTournamentStandings();

void SetTableScale();
void LoadTableEnvironment();
void ApplyOptionsToTable();

}  // namespace hlc
