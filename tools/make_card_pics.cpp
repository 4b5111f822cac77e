// make_card_pics: draws the card sheets for the three texture details into <d>/: the
// face sheets kb0 (French faces, German court letters) and kb1 (English faces), the
// cards two to six kbp, the poker jack and queen qj, the backs h0..h2, their reflection
// backs hr0..hr2 and the plain face s0. Pips, indices and court figures are vector
// shapes sampled 4 x 4 per pixel; cells are 64 x 128, 128 x 256 and 256 x 512.
// Usage: make_card_pics <bilder folder>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "framework/texture.h"
#include "platform/files.h"
#include "tools/picture_canvas.h"

using namespace hlc;
using namespace hlc::pics;

namespace {

// Card units: the drawing stretches every picture to 178 x 290, so shapes are drawn in
// that frame (y down) and scaled to the cell.
constexpr float kCardW = 178, kCardH = 290;

// The numbers decide the place on the sheets: column 0 holds suit 4 and column 3 suit 1. They also
// pick the robe colours in court(), so renumbering changes the pictures as well as their order.
enum Suit { kClub = 1, kSpade = 2, kHeart = 3, kDiamond = 4 };
bool redSuit(int s) { return s == kHeart || s == kDiamond; }

const Rgba kPaper = rgb255(250, 248, 240);
const Rgba kRed = rgb255(200, 20, 30);
const Rgba kBlack = rgb255(20, 20, 25);
const Rgba kGold = rgb255(230, 180, 40);
const Rgba kSkin = rgb255(245, 210, 175);
const Rgba kBlue = rgb255(30, 60, 160);
const Rgba kGreen = rgb255(30, 120, 60);

// One cell of a sheet being drawn.
struct Cell {
    Canvas& cv;
    // The cell's top left corner on the sheet and its size, all in pixels.
    int ox, oy, w, h;
    // Pixels per card unit, separate for each axis. A 64 x 128 cell gives about 0.36 across and
    // 0.44 down, so a circle is squeezed in the cell and comes out round once the picture is
    // stretched to 178 x 290.
    float sx() const { return w / kCardW; }
    float sy() const { return h / kCardH; }
    // Fills the card-unit box with colour where inside(x, y) holds (card units).
    template <typename F>
    void fill(float x0, float y0, float x1, float y1, const Rgba& colour, F inside) {
        const float a = sx(), b = sy();
        // The box is rounded outwards and widened by one pixel on each side, so that partly
        // covered edge pixels are sampled too. It only limits which pixels are tried; the shape
        // itself has to come from inside.
        cv.fill(ox + int(std::floor(x0 * a)) - 1, oy + int(std::floor(y0 * b)) - 1, ox + int(std::ceil(x1 * a)) + 1,
                oy + int(std::ceil(y1 * b)) + 1, colour,
                [&](float px, float py) { return inside((px - ox) / a, (py - oy) / b); });
    }
    // The same shape and its copy turned by 180 degrees about the card's centre.
    template <typename F>
    void fillBoth(float x0, float y0, float x1, float y1, const Rgba& colour, F inside) {
        fill(x0, y0, x1, y1, colour, inside);
        // Turning swaps the box's corners: 112..126 by 52..142 becomes 52..66 by 148..238. The
        // point is turned back before the test, so inside only ever has to describe the upper
        // shape.
        fill(kCardW - x1, kCardH - y1, kCardW - x0, kCardH - y0, colour,
             [&](float x, float y) { return inside(kCardW - x, kCardH - y); });
    }
};

// ---- suit pips in a local frame: y up, the pip within -1..1

bool inTriangle(float x, float y, std::vector<float> v) { return sdPolygon(x, y, v) < 0; }

// Each suit is a union of simple shapes, where a negative distance means inside. Overlaps do no
// harm, since the parts are joined by "or" and painted in one fill.
bool suitShape(int suit, float x, float y) {
    switch (suit) {
        case kDiamond:
            return std::fabs(x) / 0.72f + std::fabs(y) <= 1;
        case kHeart:
            return sdCircle(x, y, -0.45f, 0.32f, 0.47f) < 0 || sdCircle(x, y, 0.45f, 0.32f, 0.47f) < 0 ||
                   inTriangle(x, y, {-0.9f, 0.2f, 0.9f, 0.2f, 0, -0.95f});
        case kSpade:
            // Two lobes, the point above them, and a last triangle for the stem.
            return sdCircle(x, y, -0.44f, -0.12f, 0.44f) < 0 || sdCircle(x, y, 0.44f, -0.12f, 0.44f) < 0 ||
                   inTriangle(x, y, {-0.86f, -0.02f, 0.86f, -0.02f, 0, 1.0f}) ||
                   inTriangle(x, y, {0, -0.2f, -0.3f, -1.0f, 0.3f, -1.0f});
        default:  // club
            // Three leaves, then a small circle that closes the gap between them, then the stem.
            // Any suit number not named above also ends here.
            return sdCircle(x, y, 0, 0.5f, 0.37f) < 0 || sdCircle(x, y, -0.46f, -0.1f, 0.37f) < 0 ||
                   sdCircle(x, y, 0.46f, -0.1f, 0.37f) < 0 || sdCircle(x, y, 0, 0.12f, 0.22f) < 0 ||
                   inTriangle(x, y, {0, 0.1f, -0.28f, -1.0f, 0.28f, -1.0f});
    }
}

// A pip of half-size r at (cx, cy); flip turns it upside down.
void pip(Cell& c, int suit, float cx, float cy, float r, bool flip, const Rgba& col) {
    c.fill(cx - r, cy - r, cx + r, cy + r, col, [=](float x, float y) {
        // Card units run downwards but the pip's own frame runs upwards, hence the minus on y.
        // Negating both axes for flip is a half turn, not a mirror image.
        float lx = (x - cx) / r, ly = -(y - cy) / r;
        if (flip) lx = -lx, ly = -ly;
        return suitShape(suit, lx, ly);
    });
}

// ---- stroke letters in a 1 x 1.4 box, y up

using Strokes = std::vector<std::vector<float>>;

// The loop includes i = n, so the last point meets the first and the outline closes. The result is
// a single stroke of x, y pairs.
Strokes ellipse(float cx, float cy, float rx, float ry, int n = 14) {
    std::vector<float> v;
    for (int i = 0; i <= n; ++i) {
        const float a = 6.2831853f * i / n;
        v.push_back(cx + rx * std::cos(a));
        v.push_back(cy + ry * std::sin(a));
    }
    return {v};
}

// Each inner list is one pen stroke, a run of x, y pairs joined by straight lines. An unknown
// character gives no strokes and therefore draws nothing, though text() still leaves its space.
Strokes glyph(char ch) {
    switch (ch) {
        case 'A': return {{0, 0, 0.5f, 1.4f, 1, 0}, {0.22f, 0.55f, 0.78f, 0.55f}};
        case 'K': return {{0, 0, 0, 1.4f}, {1, 1.4f, 0, 0.55f}, {0.32f, 0.82f, 1, 0}};
        case 'B': return {{0, 0, 0, 1.4f, 0.68f, 1.4f, 0.9f, 1.25f, 0.9f, 0.92f, 0.68f, 0.76f, 0, 0.76f},
                          {0.68f, 0.76f, 1, 0.55f, 1, 0.2f, 0.75f, 0, 0, 0}};
        case 'D': return {{0, 0, 0, 1.4f, 0.55f, 1.4f, 0.9f, 1.15f, 1, 0.7f, 0.9f, 0.25f, 0.55f, 0, 0, 0}};
        case 'J': return {{0.35f, 1.4f, 1, 1.4f}, {0.8f, 1.4f, 0.8f, 0.35f, 0.62f, 0.05f, 0.38f, 0, 0.12f, 0.08f, 0, 0.35f}};
        case 'Q': {
            Strokes s = ellipse(0.5f, 0.72f, 0.5f, 0.68f);
            s.push_back({0.55f, 0.35f, 1, -0.05f});
            return s;
        }
        case '0': return ellipse(0.5f, 0.7f, 0.46f, 0.7f);
        case '1': return {{0.1f, 1.05f, 0.55f, 1.4f, 0.55f, 0}};
        case '2': return {{0, 1.1f, 0.2f, 1.35f, 0.5f, 1.4f, 0.8f, 1.35f, 1, 1.1f, 0.95f, 0.85f, 0, 0, 1, 0}};
        case '3': return {{0, 1.3f, 0.4f, 1.4f, 0.85f, 1.3f, 0.95f, 1.05f, 0.75f, 0.8f, 0.35f, 0.76f},
                          {0.75f, 0.8f, 1, 0.5f, 0.95f, 0.15f, 0.55f, 0, 0, 0.1f}};
        case '4': return {{0.75f, 0, 0.75f, 1.4f, 0, 0.45f, 1, 0.45f}};
        case '5': return {{0.95f, 1.4f, 0.1f, 1.4f, 0.05f, 0.8f, 0.5f, 0.88f, 0.9f, 0.7f, 1, 0.4f, 0.85f, 0.1f, 0.5f, 0, 0, 0.1f}};
        case '6': return {{0.9f, 1.3f, 0.5f, 1.4f, 0.15f, 1.2f, 0, 0.7f, 0.05f, 0.25f, 0.4f, 0, 0.75f, 0.05f, 1, 0.35f,
                           0.9f, 0.7f, 0.5f, 0.82f, 0.1f, 0.62f}};
        case '9': {
            Strokes s = glyph('6');
            // A 9 is the 6 turned by 180 degrees about the middle of the box (0.5, 0.7): the point
            // (0.9, 1.3) lands on (0.1, 0.1).
            for (auto& line : s)
                for (std::size_t i = 0; i < line.size(); i += 2) line[i] = 1 - line[i], line[i + 1] = 1.4f - line[i + 1];
            return s;
        }
        case '7': return {{0, 1.4f, 1, 1.4f, 0.35f, 0}};
        case '8': {
            Strokes s = ellipse(0.5f, 1.06f, 0.36f, 0.33f);
            Strokes low = ellipse(0.5f, 0.38f, 0.46f, 0.39f);
            s.push_back(low[0]);
            return s;
        }
        default: return {};
    }
}

// Stepping by one pair makes neighbouring segments share a point. With no segment at all the
// distance stays at 1e9, which no stroke width reaches.
float strokeDistance(const Strokes& s, float x, float y) {
    float d = 1e9f;
    for (const auto& line : s)
        for (std::size_t i = 0; i + 3 < line.size(); i += 2)
            d = std::min(d, sdSegment(x, y, line[i], line[i + 1], line[i + 2], line[i + 3]));
    return d;
}

// Text with letters h card units high, its top left at (x, y).
void text(Cell& c, const std::string& t, float x, float y, float h, const Rgba& col, bool both) {
    // Longer texts use narrower letters. At h = 30 the scale s is about 21.4; a lone letter is
    // that wide, while each digit of "10" is about 13.3 wide and starts 18 after the one before.
    const float s = h / 1.4f, w = t.size() > 1 ? 0.62f * s : s;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const Strokes g = glyph(t[i]);
        const float gx = x + i * (w + 0.22f * s), th = 0.15f;
        const auto inside = [=](float px, float py) {
            const float lx = (px - gx) / w, ly = (y + h - py) / s;
            // Distances are taken in the letter's own box, so the strokes scale with the letter:
            // th = 0.15 at h = 30 is about 3.2 card units up and down, but only 2 sideways in a
            // narrowed "10".
            return strokeDistance(g, lx, ly) * s < th * s;
        };
        if (both)
            c.fillBoth(gx - 3, y - 3, gx + w + 3, y + h + 3, col, inside);
        else
            c.fill(gx - 3, y - 3, gx + w + 3, y + h + 3, col, inside);
    }
}

