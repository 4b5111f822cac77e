// The painter's decisions without GL: dialog selection, caret clock, wide viewport,
// frames, element text placement, label wrap, text inputs, lists, the long-list walk
// and the scroll thumbs.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "framework/paint_layout.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"

using namespace hlc;

namespace {

// One glyph unit per character: widths are easy to reason about.
const TextMeasure kLen = [](const std::string& s) { return static_cast<float>(s.size()); };

THLCDialog dialogWith(std::uint8_t used, std::uint8_t visible, std::uint8_t ontop, const char* name) {
    THLCDialog d = zeroDialog();
    d.used = used;
    d.visible = visible;
    d.ontop = ontop;
    d.name = name;
    return d;
}

// A shown, enabled element with no fade under way. The memset clears the whole object, so it has
// to come before the fields are filled; fields not set here, such as state or TopIndex, start at
// 0.
THLCElement element(int kind) {
    THLCElement e;
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    e.kind = static_cast<std::uint8_t>(kind);
    e.enabled = e.visible = 1;
    e.scale = 1.0f;
    e.fade.previous = e.fade.target = 1;
    e.fade.alpha = 1.0f;
    return e;
}

}  // namespace

TEST(PaintSelection, DialogTable) {
    struct Case {
        std::uint8_t used, visible, ontop;
        bool active;
        const char* name;
        int fade;  // 0 still, 1 previous set (fading in or shown), 2 fading out
        int pass;
    };
    // pass 0 skips the dialog, 1 draws it with the ordinary dialogs and 2 with the on-top ones.
    // The active flag leaves the first two "Menu" rows alike but takes the "Box" rows from 2 to 0.
    const Case cases[] = {
        {1, 1, 0, false, "Menu", 0, 1},
        {1, 1, 0, true, "Menu", 0, 1},
        {1, 1, 1, true, "Box", 0, 2},
        {1, 1, 1, false, "Box", 0, 0},   // inactive on-top: skipped ...
        {1, 1, 1, false, "Box", 2, 2},   // ... unless it fades out
        {1, 0, 0, false, "Menu", 0, 0},  // hidden
        {1, 0, 0, false, "Menu", 1, 1},  // hidden but still fading
        {0, 1, 0, false, "Menu", 0, 0},  // not used
        {1, 1, 0, false, "#", 0, 0},     // "#" only while fading
        {1, 1, 0, false, "#", 2, 1},
        {1, 1, 0, false, "#x", 0, 1},    // a leading "#" is no such name
    };
    for (const Case& c : cases) {
        THLCDialog d = dialogWith(c.used, c.visible, c.ontop, c.name);
        if (c.fade == 1) d.fade.previous = 1;
        if (c.fade == 2) d.fade.phase = 2;
        // The unary plus turns the uint8_t fields into int; without it the stream would print them
        // as characters.
        EXPECT_EQ(dialogPass(d, c.active), c.pass)
            << c.name << " used " << +c.used << " visible " << +c.visible << " ontop " << +c.ontop
            << " active " << c.active << " fade " << c.fade;
    }
}

TEST(PaintSelection, ElementSkipRules) {
    THLCElement e = element(ekButton);
    EXPECT_TRUE(elementDrawn(e));
    e.caption = "_";
    EXPECT_FALSE(elementDrawn(e));
    e.caption = "_x";
    EXPECT_TRUE(elementDrawn(e));
    e.visible = 0;
    // element() sets previous to 1, so it is cleared together with visible. Phase 2, the fade out,
    // then brings the element back while both are still 0.
    e.fade.previous = 0;
    EXPECT_FALSE(elementDrawn(e));
    e.fade.phase = 2;
    EXPECT_TRUE(elementDrawn(e));
    EXPECT_FALSE(elementDrawn(element(ekText)));
}

TEST(PaintCaret, FiveHundredOnThreeHundredOff) {
    bool visible = false;
    std::int32_t time = 0, tick = 0;
    caretStep(visible, time, tick, 0);
    EXPECT_FALSE(visible);
    // frames every 100 ms: a phase ends on the first frame past 300 (hidden) or 500 (shown)
    std::vector<int> phases;
    for (int t = 100; t <= 1800; t += 100) {
        caretStep(visible, time, tick, t);
        phases.push_back(visible);
    }
    // The steps up to 300 make exactly 300, which is not past the limit, so the caret appears at
    // 400 and the time restarts from 0. At 900 it has been shown for exactly 500 and stays; 1000
    // hides it. The overshoot is dropped, not carried over, or it would already hide at 900.
    const std::vector<int> want{0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1};
    EXPECT_EQ(phases, want);
}

