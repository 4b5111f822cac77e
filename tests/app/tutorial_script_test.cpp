// The tutorial's script reader, its placeholders, its scripted cards, the state code of
// its wait sections, and the shipped script.
#include <gtest/gtest.h>

#include <string>

#include "app/tutorial.h"
#include "engine/card_stacks.h"
#include "engine/game_state.h"
#include "engine/hand_flow.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// Feeds short literal scripts to ParseTutorial and compares kinds, parameters, texts and error
// messages, then loads the real script from the source tree. The later tests cover placeholders,
// card groups and the state code; they work on the globals cg and spieler, so each of them builds
// a ShellFixture first. This helper expects an empty error text but returns the state even if that
// fails, because EXPECT_EQ does not stop the test.
TTutorialState parsed(const std::string& bytes) {
    TTutorialState t;
    EXPECT_EQ(ParseTutorial(bytes, t), "") << bytes;
    return t;
}

}  // namespace

TEST(TutorialScript, HeadersGiveKindAndParameters) {
    // The first digit is the kind and the next two characters are the parameters, each judged by
    // itself: 205 gives kind 2, no first parameter and 5 as the second. -1 stands for a parameter
    // that is absent.
    struct Case {
        const char* header;
        int kind, p1, p2;
    } cases[] = {
        {"2", 2, -1, -1},
        {"\r\nKapitel eins 73", 7, 3, -1},  // a line break and a comment before the digits
        {"73", 7, 3, -1},
        {"30", 3, -1, -1},                  // a zero is no parameter
        {"3x", 3, -1, -1},                  // nor is a letter
        {"256", 2, 5, 6},
        {"205", 2, -1, 5},
        {"21\n", 2, 1, -1},
        {"9", 9, -1, -1},
    };
    for (const Case& c : cases) {
        const TTutorialState t = parsed(std::string(c.header) + "#text#");
        ASSERT_EQ(t.count, 1) << c.header;
        EXPECT_EQ(t.sections[0].kind, c.kind) << c.header;
        EXPECT_EQ(t.sections[0].p1, c.p1) << c.header;
        EXPECT_EQ(t.sections[0].p2, c.p2) << c.header;
        EXPECT_EQ(t.sections[0].text, "text") << c.header;
    }
}

TEST(TutorialScript, TokensKeepEveryByteUpToTheHash) {
    // Reads as the pairs 2 with eins and zwei, 1 with 3003, and 6 with nothing. The line break
    // inside the first text is kept, while the one before the 1 belongs to a header and is
    // skipped.
    const TTutorialState t = parsed("2#eins\r\nzwei#\r\n1#3003#6#");
    ASSERT_EQ(t.count, 3);
    EXPECT_EQ(t.sections[0].text, "eins\r\nzwei");
    EXPECT_EQ(t.sections[1].kind, 1);
    EXPECT_EQ(t.sections[1].text, "3003");
    EXPECT_EQ(t.sections[2].kind, 6);
    EXPECT_EQ(t.sections[2].text, "");  // the file ends right after the last "#"
    std::size_t pos = 0;
    EXPECT_EQ(ReadTutorialToken("ab", pos), "ab");  // a last token needs no "#"
    EXPECT_EQ(pos, 2u);
}

TEST(TutorialScript, MalformedScriptsAreRefusedWithTheirReason) {
    std::string full;
    for (int i = 0; i <= kTutMaxSection; ++i) full += "2#t#";
    TTutorialState t;
    EXPECT_EQ(ParseTutorial(full, t), "");
    EXPECT_EQ(t.count, kTutMaxSection + 1);
    const struct {
        std::string bytes;
        const char* why;
    } bad[] = {
        {"2#t#\r\n", "Abschnitt 1 hat keine Kennziffer"},  // bytes after the last "#"
        {"Kapitel#t#", "Abschnitt 0 hat keine Kennziffer"},
        {full + "2#t#", "mehr als 241 Abschnitte"},
    };
    for (const auto& b : bad) {
        EXPECT_EQ(ParseTutorial(b.bytes, t), b.why);
        // t still holds the full script when the first bad one is parsed, so a refused script has
        // to clear the old count.
        EXPECT_EQ(t.count, 0);
    }
    TempFolder folder;
    EXPECT_NE(LoadTutorial(folder / "tutorial.txt", t).find("fehlt"), std::string::npos);
}

