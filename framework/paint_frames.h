// Geometry of the border frame and the tab outline: strip rectangles, atlas pieces,
// mitres, the title band's vertices and the tab strips' colours and bevels.
#pragma once

#include <array>
#include <vector>

#include "framework/hlc_options.h"

namespace hlc {

struct FrameVertex {
    float x = 0, y = 0;  // GL units from the strip's top-left corner
    float s = 0, t = 0;  // texture
    THLCColour c{1, 1, 1, 1};
};

// One strip of paintborderframe: its rectangle in dialog units and the atlas piece
// (u, v), or u = v = -1 for the title band.
struct BorderStrip {
    int x, y, w, h;
    float u, v;
};
std::vector<BorderStrip> borderStrips(int x, int y, int width, int height, bool title, bool edges);
// The vertices of a strip: four for GL_QUADS, six for the title band's GL_QUAD_STRIP.
std::vector<FrameVertex> borderStripVertices(const BorderStrip& s, float alpha);

// One strip of painttabframe.
struct TabStrip {
    int slant, x, y, w, h;
    bool vertical, flip;
    int corner;
};
std::array<TabStrip, 8> tabStrips(int x, int y, int width, int height, int tabwidth, int selected);
// The four vertices of a tab strip, coloured from `border` ("Border 2 (def)") and bevelled.
struct TabFrameBox {
    int x, y, w, h;
};
std::array<FrameVertex, 4> tabStripVertices(const TabStrip& s, const TabFrameBox& frame, float alpha,
                                            const THLCColour& border);

}  // namespace hlc
