// Aspect classes, size snap, viewport rule and the wide-screen dialog placement.
#include <gtest/gtest.h>

#include "framework/aspect_classes.h"

using namespace hlc;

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
    const SnapSize s = snapToAspect(1000, 700, 1.3333);
    EXPECT_EQ(s.height, 725);
    EXPECT_EQ(s.width, 967);
    // a 16:9 window settles: the snapped size snaps to itself
    const SnapSize w = snapToAspect(1366, 768, 1.7778);
    EXPECT_EQ(w.height, 768);
    EXPECT_EQ(w.width, 1365);
    const SnapSize again = snapToAspect(w.width, w.height, 1.7778);
    EXPECT_EQ(again.width, w.width);
    EXPECT_EQ(again.height, w.height);
    EXPECT_EQ(snapToAspect(0, 0, 1.3333).width, 0);
}

TEST(AspectClasses, Viewport) {
    const ViewportSize five = viewportFor(AspectClass::k5x4, 1280, 1024, 1024, true);
    EXPECT_DOUBLE_EQ(five.aspect, 1.3333);
    EXPECT_EQ(five.fwidth, 1365);
    EXPECT_EQ(five.fheight, 1024);
    EXPECT_EQ(five.vieww, 1280);
    EXPECT_EQ(five.viewh, 1024);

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
    EXPECT_EQ(dialogSide(20, 600), DialogSide::centred);
    const double factor = (4.0 / 3.0) / 1.7778;
    EXPECT_EQ(wideElementX(7, DialogSide::left, 100, factor), 79);
    EXPECT_EQ(wideElementX(7, DialogSide::centred, 100, factor), 75);
    // the framework's own dialogs keep their elements' distance to the right edge
    EXPECT_EQ(wideElementX(5, DialogSide::centred, 785, factor), 790);
}
