// Frame loop on a fake clock and a fake window: the 200-ms ring, fpsavg, block_fps, idle
// passes and re-activation, tweens, the watchdog, render passes and the modal waits.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/message_box.h"
#include "platform/ticks.h"
#include "test_app.h"

using namespace hlc;

namespace {

struct Loop : testing::Test {
    FakeClock clock{1000};
    RecordingApp app;
    void SetUp() override {
        app.running(clock.now());
        // the framework's own dialogs stay out of the way of the mouse poll
        for (int d = 1; d <= app.diags.count; ++d) app.InvsbDialog(d);
    }
    // passes every ms milliseconds
    void passes(int n, int ms, bool modal = false) {
        for (int i = 0; i < n; ++i) {
            clock.advance(ms);
            app.Mainloop(modal);
        }
    }
};

}  // namespace

TEST_F(Loop, FirstWindowResetsTheRingInsteadOfDividingByZero) {
    passes(20, 10);
    EXPECT_FALSE(app.globaltick);
    EXPECT_EQ(app.info.fps, 0);
    passes(1, 10);  // 21 frames in 210 ms
    EXPECT_TRUE(app.globaltick);
    EXPECT_EQ(app.info.windowmark, 0);  // set by the closed window, consumed by the same pass's mouse poll
    EXPECT_DOUBLE_EQ(app.fps200, 20.0);
    for (double r : app.info.ring) EXPECT_DOUBLE_EQ(r, 20.0);
    EXPECT_DOUBLE_EQ(app.info.fps, 100.0);
    EXPECT_TRUE(std::isfinite(app.fpsratio));
    EXPECT_EQ(app.windowframes, 0);
}

TEST_F(Loop, SteadyRateMovesOneEntryPerWindowAndAJumpResetsAll) {
    passes(21, 10);
    passes(21, 10);
    EXPECT_DOUBLE_EQ(app.info.fps, 100.0);
    // 17 frames in 204 ms: 16.67 per window, ratio 0.83 keeps the other entries
    passes(17, 12);
    EXPECT_NEAR(app.info.fps, 80 + 50.0 / 3, 1e-9);
    passes(17, 12);
    EXPECT_NEAR(app.info.fps, 60 + 100.0 / 3, 1e-9);
    // 6 frames in 240 ms: ratio 0.3, every entry starts afresh
    passes(6, 40);
    EXPECT_DOUBLE_EQ(app.info.fps, 25.0);
    for (double r : app.info.ring) EXPECT_DOUBLE_EQ(r, 5.0);
}

TEST_F(Loop, BlockFpsHoldsThenAveragesThenClears) {
    passes(21, 10);
    passes(20, 10);
    app.block_fps = clock.now();
    passes(6, 40);  // closes 40 ms after the stall: held
    EXPECT_DOUBLE_EQ(app.info.fps, 100.0);
    EXPECT_NE(app.block_fps, 0);
    passes(6, 40);  // 280 ms after: averaged with the held value
    EXPECT_DOUBLE_EQ(app.info.fps, (25.0 + 100.0) / 2);
    passes(6, 40);  // 520 ms after: averaged once more, then cleared
    EXPECT_DOUBLE_EQ(app.info.fps, (25.0 + 62.5) / 2);
    EXPECT_EQ(app.block_fps, 0);
    passes(6, 40);
    EXPECT_DOUBLE_EQ(app.info.fps, 25.0);
}

TEST_F(Loop, OneSecondMarkAveragesAndWrapsTheFrameCount) {
    passes(101, 10);  // 1010 ms: five windows at 100 fps, then the second mark
    EXPECT_DOUBLE_EQ(app.info.fpshist1, 100.0);
    EXPECT_DOUBLE_EQ(app.info.fpsavg, 40.0);
    passes(101, 10);
    EXPECT_DOUBLE_EQ(app.info.fpsavg, 70.0);  // 0.4 * 100 + 0.3 * 100
    app.info.framecount = 10000;
    passes(99, 10);
    EXPECT_EQ(app.info.framecount, 10099);
    passes(2, 10);
    EXPECT_EQ(app.info.framecount, 0);
}

