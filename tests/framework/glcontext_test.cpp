// Aspect classes, size snap, viewport rule and the wide-screen dialog placement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <cstdint>
#include <vector>

#include "framework/aspect_classes.h"
#include "framework/dialog_relayout.h"
#include "framework/gl_setup.h"
#include "platform/gl.h"
#include "platform/test_gl_context.h"
#include "test_app.h"

using namespace hlc;

// The expected classes fit the nearest ratio where no shape matches exactly. 1000 x 600 is 1.667,
// closer to 1024 x 600 (1.707) than to 16:10 (1.6), and 1000 x 700 is 1.429, closer to 4:3 than to
// 16:10.
TEST(AspectClasses, Classification) {
    struct Case {
        int width, height;
        AspectClass want;
    };
    const Case cases[] = {
        {640, 480, AspectClass::k4x3},       {1280, 1024, AspectClass::k5x4},
        {1366, 768, AspectClass::k16x9},     {1024, 600, AspectClass::k1024x600},
        {1280, 800, AspectClass::k16x10},    {1000, 600, AspectClass::k1024x600},
        {1920, 1080, AspectClass::k16x9},    {1000, 700, AspectClass::k4x3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyAspect(c.width, c.height), c.want) << c.width << " x " << c.height;
    EXPECT_EQ(aspectClassInfo(AspectClass::k16x9).offsets[0], 140);
    EXPECT_EQ(aspectClassInfo(AspectClass::k16x10).offsets[2], -20);
    EXPECT_EQ(aspectClassInfo(AspectClass::k1024x600).offsets[1], 89);
}

TEST(AspectClasses, SnapGoesHalfWayToTheClassShape) {
    // The height is the mean of the real height and the one the width asks for: 1000 / 1.3333 =
    // 750, and (700 + 750) / 2 = 725. The width then follows from the new height: 725 * 1.3333 =
    // 966.6, rounded to 967.
    const SnapSize s = snapToAspect(1000, 700, 1.3333);
    EXPECT_EQ(s.height, 725);
    EXPECT_EQ(s.width, 967);
    // a 16:9 window settles: the snapped size snaps to itself
    const SnapSize w = snapToAspect(1366, 768, 1.7778);
    EXPECT_EQ(w.height, 768);
    EXPECT_EQ(w.width, 1365);
    // Snapping must be stable for a size it produced itself; otherwise a window resized to the
    // snapped size would ask for yet another size on the next resize.
    const SnapSize again = snapToAspect(w.width, w.height, 1.7778);
    EXPECT_EQ(again.width, w.width);
    EXPECT_EQ(again.height, w.height);
    // An empty window has to give an empty size and not a leftover or an invalid number.
    EXPECT_EQ(snapToAspect(0, 0, 1.3333).width, 0);
}

TEST(AspectClasses, Viewport) {
    // The last argument is true for a window and false for full screen. A 5:4 window counts as 4:3
    // for the projection, so fwidth is 1024 * 1.3333 = 1365, while the visible viewport keeps the
    // real 1280 pixels.
    const ViewportSize five = viewportFor(AspectClass::k5x4, 1280, 1024, 1024, true);
    EXPECT_DOUBLE_EQ(five.aspect, 1.3333);
    EXPECT_EQ(five.fwidth, 1365);
    EXPECT_EQ(five.fheight, 1024);
    EXPECT_EQ(five.vieww, 1280);
    EXPECT_EQ(five.viewh, 1024);

    // Here the viewport width is derived from the height: 768 * 1.7778 = 1365.4, so vieww is 1365,
    // one pixel less than the window.
    const ViewportSize wide = viewportFor(AspectClass::k16x9, 1366, 768, 768, true);
    EXPECT_DOUBLE_EQ(wide.aspect, 1.7778);
    EXPECT_EQ(wide.vieww, 1365);
    // full screen keeps the width; the height never exceeds the screen
    const ViewportSize full = viewportFor(AspectClass::k16x10, 1280, 900, 800, false);
    EXPECT_EQ(full.vieww, 1280);
    EXPECT_EQ(full.viewh, 800);
    EXPECT_DOUBLE_EQ(viewportFor(AspectClass::k1024x600, 1024, 600, 768, false).aspect, 1.70667);
}

TEST(AspectClasses, DialogSideAndElementX) {
    EXPECT_EQ(dialogSide(10, 200), DialogSide::left);
    EXPECT_EQ(dialogSide(300, 200), DialogSide::centred);
    EXPECT_EQ(dialogSide(550, 200), DialogSide::right);
    // A dialog that starts near the left edge is still centred when it is wide: at x 20 with width
    // 600 it reaches 620, unlike the 200 wide one at x 10.
    EXPECT_EQ(dialogSide(20, 600), DialogSide::centred);
    // The factor is the horizontal shrink for 16:9, 1.3333 / 1.7778, or about 0.75. A centred
    // dialog's element moves from 100 to exactly 75, but in a left-hand dialog, which shrinks
    // less, it lands at 79.
    const double factor = (4.0 / 3.0) / 1.7778;
    EXPECT_EQ(wideElementX(7, 200, DialogSide::left, 100, 50, factor), 79);
    EXPECT_EQ(wideElementX(7, 200, DialogSide::centred, 100, 50, factor), 75);
    // the framework's screen-wide dialogs keep their right-hand elements' distance to the
    // right edge; their left-hand elements and those of its dialogs with a width shrink
    EXPECT_EQ(wideElementX(5, 0, DialogSide::left, 785, 20, factor), 790);
    EXPECT_EQ(wideElementX(5, 0, DialogSide::left, 2, 20, factor), 2);
    EXPECT_EQ(wideElementX(6, 700, DialogSide::centred, 540, 140, factor), 405);
}

namespace {

// Tests on this fixture open a real context, so they are skipped, not failed, where DISPLAY is
// unset or empty. A skip in SetUp also keeps the test body from running.
class RealGl : public testing::Test {
protected:
    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d) GTEST_SKIP() << "no display";
    }
};

}  // namespace

