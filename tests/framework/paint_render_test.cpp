// The painter under a real GL context: the framework's settings and graphics dialogs and a
// dialog of every element kind at 4:3 and 16:9, saved as build/paint_*.png and checked by
// pixel properties (frame and title band, text, nothing outside the dialog); the screen
// frame, the backgrounds by window style, the dialog turn, the wide viewport.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "framework/aspect_classes.h"
#include "framework/paint_layout.h"
#include "platform/ticks.h"
#include "tests/framework/gl_test_app.h"
#include "tests/framework/paint_test_dialog.h"

using namespace hlc;

namespace {

constexpr float kClear[3] = {0.10f, 0.30f, 0.12f};  // a green no dialog uses

// Owns its pixels, so two shots can be compared after later paints. They are 4 bytes each, row 0
// at the top. at() does no range check and background() goes through it, so callers stay inside w
// and h; the rectangle methods clamp instead and leave out x1 and y1.
struct Shot {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    const std::uint8_t* at(int x, int y) const { return &px[(std::size_t(y) * w + x) * 4]; }
    // kClear times 255 is 25.5, 76.5 and 30.6, which no byte holds exactly; the margin of 3 takes
    // up the rounding.
    bool background(int x, int y) const {
        const std::uint8_t* p = at(x, y);
        return std::abs(p[0] - kClear[0] * 255) < 3 && std::abs(p[1] - kClear[1] * 255) < 3 &&
               std::abs(p[2] - kClear[2] * 255) < 3;
    }
    double brightness(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
                const std::uint8_t* p = at(x, y);
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++n;
            }
        return n ? sum / n : 0;
    }
    // pixels far brighter than the darkest of the rectangle: glyphs on a panel
    int ink(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
                const std::uint8_t* p = at(x, y);
                // A fixed level on the channel mean: the clear colour averages about 44 and never
                // counts.
                n += (p[0] + p[1] + p[2]) / 3 > 170;
            }
        return n;
    }
};

// A real window of the class's shape with the framework's pictures loaded.
class Renderer {
public:
    // Returns early without a context, so a test must ask gl.ok() before it uses anything else.
    // The option flags, the projection and aspect are all set from the same class, as px() is
    // right only if they agree.
    Renderer(int w, int h, AspectClass c) : gl(w, h), cls(c) {
        if (!gl.ok()) return;
        gl->appoptions.gdetail = 3;  // as a first start picks on a middling machine
        gl->LoadText(kHalcynDir);
        gl->window().setSize(w, h);
        setAspectClass(gl->appoptions, c);
        aspect = isWideClass(c) ? aspectClassInfo(c).aspect : 4.0 / 3.0;
        glViewport(0, 0, w, h);
        applyProjection(w, h, aspect);
        glMatrixMode(GL_MODELVIEW);
        // In window mode the painter adds the screen frame, which checkDialog would count as
        // drawing outside the dialog; the tests that want the frame switch it on.
        gl->isWindow = false;
    }
    // A texture name of 0 means no picture was loaded. The tests skip when gl.ok() is false but
    // fail on this, so missing pictures do not pass for a missing display.
    bool ok() const { return gl.ok() && gl.app->ti_elem != 0 && gl.app->ti_fo1 != 0; }
    THLCApplication& app() { return *gl; }
    std::string suffix() const { return isWideClass(cls) ? "16x9" : "4x3"; }

    // Paints only dialog d (every other dialog hidden) over the clear colour.
    Shot paintOnly(int d) {
        ShowOnlyDialog(*gl, d);
        gl.clear(kClear[0], kClear[1], kClear[2]);
        gl->DialogPaint();
        return Shot{gl.pixels(), gl.width(), gl.height()};
    }
    // Takes the picture from gl and not from a Shot, so it has to be called before the next
    // paintOnly().
    void save(const std::string& name) { gl.savePng("paint_" + name + ".png"); }

