// Seat rotation, roles and buttons, blinds, blind rises, places and the deck.
#include <gtest/gtest.h>

#include <set>

#include "chip_test_support.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/seats_blinds.h"
#include "engine/services_shell.h"
#include "platform/random.h"
#include "engine/card_stacks.h"

using namespace hlc;

namespace {

// Checks how a poker hand is set up: who gets the buttons, what the blinds take, when they rise,
// which places busted seats receive and how the deck is shuffled. A test seats players with
// table(), calls SetRolesAndButtons or PostBlinds, and runs SettleChips before it looks at the
// markers or money on the chip places. Roles can be read without settling. The rotation continues
// from the roles stored in the global state, so tests that loop over several tables call SetUp
// again, and always before table().
class SeatsBlinds : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
        ClearTable();
        // Place 9 is the bank, where the buttons lie before the first hand.
        InitPlace(9, false, 6);
    }
    // Seats the given number of players with 1000 each; seats listed as empty get no money. The
    // blind roles are left as they are.
    void table(int seats, std::set<int> empty = {}) {
        anzspieler = cg->SeatCount = seats;
        for (int s = 1; s <= seats; ++s) {
            cg->gs.sitz[s].Status = empty.count(s) ? kSeatEmpty : kSeatInHand;
            SetPlaceMoney(s, empty.count(s) ? 0 : 1000);
        }
        // expectedRoles counts seats upwards, so the rotation has to run the same way.
        cg->gs.rules.Direction = 1;
        cg->gs.bet.BigBlind = 20;
    }
    TPokerRules& rules() { return cg->gs.rules; }
};

// The roles a hand must get, worked out independently of the rotation code.
struct Roles { int sb, bb, dealer, first; };
// A previous small blind of 0 means the first hand, so the search starts after the last seat.
// Example with five seats, 2 and 3 empty, and previous small blind 1: small blind 4, big blind 5,
// first actor 1, and the dealer is found backwards from 4, past 3 and 2, at seat 1.
Roles expectedRoles(int prevSb, int seats, const std::set<int>& empty) {
    // Wraps from the last seat to 1. The loop ends only if at least one seat is taken.
    auto next = [&](int s) { do s = s % seats + 1; while (empty.count(s)); return s; };
    // Adding seats - 2 keeps the step back from going negative: with four seats, seat 1 gives 3 %
    // 4 + 1 = 4.
    auto prev = [&](int s) { do s = (s + seats - 2) % seats + 1; while (empty.count(s)); return s; };
    Roles r;
    r.sb = next(prevSb == 0 ? seats : prevSb);
    r.bb = next(r.sb);
    r.first = next(r.bb);
    // With two players left the dealer is the small blind. Stepping back would land on the big
    // blind instead.
    r.dealer = seats - int(empty.size()) == 2 ? r.sb : prev(r.sb);
    return r;
}

}  // namespace

TEST_F(SeatsBlinds, FourSeatsFirstGame) {
    table(4);
    SetRolesAndButtons();
    SettleChips();
    EXPECT_EQ(rules().SmallBlindSeat, 1);
    EXPECT_EQ(rules().DealerSeat, 4);
    EXPECT_EQ(rules().BigBlindSeat, 2);
    EXPECT_EQ(rules().FirstActor, 3);
    // akspi rests on the dealer's seat here, not yet on the first actor.
    EXPECT_EQ(cg->gs.akspi, 4);
    // The amount to match is already the big blind, although no blind has been posted.
    EXPECT_EQ(cg->gs.bet.poteinsatz, 20);
    // first hand: all three buttons fly from the bank to their own seats
    EXPECT_TRUE(PlaceMarkers(9).empty());
    // Marker 0 is the dealer button, 1 the big blind and 2 the small blind.
    EXPECT_EQ(PlaceMarkers(4), std::vector<int>{0});
    EXPECT_EQ(PlaceMarkers(1), std::vector<int>{2});
    EXPECT_EQ(PlaceMarkers(2), std::vector<int>{1});
}

