// Bitmap-font layout: glyph cells, the width table, charwidth, fitting and underline runs.
#include <gtest/gtest.h>

#include "framework/font_layout.h"
#include "framework/hlc_application.h"
#include "platform/cp1252.h"
#include "platform/font_measure.h"

using namespace hlc;

TEST(FontIndex, CellsOfTheSheet) {
    struct Case {
        unsigned code;
        int cell;
    } cases[] = {
        {' ', 0},  {'A', 33}, {'~', 94}, {0x7F, 95}, {31, 0},    {0, 0},     {'-', 108}, {'_', 119},
        {0x8C, 108}, {0xA2, 97}, {0x80, 99}, {0xE9, 101}, {0xC4, 112}, {0xD6, 113}, {0xDC, 114},
        {0xE4, 115}, {0xF6, 116}, {0xFC, 117}, {0xDF, 118}, {0x82, 98}, {0x86, 102}, {0x8B, 107},
        {0x98, 120}, {0x9F, 127},
    };
    for (const Case& c : cases) EXPECT_EQ(FontIndex(static_cast<std::uint8_t>(c.code)), c.cell) << std::hex << c.code;
}

TEST(FontIndex, LettersWithoutACellFallBackToTheirBaseLetter) {
    // à ç ñ ô É and signs would sample across two cells; they draw a defined glyph.
    struct Case {
        const char* utf8;
        char base;
    } cases[] = {{"à", 'a'}, {"ç", 'c'}, {"ñ", 'n'}, {"ô", 'o'}, {"É", 'E'}, {"Ø", 'O'}, {"¿", '?'}, {"²", '2'}};
    for (const Case& c : cases) {
        std::string b = W(c.utf8);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(FontIndex(static_cast<std::uint8_t>(b[0])), FontIndex(static_cast<std::uint8_t>(c.base))) << c.utf8;
    }
    for (int code = 0; code < 256; ++code) {
        int cell = FontIndex(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(cell >= 0 && cell < 128) << code;
    }
}

class Widths : public ::testing::Test {
protected:
    void SetUp() override { BuildGlyphWidths("Arial", opt.glyphwidths); }
    THLCOptions opt;
};

// Each code's slot is its own glyph's advance in the font: narrow letters ("l", "t", "r",
// "/") get no more room than the font gives them, wide ones no less.
TEST_F(Widths, TableFollowsTheFontsOwnAdvances) {
    const TGlyphWidths& w = opt.glyphwidths;
    EXPECT_EQ(w[0], 0);
    EXPECT_EQ(w[13], 0);
    // Liberation Sans has Arial's widths: "XXX" at 43 px is 3 x 29 px.
    EXPECT_EQ(w['X'], 82);
    FontFace face;
    ASSERT_TRUE(face.open(FontFileForName("Arial")));
    face.setMeasureSize(kMeasureEmPixels);
    const double unitsPerPixel = w['X'] / (3.0 * face.advance(U'X'));
    std::string codes;
    for (int c = 33; c < 127; ++c) codes += static_cast<char>(c);
    codes += W("€");  // from 0x97 on the measuring takes other widths (CharWidthTable)
    for (char ch : codes) {
        const auto c = static_cast<unsigned char>(ch);
        if (!FontShows(c) || c == '-') continue;  // the dash's cell is its own
        const double want = 3.0 * face.advance(cp1252ToUnicode(c)) * unitsPerPixel;
        EXPECT_NEAR(w[c], want, 2.0) << "'" << ch << "' (" << int(c) << ")";
    }
    EXPECT_LT(w['l'], w['e']);
    EXPECT_LT(w['i'], w['n']);
    EXPECT_GT(w['m'], w['n']);
    EXPECT_GT(w[0x98], 0);  // the suit symbols have widths of their own
}

TEST_F(Widths, CharWidthTable) {
    const double o = opt.glyphwidths['o'] * 0.01, X = opt.glyphwidths['X'] * 0.01;
    EXPECT_DOUBLE_EQ(CharWidth(W("ü"), false, opt, 1), o);
    EXPECT_DOUBLE_EQ(CharWidth(W("é"), false, opt, 1), o);
    EXPECT_DOUBLE_EQ(CharWidth(W("€"), false, opt, 1), opt.glyphwidths[128] * 0.01);  // its own
    EXPECT_DOUBLE_EQ(CharWidth("\xE1\x96", false, opt, 1), 0);
    EXPECT_DOUBLE_EQ(CharWidth("X\xE1\x96X", false, opt, 1), 2 * X);
    EXPECT_NEAR(CharWidth("\x98", false, opt, 1), X * 100 / 70, 1e-12);
    EXPECT_DOUBLE_EQ(CharWidth("XX", false, opt, 0.5), X);
    EXPECT_DOUBLE_EQ(CharWidth("", false, opt, 1), 0);

    struct Aspect {
        std::uint8_t THLCOptions::*flag;
        double factor;
    } aspects[] = {{&THLCOptions::aspect43, 1.0},
                   {&THLCOptions::aspect169, 0.5625 / 0.75},
                   {&THLCOptions::aspect1610, 0.625 / 0.75},
                   {&THLCOptions::aspectnetbook, 0.5859375 / 0.75}};
    for (const Aspect& a : aspects) {
        THLCOptions o2 = opt;
        o2.aspect43 = 0;
        o2.*a.flag = 1;
        EXPECT_NEAR(CharWidth("XX", true, o2, 1), 2 * X * a.factor, 1e-9);
        EXPECT_DOUBLE_EQ(CharWidth("XX", false, o2, 1), 2 * X);
    }
}

namespace {
// One glyph unit per character: a text of n characters at size 1 is 11.5 n units wide.
double perChar(const std::string& s) { return static_cast<double>(s.size()); }
TextFit fit(const std::string& text, int right, bool hovered = false, int keeprest = 0, bool exact = false) {
    return FitText(text, 0, 1.0, right, keeprest, exact, hovered, perChar);
}
}  // namespace

TEST(FitText, CutsBacksOffAndGivesTheRest) {
    struct Case {
        const char* what;
        std::string text;
        int right;
        bool hovered;
        int keeprest;
        bool exact;
        std::string shown, rest;
    } cases[] = {
        {"fits", "Hallo", 100, false, 0, false, "Hallo", ""},
        {"fits, hovered", "Hallo", 100, true, 0, false, "Hallo", ">"},
        {"fits, keeprest", "Hallo", 100, false, 1, false, "Hallo", ""},
        {"no fitting at 20 units", "Ein viel zu langer Text", 20, false, 0, false, "Ein viel zu langer Text", ""},
        {"no fitting without right", "Ein viel zu langer Text", 0, false, 0, false, "Ein viel zu langer Text", ""},
        // 6 characters fit into 77 units (6 x 11.5 - 8 = 61); back off to the blank.
        {"back off to a blank", "Ein langer Text", 77, false, 0, false, "Ein ..", ""},
        {"hovered gives the tail", "Ein langer Text", 77, true, 0, false, "Ein ", ">langer Text"},
        {"keeprest gives the tail", "Ein langer Text", 77, false, 2, false, "Ein ", ">langer Text"},
        {"no second ..", "Abcde..fgh", 77, false, 0, true, "Abcde..", ""},
        {"exact cut with ~", "Ein langer Text", 77, true, 0, true, "Ein lan..", ""},
        {"long word cut inside", "Donaudampfschifffahrtsgesellschaft", 100, false, 0, false, "Donaudamp..", ""},
        {"the empty text", "", 100, true, 0, false, "", ""},
    };
    for (const Case& c : cases) {
        TextFit f = fit(c.text, c.right, c.hovered, c.keeprest, c.exact);
        EXPECT_EQ(f.text, c.shown) << c.what;
        EXPECT_EQ(f.rest, c.rest) << c.what;
    }
}

TEST(FitText, AShortWordIsNeverMovedWholeIntoTheRest) {
    // A single name of up to 15 letters used to be emptied and then read past its end.
    for (int right : {21, 30, 45, 60, 77}) {
        TextFit f = fit("Maximilian", right);
        ASSERT_GE(f.text.size(), 3u) << right;
        EXPECT_NE(f.text.substr(0, f.text.size() - 2), "") << right;
        EXPECT_EQ(f.text.substr(f.text.size() - 2), "..") << right;
    }
    // A huge size: not even one character fits, still one stays.
    TextFit big = FitText(std::string("Wort"), 0, 9.0, 30, 0, false, false, perChar);
    EXPECT_EQ(big.text, "W..");
    // Leading blanks are no word boundary.
    EXPECT_EQ(fit("  Maximilian", 77).text, "  Maxim..");
}

TEST(UnderlineRuns, RunsOfNumberSigns) {
    auto runs = UnderlineRuns("  ###  #");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].pos, 3);
    EXPECT_EQ(runs[0].count, 3);
    EXPECT_EQ(runs[1].pos, 8);
    EXPECT_EQ(runs[1].count, 1);
    EXPECT_TRUE(UnderlineRuns("").empty());
    EXPECT_TRUE(UnderlineRuns("~").empty());
}