    // Window pixel of a virtual-space point (the class's viewport, the element plane).
    int px(double x) const {
        double vx = 0, vw = gl.width();
        if (isWideClass(cls)) {
            const ViewRect v = wideViewport(gl.width(), gl.height(), aspect);
            vx = v.x;
            vw = v.w;
        }
        // The point goes to GL units, by the half width to -1..1 and then into the viewport: x =
        // 404.5 gives 0, the middle, which is pixel 512 of 1024. In the 16:9 window the viewport
        // starts at -213 and is 1707 wide, so measuring from the window's edge would miss.
        return static_cast<int>(std::lround(vx + ((-0.635 + x / 637) / (halfH() * aspect) + 1) / 2 * vw));
    }
    int py(double y) const {
        // GL's y grows upwards and pixel rows downwards, hence the subtraction from 1. The wide
        // viewport keeps the window's full height, so the class needs no correction here.
        return static_cast<int>(std::lround((1 - (0.476 - y / 637) / halfH()) / 2 * gl.height()));
    }

    // The checks every dialog shot must pass.
    void checkDialog(const Shot& s, int d, const std::string& name) {
        const THLCDialog& dlg = gl->dlg(d);
        const int x0 = px(dlg.x), y0 = py(dlg.y);
        // The frame is larger than the dialog: a width of 500 ends at 500 x 1.008 + 6 = 510, the
        // size that dialogFrame gives.
        const int x1 = px(dlg.x + dlg.width * 1.008 + 6), y1 = py(dlg.y + dlg.height * 1.01);
        // nothing outside the dialog and its frame
        int outside = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const bool inside = x >= x0 - 3 && x <= x1 + 3 && y >= y0 - 3 && y <= y1 + 3;
                if (!inside && !s.background(x, y)) ++outside;
            }
        EXPECT_EQ(outside, 0) << name;
        // the frame's left edge is drawn all the way down
        int edge = 0;
        // 40 rows at either end are left out, which is the 80 in the limit below. A row counts
        // once if one of the 9 pixels about the edge is drawn, and just under a tenth of the rows
        // may miss.
        for (int y = y0 + 40; y < y1 - 40; ++y) {
            bool drawn = false;
            for (int x = x0 - 2; x <= x0 + 6; ++x) drawn = drawn || !s.background(x, y);
            edge += drawn;
        }
        EXPECT_GT(edge, (y1 - y0 - 80) * 9 / 10) << name;
        // the title band glows over the body colour near the bottom
        const double band =
            s.brightness(px(dlg.x + 40), py(dlg.y + 8), px(dlg.x + dlg.width - 40), py(dlg.y + 26));
        const double body = s.brightness(x0 + 8, y1 - 12, x0 + 30, y1 - 6);
        EXPECT_GT(band, body + 8) << name;
        // the title text is there
        EXPECT_GT(s.ink(x0, y0, x1, py(dlg.y + 32)), 40) << name;
    }

    GLTestApp gl;
    AspectClass cls;
    double aspect = 4.0 / 3.0;

private:
    // Half the visible height 1.5 units from the eye, with three quarters of kFovX as the vertical
    // angle, halved and turned into radians. It must match the projection in use, or px() and py()
    // point at the wrong pixels.
    static double halfH() { return 1.5 * std::tan(kFovX * 3.0 / 4.0 / 2.0 * 3.14159265358979 / 180); }
};

struct Shape {
    int w, h;
    AspectClass c;
};
constexpr Shape kShapes[] = {{1024, 768, AspectClass::k4x3}, {1280, 720, AspectClass::k16x9}};