TEST(PaintCaret, CounterWrapKeepsTheRhythm) {
    bool visible = true;
    std::int32_t time = 0;
    // The signed tick count runs over from its maximum to its minimum. From max - 99 it is 99 to
    // max, 1 more to min and 100 to min + 100, so 200 in all; a difference that ignored the wrap
    // would be hugely negative.
    std::int32_t tick = std::numeric_limits<std::int32_t>::max() - 99;
    caretStep(visible, time, tick, std::numeric_limits<std::int32_t>::min() + 100);  // 200 ms later
    EXPECT_EQ(time, 200);
    EXPECT_TRUE(visible);
    caretStep(visible, time, tick, std::numeric_limits<std::int32_t>::min() + 450);
    EXPECT_FALSE(visible);
    EXPECT_EQ(time, 0);
}

TEST(PaintWide, ViewportAndFratio) {
    THLCOptions o;
    EXPECT_FALSE(wideActive(o));
    EXPECT_DOUBLE_EQ(aspectK(o), 4.0 / 3.0);
    o.aspect43 = 0;
    o.aspect169 = 1;
    ASSERT_TRUE(wideActive(o));
    // The viewport is wider than the window by the aspect over 4:3 and centred on it: 1280 x
    // (16/9) / (4/3) = 1706.67, and half the excess, 213.33, hangs out on each side. At 16:10 the
    // factor is 1.2.
    EXPECT_EQ(wideViewport(1280, 720, aspectK(o)), (ViewRect{-213, 0, 1707, 720}));
    EXPECT_NEAR(wideFratio(1.0f, aspectK(o)), 0.98 * 9 / 12.0, 1e-6);
    o.aspect169 = 0;
    o.aspect1610 = 1;
    EXPECT_EQ(wideViewport(1280, 800, aspectK(o)), (ViewRect{-128, 0, 1536, 800}));
    o.aspect1610 = 0;
    o.aspectnetbook = 1;
    EXPECT_DOUBLE_EQ(aspectK(o), 1.70667);
}

TEST(PaintFrame, SizeAndTitleBandByName) {
    struct Case {
        const char* name;
        bool title;
    };
    // A band needs a name that does not begin with "#". In dialogPass just the exact name "#" is
    // special; here the first character decides.
    for (const Case& c : {Case{"", false}, Case{"#firstpanel", false}, Case{"Grafikoptionen", true}}) {
        THLCDialog d = dialogWith(1, 1, 0, c.name);
        d.x = 40;
        d.y = 30;
        d.width = 500;
        d.height = 350;
        const FrameRect f = dialogFrame(d);
        EXPECT_EQ(f.title, c.title) << c.name;
        EXPECT_EQ(f.x, 40);
        EXPECT_EQ(f.w, 510);  // round(504) + 6
        EXPECT_EQ(f.h, 354);  // round(353.5), half to even
    }
}

TEST(PaintLook, StatesAndPicture) {
    THLCDialog d = dialogWith(1, 1, 1, "Box");
    THLCElement e = element(ekButton);
    e.state = 1;
    EXPECT_EQ(lookState(e, d, true), 1);
    EXPECT_EQ(lookState(e, d, false), 3);  // inactive on-top dialog
    EXPECT_EQ(spriteState(e, 1), 0);       // hovered: the normal picture
    e.state = 2;
    EXPECT_EQ(spriteState(e, 2), 2);
    e.enabled = 0;
    EXPECT_EQ(lookState(e, d, true), 3);

    THLCElement s = element(ekSpecial);
    const std::pair<int, int> pictures[] = {{1, 19}, {4, 18}, {13, 17}, {6, 16}, {8, -2}, {11, -2}, {12, 0},
                                            {14, 26}, {15, 27}, {16, 8}, {19, 11}, {7, 42}, {20, 42}};
    // No other style in the table gives cell 42, so styles 7 and 20 can match only by reading Ti.
    s.Ti = 42;
    for (auto [style, cell] : pictures) {
        s.style = static_cast<std::uint8_t>(style);
        EXPECT_EQ(buttonPicture(s), cell) << "style " << style;
    }
    EXPECT_EQ(buttonPicture(e), 1);
}

