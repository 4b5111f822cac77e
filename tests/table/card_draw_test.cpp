// paintcard's working values and the card mesh: sizes, the stack-pose blend in flight,
// the mirror alphas, the fold fade, the back swap, the texture turn, the segment rules,
// the bend, the shade and the shadow volume.
#include <cmath>

#include "tests/table/card_test_env.h"

using namespace hlc;

namespace {

// A resting card of the stack drawn at its own pose.
void draw(int stack, int index, int side = 0, std::int32_t tex = 1, std::uint8_t translucent = 0) {
    // The stack and index go along with the pose because paintcard looks at the card's record as
    // well: the flight tests below change nothing but flight fields and still get other blend and
    // turn values.
    const TKartenObjekt& c = stackref(stack).cards[index];
    paintcard(tex, c.pose.bendAxis, static_cast<std::uint8_t>(side), c.pose.x, c.pose.y, c.pose.z, cardRefWidth,
              cardRefHeight, 6, c.pose.bendAmount, c.pose.bendSqueeze, c.pose.ax, c.pose.ay, c.pose.az, 0, stack,
              index, translucent);
}

// Leaves the record's pose out and places the card at x 0 with no bend and no angles, so that the
// height above the table is the one thing a test varies.
void drawAt(int stack, int index, float y, float z, int side = 0) {
    paintcard(1, 0, static_cast<std::uint8_t>(side), 0, y, z, cardRefWidth, cardRefHeight, 6, 0, 0, 0, 0, 0, 0,
              stack, index, 0);
}

}  // namespace

TEST_F(CardTable, ATitleCardDrawsAsNormalPassAtNoStackPose) {
    // Set to the mirror pass on purpose: the check after the call shows that paintcard itself puts
    // the pass back to 0 for stack -5.
    drawpass = 3;
    paintcard(1, 0, 0, 10, 20, 30, 200, 350, 10, 0, 0, 0, 0, 0, 0, -5, -5, 0);
    EXPECT_EQ(drawpass, 0);
    for (float v : cardwork.S.v) EXPECT_EQ(v, 0.0f);
    // The passed size is not the drawn size: width 200 becomes 200 * 1.03 * 0.95 = 195.7 and
    // height 350 becomes 350 * 0.96 * 0.95 = 319.2.
    EXPECT_FLOAT_EQ(cardwork.W, 200 * 1.03f * 0.95f);
    EXPECT_FLOAT_EQ(cardwork.H, 350 * 0.96f * 0.95f);
    EXPECT_FLOAT_EQ(cardwork.k, 1.0f);
}

TEST_F(CardTable, MirrorAlphasOfRestingCardsAndAZeroFadeDistance) {
    dealHand();
    drawpass = 3;
    for (int seat = 1; seat <= 8; ++seat) {
        draw(seat, 1);
        EXPECT_GE(cardwork.at, 0.1f) << seat;
        EXPECT_LE(cardwork.at, 0.2f) << seat;
    }
    drawAt(kBoardStack, 1, 0, 0);
    EXPECT_FLOAT_EQ(cardwork.at, 1.0f) << "a board card at the surface";
    EXPECT_FLOAT_EQ(cardwork.ab, 1.0f);
    drawAt(kBoardStack, 1, 0, 200);
    EXPECT_LT(cardwork.at, 1.0f) << "higher above the table, fainter";
    // a zero fade distance in param.txt: no reflection, never NaN
    envparam.ref_weg = 0;
    // Comparing with 0 also catches NaN, since NaN equals nothing. Both a seat card and a board
    // card are tried.
    for (int stack : {2, kBoardStack}) {
        drawAt(stack, 1, 0, 50);
        EXPECT_EQ(cardwork.at, 0.0f);
        EXPECT_EQ(cardwork.ab, 0.0f);
    }
}

