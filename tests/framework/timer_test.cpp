// Profiling stopwatches: sums, range errors and the exact report.
#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "platform/ticks.h"
#include "test_app.h"

using namespace hlc;

TEST(Stopwatches, SumsOfStops) {
    FakeClock clock(1000);
    RecordingApp app;
    app.timeini(3);
    struct Step {
        int advance;
        bool restart;  // timestart0 before the stop
        int sum;       // slot 1 afterwards
    };
    const Step steps[] = {
        {0, false, 0},    // under 1 ms: nothing
        {10, false, 10},  // 10 ms since the start
        {5, false, 25},   // a second stop adds the time since the old start again
        {7, true, 25},    // restarted: 0 ms since then
        {3, false, 28},
    };
    app.timestart(1, "A");
    for (const Step& s : steps) {
        clock.advance(s.advance);
        if (s.restart) app.timestart0(1);
        app.timestop(1);
        EXPECT_EQ(app.timer.sum[1], s.sum);
    }
    EXPECT_EQ(app.timer.name[1], "A");
    app.timeini(3);
    EXPECT_EQ(app.timer.sum[1], 0);
}

TEST(Stopwatches, RangeErrors) {
    FakeClock clock;
    RecordingApp app;
    EXPECT_THROW(app.timeini(21), ERangeError);
    EXPECT_NO_THROW(app.timeini(20));
    EXPECT_THROW(app.timestart(21, "x"), ERangeError);
    EXPECT_THROW(app.timestop(21), ERangeError);
    EXPECT_THROW(app.timestart0(-1), ERangeError);
}

TEST(Stopwatches, ReportText) {
    FakeClock clock(1000);
    RecordingApp app;
    app.timeini(3);
    app.timestart(0, "never listed");
    app.timer.start[0] = 1000;
    app.timestart(1, "Spiel");
    app.timestart(2, "Sim");
    clock.advance(25);
    app.timestop(1);  // 25 of 200 ms: 12.5 % rounds to 12
    clock.advance(175);
    app.timestop(2);  // 200 of 200 ms
    EXPECT_EQ(app.timereport(), "Zeit gesamt: 200 ms\n\rNr. 1 Spiel: 12 %\n\rNr. 2 Sim: 100 %\n\rNr. 3 : 0 %");

    app.timeini(1);  // no time since the reset: 0 %, no division by zero
    app.timer.sum[1] = 5;
    EXPECT_EQ(app.timereport(), "Zeit gesamt: 0 ms\n\rNr. 1 Spiel: 0 %");

    std::string box;
    app.react = [&](int code, int) {
        if (code != -2 || !app.dlg(app.diMsgBox).visible) return;
        box = app.ReadCaption(app.diMsgBox, 1) + "|" + app.ReadCaption(app.diMsgBox, app.eMsgText);
        app.msgboxClick(app.bMsgBox);
    };
    app.timeshow();
    EXPECT_EQ(box, "Spielergebnis|Zeit gesamt: 0 ms\n\rNr. 1 Spiel: 0 %");
}
