// The result table's continue button while the local player's turn time runs: the drawn
// progress symbol before "Weiter".
#include <gtest/gtest.h>

#include "engine/game_panel.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "net/netz.h"
#include "net/netz_events.h"
#include "platform/ticks.h"
#include "tests/app/dialog_renderer.h"

namespace hlc {
namespace {

// Walks the result table's button through a 15 second turn at full, half and no time left. A pass
// sets the timer's start, lets the neTimerText event rewrite the caption, then paints the dialog,
// so bytes and pixels are checked from the same state. Without a display or built pictures the
// test is skipped.
TEST(NetzEventsRender, ContinueButtonShowsTheTimeLeft) {
    DialogRenderer r(1024, 768, AspectClass::k4x3);
    if (!r.ok()) GTEST_SKIP() << "no display or no built pictures";
    Tglapp& a = *r.app;
    TNetz net(a.sockets);
    ScopedService<NetService> guard(net);
    spielstatus = 2;
    cg->gs.StepCounter = 99;
    a.CallDialog(diSpielliste);
    net.timerRunning = true;
    net.timerLength = 15000;
    Shot before;
    for (int left : {15000, 7500, 0}) {
        // Backdates the start: with 7500 left it lies 7500 ms in the past.
        net.timerStart = GetTickCount() - (15000 - left);
        netevent(neTimerText, "-1");
        const std::string caption = a.ReadCaption(diSpielliste, kElStandButton);
        // Marker, progress byte and the nine characters of "   Weiter".
        ASSERT_EQ(caption.size(), 11u);
        EXPECT_EQ(static_cast<unsigned char>(caption[0]), 0xE1);
        // 7500 of 15000 gives 100 + 50 = 150. The tolerance covers ticks that pass before the
        // event reads the clock.
        EXPECT_NEAR(static_cast<unsigned char>(caption[1]), 100 + left * 100 / 15000, 1);
        EXPECT_EQ(caption.substr(2), "   Weiter");
        const Shot s = r.paintOnly(diSpielliste);
        r.save(s, "countdown_" + std::to_string(left / 1000));
        const THLCDialog& dl = a.dlg(diSpielliste);
        const THLCElement& b = dl.el(kElStandButton);
        const int x = dl.x + b.x, y = dl.y + b.y;
        EXPECT_GT(s.ink(r.px(x), r.py(y), r.px(x + b.width), r.py(y + b.height)), 15) << left;
        // the symbol changes with the time left
        if (!before.px.empty()) {
            EXPECT_NE(s.px, before.px) << left;
        }
        before = s;
    }
    spielstatus = 0;
}

}  // namespace
}  // namespace hlc