TEST_F(CardTable, FoldedCardsFadeWithTheSeatElement) {
    dealHand();
    THLCApplication& app = *gl_->app;
    const int d = app.CreateDialog(1);
    const int e = app.CreateObject(ekButton, 0, "f", 0);
    // These two globals tie seat 4 to the button: the panel's dialog and the element whose
    // visibility and fade state paintcard reads for a folded card.
    diIPanel = d;
    elSeatFade[4] = e;
    drawpass = 0;
    THLCElement& el = app.elem(d, e);
    // The expected alpha is 0.5 + 0.5 * fade, so a fade of 0.5 gives 0.75. In the last row the
    // element is hidden with phase 0, and the result is 0.5 although its fade alpha still says 1:
    // that value counts here while a fade is running, not after it.
    const struct {
        std::uint8_t visible, previous, target;
        std::int32_t phase;
        float fade, alpha;
        const char* what;
    } cases[] = {{1, 1, 1, 0, 1.0f, 1.0f, "shown: opaque"},
                 {0, 1, 0, 2, 0.5f, 0.75f, "half way through the fade out"},
                 {0, 0, 0, 0, 1.0f, 0.5f, "hidden at once"}};
    for (const auto& k : cases) {
        el.visible = k.visible, el.fade.previous = k.previous, el.fade.target = k.target;
        el.fade.phase = k.phase, el.fade.alpha = k.fade;
        draw(4, 1, 1, kTexBack, 1);
        EXPECT_FLOAT_EQ(cardwork.alpha, k.alpha) << k.what;
        // The same element state with the translucent argument at 0 gives full opacity, so the
        // seat's fade must not touch a card that is not folded.
        draw(4, 1, 1, kTexBack, 0);
        EXPECT_FLOAT_EQ(cardwork.alpha, 1.0f) << "not folded";
    }
    elSeatFade[4] = 0;
    diIPanel = 0;
    draw(4, 1, 1, kTexBack, 1);
    EXPECT_FLOAT_EQ(cardwork.alpha, 0.5f) << "no panel yet";
}

TEST_F(CardTable, Style74017BlendsAnglesFasterThanPositions) {
    // The flight is filled in by hand instead of being queued, so that progress can be set to
    // exact values and no tick moves it on.
    TKartenObjekt& c = spieler[kDeckStack].cards[52];
    c.flight.flying = 1;
    c.flight.mode = 2;
    c.flight.style = 74017;
    c.flight.fromStack = kDeckStack, c.flight.fromIndex = 52;
    c.flight.toStack = kBoardStack, c.flight.toIndex = 1;
    drawpass = 0;
    // The position waits until progress 0.2 and then runs over the remaining 0.8: (0.44 - 0.2) /
    // 0.8 = 0.3. The angle is 1.5 times that, 0.45, and stops at 1: progress 0.9 gives 0.875 for
    // the position, while 1.3125 is cut to 1 for the angle.
    const struct {
        float p, pos, angle;
    } cases[] = {{0.1f, 0, 0}, {0.2f, 0, 0}, {0.44f, 0.3f, 0.45f}, {0.6f, 0.5f, 0.75f}, {0.9f, 0.875f, 1}, {1, 1, 1}};
    for (const auto& k : cases) {
        c.flight.progress = k.p;
        draw(kDeckStack, 52, 1, kTexBack);
        EXPECT_NEAR(cardwork.posBlend, k.pos, 1e-5) << k.p;
        EXPECT_NEAR(cardwork.angleBlend, k.angle, 1e-5) << k.p;
    }
    c.flight.style = 2100;  // at least 2056 only: both 1.5 times faster
    // The same progress as in the table above, where the position reached 0.3; here it gets the
    // factor 1.5 too and reaches 0.45.
    c.flight.progress = 0.44f;
    draw(kDeckStack, 52, 1, kTexBack);
    EXPECT_NEAR(cardwork.posBlend, 0.45f, 1e-5);
}

TEST_F(CardTable, DeckBackTurnedExceptWhileDealtToASeat) {
    drawpass = 0;
    draw(kDeckStack, 10, 1, kTexBack);
    EXPECT_TRUE(cardwork.turn);
    TCardFlight& f = spieler[kDeckStack].cards[52].flight;
    f.flying = 1, f.mode = 2, f.fromStack = kDeckStack, f.fromIndex = 52, f.toIndex = 1;
    // Targets -2 to -6 are the range that switches the turn off. The values -1 and -7 lie just
    // outside it, and the board stands for an ordinary stack number, so both borders are tested
    // from each side.
    for (int to : {-1, -2, -6, -7, kBoardStack}) {
        f.toStack = to;
        draw(kDeckStack, 52, 1, kTexBack);
        EXPECT_EQ(cardwork.turn, to > -2 || to < -6) << to;
    }
}

