// Full-screen mode list, window-size table, norms and checksize sizing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "box_catcher.h"
#include "framework/display_modes.h"
#include "platform/cp1252.h"
#include "platform/gl.h"
#include "test_app.h"
#include "platform/fake_window.h"
#include "tests/framework/fake_display.h"

using namespace hlc;

namespace {

// buildModeList puts an empty placeholder in front and an empty spare at the back; this strips
// both so that tests compare only real modes. The list needs at least two entries, otherwise the
// iterator range would be reversed.
std::vector<DisplayMode> withoutEnds(const std::vector<DisplayMode>& list) {
    return {list.begin() + 1, list.end() - 1};
}

}  // namespace

TEST(ModeList, KeepsSixteenAndThirtyTwoBitsOncePerRefreshRate) {
    std::vector<DisplayMode> driver;
    // A driver that offers three refresh rates shows up here as three equal neighbours. Of the
    // nine entries the three 8-bit ones are dropped, and the other two runs of three collapse to
    // one entry each.
    for (int bits : {8, 16, 32})
        for (int refresh = 0; refresh < 3; ++refresh) driver.push_back({640, 480, bits});
    const auto list = buildModeList(driver);
    ASSERT_EQ(list.size(), 4u);  // placeholder, two modes, spare
    EXPECT_EQ(list.front(), DisplayMode{});
    EXPECT_EQ(list.back(), DisplayMode{});
    EXPECT_EQ(withoutEnds(list), (std::vector<DisplayMode>{{640, 480, 16}, {640, 480, 32}}));
}

// The size limits are on width: 500 is dropped and 512 kept, 3000 kept and 3200 dropped, though
// 3200 x 1800 has the same shape as 1920 x 1080. Modes with a ratio up to 1.6 stay in front, the
// 1.78 ones move behind, and both groups keep the driver's order.
TEST(ModeList, FiltersShapesAndMovesWideModesBehind) {
    const std::vector<DisplayMode> driver = {
        {1920, 1080, 32}, {1920, 1200, 32}, {1366, 768, 32}, {1280, 1024, 32},
        {768, 1024, 32},  {3200, 1800, 32}, {500, 400, 32},  {1024, 768, 24},
        {1024, 768, 15},  {512, 384, 16},   {3000, 2000, 16}, {1920, 1080, 32}};
    // portrait, too wide, too narrow, 24 and 15 bits are dropped; the two 1920 x 1080
    // entries are not adjacent, so both stay
    EXPECT_EQ(withoutEnds(buildModeList(driver)),
              (std::vector<DisplayMode>{{1920, 1200, 32},
                                        {1280, 1024, 32},
                                        {512, 384, 16},
                                        {3000, 2000, 16},
                                        {1920, 1080, 32},
                                        {1366, 768, 32},
                                        {1920, 1080, 32}}));
}

// The first argument is the colour depth, the second the bytes per pixel. Four bytes count as 32
// bits at depth 24 too; reported as 24, such a mode would be dropped from the list.
TEST(ModeList, PlatformCountsFourBytePixelsAsThirtyTwoBits) {
    EXPECT_EQ(modeBits(24, 4), 32);  // XRGB8888
    EXPECT_EQ(modeBits(32, 4), 32);
    EXPECT_EQ(modeBits(16, 2), 16);
    EXPECT_EQ(modeBits(24, 3), 24);
}

TEST(ModeList, LinesAndLookups) {
    test::FakeDisplayModes display;
    display.modes = {{800, 600, 16}, {1024, 768, 32}};
    tFullScreen fs(display);
    // The count leaves out the placeholder and the spare. Because slot 0 is the placeholder, real
    // modes start at slot 1 and FindMode can return 0 for "not found". A slot past the end yields
    // an empty mode.
    EXPECT_EQ(fs.resolutionscount, 2);
    EXPECT_EQ(modeLine(fs.mode(2)), "1024 x 768 x 32 Bit");
    EXPECT_EQ(fs.FindMode(1024, 768, 32), 2);
    EXPECT_EQ(fs.FindMode(1024, 768, 16), 0);
    EXPECT_EQ(fs.FindMode(0, 0, 0), 0);  // the placeholder is never "found"
    EXPECT_TRUE(fs.HasMode(tFullScreen::MakeMode(800, 600, 16)));
    EXPECT_FALSE(fs.HasMode({0, 0, 0}));
    EXPECT_EQ(fs.mode(99), DisplayMode{});
}

