// make_chip_pics: draws the chip, coin and button atlases for the three texture details
// into <bilder>/<d>/: chips.jpg / chipk.jpg (money chips 1, 5, 10, 25, 100: faces and
// edges), _echips.jpg / _echipk.jpg (the euro-cent coins) and chips2.jpg / chipk2.jpg
// (dealer, big blind and small blind buttons). Each atlas has one column per chip; a face
// is a disc filling its column, an edge a band that repeats in t once per chip.
// Faces are 256 x 64 at detail 1, doubled per detail; edges the same width, half as high.
// Usage: make_chip_pics <bilder folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/texture.h"
#include "platform/files.h"
#include "tools/picture_canvas.h"

using namespace hlc;
using namespace hlc::pics;

namespace {

constexpr float kPi = 3.14159265f;

// Seeded lattice hash: the same grain on every run.
float grain(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffff) / 65536.0f;
}

Rgba shadeBy(const Rgba& c, float k) { return {clamp01(c[0] * k), clamp01(c[1] * k), clamp01(c[2] * k), 1}; }

// Colour at a point of one column: (u, v) in [0, 1) inside the column, v the texture t.
using ColumnShader = std::function<Rgba(float u, float v)>;

// An atlas of `columns` side by side, 3 x 3 samples per pixel; row 0 is t = 0.
RgbPicture atlas(int w, int h, int columns, const std::vector<ColumnShader>& shaders, int seed) {
    RgbPicture p;
    p.width = w;
    p.height = h;
    p.rgb.resize(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum[3] = {0, 0, 0};
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    const float s = (x + (sx + 0.5f) / 3) / w, t = (y + (sy + 0.5f) / 3) / h;
                    const int col = std::min(static_cast<int>(s * columns), columns - 1);
                    const Rgba c = shaders[col](s * columns - col, t);
                    for (int i = 0; i < 3; ++i) sum[i] += c[i];
                }
            const float n = 1 + (grain(x, y, seed) - 0.5f) * 0.04f;
            for (int i = 0; i < 3; ++i)
                p.rgb[(std::size_t(y) * w + x) * 3 + i] =
                    static_cast<std::uint8_t>(std::lround(clamp01(sum[i] / 9 * n) * 255));
        }
    return p;
}

// ---- glyphs: strokes in a unit box (0, 0) bottom left, drawn centred at a disc point

struct Stroke {
    float ax, ay, bx, by;
};
using Glyph = std::vector<Stroke>;