TEST_F(RealGl, FixedStateLightsFogAndProjection) {
    TestGLContext gl(64, 48);
    ASSERT_TRUE(gl.ok()) << gl.error();
    applyFixedGlState(false);
    applyFog();
    applyProjection(64, 48, 1.3333);
    applyCamera();
    // One error check covers the four calls above, because GL holds an error flag until it is
    // read.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, GL_LEQUAL);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The query targets start at values other than the expected ones, here 0 and for the diffuse
    // colour 1, so a query that writes nothing cannot pass.
    GLfloat cutoff = 0, fogEnd = 0;
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    glGetFloatv(GL_FOG_END, &fogEnd);
    EXPECT_FLOAT_EQ(cutoff, 60);
    EXPECT_FLOAT_EQ(fogEnd, 40);
    GLfloat diffuse1[4] = {1, 1, 1, 1};
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse1);
    EXPECT_FLOAT_EQ(diffuse1[0], 0);
    // vertical field of view 35.25 degrees: m[5] = cot(fov / 2)
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // With half the angle at 17.625 degrees, m[5] is about 3.148, and m[0] is that divided by the
    // aspect, about 2.361.
    EXPECT_NEAR(m[5], 1.0 / std::tan(35.25 / 2 * M_PI / 180), 1e-4);
    EXPECT_NEAR(m[0], m[5] / 1.3333, 1e-4);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // The projection call has to leave the modelview matrix selected, or the transforms of later
    // drawing would be multiplied into the projection.
    EXPECT_EQ(mode, GL_MODELVIEW);
    // The flag decides on texturing: false left it enabled above, and true has to switch it off
    // again in the same context.
    applyFixedGlState(true);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(RealGl, TestChoosersAndTheShininessClamp) {
    TestGLContext gl(32, 32);
    ASSERT_TRUE(gl.ok()) << gl.error();
    applyFixedGlState(false);
    // Entry 1 yields -1, which lies outside GL's valid range of 0 to 128 and so cannot be confused
    // with a real shininess.
    EXPECT_FLOAT_EQ(materialChooserShininess(1), -1);
    for (int entry = 2; entry <= 8; ++entry) {
        // A fresh set of choosers in each pass leaves the others at their defaults, so only the
        // material entry varies.
        GlTestChoosers c;
        c.material = entry;
        applyGlTestChoosers(c);
        // GL_EMISSION's value 5632 would be refused and leave the shininess unchanged
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "entry " << entry;
        // GL's default shininess is 0, so reading 128, the largest value GL accepts, shows that
        // the clamped value really arrived on both faces.
        GLfloat front = 0, back = 0;
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &front);
        glGetMaterialfv(GL_BACK, GL_SHININESS, &back);
        EXPECT_FLOAT_EQ(front, 128) << "entry " << entry;
        EXPECT_FLOAT_EQ(back, 128) << "entry " << entry;
    }
    GlTestChoosers off;
    off.cull = 2;
    off.depth = 2;
    off.colmaterial = 5;
    off.blend = 2;
    EXPECT_TRUE(applyGlTestChoosers(off));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLint colourMode = 0;
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &colourMode);
    EXPECT_EQ(colourMode, GL_SPECULAR);
    // Default choosers must also undo the earlier ones: culling was disabled just above and has to
    // be on again, and colour material has to be off. Applying the defaults is therefore a reset
    // and not a no-op.
    EXPECT_FALSE(applyGlTestChoosers(GlTestChoosers{}));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const std::string info = glInfoText();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also ties the test to a context with 24 depth bits and 8 stencil bits.
    EXPECT_EQ(info.rfind("GL_DEPTH_BITS=24, GL_STENCIL_BITS=8, GL_ALPHA_BITS=", 0), 0u) << info;
    EXPECT_NE(info.find(", GL_STENCIL_FAIL=7680, "), std::string::npos) << info;  // GL_KEEP
}

