// make_framework_pics: draws the framework's pictures into the framework folder: the font
// sheets, the element atlas, the loading bar, the logos and the folder marker.
// Usage: make_framework_pics <folder>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "framework/font_layout.h"
#include "framework/texture.h"
#include "platform/files.h"
#include "platform/font_measure.h"
#include "tools/picture_canvas.h"

using namespace hlc;
using namespace hlc::pics;

namespace {

// Refuses an empty buffer as well as a failed write, so no empty picture is put in the folder.
// Callers chain the calls with &&: the first failure ends the writing, and files saved before it
// stay.
bool save(const std::string& path, const Bytes& data) {
    if (data.empty() || !WriteWholeFile(path, data)) {
        std::fprintf(stderr, "make_framework_pics: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// ---- font sheets

constexpr int kSheetW = 1024, kSheetH = 512;

struct CellBox {
    double x0, top, w, h;
};
// Turns a cell's texture rectangle into sheet pixels with y counted downwards. cellV is measured
// up from the picture's bottom edge, so the top comes from the cell's upper edge: v = 0.75 and a
// height of 0.125 would give 512 - 0.875 * 512 = 64. The results can be fractional, so callers
// round or compare them as they need.
CellBox cellBox(int cell) {
    return {cellU(cell) * kSheetW, kSheetH - (cellV(cell) + kCellDv) * kSheetH, kCellDu * kSheetW, kCellDv * kSheetH};
}

// The code whose width the cell's glyph must fit.
std::uint8_t primaryCode(int cell) {
    // The upper Latin codes are tried first. A code counts only if it maps to this cell and the
    // cell draws that very character, since a code may also be mapped to a cell that shows
    // something else.
    for (int c = 0xA0; c <= 0xFF; ++c)
        if (FontIndex(std::uint8_t(c)) == cell && FontCellContent(cell).ch == char32_t(c)) return std::uint8_t(c);
    if (cell == 99) return 0x80;
    if (cell == 108) return '-';
    if (cell == 119) return '_';
    // The remaining cells follow the codes from the space on: cell 33 gives 65, 'A'. The three
    // cells tested above would come out as 131, 140 and 151 by this rule, so they have to be
    // answered first.
    return std::uint8_t(cell + 32);
}

// Signed distance of a symbol in em units (x from the symbol box's left, y up from the
// baseline); negative inside.
float symbolDistance(FontSymbol s, float x, float y) {
    const float w = static_cast<float>(FontSymbolEm(s)), cx = w / 2;
    // Turns a distance into a stroke of width t centred on the shape's edge. With t = 0.075, a
    // point at d = 0.02 gives -0.0175 and is inked, while one at d = 0.05 gives 0.0125 and is not.
    auto ring = [](float d, float t) { return std::fabs(d) - t / 2; };
    // Shapes are joined by taking the smallest distance, so a point is inside the whole as soon as
    // it is inside one part. Here two circles form the lobes and a triangle the tip, just below
    // the baseline when oy is 0.
    auto heart = [&](float ox, float oy) {
        float a = std::min(sdCircle(x, y, ox - 0.165f, oy + 0.52f, 0.19f), sdCircle(x, y, ox + 0.165f, oy + 0.52f, 0.19f));
        return std::min(a, sdPolygon(x, y, {ox - 0.345f, oy + 0.47f, ox, oy - 0.02f, ox + 0.345f, oy + 0.47f}));
    };
    auto spade = [&] {
        float a = std::min(sdCircle(x, y, cx - 0.165f, 0.28f, 0.19f), sdCircle(x, y, cx + 0.165f, 0.28f, 0.19f));
        a = std::min(a, sdPolygon(x, y, {cx - 0.345f, 0.33f, cx + 0.345f, 0.33f, cx, 0.80f}));
        return std::min(a, sdPolygon(x, y, {cx, 0.3f, cx + 0.14f, -0.03f, cx - 0.14f, -0.03f}));
    };
    auto club = [&] {
        float a = std::min(sdCircle(x, y, cx, 0.57f, 0.165f), sdCircle(x, y, cx - 0.19f, 0.29f, 0.165f));
        // The small fourth circle fills the gap between the three lobes: their common middle, near
        // (cx, 0.36), is about 0.04 em outside each of them and would otherwise show as a hole.
        a = std::min(a, std::min(sdCircle(x, y, cx + 0.19f, 0.29f, 0.165f), sdCircle(x, y, cx, 0.36f, 0.1f)));
        return std::min(a, sdPolygon(x, y, {cx, 0.36f, cx + 0.14f, -0.03f, cx - 0.14f, -0.03f}));
    };
    auto diamond = [&] { return sdPolygon(x, y, {cx, 0.80f, cx + 0.31f, 0.38f, cx, -0.04f, cx - 0.31f, 0.38f}); };
    constexpr float t = 0.075f;
    switch (s) {
        case FontSymbol::None:
        case FontSymbol::Rule:
        case FontSymbol::BigBlind:
        // A positive distance means no ink. The rule and the blind buttons are drawn by
        // makeFontSheets in branches of their own, so they have no outline here.
        case FontSymbol::SmallBlind: return 1;
        case FontSymbol::Waiting: {
            float a = sdPolygon(x, y, {0.12f, 0.70f, 0.48f, 0.70f, 0.30f, 0.37f});
            a = std::min(a, sdPolygon(x, y, {0.30f, 0.37f, 0.48f, 0.04f, 0.12f, 0.04f}));
            a = std::min(a, sdBox(x, y, 0.30f, 0.73f, 0.24f, 0.035f, 0.01f));
            return std::min(a, sdBox(x, y, 0.30f, 0.01f, 0.24f, 0.035f, 0.01f));
        }
        case FontSymbol::Male: {
            float a = ring(sdCircle(x, y, 0.31f, 0.27f, 0.21f), t);
            a = std::min(a, sdSegment(x, y, 0.46f, 0.42f, 0.66f, 0.62f) - t / 2);
            return std::min(a, sdPolygon(x, y, {0.74f, 0.72f, 0.45f, 0.70f, 0.72f, 0.43f}));
        }
        case FontSymbol::Female: {
            float a = ring(sdCircle(x, y, cx, 0.50f, 0.21f), t);
            a = std::min(a, sdSegment(x, y, cx, 0.29f, cx, -0.06f) - t / 2);
            return std::min(a, sdSegment(x, y, cx - 0.14f, 0.10f, cx + 0.14f, 0.10f) - t / 2);
        }
        case FontSymbol::Out: {
            float a = ring(sdCircle(x, y, cx, 0.36f, 0.34f), t);
            a = std::min(a, sdSegment(x, y, cx - 0.17f, 0.19f, cx + 0.17f, 0.53f) - t / 2);
            return std::min(a, sdSegment(x, y, cx - 0.17f, 0.53f, cx + 0.17f, 0.19f) - t / 2);
        }
        case FontSymbol::SortUp: return sdPolygon(x, y, {0.04f, 0.06f, 0.56f, 0.06f, 0.30f, 0.66f});
        case FontSymbol::SortDown: return sdPolygon(x, y, {0.04f, 0.66f, 0.30f, 0.06f, 0.56f, 0.66f});
        case FontSymbol::Lost:
            return sdPolygon(x, y, {0.50f, 0.80f, 0.16f, 0.30f, 0.39f, 0.30f, 0.25f, -0.07f, 0.64f, 0.45f, 0.41f, 0.45f,
                                    0.62f, 0.80f});
        case FontSymbol::Club: return club();
        case FontSymbol::Spade: return spade();
        case FontSymbol::Heart: return heart(cx, 0);
        case FontSymbol::Diamond: return diamond();
        // Adding t / 2 before the ring moves the stroke inwards, so the outlined suit keeps the
        // outer size of the solid one. Points with -t < d < 0 are inked: d = -0.03 gives |0.0075|
        // - 0.0375 = -0.03, while d = 0.01 stays outside.
        case FontSymbol::ClubOutline: return ring(club() + t / 2, t);
        case FontSymbol::SpadeOutline: return ring(spade() + t / 2, t);
        case FontSymbol::HeartOutline: return ring(heart(cx, 0) + t / 2, t);
        case FontSymbol::DiamondOutline: return ring(diamond() + t / 2, t);
    }
    return 1;
}

// Copies a FreeType coverage bitmap onto the sheet at (penX, baseline), clipped to the cell.
void putGlyph(Canvas& sheet, const GlyphCoverage& g, int penX, int baseline, const CellBox& box, bool erase) {
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x) {
            // g.left runs right from the pen and g.top runs up from the baseline to the first
            // bitmap row: with the baseline at 50 and g.top at 20, row 0 lands on sheet row 30.
            int px = penX + g.left + x, py = baseline - g.top + y;
            if (px < box.x0 || px >= box.x0 + box.w || py < box.top || py >= box.top + box.h) continue;
            float cov = g.pixels[std::size_t(y) * g.width + x] / 255.0f;
            // Erasing lowers the alpha and leaves the colour alone, which cuts the letter out of a
            // disc already drawn: full coverage leaves alpha 0, half coverage leaves half.
            if (erase) sheet.at(px, py)[3] *= 1 - cov;
            else sheet.blend(px, py, {1, 1, 1, 1}, cov);
        }
}

// Draws all 128 cells as white ink with coverage in the alpha, then derives both pairs of pictures
// from that one sheet. Only the main face is required; failure to open the fallback or the bold
// face is not reported here. The cells have to be finished before the ink and glow passes read
// them.
bool makeFontSheets(const std::string& dir) {
    TGlyphWidths widths{};
    BuildGlyphWidths("Arial", widths);
    FontFace face, fallback, bold;
    if (!face.open(FontFileForName("Arial"))) {
        std::fprintf(stderr, "make_framework_pics: no font found\n");
        return false;
    }
    fallback.open(FallbackFontFile());
    bold.open(FontFileForName("Arial").empty() ? "" : "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf");
    if (!bold.isOpen()) bold.open(FallbackFontFile());

    // Sheet pixels per em, horizontally as the widths ask and vertically so that a glyph
    // keeps its proportions on screen (a cell is drawn 0.08 x 0.1 of the glyph size).
    const double slotPerUnit = 100 * kCellDu * kSheetW / 120;  // sheet px per glyph unit
    // slotPerUnit makes a width of 1.2 glyph units fill a whole cell. emX and the slots computed
    // below both scale with it, so letter size and allowed width change together.
    const double emX = 0.94 * 3 * kMeasureEmPixels * slotPerUnit / 100;
    // A sheet pixel covers 0.08 / cell width across and 0.1 / cell height down on screen. The
    // ratio cancels that stretch: in a cell of 64 x 64 pixels emY would be 0.8 * emX.
    const double emY = emX * (0.08 / (kCellDu * kSheetW)) / (0.1 / (kCellDv * kSheetH));
    face.setRenderSize(emX, emY);
    fallback.setRenderSize(emX, emY);
    // The baseline sits as high as the accented capitals allow.
    const double ascent = 0.93 * emY;
    const double embolden = 0.9;

    Canvas sheet(kSheetW, kSheetH, {1, 1, 1, 0});
    for (int cell = 0; cell < 128; ++cell) {
        const FontCell content = FontCellContent(cell);
        const CellBox box = cellBox(cell);
        // The minimum keeps at least 0.24 em below the baseline for descenders when the cell is
        // too short for the full ascent. Rounding to a whole row matters because putGlyph places
        // bitmaps on whole pixels.
        const int baseline = static_cast<int>(std::lround(box.top + std::min(ascent, box.h - 0.24 * emY)));
        const double slot = GlyphUnits(widths, primaryCode(cell)) * slotPerUnit;
        if (content.symbol == FontSymbol::Rule) {
            const double mid = box.top + box.h / 2;
            sheet.paint(int(box.x0), int(mid - 3), int(box.x0 + box.w), int(mid + 3), [&](float, float fy) {
                // The line is opaque up to 1.6 pixels from the middle and fades out at 2.6, inside
                // the band of about 3 pixels painted on either side. It runs the full width of the
                // cell, with no side margin.
                return Rgba{1, 1, 1, clamp01(static_cast<float>(2.6 - std::fabs(fy - mid)))};
            });
        } else if (content.symbol == FontSymbol::BigBlind || content.symbol == FontSymbol::SmallBlind) {
            const bool big = content.symbol == FontSymbol::BigBlind;
            const double r = (big ? 0.37 : 0.29) * emY, cx = box.x0 + box.w / 2, cy = baseline - 0.36 * emY;
            sheet.fill(int(box.x0), int(box.top), int(box.x0 + box.w), int(box.top + box.h), {1, 1, 1, 1},
                       [&](float fx, float fy) { return std::hypot((fx - cx) / (emX / emY), fy - cy) < r; });
            bold.setRenderSize(emX * (big ? 0.62 : 0.5), emY * (big ? 0.62 : 0.5));
            GlyphCoverage g;
            if (bold.render(big ? U'B' : U'S', 1, 0, 0, g))
                putGlyph(sheet, g, int(std::lround(cx - g.width / 2.0 - g.left)),
                         int(std::lround(cy + g.rows / 2.0 - (g.rows - g.top))), box, true);
        } else if (content.symbol != FontSymbol::None) {
            const double w = FontSymbolEm(content.symbol) * emX;
            const double left = box.x0 + (box.w - w) / 2;
            sheet.fill(int(box.x0), int(box.top), int(box.x0 + box.w), int(box.top + box.h), {1, 1, 1, 1},
                       [&](float fx, float fy) {
                           return symbolDistance(content.symbol, static_cast<float>((fx - left) / emX),
                                                 static_cast<float>((baseline - fy) / emY)) < 0;
                       });
        } else if (content.ch != 0 && content.ch != U' ') {
            const FontFace& f = face.hasGlyph(content.ch) ? face : fallback;
            const double adv = f.renderAdvance(content.ch);
            // Glyphs wider than their slot are narrowed, never widened: an advance of 50 in a slot
            // of 40 gives 0.8, an advance of 30 keeps 1.0. The test for adv > 0 keeps the division
            // valid.
            double squeeze = adv > slot && adv > 0 ? slot / adv : 1.0;
            GlyphCoverage g;
            // Captures squeeze by reference, so each call works out the pen again from the current
            // value. The first call only fills g to learn the ink width; the second renders again
            // and places the result. The pen's fraction goes to the renderer and its whole part to
            // putGlyph: 10.3 becomes column 10 with an offset of 0.3.
            auto draw = [&](bool put) {
                const double pen = box.x0 + (box.w - adv * squeeze) / 2;
                const int penX = static_cast<int>(std::floor(pen));
                if (f.render(content.ch, squeeze, pen - penX, embolden, g) && put)
                    putGlyph(sheet, g, penX, baseline, box, false);
            };
            // ink wider than the cell (W, M with the emboldening) is narrowed, never cut
            draw(false);
            const double room = box.w - 4;
            // The earlier limit was on the advance, which does not bound the ink. Here 66 pixels
            // of ink with room for 60 would multiply squeeze by about 0.91, and the margin of 4
            // pixels is kept free.
            if (g.width > room) squeeze *= room / g.width;
            draw(true);
        }
    }

    // font.bmp: white ink (spread a little so filtering never reaches a red texel),
    // pure red elsewhere for the colour key; fonta.bmp: the coverage.
    Canvas ink(kSheetW, kSheetH, {1, 0, 0, 0});
    for (int y = 0; y < kSheetH; ++y)
        for (int x = 0; x < kSheetW; ++x) {
            // Looks for ink in the 7 x 7 square around the pixel and stops at the first hit. A
            // pixel three columns away from ink turns white but keeps alpha 0; one four columns
            // away stays red. The bounds test must come before sheet.at.
            bool near = false;
            for (int dy = -3; dy <= 3 && !near; ++dy)
                for (int dx = -3; dx <= 3 && !near; ++dx) {
                    int px = x + dx, py = y + dy;
                    near = px >= 0 && py >= 0 && px < kSheetW && py < kSheetH && sheet.at(px, py)[3] > 0;
                }
            ink.at(x, y) = near ? Rgba{1, 1, 1, sheet.at(x, y)[3]} : Rgba{1, 0, 0, 0};
        }

    // fonth.bmp: a soft glow of each glyph inside its cell; fontha.bmp its alpha.
    Canvas glow(kSheetW, kSheetH, {0, 0, 0, 0});
    const int radius = 7;
    const double sigma = 3.2;
    std::vector<float> kernel(2 * radius + 1);
    for (int i = -radius; i <= radius; ++i) kernel[i + radius] = static_cast<float>(std::exp(-i * i / (2 * sigma * sigma)));
    float ksum = 0;
    for (float k : kernel) ksum += k;
    // The weights are scaled to add up to 1, so the blur leaves the inside of a large solid area
    // at full strength.
    for (float& k : kernel) k /= ksum;
    for (int cell = 0; cell < 128; ++cell) {
        const CellBox box = cellBox(cell);
        // Whole pixels inside the cell: the start is rounded up and the end down. The ranges also
        // size tmp, so T may be called only with x in x0..x1-1 and y in y0..y1-1.
        const int x0 = int(std::ceil(box.x0)), x1 = int(box.x0 + box.w), y0 = int(std::ceil(box.top)),
                  y1 = int(box.top + box.h);
        std::vector<float> tmp(std::size_t(x1 - x0) * (y1 - y0));
        auto T = [&](int x, int y) -> float& { return tmp[std::size_t(y - y0) * (x1 - x0) + (x - x0)]; };
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float s = 0;
                // The blur is done in two passes, rows into tmp and then columns, which costs 15 +
                // 15 samples a pixel instead of 225. Samples beyond the cell are dropped, so a
                // glyph's glow never picks up its neighbour's ink.
                for (int k = -radius; k <= radius; ++k)
                    if (x + k >= x0 && x + k < x1) s += kernel[k + radius] * sheet.at(x + k, y)[3];
                T(x, y) = s;
            }
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k)
                    if (y + k >= y0 && y + k < y1) s += kernel[k + radius] * T(x, y + k);
                // The gain widens the bright part of the halo: a blurred value of 0.42 already
                // saturates. The second term keeps thin strokes visible, because a fully covered
                // pixel never falls below 0.9 even where the blur has spread its ink out.
                float g = clamp01(std::max(s * 2.4f, sheet.at(x, y)[3] * 0.9f));
                glow.at(x, y) = {g, g, g, g};
            }
    }
    return save(dir + "/font.bmp", EncodeBmp(ink.rgb())) && save(dir + "/fonta.bmp", EncodeBmp(ink.alphaMask())) &&
           save(dir + "/fonth.bmp", EncodeBmp(glow.rgb())) && save(dir + "/fontha.bmp", EncodeBmp(glow.alphaMask()));
}

