// The title screen's ten flying cards: thrown from the right, pulled down, spinning,
// turning and bending over the title background.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

namespace hlc {

struct TFlyCard {
    float x = 0, y = 0, z = 0;
    float a = 0, b = 0, c = 0;  // angles, degrees
    std::uint8_t bendAxis = 0;
    float squeeze = 0;
    float spin = 0;             // phase, degrees 0..360
    float spare = 0;
    float vx = 0, vy = 0, vz = 0;     // per second
    float ra = 0, rb = 0, rc = 0;     // degrees per second
    std::int32_t face = 0;      // face texture
    std::uint8_t thrown = 0;    // 1 during the first throw; 0 pulls the card down
    std::int32_t index = 0;     // 1..10, its depth lane
    std::int32_t wobble = 0;    // 0..10, the bend's share of the spin
    std::int32_t spareIndex = 0;
};

inline constexpr int kFlyCards = 10;
extern TArray1<TFlyCard, kFlyCards> flycards;

// The size of a title card and its corner radius.
inline constexpr float kFlyCardWidth = 200, kFlyCardHeight = 350, kFlyCardCorner = 10;

// The ten cards, the clock seed of the generator and the title projection (with a window).
void initflycards();
// Throws the card anew from (380, 1800) with a new face and spin.
void resetflycard(TFlyCard& card);
// One title frame: the background, every card moved by the frame rate and drawn.
void paintflycards();
// The motion part of paintflycards for one card (dt 0: no motion, only the checks).
void moveflycard(TFlyCard& card, float dt);

}  // namespace hlc
