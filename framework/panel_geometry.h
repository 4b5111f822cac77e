// Geometry of the 2D primitives without GL: rounded sprite outlines, the Bezier-cornered
// panel contours and their vertex colours, the bent panel's rows, and the dialog turn.
#pragma once

#include <vector>

#include "framework/hlc_options.h"

namespace hlc {

struct TVertex {
    double x = 0, y = 0;  // GL units
    double u = 0, v = 0;
    THLCColour c{1, 1, 1, 1};
};

// ---- rounded sprite panel (paintcustomroundX): vertices relative to the sprite centre
struct TRoundSprite {
    std::vector<TVertex> pts;  // one GL_POLYGON
    bool textured = false;     // texture coordinates are set (code not 0)
    bool coloured = false;     // each vertex carries its colour
    double radiusPx = 0;       // corner radius in dialog pixels (for tests)
};
TRoundSprite RoundSpriteGeometry(int code, double cu, double cv, double du, double dv, int width, int height,
                                 int corner, double alpha, bool edge, const THLCColour& background);

// The atlas cell of a sprite code and look: cu, cv, du, dv; atlas false for a texture
// name or a shade (du = dv = 1).
struct TAtlasCell {
    double cu = 0, cv = 0, du = 1, dv = 1;
    bool atlas = false;
};
TAtlasCell AtlasCell(int code, int look);
// The sprite's alpha factor: 0.4 when disabled, the shift as brightness with blend -8,
// times an alpha below 1.
double SpriteAlphaF(int state, float blend, float shift, float alpha);
// The sprite's plane: nearer on hover (look 0), farther when pressed.
double SpriteDepth(int state, int look, float shift);

// ---- panel contours (1/497 units): unit points (X, Y) of the four Bezier corners in the
// order lower left, lower right, upper right, upper left; corner 0..3 for inflating.
struct TContourPoint {
    double X = 0, Y = 0;
    int corner = 0;
};
// a: corner size as a fraction of the height; n segments per corner. The bubble pulls
// the middle point of its two-segment lower-left corner out into a tail.
std::vector<TContourPoint> PanelContour(double a, int w, int h, int n, bool bubbleTail = false);
// Moves every point outward: left/right in units of width, bottom/top of height.
TContourPoint Inflate(const TContourPoint& p, double left, double right, double bottom, double top);

// The layered panel (window style 2) as the painter draws it: which layers, how many
// segments, and the colour of a vertex of each colour kind 0..4.
struct TLayeredPanel {
    bool large = false;
    int segments = 0;
    bool layer[5] = {false, false, false, false, false};  // 1..4
    double kx = 0, ky = 0;
};
TLayeredPanel LayeredPanelPlan(int w, int h, int gdetail, bool small);
THLCColour LayeredPanelColour(int kind, const TContourPoint& p, bool large, int h, double alpha,
                              const THLCOptions& o);

// The speech bubble's layer count and segments.
int BubbleSegments(int gdetail);
double BubbleCorner(int r, int h);

// ---- the style-3 panel (paintcustomroundNew)
struct TBentPanel {
    bool draw = false;
    bool bent = false;
    double W = 0, H = 0;  // GL units; H negative (the panel hangs down)
    double shiftY = 0;    // translation before drawing (tall dialog panels)
    int rows = 0;         // N: rows 0..N
};
TBentPanel BentPanelPlan(int kind, int y, int w, int h, int gdetail);
// Weights of border 2, 3 and 4 at row t.
struct TRowWeights {
    double g2 = 0, g3 = 0, g4 = 0;
};
TRowWeights BentRowWeights(double t, bool bent);
// The two vertices of row t of pass p (0 right rim, 1 body, 2 left rim, 3 shadow).
void BentRowVertices(int pass, double t, double W, double H, bool bent, TVertex& first, TVertex& second,
                     const THLCOptions& o, double alpha);

// ---- the dialog turn
double TurnValue(int value, bool absolute, bool away);

}  // namespace hlc
