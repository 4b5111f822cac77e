// The gallery under a real GL context: every atlas sprite in its four looks, frames, bars,
// both panel styles, the bubble and text samples, drawn with the framework's own pictures
// into build/gallery.png and checked by pixel properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/font_layout.h"
#include "platform/cp1252.h"
#include "tests/framework/gl_test_app.h"

using namespace hlc;

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
    int n = 0;
};

// Mean colour of a window-pixel rectangle.
Rgb meanColour(const std::vector<std::uint8_t>& px, int w, int x0, int y0, int x1, int y1) {
    Rgb m;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            m.r += p[0], m.g += p[1], m.b += p[2], ++m.n;
        }
    if (m.n) m.r /= m.n, m.g /= m.n, m.b /= m.n;
    return m;
}

double brightness(const Rgb& c) { return (c.r + c.g + c.b) / 3; }

// Pixels brighter than the background in a rectangle.
int inkCount(const std::vector<std::uint8_t>& px, int w, int x0, int y0, int x1, int y1, int above) {
    int n = 0;
    for (int y = std::max(y0, 0); y < y1; ++y)
        for (int x = std::max(x0, 0); x < x1; ++x) {
            const std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            n += (p[0] + p[1] + p[2]) / 3 > above;
        }
    return n;
}

class Gallery : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl.ok()) GTEST_SKIP() << "no display";
        gl->appoptions.gdetail = 5;
        gl->appoptions.filterchoice = 4;
        gl->LoadText(kHalcynDir);
        ASSERT_NE(gl->ti_elem, 0);
        ASSERT_NE(gl->ti_fo1, 0);
    }
    // Panels draw in 1/497 units at the current matrix: on the dialog plane that is a
    // dialog unit.
    void panelAt(int x, int y) {
        glLoadIdentity();
        glTranslated(-0.803 + x / 502.0, 0.605 - y / 502.0, -1.9);
    }
    void text(const std::string& s, float x, float y, int right = 0, const std::string& mask = "", int state = 0,
              int align = 0, float shift = 0) {
        std::string rest;
        gl->bprintit(s, state, 1.0f, x, y, shift, 0, align, 1.0f, right, 0, mask, rest);
    }
    void drawGallery();
    GLTestApp gl;
};

constexpr int kSprite = 22, kLookGap = 24, kCodeGap = 100;

void Gallery::drawGallery() {
    THLCApplication& a = *gl;
    gl.clear(0.16f, 0.18f, 0.22f);
    // every atlas cell in its four looks
    for (int code = 0; code < 32; ++code)
        for (int state = 0; state < 4; ++state)
            a.PaintElementSprite(code, 6 + (code % 8) * kCodeGap + state * kLookGap, 6 + (code / 8) * 30, kSprite,
                                 kSprite, state, false, 0, 0.02f, 0, 1.0f, 1.0f);
    // controls at their sizes: the push button, check boxes, arrows, the options button
    for (int state = 0; state < 4; ++state) {
        a.PaintElementSprite(a.ti_button, 6 + state * 150, 130, 140, 36, state, false, 0, 0.02f, 0, 1, 1);
        text("Weiter", 6 + state * 150 + 70, 138, 0, "", state, 1, 0.02f);
    }
    const int icons[] = {6, 7, 24, 25, 26, 27, 20, 16, 17, 18, 19, 8, 9, 10, 11};
    for (int i = 0; i < 15; ++i) a.PaintElementSprite(icons[i], 612 + (i % 5) * 38, 128 + (i / 5) * 36, 32, 32, 0, false, 0, 0, 0, 1, 1);
    // shades, a tinted sprite, the spinning shine
    for (int code = -1; code >= -5; --code)
        a.PaintElementSprite(code, 6 + (-code - 1) * 70, 180, 64, 30, 0, false, 0, 0, 0, 1, 1);
    a.PaintElementSprite(1, 360, 180, 64, 30, 0, true, 1.0f, 0, 0, 1, 1);
    a.PaintElementSprite(a.ti_shine, 440, 176, 36, 36, 0, false, 0, 0, 4, 1, 1);
    // frames (the text input) and bars (the scroll thumb)
    for (int state = 0; state < 4; ++state) {
        a.PaintElementFrame(a.ti_elem, 6 + state * 150, 226, 140, 26, state, false, 0.02f, 1.0f);
        text("Eingabe", 14 + state * 150, 231, 0, "", state, 0, 0.02f);
        a.PaintElementBar(a.ti_elem, 610 + state * 24, 226, 16, 110, state, false, 1.0f);
    }
    // panels: style 2 (large and small), style 3, the bubble
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    a.appoptions.windowstyle = 2;
    panelAt(10, 270);
    a.paintcustomround(-7, 0, 0, 180, 120, 10, 1.0f, false);
    panelAt(200, 270);
    a.paintcustomround(-7, 0, 0, 140, 40, 20, 1.0f, true);
    a.appoptions.windowstyle = 3;
    panelAt(360, 270);
    a.paintcustomroundNew(1, 0, 0, 200, 120, 1.0f);
    panelAt(360, 270);
    a.appoptions.windowstyle = 1;
    glEnable(GL_BLEND);
    panelAt(200, 330);
    a.paintcustomroundC(0, 0, 0, 140, 60, 30, 1.0f, false);
    // text samples
    text(W("Grüße 10 €"), 20, 410);
    text("\x98 \x99 \x9A \x9B", 200, 410);
    text("\x82 \x86 \x84", 320, 410);
    text("Ein sehr langer Spielername", 20, 440, 160);
    text("Unterstrichen", 200, 440, 0, "#####");
    text(std::string("Torte \xE1") + char(100 + 65), 360, 440);
    text("ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", 20, 480);
    text("abcdefghijklmnopqrstuvwxyz ?!.,;:-_()", 20, 505);
    text(W("ÄÖÜäöüß é ¢ àçñ"), 20, 530);
}