namespace {

// The fields of the dialog and element records that the re-layout reads and writes.
struct FixtureElement {
    // The order of the first three fields matters, since add() fills them by position and leaves
    // the two orig fields at 0, the state of an element that was never laid out.
    std::uint8_t kind = 0;
    std::int16_t x = 0;
    std::int32_t width = 0;
    std::int32_t origx = 0, origwidth = 0;
};
struct FixtureDialog {
    std::int16_t x = 0, width = 0;
    std::int16_t count = 0;
    std::int32_t origx = 0, origwidth = 0;
    FixtureElement elements[4] = {};
    // Element numbers start at 1 as in the real records, so el(1) is elements[0]. A fixture dialog
    // has room for four elements, and add() relies on its caller to stay within that.
    FixtureElement& el(long e) { return elements[e - 1]; }
    void add(std::uint8_t kind, int ex, int ew) { elements[count++] = {kind, std::int16_t(ex), ew}; }
};
struct FixtureList {
    std::int32_t count = 0;
    // Slot 0 is a placeholder so that a dialog's id is its index; items therefore holds one entry
    // more than count. A wrong id makes at() throw.
    std::vector<FixtureDialog> items = std::vector<FixtureDialog>(1);
    FixtureDialog& operator[](long id) { return items.at(static_cast<std::size_t>(id)); }
    // The returned reference is good only until the next add(), which may move the vector's
    // storage.
    FixtureDialog& add(int x, int w) {
        items.push_back({std::int16_t(x), std::int16_t(w)});
        ++count;
        return items.back();
    }
};

// The message box is passed to the re-layout by id because it is exempt: it has the same place and
// width as dialog 1 in the fixture, yet it alone keeps them.
constexpr int kMsgBox = 2;

// Dialog ids 1..20 as the program makes them: the message box 2, the overlay 5 with its
// close button, a left (7), a centred (8) and a right (9) dialog, the help dialog 14, 20.
FixtureList makeDialogs() {
    FixtureList l;
    for (int id = 1; id <= 20; ++id) {
        FixtureDialog& d = l.add(100, 600);
        d.add(0, 20, 100);
    }
    // Assigning a new record also drops the element from the loop and sets the element count to 0,
    // so each dialog replaced here has to add its elements again. Dialog 5 is left with width 0,
    // which marks it as screen-wide.
    l[5] = {};
    l[5].add(10, 785, 20);
    l[7] = {10, 200};
    l[7].add(0, 20, 100);
    l[7].add(1, 20, 47);  // a label keeps its width
    l[8] = {300, 200};
    l[8].add(0, 40, 60);
    l[9] = {550, 240};
    l[9].add(0, 40, 60);
    l[14] = {10, 200};
    l[14].add(0, 20, 40);
    l[14].add(0, 20, 100);
    l[20] = {10, 200};
    l[20].add(0, 20, 100);
    return l;
}

}  // namespace

