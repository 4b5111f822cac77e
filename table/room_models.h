// The room (backdrop, wall with two windows, floor), the eight table models and the
// full-view quad, rebuilt from constants in every pass that the frame renderer asks for.
#pragma once

#include <cstdint>

namespace hlc {

// What the scene part prepared for the routines below.
struct TSceneSurface {
    int pass = 0;             // 0 textured, 1 light map, 5 mirror mask, 6 depth only
    bool lightmap = false;    // pass 1: repeat counts 1, no table transparency
    bool noedge = false;      // leave out the edge band (mirror mask)
    std::int32_t edge = 0;    // the edge band's texture; 0 draws no band
};
extern TSceneSurface scenesurface;

// Outline segments of models 1 and 3 to 7 and slices of model 2 by geometry detail.
int outlinesegments(int gdetail);
int slicecount(int gdetail);

void roombackdrop();
void roomwall();
void roomfloor();

void tablesetup();
// The model's routine; models outside 0..7 draw nothing.
void drawtablemodel(int model);
void tablerect();
void tableround();
void tableslices();
void tablestadium(int model);
void tableoval();

// Model 2's outline y at width fraction f (a 0 far, 1 near) and its surface ripple.
float sliceedge(int a, float f);
float sliceripple(float x);
// The grey of the padded rail: ring height e, ring fraction b, outline fraction p.
float railshade(float e, float b, float p);

// The quad over the whole view (title background or shadow darkening).
void fullviewquad();

}  // namespace hlc