TEST_F(Gallery, DrawsEveryPieceAndSavesThePicture) {
    // the bent style-3 dialog with its logo band and logo
    THLCApplication& a = *gl;
    gl.clear(0.16f, 0.18f, 0.22f);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    panelAt(200, 0);
    a.paintcustomroundNew(0, 0, 0, 400, 500, 1.0f);
    text("Gebogen", 360, 120);
    EXPECT_TRUE(gl.savePng("gallery_bent.png"));

    drawGallery();
    EXPECT_TRUE(gl.savePng("gallery.png"));
    const auto px = gl.pixels();
    const int w = gl.width();
    const Rgb background = meanColour(px, w, 1000, 740, 1020, 760);
    // the push button's looks: the disabled look lies nearer the background
    auto button = [&](int state) {
        const int x = int(gl.dialogX(6 + state * 150 + 4)), y = int(gl.dialogY(130 + 4));
        return meanColour(px, w, x, y, x + 30, y + 20);
    };
    EXPECT_GT(std::abs(brightness(button(0)) - brightness(background)),
              2 * std::abs(brightness(button(3)) - brightness(background)));
    EXPECT_GT(button(0).b, button(0).r + 60);  // a blue button
    // the tinted sprite is red, the caret shade blue
    auto at = [&](int x, int y) { return meanColour(px, w, int(gl.dialogX(x)), int(gl.dialogY(y)), int(gl.dialogX(x)) + 8, int(gl.dialogY(y)) + 8); };
    const Rgb red = at(380, 190), blue = at(230, 190);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 40);
    EXPECT_GT(blue.b, blue.r + 40);
}

namespace {

// The window-pixel rectangle of a glyph quad drawn by bprintit at (x, y), size 1, one
// character alone: the pen moves half the advance, then the quad.
struct Box {
    double x0, y0, x1, y1;
};

}  // namespace