TEST(Relayout, WideClassPlacesLeftRightAndCentredDialogs) {
    FixtureList l = makeDialogs();
    RelayoutState state;
    // A refused call must leave the list untouched, which the width of dialog 7 confirms. The call
    // with true then does the first layout.
    EXPECT_FALSE(relayoutDialogs(l, state, false, AspectClass::k16x9, 1.7778, kMsgBox))
        << "before the first call the layout is not ready";
    EXPECT_EQ(l[7].width, 200);
    ASSERT_TRUE(relayoutDialogs(l, state, true, AspectClass::k16x9, 1.7778, kMsgBox));

    struct Case {
        int id, x, width;
    };
    // With a factor of 0.75, the right-hand dialog 9 shrinks from 240 to 180 and keeps its right
    // edge: 550 + 240 = 610 + 180 = 790. The left-hand dialog 7 keeps x 10 and shrinks only to
    // 165, while dialogs 14 and 20 keep their size.
    const Case dialogs[] = {{7, 10, 165}, {8, 324, 150}, {9, 610, 180}, {14, 10, 200},
                            {20, 10, 200}, {kMsgBox, 100, 600}, {1, 173, 450}};
    for (const Case& c : dialogs) {
        EXPECT_EQ(l[c.id].x, c.x) << "dialog " << c.id;
        EXPECT_EQ(l[c.id].width, c.width) << "dialog " << c.id;
    }
    struct ElementCase {
        int id, e, x, width;
    };
    // Elements follow their dialog: in dialog 8, x 40 and width 60 become 30 and 45. Dialog 14 is
    // mixed, as only its first element shrinks, from 40 to 31, and its second keeps 100.
    const ElementCase elements[] = {
        {7, 1, 16, 79}, {7, 2, 16, 47}, {8, 1, 30, 45},  {9, 1, 30, 45},   {14, 1, 20, 31},
        {14, 2, 20, 100}, {20, 1, 20, 100}, {kMsgBox, 1, 20, 100}, {5, 1, 790, 16}, {1, 1, 15, 75},
    };
    for (const ElementCase& c : elements) {
        EXPECT_EQ(l[c.id].el(c.e).x, c.x) << "dialog " << c.id << " element " << c.e;
        EXPECT_EQ(l[c.id].el(c.e).width, c.width) << "dialog " << c.id << " element " << c.e;
    }
}

TEST(Relayout, BackToFourThreeRestoresExactly) {
    FixtureList designed = makeDialogs();
    FixtureList l = designed;
    RelayoutState state;
    // Two wide classes in a row come first, because each layout has to start from the designed
    // values. Scaling the already shrunk ones would pile up rounding errors and make an exact
    // return impossible.
    ASSERT_TRUE(relayoutDialogs(l, state, true, AspectClass::k16x10, 1.6, kMsgBox));
    ASSERT_TRUE(relayoutDialogs(l, state, false, AspectClass::k16x9, 1.7778, kMsgBox));
    // a dialog and an element made after the first re-layout keep their designed place
    l.add(10, 200).add(0, 30, 100);
    // This element joins a dialog that is already shrunk, so its designed values must be recorded
    // at the next re-layout, separately from those of its older neighbour.
    l[8].add(0, 50, 70);
    ASSERT_TRUE(relayoutDialogs(l, state, false, AspectClass::k1024x600, 1.70667, kMsgBox));
    // The new dialog got id 21 after the twenty designed ones. Its width of 172 proves that the
    // re-layout included it, so the later return to 200 is a real restore.
    EXPECT_EQ(l[21].width, 172);
    ASSERT_TRUE(relayoutDialogs(l, state, false, AspectClass::k4x3, 1.3333, kMsgBox));
    for (int id = 1; id <= designed.count; ++id) {
        FixtureList& d = designed;
        EXPECT_EQ(l[id].x, d[id].x) << "dialog " << id;
        EXPECT_EQ(l[id].width, d[id].width) << "dialog " << id;
        for (int e = 1; e <= d[id].count; ++e) {
            EXPECT_EQ(l[id].el(e).x, d[id].el(e).x) << "dialog " << id << " element " << e;
            EXPECT_EQ(l[id].el(e).width, d[id].el(e).width) << "dialog " << id << " element " << e;
        }
    }
    EXPECT_EQ(l[8].el(2).x, 50);
    EXPECT_EQ(l[8].el(2).width, 70);
    EXPECT_EQ(l[21].x, 10);
    EXPECT_EQ(l[21].width, 200);
    EXPECT_EQ(l[21].el(1).x, 30);
}