// ---- element atlas: 8 x 4 cells of 64 x 128 pixels. Rounded sprites sample a cell's row
// a quarter lower (wrapping), so nominal rows 0, 1, 2, 3 lie in the picture's quarters
// 0, 3, 2, 1 counted from the top.

constexpr int kAtlas = 512;
constexpr int kCellW = kAtlas / 8, kCellH = kAtlas / 4;

// The colours of a face: top and bottom are the ends of its vertical gradient and rim is its edge.
struct Palette {
    Rgba top, bottom, rim;
};
const Palette kBlue{rgb255(98, 148, 216), rgb255(20, 48, 110), rgb255(6, 14, 40)};
const Palette kGold{rgb255(240, 202, 104), rgb255(150, 94, 18), rgb255(58, 34, 6)};
const Palette kGreen{rgb255(112, 194, 124), rgb255(24, 94, 44), rgb255(6, 34, 14)};
const Palette kSteel{rgb255(160, 174, 196), rgb255(52, 62, 84), rgb255(16, 20, 30)};
const Palette kInset{rgb255(14, 20, 44), rgb255(38, 54, 96), rgb255(140, 170, 220)};
const Rgba kIcon = rgb255(240, 244, 255);

// A glossy face in sprite space: sx 0..aspect wide, sy 0..1 high (up).
Rgba face(float sx, float sy, float aspect, const Palette& p) {
    // d is 0 on the rounded outline and negative inside. The later steps use it to place the
    // highlight and the rim at a fixed depth from the edge, whatever the aspect.
    const float d = sdBox(sx, sy, aspect / 2, 0.5f, aspect / 2, 0.5f, 0.14f);
    Rgba c = mix(p.bottom, p.top, sy);
    // The white share jumps to about 0.10 at the middle and grows to 0.26 at the top, giving the
    // hard gloss line; at sy = 0.75 it is 0.18.
    if (sy > 0.5f) c = mix(c, rgb255(255, 255, 255), 0.10f + 0.16f * (sy - 0.5f) / 0.5f);
    else c = mix(c, p.bottom, 0.25f * (0.5f - sy) / 0.5f);
    if (sy > 0.5f && d > -0.11f && d < -0.06f) c = mix(c, rgb255(255, 255, 255), 0.35f);
    // The rim goes on last so that it covers the gradient and highlight. It also fills the corners
    // outside the rounded outline, where d is positive, so the square cell has no unpainted spots.
    c = mix(c, p.rim, 0.8f * smooth(-0.07f, -0.015f, d));
    return c;
}

