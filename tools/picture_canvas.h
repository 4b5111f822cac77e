// A small float canvas for the picture tools: shaded regions, supersampled shapes and
// distance helpers, written out as the program's bottom-row-first RGB pictures.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "framework/texture.h"

namespace hlc::pics {

using Rgba = std::array<float, 4>;  // straight alpha, components 0..1

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float smooth(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t,
            a[3] + (b[3] - a[3]) * t};
}
inline Rgba rgb255(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Signed distances (negative inside).
inline float sdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
inline float sdBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
inline float sdSegment(float x, float y, float ax, float ay, float bx, float by) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float h = clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
    return std::hypot(px - dx * h, py - dy * h);
}
// Polygon given as x0, y0, x1, y1, ...
inline float sdPolygon(float x, float y, const std::vector<float>& v) {
    const std::size_t n = v.size() / 2;
    float d = 1e9f, s = 1;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        float ex = v[2 * j] - v[2 * i], ey = v[2 * j + 1] - v[2 * i + 1];
        float wx = x - v[2 * i], wy = y - v[2 * i + 1];
        float h = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        d = std::min(d, std::hypot(wx - ex * h, wy - ey * h));
        bool c1 = y >= v[2 * i + 1], c2 = y < v[2 * j + 1], c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * d;
}

class Canvas {
public:
    Canvas(int w, int h, Rgba bg) : w_(w), h_(h), px_(std::size_t(w) * h, bg) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Rgba& at(int x, int y) { return px_[std::size_t(y) * w_ + x]; }
    const Rgba& at(int x, int y) const { return px_[std::size_t(y) * w_ + x]; }

    // Blends colour over the pixel with coverage cov (alpha channels add up).
    void blend(int x, int y, const Rgba& c, float cov) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        Rgba& d = at(x, y);
        float a = clamp01(c[3] * cov);
        for (int i = 0; i < 3; ++i) d[i] = d[i] * (1 - a) + c[i] * a;
        d[3] = d[3] + a * (1 - d[3]);
    }
    // colourAt(fx, fy) at each pixel centre of the rectangle, blended over.
    template <typename F>
    void paint(int x0, int y0, int x1, int y1, F colourAt) {
        for (int y = std::max(y0, 0); y < std::min(y1, h_); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w_); ++x) blend(x, y, colourAt(x + 0.5f, y + 0.5f), 1);
    }
    // inside(fx, fy) sampled 4 x 4 per pixel; the covered part takes colour.
    template <typename F>
    void fill(int x0, int y0, int x1, int y1, const Rgba& colour, F inside) {
        for (int y = std::max(y0, 0); y < std::min(y1, h_); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w_); ++x) {
                int n = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) n += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) ? 1 : 0;
                if (n) blend(x, y, colour, n / 16.0f);
            }
    }

    // The picture, bottom row first.
    RgbPicture rgb() const { return convert([](const Rgba& c, int i) { return c[i]; }); }
    // The alpha as a mask picture (blue byte = alpha; grey for a human viewer).
    RgbPicture alphaMask() const { return convert([](const Rgba& c, int) { return c[3]; }); }

private:
    template <typename F>
    RgbPicture convert(F channel) const {
        RgbPicture p;
        p.width = w_;
        p.height = h_;
        p.rgb.resize(std::size_t(w_) * h_ * 3);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                for (int i = 0; i < 3; ++i)
                    p.rgb[(std::size_t(h_ - 1 - y) * w_ + x) * 3 + i] =
                        static_cast<std::uint8_t>(std::lround(clamp01(channel(at(x, y), i)) * 255));
        return p;
    }
    int w_, h_;
    std::vector<Rgba> px_;
};

}  // namespace hlc::pics