TEST(GlContext, TooLowDepthSetsNothingUpAndLoadsNoTextures) {
    RecordingApp app;
    app.fake().desktopBits = 8;
    app.InitWindow(640, 480, false);
    EXPECT_TRUE(app.depthtoolow);
    EXPECT_FALSE(app.depthchanged);  // the desktop depth cannot change here
    EXPECT_FALSE(app.depthx(16));
    EXPECT_EQ(app.count(-4), 0);
    // The viewport width still at 0 shows that the set-up stopped before any size was worked out.
    EXPECT_EQ(app.vieww, 0);
}

TEST(GlContext, ShowDisplaySwapsEveryPassOrEvery200thInLowCostMode) {
    RecordingApp app;
    // The application's own frame counter is the loop variable, since ShowDisplay reads it to
    // decide on a swap.
    for (app.windowframes = 1; app.windowframes <= 400; ++app.windowframes) app.ShowDisplay();
    EXPECT_EQ(app.fake().swaps, 400);
    app.appoptions.setSw(kDbgLowCost, true);
    for (app.windowframes = 1; app.windowframes <= 400; ++app.windowframes) app.ShowDisplay();
    // The swap count runs on from the first loop: 400 plus one swap each at frames 200 and 400
    // makes 402.
    EXPECT_EQ(app.fake().swaps, 402);
}

TEST(GlContext, TestBoxChoosersAreReadFromTheSettingsDialog) {
    RecordingApp app;
    THLCOptions& o = app.appoptions;
    o.diSettings = app.CreateCustomDialog(50, 50, 700, 500, 1, "#settings", 1, 0, "", 1.0);
    int* ids[] = {&o.chGLCull, &o.chGLDepth, &o.chGLColMaterial, &o.chGLMaterial,
                  &o.chGLBlend, &o.chGLStencil, &o.chGL16Bit};
    // Each chooser gets a different entry, 2 for culling up to 8 for the 16-bit one, so two
    // choosers read in the wrong order would show up in the values below.
    int entry = 2;
    for (int* id : ids) {
        *id = app.CreateCustomObject(ekChooser, 320, 110, "HorList2", 150, 20, 0.02, 1.0);
        app.SetTopIndex(o.diSettings, *id, entry++);
    }
    app.fake().size = {640, 480};
    app.SetupGL(640, 480);
    EXPECT_EQ(app.gltest.cull, 2);
    EXPECT_EQ(app.gltest.material, 5);
    EXPECT_EQ(app.gltest.blend, 6);
    EXPECT_EQ(app.gltest.bit16, 8);
    EXPECT_TRUE(app.blendtest);
    EXPECT_EQ(app.fheight, 480);
    EXPECT_EQ(app.fwidth, 640);
    // This is the horizontal angle; three quarters of it give the vertical 35.25 degrees of the
    // projection.
    EXPECT_EQ(app.fovx, 47);
}

TEST(GlContext, FullScreenResizeKeepsTheModeSize) {
    RecordingApp app;
    app.running(1000);
    app.fake().setFullscreen(true, 1280, 1024);
    app.fake().size = {1280, 1024};
    // Calls recorded during the set-up are dropped, so the empty list below speaks for FormResize
    // alone: it must not try to resize a full-screen window.
    app.fake().calls.clear();
    app.FormResize();
    EXPECT_TRUE(app.appoptions.aspect54);
    EXPECT_TRUE(app.fake().calls.empty());
    EXPECT_EQ(app.fheight, 1024);
    EXPECT_EQ(app.fwidth, 1280);
    EXPECT_EQ(app.vieww, 1280);  // a 5:4 picture
}

