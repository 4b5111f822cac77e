// Full-screen mode list, window-size table, norms and checksize sizing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "framework/display_modes.h"
#include "platform/fake_window.h"
#include "tests/framework/fake_display.h"

using namespace hlc;

namespace {

std::vector<DisplayMode> withoutEnds(const std::vector<DisplayMode>& list) {
    return {list.begin() + 1, list.end() - 1};
}

}  // namespace

TEST(ModeList, KeepsSixteenAndThirtyTwoBitsOncePerRefreshRate) {
    std::vector<DisplayMode> driver;
    for (int bits : {8, 16, 32})
        for (int refresh = 0; refresh < 3; ++refresh) driver.push_back({640, 480, bits});
    const auto list = buildModeList(driver);
    ASSERT_EQ(list.size(), 4u);  // placeholder, two modes, spare
    EXPECT_EQ(list.front(), DisplayMode{});
    EXPECT_EQ(list.back(), DisplayMode{});
    EXPECT_EQ(withoutEnds(list), (std::vector<DisplayMode>{{640, 480, 16}, {640, 480, 32}}));
}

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
    const bool switched = fs.SetMode(desktop, window.get(), true);
    WindowEvent ev;
    while (window->pollEvent(ev)) {
    }
    if (switched) {
        EXPECT_TRUE(window->isFullscreen());
        EXPECT_EQ(window->clientSize().w, desktop.width);
        fs.Restore();
    }
    EXPECT_FALSE(fs.switched);
    EXPECT_FALSE(window->isFullscreen());
    while (window->pollEvent(ev)) {
    }
    EXPECT_EQ(window->clientSize().w, 640);
    EXPECT_EQ(window->clientSize().h, 480);
    std::printf("full screen on %dx%dx%d: %s\n", desktop.width, desktop.height, desktop.bits,
                switched ? "switched" : "refused");
}