TEST(TutorialScript, TheShippedScriptLoads) {
    TTutorialState t;
    ASSERT_EQ(LoadTutorial(HOLDEM_SOURCE_DIR "/assets/help/tutorial.txt", t), "");
    EXPECT_GE(t.count, 163);
    // the chapters' starts: chapter III and IV go back to the text before
    EXPECT_EQ(t.sections[77].kind, kTutText);
    EXPECT_NE(t.sections[79].kind, kTutPause);
    EXPECT_EQ(t.sections[160].kind, kTutText);
    EXPECT_NE(t.sections[162].kind, kTutPause);
    EXPECT_EQ(t.sections[t.count - 1].kind, kTutTable);
    EXPECT_EQ(t.sections[t.count - 1].p1, 6);  // it ends the tutorial
}

TEST(TutorialText, Placeholders) {
    ShellFixture s;
    TGameStateData& g = cg->gs;
    g.PlayerNames[2] = std::string_view("Anna");
    g.PlayerNames[3] = std::string_view("Bert");
    g.ModeFlags[2] = 1;  // seat 2 female
    g.ModeFlags[3] = 0;
    // seat picks whose name and gender %a to %d use, while %2 and %3 name a seat themselves and so
    // work with seat -1. Whatever cannot be resolved stays as written: in %%b the first % is
    // copied and the remaining %b becomes sie.
    struct Case {
        const char* text;
        int seat;
        const char* want;
    } cases[] = {
        {"%a sagt, %b setzt.", 2, "Anna sagt, sie setzt."},
        {"%a sagt, %b setzt.", 3, "Bert sagt, er setzt."},
        {"%c und %d Pot", 2, "Sie und ihr Pot"},
        {"%c und %d Pot", 3, "Er und sein Pot"},
        {"%2 gegen %3", -1, "Anna gegen Bert"},
        {"100%", 2, "100%"},        // the last character is never a placeholder
        {"%x bleibt", 2, "%x bleibt"},
        {"%b ohne Sitz", -1, "%b ohne Sitz"},
        {"%9 ist kein Sitz", 2, "%9 ist kein Sitz"},
        {"%%b", 2, "%sie"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandTutorialText(c.text, c.seat), c.want) << c.text;
}

TEST(TutorialCards, GroupsFillTheStackFromTheTopOrFromBelow) {
    ShellFixture s;
    cg->SeatCount = 0;
    TSpieler& deck = spieler[kDeckStack];
    deck.count = 52;
    for (int i = 1; i <= 52; ++i) deck.cards[i].card = TKarte{9, 4, 0};
    for (const char* tail : {"", "3", "31"}) {
        // Each group is one suit digit and two value digits: 101 puts suit 1, value 1 on card 52,
        // and 213 puts suit 2, value 13 on card 51.
        FillStackTopFromText(kDeckStack, std::string("101213") + tail);
        EXPECT_EQ(deck.count, 52) << tail;
        EXPECT_EQ(deck.cards[52].card.suit, 1);
        EXPECT_EQ(deck.cards[52].card.value, 1);
        EXPECT_EQ(deck.cards[51].card.suit, 2);
        EXPECT_EQ(deck.cards[51].card.value, 13);
        EXPECT_EQ(deck.cards[50].card.value, 9) << "a trailing part group is ignored: " << tail;
    }
    TSpieler& board = spieler[kBoardStack];
    board.count = 0;
    // Here filling starts at card 1 and sets the count: 308 is suit 3, value 8, and 206 is suit 2,
    // value 6.
    SetStackFromText(kBoardStack, "308206");
    ASSERT_EQ(board.count, 2);
    EXPECT_EQ(board.cards[1].card.value, 8);
    EXPECT_EQ(board.cards[2].card.suit, 2);
    SetStackFromText(kBoardStack, "");  // an empty text leaves the stack as it is
    EXPECT_EQ(board.count, 2);
    EXPECT_THROW(SetStackFromText(kBoardStack, "3x8"), std::range_error);
    deck.count = 0;
    board.count = 0;
}

TEST(TutorialWait, TheStateCodeFollowsTheHandFlow) {
    ShellFixture s;
    // The counter is added to a thousands base. States 1 and 2 give 1000 and 2000, but 4, 5 and 9
    // give 3000, 4000 and 8000, one step lower. A counter of -1 in state 1 therefore lands on 999.
    struct Case {
        int state, counter, code;
    } cases[] = {{0, 0, 0}, {2, 0, 2000}, {1, -1, 999}, {1, 4, 1004}, {4, 3, 3003}, {4, kHandOver, 3099},
                 {5, 0, 4000}, {9, 2, 8002}};
    for (const Case& c : cases) {
        cg->gs.StepState = static_cast<std::uint8_t>(c.state);
        cg->gs.StepCounter = c.counter;
        EXPECT_EQ(GameStateCode(), c.code) << c.state << " " << c.counter;
    }
}