TEST(AppCharWidth, MeasuresBeforeAndAfterTheTableIsBuilt) {
    THLCApplication app;
    const float before = app.charwidth(W("Grüße"), false);
    EXPECT_GT(before, 3.0f);  // the default font's widths, not an empty table
    app.buildglyphwidths();
    EXPECT_FLOAT_EQ(app.charwidth(W("Grüße"), false), before);
    app.fratio = 0.5f;
    EXPECT_FLOAT_EQ(app.charwidth(W("Grüße"), false), before / 2);
    EXPECT_EQ(app.fontindex(0xE0), app.fontindex('a'));
}

TEST(Bprintit, RestFollowsThePolledMouse) {
    THLCApplication app;
    app.fwidth = 807 * 2;
    app.fheight = 607 * 2;  // window pixels: twice the dialog units
    std::string rest;
    const std::string text = "Ein langer Text";
    app.mousex = 500, app.mousey = 500;  // far away
    app.bprintit(text, 0, 1, 10, 10, 0, 6, 0, 1, 90, 0, "", rest);
    EXPECT_EQ(rest, "");
    app.mousex = 2 * 40, app.mousey = 2 * 20;  // over the text
    app.bprintit(text, 0, 1, 10, 10, 0, 6, 0, 1, 90, 0, "", rest);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest[0], '>');
    EXPECT_EQ(text.substr(text.size() - (rest.size() - 1)), rest.substr(1));
    app.bprintit(text, 0, 1, 10, 10, 0, 6, 0, 1, 90, 0, "~", rest);
    EXPECT_EQ(rest, "");  // an exact cut never gives the hover rest
    // A window size of 0 maps the mouse to the origin instead of dividing by it.
    app.fwidth = app.fheight = 0;
    app.bprintit(text, 0, 1, 10, 10, 0, 6, 0, 1, 90, 0, "", rest);
    EXPECT_EQ(rest, "");
    app.bprintit(text, 0, 1, 0, 0, 0, 6, 0, 1, 90, 0, "", rest);
    EXPECT_EQ(rest.substr(0, 1), ">");
}

TEST(Bprintit, FittingOnAWideScreenMeasuresAsTheGlyphsAdvance) {
    THLCApplication app;
    app.buildglyphwidths();
    app.appoptions.aspect43 = 0;
    app.appoptions.aspect169 = 1;
    app.fratio = static_cast<float>(1 / 0.75 / 1.7778 * 0.98);  // as during a wide-screen paint
    const std::string text = "Spieler mit einem recht langen Namen";
    std::string rest;
    for (int right : {80, 120, 200}) {
        app.bprintit(text, 0, 1, 0, 0, 0, 6, 0, 1, right, 1, "", rest);
        ASSERT_FALSE(rest.empty()) << right;
        const std::string shown = text.substr(0, text.size() - (rest.size() - 1));
        EXPECT_LE(app.charwidth(shown, false) * 11.5 - 8, right) << right;
    }
}