// Paints the sprite of a cell (cols wide) at picture quarter q with art(sx, sy); the
// unit square is the rectangle the rounded sprite actually samples.
template <typename Art>
void sprite(Canvas& atlas, int col, int cols, int quarter, float aspect, Art art) {
    // For column 1 the sampled rectangle starts at pixel 65.02 and is 62.73 wide, inside the
    // cell's 64 to 128.
    const float u0 = (col * 0.125f + 0.002f) * kAtlas, uw = 0.9801f * 0.125f * cols * kAtlas;
    const float yBottom = (quarter + 1) * kCellH - 0.005f * kAtlas, vh = 0.9801f * 0.25f * kAtlas;
    atlas.paint(col * kCellW, quarter * kCellH, (col + cols) * kCellW, (quarter + 1) * kCellH, [&](float fx, float fy) {
        // Clamping repeats the edge colours in the margin outside the sampled rectangle.
        // Multiplying by the aspect keeps corners and rims from being stretched: halfway across
        // the 3.9 wide push button, sx is 1.95.
        const float X = clamp01((fx - u0) / uw), Y = clamp01((yBottom - fy) / vh);
        return art(X * aspect, Y);
    });
}

// An icon over a sprite: inside(sx, sy) in the same sprite space, with a soft shadow.
template <typename Inside>
void icon(Canvas& atlas, int col, int quarter, Rgba colour, Inside inside) {
    const float u0 = (col * 0.125f + 0.002f) * kAtlas, uw = 0.9801f * 0.125f * kAtlas;
    const float yBottom = (quarter + 1) * kCellH - 0.005f * kAtlas, vh = 0.9801f * 0.25f * kAtlas;
    // Shifts the point being tested, so the shape itself moves by (ox, oy). The shadow's offsets
    // put it right and down, as y points up. It has to be filled before the icon, or it would
    // darken the icon's own pixels.
    auto at = [&](float fx, float fy, float ox, float oy) { return inside((fx - u0) / uw - ox, (yBottom - fy) / vh - oy); };
    const int x0 = col * kCellW, y0 = quarter * kCellH;
    atlas.fill(x0, y0, x0 + kCellW, y0 + kCellH, rgb255(0, 0, 0, 0.45f),
               [&](float fx, float fy) { return at(fx, fy, 0.025f, -0.035f); });
    atlas.fill(x0, y0, x0 + kCellW, y0 + kCellH, colour, [&](float fx, float fy) { return at(fx, fy, 0, 0); });
}