TEST_F(Loop, InactivePassesWaitAndDrawOnlyEvery50th) {
    passes(21, 10);
    passes(21, 10);  // fps 100
    app.appactive = false;
    int paints = app.count(-2);
    int swaps = app.fake().swaps;
    app.windowframes = 0;
    passes(49, 1);
    EXPECT_EQ(app.fake().waits, 49);  // one message per pass
    EXPECT_EQ(app.count(-2), paints);
    EXPECT_EQ(app.fake().swaps, swaps);
    EXPECT_TRUE(app.info.frozen);
    EXPECT_EQ(app.idlepasses, 49);
    passes(1, 1);  // the 50th pass draws
    EXPECT_EQ(app.count(-2), paints + 1);
    EXPECT_EQ(app.fake().swaps, swaps + 1);
    passes(200, 1);
    EXPECT_EQ(app.idlepasses, 100);  // capped

    // windows closed while idle: the statistics moved
    EXPECT_NE(app.info.fps, 100.0);
    app.appactive = true;
    passes(1, 10);
    EXPECT_DOUBLE_EQ(app.info.fps, 100.0);  // the values of before, for 200 ms
    EXPECT_EQ(app.idlepasses, 0);
    EXPECT_TRUE(app.info.frozen);
    passes(25, 10);
    EXPECT_FALSE(app.info.frozen);  // window mode: 200 ms grace
}

// No more frames than the screen shows where the swap does not wait: passes that take 1 ms
// are held to the refresh rate (60 Hz when it is unknown), one that took longer is not held
// back further, and the frame statistics show the rate.
TEST_F(Loop, PassesFollowTheRefreshRate) {
    struct Case {
        int hz;
        double period;
    };
    for (const Case c : {Case{50, 20.0}, Case{0, 1000.0 / 60}, Case{144, 1000.0 / 144}}) {
        app.fake().refresh = c.hz;
        app.fake().push(WindowEventKind::Resize);  // the rate is read again after a resize
        passes(1, 1);
        const std::int32_t start = clock.now();
        passes(300, 1);
        EXPECT_NEAR(clock.now() - start, 300 * c.period, c.period + 1) << c.hz << " Hz";
        EXPECT_NEAR(app.info.fps, 1000 / c.period, 1000 / c.period * 0.05) << c.hz << " Hz";
    }
    app.fake().refresh = 50;
    app.fake().push(WindowEventKind::Resize);
    passes(2, 1);
    const std::int32_t start = clock.now();
    passes(10, 25);  // slower than the screen: nothing to wait for
    EXPECT_EQ(clock.now() - start, 250);
}

// An uncovered window is drawn at once, also while another program has the focus.
TEST_F(Loop, AnUncoveredWindowDrawsAtOnceWhileIdle) {
    passes(5, 10);
    app.appactive = false;
    app.windowframes = 0;
    passes(3, 1);
    const int swaps = app.fake().swaps;
    app.fake().push(WindowEventKind::Expose);
    passes(1, 1);  // the idle wait takes the message
    EXPECT_EQ(app.fake().swaps, swaps);
    passes(1, 1);
    EXPECT_EQ(app.fake().swaps, swaps + 1) << "drawn in the pass after it";
    passes(5, 1);
    EXPECT_EQ(app.fake().swaps, swaps + 1) << "and idle again";
}

TEST_F(Loop, BetaNeverFreezes) {
    app.beta = true;
    app.appactive = false;
    app.windowframes = 0;
    passes(3, 1);
    EXPECT_FALSE(app.info.frozen);
}

TEST_F(Loop, Tweens) {
    struct Step {
        int at;      // ms after the first blendinout
        int action;  // 0 none, 1 fade in, 2 fade out
        int state;
        float value;
    };
    const Step steps[] = {
        {0, 1, 1, 0.0f},      {250, 0, 1, 0.25f},   // fading in
        {250, 2, 2, 0.75f},                         // reversed: 1 - t, start and duration kept
        {500, 0, 2, 0.5f},    {1000, 0, 0, 0.5f},   // done: idle, the last value stays
        {1000, 2, 2, 1.0f},                         // an idle slot starts afresh
        {1600, 0, 2, 0.4f},
    };
    int t0 = clock.now();
    for (const Step& s : steps) {
        clock.set(t0 + s.at);
        if (s.action) app.blendinout(4, 1000, s.action == 1);
        app.UpdateTweens();
        SCOPED_TRACE(s.at);
        EXPECT_EQ(app.appoptions.tweens[4].state, s.state);
        EXPECT_NEAR(app.appoptions.tweens[4].value, s.value, 1e-6);
    }
    EXPECT_THROW(app.blendinout(11, 100, true), ERangeError);
}

