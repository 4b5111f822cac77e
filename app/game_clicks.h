// What the running game's click handling decides without a dialog: the choice number of
// an action-dialog button and the raise amount after an arrow press.
#pragma once

#include <cstdint>

namespace hlc {

// The action dialog's elements: the choice rows 1..29, the arrows 30..33 (the engine's
// kElBetUpSmall .. kElBetDownBig).
constexpr int kElIngameFarbe3 = 9;  // bet or raise, with the amount in its caption
constexpr int kElIngameLastChoice = 29;

// The choice number 1..8 of a choice button; 0 for any other element.
int IngameChoice(int element);

// What the raise rule reads of the game state.
struct TRaiseBounds {
    std::int32_t bigBlind = 0;
    std::int32_t maxRaise = 0;
    std::int32_t minRaise = 0;
    std::int32_t total = 0;    // the acting seat's chips, its SetSum included
    std::int32_t toMatch = 0;  // the bet to match (poteinsatz)
    std::int32_t setSum = 0;   // what the seat has put in
};

// The amount after one press of an arrow element (30..33): the step, then the maximum,
// the minimum and what the seat can put in after calling, in this order; never below 0.
// Any other element leaves the amount as it is.
std::int32_t RaiseAfterArrow(int element, std::int32_t amount, const TRaiseBounds& b);

}  // namespace hlc