// The card's paper with a thin edge line.
void paper(Cell& c, const Rgba& edge) {
    // This covers the whole cell, so it has to be the first thing drawn on a face.
    c.fill(0, 0, kCardW, kCardH, kPaper, [](float, float) { return true; });
    c.fill(0, 0, kCardW, kCardH, edge, [](float x, float y) {
        return sdBox(x, y, kCardW / 2, kCardH / 2, kCardW / 2 - 4, kCardH / 2 - 4, 10) > -2.5f &&
               sdBox(x, y, kCardW / 2, kCardH / 2, kCardW / 2 - 4, kCardH / 2 - 4, 10) < 0;
    });
}

// Corner index: the rank and a small pip at the top left and turned at the bottom right.
void cornerIndex(Cell& c, int suit, const std::string& rank, const Rgba& col) {
    // The two starts keep either rank centred over the pip at x = 23: a letter covers 12 to about
    // 33, "10" covers 8 to about 39.
    const float h = 30, x = rank.size() > 1 ? 8 : 12;
    text(c, rank, x, 14, h, col, true);
    pip(c, suit, 23, 62, 11, false, col);
    pip(c, suit, kCardW - 23, kCardH - 62, 11, true, col);
}

// Pip places of the cards 2 to 10 (card units; lower half drawn upside down).
std::vector<std::pair<float, float>> pipPlaces(int n) {
    const float l = 58, m = 89, r = 120, t = 62, b = 228, c = 145;
    // Rows at one and two thirds of the way from 62 to 228, about 117 and 173, for the columns of
    // four pips on the nine and ten.
    const float q1 = t + (b - t) / 3, q3 = b - (b - t) / 3;
    std::vector<std::pair<float, float>> p;
    auto add = [&](float x, float y) { p.push_back({x, y}); };
    switch (n) {
        case 2: add(m, t), add(m, b); break;
        case 3: add(m, t), add(m, c), add(m, b); break;
        case 4: add(l, t), add(r, t), add(l, b), add(r, b); break;
        case 5: add(l, t), add(r, t), add(m, c), add(l, b), add(r, b); break;
        case 6: add(l, t), add(r, t), add(l, c), add(r, c), add(l, b), add(r, b); break;
        case 7: add(l, t), add(r, t), add(m, (t + c) / 2), add(l, c), add(r, c), add(l, b), add(r, b); break;
        case 8:
            add(l, t), add(r, t), add(m, (t + c) / 2), add(l, c), add(r, c), add(m, (c + b) / 2), add(l, b), add(r, b);
            break;
        case 9: add(l, t), add(r, t), add(l, q1), add(r, q1), add(m, c), add(l, q3), add(r, q3), add(l, b), add(r, b); break;
        // The ten, and also any number not named above. Its two middle pips lie halfway between
        // the outer rows, at about 90 and 200.
        default:
            add(l, t), add(r, t), add(m, (t + q1) / 2), add(l, q1), add(r, q1), add(l, q3), add(r, q3),
                add(m, (q3 + b) / 2), add(l, b), add(r, b);
            break;
    }
    return p;
}