TEST(PaintButtonLook, BlankCaptionIsAdditiveAndNeverPulses) {
    struct Case {
        const char* caption;
        int state, style;
        std::uint8_t enabled;
        int spriteState;
        float blend;
        bool pulse;
    };
    const Case cases[] = {
        {"OK", 0, 0, 1, 0, 0, false},
        {"OK", 1, 0, 1, 0, 0, true},   // hovered: normal picture, the pulse over it
        {"OK", 2, 0, 1, 2, 0, true},   // pressed: picture and pulse pressed
        {"OK", 1, 0, 0, 3, 0, false},  // disabled: no pulse
        {" ", 1, 0, 1, 1, -7, false},  // additive in its own state
        {" ", 2, 0, 1, 2, -7, false},
        {"Menu", 1, 8, 1, 0, 0, false},  // the shine styles do not pulse
        {"Menu", 2, 11, 1, 2, 0, false},
    };
    for (const Case& c : cases) {
        THLCElement e = element(ekSpecial);
        e.state = static_cast<std::int16_t>(c.state);
        e.style = static_cast<std::uint8_t>(c.style);
        e.enabled = c.enabled;
        const int S = c.enabled ? c.state : 3;
        const ButtonLook look = buttonLook(e, c.caption, S);
        EXPECT_EQ(look.state, c.spriteState) << c.caption << " " << c.state << " " << c.style;
        EXPECT_EQ(look.blend, c.blend) << c.caption << " " << c.state;
        EXPECT_EQ(look.pulse, c.pulse) << c.caption << " " << c.state << " " << c.style;
    }
}

TEST(PaintButtonText, PlacementByHeightAndBang) {
    struct Case {
        int height;
        const char* caption;
        const char* text;
        int x, y;
    };
    // width 100: centred x = ex - 5 + round(50 - charwidth(field) x 5.5)
    const Case cases[] = {
        {36, "!OK", "OK", 29, 10},  // round(33.5) = 34: halves to even
        {36, "OK", "OK", 34, 10},
        {30, "!OK", "OK", 29, 10},
        {31, "OK", "OK", 6, 7},
        {30, "OK", "OK", 8, 5},
        {25, "OK", "OK", 8, 5},
    };
    for (const Case& c : cases) {
        THLCElement e = element(ekButton);
        e.width = 100;
        e.height = c.height;
        // The bang is dropped from the text but still counts in the width: "!OK" gives 50 - 3 x
        // 5.5 = 33.5, rounded to 34, and x 29, while "OK" gives 39 and x 34. With a bang, height
        // 30 keeps the spot of height 36.
        const TextSpot t = buttonText(e, c.caption, c.caption, false, 0, 0, 0, kLen);
        EXPECT_EQ(t.text, c.text) << c.height << " " << c.caption;
        EXPECT_EQ(t.x, c.x) << c.height << " " << c.caption;
        EXPECT_EQ(t.y, c.y) << c.height << " " << c.caption;
    }
}

TEST(PaintButtonText, SymbolButtonsAndChooserChild) {
    THLCElement e = element(ekSpecial);
    e.style = 12;
    e.width = e.height = 22;
    EXPECT_EQ(buttonText(e, "2", "2", false, 100, 50, 0, kLen).text, "\x99");
    EXPECT_EQ(buttonText(e, "2", "2", false, 100, 50, 2, kLen).text, "\x9D");
    const TextSpot q = buttonText(e, "?", "?", false, 100, 50, 0, kLen);
    EXPECT_EQ(q.text, "?");
    EXPECT_EQ(q.x, 100 + 4 - 9 + 8);
    EXPECT_EQ(q.y, 50 - 1 - 2 + 5);
    EXPECT_EQ(buttonText(e, "Gx", "Gx", false, 0, 0, 0, kLen).text, "Gx");

    THLCElement child = element(ekSpecial);
    child.width = 120;
    child.height = 25;
    const TextSpot t = buttonText(child, "  Hoch", "ListText", true, 10, 20, 0, kLen);
    EXPECT_EQ(t.align, 1);
    EXPECT_EQ(t.x, 10 + 60 - 11 + 8);
    EXPECT_EQ(t.y, 20 - 2 + 5);
}

TEST(PaintCheckBox, WidthAndSide) {
    EXPECT_EQ(checkBoxWidth("Ton", kLen), RoundInt(3 * 11.5 + 42));  // 76.5 -> 76
    // The plain number backs up the line before, where both sides would move together if RoundInt
    // treated halves differently.
    EXPECT_EQ(checkBoxWidth("Ton", kLen), 76);
    EXPECT_EQ(checkBoxSide(4.0 / 3.0), 25);
    EXPECT_EQ(checkBoxSide(16.0 / 9.0), 19);
}

