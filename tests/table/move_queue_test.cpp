// The card move queue and the move dispatcher: the deal, movecard's cases, the hand-back,
// the board deal.
#include <algorithm>
#include <cmath>

#include "engine/cards.h"
#include "engine/game_flow.h"
#include "tests/table/table_moves_fixture.h"

using namespace hlc;

// Sixteen deal moves are queued, flown frame by frame and handed back. The checks follow them from
// movequeue and the flight record in each deck card through movesdone and takeFinished to the
// hands at the seats.
TEST_F(TableMoves, EightSeatDealHandsBackAfterTheLastCard) {
    // the top card is weaker than the one under it: the human's hand still ends strongest first
    TSpieler& deck = spieler[kDeckStack];
    deck.cards[52].card = makecard(kTwo, 1);
    deck.cards[51].card = makecard(kAce, 3);
    // Seat k + 1 takes two cards from deck position 52 - 2k downward, with a delay 0.25 longer
    // than the seat before it.
    for (int k = 0; k < 8; ++k) table.dealsorted(k + 1, 2, 2 * k, 0.25f * float(k), kDeckStack, 0);
    ASSERT_EQ(movequeue.count, 16);
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(movequeue.moves[i].kind, kMoveDeal) << i;
    for (int k = 0; k < 8; ++k)
        for (int c = 0; c < 2; ++c) {
            const TCardFlight& f = deck.cards[52 - 2 * k - c].flight;
            // Runs 2, 1 for seat 1, then 0, -1 for seat 2, and down to -12, -13 for seat 8. So
            // only the first card of seat 2 meets the zero case below.
            const int countParam = 2 - 2 * k - c;
            const int fixed = k == 0 ? 3338 : 4626;
            EXPECT_EQ(f.toStack, -(k + 1));
            EXPECT_FLOAT_EQ(f.delay, 0.25f * float(k));
            if (countParam == 0) {
                // For seat 2 the base is 4625, so 4625, 4626, 4753 and 4754 are all accepted.
                const int base = fixed - 1;
                EXPECT_TRUE(f.style == base || f.style == base + 1 || f.style == base + 128 || f.style == base + 129)
                    << f.style;
                EXPECT_FLOAT_EQ(f.styleParam, 1.0f);
                EXPECT_EQ(f.countPolicy, 0);
            } else {
                EXPECT_EQ(f.style, fixed) << "seat " << k + 1 << " card " << c + 1;
                EXPECT_FLOAT_EQ(f.styleParam, 0.8f);
                EXPECT_EQ(f.countPolicy, countParam);
            }
        }

    TMoveRec m;
    int frames = 0;
    // The cap of 2000 frames ends the loop if a move never lands, and the assertion after it then
    // reports the moves left.
    while (movequeue.count > 0 && frames < 2000) {
        animtick();
        ++frames;
        if (movequeue.count > 0) {
            // Nothing may be handed back while a move is still queued, even if other cards have
            // already arrived.
            EXPECT_FALSE(table.takeFinished(m));
        }
    }
    ASSERT_EQ(movequeue.count, 0);
    ASSERT_EQ(movesdone.count, 16);
    std::vector<TMoveDone> arrived;
    // The arrivals are copied first because takeFinished uses the list up. It hands out the last
    // arrival first, so the loop below runs downward.
    for (int i = 1; i <= 16; ++i) arrived.push_back(movesdone.entries[i]);
    for (int i = 15; i >= 0; --i) {
        ASSERT_TRUE(table.takeFinished(m));
        EXPECT_EQ(m.fromIndex, arrived[i].fromIndex);
        EXPECT_EQ(m.toStack, arrived[i].toStack);
        EXPECT_EQ(m.kind, kMoveDeal);
    }
    EXPECT_FALSE(table.takeFinished(m));

    EXPECT_EQ(deck.count, 36);
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(spieler[s].count, 2) << s;
    EXPECT_TRUE(spieler[1].cards[1].card.sameCard(makecard(kAce, 3)));
    EXPECT_TRUE(spieler[1].cards[2].card.sameCard(makecard(kTwo, 1)));
    EXPECT_GE(CardRank(spieler[2].cards[1].card), CardRank(spieler[2].cards[2].card));
    // the human's cards land where the layout put them, and their elements show at once
    EXPECT_EQ(spieler[1].cards[2].pose.x, spieler2[1].cards[2].pose.x);
    std::sort(dialogs.shownAtOnce.begin(), dialogs.shownAtOnce.end());
    EXPECT_EQ(dialogs.shownAtOnce, (std::vector<int>{elSeatFade[1], elSeatFade[2]}));
}