// The style selects the court letters, the edge and frame colours and the robes. kPoker differs
// from kFrench only in the letters J and Q and in the robe colour.
enum Style { kFrench, kEnglish, kPoker };

// A court figure in its frame: the upper half drawn, the lower half its turned copy.
void court(Cell& c, int suit, int rank /* 11 jack, 12 queen, 13 king */, Style style) {
    const Rgba suitCol = redSuit(suit) ? kRed : kBlack;
    const Rgba frame = style == kEnglish ? kBlue : suitCol;
    c.fill(34, 40, 144, 250, frame, [](float x, float y) {
        const float d = sdBox(x, y, 89, 145, 54, 104, 4);
        return d < 0 && d > -2;
    });
    c.fill(36, 144, 142, 146, frame, [](float, float) { return true; });
    // robe and the colours of the figure: by suit and style, so every figure differs
    const Rgba robes[4] = {kBlue, kGreen, kRed, rgb255(120, 40, 140)};
    // The style shifts the choice by 0, 2 or 1, so one suit gets a different robe in each style:
    // the spades (2) wear red as French, blue as English and violet as poker cards.
    const Rgba robe = robes[(suit + (style == kEnglish ? 2 : 0) + (style == kPoker ? 1 : 0)) % 4];
    const Rgba trim = style == kEnglish ? kBlack : kGold;
    // From here on later shapes cover earlier ones: robe, collar, veil, head, eyes, then what
    // belongs to the rank. The shapes stay above y = 145, so the turned copy does not run into the
    // upper half.
    c.fillBoth(48, 96, 130, 143, robe, [](float x, float y) {
        return inTriangle(x, y, {52, 143, 126, 143, 112, 100, 66, 100});
    });
    c.fillBoth(60, 98, 118, 112, trim, [](float x, float y) {
        return inTriangle(x, y, {64, 110, 114, 110, 110, 100, 68, 100});
    });
    if (rank == 12)  // the queen's veil behind the head
        c.fillBoth(66, 56, 112, 104, style == kEnglish ? kGold : robes[(suit + 1) % 4], [](float x, float y) {
            return inTriangle(x, y, {70, 102, 74, 66, 89, 57, 104, 66, 108, 102});
        });
    c.fillBoth(73, 66, 105, 98, kSkin, [](float x, float y) { return sdCircle(x, y, 89, 82, 14) < 0; });
    c.fillBoth(80, 76, 98, 82, kBlack, [](float x, float y) {
        return sdCircle(x, y, 84, 79, 1.8f) < 0 || sdCircle(x, y, 94, 79, 1.8f) < 0;
    });
    if (rank == 13) {
        c.fillBoth(68, 46, 110, 72, kGold, [](float x, float y) {
            // Despite its name inTriangle takes a polygon with any number of corners; these seven
            // make a crown with three points.
            return inTriangle(x, y, {72, 71, 106, 71, 108, 50, 98, 61, 89, 46, 80, 61, 70, 50});
        });
        c.fillBoth(76, 86, 102, 106, rgb255(120, 90, 60), [](float x, float y) {
            return inTriangle(x, y, {77, 88, 101, 88, 89, 105});
        });
        c.fillBoth(112, 52, 126, 142, trim, [](float x, float y) { return sdSegment(x, y, 122, 140, 116, 58) < 2.2f; });
    } else if (rank == 12) {
        c.fillBoth(76, 56, 102, 70, kGold, [](float x, float y) {
            return sdBox(x, y, 89, 66, 12, 3, 1) < 0 || sdCircle(x, y, 80, 61, 3) < 0 || sdCircle(x, y, 89, 59, 3.5f) < 0 ||
                   sdCircle(x, y, 98, 61, 3) < 0;
        });
        c.fillBoth(52, 108, 70, 128, kRed, [](float x, float y) { return sdCircle(x, y, 61, 118, 6) < 0; });
    } else {
        // The hat is offset by 3 where the robe is offset by 0, 1 or 2, so the two never share a
        // colour.
        c.fillBoth(68, 56, 112, 74, robes[(suit + 3) % 4], [](float x, float y) {
            return inTriangle(x, y, {72, 73, 106, 73, 110, 64, 89, 58, 70, 66});
        });
        c.fillBoth(100, 44, 122, 66, trim, [](float x, float y) { return sdSegment(x, y, 104, 62, 118, 47) < 2.0f; });
    }
    pip(c, suit, 48, 56, 9, false, suitCol);
    pip(c, suit, kCardW - 48, kCardH - 56, 9, true, suitCol);
}