TEST_F(CardTable, MirroredBacksOfOtherSeatsUseTheReflectionBack) {
    dealHand();
    drawpass = 3;
    // With table model 4 another seat's back is swapped at either fade distance, with model 1 at
    // 30 but not at 60. Seat 1 and the deck keep the normal back even where seat 3 would get the
    // other one.
    const struct {
        int model, ref, stack;
        std::int32_t want;
    } cases[] = {{4, 30, 3, kTexBackR}, {4, 60, 3, kTexBackR}, {1, 30, 3, kTexBackR},
                 {1, 60, 3, kTexBack},  {4, 30, 1, kTexBack},  {4, 30, kDeckStack, kTexBack}};
    for (const auto& k : cases) {
        envparam.tableModel = k.model;
        envparam.ref_weg = k.ref;
        draw(k.stack, 1, 1, kTexBack);
        EXPECT_EQ(cardwork.texture, k.want) << k.model << " " << k.ref << " " << k.stack;
    }
    // The last row left model 4 and distance 30 in place, for which the first row expects seat 3
    // to get the reflection back. The missing texture is therefore the one reason for the normal
    // back here.
    cardBackTexR[1] = 0;
    draw(3, 1, 1, kTexBack);
    EXPECT_EQ(cardwork.texture, kTexBack) << "no reflection back: the normal one";
}

TEST_F(CardTable, SegmentCountsFollowTheAdjustmentsInOrder) {
    struct Case {
        int g, status;
        std::uint8_t simple, low;
        int stack, index;
        bool resting;
        std::uint8_t hover;
        int dp;
        bool fine;
        int n, m;
    };
    // Many rows differ from a neighbour in one field, to show what that field does. Rows one and
    // two change the seat from 2 to 1 and go from 3, 4 to 4, 5. In the resting deck, card 10 gets
    // n = 4 but card 52 gets 6, both with m = 1. For the resting board card, turning fine geometry
    // off drops m from 14 to 1 and leaves n at 5.
    const Case cases[] = {
        {3, 1, 0, 0, 2, 1, false, 0, 0, false, 3, 4},
        {3, 1, 0, 0, 1, 1, false, 0, 0, false, 4, 5},
        {5, 1, 0, 0, 1, 1, false, 0, 0, true, 6, 21},
        {5, 1, 0, 0, 2, 1, false, 0, 0, true, 5, 14},
        {3, 0, 0, 0, -5, -5, false, 0, 0, false, 4, 6},
        {5, 1, 1, 0, 2, 1, false, 0, 3, true, 2, 3},
        {5, 1, 1, 1, 2, 1, false, 0, 3, true, 2, 2},
        {5, 1, 1, 0, 1, 1, false, 0, 3, true, 3, 4},
        {5, 1, 1, 0, 2, 1, false, 1, 3, true, 2, 14},
        {5, 1, 1, 0, 1, 1, true, 0, 2, true, 3, 21},
        {5, 1, 0, 0, kDeckStack, 10, true, 0, 0, true, 4, 1},
        {5, 1, 0, 0, kDeckStack, 52, true, 0, 0, true, 6, 1},
        {5, 1, 0, 0, kBoardStack, 1, true, 0, 0, true, 5, 14},
        {5, 1, 0, 0, kBoardStack, 1, true, 0, 0, false, 5, 1},
        {1, 1, 0, 0, 1, 1, false, 0, 0, false, 1, 1},
    };
    for (const Case& k : cases) {
        options().gdetail = k.g;
        options().effectslow = k.low;
        spielstatus = k.status;
        simplecards = k.simple;
        drawpass = k.dp;
        finegeometry = k.fine;
        // cardwork is global and keeps what the last drawn card left in it, so it is emptied
        // before the four fields of the row are set.
        cardwork = TCardWork{};
        cardwork.stack = k.stack, cardwork.index = k.index, cardwork.resting = k.resting, cardwork.hoverMode = k.hover;
        const TCardSegments s = cardsegments();
        EXPECT_EQ(s.n, k.n) << "g " << k.g << " stack " << k.stack << " index " << k.index;
        EXPECT_EQ(s.m, k.m) << "g " << k.g << " stack " << k.stack << " index " << k.index;
    }
    simplecards = 0;
    finegeometry = 0;
}

