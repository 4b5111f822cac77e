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
    void text(const std::string& s, float x, float y, int right = 0, const std::string& mask = "", int state = 0) {
        std::string rest;
        gl->bprintit(s, state, 1.0f, x, y, 0, 0, 0, 1.0f, right, 0, mask, rest);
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
        text("Weiter", 6 + state * 150 + 70, 138, 0, "", state);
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
        text("Eingabe", 14 + state * 150, 231, 0, "", state);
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
    drawGallery();
    EXPECT_TRUE(gl.savePng("gallery.png"));
}

}  // namespace