// The parts of this test share one table. Clearing the queue between them keeps one part's moves
// out of the next part's counts and slots.
TEST_F(TableMoves, MoveCardCases) {
    TSpieler& deck = spieler[kDeckStack];
    // a move onto the deck lies back up at its height
    spieler[2].count = 1;
    spieler[2].cards[1].card = makecard(kKing, 1);
    // A bend planted in the target slot, so the 0 expected below shows that movecard overwrites
    // the old pose.
    deck.cards[40].pose.bendAmount = 3;
    movecard(2, 1, kDeckStack, 40, 1, 2, kMovePlay, 0, 0, 0);
    const TCardPose& preset = deck.cards[40].pose;
    EXPECT_EQ(preset.ax, 180.0f);
    EXPECT_EQ(preset.az, 20.0f);
    EXPECT_EQ(preset.z, 80.0f);
    EXPECT_EQ(preset.bendAmount, 0.0f);
    EXPECT_EQ(spieler[2].cards[1].flight.style, 35977);
    table.clearMoveQueue();

    // the draw sound for the deck's top two cards only
    sound.effects.clear();
    for (int index : {52, 51, 50, 10}) movecard(kDeckStack, index, kBoardStack, 1, 0, 3, kMoveBoard, 0, 1, 0);
    ASSERT_EQ(sound.effects.size(), 2u);
    EXPECT_EQ(sound.effects[0].code, 12);
    EXPECT_EQ(sound.effects[0].index, 52);
    EXPECT_EQ(sound.effects[1].index, 51);
    table.clearMoveQueue();

    // speed: fast forward while the human is out of the hand, slower into stacks 7 to 10
    struct Speed {
        bool humanOut;
        int toStack;
        float factor;
    } speeds[] = {{false, kBoardStack, 1.0f}, {true, kBoardStack, 2.8f}, {false, 7, 0.8f}, {true, 10, 2.8f * 0.8f}};
    // From a base of 22 the four rows give 22, 61.6, 17.6 and 49.28; the two factors multiply when
    // both apply.
    for (const Speed& c : speeds) {
        cg->gs.sitz[1].Status = c.humanOut ? 3 : kSeatInHand;
        movecard(kDeckStack, 30, c.toStack, 1, 0, 2, kMovePile14, 0, 0, 0);
        EXPECT_NEAR(deck.cards[30].flight.speed, 22 * c.factor, 1e-4) << c.toStack;
        // Clears the flight mark so that the next row starts the same card from rest and not from
        // a point in the air.
        deck.cards[30].flight.flying = 0;
    }
    cg->gs.sitz[1].Status = kSeatInHand;
    table.clearMoveQueue();

    // a card still in flight starts from where it is
    TKartenObjekt& flying = deck.cards[20];
    flying.pose.x = 10, flying.pose.y = 20, flying.pose.z = 30;
    flying.flight.flying = 1;
    // These are offsets from the pose, so the new start is 10 + 1, 20 + 2 and 30 + 3.
    flying.flight.x = 1, flying.flight.y = 2, flying.flight.z = 3;
    movecard(kDeckStack, 20, kBoardStack, 2, 0, 3, kMoveBoard, 0, 1, 0);
    EXPECT_EQ(flying.pose.x, 11.0f);
    EXPECT_EQ(flying.pose.y, 22.0f);
    EXPECT_EQ(flying.pose.z, 33.0f);
    table.clearMoveQueue();

    // finishing a middle slot renumbers the later cards' slots
    for (int i = 0; i < 3; ++i) movecard(kDeckStack, 52 - i, kBoardStack, 1 + i, 0, 3, kMoveBoard, 0, 1, 0);
    // Slots 1 to 3 hold cards 52, 51 and 50. Taking out slot 2 moves card 50 from slot 3 to slot
    // 2, and its queueSlot must follow or it would point at the wrong move.
    finishmove(2);
    ASSERT_EQ(movequeue.count, 2);
    EXPECT_EQ(movequeue.moves[2].fromIndex, 50);
    EXPECT_EQ(deck.cards[50].flight.queueSlot, 2);
    EXPECT_EQ(deck.cards[52].flight.queueSlot, 1);
    EXPECT_EQ(deck.cards[51].flight.flying, 0);
    EXPECT_EQ(lastarrived().fromIndex, 51);
    EXPECT_EQ(lastarrived().toIndex, 2);
    table.clearMoveQueue();
}

// A from index of 0 is reported and queues nothing; a 167th pending move is a range error.
TEST_F(TableMoves, MoveCardFailures) {
    movecard(kDeckStack, 0, kBoardStack, 1, 0, 3, kMoveBoard, 0, 1, 0);
    EXPECT_EQ(movequeue.count, 0);
    ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
    EXPECT_EQ(offlineEngineHost().boxes[0].text, "Fehler 0: movecard from zero index at spi11.0:spi12.1");

    for (int i = 1; i <= 166; ++i) movecard(kDeckStack, i, kBoardStack, i, 0, 3, kMovePile15, 0, 0, 0);
    EXPECT_EQ(movequeue.count, 166);
    // Index 1 was valid in the loop above, so it is the full queue that throws. The unchanged
    // count afterwards shows that the failed call queued nothing.
    EXPECT_THROW(movecard(kBoardStack, 1, 13, 1, 0, 2, kMovePile15, 0, 0, 0), ERangeError);
    EXPECT_EQ(movequeue.count, 166);
    EXPECT_THROW(movecard(kDeckStack, 167, kBoardStack, 1, 0, 2, kMovePile15, 0, 0, 0), ERangeError);
    table.clearMoveQueue();
}