TEST_F(CardTable, DetailOneIsFlatWithFourPointCaps) {
    options().gdetail = 1;
    TSceneRecorder rec;
    scenerecorder = &rec;
    drawpass = 0;
    // A bend of 25 and a squeeze of 0.3 are passed on purpose: at detail 1 they must have no
    // effect on the vertices.
    paintcard(1, 0, 0, 0, 0, 0, cardRefWidth, cardRefHeight, 6, 25, 0.3f, 0, 0, 0, 0, 2, 1, 0);
    // Cleared before the first ASSERT, which leaves the test at once when it fails; the global
    // pointer would then still point to the local recorder.
    scenerecorder = nullptr;
    ASSERT_EQ(rec.prims.size(), 3u);
    EXPECT_EQ(rec.prims[0].mode, unsigned(GL_POLYGON));
    EXPECT_EQ(rec.prims[0].v.size(), 4u);
    EXPECT_EQ(rec.prims[1].mode, unsigned(GL_QUAD_STRIP));
    EXPECT_EQ(rec.prims[1].v.size(), 4u) << "one row";
    EXPECT_EQ(rec.prims[2].v.size(), 4u);
    for (const TScenePrimitive& p : rec.prims)
        for (const TSceneVertex& v : p.v) EXPECT_EQ(v.z, 0.0f) << "flat whatever the bend";
    EXPECT_FLOAT_EQ(cardwork.corner, 3.0f) << "the corner halves at detail 1";
}