TEST_F(SeatsBlinds, RolesRotateOverHandsAndSkipEmptySeats) {
    struct Case { int seats; std::set<int> empty; };
    const Case cases[] = {{2, {}}, {3, {}}, {3, {2}}, {4, {1}}, {5, {2, 3}}, {6, {6}},
                          {7, {1, 4, 7}}, {8, {}}, {8, {2, 3, 5, 6, 8}}};
    for (const Case& c : cases) {
        // Without a fresh state, the small blind of the previous case would carry on while prevSb
        // starts again at 0.
        SetUp();
        table(c.seats, c.empty);
        int prevSb = 0;
        // Twice as many hands as seats takes the small blind around the table at least two times,
        // so the wrap past the last seat is covered.
        for (int hand = 1; hand <= 2 * c.seats; ++hand) {
            SetRolesAndButtons();
            SettleChips();
            const Roles want = expectedRoles(prevSb, c.seats, c.empty);
            const std::string at = std::to_string(c.seats) + " seats, hand " + std::to_string(hand);
            ASSERT_EQ(rules().SmallBlindSeat, want.sb) << at;
            ASSERT_EQ(rules().BigBlindSeat, want.bb) << at;
            ASSERT_EQ(rules().DealerSeat, want.dealer) << at;
            ASSERT_EQ(rules().FirstActor, want.first) << at;
            // every button ends at its seat, wherever it lay before
            ASSERT_EQ(PlaceMarkers(9).size(), 0u) << at;
            int buttonsAt = 0;
            for (int s = 1; s <= c.seats; ++s) {
                for (int m : PlaceMarkers(s)) {
                    ++buttonsAt;
                    const int owner = m == 0 ? want.dealer : m == 1 ? want.bb : want.sb;
                    ASSERT_EQ(s, owner) << at << " marker " << m;
                }
            }
            // The owner check alone would miss a lost button, since it looks just at those it
            // finds.
            ASSERT_EQ(buttonsAt, 3) << at;
            // Carries on from the expected seat, so the reference never takes its input from the
            // code under test.
            prevSb = want.sb;
        }
    }
}

TEST_F(SeatsBlinds, HeadsUpDealerPostsTheSmallBlind) {
    table(2);
    SetRolesAndButtons();
    // the dealer posts the small blind and acts first before the flop
    EXPECT_EQ(rules().DealerSeat, rules().SmallBlindSeat);
    EXPECT_EQ(rules().FirstActor, rules().SmallBlindSeat);
    EXPECT_NE(rules().BigBlindSeat, rules().SmallBlindSeat);
    // three seats of which one is out of the game are heads-up as well
    SetUp();
    table(3, {3});
    SetRolesAndButtons();
    EXPECT_EQ(rules().SmallBlindSeat, 1);
    EXPECT_EQ(rules().DealerSeat, 1);
    EXPECT_EQ(rules().BigBlindSeat, 2);
}

// Short stacks post what they have. With 15 chips against a blind of 20, the big blind puts in 15,
// the pot is 10 + 15 = 25, and the amount to match stays 20.
TEST_F(SeatsBlinds, BlindsFromFullAndShortStacks) {
    struct Case { int big; int sbMoney; int bbMoney; int sbSet; int bbSet; bool sbAllIn; bool bbAllIn; };
    const Case cases[] = {
        {20, 1000, 1000, 10, 20, false, false},
        {3, 1000, 1000, 1, 3, false, false},    // half of an odd big blind rounds towards zero
        {20, 1000, 15, 10, 15, false, true},    // a short big blind goes all-in
        {20, 4, 1000, 4, 20, true, false},      // a short small blind goes all-in
    };
    for (const Case& c : cases) {
        SetUp();
        table(3);
        cg->gs.bet.BigBlind = c.big;
        SetRolesAndButtons();
        SettleChips();
        const int sb = rules().SmallBlindSeat, bb = rules().BigBlindSeat;
        // The stacks are cut down only now, because the blind seats are not known until the roles
        // are set.
        SetPlaceMoney(sb, c.sbMoney);
        SetPlaceMoney(bb, c.bbMoney);
        PostBlinds();
        SettleChips();
        const TSitz& s = cg->gs.sitz[sb];
        const TSitz& b = cg->gs.sitz[bb];
        EXPECT_EQ(s.SetSum, c.sbSet);
        EXPECT_EQ(b.SetSum, c.bbSet);
        EXPECT_EQ(s.AllIn != 0, c.sbAllIn);
        EXPECT_EQ(b.AllIn != 0, c.bbAllIn);
        if (c.bbAllIn) {
            EXPECT_EQ(b.LastAction, kActAllIn);
        }
        EXPECT_EQ(cg->gs.bet.AllInSeen != 0, c.sbAllIn || c.bbAllIn);
        EXPECT_EQ(cg->gs.bet.Pot, c.sbSet + c.bbSet);
        // Place 10 holds the pot's chips, which must agree with the Pot figure.
        EXPECT_EQ(PlaceMoney(10), c.sbSet + c.bbSet);
        EXPECT_EQ(PlaceMoney(bb), c.bbMoney - c.bbSet);
        EXPECT_EQ(cg->gs.bet.poteinsatz, c.big);  // stays at the big blind even when short
    }
}