TEST_F(Gallery, GlyphInkStaysInsideItsCell) {
    THLCApplication& a = *gl;
    std::string codes;
    for (int c = 33; c <= 126; ++c) codes += char(c);
    codes += W("ÄÖÜäöüßé¢€");
    codes += "\x7F\x84\x8D\x8E\x8F\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F";
    gl.clear(0, 0, 0);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    std::vector<Box> boxes;
    const double S = 0.5;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const float x = 20 + float(i % 16) * 48, y = 20 + float(i / 16) * 60;
        a.pre_text(x, y);
        a.TextPre();
        glColor4f(1, 1, 1, 1);
        a.printonly(std::string(1, codes[i]), float(S), 1, float(S));
        const double half = S * a.charwidth(std::string(1, codes[i]), false) / 2 / 15;
        const double gx = -0.635 + x / 639 + half, gy = 0.445 - y / 639;
        boxes.push_back({gl.pixelX(gx), gl.pixelY(gy + 0.1 * S), gl.pixelX(gx + 0.08 * S), gl.pixelY(gy)});
    }
    gl.savePng("gallery_glyphs.png");
    const auto px = gl.pixels();
    const int w = gl.width();
    auto ink = [&](int x, int y) {
        const std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
        return (p[0] + p[1] + p[2]) / 3 > 48;
    };
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const Box& b = boxes[i];
        int inside = 0, ring = 0, outside = 0;
        // the glyph's own grid cell: 48 x 60 dialog units around the quad
        const int cx0 = int(b.x0) - 12, cx1 = int(b.x1) + 12, cy0 = int(b.y0) - 12, cy1 = int(b.y1) + 12;
        for (int y = std::max(cy0, 0); y < std::min(cy1, gl.height()); ++y)
            for (int x = std::max(cx0, 0); x < std::min(cx1, w); ++x) {
                if (!ink(x, y)) continue;
                const double fx = x + 0.5, fy = y + 0.5;
                const bool in = fx > b.x0 - 0.5 && fx < b.x1 + 0.5 && fy > b.y0 - 0.5 && fy < b.y1 + 0.5;
                const bool edge = in && (fx < b.x0 + 1 || fx > b.x1 - 1 || fy < b.y0 + 1 || fy > b.y1 - 1);
                inside += in;
                ring += edge;
                outside += !in;
            }
        const unsigned code = static_cast<unsigned char>(codes[i]);
        EXPECT_GT(inside, 8) << "no ink for code " << code;
        EXPECT_EQ(outside, 0) << "ink outside the quad of code " << code;
        EXPECT_LE(ring, 1) << "glyph cut by its cell: code " << code;
    }
}

TEST_F(Gallery, HiddenTailUnderlineFittingAndPie) {
    THLCApplication& a = *gl;
    std::string rest;
    auto drawn = [&](auto draw) {
        gl.clear(0, 0, 0);
        draw();
        return gl.pixels();
    };
    const int w = gl.width();
    auto inkIn = [&](const std::vector<std::uint8_t>& px, double x0, double y0, double x1, double y1) {
        return inkCount(px, w, int(gl.dialogX(x0)), int(gl.dialogY(y0)), int(gl.dialogX(x1)), int(gl.dialogY(y1)), 48);
    };
    // "#" hides the rest, but right alignment still measures the whole text
    const auto ab = drawn([&] { a.bprintit("AB", 0, 1, 100, 100, 0, 0, 0, 1, 0, 0, "", rest); });
    const auto hidden = drawn([&] { a.bprintit("AB#CDE", 0, 1, 100, 100, 0, 0, 0, 1, 0, 0, "", rest); });
    EXPECT_EQ(ab, hidden);
    const auto abRight = drawn([&] { a.bprintit("AB", 0, 1, 400, 100, 0, 0, 2, 1, 0, 0, "", rest); });
    const auto hiddenRight = drawn([&] { a.bprintit("AB#CDE", 0, 1, 400, 100, 0, 0, 2, 1, 0, 0, "", rest); });
    EXPECT_GT(inkIn(abRight, 370, 90, 400, 120), 20);
    EXPECT_EQ(inkIn(hiddenRight, 370, 90, 400, 120), 0);
    EXPECT_GT(inkIn(hiddenRight, 330, 90, 370, 120), 20);

    // a mask run underlines: more ink under the baseline than without the mask
    const auto plain = drawn([&] { a.bprintit("Unterstrichen", 0, 1, 100, 200, 0, 0, 0, 1, 0, 0, "", rest); });
    const auto under = drawn([&] { a.bprintit("Unterstrichen", 0, 1, 100, 200, 0, 0, 0, 1, 0, 0, "#####", rest); });
    EXPECT_GT(inkIn(under, 100, 213, 180, 220), inkIn(plain, 100, 213, 180, 220) + 30);

    // a fitted text ends in ".." before its right edge
    const auto cut = drawn([&] { a.bprintit("Ein sehr langer Spielername", 0, 1, 100, 300, 0, 0, 0, 1, 200, 0, "", rest); });
    EXPECT_GT(inkIn(cut, 100, 290, 200, 320), 100);
    EXPECT_EQ(inkIn(cut, 210, 290, 400, 320), 0);

    // the pie: a full one has more ink than an empty one
    const auto empty = drawn([&] { a.bprintit("\xE1\x64", 0, 2, 100, 400, 0, 0, 0, 1, 0, 0, "", rest); });
    const auto full = drawn([&] { a.bprintit("\xE1\xC8", 0, 2, 100, 400, 0, 0, 0, 1, 0, 0, "", rest); });
    EXPECT_GT(inkIn(full, 90, 385, 140, 440), inkIn(empty, 90, 385, 140, 440) + 50);
}

}  // namespace
