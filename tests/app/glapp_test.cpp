// The stand-in shell on the fake window: start-up, paint passes, Esc and the close button.
#include <gtest/gtest.h>

#include "app/glapp.h"
#include "platform/fake_window.h"
#include "platform/keymap.h"

using namespace hlc;

namespace {
struct Shell {
    FakeWindow* fake;
    std::unique_ptr<Tglapp> app;
    Shell() {
        auto w = std::make_unique<FakeWindow>();
        fake = w.get();
        app = std::make_unique<Tglapp>(std::move(w));
        app->FormCreate();
    }
};
}  // namespace

TEST(StandInShell, EscClosesAndOtherKeysDoNot) {
    Shell s;
    EXPECT_EQ(glapp, s.app.get());
    s.fake->push(WindowEventKind::KeyDown, 'A');
    for (int i = 0; i < 3; ++i) s.fake->push(WindowEventKind::MouseMove);
    s.fake->push(WindowEventKind::KeyDown, kVkEscape);
    s.app->run();
    EXPECT_TRUE(s.app->closing());
    EXPECT_EQ(s.app->startups, 1);
    EXPECT_GE(s.app->paints, 1);
    EXPECT_TRUE(s.app->kchandled);
    EXPECT_TRUE(s.fake->called("open 640x480"));
    s.app.reset();
    EXPECT_EQ(glapp, nullptr);
}

TEST(StandInShell, CloseButtonEndsTheRun) {
    Shell s;
    s.fake->push(WindowEventKind::Close);
    s.app->run();
    EXPECT_TRUE(s.app->closing());
    EXPECT_EQ(s.app->paints, 1);
}
