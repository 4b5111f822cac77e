// make_scene_pics: draws the rooms and tables of the nine environments for the three
// texture details (<d>/env<N>/ with param.txt and the JPEGs), the title background
// back.bmp and the plates' out sign eye.bmp with its mask eyea.bmp.
// Usage: make_scene_pics <bilder folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/texture.h"
#include "platform/files.h"
#include "tools/picture_canvas.h"

using namespace hlc;
using namespace hlc::pics;

namespace {

constexpr float kPi = 3.14159265f;

// An empty buffer is refused before anything is written, so a picture whose encoding gave nothing
// fails the run instead of leaving an empty file.
bool save(const std::string& path, const Bytes& data) {
    if (data.empty() || !WriteWholeFile(path, data)) {
        std::fprintf(stderr, "make_scene_pics: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// ---- seeded, tileable noise (a hash of the lattice point: the same bytes on every run)

float hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflowing products
    // are well defined here.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return (h & 0xffffff) / 16777216.0f;
}

// Value noise over the unit square with `freq` cells per side, wrapping at the edges.
float vnoise(float u, float v, int freq, int seed) {
    const float x = u * freq, y = v * freq;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // The smoothstep weights have zero slope at the cell borders; plain linear weights would show
    // the lattice as creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // The remainder is taken twice because % keeps the sign of its left operand: with freq 4, i =
    // -1 gives -1, then 3. Point freq becomes point 0, which joins the right edge to the left, and
    // coordinates beyond 1 simply wrap.
    const auto at = [&](int i, int j) { return hash(((i % freq) + freq) % freq, ((j % freq) + freq) % freq, seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Sums octaves of vnoise, each with twice the cells and half the weight of the one before. freq <<
// o stays a whole number, so the sum tiles like its parts. Dividing by norm (0.875 for three
// octaves) brings it back to 0..1; octaves must be at least 1, or this is 0 / 0.
float fbm(float u, float v, int freq, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * vnoise(u, v, freq << o, seed + o * 17);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

using Colour = Rgba;
Colour rgb(int r, int g, int b) { return rgb255(r, g, b); }
// May go above 1 when k does; draw clamps the final colour. Alpha is set to 1 whatever c had.
Colour scale(const Colour& c, float k) { return {c[0] * k, c[1] * k, c[2] * k, 1}; }

// ---- pictures drawn at full size, halved for the lower details

struct Image {
    int w = 0, h = 0;
    std::vector<float> px;  // rgb, row 0 is texture t = 0 (the picture's bottom row)
};

using Shader = std::function<Colour(float u, float v)>;

// Calls the shader once per pixel, row by row from the bottom of the picture.
Image draw(int w, int h, const Shader& f) {
    Image im{w, h, std::vector<float>(std::size_t(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, so a shader's
            // int(v * rows) stays below rows.
            const Colour c = f((x + 0.5f) / w, (y + 0.5f) / h);
            float* p = &im.px[(std::size_t(y) * w + x) * 3];
            // picture relies on this clamp: a value above 1 would not fit its bytes.
            for (int i = 0; i < 3; ++i) p[i] = clamp01(c[i]);
        }
    return im;
}

// Averages each 2 x 2 block into one pixel. With an odd width or height the last column or row
// would be dropped, so the sizes should be even.
Image halve(const Image& a) {
    Image b{a.w / 2, a.h / 2, std::vector<float>(std::size_t(a.w / 2) * (a.h / 2) * 3)};
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
            for (int i = 0; i < 3; ++i) {
                const auto at = [&](int xx, int yy) { return a.px[(std::size_t(yy) * a.w + xx) * 3 + i]; };
                b.px[(std::size_t(y) * b.w + x) * 3 + i] =
                    (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) / 4;
            }
    return b;
}

RgbPicture picture(const Image& im) {
    RgbPicture p;
    p.width = im.w;
    p.height = im.h;
    p.rgb.resize(im.px.size());
    for (std::size_t i = 0; i < im.px.size(); ++i) p.rgb[i] = static_cast<std::uint8_t>(std::lround(im.px[i] * 255));
    return p;
}

// ---- materials (u, v in [0, 1), tileable)

Shader wood(Colour light, Colour dark, float rings, int seed) {
    // Captured by value, because the returned shader outlives this call and its parameters.
    return [=](float u, float v) {
        const float warp = fbm(u, v, 4, 4, seed) * 3;
        // The sine repeats rings times over v, so a whole number of rings is needed for the top
        // edge to meet the bottom; warp bends the lines by up to three periods.
        const float t = 0.5f + 0.5f * std::sin((v * rings + warp) * 2 * kPi);
        const float grain = fbm(u, v, 32, 2, seed + 5) * 0.25f;
        return mix(light, dark, clamp01(t * t * 0.8f + grain));
    };
}

Shader planks(Colour light, Colour dark, int rows, int seed) {
    return [=](float u, float v) {
        const int row = static_cast<int>(v * rows);
        // Each row is shifted by its own amount, so the board ends do not line up from row to row.
        const float off = hash(row, 0, seed);
        const float pu = std::fmod(u + off, 1.0f);
        // pu * 2 truncates to 0 or 1: a row holds two boards, each with its own tint between 0.85
        // and 1.15.
        const float tint = 0.85f + 0.3f * hash(row, static_cast<int>(pu * 2), seed + 3);
        // Adding the row to the seed gives every row a different grain.
        Colour c = scale(wood(light, dark, 3, seed + row)(pu, v), tint);
        const float fv = v * rows - row;
        const float seam = smooth(0.0f, 0.06f, fv) * smooth(0.0f, 0.06f, 1 - fv) *
                           smooth(0.0f, 0.004f, std::fabs(std::fmod(pu * 2, 1.0f) - 0.5f) - 0.49f + 0.004f);
        return scale(c, 0.55f + 0.45f * seam);
    };
}

Shader marble(Colour base, Colour vein, int seed) {
    return [=](float u, float v) {
        const float n = fbm(u, v, 4, 5, seed);
        // The veins lie where the sine crosses zero, and the noise bends them by up to 9 radians.
        // Two whole turns along u and along v keep the pattern tileable.
        const float s = std::fabs(std::sin((u + v) * 2 * kPi * 2 + n * 9));
        // The sixth power keeps the veins thin: s = 0 gives a vein share of 0.9, s = 0.5 only
        // about 0.014, before the small noise term.
        return mix(base, vein, std::pow(1 - s, 6.0f) * 0.9f + (n - 0.5f) * 0.2f);
    };
}

Shader tiles(Colour a, Colour b, Colour grout, int count, int seed) {
    return [=](float u, float v) {
        const int i = static_cast<int>(u * count), j = static_cast<int>(v * count);
        const float fu = u * count - i, fv = v * count - j;
        // The chequer goes on across the picture's edges only if count is even; with an odd count
        // two tiles of one colour would meet there.
        Colour c = ((i + j) % 2 == 0) ? a : b;
        c = scale(c, 0.9f + 0.2f * fbm(u, v, 16, 3, seed));
        // Distance to the nearest side in tile widths, 0 at the joint and 0.5 in the middle; below
        // 0.02 the colour is pure grout.
        const float edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));
        return mix(grout, c, smooth(0.02f, 0.05f, edge));
    };
}

Shader blocks(Colour base, Colour mortar, int rows, int seed) {
    return [=](float u, float v) {
        const int j = static_cast<int>(v * rows);
        // A row holds two blocks, so a quarter of the picture is half a block: odd rows are offset
        // like a brick bond. An even number of rows carries the bond over the top edge.
        const float shift = (j % 2) * 0.5f / 2;
        const float bu = std::fmod(u + shift, 1.0f) * 2;
        const int i = static_cast<int>(bu);
        const float fu = bu - i, fv = v * rows - j;
        const float rough = fbm(u, v, 8, 5, seed);
        Colour c = scale(base, 0.7f + 0.5f * rough * (0.8f + 0.4f * hash(i, j, seed)));
        // A block is half the picture wide and 1 / rows high. Doubling the horizontal distance
        // puts it in block heights for four rows, where upright and level joints come out equally
        // thick.
        const float edge = std::min(std::min(fu, 1 - fu) * 2, std::min(fv, 1 - fv));
        return mix(mortar, c, smooth(0.03f, 0.09f, edge));
    };
}

Shader felt(Colour base, int seed) {
    return [=](float u, float v) { return scale(base, 0.85f + 0.3f * fbm(u, v, 64, 2, seed)); };
}

Shader leather(Colour base, int seed) {
    return [=](float u, float v) {
        const float n = fbm(u, v, 32, 3, seed);
        return scale(base, 0.75f + 0.5f * n);
    };
}

Shader carpet(Colour base, Colour pattern, int seed) {
    return [=](float u, float v) {
        const float du = std::fabs(std::fmod(u * 6, 1.0f) - 0.5f), dv = std::fabs(std::fmod(v * 6, 1.0f) - 0.5f);
        // du and dv are distances from the centre of one of 6 x 6 cells, so du + dv = 0.35 traces
        // the outline of a diamond around that centre.
        const float diamond = smooth(0.02f, 0.0f, std::fabs(du + dv - 0.35f));
        return scale(mix(base, pattern, diamond), 0.85f + 0.3f * fbm(u, v, 64, 2, seed));
    };
}

Shader glass(int seed) {
    return [=](float u, float v) {
        const float streak = fbm(u * 0.3f + v, v, 4, 3, seed);
        return mix(rgb(170, 205, 215), rgb(235, 250, 255), streak);
    };
}

// Wallpaper with vertical stripes over a wooden dado (t below 0.3).
Shader wallpaper(Colour a, Colour b, Colour dado, int seed) {
    return [=](float u, float v) {
        if (v < 0.3f) {
            Colour c = wood(dado, scale(dado, 0.6f), 2, seed)(u, v);
            // The top tenth of the dado, v from 0.27 to 0.3, is lightened to look like a ledge.
            return v > 0.27f ? scale(c, 1.25f) : c;
        }
        // In each of the eight periods the middle 0.6 shows a and the outer 0.4 shows b, with a
        // soft change between them.
        const float stripe = smooth(0.0f, 0.02f, std::fabs(std::fmod(u * 8, 1.0f) - 0.5f) - 0.3f);
        return scale(mix(a, b, stripe), 0.9f + 0.15f * fbm(u, v, 16, 3, seed));
    };
}

// A light map: 1 (no change) at the centre of its pool, down to `edge` outside.
Shader lightpool(float cx, float cy, float radius, float edge) {
    return [=](float u, float v) {
        const float d = std::hypot((u - cx) / radius, (v - cy) / radius);
        // A Gaussian falloff: with edge 0.72 the factor is 1 in the centre, about 0.82 at one
        // radius, and nears 0.72 beyond.
        const float k = edge + (1 - edge) * std::exp(-d * d);
        return Colour{k, k, k, 1};
    };
}

// The view through the windows: sky, clouds and hills by day, or a night with stars.
Shader outside(bool night, int seed) {
    return [=](float u, float v) {
        // Holding the second coordinate fixed makes the noise a ridge line over u. This ridge lies
        // between 0.32 and 0.44 and the nearer one between 0.22 and 0.30, so the far hills stay
        // visible above the near ones.
        const float hill1 = 0.32f + 0.12f * fbm(u, 0, 4, 3, seed);
        const float hill2 = 0.22f + 0.08f * fbm(u, 0.5f, 8, 3, seed + 9);
        if (night) {
            Colour c = mix(rgb(10, 14, 40), rgb(2, 3, 12), v);
            // The sky is split into 400 x 200 cells, of which about one in 200 becomes a star. The
            // same cell gives the same hash, so a star fills its whole cell.
            if (hash(static_cast<int>(u * 400), static_cast<int>(v * 200), seed) > 0.995f && v > hill1) c = rgb(230, 230, 255);
            // u counts double because the picture is twice as wide as high; otherwise the moon
            // would be an ellipse.
            const float moon = std::hypot((u - 0.7f) * 2, v - 0.75f);
            if (moon < 0.06f) c = rgb(240, 236, 210);
            // Painted from back to front: the near hills must come last, as they lie inside the
            // area of the far ones.
            if (v < hill1) c = rgb(14, 20, 24);
            if (v < hill2) c = rgb(6, 9, 10);
            return c;
        }
        Colour c = mix(rgb(200, 225, 245), rgb(70, 130, 210), v);
        const float cloud = smooth(0.55f, 0.8f, fbm(u, v, 4, 5, seed + 3));
        // The second factor thins the clouds out towards the horizon; below v = 0.4 there are
        // none.
        c = mix(c, rgb(250, 250, 252), cloud * smooth(0.4f, 0.6f, v));
        if (v < hill1) c = scale(rgb(80, 130, 70), 0.8f + 0.4f * fbm(u, v, 32, 2, seed + 4));
        if (v < hill2) c = scale(rgb(50, 95, 45), 0.8f + 0.4f * fbm(u, v, 32, 2, seed + 5));
        return c;
    };
}

// A band texture (edge band or window frame), 4 : 1, shaded across t.
Shader band(const Shader& material, float bevel) {
    // The capture copies the material, which is needed because callers pass temporaries.
    return [=](float u, float v) {
        // Full brightness along the middle, 1 - bevel at both edges: bevel 0.5 gives 0.875 at v =
        // 0.25 and 0.5 at v = 0.
        const float shade = 1 - bevel * std::pow(std::fabs(v - 0.5f) * 2, 2.0f);
        // Only a quarter of the material's height is used, which keeps its proportions in a
        // picture four times as wide as high.
        return scale(material(u, v * 0.25f), shade);
    };
}

// ---- the nine environments

struct Env {
    // Also decides which extra table pictures makeEnvironment writes: tisch2.jpg for 3 to 5,
    // tisch3.jpg from 3 upwards.
    int model;        // units digit of "rund="
    int transparenz;  // 0..99
    int gray;
    // Written to param.txt by two, so each must stay within 0..99.
    int tbreite, thoehe, kbreite, bbreite, bhoehe, wbreite, whoehe;
    // felt2 and rail may be empty where the model gets no tisch2.jpg or tisch3.jpg; drawing an
    // empty std::function would throw.
    Shader wall, floor, table, felt2, rail, edge, frame;
    bool night;
};

// Entry i describes environment i + 1; makeEnvironments numbers the folders from this order.
std::vector<Env> environments() {
    const Shader oak = wood(rgb(196, 142, 84), rgb(120, 72, 36), 7, 11);
    const Shader walnut = wood(rgb(120, 78, 46), rgb(58, 32, 18), 9, 12);
    const Shader mahogany = wood(rgb(140, 62, 40), rgb(70, 26, 18), 8, 13);
    const Shader frameWood = wood(rgb(235, 230, 215), rgb(200, 192, 175), 3, 14);
    std::vector<Env> e(9);
    // 1 Holztisch: wooden table in a panelled room
    e[0] = {0, 0, 30, 1, 1, 4, 4, 3, 6, 1,
            wallpaper(rgb(214, 196, 150), rgb(190, 170, 126), rgb(120, 78, 46), 21),
            planks(rgb(170, 118, 70), rgb(100, 62, 32), 8, 22), oak, nullptr, nullptr, band(walnut, 0.5f),
            band(frameWood, 0.4f), false};
    // 2 Marmortisch: round marble table on tiles
    e[1] = {1, 0, 35, 1, 1, 6, 4, 3, 6, 1,
            wallpaper(rgb(200, 205, 210), rgb(176, 184, 192), rgb(90, 90, 96), 31),
            tiles(rgb(230, 226, 216), rgb(60, 60, 66), rgb(150, 150, 150), 8, 32), marble(rgb(236, 232, 226), rgb(90, 96, 110), 33),
            nullptr, nullptr, band(marble(rgb(200, 196, 190), rgb(80, 86, 100), 34), 0.4f), band(frameWood, 0.4f), false};
    // 3 Glastisch: round glass table on a carpet
    e[2] = {1, 40, 40, 1, 1, 6, 4, 3, 6, 1,
            wallpaper(rgb(226, 224, 214), rgb(210, 208, 196), rgb(150, 150, 160), 41),
            carpet(rgb(130, 30, 36), rgb(210, 170, 90), 42), glass(43), nullptr, nullptr,
            band(glass(44), 0.3f), band(frameWood, 0.4f), false};
    // 4 Gruft: the sliced stone table in a crypt
    e[3] = {2, 0, 10, 2, 2, 4, 4, 4, 8, 2, blocks(rgb(110, 104, 96), rgb(40, 38, 36), 6, 51),
            blocks(rgb(90, 86, 80), rgb(30, 28, 26), 4, 52), marble(rgb(80, 78, 74), rgb(30, 28, 26), 53), nullptr, nullptr,
            band(blocks(rgb(70, 66, 60), rgb(30, 28, 26), 2, 54), 0.5f), band(blocks(rgb(80, 76, 70), rgb(30, 28, 26), 1, 55), 0.5f),
            true};
    // 5 to 9 Pokertisch 1 to 5: models 3 to 7
    const Colour felts[5] = {rgb(22, 110, 52), rgb(26, 70, 140), rgb(130, 24, 30), rgb(20, 96, 60), rgb(16, 80, 44)};
    // For the poker tables the table shader holds the rim and felt2 the cloth. The last two,
    // models 6 and 7, get no tisch2.jpg, so the cloth colour goes into the table shader itself.
    const Shader rims[5] = {mahogany, walnut, oak, felt(felts[3], 63), felt(felts[4], 64)};
    for (int i = 0; i < 5; ++i) {
        e[4 + i] = {3 + i, 0, 25, 1, 1, 4, 4, 3, 6, 1,
                    wallpaper(rgb(120 + 10 * i, 40 + 8 * i, 40), rgb(100 + 10 * i, 30 + 8 * i, 34), rgb(70, 40, 24), 60 + i),
                    carpet(rgb(40, 30, 60 + 10 * i), rgb(150, 120, 60), 70 + i), rims[i], felt(felts[i], 80 + i),
                    leather(rgb(170, 120, 86), 90 + i), band(walnut, 0.5f), band(frameWood, 0.4f), false};
    }
    return e;
}

// Pads to two digits but does not shorten: 3 becomes 03, while 100 would keep three digits.
std::string two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// param.txt: the fourteen keys in the reader's order, two digits each.
std::string paramText(const Env& e) {
    const struct {
        const char* key;
        int value;
    } keys[] = {{"rund", e.model},       {"reflection", 1},     {"tbreite", e.tbreite}, {"thoehe", e.thoehe},
                {"kbreite", e.kbreite},  {"bbreite", e.bbreite}, {"bhoehe", e.bhoehe},  {"blight", 50},
                {"wbreite", e.wbreite},  {"whoehe", e.whoehe},  {"wlight", 50},        {"gray", e.gray},
                {"transparenz", e.transparenz}, {"ref_weg", 30}};
    std::string text;
    // Each entry becomes a line such as rund=03, ended by CR LF.
    for (const auto& k : keys) text += std::string(k.key) + "=" + two(k.value) + "\r\n";
    return text;
}

// A power of two, so halving to 512 and 256 drops no row or column.
constexpr int kFull = 1024;  // square pictures of detail 3

// Needs the detail folders to exist already. im is taken by value because it is replaced by its
// half after each level.
bool writeLevels(const std::string& base, const std::string& name, Image im) {
    // detail 3 at full size, 2 and 1 halved
    for (int d = 3; d >= 1; --d) {
        // Each level is encoded from the float picture, so the JPEG losses of a larger level do
        // not pass into the smaller one.
        if (!save(base + "/" + std::to_string(d) + "/" + name, EncodeJpeg(picture(im), 90))) return false;
        if (d > 1) im = halve(im);
    }
    return true;
}

bool makeEnvironment(const std::string& dir, const Env& e, int n) {
    const std::string folder = "env" + std::to_string(n);
    // The folders of all three details come first, since the picture writers below do not create
    // any.
    for (int d = 1; d <= 3; ++d) {
        const std::string path = dir + "/" + std::to_string(d) + "/" + folder;
        const std::string param = paramText(e);
        if (!MakeDirs(path) || !save(path + "/param.txt", Bytes(param.begin(), param.end())))
            return false;
    }
    const std::string base = dir;
    const auto level = [&](const std::string& name, int w, int h, const Shader& s) {
        return writeLevels(base, folder + "/" + name, draw(w, h, s));
    };
    // A translucent table gets a paler light map, darkening to 0.9 instead of 0.78 at the edge.
    const bool translucent = e.transparenz > 0;
    // The chain stops at the first picture that cannot be written; those already saved stay in
    // place.
    bool ok = level("wand.jpg", kFull, kFull, e.wall) && level("boden.jpg", kFull, kFull, e.floor) &&
              level("tisch.jpg", kFull, kFull, e.table) &&
              level("wandlm.jpg", kFull / 2, kFull / 2, lightpool(0.45f, 0.55f, 0.6f, 0.72f)) &&
              level("bodenlm.jpg", kFull / 2, kFull / 2, lightpool(0.5f, 0.55f, 0.45f, 0.6f)) &&
              level("tischlm.jpg", kFull / 2, kFull / 2, lightpool(0.5f, 0.55f, 0.55f, translucent ? 0.9f : 0.78f)) &&
              level("out.jpg", kFull, kFull / 2, outside(e.night, 100 + n));
    // bands and frames stay 256 x 64 at every detail
    for (int d = 1; d <= 3 && ok; ++d) {
        const std::string path = dir + "/" + std::to_string(d) + "/" + folder;
        ok = save(path + "/tischk.jpg", EncodeJpeg(picture(draw(256, 64, e.edge)), 90)) &&
             save(path + "/tischk2.jpg", EncodeJpeg(picture(draw(256, 64, e.frame)), 90));
    }
    // Poker table 3 is model 5 and gets both extra pictures; poker table 4 is model 6 and gets
    // only tisch3.jpg.
    if (ok && e.model >= 3 && e.model <= 5) ok = level("tisch2.jpg", kFull, kFull, e.felt2);
    if (ok && e.model >= 3) ok = level("tisch3.jpg", kFull, kFull, e.rail);
    return ok;
}

// One thread per environment; every picture depends on its seeds alone.
bool makeEnvironments(const std::string& dir) {
    for (int d = 1; d <= 3; ++d)
        if (!MakeDirs(dir + "/" + std::to_string(d))) return false;
    const std::vector<Env> envs = environments();
    // char rather than bool: vector<bool> packs its flags into shared words, so threads setting
    // neighbouring entries would race.
    std::vector<char> ok(envs.size(), 0);
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < envs.size(); ++i)
        workers.emplace_back([&, i] { ok[i] = makeEnvironment(dir, envs[i], int(i) + 1); });
    // All threads must be joined before ok is read and before envs and dir, which they use by
    // reference, go out of scope.
    for (std::thread& t : workers) t.join();
    return std::all_of(ok.begin(), ok.end(), [](char b) { return b != 0; });
}

// The title background: felt under a soft light with a gold frame line.
bool makeBack(const std::string& dir) {
    const Image im = draw(1024, 1024, [](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.55f);
        // The light falls off from 1.15 at its centre to about 0.33 in the lower corners, before
        // the noise.
        Colour c = scale(rgb(20, 96, 52), (1.15f - d * 1.1f) * (0.9f + 0.2f * fbm(u, v, 64, 2, 7)));
        // Distance to the nearest side; the band from 0.03 to 0.037 is a line about 7 pixels wide,
        // some 31 pixels in from the edge.
        const float frame = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
        if (frame > 0.03f && frame < 0.037f) c = rgb(200, 170, 80);
        return c;
    });
    return save(dir + "/back.bmp", EncodeBmp(picture(im)));
}

// The out sign: an open eye, with its alpha mask.
bool makeEye(const std::string& dir) {
    // Each fill covers the ones before it, so the order runs from the dark outline through white,
    // iris and pupil to the highlight.
    Canvas eye(128, 64, {0, 0, 0, 0});
    // The area between two parabolas: 26 pixels either way at x = 64, 19.5 at x = 35, and closed
    // at x = 6 and 122. The outline uses the same shape with 62 and 30, which leaves a 4 pixel rim
    // above and below the middle.
    const auto lid = [](float x, float y) {
        const float u = (x - 64) / 58, w = 1 - u * u;
        return w > 0 && std::fabs(y - 32) < 26 * w;
    };
    eye.fill(0, 0, 128, 64, rgb255(20, 20, 20), [&](float x, float y) {
        const float u = (x - 64) / 62, w = 1 - u * u;
        return w > 0 && std::fabs(y - 32) < 30 * w;
    });
    eye.fill(0, 0, 128, 64, rgb255(245, 245, 240), lid);
    eye.fill(0, 0, 128, 64, rgb255(60, 120, 200), [&](float x, float y) { return lid(x, y) && std::hypot(x - 64, y - 32) < 18; });
    eye.fill(0, 0, 128, 64, rgb255(10, 10, 10), [&](float x, float y) { return std::hypot(x - 64, y - 32) < 8; });
    eye.fill(0, 0, 128, 64, rgb255(255, 255, 255), [&](float x, float y) { return std::hypot(x - 58, y - 26) < 3; });
    return save(dir + "/eye.bmp", EncodeBmp(eye.rgb())) && save(dir + "/eyea.bmp", EncodeBmp(eye.alphaMask()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_scene_pics <bilder folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!MakeDirs(dir)) {
        std::fprintf(stderr, "make_scene_pics: cannot create %s\n", dir.c_str());
        return 1;
    }
    return makeEnvironments(dir) && makeBack(dir) && makeEye(dir) ? 0 : 1;
}