TEST(FullScreenSwitch, UnknownAndRefusedModesFailRestoreReturnsTheWindow) {
    test::FakeDisplayModes display;
    display.modes = {{1024, 768, 32}};
    FakeWindow window;
    window.pos = {30, 40};
    window.size = {640, 480};
    {
        // fs lives in an inner block so that its destructor runs while window still exists and the
        // last check can see the effect.
        tFullScreen fs(display);
        EXPECT_FALSE(fs.SetMode({800, 600, 32}, &window, true));
        EXPECT_TRUE(window.calls.empty());

        window.failFullscreen = true;
        EXPECT_FALSE(fs.SetMode({1024, 768, 32}, &window, true));
        EXPECT_FALSE(fs.switched);
        EXPECT_FALSE(window.called("cursor 0"));

        window.failFullscreen = false;
        ASSERT_TRUE(fs.SetMode({1024, 768, 32}, &window, true));
        EXPECT_TRUE(fs.switched);
        EXPECT_TRUE(window.called("cursor 0"));
        // The fake window is given the geometry of the full-screen mode. If the second SetMode
        // saved the rectangle again, Restore would return to 0, 0 and 1024 x 768 instead of 30, 40
        // and 640 x 480.
        window.pos = {0, 0};
        window.size = {1024, 768};
        // a second switch keeps the rectangle from before the first
        ASSERT_TRUE(fs.SetMode({1024, 768, 32}, &window, true));
        window.calls.clear();
        fs.Restore();
        EXPECT_FALSE(fs.switched);
        EXPECT_FALSE(window.isFullscreen());
        EXPECT_EQ(window.pos.x, 30);
        EXPECT_EQ(window.pos.y, 40);
        EXPECT_EQ(window.size.w, 640);
        EXPECT_EQ(window.size.h, 480);
        EXPECT_TRUE(window.called("cursor 1"));
        window.calls.clear();
        fs.Restore();  // not switched: nothing happens
        EXPECT_TRUE(window.calls.empty());
        ASSERT_TRUE(fs.SetMode({1024, 768, 32}, &window, false));
    }
    EXPECT_FALSE(window.isFullscreen());  // the destructor leaves full screen
}

TEST(WindowSizes, TableAndLabels) {
    TResObject table;
    table.fill();
    ASSERT_EQ(table.count, 16);
    struct Case {
        int slot;
        const char* label;
    };
    // The table is grouped by shape, not sorted by size: slot 7 is 1440 x 1080 and slot 8 is
    // smaller again. The 4:3 entries here have no suffix, and neither has 1024 x 600, whose ratio
    // of 1.71 is neither 16:10 nor 16:9.
    const Case cases[] = {
        {1, "640 x 480"},            {4, "900 x 675"},           {7, "1440 x 1080"},
        {8, "960 x 600 (16:10)"},    {9, "1280 x 800 (16:10)"},  {10, "1440 x 900 (16:10)"},
        {11, "1680 x 1050 (16:10)"}, {12, "1024 x 576 (16:9)"},  {13, "1024 x 600"},
        {14, "1280 x 720 (16:9)"},   {15, "1366 x 768 (16:9)"},  {16, "1600 x 900 (16:9)"},
    };
    for (const Case& c : cases) EXPECT_EQ(table.label(c.slot), c.label) << "slot " << c.slot;
    // the failure reset's slot is the 640 x 480 one
    EXPECT_EQ(table.size(kDefaultWindowSlot).width, 640);
    EXPECT_EQ(table.size(kDefaultWindowSlot).height, 480);
}

