// Stack texts: the digits and card bytes, the deck's turn for the network, and the
// checks that keep a peer's text from reaching past the stack.
#include <gtest/gtest.h>

#include <string>

#include "engine/card_stacks.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "engine/services_ai.h"
#include "engine/services_shell.h"
#include "engine/stack_texts.h"

using namespace hlc;

namespace {

class StackTexts : public ::testing::Test {
protected:
    // CreateGameState has to come first, since seatPlayers writes through cg. The deck gets 52
    // different cards, so a card that lands in a wrong place is noticed.
    void SetUp() override {
        CreateGameState();
        clearCardStacks();
        seatPlayers(4);
        THand h{};
        FillPokerDeck(h);
        for (int i = 1; i <= 52; ++i) deck().cards[i].card = h.cards[i];
        deck().count = 52;
    }
    // The number of seats is a global that outlives the fixture, so it goes back to 0 for whatever
    // runs next.
    void TearDown() override { anzspieler = 0; }
    // The table keeps eight seats throughout and only their status changes: the first n are in the
    // hand, the others empty. The turn of the deck therefore has to follow the seats in the hand,
    // not SeatCount.
    void seatPlayers(int n) {
        anzspieler = 8;
        cg->SeatCount = 8;
        for (int s = 1; s <= 8; ++s) cg->gs.sitz[s].Status = s <= n ? kSeatInHand : kSeatEmpty;
    }
    static TSpieler& deck() { return spieler[kDeckStack]; }
    static TKarte at(const TSpieler& sp, int i) { return sp.cards[i].card; }
    // The card bytes of text place i (positions 25 on).
    static TKarte placeOf(const std::string& text, int i) {
        // Three digits of count come first, then two bytes per card starting with place 25. Place
        // 25 sits at 3 and 4, place 52 at 57 and 58, which makes 59 characters for a full deck.
        const std::size_t p = 3 + 2 * static_cast<std::size_t>(i - 25);
        return makecard(text[p], text[p + 1]);
    }
};

}  // namespace

TEST_F(StackTexts, DeckTextForFourSeatsTurnsTheLastEightPlaces) {
    // A copy, because recv below is the same deck object and gets overwritten.
    const TSpieler sent = deck();
    const std::string text = stacktonet(deck());
    ASSERT_EQ(text.size(), 59u);
    EXPECT_EQ(text.substr(0, 3), "052");
    for (int i = 25; i <= 44; ++i) EXPECT_TRUE(placeOf(text, i).sameCard(at(sent, i))) << i;
    // With four seats the places 45 to 48 and 49 to 52 change sides in the text. The loop checks
    // both directions, so i = 45 compares text place 45 with card 49 and text place 49 with card
    // 45.
    for (int i = 45; i <= 48; ++i) {
        EXPECT_TRUE(placeOf(text, i).sameCard(at(sent, i + 4))) << i;
        EXPECT_TRUE(placeOf(text, i + 4).sameCard(at(sent, i))) << i + 4;
    }

    // the receiver keeps its own cards below 25 and gets the sender's order above
    TSpieler& recv = deck();
    for (int i = 1; i <= 52; ++i) recv.cards[i].card = makecard(kJoker, 1);
    // A wrong count beforehand, so that the 52 checked below can only come from the text.
    recv.count = 10;
    ASSERT_TRUE(strtostapel(recv, text));
    EXPECT_EQ(recv.count, 52);
    for (int i = 1; i <= 24; ++i) EXPECT_TRUE(at(recv, i).sameCard(makecard(kJoker, 1))) << i;
    for (int i = 25; i <= 52; ++i) EXPECT_TRUE(at(recv, i).sameCard(at(sent, i))) << i;
}

TEST_F(StackTexts, NetworkRoundTripForEverySeatCount) {
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        seatPlayers(n);
        const TSpieler sent = deck();
        const std::string text = stacktonet(deck());
        TSpieler recv{};
        ASSERT_TRUE(strtostapel(recv, text));
        for (int i = 25; i <= 52; ++i) EXPECT_TRUE(at(recv, i).sameCard(at(sent, i))) << i;
        // With one or two seats the text for the network equals the plain one, so only from three
        // seats on does the loop exercise the turn.
        if (n <= 2) {
            EXPECT_EQ(text, stapeltostr(sent));  // the order is unchanged
        }
    }
}

TEST_F(StackTexts, TutorialTextPlacesItsCardsAsAReceivedDeck) {
    // the tutorial writes the plain order and reads it back through the receiver's turn
    seatPlayers(2);
    const TSpieler before = deck();
    ASSERT_TRUE(strtostapel(deck(), stapeltostr(deck())));
    for (int i = 1; i <= 52; ++i) EXPECT_TRUE(at(deck(), i).sameCard(at(before, i))) << i;

    seatPlayers(3);
    // Three seats turn the last six places by two: the cards written at 47 to 50 arrive at 49 to
    // 52, and those from 51 and 52 move to 47 and 48. The text is plain, so the reader's turn
    // stays visible.
    ASSERT_TRUE(strtostapel(deck(), stapeltostr(before)));
    for (int i = 47; i <= 50; ++i) EXPECT_TRUE(at(deck(), i + 2).sameCard(at(before, i))) << i;
    EXPECT_TRUE(at(deck(), 47).sameCard(at(before, 51)));
    EXPECT_TRUE(at(deck(), 48).sameCard(at(before, 52)));

    // a short stack carries only its count
    TSpieler small{};
    small.count = 7;
    EXPECT_EQ(stapeltostr(small), "007");
    ASSERT_TRUE(strtostapel(small, "012"));
    EXPECT_EQ(small.count, 12);
}

TEST_F(StackTexts, BadTextsChangeNothing) {
    // Each damaged text differs from this valid one in one respect. The value byte comes before
    // the suit byte, so 3 and 4 belong to place 25, and 10 is the suit byte of place 28.
    const std::string good = stacktonet(deck());
    std::string highByte = good;
    highByte[10] = static_cast<char>(0xC8);
    std::string noSuit = good;
    noSuit[4] = 0;
    std::string badValue = good;
    badValue[3] = 15;
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"two digits", "05"},
        {"no digits", "x52" + good.substr(3)},
        {"count 999", "999" + good.substr(3)},
        {"count above the capacity", "167" + std::string(2 * 143, '\1')},
        {"too short", good.substr(0, good.size() - 1)},
        {"too long", good + "\1\1"},
        {"a card byte above 127", highByte},
        {"suit 0", noSuit},
        {"value 15", badValue},
    };
    for (const auto& c : cases) {
        // Taken afresh for each case. A reader that wrote some cards before finding the bad byte
        // would fail the comparison below, so the whole text has to be checked before the deck is
        // touched.
        const TSpieler before = deck();
        EXPECT_FALSE(strtostapel(deck(), c.text)) << c.what;
        EXPECT_EQ(deck().count, 52) << c.what;
        for (int i = 1; i <= 52; ++i) ASSERT_TRUE(at(deck(), i) == at(before, i)) << c.what << " " << i;
    }
    // the whole capacity is fine
    EXPECT_TRUE(strtostapel(deck(), "166" + std::string(2 * 142, '\1')));
    EXPECT_EQ(deck().count, 166);
}