// A rounded hump: 0 at t = 0 and 1, 1 in the middle and about 0.67 at t = 0.25. Outside 0..1 it
// turns negative, so callers keep or clamp t within that range.
float bell(float t) { return 1 - std::pow(std::fabs(2 * t - 1), 1.6f); }

bool makeAtlas(const std::string& dir) {
    Canvas atlas(kAtlas, kAtlas, rgb255(20, 40, 90));
    auto faceOf = [](const Palette& p, float aspect) {
        // The palette is held by reference, so it must outlive the returned function. The
        // namespace constants do; a temporary palette would not.
        return [&p, aspect](float sx, float sy) { return face(sx, sy, aspect, p); };
    };
    auto tri = [](std::vector<float> v) { return [v](float x, float y) { return sdPolygon(x, y, v) < 0; }; };

    // quarter 0: cell 0, the push button (cells 1..4), the thumb's top, the check boxes
    sprite(atlas, 0, 1, 0, 1, faceOf(kBlue, 1));
    sprite(atlas, 1, 4, 0, 3.9f, faceOf(kBlue, 3.9f));
    for (int c : {6, 7}) {
        sprite(atlas, c, 1, 0, 1, [](float sx, float sy) {
            const float d = sdBox(sx, sy, 0.5f, 0.5f, 0.5f, 0.5f, 0.14f);
            Rgba c = mix(kInset.top, kInset.bottom, sy);
            // The two factors are multiplied, so the dark shade appears only where a point is both
            // near the top and near the edge.
            c = mix(c, rgb255(0, 0, 0), 0.5f * smooth(0.75f, 0.9f, sy) * smooth(-0.2f, -0.09f, d));
            return mix(c, kInset.rim, 0.85f * smooth(-0.085f, -0.03f, d));
        });
    }
    icon(atlas, 7, 0, rgb255(150, 255, 170), [](float x, float y) {
        return std::min(sdSegment(x, y, 0.24f, 0.53f, 0.43f, 0.30f), sdSegment(x, y, 0.43f, 0.30f, 0.78f, 0.76f)) < 0.065f;
    });

    // the scroll thumb: column 5 over the top half, u across, v along (caps at both ends)
    atlas.paint(5 * kCellW, 0, 6 * kCellW, 2 * kCellH, [](float fx, float fy) {
        const float t = (fx - 5 * kCellW) / kCellW, v = 1 - fy / kAtlas;
        Rgba c = mix(rgb255(34, 62, 120), rgb255(176, 204, 244), bell(t));
        // Distance to the nearer end in units of 0.1 of the texture: v = 0.55 gives 0.5. The ends
        // keep 35 percent of the colour over the dark tone, and full strength is reached at cap
        // 0.9. One paint call covers both quarters, so the shading has no seam.
        const float cap = std::min(v - 0.5f, 1.0f - v) / 0.1f;
        return mix(rgb255(16, 30, 64), c, 0.35f + 0.65f * smooth(0.0f, 0.9f, cap));
    });

    // quarter 1: the arrows (cells 24..27), the text input, the thumb's lower half (above),
    // the left and bottom edge strips
    sprite(atlas, 0, 1, 1, 1, faceOf(kBlue, 1));
    sprite(atlas, 1, 1, 1, 1, faceOf(kBlue, 1));
    sprite(atlas, 2, 1, 1, 1, faceOf(kBlue, 1));
    sprite(atlas, 3, 1, 1, 1, faceOf(kBlue, 1));
    // Sprite y points up, so the four triangles point left, right, up and down in this order.
    icon(atlas, 0, 1, kIcon, tri({0.28f, 0.5f, 0.68f, 0.24f, 0.68f, 0.76f}));
    icon(atlas, 1, 1, kIcon, tri({0.72f, 0.5f, 0.32f, 0.76f, 0.32f, 0.24f}));
    icon(atlas, 2, 1, kIcon, tri({0.5f, 0.72f, 0.24f, 0.32f, 0.76f, 0.32f}));
    icon(atlas, 3, 1, kIcon, tri({0.5f, 0.28f, 0.76f, 0.68f, 0.24f, 0.68f}));
    atlas.paint(4 * kCellW, kCellH, 5 * kCellW, 2 * kCellH, [](float fx, float fy) {
        const float u = fx / kAtlas, y = (fy - kCellH) / kCellH;  // y 0 at the input's top
        Rgba c = mix(rgb255(8, 12, 30), rgb255(26, 38, 74), y);
        // Column 4 spans u 0.5 to 0.625. Dividing by 0.025 of the texture across and by 0.1 of the
        // cell down gives 12.8 pixels in both cases, so the border is equally thick on all four
        // sides.
        float edge = std::min(u - 0.5f, 0.625f - u) / 0.025f;  // 0 at the caps' outer ends
        edge = std::min(edge, std::min(y, 1 - y) / 0.1f);
        c = mix(c, rgb255(0, 0, 0), 0.6f * (1 - smooth(0.0f, 0.5f, y / 0.1f)));
        return mix(rgb255(120, 150, 210), c, smooth(0.15f, 0.75f, edge));
    });
    auto strip = [&](int col, int quarter, bool vertical) {
        const float s0 = col == 6 ? 0.7625f : 0.8875f;
        // The gradient fills a window inside the cell: quarter 1 spans v 0.5 to 0.75 and uses
        // 0.525 to 0.725. Beyond the window t is clamped, so the margins take the dark end colour;
        // unclamped, bell would go negative there.
        const float t0 = quarter == 1 ? 0.525f : 0.275f;
        atlas.paint(col * kCellW, quarter * kCellH, (col + 1) * kCellW, (quarter + 1) * kCellH, [=](float fx, float fy) {
            const float t = vertical ? (fx / kAtlas - s0) / 0.1f : ((1 - fy / kAtlas) - t0) / 0.2f;
            return mix(rgb255(40, 70, 130), rgb255(206, 228, 255), bell(clamp01(t)));
        });
    };
    strip(6, 1, true);   // left
    strip(7, 1, false);  // bottom
    strip(6, 2, true);   // right
    strip(7, 2, false);  // top

    // quarter 2: special styles (cells 16..19), the options button (20), the coin's back
    sprite(atlas, 0, 1, 2, 1, faceOf(kGold, 1));
    sprite(atlas, 1, 1, 2, 1, faceOf(kBlue, 1));
    sprite(atlas, 2, 1, 2, 1, faceOf(kGreen, 1));
    sprite(atlas, 3, 1, 2, 1, faceOf(kSteel, 1));
    sprite(atlas, 4, 1, 2, 1, faceOf(kSteel, 1));
    icon(atlas, 4, 2, kIcon, [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f, r = std::hypot(dx, dy), a = std::atan2(dy, dx);
        // cos(8a) has eight peaks in a turn, which gives eight teeth of radius 0.33 with gaps at
        // 0.25; r > 0.1 leaves the hole.
        const float outer = std::cos(8 * a) > 0.25f ? 0.33f : 0.25f;
        return r < outer && r > 0.1f;
    });

    // quarter 3: special styles 16..19 (cells 8..11), cell 12, the coin's face, the title band
    for (int c = 0; c < 5; ++c) sprite(atlas, c, 1, 3, 1, faceOf(kBlue, 1));
    icon(atlas, 0, 3, kIcon, tri({0.5f, 0.80f, 0.24f, 0.52f, 0.76f, 0.52f}));
    icon(atlas, 0, 3, kIcon, tri({0.5f, 0.52f, 0.24f, 0.24f, 0.76f, 0.24f}));
    icon(atlas, 1, 3, kIcon, tri({0.5f, 0.20f, 0.76f, 0.48f, 0.24f, 0.48f}));
    icon(atlas, 1, 3, kIcon, tri({0.5f, 0.48f, 0.76f, 0.76f, 0.24f, 0.76f}));
    icon(atlas, 2, 3, kIcon, [](float x, float y) {
        return sdBox(x, y, 0.5f, 0.57f, 0.30f, 0.19f, 0.08f) < 0 ||
               sdPolygon(x, y, {0.32f, 0.42f, 0.48f, 0.42f, 0.26f, 0.20f}) < 0;
    });
    icon(atlas, 3, 3, kIcon, [](float x, float y) {
        // The absolute value of the distance keeps a stroke of 0.035 on either side of the
        // outline, so the plate is hollow and the two bars show inside it.
        const bool plate = std::fabs(sdBox(x, y, 0.5f, 0.5f, 0.31f, 0.21f, 0.06f)) < 0.035f;
        return plate || sdBox(x, y, 0.44f, 0.56f, 0.16f, 0.03f, 0.02f) < 0 || sdBox(x, y, 0.50f, 0.44f, 0.22f, 0.03f, 0.02f) < 0;
    });
    auto coin = [&](int quarter, bool front) {
        atlas.paint(5 * kCellW, quarter * kCellH, 6 * kCellW, (quarter + 1) * kCellH, [=](float fx, float fy) {
            const float X = (fx - 5 * kCellW) / kCellW, Y = ((quarter + 1) * kCellH - fy) / kCellH;
            const float r = std::hypot(X - 0.5f, Y - 0.5f);
            // X and Y are fractions of a cell twice as high as it is wide, so the coin is a tall
            // ellipse in the picture and round in a square sprite. The added term lightens its
            // upper half and darkens the lower.
            Rgba c = mix(rgb255(255, 236, 150), rgb255(176, 118, 24), clamp01(r / 0.46f + (0.5f - Y) * 0.5f));
            if (std::fabs(r - 0.36f) < 0.025f) c = mix(c, rgb255(120, 76, 10), 0.6f);
            if (front) {
                // Each product is a thin spike, narrow on one axis and long on the other; the sum
                // of both makes a four-pointed glint at (0.38, 0.62). Its centre adds up to 2,
                // hence the clamp.
                const float star = std::max(0.0f, 1 - std::fabs(X - 0.38f) * 9) * std::max(0.0f, 1 - std::fabs(Y - 0.62f) * 2.2f) +
                                   std::max(0.0f, 1 - std::fabs(Y - 0.62f) * 9) * std::max(0.0f, 1 - std::fabs(X - 0.38f) * 2.2f);
                c = mix(c, rgb255(255, 255, 255), clamp01(star));
            }
            c[3] = clamp01((0.47f - r) * kCellW);
            // The colour is opaque even outside the disc; the round outline comes from the
            // separate alpha picture.
            return Rgba{c[0], c[1], c[2], 1};
        });
    };
    coin(3, true);
    coin(2, false);
    atlas.paint(6 * kCellW, 3 * kCellH, 8 * kCellW, 4 * kCellH, [](float fx, float fy) {
        const float y = (fy - 3 * kCellH) / kCellH, x = (fx - 6 * kCellW) / (2 * kCellW);
        // Squaring y keeps the upper part dark for longer: halfway down, only a quarter of the
        // light colour is mixed in.
        Rgba c = mix(rgb255(30, 80, 170), rgb255(170, 214, 255), y * y);
        return mix(c, rgb255(230, 245, 255), 0.25f * bell(x) * y);
    });

    // Alpha: everything opaque but the coin's two faces.
    Canvas alpha(kAtlas, kAtlas, {0, 0, 0, 1});
    for (int q : {2, 3})
        alpha.paint(5 * kCellW, q * kCellH, 6 * kCellW, (q + 1) * kCellH, [=](float fx, float fy) {
            const float X = (fx - 5 * kCellW) / kCellW, Y = ((q + 1) * kCellH - fy) / kCellH;
            const float a = clamp01((0.47f - std::hypot(X - 0.5f, Y - 0.5f)) * kCellW);
            return Rgba{0, 0, 0, a};
        });
    for (int q : {2, 3})
        for (int y = q * kCellH; y < (q + 1) * kCellH; ++y)
            for (int x = 5 * kCellW; x < 6 * kCellW; ++x) {
                const float X = (x + 0.5f - 5 * kCellW) / kCellW, Y = ((q + 1) * kCellH - y - 0.5f) / kCellH;
                // Assigning the value directly makes it the final alpha, whatever the canvas held
                // before. The edge fades over 1/64 of the cell: r = 0.46 gives 0.64 and r = 0.47
                // gives 0. The radius and centre must match those of the coin drawing.
                alpha.at(x, y)[3] = clamp01((0.47f - std::hypot(X - 0.5f, Y - 0.5f)) * kCellW);
            }
    return save(dir + "/elem.bmp", EncodeBmp(atlas.rgb())) && save(dir + "/elema.bmp", EncodeBmp(alpha.alphaMask()));
}

