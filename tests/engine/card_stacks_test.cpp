// The table's card stacks: stack numbering, poses, card-record copies, face-up query.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/card_stacks.h"

using namespace hlc;

namespace {

// Each test starts from a new game state, cleared stacks, a reset engine host and default hooks.
// The tests write to these globals directly, so without the reset a pose, an error entry or a hook
// from one test would decide the next.
class CardStacks : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        clearCardStacks();
        offlineEngineHost().reset();
        cardStackHooks = TCardStackHooks{};
        drawpass = 0;
    }
    void TearDown() override { cardStackHooks = TCardStackHooks{}; }
};

// The six components run from base to base + 5. Bases that lie 10 apart give poses with no number
// in common: poseOf(10) holds 10 to 15 and poseOf(20) holds 20 to 25, so a pose taken from the
// wrong source can't match.
TPose poseOf(float base) {
    TPose p{};
    for (int i = 0; i < 6; ++i) p.v[i] = base + static_cast<float>(i);
    return p;
}

// Exact comparison works here because the poses hold small whole numbers, which a float stores
// without rounding.
bool samePose(const TPose& a, const TPose& b) {
    for (int i = 0; i < 6; ++i)
        if (a.v[i] != b.v[i]) return false;
    return true;
}

bool shownSeat(int seat) { return seat == 3; }

}  // namespace

TEST_F(CardStacks, GetPlayerPos) {
    spieler[5].basePose = poseOf(10);
    spieler[5].currentPose = poseOf(20);
    spieler2[5].basePose = poseOf(30);
    spieler2[5].currentPose = poseOf(40);

    struct Case {
        int stack;
        bool sliding;
        float expected;
    } cases[] = {{5, false, 10}, {5, true, 20}, {-5, false, 30}, {-5, true, 40}};
    // The sign of the stack number picks the array, spieler for 5 and spieler2 for -5; an active
    // slide picks currentPose over basePose.
    for (auto c : cases) {
        stackref(c.stack).slide.active = c.sliding;
        TPose p{};
        hlc_getplayerpos(c.stack, 1, p);
        EXPECT_TRUE(samePose(p, poseOf(c.expected))) << c.stack << " " << c.sliding;
    }
    EXPECT_TRUE(offlineEngineHost().errors.empty());

    for (int bad : {21, -21, 1000}) {
        // The pose is filled with 99 first, so the zeros expected below must have been written by
        // the call.
        TPose p = poseOf(99);
        hlc_getplayerpos(bad, 1, p);
        EXPECT_TRUE(samePose(p, TPose{})) << bad;  // a defined pose, never left unset
    }
    EXPECT_EQ(offlineEngineHost().errors, std::vector<std::string>(3, "hlc_getplayerpos:illegal playerid"));
    TPose p{};
    // Stack 0 has no place in either array and raises a range error, while the numbers beyond 20
    // above are only logged.
    EXPECT_THROW(hlc_getplayerpos(0, 1, p), ERangeError);
    EXPECT_THROW(stackref(0), ERangeError);
    EXPECT_THROW(spieler[1].cards[167], ERangeError);
}

TEST_F(CardStacks, MeldLayoutReplacesTheBoardPose) {
    cardStackHooks.meldLayoutOn = [] { return true; };
    cardStackHooks.meldPose = [](int index, TPose& pose) { pose.v[0] = 100.0f + static_cast<float>(index); };
    TPose p{};
    hlc_getplayerpos(12, 3, p);
    EXPECT_EQ(p.v[0], 103.0f);
    // p still holds 103 from the call before, so the 0 shows that stack 11 bypasses the meld hook
    // and writes its own cleared pose.
    hlc_getplayerpos(11, 3, p);
    EXPECT_EQ(p.v[0], 0.0f);
}

TEST_F(CardStacks, GetCardRec) {
    TKartenObjekt& src = spieler2[7].cards[2];
    src.card = makecard(kAce, 2);
    src.pose.x = 5;
    src.flight.flying = 1;
    auto rec = std::make_unique<TKartenObjekt>();
    getcardrec(-7, 2, 1, *rec);
    EXPECT_EQ(rec->card, makecard(kAce, 2));
    EXPECT_EQ(rec->flight.flying, 1);

    // Index 0 clears only the flight fields named for it.
    rec->flight.style = 4;
    rec->flight.styleParam = 0.5f;
    rec->flight.fromHand = 1;
    rec->flight.countPolicy = -1;
    rec->flight.toStack = 12;
    rec->flight.progress = 0.25f;
    // Stack 7 itself is empty here, so the ace and the x of 5 that remain afterwards show that
    // index 0 copies nothing from the stack.
    getcardrec(7, 0, 0, *rec);
    EXPECT_EQ(rec->flight.flying, 0);
    EXPECT_EQ(rec->flight.style, 0);
    EXPECT_EQ(rec->flight.styleParam, 0.0f);
    EXPECT_EQ(rec->flight.fromHand, 0);
    EXPECT_EQ(rec->flight.countPolicy, 0);
    EXPECT_EQ(rec->flight.toStack, 12);
    EXPECT_EQ(rec->flight.progress, 0.25f);
    EXPECT_EQ(rec->card, makecard(kAce, 2));
    EXPECT_EQ(rec->pose.x, 5.0f);
    EXPECT_THROW(getcardrec(21, 1, 0, *rec), ERangeError);
}

TEST_F(CardStacks, ClearCardPoseKeepsTheTagAndLastReservedValues) {
    TCardPose pose{};
    pose.x = pose.ay = pose.bendSqueeze = pose.spare = 1;
    pose.bendAxis = 1;
    // Each slot gets its own number, so the surviving 7 and 8 can be told from cleared or shifted
    // slots.
    for (int i = 0; i < 8; ++i) pose.reserved[i] = i + 1;
    pose.identityTag = 155;
    pose.reserved2[0] = 9;
    clearcardpose(pose);
    EXPECT_EQ(pose.x, 0.0f);
    EXPECT_EQ(pose.ay, 0.0f);
    EXPECT_EQ(pose.bendSqueeze, 0.0f);
    EXPECT_EQ(pose.bendAxis, 0);
    EXPECT_EQ(pose.spare, 0.0f);
    EXPECT_EQ(pose.reserved[5], 0);
    EXPECT_EQ(pose.reserved[6], 7);
    EXPECT_EQ(pose.reserved[7], 8);
    EXPECT_EQ(pose.identityTag, 155);
    EXPECT_EQ(pose.reserved2[0], 9);
}

TEST_F(CardStacks, CardsFaceUpAndSelection) {
    EXPECT_FALSE(cardsfaceup(3));  // no rule installed
    cardStackHooks.showHoleCards = shownSeat;
    EXPECT_TRUE(cardsfaceup(3));
    EXPECT_FALSE(cardsfaceup(2));
    drawpass = 2;  // the shadow volumes never show faces
    EXPECT_FALSE(cardsfaceup(3));
    drawpass = 0;
    cg->GameKind = kGameMau;
    // The hole-card hook still answers yes for seat 3, so it is the game kind that turns the faces
    // down.
    EXPECT_FALSE(cardsfaceup(3));
    cg->GameKind = kGameSkat;
    // Skat asks a hook of its own; installing it turns the same seat's cards face up again.
    cardStackHooks.skatShowHand = shownSeat;
    EXPECT_TRUE(cardsfaceup(3));

    EXPECT_FALSE(cardselallowed());
    cg->gs.bl.AllowCardInput = 1;
    EXPECT_TRUE(cardselallowed());
    EXPECT_TRUE(cardselallowed(makecard(kAce, 1)));
}
