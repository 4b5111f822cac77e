// The engine's services on the main window.
#include <gtest/gtest.h>

#include "engine/engine_host.h"
#include "engine/services_shell.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

TEST(ShellServices, DialogCallsReachOnlyMadeDialogs) {
    ShellFixture s;
    // ids of dialogs not built yet change nothing and raise nothing
    EXPECT_NO_THROW(dialogs().SetVisible(0, 3, true));
    EXPECT_NO_THROW(dialogs().SetCaption(77, 1, "x"));
    EXPECT_NO_THROW(dialogs().SetVisibleAbsolute(0, 0, false));
    const int d = s.dialog("Ingame");
    const int e = s.app->CreateObject(ekLabel, 10, "alt", 40);
    EXPECT_NO_THROW(dialogs().SetCaption(d, e + 1, "x"));  // no such element
    dialogs().SetCaption(d, e, "neu");
    EXPECT_EQ(s.app->ReadCaption(d, e), "neu");
    EXPECT_EQ(dialogs().ElementCount(d), e);
    // element 0 is the dialog itself, shown or hidden at once
    s.app->ShowDialog(d);
    dialogs().SetVisibleAbsolute(d, 0, false);
    EXPECT_EQ(s.app->dlg(d).visible, 0);
    dialogs().SetVisibleAbsolute(d, e, false);
    EXPECT_FALSE(s.app->isVisible(d, e));
}

TEST(ShellServices, TheEngineHostAndShellEntriesAreTheWindows) {
    auto s = std::make_unique<ShellFixture>();
    s->app->beta = true;
    EXPECT_TRUE(engineHost().beta());
    s->app->selfplay = true;
    EXPECT_TRUE(shell().selfPlay());
    s->app->appoptions.setSw(4, true);
    EXPECT_TRUE(shell().debugSwitch(4));
    EXPECT_FALSE(shell().debugSwitch(40));
    shell().skipFramePaint();
    EXPECT_TRUE(s->app->kflag);
    s.reset();
    // the offline services are back once the window is gone
    EXPECT_EQ(&engineHost(), static_cast<TEngineHost*>(&offlineEngineHost()));
    EXPECT_FALSE(shell().selfPlay());
}
