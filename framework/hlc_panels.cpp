// THLCApplication's rounded dialog panels: the layered panel of window style 2, the shaded
// panel of style 3 with its bent tall form, and the speech bubble.
#include "framework/hlc_application.h"

#include <vector>

#include "framework/panel_geometry.h"
#include "platform/gl.h"
#include "platform/rounding.h"

namespace hlc {
namespace {

// Scales a contour point of the unit square to the panel, 497 pixels to one GL unit: X 0.5 on a
// panel 994 wide gives 1.0. Y grows upwards, which is why the painters first move down by the
// panel's height.
void vertex(const TContourPoint& p, int w, int h) { glVertex3d(p.X * w / 497.0, p.Y * h / 497.0, 0); }

TContourPoint grown(const TContourPoint& p, double e, double f) { return Inflate(p, e, e, f, f); }

// A ring along the contour: pairs (inner, outer) of each point, closed by the first pair again.
template <typename Inner, typename Outer>
void ring(const std::vector<TContourPoint>& c0, Inner inner, Outer outer) {
    glBegin(GL_TRIANGLE_STRIP);
    // Runs one step past the end and wraps round, so 12 points give 13 pairs. The contour must
    // hold at least one point, as the index is taken modulo its size.
    for (std::size_t i = 0; i <= c0.size(); ++i) {
        const TContourPoint& p = c0[i % c0.size()];
        inner(p);
        outer(p);
    }
    glEnd();
}

}  // namespace

// Draws at the current matrix and leaves it moved down by h / 497, which what is drawn next has to
// reckon with. Style 3 makes that move after its panel, the layered style before it.
void THLCApplication::paintcustomround(int, int, int, int w, int h, int r, float alpha, bool small) {
    if (!drawing()) return;
    if (appoptions.windowstyle == 3) {
        paintcustomroundNew(1, 0, 0, w, h, alpha);
        glTranslated(0, -h / 497.0, 0);
        return;
    }
    glTranslated(0, -h / 497.0, 0);
    glDisable(GL_TEXTURE_2D);
    const TLayeredPanel plan = LayeredPanelPlan(w, h, appoptions.gdetail, small);
    const std::vector<TContourPoint> c0 = PanelContour(r / 100.0, w, h, plan.segments);
    const double kx = plan.kx, ky = plan.ky;
    // The colour is worked out from the point on the original contour, the position from the grown
    // one, so shading does not shift as a ring widens.
    auto put = [&](const TContourPoint& unit, const TContourPoint& at, int kind) {
        glColor4fv(LayeredPanelColour(kind, unit, plan.large, h, alpha, appoptions).data());
        vertex(at, w, h);
    };
    if (plan.layer[1]) {
        glBegin(GL_POLYGON);
        for (const TContourPoint& p : c0) put(p, p, 0);
        glEnd();
    }
    if (plan.layer[2])
        ring(c0, [&](const TContourPoint& p) { put(p, p, 0); },
             [&](const TContourPoint& p) { put(p, grown(p, 2.34 * kx, 2.34 * ky), 1); });
    // Starts at the same growth and colour kind the previous ring ended with, so the two meet
    // without a seam. A changed factor has to be changed in both rings.
    if (plan.layer[3])
        ring(c0, [&](const TContourPoint& p) { put(p, grown(p, 2.34 * kx, 2.34 * ky), 1); },
             [&](const TContourPoint& p) { put(p, grown(p, 3.6 * kx, 3.6 * ky), 2); });
    // The outermost ring grows unevenly, 12 against 24 across and 14.4 against 9.6 in height, so
    // it reaches further on one side than on the other.
    if (plan.layer[4])
        ring(c0, [&](const TContourPoint& p) { put(p, grown(p, 3.6 * kx, 3.6 * ky), 3); },
             [&](const TContourPoint& p) { put(p, Inflate(p, 12 * kx, 24 * kx, 14.4 * ky, 9.6 * ky), 4); });
    glDisable(GL_TEXTURE_2D);
}

// A shift from the plan stays in the matrix on return; nothing here takes it back.
void THLCApplication::paintcustomroundNew(int kind, int, int y, int w, int h, float alpha) {
    if (!drawing()) return;
    const TBentPanel plan = BentPanelPlan(kind, y, w, h, appoptions.gdetail);
    if (!plan.draw) return;
    if (plan.shiftY != 0) glTranslated(0, plan.shiftY, 0);
    const bool band = plan.bent && w >= 50 && h >= 50 && tilogo != 0;
    glDisable(GL_TEXTURE_2D);
    for (int pass = 0; pass < 4; ++pass) {
        const bool bandPass = band && pass == 0;
        if (bandPass) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, ti_logo2);
        }
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= plan.rows; ++i) {
            double t = double(i) / plan.rows;
            // Rows 1 and 2 share the same height, 1/19 of the panel, so the textured band can end
            // and the plain part begin on one edge. In the later passes the doubled row is a strip
            // without area.
            if (band && (i == 1 || i == 2)) t = 1 / 19.0;
            if (bandPass && i == 2) {
                // Texturing can't be switched between glBegin and glEnd, so the strip is closed
                // here and a new one opened.
                glEnd();
                glDisable(GL_TEXTURE_2D);
                glBegin(GL_QUAD_STRIP);
            }
            TVertex a, b;
            BentRowVertices(pass, t, plan.W, plan.H, plan.bent, a, b, appoptions, alpha);
            const bool textured = band && i <= 1;
            for (const TVertex* v : {&a, &b}) {
                glColor4fv(v->c.data());
                // Maps the whole texture height onto the band: t = 0 gives 1 and t = 1/19 gives 0.
                if (textured) glTexCoord2d(0, 1 - 19 * t);
                glVertex3d(v->x, v->y, 0);
            }
        }
        glEnd();
    }
    if (band) painttransquad2(tilogo, 112, 86, alpha, w / 2 - 35, 3);
}

