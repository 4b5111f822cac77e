// The animation tick: chip flights, stack slides, card flights along their styled paths
// with the arrival of each move, and the raise-and-lower animation of a hand card.
#pragma once

#include <cstdint>

#include "engine/card_stacks.h"

namespace hlc {

// 1 / frames per second / 10; 0 while the frame rate is 0 (cards then wait).
extern float timestep;

// The frame rate the tick reads: the framework's smoothed rate, or, without an
// application object (headless drivers, tests), the rate set here.
void setheadlessfps(double fps);
double tablefps();

// One frame of the table (the shell's per-frame driver, also Tglapp.onestep).
void animtick();
// One step of one card record; nothing unless it flies.
void animcard(TKartenObjekt& rec);
void cardslidestep(int stack);
// Starts the raise (lower false) or lowering of card (stack, index); index 0 is the top card.
void setcardupdown(TKartenObjekt& rec, bool lower, int stack, int index);

// The parts of a flight style code, largest first.
enum TFlightPart : std::uint32_t {
    fpDip = 1u << 0,        // 65792
    fpSwing = 1u << 1,      // 32896
    fpArc = 1u << 2,        // 8224
    fpDrawn4112 = 1u << 3,  // 4112, read by the card drawing only
    fpDrawn2056 = 1u << 4,  // 2056, read by the card drawing only
    fpTurnEarly = 1u << 5,  // 1024
    fpRoll = 1u << 6,       // 512
    fpToss = 1u << 7,       // 256
    fpBendBack = 1u << 8,   // 128
    fpSide = 1u << 9,       // 64
    fpLift = 1u << 10,      // 32
    fpBendX = 1u << 11,     // 2
    fpBendY = 1u << 12,     // 1
};
std::uint32_t decodeflightstyle(std::int32_t style);

}  // namespace hlc
