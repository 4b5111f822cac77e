// One side of one playing card in the current drawpass: texture, translucency, the
// card's matrix from its stack pose (or the blend of two in flight) and its own pose,
// handed to the card mesh.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/card_stacks.h"

namespace hlc {

// Set by the pick routine for its pick render: cards draw untextured with their names.
extern std::uint8_t pickmode;
// The selection name of the card about to be drawn (set by the card pass).
extern std::int32_t pickname;

// Width and height of a card picture on the table.
inline constexpr std::int32_t cardRefWidth = 178;
inline constexpr std::int32_t cardRefHeight = 290;

// The working values of the paintcard call being drawn; the mesh reads them.
struct TCardWork {
    float W = 0, H = 0;        // card size, table units
    float corner = 0;          // corner radius, percent of the height
    std::uint8_t bendAxis = 0;
    float bend = 0, squeeze = 0;
    bool sideFlag = false;     // turned 180 degrees about y (inverted in the mirror)
    bool recordOutline = false;  // the face side: the shadow pass records its outline
    bool turn = false;         // the texture is applied turned by 180 degrees
    float k = 0;               // shade strength
    float alpha = 1;
    float at = 0, ab = 0;      // mirror alphas at the top (t = 1) and bottom edge
    float lift = 0;
    std::int32_t stack = 0, index = 0;
    bool resting = false;      // a card of a stack that does not fly
    std::uint8_t hoverMode = 0;  // the card is in its hover animation
    std::int32_t texture = 0;  // what was bound (after the mirror's back swap)
    TPose S{};                 // the stack pose used
    float posBlend = 0, angleBlend = 0;  // the flight blends of the stack poses
};
extern TCardWork cardwork;

// One paintcard call as the card pass made it, for tests.
struct TCardCall {
    int pass;
    int stack, index;
    int side;
    std::int32_t texture;
    std::int32_t name;
    bool translucent;
};
extern std::function<void(const TCardCall&)> cardcalltrace;

// Draws one side (0 face, 1 back) of a card of the stack at index (1 = bottom; below 0 a
// card of no stack). Texture 0 writes depth only.
void paintcard(std::int32_t texture, std::uint8_t bendAxis, std::uint8_t side, float x, float y, float z,
               float width, float height, float corner, float bend, float squeeze, float ax, float ay, float az,
               float spare, std::int32_t stack, std::int32_t index, std::uint8_t translucent);

// The card pass's geometry switch: the geometry detail is at its highest step.
extern std::uint8_t finegeometry;

}  // namespace hlc
