// make_menu_pics: draws the menus' pictures into the picture folder: the title picture
// titel.bmp (the game's name in gold between card suits) and the round logo logo2.jpg of
// the credits and the window-button panel, each with its alpha mask (titela.bmp,
// logo2a.bmp), which the texture loader takes for the pictures' transparency.
// Usage: make_menu_pics <folder>
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/texture.h"
#include "platform/files.h"
#include "platform/font_measure.h"
#include "tools/picture_canvas.h"

using namespace hlc;
using namespace hlc::pics;

namespace {

bool save(const std::string& path, const Bytes& data) {
    if (data.empty() || !WriteWholeFile(path, data)) {
        std::fprintf(stderr, "make_menu_pics: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// A card suit in a box of size s at (x, y) (top left), y downwards.
float suitDistance(int suit, float px, float py, float x, float y, float s) {
    const float u = (px - x) / s, v = (py - y) / s;  // 0..1 in the box
    float d = 1;
    switch (suit) {
        case 0:  // spade
            d = std::min(sdCircle(u, v, 0.33f, 0.55f, 0.2f), sdCircle(u, v, 0.67f, 0.55f, 0.2f));
            d = std::min(d, sdPolygon(u, v, {0.14f, 0.5f, 0.86f, 0.5f, 0.5f, 0.05f}));
            d = std::min(d, sdPolygon(u, v, {0.5f, 0.6f, 0.66f, 0.95f, 0.34f, 0.95f}));
            break;
        case 1:  // heart
            d = std::min(sdCircle(u, v, 0.32f, 0.35f, 0.21f), sdCircle(u, v, 0.68f, 0.35f, 0.21f));
            d = std::min(d, sdPolygon(u, v, {0.12f, 0.42f, 0.88f, 0.42f, 0.5f, 0.92f}));
            break;
        case 2:  // diamond
            d = sdPolygon(u, v, {0.5f, 0.04f, 0.85f, 0.5f, 0.5f, 0.96f, 0.15f, 0.5f});
            break;
        default:  // club
            d = std::min(sdCircle(u, v, 0.5f, 0.3f, 0.19f), sdCircle(u, v, 0.29f, 0.58f, 0.19f));
            d = std::min(d, std::min(sdCircle(u, v, 0.71f, 0.58f, 0.19f), sdCircle(u, v, 0.5f, 0.5f, 0.12f)));
            d = std::min(d, sdPolygon(u, v, {0.5f, 0.55f, 0.66f, 0.95f, 0.34f, 0.95f}));
            break;
    }
    return d * s;
}

// The text's coverage blended onto the canvas at the pen (x, baseline) in the colour the
// function gives per pixel; answers the advance.
template <class Colour>
double drawText(Canvas& c, const FontFace& f, const std::u32string& text, double x, double baseline, Colour colour) {
    double pen = x;
    for (char32_t ch : text) {
        GlyphCoverage g;
        const double frac = pen - std::floor(pen);
        if (f.render(ch, 1.0, frac, 0.8, g)) {
            const int gx = static_cast<int>(std::floor(pen)) + g.left, gy = static_cast<int>(std::lround(baseline)) - g.top;
            for (int r = 0; r < g.rows; ++r)
                for (int k = 0; k < g.width; ++k) {
                    const float cov = g.pixels[std::size_t(r) * g.width + k] / 255.0f;
                    if (cov > 0) c.blend(gx + k, gy + r, colour(gx + k + 0.5f, gy + r + 0.5f), cov);
                }
        }
        pen += f.renderAdvance(ch);
    }
    return pen - x;
}

bool makeTitle(const std::string& dir) {
    constexpr int W = 440, H = 92;
    Canvas c(W, H, {0, 0, 0, 0});
    FontFace font;
    const std::string file = FontFileForName("Times New Roman");
    if (file.empty() || !font.open(file)) {
        std::fprintf(stderr, "make_menu_pics: no font for the title\n");
        return false;
    }
    // the suits left and right of the name
    const Rgba red = rgb255(214, 40, 44), white = rgb255(236, 236, 228);
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? 6.0f : W - 40.0f;
        for (int s = 0; s < 2; ++s) {
            const int suit = i * 2 + s;
            const float y = 12.0f + s * 36;
            c.fill(0, 0, W, H, suit % 2 ? red : white, [&](float px, float py) { return suitDistance(suit, px, py, x, y, 32) < 0; });
        }
    }
    const std::u32string name = U"MORVANDECK";
    font.setRenderSize(50, 56);
    double width = 0;
    for (char32_t ch : name) width += font.renderAdvance(ch);
    const double left = (W - width) / 2;
    auto gold = [](float, float y) {
        const float t = clamp01((y - 8) / 52);
        return t < 0.5f ? mix(rgb255(255, 244, 190), rgb255(236, 186, 70), t * 2)
                        : mix(rgb255(236, 186, 70), rgb255(150, 96, 24), (t - 0.5f) * 2);
    };
    drawText(c, font, name, left, 56, gold);
    // "3D" under the name's right end, and a thin rule
    c.fill(0, 0, W, H, rgb255(200, 150, 60), [&](float px, float py) { return py > 64 && py < 66 && px > 60 && px < W - 60; });
    font.setRenderSize(22, 22);
    drawText(c, font, U"3D", W / 2.0 - 14, 88, [&](float, float) { return red; });
    return save(dir + "/titel.bmp", EncodeBmp(c.rgb())) && save(dir + "/titela.bmp", EncodeBmp(c.alphaMask()));
}

bool makeLogo(const std::string& dir) {
    constexpr int S = 128;
    const float m = S / 2.0f;
    Canvas c(S, S, {0, 0, 0, 0});
    // a chip: gold ring with stripes, a dark centre with a red heart and a white spade
    c.fill(0, 0, S, S, rgb255(170, 120, 30), [&](float x, float y) { return std::hypot(x - m, y - m) < 60; });
    c.paint(0, 0, S, S, [&](float x, float y) {
        const float r = std::hypot(x - m, y - m), a = std::atan2(y - m, x - m);
        const Rgba col = std::cos(8 * a) > 0.3f ? rgb255(250, 240, 220) : rgb255(190, 30, 36);
        return Rgba{col[0], col[1], col[2], clamp01(56 - r) * clamp01(r - 42)};
    });
    c.fill(0, 0, S, S, rgb255(18, 40, 30), [&](float x, float y) { return std::hypot(x - m, y - m) < 41; });
    c.fill(0, 0, S, S, rgb255(236, 236, 228), [&](float x, float y) { return suitDistance(0, x, y, 30, 44, 36) < 0; });
    c.fill(0, 0, S, S, rgb255(214, 40, 44), [&](float x, float y) { return suitDistance(1, x, y, 62, 44, 36) < 0; });
    return save(dir + "/logo2.jpg", EncodeJpeg(c.rgb(), 92)) && save(dir + "/logo2a.bmp", EncodeBmp(c.alphaMask()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_menu_pics <folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!MakeDirs(dir)) {
        std::fprintf(stderr, "make_menu_pics: cannot create %s\n", dir.c_str());
        return 1;
    }
    return makeTitle(dir) && makeLogo(dir) ? 0 : 1;
}