// The rank shown by the card-game value (1 = 7 .. 8 = ace, 9..13 = 2..6).
int rankOf(int value) {
    // Indexed by the game's value, with entry 0 as filler: value 6 is the king (13), 7 the ten and
    // 8 the ace (14). There is no range check, so callers must stay within the table.
    static const int ranks[14] = {0, 7, 8, 9, 11, 12, 13, 10, 14, 2, 3, 4, 5, 6};
    return ranks[value];
}

std::string rankText(int rank, Style style) {
    switch (rank) {
        case 11: return style == kFrench ? "B" : "J";
        case 12: return style == kFrench ? "D" : "Q";
        case 13: return "K";
        case 14: return "A";
        default: return std::to_string(rank);
    }
}

void face(Cell& c, int suit, int value, Style style) {
    const int rank = rankOf(value);
    const Rgba col = redSuit(suit) ? kRed : kBlack;
    paper(c, style == kEnglish ? kBlue : rgb255(120, 120, 120));
    cornerIndex(c, suit, rankText(rank, style), col);
    // Ranks 11 to 13 are the court cards and 14 is the ace; everything else is laid out with pips.
    if (rank >= 11 && rank <= 13) {
        court(c, suit, rank, style);
    } else if (rank == 14) {
        pip(c, suit, 89, 145, style == kEnglish ? 44 : 36, false, col);
        if (style == kEnglish)
            c.fill(30, 86, 148, 204, kBlue, [](float x, float y) {
                const float d = sdCircle(x, y, 89, 145, 56);
                return d < 0 && d > -2.5f;
            });
    } else {
        // The middle row at 145 stays upright, and the rows below it, such as 173 and 228, are
        // turned upside down.
        for (auto [x, y] : pipPlaces(rank)) pip(c, suit, x, y, 17, y > 146, col);
    }
}