TEST(PaintLabel, WrapTable) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    // A line keeps the blank or \r that ends it, so in each row the lines joined give back the
    // text. Reaching the width is enough to break: "ab cd" has 5 characters at width 5 and splits
    // after its blank.
    const Case cases[] = {
        {W("Hallo 10 €"), 9, {"Hallo ", W("10 €")}},
        {"Hallo 10 $", 9, {"Hallo ", "10 $"}},
        {"zwei Worte", 58, {"zwei Worte"}},
        {"", 20, {}},
        {"eins\rzwei drei", 40, {"eins\r", "zwei drei"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},  // no blank: cut at the width
        {"ab cd", 5, {"ab ", "cd"}},                 // exactly the width: still broken
        {"eins zwei drei", 0, {"eins zwei drei"}},   // no wrap width: one line, and the loop ends
        {"eins zwei", -3, {"eins zwei"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapLabel(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

TEST(PaintEdit, VisibleWindowCaretAndClamp) {
    THLCElement e = element(ekEdit);
    e.width = 300;
    e.maxlen = 20;
    // The view starts at character 3 and the caret stands at 7, so o is 7 - 3 = 4. The caret is
    // then drawn at 104 + 4.8 x 11.48 - 5 = 154.1, rounded to 154.
    e.TopIndex = 3;
    e.SelIndex = 7;
    const EditView v = editView(e, "abcdefghij", 100, kLen);
    EXPECT_TRUE(v.scrolled);
    EXPECT_EQ(v.o, 4);
    EXPECT_EQ(v.part, "defghij");
    // after the fourth visible character ("defg")
    EXPECT_EQ(v.caretx, RoundInt(104 + (4 + 0.8) * 11.48 - 5));
    EXPECT_FALSE(v.more);

    // editView writes to the element: a start past the end of the text is pulled back to its
    // length, from 3 to 2. The part is empty, yet scrolled holds because text lies to the left.
    e.TopIndex = 3;
    const EditView shortText = editView(e, "ab", 100, kLen);
    EXPECT_EQ(e.TopIndex, 2);
    EXPECT_TRUE(shortText.part.empty());
    EXPECT_TRUE(shortText.scrolled);
    EXPECT_FALSE(shortText.more);

    // too narrow for any character: only the markers
    e.TopIndex = 0;
    e.width = 12;
    const EditView narrow = editView(e, "abc", 100, kLen);
    EXPECT_TRUE(narrow.part.empty());
    EXPECT_TRUE(narrow.more);

    // cut at the right end
    e.width = 10 + 3 + 23 + 1;  // room for two characters
    // Of the 37 units, 13 are not available to text. Two characters of about 11.5 fit into the
    // other 24; a third would need 34.5.
    EXPECT_EQ(editView(e, "abcdef", 0, kLen).part, "ab");
}

TEST(PaintList, ShownLinesAndSelectionBar) {
    EXPECT_EQ(listShownLines(128, 24, 20), 5);
    EXPECT_EQ(listShownLines(128, 19, 20), 6);
    EXPECT_EQ(listShownLines(128, 24, 3), 3);
    EXPECT_EQ(listShownLines(25, 25, 3), 0);  // a chooser one line high shows none
    EXPECT_EQ(listShownLines(100, 0, 4), 4);  // bounded by the lines even without a height

    THLCElement e = element(ekList);
    e.lineheight = 24;
    e.TopIndex = 3;
    e.SelIndex = 5;
    std::vector<int> bars;
    for (int l = 1; l <= 5; ++l)
        if (selectionBarAt(e, l)) bars.push_back(l);
    EXPECT_EQ(bars, std::vector<int>{2});
    e.lineheight = 19;
    EXPECT_FALSE(selectionBarAt(e, 2));

    e.lineheight = 24;
    // 53 / 24 = 2.2 lies in the third line, counted from 1. A line height of 0 gives 0, which no
    // shown line has.
    e.dragmark = 53;
    EXPECT_EQ(lineUnderMouse(e), 3);
    e.lineheight = 0;
    EXPECT_EQ(lineUnderMouse(e), 0);
}

TEST(PaintList, FieldsAndColumns) {
    EXPECT_EQ(lineField("a|bb|c", 0), "a|bb|c");
    EXPECT_EQ(lineField("a|bb|c", 2), "bb");
    EXPECT_EQ(lineField("a|bb|c", 3), "c");
    EXPECT_EQ(lineField("a|bb|c", 5), "c");
    EXPECT_EQ(lineField("plain", 2), "plain");
    THLCOptions o;
    EXPECT_EQ(listColumnOffset(3, o), 304);  // 2 x 150 + 4
    o.aspect169 = 1;
    EXPECT_EQ(listColumnOffset(2, o), 160);  // round(160.5): halves to even
}

TEST(PaintTextBox, ScrollFadeAndHold) {
    // The text moves 17 units a second, so a frame adds 17 / rate. Ten lines make a span of 240:
    // 239.5 + 17 passes it and restarts at 0, not at 16.5, while a negative offset is lifted by
    // the span, -100 + 240 = 140.
    EXPECT_FLOAT_EQ(textBoxAdvance(0.0f, 17.0, false, 10), 1.0f);
    EXPECT_FLOAT_EQ(textBoxAdvance(5.0f, 17.0, true, 10), 5.0f);  // pressed: held
    EXPECT_FLOAT_EQ(textBoxAdvance(5.0f, 0.0, false, 10), 5.0f);  // no frame rate yet
    EXPECT_FLOAT_EQ(textBoxAdvance(239.5f, 1.0, false, 10), 0.0f);  // past the span: wraps
    EXPECT_FLOAT_EQ(textBoxAdvance(-100.0f, 60.0, false, 10), 140.0f + 17.0f / 60.0f);

    auto first = textBoxLine(1, 200, 300, 0.0f, 10, 1.0f);
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->y, 320);
    auto half = textBoxLine(1, 200, 300, 95.0f, 10, 1.0f);  // y - ey = 25
    ASSERT_TRUE(half);
    EXPECT_FLOAT_EQ(half->alpha, 0.5f);
    // scrolled above the top: wraps below by the span
    auto wrapped = textBoxLine(1, 200, 300, 130.0f, 10, 1.0f);
    ASSERT_TRUE(wrapped);
    EXPECT_DOUBLE_EQ(wrapped->y, 190 + 240);
    EXPECT_FALSE(textBoxLine(1, 200, 300, 120.0f, 10, 1.0f));  // exactly at the top
}

namespace {
struct WalkFixture {
    THLCElement e = element(ekLongList);
    THLCOptions o;
    std::vector<LongListCell> walk() const {
        return longListWalk(e, o, [](int L) { std::string s = "L";
            return s.append(std::to_string(L)); }, kLen);
    }
};
std::vector<int> linesOfRow(const std::vector<LongListCell>& cells, int r) {
    std::vector<int> out;
    for (const auto& c : cells)
        if (c.r == r) out.push_back(c.L);
    return out;
}
}  // namespace

TEST(PaintLongList, HeaderRowsAndFooter) {
    WalkFixture f;
    f.e.columns = 4;
    f.e.Stringscount = 20;
    f.e.viewlines = 4;
    f.e.height = 150;
    auto cells = f.walk();
    EXPECT_EQ(linesOfRow(cells, 0), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(linesOfRow(cells, 1), (std::vector<int>{5, 6, 7, 8}));
    std::vector<int> footer;
    for (const auto& c : cells)
        if (c.footer) {
            footer.push_back(c.L);
            EXPECT_EQ(c.dy, 150 + 7);
        }
    EXPECT_EQ(footer, (std::vector<int>{18, 19, 20}));
    EXPECT_EQ(cells.front().dy, -19);       // the header lies above the list
    EXPECT_EQ(cells[4].dy, 5 + 7);          // first row
    EXPECT_EQ(cells[1].dx, 68 - 30);

    f.e.viewlines = 3;
    cells = f.walk();
    for (const auto& c : cells) EXPECT_LT(c.L, 17) << "row 4 is not drawn with 3 visible rows";

    // Scrolling by one skips a full row of 4 lines: the header stays, and the first row below it
    // starts at 9 instead of 5.
    f.e.TopIndex = 1;
    f.e.viewlines = 4;
    cells = f.walk();
    EXPECT_EQ(linesOfRow(cells, 0), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(linesOfRow(cells, 1), (std::vector<int>{9, 10, 11, 12}));
}

TEST(PaintLongList, CentreTickAndWideColumns) {
    WalkFixture f;
    f.e.columns = 2;
    f.e.Stringscount = 6;
    f.e.viewlines = 5;
    const std::vector<std::string> lines{"", "!Name", "^abc", "wide header text", "x", "y", "z"};
    auto cells = longListWalk(f.e, f.o, [&](int L) { return L < 7 ? lines[L] : std::string(); }, kLen);
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[0].text, "Name");
    // 4 characters of 11.5 take 46 of the column's 68 units; half of the other 22 is 11, so dx is
    // -19.
    EXPECT_EQ(cells[0].dx, -30 + RoundInt((68 - 4 * 11.5) / 2));
    EXPECT_EQ(cells[1].text, "abc");
    EXPECT_TRUE(cells[1].tick);
    EXPECT_EQ(cells[1].dy, -19 - 17);

    // the first cell's tick is left out when the next line is wider than 90 units
    const std::vector<std::string> first{"", "^ab", "wide header text"};
    cells = longListWalk(f.e, f.o, [&](int L) { return L < 3 ? first[L] : std::string(); }, kLen);
    EXPECT_FALSE(cells[0].tick);
    f.e.caption = "highlight";
    cells = longListWalk(f.e, f.o, [&](int L) { return L < 3 ? first[L] : std::string(); }, kLen);
    EXPECT_TRUE(cells[0].tick);

    f.e.Ti = -7;
    f.e.caption = "";
    cells = f.walk();
    EXPECT_EQ(cells[0].dx, -30 - 92 + 70);
    EXPECT_EQ(cells[1].dx, 100 - 30 - 4 - 92);
}

TEST(PaintLongList, HighlightDigitsAndBlanking) {
    EXPECT_EQ(highlightDigit("37", 1), 3);
    EXPECT_EQ(highlightDigit("37", 2), 7);
    EXPECT_FALSE(highlightDigit("3", 2));   // too short: no raise
    EXPECT_FALSE(highlightDigit("ab", 1));  // no number
    EXPECT_FALSE(highlightDigit("", 1));

    LongListBlank b;
    EXPECT_TRUE(b.covers(0, 4));  // the empty range of the start covers only line 0
    // The cover follows one column: 10 and 14 both leave 2 when divided by 4. 11 is in the next
    // column, and 18 in the right one but past the covered end. With 0 columns there is no
    // remainder to take, so the answer is false.
    b.cover(2, 6, 4);
    EXPECT_TRUE(b.covers(10, 4));
    EXPECT_TRUE(b.covers(14, 4));
    EXPECT_FALSE(b.covers(11, 4));
    EXPECT_FALSE(b.covers(18, 4));
    EXPECT_FALSE(b.covers(10, 0));
}

TEST(PaintScroll, ThumbsAndShownParts) {
    // Both lengths fit (height - 58) x shown / total: 70 x 5 / 20 = 17.5 and 5 x 1 / 2 = 2.5.
    // Rounding halves up would pass the first and fail the second.
    EXPECT_EQ(vThumbLength(128, 5, 20), 18);  // round(17.5): halves to even
    EXPECT_EQ(vThumbLength(63, 1, 2), 2);     // round(2.5) = 2
    EXPECT_EQ(vThumbLength(128, 5, 0), 0);
    EXPECT_EQ(hThumbLength(100, 4), 25);
    EXPECT_EQ(hThumbLength(100, 0), 0);       // no entries: no thumb, no division

    THLCElement chooser = element(ekChooser);
    chooser.viewlines = 1;
    chooser.scrollmax = 3;
    EXPECT_TRUE(scrollPartShown(chooser));
    chooser.scrollmax = 1;
    EXPECT_FALSE(scrollPartShown(chooser));
    THLCElement arrow = element(ekArrow);
    EXPECT_TRUE(scrollPartEnabled(arrow, chooser));  // a chooser's arrows stay enabled

    THLCElement list = element(ekList);
    list.viewlines = 5;
    list.scrollmax = 3;
    EXPECT_FALSE(scrollPartEnabled(arrow, list));
    list.scrollmax = 9;
    EXPECT_TRUE(scrollPartEnabled(arrow, list));
    // The list still has more to scroll than it shows, 9 against 5, so it is the disabled parent
    // that makes the result follow the arrow's own flag.
    list.enabled = 0;
    arrow.enabled = 0;
    EXPECT_FALSE(scrollPartEnabled(arrow, list));  // a disabled parent leaves the flag alone
}
