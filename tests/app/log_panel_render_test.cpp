// The log panel under a real GL context: the strip of seven buttons, and opened, the
// newest log lines inside its frame; saved as build/dialogs_logpanel_*.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services_net.h"
#include "platform/cp1252.h"
#include "tests/app/dialog_renderer.h"

using namespace hlc;

namespace {

struct LoggingNet : NetService {
    std::vector<std::string> lines;
    int log_count() override { return static_cast<int>(lines.size()); }
    std::string log_line(int i) override { return lines.at(static_cast<std::size_t>(i)); }
};

}  // namespace

TEST(PanelRender, LogPanelStripAndOpened) {
    DialogRenderer r(1024, 768, AspectClass::k4x3);
    if (!r.ok()) GTEST_SKIP() << "no display or no built pictures";
    Tglapp& a = *r.app;
    LoggingNet net;
    ScopedService<NetService> guard(net);
    for (int i = 1; i <= 30; ++i)
        net.lines.push_back(std::to_string(i) + W("..test very, very long enty hähä hoffentlich endlich mal Absturz!"));
    net.lines.push_back("h_create.");
    a.showLogPanel();
    const THLCDialog& dl = a.dlg(diPanel4);

    Shot strip = r.paintOnly(diPanel4);
    r.save(strip, "logpanel_strip");
    // every button with its caption (the small ones' captions reach below them)
    for (int i = 1; i <= 7; ++i) {
        const THLCElement& b = dl.el(elPanel4Button[i]);
        EXPECT_GT(strip.drawn(r.px(b.x + 3), r.py(b.y + 3), r.px(b.x + b.width - 3), r.py(b.y + b.height - 3)), 20)
            << "button " << i;
        EXPECT_GT(strip.ink(r.px(b.x), r.py(b.y), r.px(b.x + b.width), r.py(b.y + 22)), 2) << "button " << i;
    }
    // closed, nothing shows below the strip
    EXPECT_EQ(strip.drawn(0, r.py(30), r.px(400), r.py(420)), 0);

    a.Button4Click();
    a.Button4Click();
    ASSERT_EQ(dl.height, 400);
    a.logPanelPass();
    const Shot open = r.paintOnly(diPanel4);
    r.save(open, "logpanel_open");
    expectDialogDrawn(r, open, dl, "logpanel");
    const THLCElement& memo = dl.el(elMemo1);
    EXPECT_GT(open.ink(r.px(memo.x), r.py(memo.y), r.px(memo.x + memo.width), r.py(memo.y + memo.height)), 200);
}