TEST(WindowSizes, Norms) {
    TResObject table;
    table.fill();
    struct Case {
        int slot, desktopWidth, width, height;
    };
    // A size wider than the desktop takes the desktop's width and a height in proportion: slot 7
    // gives 1080 * 1024 / 1440 = 768, slot 15 gives 768 * 1024 / 1366 = 575.7, rounded to 576.
    // Slots outside 1 to 16 fall back to slot 1.
    const Case cases[] = {
        {7, 1024, 1024, 768},  // narrower desktop: proportions kept
        {5, 1024, 1024, 768},
        {15, 1920, 1366, 768},
        {15, 1024, 1024, 576},
        {0, 1024, 640, 480},  // no size selected: the smallest window, never 0 wide
        {17, 1024, 640, 480},
    };
    for (const Case& c : cases) {
        const WindowSize s = normsSize(table, c.slot, c.desktopWidth);
        EXPECT_EQ(s.width, c.width) << "slot " << c.slot;
        EXPECT_EQ(s.height, c.height) << "slot " << c.slot;
    }
}

TEST(WindowSizes, CheckSize) {
    TResObject table;
    table.fill();
    struct Case {
        const char* what;
        int slot, top, width, height, screenW, screenH;
        CheckSizeResult want;
    };
    // What counts first is the bottom edge, top + height: 100 + 768 = 868 fits 1080 but not 768,
    // where moving to the origin is enough. If the height alone is too large, a smaller size is
    // chosen: with 560 available, 800 x 600 is too high and 720 x 540 is taken. The search ends at
    // slot 1 even when its 480 exceeds the 400 available, so the result may still not fit.
    const Case cases[] = {
        {"fits", 5, 100, 1024, 768, 1920, 1080, {false, 5, 1024, 768}},
        {"moves up", 5, 100, 1024, 768, 1024, 768, {true, 5, 1024, 768}},
        // slot 12 is 1024 x 576, and "slot - 1" would be 1680 x 1050
        {"next smaller that fits", 12, 0, 1024, 576, 1280, 560, {true, 2, 720, 540}},
        {"width refitted", 11, 0, 1680, 1050, 1024, 800, {true, 5, 1024, 768}},
        {"stops at slot 1", 3, 0, 800, 600, 640, 400, {true, 1, 640, 480}},
    };
    for (const Case& c : cases) {
        const CheckSizeResult r =
            checkSizeFit(table, c.slot, c.top, c.width, c.height, c.screenW, c.screenH);
        EXPECT_EQ(r.movedToOrigin, c.want.movedToOrigin) << c.what;
        EXPECT_EQ(r.slot, c.want.slot) << c.what;
        EXPECT_EQ(r.width, c.want.width) << c.what;
        EXPECT_EQ(r.height, c.want.height) << c.what;
    }
}

TEST(RealDisplay, TheDesktopModeIsInTheList) {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no display";
    const DisplayMode desktop = sdlDisplayModes().desktopMode();
    ASSERT_GT(desktop.width, 0);
    EXPECT_EQ(desktop.bits, 32);  // Xvfb's 24-bit screen has 4-byte pixels
    tFullScreen fs(sdlDisplayModes());
    EXPECT_NE(fs.FindMode(desktop.width, desktop.height, desktop.bits), 0);
}

