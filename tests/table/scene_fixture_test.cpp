// The scene fixture: the hand it plays holds what the scene draws, and the whole scene
// drawn from it with every effect at 4:3 and 16:9 on a hidden window, saved as
// build/scene_fixture_*.png.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/card_stacks.h"
#include "engine/chips.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "framework/aspect_classes.h"
#include "framework/gl_setup.h"
#include "table/card_flight.h"
#include "table/scene_fixture.h"
#include "table/scene_frame.h"
#include "tests/framework/gl_test_app.h"
#include "tests/table/scene_fixture_textures.h"

using namespace hlc;

namespace {

// Checks the scene fixture twice: the first test plays the hand without a window and counts its
// cards, money and buttons straight from the engine's global tables, and the second draws it once
// per window shape. The render test sets up the GL context, options, projection and textures
// before it builds the fixture and calls paintframe. It then compares the pixels of effect 0 with
// those of effect 4, so a scene whose effects do nothing fails even without a GL error.
int markers(int kind) {
    int n = 0;
    for (int p = 1; p <= 10; ++p) {
        const TChipStapel& st = ChipPlaces[p].stacks[kMarkerType];
        // The comparison adds 0 or 1, so a button in any state but kChipResting is not counted.
        for (int i = 0; i < st.count; ++i) n += st.chips[i].state == kChipResting && st.chips[i].value == kind;
    }
    return n;
}

}  // namespace

TEST(SceneFixture, TheHandReachesTheRiverWithEveryPartOfTheScene) {
    TSceneFixture fixture;
    ASSERT_TRUE(fixture.ready()) << fixture.problem();
    EXPECT_EQ(spielstatus, 1);
    EXPECT_EQ(anzspieler, 8);
    // A set drops repeats, so its size reaches 52 only if no suit and value pair turns up twice.
    std::set<std::pair<int, int>> cards;
    auto take = [&](int stack) {
        for (int i = 1; i <= spieler[stack].count; ++i) {
            const TKartenObjekt& c = spieler[stack].cards[i];
            EXPECT_EQ(c.flight.flying, 0) << stack << " " << i;
            cards.insert({c.card.suit, c.card.value});
        }
    };
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(spieler[s].count, 2) << "seat " << s;
        EXPECT_GT(PlaceMoney(s), 0) << "seat " << s;
        EXPECT_FALSE(fixture.plate(s).empty()) << "seat " << s;
        take(s);
    }
    EXPECT_EQ(spieler[kBoardStack].count, 5);
    take(kBoardStack);
    take(kDeckStack);
    EXPECT_EQ(cards.size(), 52u) << "every card once";
    // The 16 are two cards at each of eight seats; with five on the board the deck must hold 31.
    EXPECT_EQ(spieler[kDeckStack].count + spieler[kBoardStack].count + 16, 52);
    EXPECT_GT(PlaceMoney(kPlacePot), 0);
    EXPECT_GT(PlaceMoney(kPlaceBank), 0);
    for (int kind : {kDealerButton, kBigBlindButton, kSmallBlindButton}) EXPECT_EQ(markers(kind), 1) << kind;
}

class SceneFixtureRender : public ::testing::TestWithParam<int> {};

// 4:3 at 1024 x 768 and 16:9 at 1365 x 768.
TEST_P(SceneFixtureRender, TheWholeSceneWithEveryEffect) {
    const bool wide = GetParam() == 1;
    const int w = wide ? 1365 : 1024, h = 768;
    GLTestApp gl(w, h);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    THLCApplication& app = *gl;
    app.LoadText(kHalcynDir);
    app.appoptions.gdetail = 3;
    app.appoptions.tdetail = kSheetDetail;
    app.appoptions.effectsnothigh = 0;
    setAspectClass(app.appoptions, wide ? AspectClass::k16x9 : AspectClass::k4x3);
    // Taken from the real pixel size, so the wide window uses 1365 / 768 = 1.7773 and not exactly
    // 16 / 9.
    const double aspect = double(w) / h;
    app.aspect = aspect;
    applyProjection(w, h, aspect);
    glClearStencil(0);
    ASSERT_TRUE(LoadSceneFixtureTextures(app, kSheetDetail, 6));
    TSceneFixture fixture;
    ASSERT_TRUE(fixture.ready()) << fixture.problem();
    // Drains errors left by the setup, so that the check inside frame reports only what drawing
    // caused.
    while (glGetError() != GL_NO_ERROR) {
    }
    auto frame = [&](std::uint8_t fx) {
        // The stencil is cleared too, or the second frame would start with the marks of the first.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        paintframe(fx, false);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "effects " << int(fx);
        return gl.pixels();
    };
    const std::string shape = wide ? "16x9" : "4x3";
    const std::vector<std::uint8_t> plain = frame(0);
    EXPECT_TRUE(gl.savePng("scene_fixture_" + shape + "_fx0.png"));
    const std::vector<std::uint8_t> full = frame(4);
    EXPECT_TRUE(gl.savePng("scene_fixture_" + shape + "_fx4.png"));
    // the reflection and the shadows change a good part of the table, and only darken
    // nothing that is not a mirror image
    int changed = 0;
    // Steps over whole RGBA pixels and sums the red and green differences: 15 and 10 count as
    // changed, 12 and 12 do not. At 1024 x 768 more than 7864 pixels must change.
    for (std::size_t i = 0; i < plain.size(); i += 4)
        changed += std::abs(plain[i] - full[i]) + std::abs(plain[i + 1] - full[i + 1]) > 24;
    EXPECT_GT(changed, w * h / 100) << "the effects change the picture";
    // Runs while gl is still in scope, so its context still exists.
    clearSceneTextures();
}

INSTANTIATE_TEST_SUITE_P(Shapes, SceneFixtureRender, ::testing::Values(0, 1));
