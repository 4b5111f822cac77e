// Outlines, contours, row plans and vertex colours of the sprites and panels.
#include "framework/panel_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/rounding.h"

namespace hlc {
namespace {

// Weighted sum over all four channels, alpha included. The weights are used as given, so a caller
// that wants a true blend passes a pair that sums to 1.
THLCColour mixColour(const THLCColour& a, double wa, const THLCColour& b, double wb) {
    THLCColour c;
    for (int i = 0; i < 4; ++i) c[i] = static_cast<float>(a[i] * wa + b[i] * wb);
    return c;
}

THLCColour rgba(double r, double g, double b, double a) {
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

}  // namespace

// The atlas has eight columns of 0.125 and rows of 0.25. Code 13 lies in column 5, row 1, so cu is
// 0.625 and cv is 0.25. Look 4 uses the atlas for every code, the other looks only for 0..31.
TAtlasCell AtlasCell(int code, int look) {
    TAtlasCell c;
    if ((code >= 0 && code <= 31) || look == 4) {
        // The second modulo keeps the column in 0..7 for negative codes, which look 4 lets
        // through: -3 gives column 5 and row (-3 - 5) / 8 = -1, a division without remainder.
        const int col = ((code % 8) + 8) % 8;
        const int row = (code - col) / 8;
        c.cu = col * 0.125;
        c.cv = row * 0.25;
        // Code 1 spans four columns and code 5 two rows.
        c.du = code == 1 ? 0.5 : 0.125;
        c.dv = code == 5 ? 0.5 : 0.25;
        c.atlas = true;
    }
    return c;
}

double SpriteAlphaF(int state, float blend, float shift, float alpha) {
    double a = state == 3 ? 0.4 : 1.0;
    // This replaces the factor instead of scaling it, so the 0.4 of state 3 is lost here. The
    // alpha must come afterwards to apply in both cases: state 3 with alpha 0.5 gives 0.2.
    if (blend == -8) a = shift;
    if (alpha < 1) a *= alpha;
    return a;
}

double SpriteDepth(int state, int look, float shift) {
    double z = -1.5;
    if (state == 1 && look == 0) z += shift;
    if (state == 2) z -= shift;
    return z;
}

// The size a is relative to the height; b restates it relative to the width so that corners
// measure the same pixels both ways. With a = 0.1, w = 400 and h = 100, b is 0.025 and both sides
// are 10 pixels.
std::vector<TContourPoint> PanelContour(double a, int w, int h, int n, bool bubbleTail) {
    const double b = SafeDiv(a * h, w);
    std::vector<TContourPoint> pts;
    for (int k = 0; k < 4; ++k) {
        // At least one segment, since segs is a divisor below. The tail corner has exactly two,
        // which makes i == 1 its middle point.
        const int segs = (k == 0 && bubbleTail) ? 2 : std::max(n, 1);
        for (int i = 0; i <= segs; ++i) {
            // s and t are the end point weights of a quadratic Bezier curve. Its control point
            // sits in the panel's own corner, where its term vanishes, so it appears nowhere in
            // the formulas. Halfway along, both weights are 1/4.
            const double s = double(i) / segs * i / segs;
            const double t = double(segs - i) / segs * (segs - i) / segs;
            TContourPoint p;
            p.corner = k;
            switch (k) {
                case 0: p.X = b * s, p.Y = a * t; break;
                case 1: p.X = 1 - b * t, p.Y = a * s; break;
                case 2: p.X = 1 - b * s, p.Y = 1 - a * t; break;
                default: p.X = b * t, p.Y = 1 - a * s; break;
            }
            if (k == 0 && bubbleTail && i == 1) {
                // Starts from the curve's middle (b / 4, a / 4) and pulls it down and left. At h =
                // 100 the drop is 0.05 + 0.07 = 0.12 of the height, which can take the point below
                // 0, outside the unit panel.
                p.X = b / 4 - 1.2 * (SafeDiv(5.0, w) + 0.07);
                p.Y = a / 4 - (SafeDiv(5.0, h) + 0.07);
            }
            pts.push_back(p);
        }
    }
    return pts;
}

TContourPoint Inflate(const TContourPoint& p, double left, double right, double bottom, double top) {
    TContourPoint q = p;
    // The corner number decides the side, not the coordinates, so points on a curve move together
    // with their whole corner and the rounding keeps its shape.
    q.X += (p.corner == 0 || p.corner == 3) ? -left : right;
    q.Y += (p.corner == 0 || p.corner == 1) ? -bottom : top;
    return q;
}

TRoundSprite RoundSpriteGeometry(int code, double cu, double cv, double du, double dv, int width, int height,
                                 int corner, double alpha, bool edge, const THLCColour& background) {
    TRoundSprite s;
    int r = corner, n = 2;
    // A negative corner has two meanings: with edge it asks for a coloured outline with 30 percent
    // of the size (-20 gives 6), without edge for a plain rectangle whose corner points coincide.
    if (corner < 0) {
        if (edge) {
            r = RoundInt(-corner * 0.3);
            n = 3;
            s.coloured = true;
        } else {
            r = 0;
            n = 1;
        }
    }
    double a = r / 90.0;
    // Halving for tall sprites keeps the radius from growing with the height: corner 9 gives 10
    // pixels at height 100 and again 10 at height 200.
    if (height > 100) a /= 2;
    s.radiusPx = a * height;
    s.textured = code != 0;
    for (const TContourPoint& p : PanelContour(a, width, height, n)) {
        TVertex v;
        v.x = (p.X - 0.5) * width / 639.0;
        v.y = (p.Y - 0.5) * height / 639.0;
        if (s.textured) {
            // With du = 0.125, u runs from cu + 0.002 to about cu + 0.1245, just inside the cell.
            // With dv = 0.25, v runs from cv - 0.245 to about cv.
            v.u = 0.9801 * p.X * du + cu + 0.002;
            v.v = 0.9801 * p.Y * dv + cv - 0.245;
        }
        if (s.coloured) {
            v.c = background;
            // The factor on the background's alpha is 0.36 along the lower and right edges and
            // rises to 1.16 at the upper left.
            v.c[3] = static_cast<float>((p.Y * (1 - p.X) * 0.4 + 0.18) * alpha * 2 * background[3]);
        }
        s.pts.push_back(v);
    }
    return s;
}

TLayeredPanel LayeredPanelPlan(int w, int h, int gdetail, bool small) {
    TLayeredPanel p;
    p.large = (h >= 100 || h == 77 || h == 53) && !small;
    p.kx = SafeDiv(p.large ? 2.2 : 1.8, w);
    p.ky = SafeDiv(p.large ? 2.2 : 1.6, h);
    p.segments = gdetail == 1 ? 4 : (gdetail == 2 || gdetail == 3) ? 6 : 8;
    if (!p.large) p.segments -= 3;
    for (int i = 1; i <= 4; ++i) {
        // Large panels get layers 1 to gdetail + 1. Small ones never get layer 4: detail 1 and 2
        // both give layer 1 alone, detail 3 gives layers 1 and 2.
        if (p.large) p.layer[i] = i <= gdetail + 1;
        else p.layer[i] = i < 4 && (gdetail == 1 ? i == 1 : i <= gdetail - 1);
    }
    return p;
}

THLCColour LayeredPanelColour(int kind, const TContourPoint& p, bool large, int h, double alpha,
                              const THLCOptions& o) {
    const THLCColour& b1 = o.borderoben;
    const THLCColour& b2 = o.borderdef;
    switch (kind) {
        case 0: {
            // m is the share of borderoben, 0 at the lower left and 1 at the upper right. Small
            // panels squeeze it into 0.4..1.
            double m = (0.5 * p.X + p.Y) / 1.5;
            if (!large) m = m * 0.6 + 0.4;
            THLCColour c = mixColour(b1, m, b2, 1 - m);
            // The order counts: height 53 must be tested before the range up to 60, which would
            // otherwise take it.
            const double f = h == 105 ? 0.84 : h == 53 ? 0.9 : h <= 60 ? 0.92 : 1.0;
            c[3] = static_cast<float>(c[3] * alpha * f);
            return c;
        }
        case 1: {
            // e is a brightness offset, about -0.62 at the lower left. Below -0.8 the next line
            // folds it back upward, so the lower right corner goes from about -1.12 to 0.22 and is
            // lit again. Above 0.52 the excess is made four times as large.
            double e = ((1.5 * p.Y + 0.5 - 0.6 * p.X) / 1.8 - 0.7) * 1.48;
            if (e < -0.8) e = -(e + 0.8) * 3.2 - 0.8;
            if (e > 0.52) e = e + (e - 0.52) * 3;
            THLCColour c = mixColour(b1, p.Y, b2, 1 - p.Y);
            for (int i = 0; i < 3; ++i) c[i] = static_cast<float>(c[i] + e);
            c[3] = static_cast<float>((e > 0.55 || e < -0.5) ? alpha : 0.96 * alpha);
            return c;
        }
        case 2: return rgba(0, 0, 0, alpha);
        case 3: return rgba(0, 0, 0, ((1 - p.Y) * 0.2 + 0.38 + 0.16 * p.X) * alpha);
        default: return rgba(0, 0, 0, 0);
    }
}

int BubbleSegments(int gdetail) { return gdetail == 1 ? 4 : (gdetail == 2 || gdetail == 3) ? 6 : 8; }

double BubbleCorner(int r, int h) { return r / 100.0 * (SafeDiv(10.0, h) + 0.5); }

TBentPanel BentPanelPlan(int kind, int y, int w, int h, int gdetail) {
    TBentPanel p;
    // An empty area leaves draw false and everything else zero. The product is taken in double so
    // that large sizes cannot overflow an int.
    if (double(w) * h <= 0) return p;
    p.draw = true;
    int n = gdetail == 3 ? 10 : gdetail == 2 ? 8 : gdetail == 1 ? 7 : 12;
    p.W = w / 497.0;
    // Above 360 the drawn height is fixed at 602 units whatever h is, and y moves the panel into
    // place.
    if (kind == 0 && h > 360) {
        p.shiftY = y / 497.0;
        p.H = -602 / 497.0;
        p.bent = true;
        p.rows = n;
    } else {
        p.H = kind == 0 ? -(h + 10) / 497.0 : -h / 497.0;
        p.rows = n - 3;
    }
    return p;
}

// In each zone the weights sum to 1, so the blended border colour is not brightened by them. At t
// = 0 all weight is on g4, which falls towards 0.4 at the end of the top zone.
TRowWeights BentRowWeights(double t, bool bent) {
    TRowWeights g;
    const bool top = bent ? t * 600 < 31 : t < 0.1;
    const bool bottom = bent ? t * 600 > 500 : t > 0.7;
    if (top) {
        g.g4 = bent ? (1 - t * 600 / 31) * 0.6 + 0.4 : (0.1 - t) / 0.1 * 0.6 + 0.4;
        g.g2 = 1 - g.g4;
    } else if (bottom) {
        g.g4 = bent ? (t * 600 - 500) / 100 * 0.3 : (t - 0.7) / 0.3;
        g.g3 = 1 - g.g4;
    } else {
        g.g3 = t;
        g.g2 = 1 - t;
    }
    return g;
}

void BentRowVertices(int pass, double t, double W, double H, bool bent, TVertex& first, TVertex& second,
                     const THLCOptions& o, double alpha) {
    const double s = bent ? std::sin(std::numbers::pi * t) : 0.8;
    // When bent, d goes from -0.035 at both ends to 0.015 in the middle. Since l is then -d, both
    // sides shift together and the width stays W. The straight panel has d = 0.005 and is inset by
    // that on each side.
    const double d = (s - 0.7) * 0.05;
    const double l = bent ? -d : d;  // the left side
    double x1 = 0, x2 = 0;
    switch (pass) {
        // Neighbouring passes reuse the same x values, so the rims join the body without a gap and
        // the shadow begins where the right rim ends.
        case 0: x1 = W - d + 0.01, x2 = W - d; break;
        case 1: x1 = W - d, x2 = l; break;
        case 2: x1 = l, x2 = l - 0.01; break;
        default: x1 = W - d + (bent ? 0.07 : 0.02), x2 = W - d + 0.01; break;
    }
    first.x = x1, second.x = x2;
    first.y = second.y = H * t;
    const TRowWeights g = BentRowWeights(t, bent);
    THLCColour c = o.borderoben;
    if (pass != 3)
        for (int i = 0; i < 4; ++i)
            c[i] = static_cast<float>(o.borderdef[i] * g.g2 + o.borderunten[i] * g.g3 + o.borderweg[i] * g.g4);
    const double R = c[0], G = c[1], B = c[2], A = c[3];
    switch (pass) {
        case 0:
            first.c = rgba(R / 2, G / 2, B / 2, 0.9 * alpha);
            second.c = rgba(R, G, B, A * alpha);
            break;
        case 1:
            first.c = rgba(0.8 * R, 0.8 * G, 0.8 * B, A * alpha);
            second.c = rgba(1.2 * R, 1.2 * G, 1.2 * B, A * alpha);
            break;
        case 2: {
            const double k = 0.3 * g.g2 + 0.1;
            first.c = rgba(1.2 * R, 1.2 * G, 1.2 * B, 1.2 * A * alpha);
            second.c = rgba(k + 2 * R, k + 2 * G, k + 2 * B, 0.22 * alpha);
            break;
        }
        default:
            first.c = rgba(0, 0, 0, 0);
            second.c = rgba(R / 2, G / 2, B / 2, 0.54 * alpha);
            break;
    }
}

double TurnValue(int value, bool absolute, bool away) {
    if (absolute) return away ? -100 : 0;
    return std::max(0.0, value / 20.0);
}

}  // namespace hlc
