// The game flow around the hand: a new game, the per-frame game tick with its gates,
// the one entry for every player input, the choice menu, the card-move hand-back and
// the stack hand-over between the table and the game state.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/game_state.h"

namespace hlc {

// Input kinds of PlayerInput.
constexpr std::uint8_t kInputCard = 0;
constexpr std::uint8_t kInputSelection = 1;
constexpr std::uint8_t kInputMenu = 2;
constexpr std::uint8_t kInputMeld = 3;
constexpr std::uint8_t kInputDirect = 4;
constexpr std::uint8_t kInputChipStack = 6;

// Menu keys and the continue code of the end-of-hand menu.
constexpr int kMenuBetting = 'b';
constexpr int kMenuHandEnd = 'f';
constexpr int kCodeContinue = 37;

// Starts a game of kind, or with next the next hand of the running game.
void NewGame(std::uint8_t kind, bool next);
// One game tick: the decision wait, speech and bubbles, then one hand-flow step when
// nothing is outstanding.
void GameTick();
// The single entry for every action. Answers whether the input was accepted; a refused
// input changes nothing (a refused amount or code is reported as a consistency message).
bool PlayerInput(std::uint8_t kind, std::int32_t amount, std::int32_t code, const TStapel* cards,
                 int reserved, bool received);

struct TMenuButton {
    std::string caption;
    int code = 0;
};
void ShowChoiceMenu(int key);
void BuildChoiceMenu(int key);
// Up to eight buttons; the rest are empty.
void SetMenu(std::span<const TMenuButton> buttons);

void ResetGamePanel();
// A finished card move from (stack, index) is handed back.
void CommitCardRemoval(int stack, int index);
// Ends every card flight and seat slide and empties the card table's move queue.
void StopCardMoves();
void SaveStackCards(TStackCardsEntry& entry, int stack);
void LoadStackCards(const TStackCardsEntry& entry, int stack);
// The same into any stack record: a saved game also fills the moving copies (spieler2).
void LoadStackCards(const TStackCardsEntry& entry, TSpieler& sp);
void ResetForNewGame();
void RebuildTable();

// The hand-flow step GameTick takes; an empty function restores PokerStep (tests
// script the step machine with it).
void SetPokerStepHandler(std::function<void()> handler);

}  // namespace hlc