TEST(RealDisplay, FullScreenOnTheDesktopModeAndBack) {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no display";
    auto window = CreateSdlWindow();
    WindowSpec spec;
    spec.width = 640;
    spec.height = 480;
    spec.x = 20;
    spec.y = 30;
    spec.border = false;
    ASSERT_TRUE(window->open(spec)) << window->lastError();
    tFullScreen fs(sdlDisplayModes());
    const DisplayMode desktop = sdlDisplayModes().desktopMode();
    // A refusal is accepted as well as a switch: without a switch there is nothing to restore, and
    // the window checks further down hold in both cases.
    const bool switched = fs.SetMode(desktop, window.get(), true);
    // the window system answers a switch asynchronously
    auto settle = [&](int w) {
        WindowEvent ev;
        // The client size may follow only once events are fetched, so the queue is drained before
        // each pause. After 100 rounds of 10 ms the wait gives up silently, and the caller's size
        // check reports the failure.
        for (int i = 0; i < 100 && window->clientSize().w != w; ++i) {
            while (window->pollEvent(ev)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    if (switched) {
        settle(desktop.width);
        EXPECT_TRUE(window->isFullscreen());
        EXPECT_EQ(window->clientSize().w, desktop.width);
        fs.Restore();
    }
    EXPECT_FALSE(fs.switched);
    EXPECT_FALSE(window->isFullscreen());
    settle(640);
    EXPECT_EQ(window->clientSize().w, 640);
    EXPECT_EQ(window->clientSize().h, 480);
    std::printf("full screen on %dx%dx%d: %s\n", desktop.width, desktop.height, desktop.bits,
                switched ? "switched" : "refused");
}

namespace {

// The display the application object enumerates while it exists.
struct ScopedModes {
    // The source is registered by address, so this member has to stay alive while an application
    // uses it. Tests declare ScopedModes before the application, which is then destroyed first.
    test::FakeDisplayModes modes;
    explicit ScopedModes(std::vector<DisplayMode> list) {
        modes.modes = std::move(list);
        SetDisplayModeSource(&modes);
    }
    // Clears the registration, so that a later test does not reach into a destroyed list.
    ~ScopedModes() { SetDisplayModeSource(nullptr); }
};

// The graphics dialog's screen-mode controls and the overlay's four buttons, with their
// ids in the options as the framework's own dialogs keep them.
void makeDisplayDialogs(THLCApplication& app) {
    THLCOptions& o = app.appoptions;
    // CreateCustomObject takes no dialog and adds to the one created last, so these controls have
    // to follow their dialog and precede the overlay.
    o.di_hlcgrafik = app.CreateCustomDialog(80, 50, 640, 500, 1, "#Grafik", 1, 0, "", 1.0);
    o.i_g_lbfull = app.CreateCustomObject(ekList, 80, 260, "Aufl", 160, 146, 0, 1.0);
    o.cbFenster = app.CreateCustomObject(ekCheckBox, 40, 90, "Fenster", 0, 0, 0, 1.0);
    o.cbVollbild = app.CreateCustomObject(ekCheckBox, 40, 230, "Vollbild", 0, 0, 0, 1.0);
    o.lbWindow = app.CreateCustomObject(ekList, 80, 120, "Aufl", 160, 98, 0, 1.0);
    // The dialog starts out as full screen: the box is checked and the window list disabled. The
    // refused-switch test relies on this to see both flip.
    app.SetBoolean(o.di_hlcgrafik, o.cbVollbild, true);
    app.SetEnabled(o.di_hlcgrafik, o.lbWindow, false);
    o.diOverlay = app.CreateCustomDialog(0, 0, 0, 0, 0, "#overlay", 1, 0, "", 1.0);
    // The overlay is now the current dialog, so the buttons get element ids 1 to 4 in it. Tests
    // look at 3 and 4, which are hidden in full screen.
    for (int x : {785, 763, 741, 785}) app.CreateCustomObject(ekButton, x, 3, "b", 20, 20, 0, 1.0);
}

}  // namespace

TEST(DisplaySwitch, ModeAndWindowListsAreFilled) {
    ScopedModes display({{800, 600, 16}, {1024, 768, 32}});
    RecordingApp app;
    makeDisplayDialogs(app);
    app.fillDisplayLists();
    const int d = app.appoptions.di_hlcgrafik;
    EXPECT_EQ(app.elem(d, app.appoptions.i_g_lbfull).Stringscount, 2);
    EXPECT_EQ(app.GetLine(d, app.appoptions.i_g_lbfull, 2), "1024 x 768 x 32 Bit");
    EXPECT_EQ(app.elem(d, app.appoptions.lbWindow).Stringscount, 16);
    EXPECT_EQ(app.GetLine(d, app.appoptions.lbWindow, 15), "1366 x 768 (16:9)");
}

TEST(DisplaySwitch, ResizeClassifiesSnapsAndRelaysTheDialogs) {
    RecordingApp app;
    app.fake().desktop = {1920, 1080};
    const int left = app.CreateCustomDialog(10, 50, 200, 100, 0, "#left", 0, 0, "", 1.0);
    const int centred = app.CreateCustomDialog(300, 50, 200, 100, 0, "#centred", 0, 0, "", 1.0);
    app.running(1000);
    app.RelayoutDialogs(true);
    EXPECT_EQ(app.count(-22), 1);

    // 1366 / 768 is 1.7786, which is classed as 16:9. The window is then snapped to that shape:
    // 768 * 1.7778 = 1365.3, so the width becomes 1365.
    app.fake().size = {1366, 768};
    app.FormResize();
    EXPECT_TRUE(app.appoptions.aspect169);
    EXPECT_FALSE(app.appoptions.aspect43);
    EXPECT_FLOAT_EQ(app.appoptions.aspect, 1.7778f);
    EXPECT_EQ(app.appoptions.wideoffsets[1], 140);
    EXPECT_DOUBLE_EQ(app.aspect, 1.7778);
    EXPECT_TRUE(app.fake().called("size 1365x768"));
    EXPECT_EQ(app.fwidth, 1365);
    EXPECT_EQ(app.fheight, 768);
    EXPECT_EQ(app.appoptions.winwidth, 1365);
    EXPECT_EQ(app.state, 2);
    EXPECT_EQ(app.dlg(left).width, 165);
    EXPECT_EQ(app.dlg(centred).x, 324);
    EXPECT_EQ(app.dlg(centred).width, 150);
    EXPECT_EQ(app.count(-22), 2);

    // the snapped size snaps to itself: no further resize
    app.fake().calls.clear();
    // Setting the size can bring another resize event, so a size that did not map to itself could
    // keep the window resizing.
    app.FormResize();
    EXPECT_TRUE(app.fake().calls.empty());

    // 1000 / 700 = 1.43 counts as 4:3. The snapped height 725 is midway between 700 and the 750
    // that a width of 1000 would need; the width is 725 * 4 / 3 = 966.7, so 967.
    app.fake().size = {1000, 700};
    app.FormResize();
    EXPECT_TRUE(app.appoptions.aspect43);
    EXPECT_TRUE(app.fake().called("size 967x725"));
    // Back at 4:3 the dialogs have exactly their created values again, so a layout must not scale
    // values that are already scaled.
    EXPECT_EQ(app.dlg(left).width, 200);
    EXPECT_EQ(app.dlg(centred).x, 300);

    // while a switch runs (state 1) the handler only classifies
    app.state = 1;
    app.fake().calls.clear();
    app.fake().size = {1366, 768};
    app.FormResize();
    EXPECT_TRUE(app.appoptions.aspect169);
    EXPECT_TRUE(app.fake().calls.empty());
}

TEST(DisplaySwitch, RefusedFullScreenFromTheDialogResetsToWindowAndCloses) {
    ScopedModes display({{1024, 768, 32}});
    BoxCatcher boxes;
    RecordingApp app;
    makeDisplayDialogs(app);
    app.running(1000);
    app.appoptions.fullscreen = 1;
    app.appoptions.winres = 4;
    app.appoptions.fsmode = 1;
    app.fake().failFullscreen = true;
    // -1 names no slot, so the mode comes from the options: fsmode 1 is 1024 x 768, the mode the
    // error text quotes.
    app.fulls(-1, true);

    EXPECT_EQ(app.state, 3);
    EXPECT_FALSE(app.fullscreen);
    EXPECT_EQ(app.appoptions.fullscreen, 0);
    EXPECT_EQ(app.appoptions.winres, 1);  // the 640 x 480 slot (slot 4 is 900 x 675)
    EXPECT_EQ(app.appoptions.winwidth, 640);
    EXPECT_EQ(app.appoptions.winheight, 480);
    EXPECT_EQ(app.fake().size.w, 640);
    EXPECT_EQ(app.fake().size.h, 480);
    const THLCOptions& o = app.appoptions;
    const int d = o.di_hlcgrafik;
    EXPECT_FALSE(app.isChecked(d, o.cbVollbild));
    EXPECT_TRUE(app.isChecked(d, o.cbFenster));
    EXPECT_FALSE(app.isEnabled(d, o.i_g_lbfull));
    EXPECT_TRUE(app.isEnabled(d, o.lbWindow));
    EXPECT_EQ(app.ReadSelIndex(d, o.lbWindow), 1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0],
              app.exename + "|" +
                  W("Beim Einstellen einer neuer Auflösung ist ein Fehler aufgetreten.\r "
                    "Fehlermeldung: Could not change screen resolution to 1024 x 768 "
                    "Fehlernr.:0\rDie Bildschirmauflösung wird auf den Standard zurückgesetzt."));
}

TEST(DisplaySwitch, FullScreenAndBackToWindow) {
    ScopedModes display({{800, 600, 32}, {1024, 768, 32}});
    BoxCatcher boxes;
    RecordingApp app;
    makeDisplayDialogs(app);
    app.running(1000);
    app.fake().pos = {50, 60};
    app.fake().size = {640, 480};
    const int o = app.appoptions.diOverlay;

    app.fulls(2, true);
    EXPECT_TRUE(app.fullscreen);
    EXPECT_TRUE(app.fullscr->switched);
    EXPECT_TRUE(app.fake().isFullscreen());
    EXPECT_FALSE(app.isWindow);
    EXPECT_EQ(app.state, 2);
    EXPECT_EQ(app.count(-4), 1);  // textures reloaded
    EXPECT_TRUE(app.fake().called("cursor 1"));
    EXPECT_FALSE(app.elem(o, 3).visible);
    EXPECT_FALSE(app.elem(o, 4).visible);
    EXPECT_TRUE(app.elem(o, 1).visible);
    EXPECT_EQ(app.appoptions.modeswitchvalue, app.appoptions.detailkey);

    // norms copies the graphics dialog into the options: the size comes from its list
    app.SetSelIndex(app.appoptions.di_hlcgrafik, app.appoptions.lbWindow, 5);
    app.norms();
    EXPECT_FALSE(app.fullscreen);
    EXPECT_FALSE(app.fullscr->switched);
    EXPECT_FALSE(app.fake().isFullscreen());
    EXPECT_TRUE(app.isWindow);
    // Entry 5 is 1024 x 768. The window's earlier top of 60 would put the bottom edge at 828,
    // beyond the desktop's 768, hence the move to the origin.
    EXPECT_EQ(app.fake().size.w, 1024);
    EXPECT_EQ(app.fake().size.h, 768);
    EXPECT_EQ(app.fake().pos.x, 0);  // moved up to fit the 768-high desktop
    EXPECT_EQ(app.fake().pos.y, 0);
    EXPECT_TRUE(app.appoptions.aspect43);
    EXPECT_TRUE(app.elem(o, 3).visible);
    EXPECT_TRUE(app.elem(o, 4).visible);
    EXPECT_EQ(app.state, 2);
    EXPECT_TRUE(boxes.boxes.empty());

    app.fulls(2, true);
    // The return through norms ended in state 2 above. nofu has to keep a 3, the state a refused
    // switch ends in, or a closing application would be set running again.
    app.state = 3;
    app.nofu();
    EXPECT_FALSE(app.fake().isFullscreen());
    EXPECT_EQ(app.state, 3);
}

TEST(DisplaySwitch, ChecksizeMovesUpAndSelectsASmallerSize) {
    RecordingApp app;
    makeDisplayDialogs(app);
    app.fake().desktop = {1024, 768};
    app.fake().pos = {30, 100};
    app.appoptions.winres = 5;
    app.appoptions.winwidth = 1024;
    EXPECT_EQ(app.checksize(768), 768);
    EXPECT_EQ(app.fake().pos.x, 0);
    EXPECT_EQ(app.fake().pos.y, 0);
    EXPECT_EQ(app.appoptions.winres, 5);

    app.fake().desktop = {1280, 560};
    app.appoptions.winres = 12;
    // The argument is the wanted height, the result the height that fits. 576 exceeds 560 even at
    // the top of the screen, so slot 2, 720 x 540, is chosen. winres, winwidth and the dialog's
    // selected line have to follow, or they would disagree with the window.
    EXPECT_EQ(app.checksize(576), 540);
    EXPECT_EQ(app.appoptions.winres, 2);
    EXPECT_EQ(app.appoptions.winwidth, 720);
    EXPECT_EQ(app.ReadSelIndex(app.appoptions.di_hlcgrafik, app.appoptions.lbWindow), 2);
}

namespace {

// Handles window messages until `done` holds or a second has passed.
template <class Done>
bool pumpUntil(THLCApplication& app, Done done) {
    for (int i = 0; i < 100; ++i) {
        // Messages are handled before the condition is tested, since the sizes it looks at change
        // through them. On a timeout the caller gets false; some callers ignore that and let the
        // next check fail with the actual value.
        app.processMessages();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST(RealDisplay, ResizeToSixteenNineThenFullScreenAndBack) {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no display";
    BoxCatcher boxes;
    THLCApplication app(CreateSdlWindow());
    std::vector<int> commands;
    app.onCommand = [&](int code, int) { commands.push_back(code); };
    auto count = [&](int code) { return std::count(commands.begin(), commands.end(), code); };
    makeDisplayDialogs(app);
    const int left = app.CreateCustomDialog(10, 50, 200, 100, 0, "#left", 0, 0, "", 1.0);
    // the options are copied from the graphics dialog: window mode, size entry 1
    const int g = app.appoptions.di_hlcgrafik;
    // makeDisplayDialogs leaves the full-screen box checked, so it has to be cleared before
    // HLCOptionFromDialog copies the dialog into the options.
    app.SetBoolean(g, app.appoptions.cbVollbild, false);
    app.SetSelIndex(g, app.appoptions.lbWindow, 1);
    app.HLCOptionFromDialog(1);
    app.appoptions.folder = std::string(HOLDEM_BUILD_DIR) + "/game/data/halcyn";  // the framework pictures
    app.InitWindow(640, 480, false);
    ASSERT_TRUE(app.window().isOpen());
    EXPECT_EQ(count(-4), 1);
    // In state 1 FormResize would only classify the new shape and leave the size alone.
    app.state = 2;
    app.RelayoutDialogs(true);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    app.window().setSize(1366, 768);
    // Waits for the shape, not for a width of 1366, because the handler replaces that width with
    // 1365.
    ASSERT_TRUE(pumpUntil(app, [&] { return app.appoptions.aspect169 != 0; }));
    EXPECT_DOUBLE_EQ(app.aspect, 1.7778);
    EXPECT_EQ(app.dlg(left).width, 165);
    EXPECT_GE(count(-22), 2);
    pumpUntil(app, [&] { return app.window().clientSize().w == 1365; });
    EXPECT_EQ(app.window().clientSize().w, 1365);
    EXPECT_EQ(app.vieww, 1365);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // GL_VIEWPORT returns x, y, width and height, so index 2 is the width. It has to follow the
    // snapped size, not the requested one.
    EXPECT_EQ(viewport[2], 1365);

    const DisplayMode desktop = sdlDisplayModes().desktopMode();
    const int slot = app.fullscr->FindMode(desktop.width, desktop.height, desktop.bits);
    ASSERT_NE(slot, 0);
    app.fulls(slot, true);
    if (app.state == 3) {  // refused: the failure path, cleanly
        EXPECT_FALSE(app.fullscreen);
        EXPECT_EQ(app.appoptions.winres, 1);
        EXPECT_EQ(boxes.boxes.size(), 1u);
        return;
    }
    EXPECT_TRUE(app.fullscreen);
    EXPECT_TRUE(app.window().isFullscreen());
    EXPECT_EQ(count(-4), 2);
    pumpUntil(app, [&] { return app.window().clientSize().w == desktop.width; });
    // glGetError clears what it reports, so this covers the GL calls since the check after the
    // first layout, the texture reload among them.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(app.elem(app.appoptions.diOverlay, 3).visible);

    // Entry 3 is 800 x 600. On a desktop lower than 600 the size check would pick a smaller entry,
    // and the size checks below would fail.
    app.SetSelIndex(g, app.appoptions.lbWindow, 3);
    app.norms();
    pumpUntil(app, [&] { return app.window().clientSize().w == 800; });
    EXPECT_FALSE(app.window().isFullscreen());
    EXPECT_FALSE(app.fullscreen);
    EXPECT_EQ(app.window().clientSize().w, 800);
    EXPECT_EQ(app.window().clientSize().h, 600);
    EXPECT_TRUE(app.appoptions.aspect43);
    EXPECT_EQ(app.dlg(left).width, 200);
    EXPECT_TRUE(app.elem(app.appoptions.diOverlay, 3).visible);
    EXPECT_EQ(app.state, 2);
    // One frame is drawn after both switches to show that the GL context still works.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    app.ShowDisplay();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(boxes.boxes.empty());
}