TEST(PaintRender, EveryElementKindAtFourThreeAndSixteenNine) {
    for (const Shape& shape : kShapes) {
        Renderer r(shape.w, shape.h, shape.c);
        // GTEST_SKIP returns from the test, so the second shape is not tried either.
        if (!r.gl.ok()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(r.ok());
        THLCApplication& app = r.app();
        const PaintTestDialog t = BuildPaintTestDialog(app);
        app.ShowDialog(t.d);
        app.dlg(t.d).hoverelement = static_cast<std::int16_t>(t.shine);
        app.caretvisible = true;
        // caretStep counts from carettick and hides a shown caret after 500 ms; an old tick could
        // hide it in the very paint that is checked.
        app.carettick = GetTickCount();
        const std::string name = "elements_" + r.suffix();
        const Shot s = r.paintOnly(t.d);
        r.save(name);
        r.checkDialog(s, t.d, name);
        const THLCDialog& dlg = app.dlg(t.d);
        auto inkAt = [&](int id, int w, int h) {
            const THLCElement& e = app.elem(t.d, id);
            return s.ink(r.px(dlg.x + e.x), r.py(dlg.y + e.y), r.px(dlg.x + e.x + w), r.py(dlg.y + e.y + h));
        };
        EXPECT_GT(inkAt(t.label, 260, 50), 60) << name << ": wrapped label";
        EXPECT_EQ(app.elem(t.d, t.label).height, 2) << name;
        EXPECT_GT(inkAt(t.ok, 140, 36), 20) << name << ": button caption";
        EXPECT_GT(inkAt(t.list, 200, 128), 100) << name << ": list lines";
        EXPECT_GT(inkAt(t.longlist, 200, 120), 60) << name << ": long list";
        EXPECT_GT(inkAt(t.edit, 160, 26), 20) << name << ": text input";
        EXPECT_EQ(app.elem(t.d, t.chooser).caption.str(), "Mittel");
    }
}

TEST(PaintRender, TheFrameworksOwnDialogs) {
    for (const Shape& shape : kShapes) {
        Renderer r(shape.w, shape.h, shape.c);
        if (!r.gl.ok()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(r.ok());
        const int settings = r.app().appoptions.diSettings, graphics = r.app().appoptions.di_hlcgrafik;
        ASSERT_GT(settings, 0);
        ASSERT_GT(graphics, 0);
        for (int d : {settings, graphics}) {
            const std::string name = (d == settings ? "settings_" : "graphics_") + r.suffix();
            const Shot s = r.paintOnly(d);
            r.save(name);
            r.checkDialog(s, d, name);
        }
    }
}

TEST(PaintRender, ScreenFrameInWindowModeOnly) {
    Renderer r(1024, 768, AspectClass::k4x3);
    if (!r.gl.ok()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(r.ok());
    // The dialog starts at x 300, far from column 1, so what the loop finds there can come only
    // from the screen frame.
    const int d = r.app().CreateCustomDialog(300, 250, 200, 100, 0, "", 0, 0, "", 1.0);
    r.app().isWindow = true;
    Shot s = r.paintOnly(d);
    r.save("screenframe");
    int edge = 0;
    for (int y = 50; y < s.h - 50; ++y) edge += !s.background(1, y);
    EXPECT_GT(edge, (s.h - 100) * 9 / 10);
    r.app().isWindow = false;
    s = r.paintOnly(d);
    int none = 0;
    for (int y = 50; y < s.h - 50; ++y) none += !s.background(1, y);
    EXPECT_EQ(none, 0);
}

TEST(PaintRender, WideViewportDuringAndAfterThePaint) {
    Renderer r(1280, 720, AspectClass::k16x9);
    if (!r.gl.ok()) GTEST_SKIP() << "no display";
    THLCApplication& app = r.app();
    const int d = app.CreateCustomDialog(100, 100, 300, 200, 0, "#probe", 0, 0, "", 1.0);
    const int probe = app.CreateCustomObject(ekCustom, 10, 10, "", 10, 10, 0.0, 1.0);
    // Zero until the paint call runs, so a call that never came fails the checks. The lambda holds
    // references to these locals, so no paint may follow once they are gone.
    GLint during[4] = {0, 0, 0, 0};
    float fratioDuring = 0;
    app.SetPaintCall(d, probe, [&](int, int, int, int) {
        glGetIntegerv(GL_VIEWPORT, during);
        fratioDuring = app.fratio;
    });
    r.paintOnly(d);
    EXPECT_EQ(during[0], -213);
    EXPECT_EQ(during[1], 0);
    EXPECT_EQ(during[2], 1707);
    EXPECT_EQ(during[3], 720);
    EXPECT_NEAR(fratioDuring, 0.98 / 0.75 / (16.0 / 9.0), 1e-6);
    GLint after[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, after);
    EXPECT_EQ(after[0], 0);
    EXPECT_EQ(after[2], 1280);
    EXPECT_EQ(after[3], 720);
    EXPECT_FLOAT_EQ(app.fratio, 1.0f);
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depth);
    EXPECT_EQ(depth, GL_LEQUAL);
}

TEST(PaintRender, BackgroundsByWindowStyle) {
    Renderer r(1024, 768, AspectClass::k4x3);
    if (!r.gl.ok()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(r.ok());
    THLCApplication& app = r.app();
    const int d = app.CreateCustomDialog(250, 200, 300, 200, 0, "Stil", 0, 20, "", 1.0);
    std::vector<std::array<int, 3>> centre;
    for (int style : {1, 2, 3}) {
        app.appoptions.windowstyle = style;
        const Shot s = r.paintOnly(d);
        r.save("windowstyle" + std::to_string(style));
        // The dialog spans x 250 to 550 and y 200 to 400, with this point inside. The probes
        // further down lie 5 below, 10 left and 10 above it; 405 falls between the asked bottom,
        // 400, and the 410 that style 3 reaches.
        const std::uint8_t* p = s.at(r.px(400), r.py(330));
        centre.push_back({p[0], p[1], p[2]});
        if (style == 2) continue;  // its soft drop shadow reaches far out
        // style 3 draws a panel 10 units taller than asked
        EXPECT_EQ(!s.background(r.px(400), r.py(405)), style == 3) << style;
        EXPECT_TRUE(s.background(r.px(240), r.py(300))) << style;
        EXPECT_TRUE(s.background(r.px(400), r.py(190))) << style;
    }
    auto distance = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    EXPECT_GT(distance(centre[0], centre[1]), 20);
    EXPECT_GT(distance(centre[0], centre[2]), 20);
    // a dialog of style 0 keeps its plain quad in every window style
    app.dlg(d).style = 0;
    // The loop left windowstyle at 3, yet a dialog of style 0 must give exactly the pixel of
    // window style 1.
    const Shot plain = r.paintOnly(d);
    const std::uint8_t* p = plain.at(r.px(400), r.py(330));
    EXPECT_EQ(distance({p[0], p[1], p[2]}, centre[0]), 0);
}

TEST(PaintRender, TheTurnMovesOnTopDialogsButNotTheScreenFrame) {
    Renderer r(1024, 768, AspectClass::k4x3);
    if (!r.gl.ok()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(r.ok());
    THLCApplication& app = r.app();
    const int d = app.CreateCustomDialog(250, 200, 300, 200, 1, "Oben", 1, 0, "", 1.0);
    app.isWindow = true;
    auto topRow = [&](const Shot& s, int x) {
        for (int y = 0; y < s.h; ++y)
            if (!s.background(x, y)) return y;
        return -1;
    };
    app.turn = 0;
    const Shot still = r.paintOnly(d);
    // In dialog coordinates that is 0.01 x 637 = 6.4, so the top goes from 200 to about 194, still
    // below the 150 where dialogTop starts to look.
    app.turn = 0.02f;  // 0.01 GL units up
    const Shot turned = r.paintOnly(d);
    const int x = r.px(400);
    const int y0 = r.py(150);  // below the screen frame, above the dialog
    auto dialogTop = [&](const Shot& s) {
        for (int y = y0; y < s.h; ++y)
            if (!s.background(x, y)) return y;
        return -1;
    };
    EXPECT_LT(dialogTop(turned), dialogTop(still));
    EXPECT_EQ(topRow(turned, x), topRow(still, x));  // the screen frame stays
    app.turn = 19;  // above 18: back to 0 before the dialog is drawn
    const Shot reset = r.paintOnly(d);
    EXPECT_EQ(dialogTop(reset), dialogTop(still));
    EXPECT_FLOAT_EQ(app.turn, 0.0f);
}

}  // namespace