// ---- loading bar, logos, folder marker

bool makeSmallPictures(const std::string& dir) {
    Canvas back(512, 32, rgb255(0, 0, 0));
    back.paint(0, 0, 512, 32, [](float, float fy) {
        const float y = fy / 32;
        Rgba c = mix(rgb255(4, 8, 20), rgb255(22, 34, 64), y);
        if (y > 0.9f) c = rgb255(90, 120, 180);
        return c;
    });
    Canvas fill(512, 32, rgb255(0, 0, 0));
    fill.paint(0, 0, 512, 32, [](float fx, float fy) {
        const float y = fy / 32;
        Rgba c = y < 0.45f ? mix(rgb255(200, 236, 255), rgb255(110, 190, 250), y / 0.45f)
                           : mix(rgb255(40, 130, 230), rgb255(16, 60, 150), (y - 0.45f) / 0.55f);
        // Diagonal stripes 12 pixels wide repeat every 32 pixels. As 512 is a multiple of 32, the
        // pattern meets itself at the left and right edges.
        const float stripe = std::fmod(fx + fy, 32.0f) < 12 ? 0.08f : 0.0f;
        return mix(c, rgb255(255, 255, 255), stripe);
    });

    // logo: a chip with a spade, on a transparent ground
    Canvas logo(128, 128, {0, 0, 0, 0});
    const float c = 64;
    // The layers go from the back forwards: a disc of radius 58, the coloured ring, an inner disc
    // of 37 and the spade. Changing the order would hide the smaller parts.
    logo.fill(0, 0, 128, 128, rgb255(150, 100, 20), [&](float x, float y) { return std::hypot(x - c, y - c) < 58; });
    logo.paint(0, 0, 128, 128, [&](float x, float y) {
        const float r = std::hypot(x - c, y - c), a = std::atan2(y - c, x - c);
        Rgba col = std::cos(6 * a) > 0 ? rgb255(245, 214, 120) : rgb255(200, 40, 40);
        // Full strength from radius 39 to 53, fading over one pixel at both sides; r = 38.5 gives
        // 0.5. The sign of cos(6a) splits the ring into twelve sectors of alternating colour.
        const float inRing = clamp01(54 - r) * clamp01(r - 38);
        return Rgba{col[0], col[1], col[2], inRing};
    });
    logo.fill(0, 0, 128, 128, rgb255(20, 24, 40), [&](float x, float y) { return std::hypot(x - c, y - c) < 37; });
    logo.fill(0, 0, 128, 128, rgb255(250, 246, 230), [&](float x, float y) {
        // One em is 52 pixels, and the logo's centre maps to (0.45, 0.38), about half the spade's
        // height. symbolDistance centres the spade on half of FontSymbolEm, so 0.45 has to agree
        // with that width.
        const float sx = (x - c) / 52 + 0.45f, sy = (c - y) / 52 + 0.38f;
        return symbolDistance(FontSymbol::Spade, sx, sy) < 0;
    });
    Canvas band(16, 64, rgb255(0, 0, 0));
    band.paint(0, 0, 16, 64, [](float, float fy) { return mix(rgb255(230, 240, 255), rgb255(50, 80, 150), fy / 64); });
    Canvas marker(8, 8, rgb255(40, 70, 130));

    RgbPicture logoRgb = logo.rgb();
    // The logo is the one picture here with a transparent ground, so it is saved as colour plus a
    // mask; the others are saved as colour alone.
    return save(dir + "/load0.jpg", EncodeJpeg(back.rgb(), 92)) && save(dir + "/load1.jpg", EncodeJpeg(fill.rgb(), 92)) &&
           save(dir + "/logo.bmp", EncodeBmp(logoRgb)) && save(dir + "/logoa.bmp", EncodeBmp(logo.alphaMask())) &&
           save(dir + "/logo2.bmp", EncodeBmp(band.rgb())) && save(dir + "/border.bmp", EncodeBmp(marker.rgb()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_framework_pics <folder>\n");
        // Exit code 2 means wrong usage; 1 means that the folder or a picture could not be made.
        return 2;
    }
    const std::string dir = argv[1];
    if (!MakeDirs(dir)) {
        std::fprintf(stderr, "make_framework_pics: cannot create %s\n", dir.c_str());
        return 1;
    }
    // The steps run in this order and stop at the first failure, so a failed run can leave part of
    // the set in the folder.
    bool ok = makeFontSheets(dir) && makeAtlas(dir) && makeSmallPictures(dir);
    return ok ? 0 : 1;
}
