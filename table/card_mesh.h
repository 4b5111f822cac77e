// The card mesh: a rounded rectangle with Bezier corners, bent along one axis and shaded
// per vertex, or in the shadow pass its outline and stencil shadow volume.
#pragma once

#include <array>
#include <cstdint>

namespace hlc {

// A fixed-capacity list of outline points.
struct TOutline {
    static constexpr int kCap = 52;
    int count = 0;
    std::array<std::array<float, 3>, kCap> p{};
    void clear() { count = 0; }
    // Points beyond the capacity are dropped.
    void add(float x, float y, float z) {
        if (count < kCap) p[std::size_t(count++)] = {x, y, z};
    }
};
extern TOutline outlinepts, outlinepts2, deckpts;

// Segment counts of the current card: n the corner arcs, m the strip rows.
struct TCardSegments {
    int n, m;
};
TCardSegments cardsegments();

// The bend displacement of the card point (X, Y): component 0 x, 1 y, 2 z.
float cardbend(int component, float X, float Y);
// The grey of a vertex in the normal pass before the view mode's lift (n the segment
// count of the primitive, q the bend term, t the texture's t).
float cardshadevalue(int n, int q, float t);
// Sets the colour of a normal-pass vertex.
void cardshade(int n, int q, float t);
void mirrorshade(float t);
// Draws the card (or records its outline in the shadow pass).
void cardmesh();
// The shadow volume of the recorded outline.
void cardvolume();

}  // namespace hlc
