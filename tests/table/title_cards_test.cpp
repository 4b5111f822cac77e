// The title screen's flying cards: the start lanes, the throws, the motion by the frame
// rate, the drawing of both sides, and the title screen on a hidden window with the card
// tool's sheets, saved as build/title_*.png.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/game_state.h"
#include "platform/random.h"
#include "table/card_draw.h"
#include "table/card_flight.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"
#include "table/title_cards.h"
#include "tests/framework/gl_test_app.h"
#include "tests/table/card_sheets.h"

using namespace hlc;

namespace {

// Made-up texture numbers that stay distinct because value never reaches 20: suit 3, value 6 gives
// 1066. The largest is 1094 and the back is 901, so k.face alone tells which card a throw chose.
std::int32_t face(int suit, int value) { return 1000 + 20 * suit + value; }

class TitleCards : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        for (int s = 1; s <= 4; ++s)
            for (int v = 1; v <= 14; ++v) cardFaceTex[s][v] = face(s, v);
        cardBackCur = 901;
    }
    // These are globals that outlive a test, so they are put back here for the next one.
    void TearDown() override {
        cardcalltrace = nullptr;
        clearSceneTextures();
        setheadlessfps(0);
    }
};

// The draws of one throw: vx, three rotation speeds, suit, value, bend axis, squeeze,
// spare, wobble.
void pushThrow(RandomScript& r, int suit, double value, double axis, double wobble) {
    // The order must be the order in which a throw draws its numbers, since the script only hands
    // them out in turn. The suit is 1 to 4 here but is picked from zero, hence suit - 1.
    r.push({0.56, 0.5, 0.6, 0.4, RandomScript::pick(suit - 1, 3), value, axis, 0.25, 0.75, wobble});
}

}  // namespace

TEST_F(TitleCards, TheTenCardsStartInTheirLanesAndTheUpperFourAreThrownAnew) {
    initflycards();
    for (int i = 1; i <= kFlyCards; ++i) {
        const TFlyCard& k = flycards[i];
        EXPECT_EQ(k.index, i);
        // Card 6 starts at 2500 and card 7 at about 2833, so the upper limit of 2600 falls between
        // them.
        EXPECT_FLOAT_EQ(k.y, 1000.0f * i / 3 + 500);
        EXPECT_FLOAT_EQ(k.z, i * 175.0f - 2000);
        EXPECT_EQ(k.thrown, 1);
        EXPECT_FLOAT_EQ(k.vy, -1500.0f / 6 - k.y / 5);
    }
    EXPECT_FLOAT_EQ(cg->gs.CardScale, 1.0f);
    RandSeed(3);  // initflycards seeds from the clock
    // a frame at rate 0: nothing moves, but cards 7 to 10 lie above the band
    const std::vector<TFlyCard> before(&flycards[1], &flycards[1] + kFlyCards);
    paintflycards();
    for (int i = 1; i <= 6; ++i) {
        // The copy counts from 0 while flycards counts from 1, hence i - 1.
        EXPECT_FLOAT_EQ(flycards[i].x, before[i - 1].x) << i;
        EXPECT_FLOAT_EQ(flycards[i].y, before[i - 1].y) << i;
        EXPECT_FLOAT_EQ(flycards[i].a, before[i - 1].a) << i;
        EXPECT_EQ(flycards[i].thrown, 1) << i;
    }
    for (int i = 7; i <= 10; ++i) {
        EXPECT_GT(before[i - 1].y, 2600) << i;
        EXPECT_FLOAT_EQ(flycards[i].x, 380) << i;
        EXPECT_FLOAT_EQ(flycards[i].y, 1800) << i;
        EXPECT_FLOAT_EQ(flycards[i].vy, -1500) << i;
        EXPECT_EQ(flycards[i].thrown, 0) << i;
    }
}

TEST_F(TitleCards, ACardLeavingTheBandIsThrownAgainWithANewFace) {
    struct Case {
        float y;
        bool thrownAgain;
    };
    // Both limits belong to the band: exactly 2600 and exactly -800 stay, and half a unit beyond
    // either one starts a new throw.
    for (const Case c : {Case{2600.5f, true}, Case{2600, false}, Case{-800, false}, Case{-800.5f, true}}) {
        TFlyCard k;
        k.index = 4;
        // No throw can give face 7, because the table filled in SetUp holds numbers above 1000.
        // Finding 7 afterwards proves that the card was left alone.
        k.x = 10, k.y = c.y, k.z = -50, k.face = 7, k.thrown = 1;
        RandomScript r;
        pushThrow(r, 3, 0.999, 0.7, 0.34);
        // With a time step of 0 the card does not move, so only the band check can change it.
        moveflycard(k, 0);
        if (!c.thrownAgain) {
            EXPECT_FLOAT_EQ(k.y, c.y);
            EXPECT_EQ(k.face, 7);
            continue;
        }
        SCOPED_TRACE(c.y);
        EXPECT_FLOAT_EQ(k.x, 380);
        EXPECT_FLOAT_EQ(k.y, 1800);
        EXPECT_FLOAT_EQ(k.z, 4 * 175.0f - 2000);
        EXPECT_FLOAT_EQ(k.vx, 0);
        EXPECT_FLOAT_EQ(k.rb, 30);
        EXPECT_EQ(k.face, face(3, 6)) << "5 x 0.999 rounds to 5: the king";
        EXPECT_EQ(k.bendAxis, 1);
        EXPECT_FLOAT_EQ(k.squeeze, 0.25f);
        EXPECT_EQ(k.wobble, 3);
        EXPECT_EQ(k.thrown, 0);
        // A throw takes exactly the ten scripted numbers. A draw added to or dropped from
        // resetflycard shows up here, and pushThrow must then change with it.
        EXPECT_EQ(r.left(), 0u);
    }
    // the lowest face: 5 x 0.1 rounds to 0, a seven; a half rounds to the even 2, a nine
    for (auto [value, want] : {std::pair{0.1, 1}, std::pair{0.5, 3}}) {
        TFlyCard k;
        RandomScript r;
        pushThrow(r, 1, value, 0.5, 0.05);
        resetflycard(k);
        EXPECT_EQ(k.face, face(1, want)) << value;
        EXPECT_EQ(k.bendAxis, 0) << "0.5 is not above 0.5";
        EXPECT_EQ(k.wobble, 0);
    }
}