// Backs: three styles; the reflection backs are darker and calmer.
void back(Cell& c, int style, bool reflection) {
    // The three worker threads share this table. The language initialises a local static only
    // once, even when they arrive together, and afterwards it is only read. A style outside 0 to 2
    // would read past its end.
    static const Rgba base[3] = {rgb255(30, 60, 150), rgb255(160, 25, 35), rgb255(25, 110, 60)};
    Rgba b = base[style];
    // Mixed from the base colour before the next line darkens it. In the other order the pattern
    // on the reflection backs would come out darker too.
    Rgba hi = mix(b, rgb255(255, 255, 255), reflection ? 0.2f : 0.45f);
    if (reflection) b = mix(b, rgb255(0, 0, 0), 0.35f);
    c.fill(0, 0, kCardW, kCardH, kPaper, [](float, float) { return true; });
    c.fill(10, 10, kCardW - 10, kCardH - 10, b, [](float x, float y) {
        return sdBox(x, y, kCardW / 2, kCardH / 2, kCardW / 2 - 12, kCardH / 2 - 12, 6) < 0;
    });
    c.fill(12, 12, kCardW - 12, kCardH - 12, hi, [style, reflection](float x, float y) {
        // The coloured field is inset by 12 and the pattern by 16, which leaves a plain rim 4
        // units wide around the pattern.
        if (sdBox(x, y, kCardW / 2, kCardH / 2, kCardW / 2 - 16, kCardH / 2 - 16, 4) > 0) return false;
        const float u = x - kCardW / 2, v = y - kCardH / 2;
        const float period = reflection ? 28.0f : 16.0f;
        if (style == 0) {  // a lattice of diamonds
            // The absolute values make the lattice symmetric about the centre. Because 1000 leaves
            // 8 over for a period of 16 and 20 over for 28, the first line starts 8 units from the
            // centre diagonal in both cases.
            const float a = std::fmod(std::fabs(u + v) + 1000, period), d = std::fmod(std::fabs(u - v) + 1000, period);
            return a < 2.2f || d < 2.2f;
        }
        if (style == 1) {  // rings about the centre
            // Scaling v by 0.8 makes the rings a quarter taller than wide, closer to the shape of
            // the card.
            const float r = std::hypot(u, v * 0.8f);
            return std::fmod(r, period) < 3.0f;
        }
        // fmod keeps the sign of a negative number, and u and v are negative left of and above the
        // centre. Adding 1000 keeps both remainders positive, so the squares continue evenly
        // across the middle.
        const float a = std::fmod(u + 1000, period), d = std::fmod(v + 1000, period);  // a chequer of squares
        // A square is filled where exactly one of the two halves matches, which gives the chequer.
        // The last test leaves a gap of 1.5 units at the left of each square.
        return (a < period / 2) != (d < period / 2) && std::fmod(a, period / 2) > 1.5f;
    });
}