// Builds the bubble up by detail level: the body from 1, the dark rim from 2, the soft outer ring
// from 3. At level 0 nothing is drawn, but the matrix is still moved down by the height.
void THLCApplication::paintcustomroundC(int texture, int, int, int w, int h, int r, float alpha, bool) {
    if (!drawing()) return;
    const bool textured = texture != 0 && !appoptions.noTextures();
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    const double kx = SafeDiv(2.0, w), ky = SafeDiv(2.0, h);
    glTranslated(0, -h / 497.0, 0);
    const int gd = appoptions.gdetail;
    const std::vector<TContourPoint> c0 = PanelContour(BubbleCorner(r, h), w, h, BubbleSegments(gd), true);
    const float b1a = appoptions.borderoben[3];
    if (gd >= 1) {
        glBegin(GL_POLYGON);
        for (const TContourPoint& p : c0) {
            const double m = p.Y;
            // Shades from 0.65 grey at Y 0 to white at Y 1. The alpha factor runs from 0.72 to
            // 1.07 alongside; GL clamps a result above 1.
            const float grey = static_cast<float>(m + 0.65 * (1 - m));
            glColor4f(grey, grey, grey, static_cast<float>((0.35 * m + 0.72) * b1a * alpha));
            // the texture, when given, is laid over the bubble's rectangle
            if (textured) glTexCoord2d(p.X, p.Y);
            vertex(p, w, h);
        }
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    if (gd >= 2)
        ring(c0,
            [&](const TContourPoint& p) {
                glColor4f(0, 0, 0, 0.88f * alpha);
                vertex(p, w, h);
            },
            [&](const TContourPoint& p) {
                glColor4f(0, 0, 0, 0.92f * alpha);
                vertex(grown(p, kx, ky), w, h);
            });
    // Begins where the rim ends and fades to alpha 0 at its outer edge. The inner factor is
    // strongest at X 1, Y 0 with 0.74 * 0.8 = 0.592 and weakest at X 0, Y 1 with 0.304.
    if (gd >= 3)
        ring(c0,
            [&](const TContourPoint& p) {
                glColor4f(0, 0, 0, static_cast<float>(((1 - p.Y) * 0.2 + 0.38 + 0.16 * p.X) * 0.8 * alpha));
                vertex(grown(p, kx, ky), w, h);
            },
            [&](const TContourPoint& p) {
                glColor4f(0, 0, 0, 0);
                vertex(Inflate(p, 12 * kx, 24 * kx, 14.4 * ky, 9.6 * ky), w, h);
            });
}

}  // namespace hlc
