// The card pass over all stacks through the recorder of paintcard calls: the deck's
// thinning, the faces hidden in flight and in the mirror, the seats' sides, the pick pass,
// the network wait and the folded seat.
#include <algorithm>
#include <set>

#include "tests/table/card_test_env.h"

using namespace hlc;

namespace {

// Keeps the order of the calls and any repeats, so comparing with a list also finds cards drawn
// twice or in the wrong order.
std::vector<int> indexes(const std::vector<TCardCall>& calls, int stack) {
    std::vector<int> v;
    for (const TCardCall& c : calls)
        if (c.stack == stack) v.push_back(c.index);
    return v;
}

// Both ends are included when the step reaches them: range(4, 48, 4) has 12 entries.
std::vector<int> range(int from, int to, int step) {
    std::vector<int> v;
    for (int i = from; i <= to; i += step) v.push_back(i);
    return v;
}

}  // namespace

TEST_F(CardTable, RestingDeckAtStandardIsThinnedByPass) {
    options().effectsnothigh = 1;
    // The bottom card, every second card up to 50 and the top two make 28 calls instead of 52. The
    // mirror gets by with 14: the first, every fourth up to 48, and the last.
    std::vector<int> normal = {1};
    for (int i : range(2, 50, 2)) normal.push_back(i);
    normal.push_back(51), normal.push_back(52);
    std::vector<TCardCall> calls = pass(0);
    EXPECT_EQ(indexes(calls, kDeckStack), normal);
    for (const TCardCall& c : calls) {
        EXPECT_EQ(c.side, 1) << "a resting deck shows its back";
        EXPECT_EQ(c.texture, kTexBack);
        EXPECT_EQ(c.name, 200 * kDeckStack + c.index);
    }

    std::vector<int> mirror = {1};
    for (int i : range(4, 48, 4)) mirror.push_back(i);
    mirror.push_back(52);
    calls = pass(3);
    EXPECT_EQ(indexes(calls, kDeckStack), mirror);
    for (const TCardCall& c : calls) {
        EXPECT_EQ(c.side, 0) << "the reflection shows the underside";
        EXPECT_EQ(c.texture, kTexS0) << "never a face of a card lying face down";
    }
    // the shadow pass: only the bottom and the top resting card, face sides
    calls = pass(2);
    // Matches paintcard in the shadow pass, where a card drawn with its back side casts no volume
    // and the block under the top card is built from the bottom card's points.
    EXPECT_EQ(indexes(calls, kDeckStack), (std::vector<int>{1, 52}));

    // at "Hoch" every card is drawn
    options().effectsnothigh = 0;
    EXPECT_EQ(indexes(pass(0), kDeckStack), range(1, 52, 1));
}

TEST_F(CardTable, ACardDealtToSeatThreeNeverShowsItsFace) {
    table.dealsorted(3, 2, 0, 0.0f, kDeckStack, 0);
    std::set<int> sidesInFlight;
    int frames = 0;
    // The limit stops a deal that never finishes; the card count after the loop then fails.
    while (movequeue.count > 0 && frames++ < 2000) {
        animtick();
        for (int dp : {0, 3}) {
            for (const TCardCall& c : pass(dp)) {
                const TKartenObjekt& rec = stackref(c.stack).cards[c.index];
                if (c.stack == kDeckStack && rec.flight.flying) {
                    sidesInFlight.insert(c.side);
                    // In flight the card does turn its face side to the viewer, but with the
                    // neutral texture in place of its value, in the normal pass and in the mirror
                    // alike.
                    if (c.side == 0) {
                        EXPECT_EQ(c.texture, kTexS0) << "frame " << frames << " pass " << dp;
                    }
                }
                if (c.stack == 3) {
                    EXPECT_NE(c.texture, FaceId(rec.card.suit, rec.card.value)) << "frame " << frames;
                    // A card lying at seat 3, or one in flight mode 1, has to show its back; other
                    // flights may still be turning.
                    if (!rec.flight.flying || rec.flight.mode == 1) {
                        EXPECT_EQ(c.side, 1);
                    }
                }
            }
        }
    }
    EXPECT_EQ(spieler[3].count, 2);
    // Without this the texture check above could pass simply because no face side was ever drawn.
    EXPECT_EQ(sidesInFlight, (std::set<int>{0, 1})) << "both sides drawn while the card turns";
}