namespace {

// The defaulted comparison lets whole layouts be compared as vectors with a single EXPECT_EQ.
struct Placed {
    int x, width;
    bool operator==(const Placed&) const = default;
};

// x and width of every dialog and element, in id order
std::vector<Placed> layoutOf(THLCApplication& app) {
    std::vector<Placed> out;
    for (int id = 1; id <= app.diags.count; ++id) {
        const THLCDialog& d = app.dlg(id);
        out.push_back({d.x, d.width});
        for (int e = 1; e <= d.count; ++e) out.push_back({d.el(e).x, d.el(e).width});
    }
    return out;
}

// Every dialog with a width lies on the virtual screen with its frame, and every element
// that lies inside its dialog (or, in a screen-wide dialog, on the screen) at 4:3 still
// does: `designed` is the 4:3 layout of layoutOf.
void expectWhole(THLCApplication& app, const std::vector<Placed>& designed, const char* when) {
    constexpr int kScreen = 813;
    // The index walks the flat list in the order layoutOf wrote it. It has to advance for every
    // element, even one skipped below, or all later entries would be compared with the wrong
    // record.
    std::size_t i = 0;
    for (int id = 1; id <= app.diags.count; ++id) {
        const THLCDialog& d = app.dlg(id);
        const Placed dd = designed[i++];
        if (d.width > 0) {
            EXPECT_GE(d.x, 0) << when << ": dialog " << id;
            // The frame adds 0.8 percent and 6 units to the width: a dialog 600 wide needs 605 + 6
            // = 611 units, so its x may be at most 202.
            EXPECT_LE(d.x + RoundInt(d.width * 1.008) + 6, kScreen) << when << ": dialog " << id;
        }
        const int room = d.width > 0 ? d.width : kScreen;
        const int designedRoom = dd.width > 0 ? dd.width : kScreen;
        for (int e = 1; e <= d.count; ++e) {
            const THLCElement& el = d.el(e);
            const Placed de = designed[i++];
            // Labels are left out because they keep their width when the dialog shrinks. Elements
            // without a width, or already outside their dialog by design, have nothing to
            // preserve.
            if (el.kind == ekLabel || de.width <= 0 || de.x < 0 || de.x + de.width > designedRoom) continue;
            EXPECT_GE(el.x, 0) << when << ": dialog " << id << " element " << e;
            EXPECT_LE(el.x + el.width, room) << when << ": dialog " << id << " element " << e;
        }
    }
}

}  // namespace

// The framework's own dialogs on every screen shape: whole and inside the screen with their
// elements inside them, the same whether the program started in the shape or switched to it
// from another, and exactly as designed again at 4:3.
TEST(Relayout, FrameworkDialogsStayWholeInEveryClassAfterSwitchesAndRestarts) {
    struct Screen {
        int w, h;
        const char* name;
    };
    const Screen screens[] = {{1366, 768, "16:9"}, {1280, 800, "16:10"}, {1024, 600, "1024 x 600"},
                              {1280, 1024, "5:4"}, {1024, 768, "4:3"}};
    RecordingApp designedApp;
    designedApp.createMsgBoxButtons();
    // The reference comes from an application that was never resized. The message box buttons are
    // created in each application before its layout is read, so that the lists match entry by
    // entry.
    const std::vector<Placed> designed = layoutOf(designedApp);

    for (const Screen& s : screens) {
        // switched to at run time, from 4:3 and from each other class
        RecordingApp app;
        app.createMsgBoxButtons();
        app.fake().desktop = {1920, 1200};
        app.running(1000);
        app.RelayoutDialogs(true);
        app.fake().size = {s.w, s.h};
        app.FormResize();
        expectWhole(app, designed, s.name);
        const std::vector<Placed> switched = layoutOf(app);
        // The list includes the screen itself, so a resize to the same shape is covered too.
        // Returning from any shape must give the identical layout, which shows that nothing
        // accumulates over the switches.
        for (const Screen& other : screens) {
            app.fake().size = {other.w, other.h};
            app.FormResize();
            expectWhole(app, designed, other.name);
            app.fake().size = {s.w, s.h};
            app.FormResize();
            EXPECT_EQ(layoutOf(app), switched) << s.name << " after " << other.name;
        }

        // started in that shape: the window's size is known before the first re-layout
        RecordingApp restarted;
        restarted.createMsgBoxButtons();
        restarted.fake().desktop = {1920, 1200};
        restarted.fake().size = {s.w, s.h};
        restarted.FormResize();
        restarted.running(1000);
        restarted.ResizeViewport(s.w, s.h);
        restarted.RelayoutDialogs(true);
        expectWhole(restarted, designed, s.name);
        EXPECT_EQ(layoutOf(restarted), switched) << s.name << " at a restart";

        app.fake().size = {1024, 768};
        app.FormResize();
        // Equality is exact here, without tolerance: the designed values must be restored, not
        // calculated back from the shrunk ones.
        EXPECT_EQ(layoutOf(app), designed) << "4:3 after " << s.name;
    }
}