TEST_F(TitleCards, CardsMoveByTheFrameRateAndFallOnceTheFirstThrowEnds) {
    TFlyCard k;
    k.x = 100, k.y = 1000, k.z = 5, k.vx = 50, k.vy = -500, k.vz = 10;
    k.ra = 100, k.rb = -200, k.rc = 300, k.spin = 359, k.thrown = 1;
    k.a = 9999;
    // The step is 0.02 seconds, so x gains 50 x 0.02 = 1 and y loses 500 x 0.02 = 10. The spin
    // goes from 359 to 361 and wraps to 1.
    moveflycard(k, 0.8f / 40);
    EXPECT_FLOAT_EQ(timestep, 0.02f);
    EXPECT_FLOAT_EQ(k.x, 101);
    EXPECT_FLOAT_EQ(k.y, 990);
    EXPECT_FLOAT_EQ(k.vy, -500) << "no pull during the first throw";
    EXPECT_FLOAT_EQ(k.spin, 1);
    EXPECT_FLOAT_EQ(k.a, 0) << "beyond 10000 an angle starts again at 0";
    EXPECT_FLOAT_EQ(k.b, -4);
    EXPECT_FLOAT_EQ(k.vz, -10) << "above z 0 the card is pushed back";
    // One step takes y from 605 to 595, which ends the first throw. The speed is still -500 after
    // that call; the pull of 600 x 0.02 = 12 first counts in the next one.
    k.y = 605;
    moveflycard(k, 0.02f);
    EXPECT_EQ(k.thrown, 0) << "below 600 the first throw ends";
    EXPECT_FLOAT_EQ(k.vy, -500);
    moveflycard(k, 0.02f);
    EXPECT_FLOAT_EQ(k.vy, -488) << "then 600 per second squared pulls it";
}

TEST(TitleScreen, DrawsEveryCardOnBothSidesOverTheBackground) {
    GLTestApp gl(1024, 768);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    CreateGameState();
    const int detail = kSheetDetail;
    envparam.backStyle = 1;
    ASSERT_TRUE(loadCardSheets(detail));
    texBack = LoadTitleBackground(*gl);
    ASSERT_NE(texBack, 0);
    gl->info.fps = 0;
    initflycards();
    RandSeed(8);
    std::vector<TCardCall> calls;
    // The trace writes into the local vector by reference, so it has to be unset before calls goes
    // out of scope.
    cardcalltrace = [&calls](const TCardCall& c) { calls.push_back(c); };
    gl.clear(0, 0, 0);
    paintflycards();
    cardcalltrace = nullptr;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    ASSERT_EQ(calls.size(), 2u * kFlyCards);
    // Each card gives two calls in a row, face then back, so card i + 1 owns entries 2i and 2i +
    // 1. Cards thrown anew in this frame already show their new face, which is why flycards is
    // read after the painting.
    for (int i = 0; i < kFlyCards; ++i) {
        EXPECT_EQ(calls[2 * i].side, 0);
        EXPECT_EQ(calls[2 * i].texture, flycards[i + 1].face);
        EXPECT_NE(calls[2 * i].texture, 0);
        EXPECT_EQ(calls[2 * i + 1].side, 1);
        EXPECT_EQ(calls[2 * i + 1].texture, cardBackCur);
        EXPECT_EQ(calls[2 * i].stack, -5);
        EXPECT_EQ(calls[2 * i].index, -5);
    }
    EXPECT_TRUE(gl.savePng("title_start.png"));
    // a few seconds of frames at 30 per second: the cards spread over the screen
    gl->info.fps = 30;
    // Read before the loop clears the window, so these are still the pixels of the frame painted
    // at rate 0. The 45 frames that follow make 1.5 seconds of motion.
    const std::vector<std::uint8_t> first = gl.pixels();
    for (int f = 0; f < 45; ++f) {
        gl.clear(0, 0, 0);
        paintflycards();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(gl.savePng("title_flying.png"));
    const std::vector<std::uint8_t> later = gl.pixels();
    int changed = 0;
    // Four bytes make a pixel; it counts once if its first or third byte differs. The limit of
    // 20000 is about 2.5 percent of the 1024 x 768 pixels.
    for (std::size_t i = 0; i < first.size(); i += 4) changed += first[i] != later[i] || first[i + 2] != later[i + 2];
    EXPECT_GT(changed, 20000) << "the cards have moved";
    // The textures go while gl, a local of this test, still holds the context.
    ReleaseCardSheets();
    clearSceneTextures();
}
