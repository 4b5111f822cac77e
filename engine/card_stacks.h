// The table's card stacks and card records: spieler/spieler2 and their accessors.
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "platform/checked_array.h"

namespace hlc {

constexpr int kStackCount = 20;
constexpr int kDeckStack = 11;
constexpr int kBoardStack = 12;
constexpr int kLastCardStack = 14;

// x, y, z, angle x, angle y, angle z.
struct TPose {
    float v[6];
};

// The resting pose of a card, copied as a whole by the flight step.
struct TCardPose {
    float x, y, z;
    float ax, ay, az;  // degrees; ax 180 shows the back
    std::uint8_t bendAxis;
    float bendSqueeze;  // 1 = none
    float bendAmount;   // 0 = flat
    float spare;
    std::int32_t reserved[8];
    std::int32_t identityTag;  // 50 x stack number + position, matched by spielerfindk
    std::int32_t reserved2[3];
};

// The flight part of a card record.
struct TCardFlight {
    std::uint8_t flying;
    std::uint8_t mode;  // 2 or 3 a move, 1 the hover animation
    float progress;
    float speed;
    std::uint8_t phase;
    std::int32_t hoverDuration;
    std::int32_t hoverStart;
    float x, y, z;
    float lift;
    float sideOffset;
    float ax, ay, az;
    std::uint8_t bendAxis;
    float bendAmount;
    float bobAngle;
    float bendSqueeze;
    std::int32_t toStack;
    std::int32_t toIndex;
    std::int32_t fromStack;
    std::int32_t fromIndex;
    std::int32_t style;
    float styleParam;
    std::int32_t queueSlot;
    float delay;
    float hold;
    std::int32_t fromHand;
    std::uint8_t reported;
    std::uint8_t started;
    std::int32_t countPolicy;
};

// One card on the table. A value byte of 0 marks a card that has left this record.
struct TKartenObjekt {
    TKarte card;
    TCardPose pose;
    TCardFlight flight;
};

struct TSlide {
    std::uint8_t active;
    float progress;
    std::uint8_t kind;  // 2 when a slide starts
    TPose target;
    float param;
    float speed;
    std::int32_t startTick;
};

// One stack; record i is the i-th card from the bottom.
struct TSpieler {
    TArray1<TKartenObjekt, kStackCap> cards;
    std::int32_t count;
    std::int32_t number;  // the stack's own number (the seat index of a seat's stack)
    TPose basePose;
    TPose currentPose;  // used while the stack slides
    TStapel packed;
    std::int32_t packedSeat;  // the stack number, recorded by spielerpack
    TSlide slide;
    std::int32_t trailer[4];  // never read by the table
};

// Stacks 1..20 as they are now, and their target layouts (spieler2[n] is stack -n).
extern TArray1<TSpieler, kStackCount> spieler;
extern TArray1<TSpieler, kStackCount> spieler2;

// The scene's pass; 2 draws the shadow volumes.
extern int drawpass;

// What the stacks ask of the rules and of the meld layout; unset hooks answer false.
struct TCardStackHooks {
    bool (*showHoleCards)(int seat) = nullptr;
    bool (*skatShowHand)(int seat) = nullptr;
    // The meld layout of the other card games owns the poses of the board (stack 12).
    bool (*meldLayoutOn)() = nullptr;
    void (*meldPose)(int index, TPose& pose) = nullptr;
    void (*meldCard)(int index, int which, TKartenObjekt& rec) = nullptr;
};
extern TCardStackHooks cardStackHooks;

// Stack n for 1..20, the target layout of -n for -20..-1; a range error otherwise.
TSpieler& stackref(int n);

// The pose of a stack. An id outside -20..20 shows "hlc_getplayerpos:illegal playerid"
// and sets the pose to zeros, so the caller never reads garbage; 0 is a range error.
void hlc_getplayerpos(int stack, int index, TPose& pose);
// A copy of card record index; index 0 or less only clears the flight fields of the copy.
void getcardrec(int stack, int index, int which, TKartenObjekt& rec);
// Zeroes a card's position, angles, bend, spare and the first six reserved values.
void clearcardpose(TCardPose& pose);
bool cardsfaceup(int stack);
bool cardselallowed();
inline bool cardselallowed(const TKarte&) { return cardselallowed(); }

// The environment's table model is one of the poker tables (3 to 6).
bool IsPokerTableModel();

// Zeroes both arrays (start of the program, tests).
void clearCardStacks();

}  // namespace hlc