bool save(const std::string& path, const Canvas& cv) {
    const auto bytes = EncodeJpeg(cv.rgb(), 92);
    // An empty result from the encoder counts as a failure and is not written to the disk.
    if (bytes.empty() || !WriteWholeFile(path, bytes)) {
        std::fprintf(stderr, "make_card_pics: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// A sheet of cols x rows cells; draw(cell, column, row).
template <typename F>
bool sheet(const std::string& path, int cw, int ch, int cols, int rows, F draw) {
    Canvas cv(cw * cols, ch * rows, kPaper);
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col) {
            // The cell only refers to the canvas, which collects all cells and is encoded once at
            // the end.
            Cell c{cv, col * cw, r * ch, cw, ch};
            draw(c, col, r);
        }
    return save(path, cv);
}

bool makeDetail(const std::string& base, int d) {
    // Both sides double with each detail. At detail 3 a cell is 256 x 512, so a kb sheet of 4 x 8
    // cells measures 1024 x 4096.
    const int cw = 32 << d, ch = 64 << d;
    const std::string dir = base + "/" + std::to_string(d);
    if (!MakeDirs(dir)) return false;
    // Every step below starts with "ok &&", so after the first failure no further sheet of this
    // detail is drawn.
    bool ok = true;
    for (int n = 0; n <= 1; ++n)
        ok = ok && sheet(dir + "/kb" + std::to_string(n) + ".jpg", cw, ch, 4, 8, [n](Cell& c, int col, int r) {
                 // Counting down puts diamonds in the left column and clubs in the right one, with
                 // value 8, the ace, in the top row and value 1, the seven, at the bottom.
                 face(c, 4 - col, 8 - r, n == 0 ? kFrench : kEnglish);
             });
    // Rows 0 to 4 are the values 13 down to 9, that is the six at the top and the two at the
    // bottom.
    ok = ok && sheet(dir + "/kbp.jpg", cw, ch, 4, 5, [](Cell& c, int col, int r) { face(c, 4 - col, 13 - r, kFrench); });
    // Row 0 is value 5, the queen, and row 1 is value 4, the jack.
    ok = ok && sheet(dir + "/qj.jpg", cw, ch, 4, 2, [](Cell& c, int col, int r) { face(c, 4 - col, 5 - r, kPoker); });
    for (int k = 0; k < 3; ++k) {
        ok = ok && sheet(dir + "/h" + std::to_string(k) + ".jpg", cw, ch, 1, 1, [k](Cell& c, int, int) { back(c, k, false); });
        ok = ok && sheet(dir + "/hr" + std::to_string(k) + ".jpg", cw, ch, 1, 1, [k](Cell& c, int, int) { back(c, k, true); });
    }
    ok = ok && sheet(dir + "/s0.jpg", cw, ch, 1, 1, [](Cell& c, int, int) { paper(c, rgb255(160, 160, 160)); });
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_card_pics <bilder folder>\n");
        return 2;
    }
    const std::string base = argv[1];
    // Each worker writes only its own element, so no lock is needed. Entry 0 is unused because the
    // details count from 1.
    bool ok[4] = {true, true, true, true};
    std::vector<std::thread> workers;
    // d is captured by value because the loop changes it while the workers run; base and ok may be
    // references because both outlive the join.
    for (int d = 1; d <= 3; ++d) workers.emplace_back([&, d] { ok[d] = makeDetail(base, d); });
    // The results may only be read after every worker has been joined. One failed detail does not
    // stop the others, but it does make the exit code 1.
    for (auto& w : workers) w.join();
    return ok[1] && ok[2] && ok[3] ? 0 : 1;
}
