// The card move queue: every card that changes place on the table is one pending move
// until its flight ends; ended moves wait in the finished-move list for the hand-back.
#pragma once

#include <cstdint>

#include "engine/card_stacks.h"
#include "engine/services_table.h"
#include "platform/checked_array.h"

namespace hlc {

constexpr int kCardMoveCap = 166;

// Move kinds of the queue (what the arrival does, see the flight step).
constexpr std::uint8_t kMoveRearrange = 1;
constexpr std::uint8_t kMovePlay = 2;
constexpr std::uint8_t kMoveDeal = 3;
constexpr std::uint8_t kMovePileRefill = 4;
constexpr std::uint8_t kMovePileRefill2 = 5;
constexpr std::uint8_t kMoveBoard = 7;
constexpr std::uint8_t kMoveReplace = 8;
constexpr std::uint8_t kMovePile14 = 14;
constexpr std::uint8_t kMovePile15 = 15;
constexpr std::uint8_t kMovePile16 = 16;

// Pending moves in the order they started; a card in flight carries its slot number.
struct TMoveQueue {
    TArray1<TMoveRec, kCardMoveCap> moves{};
    std::int32_t count = 0;
};

// A finished move: stacks as positive numbers (a target layout -n is entered as n).
struct TMoveDone {
    std::int32_t fromStack = 0;
    std::int32_t toStack = 0;
    std::int32_t fromIndex = 0;
    std::int32_t toIndex = 0;
    std::uint8_t kind = 0;
};

struct TMovesDone {
    TArray1<TMoveDone, kCardMoveCap> entries{};
    std::int32_t count = 0;
};

extern TMoveQueue movequeue;
extern TMovesDone movesdone;
// Set to 2 by every movecard; read by the shell's keyboard and mouse handling.
extern std::uint8_t movestarted;
// The card under the mouse as the picking remembers it (current and last); dealing into
// a hand and every arrival clear both.
extern std::int32_t mousecardindex;
extern std::int32_t mousecardlast;

// Starts one move of card (fromStack, fromIndex) to (toStack, toIndex). A from index below
// 1 is reported in a message box and nothing is queued; a 167th pending move, a bad stack
// or index raises a range error.
void movecard(int fromStack, int fromIndex, int toStack, int toIndex, std::uint8_t styled, std::uint8_t mode,
              std::uint8_t kind, float delay, std::int32_t countParam, float hold);
// movecard without hold, then the last-move marker takes the from stack and index.
void movecardmark(int fromStack, int fromIndex, int toStack, int toIndex, std::uint8_t styled,
                  std::uint8_t mode, std::uint8_t kind, float delay, std::int32_t countParam);
// Ends the move in queue slot `slot`: landing sound, last-arrived card, queue closes up.
void finishmove(int slot);
// Plays a card from a hand onto a stack (-1: the board) and closes the gap in the hand;
// returns the index the card was taken from.
int playcard(int fromStack, int fromIndex, int toStack, int toIndex);
// Empties the queue and the finished-move list.
void clearmoves();

// The game state's last-arrived card (its card code, then to and from).
struct TLastArrived {
    TKarte card;
    std::int32_t toStack, toIndex, fromStack, fromIndex;
};
TLastArrived lastarrived();

}  // namespace hlc