TEST_F(TableMoves, FlopDelaysAndMarker) {
    // The delay grows by one step per card: 0.25 at speed 2, 0.15 at speed 3 and 0.1 at speed 5,
    // so the third card waits two steps.
    struct Case {
        int animSpeed;
        float delays[3];
    } cases[] = {{2, {0, 0.25f, 0.5f}}, {5, {0, 0.1f, 0.2f}}, {3, {0, 0.15f, 0.3f}}};
    for (const Case& c : cases) {
        fillDeck();
        table.clearMoveQueue();
        envparam.animSpeed = c.animSpeed;
        table.amove(kDeckStack, 52, kBoardStack, 1, 3, 0);
        ASSERT_EQ(movequeue.count, 3);
        for (int j = 0; j < 3; ++j) {
            const TCardFlight& f = spieler[kDeckStack].cards[52 - j].flight;
            EXPECT_NEAR(f.delay, c.delays[j], 1e-6) << c.animSpeed << " card " << j;
            EXPECT_EQ(f.style, 74017);
            EXPECT_EQ(f.styleParam, 0.5f);
            EXPECT_EQ(f.mode, 3);
            EXPECT_EQ(f.toIndex, 1 + j);
        }
        EXPECT_EQ(cg->gs.CardMovePending, 3);
        EXPECT_EQ(cg->gs.RemovalStack, kDeckStack);
        // The flop takes cards 52, 51 and 50, and the removal index names the last of them.
        EXPECT_EQ(cg->gs.RemovalIndex, 50);
        runFlights();
        for (int j = 0; j < 3; ++j) spieler[kDeckStack].cards[52 - j].flight = TCardFlight{};
    }
}

TEST_F(TableMoves, BoardDealLandsFlopTurnAndRiver) {
    TSpieler& deck = spieler[kDeckStack];
    TSpieler& board = spieler[kBoardStack];
    // A copy, because this slot no longer belongs to the deck once the flop has been dealt.
    const TKarte top = deck.cards[52].card;
    table.amove(kDeckStack, deck.count, kBoardStack, 1, 3, 0);
    runFlights();
    // Landed moves come back one at a time, and each is followed by the removal of its card. After
    // the last one nothing may be pending.
    TMoveRec m;
    while (table.takeFinished(m)) CommitCardRemoval(m.fromStack, m.fromIndex);
    EXPECT_EQ(cg->gs.CardMovePending, 0);
    EXPECT_EQ(board.count, 3);
    EXPECT_EQ(deck.count, 49);
    EXPECT_EQ(board.cards[1].card, top);
    EXPECT_EQ(board.cards[1].pose.ax, 0.0f);  // face up
    EXPECT_EQ(spieler[kLastCardStack].count, 1);
    for (int target : {4, 5}) {
        const TKarte next = deck.cards[deck.count].card;
        table.amove(kDeckStack, deck.count, kBoardStack, target, 1, 0);
        EXPECT_EQ(deck.cards[deck.count].flight.toIndex, target);
        runFlights();
        while (table.takeFinished(m)) CommitCardRemoval(m.fromStack, m.fromIndex);
        EXPECT_EQ(board.count, target);
        EXPECT_EQ(board.cards[target].card, next);
        // The turn and the river replace the card in slot 1 here, so this stack shows the newest
        // board card.
        EXPECT_TRUE(spieler[kLastCardStack].cards[1].card.sameCard(next));
    }
    // 52 cards less three for the flop and one each for the turn and the river.
    EXPECT_EQ(deck.count, 47);
}

TEST_F(TableMoves, UnmatchedRequestMovesNothing) {
    // Planted values: a request that matches no case has to leave the pending count and the
    // removal position as they are.
    cg->gs.CardMovePending = 0;
    cg->gs.RemovalStack = 7;
    cg->gs.RemovalIndex = 9;
    // Seat 1 holds cards, so the move from 1 to 2 is refused for its pair of stacks and not for an
    // empty source.
    spieler[1].count = 2;
    struct Case {
        int from, to;
    } cases[] = {{1, 2}, {kLastCardStack, kBoardStack}, {kDeckStack, 14}, {kBoardStack, 7 + 13}};
    for (const Case& c : cases) {
        table.amove(c.from, 1, c.to, 1, 1, 0);
        EXPECT_EQ(movequeue.count, 0) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(cg->gs.CardMovePending, 0);
    EXPECT_EQ(cg->gs.RemovalStack, 7);
    EXPECT_EQ(cg->gs.RemovalIndex, 9);
}
