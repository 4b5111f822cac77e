// Seat plates, bubbles and labels without GL: the plate's line break and scale, the
// portrait's slide fade, the bubble's wrap and pop-in, the label's text and the pot label's
// shift by its chip columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/chips.h"
#include "engine/game_state.h"
#include "table/seat_plates.h"

using namespace hlc;

namespace {

// A single byte, as Windows-1252 encodes the sign, so size() counts it as one character. It is
// joined on as a separate string because a hex escape swallows the hex digits after it, and the
// d's that follow would become part of the number.
const std::string kEuro = "\x80";

TEST(SeatPlates, LineBreakAndScale) {
    // 30 characters at eight seats (limit 15): the blank at 14 stands before the euro sign,
    // so the break is the blank at 11
    const std::string t30 = "aaaa bbbbb cc " + kEuro + "ddddddddddddddd";
    // Guards the hand-counted length: 14 characters up to the last blank, the sign, then 15
    // letters. The scale drops between 30 and 31 characters, so the first two rows depend on it.
    ASSERT_EQ(t30.size(), 30u);
    struct Case {
        std::string text;
        int seat, seats;
        int lines;
        std::string line1, line2;
        float scale;
    };
    // A break needs a blank within the limit. Thirty x's have none, and in the fourth row 15
    // letters push the blank to position 16, past the limit of 15, so both stay on one line. A
    // leading "?" is dropped from the plate.
    const std::vector<Case> cases = {
        {t30, 3, 8, 2, "aaaa bbbbb", "cc " + kEuro + "ddddddddddddddd", 0.78f},
        {t30 + "d", 3, 8, 2, "aaaa bbbbb", "cc " + kEuro + "dddddddddddddddd", 0.68f},
        {std::string(30, 'x'), 3, 8, 1, std::string(30, 'x'), "", 0.78f},
        {"a" + std::string(14, 'x') + " yyyy", 2, 8, 1, "a" + std::string(14, 'x') + " yyyy", "", 0.78f},
        {"?Ich passe", 4, 6, 1, "Ich passe", "", 0.78f},
        {"Setzt 20 " + kEuro, 1, 2, 1, "Setzt 20 " + kEuro, "", 0.6f},
        // the limit by seat count: 17 at seven seats, 19 at five
        {"aaaaaaaa bbbbbbbb", 2, 7, 1, "aaaaaaaa bbbbbbbb", "", 0.78f},
        {"aaaaaaaa bbbbbbbbb", 2, 7, 2, "aaaaaaaa", "bbbbbbbbb", 0.78f},
        {"aaaaaaaaaa bbbbbbbbb", 2, 5, 2, "aaaaaaaaaa", "bbbbbbbbb", 0.78f},
        {"aaaaaaaaaa bbbbbbbbb", 2, 4, 1, "aaaaaaaaaa bbbbbbbbb", "", 0.78f},
    };
    for (const Case& c : cases) {
        const TPlateLines p = PlateLines(c.text, c.seat, c.seats);
        ASSERT_TRUE(p.draw) << c.text;
        EXPECT_EQ(p.lines, c.lines) << c.text;
        EXPECT_EQ(p.line1, c.line1) << c.text;
        EXPECT_EQ(p.line2, c.line2) << c.text;
        EXPECT_FLOAT_EQ(p.scale, c.scale) << c.text;
    }
    // With its mark taken off, a lone "?" is as empty as the text below, so there is nothing to
    // draw.
    EXPECT_FALSE(PlateLines("?", 2, 8).draw);
    EXPECT_FALSE(PlateLines("", 2, 8).draw);
    // The single byte 0x84 selects the out sign instead of text, yet draw must still be true.
    const TPlateLines out = PlateLines("\x84", 2, 8);
    EXPECT_TRUE(out.draw && out.outSign);
}

TEST(SeatPlates, PortraitFadesThroughASlide) {
    // The values fit opacity times |1 - 2p| for progress p: at 0.25 half is left, at 0.5 nothing,
    // and at 1.0 the full 0.8 is back. With the flag false, progress has no effect.
    EXPECT_FLOAT_EQ(PortraitOpacity(1, true, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(PortraitOpacity(1, true, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(PortraitOpacity(0.8f, true, 1.0f), 0.8f);
    EXPECT_FLOAT_EQ(PortraitOpacity(0.8f, false, 0.5f), 0.8f);
}

// Makes a line's width equal its character count, so the tests can check wrapping through size().
float unitWidth(unsigned char ch) { return ch == '\r' ? 0.0f : 1.0f; }

// Starts with one empty line, so text without CR yields one entry and a trailing or doubled CR
// shows up as an empty line.
std::vector<std::string> linesOf(const std::string& t) {
    std::vector<std::string> out(1);
    for (char c : t) {
        if (c == '\r')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

TEST(ChatWrap, OrdinaryTextBreaksAtBlanks) {
    std::string t = "the quick brown fox jumps over the lazy dog";
    const std::string original = t;
    const TChatWrap w = WrapChatText(t, unitWidth);
    // The wrap edits t in place. Turning CRs back into blanks restores the original only if no
    // character was inserted or lost.
    std::string joined = t;
    for (char& c : joined)
        if (c == '\r') c = ' ';
    EXPECT_EQ(joined, original) << "every break replaced a blank";
    const auto lines = linesOf(t);
    EXPECT_EQ(w.lines, float(lines.size()));
    // 43 characters at no more than 15 a line need at least three lines.
    EXPECT_GE(lines.size(), 3u);
    for (const auto& l : lines) EXPECT_LE(l.size(), 15u) << l;
}

TEST(ChatWrap, ALongWordAfterAShortOneKeepsEveryLetter) {
    const std::string word(40, 'w');
    std::string t = "ab " + word;
    const TChatWrap w = WrapChatText(t, unitWidth);
    std::string letters;
    for (char c : t)
        if (c != '\r') letters += c;
    // The blank after "ab" became a break, while the breaks inside the long word are inserted
    // between letters and must not overwrite one.
    EXPECT_EQ(letters, "ab" + word);
    const auto lines = linesOf(t);
    EXPECT_EQ(lines.front(), "ab");
    for (const auto& l : lines) {
        EXPECT_FALSE(l.empty()) << "no empty line";
        EXPECT_LE(l.size(), 16u);
    }
    EXPECT_EQ(w.lines, float(lines.size()));
}

TEST(ChatWrap, MoreThanSevenLinesKeepWholeLinesWithoutATrailingSeparator) {
    // chat lines newest first, joined by CR, separator, CR; the newest wraps into two lines,
    // so the eighth line starts right after a separator
    const std::string sep = "\r\x8b\r";
    std::string t = "aaaa bbbb cccc dddd";
    for (int i = 2; i <= 6; ++i) t += sep + "line " + std::to_string(i);
    const TChatWrap w = WrapChatText(t, unitWidth);
    EXPECT_EQ(t, "aaaa bbbb cccc\rdddd" + sep + "line 2" + sep + "line 3");
    EXPECT_FLOAT_EQ(w.lines, 8 - 1.4f);
}

TEST(ChatBubble, PopsInOncePerNewText) {
    std::int32_t state = 0;
    bool reset = false;
    // State 0 marks a new text: the first call returns 0 whatever the move value, raises reset and
    // advances the state to 2.
    EXPECT_EQ(BubblePopIn(state, 170, reset), 0.0f);
    EXPECT_TRUE(reset);
    EXPECT_EQ(state, 2);
    std::vector<float> wobble;
    // Samples every 15 degrees from 0, so index i stands for i * 15.
    for (float move = 0; move <= 360; move += 15) wobble.push_back(BubblePopIn(state, move, reset));
    EXPECT_FALSE(reset);
    EXPECT_EQ(state, 3);
    EXPECT_NEAR(wobble[3], 1.0f, 1e-4) << "the top of the half wave at 45";
    // Index 7 is 105. Index 6, at 90 where the half wave ends, is left to the check for values not
    // below zero, as rounding may leave a tiny rest there.
    for (std::size_t i = 7; i < wobble.size(); ++i) EXPECT_EQ(wobble[i], 0.0f) << "settled after the half wave";
    for (float w : wobble) EXPECT_GE(w, 0.0f);
    // a new text (the transport resets the state) pops in again
    state = 0;
    BubblePopIn(state, 300, reset);
    EXPECT_TRUE(reset);
    EXPECT_GT(BubblePopIn(state, 30, reset), 0.5f);
}

TEST(Labels, BangCentresAndIsNotPrinted) {
    const auto width = [](const std::string& t) { return float(t.size()); };
    TLabelLayout l = LabelLayout("!Pot 120", 10, false, true, 6, width);
    EXPECT_EQ(l.text, "Pot 120");
    // Seven characters remain without the "!", each moving the start left by 0.018; the panel
    // grows by 0.04 for each character after the first.
    EXPECT_DOUBLE_EQ(l.centre, -0.018 * 7);
    EXPECT_DOUBLE_EQ(l.panelWidth, 0.075 + 6 * 0.04);
    l = LabelLayout("Pot 120", 10, false, true, 6, width);
    EXPECT_EQ(l.text, "Pot 120");
    EXPECT_EQ(l.centre, 0.0) << "starts at its anchor";
    l = LabelLayout("!Gewinnt", 2, true, true, 5, width);
    // The limit shortens the shift to three characters' worth; the panel below is still sized for
    // all seven.
    EXPECT_DOUBLE_EQ(l.centre, -0.018 * 3) << "limited at place 2 with five seats";
    EXPECT_DOUBLE_EQ(l.panelWidth, (0.07 * 7 + 0.12) * 0.6);
    EXPECT_DOUBLE_EQ(LabelLayout("!Gewinnt", 2, true, true, 4, width).centre, -0.018 * 7);
    EXPECT_DOUBLE_EQ(LabelLayout("x", 3, false, true, 4, width).panelWidth, 0.075);
}

TEST(Labels, PotLabelFollowsItsChipColumns) {
    CreateGameState();
    TChipPlatz& pot = ChipPlaces[kPlacePot];
    struct Case {
        int tens, twentyFives;
        bool poker;
        double x, y;
    };
    // With 40 in the second column the label moves down and the sideways shift is dropped, even
    // when the tens are high as well. The poker flag changes just the sideways distance, 35 or 65.
    const Case cases[] = {
        {10, 10, true, 0, 0},
        {40, 10, true, 35 / 639.0, 0},
        {40, 10, false, 65 / 639.0, 0},
        {40, 40, true, 0, -80 / 639.0},
        {10, 40, false, 0, -80 / 639.0},
    };
    for (const Case& c : cases) {
        pot.stacks[2].count = c.tens;
        pot.stacks[3].count = c.twentyFives;
        const TLabelShift s = PotLabelShift(c.poker);
        EXPECT_DOUBLE_EQ(s.x, c.x) << c.tens << "/" << c.twentyFives;
        EXPECT_DOUBLE_EQ(s.y, c.y) << c.tens << "/" << c.twentyFives;
    }
    // Clears the last row's 10 and 40 chips so they don't carry over into later tests.
    pot.stacks[2].count = pot.stacks[3].count = 0;
}

}  // namespace