TEST_F(SeatsBlinds, BlindRisesBySchedule) {
    table(3);
    rules().StartBlind = 4;
    rules().BlindInterval = 10;
    cg->gs.bet.BigBlind = 4;
    // The steps are multiples of the start blind and grow: +4 after hand 10, +8 after 20, 30 and
    // 40, +16 after 50.
    const int expected[] = {4, 8, 8, 16, 24, 32, 48};  // after hands 5, 10, 15 ... (5 is no multiple)
    const int hands[] = {5, 10, 15, 20, 30, 40, 50};
    for (int i = 0; i < 7; ++i) {
        cg->gs.HandsPlayed = hands[i];
        ApplyBlindRise();
        EXPECT_EQ(cg->gs.bet.BigBlind, expected[i]) << "after " << hands[i] << " hands";
    }
    EXPECT_EQ(cg->gs.bet.SmallBet, 48);
    EXPECT_EQ(cg->gs.bet.BigBet, 48);
    rules().SplitLimit = 1;
    // 61 is no multiple of 10, so the blind stays at 48, but the bets are still worked out again:
    // with the split limit the big bet is 2 * 48 = 96.
    cg->gs.HandsPlayed = 61;
    ApplyBlindRise();
    EXPECT_EQ(cg->gs.bet.BigBet, 96);
    // nobody in the hand can pay two big blinds: the blind stays
    for (int s = 1; s <= 3; ++s) SetPlaceMoney(s, 95);
    cg->gs.HandsPlayed = 70;
    EXPECT_EQ(NextBigBlind(), 48);
    // One seat with exactly 2 * 48 = 96 is enough to let the blind rise, here by 32 to 80.
    SetPlaceMoney(2, 96);
    EXPECT_EQ(NextBigBlind(), 48 + 8 * 4);
}

TEST_F(SeatsBlinds, GameOverAndPlaces) {
    table(4);
    cg->gs.HandsPlayed = 3;
    // Far beyond the hands played, so the big blind stays at 20 and decides who can go on.
    rules().BlindInterval = 100000;
    // 5 chips do not cover the big blind of 20, so this seat is out just like the one with
    // nothing.
    SetPlaceMoney(2, 5);
    SetPlaceMoney(3, 0);
    // two seats out in the same hand share the better place
    AssignPlaces(false);
    // Two of four seats play on, so the two that drop out would take 3 and 4, and both get 3.
    EXPECT_EQ(cg->gs.sitz[2].Place, 3);
    EXPECT_EQ(cg->gs.sitz[3].Place, 3);
    EXPECT_EQ(cg->gs.sitz[2].Status, kSeatEmpty);
    EXPECT_EQ(cg->gs.sitz[3].BustHand, 3);
    EXPECT_EQ(cg->gs.sitz[1].Place, 0);
    // The return value tells whether the game is over, not whether the blind went up.
    EXPECT_FALSE(ApplyBlindRise());  // seats 1 and 4 play on
    EXPECT_EQ(SeatsForNextBlind(), 2);
    SetPlaceMoney(1, 10);  // the human cannot pay the big blind any more
    EXPECT_TRUE(ApplyBlindRise());
}

// HandsPlayed is not set here, unlike in the test above, so a seat without money keeps its status.
TEST_F(SeatsBlinds, NoSeatBustedBeforeTheGameStarts) {
    table(3);
    SetPlaceMoney(2, 0);
    AssignPlaces(false);
    EXPECT_EQ(cg->gs.sitz[2].Status, kSeatInHand);
}

TEST_F(SeatsBlinds, EachHandGetsAFreshShuffledDeck) {
    // A fixed seed makes both shuffles the same on every run.
    RandSeed(7);
    NewShuffledDeck();
    // A reference, so after the second shuffle the same name shows the new order.
    const TSpieler& deck = spieler[kDeckStack];
    ASSERT_EQ(deck.count, 52);
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 1; i <= 52; ++i) {
        // Packs suit and value into one number, for example suit 2 and value 13 into 213. Values
        // stay below 100, so two different cards cannot collide, and 52 entries in the set mean no
        // card appears twice.
        seen.insert(deck.cards[i].card.suit * 100 + deck.cards[i].card.value);
        first.push_back(deck.cards[i].card.suit * 100 + deck.cards[i].card.value);
    }
    EXPECT_EQ(seen.size(), 52u);
    NewShuffledDeck();
    std::vector<int> second;
    for (int i = 1; i <= 52; ++i) second.push_back(deck.cards[i].card.suit * 100 + deck.cards[i].card.value);
    EXPECT_NE(first, second);
}

TEST_F(SeatsBlinds, CardStrengthTable) {
    // The table has to be filled before CardRank is asked.
    FillCardRankTable();
    // Ranks go up by one per card value from 9 for a two, so a six is 9 + 4 = 13. The ace stands
    // above the king, and the joker tops them all.
    EXPECT_EQ(CardRank(makecard(kTwo, 1)), 9);
    EXPECT_EQ(CardRank(makecard(kSix, 2)), 13);
    EXPECT_EQ(CardRank(makecard(kSeven, 3)), 14);
    EXPECT_EQ(CardRank(makecard(kTen, 4)), 17);
    EXPECT_EQ(CardRank(makecard(kJack, 1)), 18);
    EXPECT_EQ(CardRank(makecard(kKing, 1)), 20);
    EXPECT_EQ(CardRank(makecard(kAce, 1)), 21);
    EXPECT_EQ(CardRank(makecard(kJoker, 1)), 22);
}