TEST_F(CardTable, SeatsShowBacksUntilFaceUpAndTheHumanItsFaces) {
    dealHand();
    // Static, so that the lambda can read it without a capture and the hook never refers to a dead
    // local. It is set again below because a static is initialised just once, even if the test
    // runs several times.
    static bool faceUp = false;
    faceUp = false;
    cardStackHooks.showHoleCards = [](int) { return faceUp; };
    for (bool up : {false, true}) {
        faceUp = up;
        for (const TCardCall& c : pass(0)) {
            if (c.stack > 8) continue;
            const TKarte k = spieler[c.stack].cards[c.index].card;
            // Seat 1 shows its faces whatever the hook says; the other seats follow it.
            const bool face = c.stack == 1 || up;
            EXPECT_EQ(c.side, face ? 0 : 1) << "seat " << c.stack << " up " << up;
            EXPECT_EQ(c.texture, face ? FaceId(k.suit, k.value) : kTexBack);
            EXPECT_EQ(c.name, 100 * c.stack + c.index);
        }
    }
    // the board lies face up; its mirror shows the backs only while a card flies
    const std::vector<TCardCall> normal = pass(0);
    EXPECT_EQ(indexes(normal, kBoardStack), range(1, 5, 1));
    for (const TCardCall& c : normal)
        if (c.stack == kBoardStack) {
            EXPECT_EQ(c.side, 0);
        }
    EXPECT_TRUE(indexes(pass(3), kBoardStack).empty());
    options().gdetail = 5;
    for (const TCardCall& c : pass(3))
        if (c.stack == kBoardStack) {
            EXPECT_EQ(c.side, 1) << "finegeometry mirrors the board's backs";
        }
}

TEST_F(CardTable, PickPassOnlyWhileTheHumanActs) {
    dealHand();
    cg->gs.bl.AllowCardInput = 1;
    cg->gs.akspi = 2;
    // Card input is allowed here, so it is the value 2 in akspi alone that keeps the pass empty.
    EXPECT_TRUE(pass(1).empty());
    cg->gs.akspi = 1;
    const std::vector<TCardCall> calls = pass(1);
    EXPECT_EQ(indexes(calls, 1), (std::vector<int>{1, 2}));
    for (const TCardCall& c : calls) EXPECT_TRUE(c.stack == 1 || c.stack > 10) << c.stack;
    for (int seat = 2; seat <= 8; ++seat) EXPECT_TRUE(indexes(calls, seat).empty());
    // The reverse case: it is seat 1's turn, but without card input its cards must not be
    // pickable. Nothing is said here about the other stacks.
    cg->gs.bl.AllowCardInput = 0;
    EXPECT_TRUE(indexes(pass(1), 1).empty()) << "no card selection: no seat card";
}

TEST_F(CardTable, NetworkWaitDrawsOnlyTheDeckAndFoldedSeatsAreTranslucent) {
    dealHand();
    seat(4).Status = 3;
    for (const TCardCall& c : pass(0)) EXPECT_EQ(c.translucent, c.stack == 4) << c.stack;
    netz1().isHost = true;
    nexthandwait = true;
    for (int dp : {0, 2, 3}) {
        const std::vector<TCardCall> calls = pass(dp);
        // Needed because the loop below would also pass with no calls at all.
        EXPECT_FALSE(calls.empty());
        for (const TCardCall& c : calls) EXPECT_EQ(c.stack, kDeckStack) << "pass " << dp;
    }
    // nexthandwait is still set, so the wait hides the seats only together with isHost.
    netz1().isHost = false;
    EXPECT_FALSE(indexes(pass(0), 5).empty());
}

TEST_F(CardTable, DebugSwitchesHideOrShowEveryCard) {
    dealHand();
    options().setSw(kDbgHideCards, true);
    EXPECT_TRUE(pass(0).empty());
    options().setSw(kDbgHideCards, false);
    options().setSw(kDbgShowCards, true);
    for (const TCardCall& c : pass(0)) {
        const TKarte k = stackref(c.stack).cards[c.index].card;
        if (c.stack <= 8 || c.stack == kBoardStack) {
            EXPECT_EQ(c.texture, FaceId(k.suit, k.value)) << c.stack;
        }
    }
    // The fan is kept in the card's own pose record: for card 3 it is 60 - 180 = -120.
    EXPECT_FLOAT_EQ(spieler[kDeckStack].cards[3].pose.az, 20 * 3 - 180) << "the deck is fanned";
}