TEST(Watchdog, AtMost20FramesIn2000msWarnOnce) {
    struct Case {
        int frames;
        int boxes;
    };
    for (Case c : {Case{20, 1}, Case{21, 0}}) {
        FakeClock clock(1000);
        RecordingApp app;
        app.running(clock.now());
        int boxes = 0;
        // the framework's message box waits in modal passes: read it and close it there
        app.react = [&](int code, int) {
            if (code != -2 || !app.dlg(app.diMsgBox).visible) return;
            boxes += app.ReadCaption(app.diMsgBox, 1) == "Achtung!";
            app.msgboxClick(app.bMsgBox);
        };
        app.armWatchdog();
        app.Mainloop(false);  // stores the tick
        for (int i = 0; i < c.frames; ++i) {
            clock.advance(1999 / c.frames);
            app.Mainloop(false);
        }
        clock.set(3000);
        app.Mainloop(false);
        clock.advance(5000);
        app.Mainloop(false);  // switched off: nothing more
        EXPECT_EQ(boxes, c.boxes) << c.frames;
        EXPECT_EQ(app.markerCaption(), "second");
        EXPECT_EQ(app.watchdog, -1);
    }
}

TEST_F(Loop, RenderPassesAndTheirCommands) {
    passes(1, 1);
    EXPECT_EQ(app.commands.back(), std::make_pair(-2, -2));
    passes(1, 1, true);
    EXPECT_EQ(app.commands.back(), std::make_pair(-2, 0));  // modal: no game tick

    app.appoptions.setSw(kDbgWireOverlay, true);
    std::vector<bool> overlaySeen;
    app.react = [&](int code, int) {
        if (code == -2) overlaySeen.push_back(app.appoptions.wireOverlay());
    };
    passes(1, 1);
    EXPECT_EQ(overlaySeen, (std::vector<bool>{false, true}));  // filled first, then the overlay
    app.appoptions.setSw(kDbgWireOnly, true);
    overlaySeen.clear();
    passes(1, 1);
    EXPECT_EQ(overlaySeen, (std::vector<bool>{true}));
    app.appoptions.setSw(kDbgWireOnly, false);
    app.appoptions.setSw(kDbgWireOverlay, false);
    app.react = nullptr;

    int swaps = app.fake().swaps;
    app.react = [&](int code, int) {
        if (code == -2) app.kflag = true;
    };
    passes(1, 1);
    EXPECT_EQ(app.fake().swaps, swaps);  // kflag: no swap this pass
    EXPECT_FALSE(app.kflag);
    app.react = nullptr;
    passes(1, 1);
    EXPECT_EQ(app.fake().swaps, swaps + 1);
}

TEST_F(Loop, MessagesAndMousePoll) {
    app.fake().cursor = {100, 50};
    app.fake().push(WindowEventKind::Deactivate);
    passes(1, 1);
    EXPECT_FALSE(app.appactive);
    EXPECT_EQ(app.mousex, 100);
    app.fake().push(WindowEventKind::Activate);
    passes(1, 1);  // idle: takes just this one message
    EXPECT_TRUE(app.appactive);
    app.fake().push(WindowEventKind::KeyDown, 65);
    passes(1, 1);
    EXPECT_EQ(app.commands.back(), std::make_pair(-8, 65));  // after the paint pass
    app.appoptions.aspect54 = 1;
    passes(1, 1);
    EXPECT_EQ(app.mousex, 107);  // Round(100 * 4 / 5 / 0.75)
    EXPECT_EQ(app.mousey, 50);
    app.fake().push(WindowEventKind::Close);
    passes(1, 1);
    EXPECT_TRUE(app.closing());
}

TEST_F(Loop, WaitsEndOnClosingAndFreezemeKeepsFrozen) {
    app.VsbDialog(app.active, 1);  // the waits go on while the active dialog shows
    std::vector<bool> frozen;
    app.react = [&](int code, int param) {
        if (code != -2) return;
        EXPECT_EQ(param, 0);  // modal passes
        frozen.push_back(app.info.frozen);
        if (frozen.size() == 3) app.closeit();
    };
    app.freezeme();
    EXPECT_EQ(frozen, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(app.info.frozen);
    EXPECT_FALSE(app.dowait);

    app.state = 2;
    int n = 0;
    app.react = [&](int code, int) {
        if (code == -2 && ++n == 2) app.dowait = false;  // whoever ends the wait clears dowait
    };
    app.waitforclick();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(app.state, 2);
}

TEST(FpsText, TwoDecimals) {
    EXPECT_EQ(THLCApplication::FpsText(59.996), "60");
    EXPECT_EQ(THLCApplication::FpsText(0), "0");
    EXPECT_EQ(THLCApplication::FpsText(12.345).substr(0, 2), "12");
    EXPECT_EQ(THLCApplication::FpsText(12.345).size(), 5u);
}