TEST_F(CardTable, BendDisplacement) {
    cardwork = TCardWork{};
    cardwork.W = 178, cardwork.H = 290;
    cardwork.bend = 0;
    for (float X : {0.0f, 0.3f, 1.0f})
        for (float Y : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(cardbend(2, X, Y), 0.0f);
    cardwork.bend = 20;
    // Here h is 1 at the edge and 0 in the middle, and g is the bend. At the edge with g = 20 the
    // rise is 20 / 100 = 0.2, and the pull is 400 / 6400 = 0.0625. The first argument picks the
    // component: 2 is the rise, 1 the pull.
    EXPECT_FLOAT_EQ(cardbend(2, 0.5f, 0), 0.2f) << "the edges rise by h^2 g / 100";
    EXPECT_FLOAT_EQ(cardbend(2, 0.5f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(cardbend(1, 0.5f, 0), 400.0f / 6400) << "and pull in by h^3 g^2 / 6400";
    cardwork.sideFlag = true;
    EXPECT_FLOAT_EQ(cardbend(2, 0.5f, 0), -0.2f) << "the back side bends the other way";
    cardwork.sideFlag = false;
    cardwork.bendAxis = 1;
    // On the other axis the edge is at X = 0 and the rise is scaled by width over height, which
    // gives 20 * 178 / 290 / 100, about 0.123.
    EXPECT_FLOAT_EQ(cardbend(2, 0, 0.5f), 20 * 178.0f / 290 / 100);
    EXPECT_EQ(cardbend(1, 0, 0.5f), 0.0f);
}

TEST_F(CardTable, ShadeByLightAndBend) {
    cardwork = TCardWork{};
    cardwork.stack = 2;
    options().shadows = 0;
    // With shadows off k sets the strength of the shade: at k = 1 the two ends are 0.73 and 0.98,
    // at k = 0.5 they are 0.865 and 0.99, and at k = 0 there is no shade.
    for (float k : {0.0f, 0.5f, 1.0f}) {
        cardwork.k = k;
        EXPECT_NEAR(cardshadevalue(3, 0, 0), 1 - 0.27f * k, 1e-6);
        EXPECT_NEAR(cardshadevalue(3, 0, 1), 1 - 0.02f * k, 1e-6);
    }
    options().shadows = 1;
    envparam.gray = 12;
    finegeometry = 0;
    // At gray 12 the result stays 1 even for a bend of 40, so the comparisons that follow need the
    // higher gray to show a difference.
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_FLOAT_EQ(cardshadevalue(3, 40, t), 1.0f);
    envparam.gray = 50;
    cardwork.k = 1;
    EXPECT_LT(cardshadevalue(3, 0, 0), cardshadevalue(3, 0, 1)) << "darker away from the light";
    // Taken while finegeometry is still 0, as the base that the two high geometry checks are
    // measured against.
    const float plain = cardshadevalue(3, 0, 0.5f);
    finegeometry = 1;
    EXPECT_FLOAT_EQ(cardshadevalue(3, 0, 0.5f), plain + 0.12f) << "a flat seat card at the high geometry";
    EXPECT_LT(cardshadevalue(3, 40, 0.5f), plain + 0.12f) << "a bent one darker";
    finegeometry = 0;
}

TEST_F(CardTable, ShadowOutlineAndVolume) {
    dealHand();
    options().gdetail = 5;
    drawpass = 2;
    simplecards = 0;
    draw(1, 1, 0);
    // That is 50 points. It agrees with 4 * (n + 1) + (m + 1) for the counts 6 and 21 that the
    // segment table expects for seat 1 at detail 5.
    EXPECT_EQ(outlinepts.count, 4 * 7 + 22) << "the highest detail";
    EXPECT_LE(outlinepts.count, TOutline::kCap);

    TSceneRecorder rec;
    scenerecorder = &rec;
    draw(2, 1, 1);
    EXPECT_TRUE(rec.prims.empty()) << "a back side casts no volume";
    draw(2, 1, 0);
    ASSERT_EQ(rec.prims.size(), 1u);
    // Two vertices for each point of the two outlines, and one more pair.
    EXPECT_EQ(rec.prims[0].v.size(), std::size_t(2 * (outlinepts.count + outlinepts2.count + 1)));
    rec.prims.clear();

    // below "Hoch": the bottom deck card records D1..D4 and casts nothing, the top card
    // reaches down to them
    options().effectsnothigh = 1;
    simplecards = 1;
    // The order of the next two draws matters: the bottom card puts its four points into the
    // emptied list, and the top card adds four of its own and needs the first four to build the
    // block between them.
    deckpts.clear();
    draw(kDeckStack, 1, 0);
    EXPECT_EQ(deckpts.count, 4);
    for (const TScenePrimitive& p : rec.prims) EXPECT_TRUE(p.v.empty());
    rec.prims.clear();
    const int top = spieler[kDeckStack].count;
    draw(kDeckStack, top, 0);
    scenerecorder = nullptr;
    ASSERT_EQ(deckpts.count, 8);
    ASSERT_EQ(rec.prims.size(), 3u) << "the outline and two block sides";
    // The recorded height is the pose height divided by 502, so the top card's z has to be scaled
    // before it is compared.
    const float zc = spieler[kDeckStack].cards[top].pose.z / 502.0f;
    // Side 0 uses points 0 and 1 of the bottom card, side 1 points 2 and 3. Along the even
    // vertices the side starts at a on the table, goes over to b, has reached the top card's
    // height at v[4] and is above a again at v[6].
    for (int side = 0; side < 2; ++side) {
        const std::vector<TSceneVertex>& v = rec.prims[std::size_t(1 + side)].v;
        ASSERT_EQ(v.size(), 10u);
        const auto& a = deckpts.p[std::size_t(2 * side)];
        const auto& b = deckpts.p[std::size_t(2 * side + 1)];
        EXPECT_FLOAT_EQ(v[0].x, a[0]);
        EXPECT_FLOAT_EQ(v[0].y, a[1]);
        EXPECT_FLOAT_EQ(v[0].z, 0);
        EXPECT_FLOAT_EQ(v[2].x, b[0]);
        EXPECT_FLOAT_EQ(v[4].z, zc);
        EXPECT_FLOAT_EQ(v[6].x, a[0]);
        EXPECT_FLOAT_EQ(v[6].z, zc);
    }
    simplecards = 0;
}