Glyph polyline(const std::vector<float>& pts) {
    Glyph g;
    for (std::size_t i = 2; i + 1 < pts.size(); i += 2) g.push_back({pts[i - 2], pts[i - 1], pts[i], pts[i + 1]});
    return g;
}
Glyph join(Glyph a, const Glyph& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Half-round bulge from (x0, y0) to (x0, y1) reaching out to x0 + w.
Glyph bulge(float x0, float y0, float y1, float w) {
    std::vector<float> pts;
    for (int i = 0; i <= 10; ++i) {
        const float a = -kPi / 2 + kPi * i / 10;
        pts.push_back(x0 + w * std::cos(a));
        pts.push_back((y0 + y1) / 2 + (y1 - y0) / 2 * std::sin(a));
    }
    return polyline(pts);
}

Glyph glyphOf(char c) {
    switch (c) {
        case '0': return polyline({0, 0, 1, 0, 1, 1, 0, 1, 0, 0});
        case '1': return polyline({0.25f, 0.8f, 0.6f, 1, 0.6f, 0});
        case '2': return polyline({0, 1, 1, 1, 1, 0.5f, 0, 0.5f, 0, 0, 1, 0});
        case '5': return polyline({1, 1, 0, 1, 0, 0.5f, 1, 0.5f, 1, 0, 0, 0});
        case 'D': return join(polyline({0.45f, 1, 0, 1, 0, 0, 0.45f, 0}), bulge(0.45f, 0, 1, 0.55f));
        case 'B':
            return join(join(polyline({0.5f, 1, 0, 1, 0, 0, 0.5f, 0}), polyline({0, 0.5f, 0.5f, 0.5f})),
                        join(bulge(0.5f, 0.5f, 1, 0.45f), bulge(0.5f, 0, 0.5f, 0.5f)));
        case 'S': {
            std::vector<float> pts;
            for (int i = 0; i <= 12; ++i) {  // upper bow, from the top right round the left
                const float a = kPi * 0.15f + kPi * 1.35f * i / 12;
                pts.push_back(0.5f + 0.5f * std::cos(a));
                pts.push_back(0.75f + 0.25f * std::sin(a));
            }
            for (int i = 1; i <= 12; ++i) {  // lower bow, round the right to the bottom left
                const float a = kPi * 0.5f - kPi * 1.35f * i / 12;
                pts.push_back(0.5f + 0.5f * std::cos(a));
                pts.push_back(0.25f + 0.25f * std::sin(a));
            }
            return polyline(pts);
        }
        default: return {};
    }
}

// Distance from (x, y) to a text centred at the origin, glyph height `size`.
float textDistance(float x, float y, const std::string& text, float size) {
    const float gw = size * 0.6f, gap = size * 0.25f;
    const float total = text.size() * gw + (text.size() - 1) * gap;
    float d = 1e9f, left = -total / 2;
    for (char c : text) {
        for (const Stroke& s : glyphOf(c))
            d = std::min(d, sdSegment(x, y, left + s.ax * gw, -size / 2 + s.ay * size, left + s.bx * gw,
                                      -size / 2 + s.by * size));
        left += gw + gap;
    }
    return d;
}

// ---- faces: a disc in (x, y) = (2u - 1, 2v - 1); outside the disc the background

const Rgba kBackground = rgb255(40, 40, 40);

struct ChipLook {
    Rgba base;
    Rgba accent;  // spots on the rim and the inner ring
    std::string label;
    Rgba ink;
};

ColumnShader chipFace(const ChipLook& look) {
    return [look](float u, float v) {
        const float x = 2 * u - 1, y = 2 * v - 1, r = std::hypot(x, y);
        if (r > 0.99f) return kBackground;
        const float a = std::atan2(y, x);
        Rgba c = look.base;
        // six rim spots
        const float spot = std::fmod(a / (2 * kPi) * 6 + 6.25f, 1.0f);
        if (r > 0.72f && r < 0.97f && spot < 0.5f) c = look.accent;
        if (r > 0.6f && r < 0.66f) c = look.accent;                     // inner ring
        if (r < 0.6f) c = mix(look.base, rgb255(245, 242, 232), 0.75f);  // inlay
        if (r < 0.6f && textDistance(x, y, look.label, 0.55f) < 0.07f) c = look.ink;
        if (r > 0.95f) c = shadeBy(c, 0.75f);
        return c;
    };
}

// Edge band: the rim spots as stripes across the band, dark seams at t = 0 and 1.
ColumnShader chipEdge(const ChipLook& look) {
    return [look](float u, float v) {
        Rgba c = std::fmod(u * 8, 1.0f) < 0.4f ? look.accent : look.base;
        const float seam = std::min(v, 1 - v);
        if (seam < 0.12f) c = shadeBy(c, 0.55f + seam * 3);
        return c;
    };
}

struct CoinLook {
    Rgba metal;
    Rgba core;  // the middle of a two-metal coin (same as metal otherwise)
    std::string label;
};

ColumnShader coinFace(const CoinLook& look) {
    return [look](float u, float v) {
        const float x = 2 * u - 1, y = 2 * v - 1, r = std::hypot(x, y);
        if (r > 0.99f) return kBackground;
        Rgba c = r < 0.66f ? look.core : look.metal;
        const float light = 0.85f + 0.25f * (x - y) / 2;  // a bevel lit from the top left
        c = shadeBy(c, light);
        if (r > 0.88f) c = shadeBy(c, 1.15f - (r - 0.88f) * 3);  // raised rim
        if (textDistance(x, y + 0.05f, look.label, 0.5f) < 0.06f) c = shadeBy(c, 0.7f);
        // the stars of the common side, a ring of twelve dots
        const float a = std::atan2(y, x), dot = std::fmod(a / (2 * kPi) * 12 + 12.5f, 1.0f);
        if (std::fabs(r - 0.78f) < 0.04f && std::fabs(dot - 0.5f) < 0.15f) c = shadeBy(c, 0.75f);
        return c;
    };
}

// Coin edge: fine reeding across the band, darker seams where the coins meet.
ColumnShader coinEdge(const CoinLook& look) {
    return [look](float u, float v) {
        Rgba c = shadeBy(look.metal, 0.8f + 0.25f * std::sin(u * 2 * kPi * 40));
        const float seam = std::min(v, 1 - v);
        if (seam < 0.1f) c = shadeBy(c, 0.6f + seam * 4);
        return c;
    };
}

const std::vector<ChipLook> kChips = {
    {rgb255(236, 234, 226), rgb255(40, 70, 170), "1", rgb255(40, 70, 170)},
    {rgb255(190, 30, 35), rgb255(240, 240, 235), "5", rgb255(190, 30, 35)},
    {rgb255(35, 70, 170), rgb255(240, 240, 235), "10", rgb255(35, 70, 170)},
    {rgb255(30, 130, 60), rgb255(240, 240, 235), "25", rgb255(30, 130, 60)},
    {rgb255(30, 30, 32), rgb255(215, 175, 60), "100", rgb255(30, 30, 32)},
};
const std::vector<CoinLook> kCoins = {
    {rgb255(184, 110, 70), rgb255(184, 110, 70), "1"},   {rgb255(184, 110, 70), rgb255(184, 110, 70), "5"},
    {rgb255(212, 175, 80), rgb255(212, 175, 80), "10"},  {rgb255(212, 175, 80), rgb255(212, 175, 80), "2"},
    {rgb255(212, 180, 90), rgb255(190, 190, 195), "1"},
};
// By marker kind: dealer, big blind, small blind.
const std::vector<ChipLook> kButtons = {
    {rgb255(245, 245, 240), rgb255(30, 30, 30), "D", rgb255(20, 20, 20)},
    {rgb255(230, 190, 40), rgb255(30, 30, 30), "BB", rgb255(20, 20, 20)},
    {rgb255(80, 150, 220), rgb255(30, 30, 30), "SB", rgb255(20, 20, 20)},
};

bool save(const std::string& path, const RgbPicture& pic) {
    if (!WriteWholeFile(path, EncodeJpeg(pic, 92))) {
        std::fprintf(stderr, "make_chip_pics: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

template <typename Look>
bool makePair(const std::string& dir, int d, const char* face, const char* edge, const std::vector<Look>& looks,
              ColumnShader (*faceOf)(const Look&), ColumnShader (*edgeOf)(const Look&), int seed) {
    const int w = 128 << d, h = 32 << d;
    std::vector<ColumnShader> faces, edges;
    for (const Look& l : looks) {
        faces.push_back(faceOf(l));
        edges.push_back(edgeOf(l));
    }
    const int columns = static_cast<int>(looks.size());
    return save(dir + "/" + face, atlas(w, h, columns, faces, seed)) &&
           save(dir + "/" + edge, atlas(w, h / 2, columns, edges, seed + 1));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_chip_pics <bilder folder>\n");
        return 2;
    }
    for (int d = 1; d <= 3; ++d) {
        const std::string dir = std::string(argv[1]) + "/" + std::to_string(d);
        if (!MakeDirs(dir)) {
            std::fprintf(stderr, "make_chip_pics: cannot create %s\n", dir.c_str());
            return 1;
        }
        if (!makePair(dir, d, "chips.jpg", "chipk.jpg", kChips, chipFace, chipEdge, 11) ||
            !makePair(dir, d, "_echips.jpg", "_echipk.jpg", kCoins, coinFace, coinEdge, 23) ||
            !makePair(dir, d, "chips2.jpg", "chipk2.jpg", kButtons, chipFace, chipEdge, 37))
            return 1;
    }
    return 0;
}
