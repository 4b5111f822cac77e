// FontFace: a TrueType font opened with FreeType, for measuring text widths (the glyph
// widths of the bitmap font) and for rendering glyph coverage (the font sheet tool).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hlc {

// The installed free font for a font name of the options: "Arial" and its kin map to
// Liberation Sans (same metrics), "Times New Roman" to Liberation Serif, "Courier New"
// to Liberation Mono, everything else to DejaVu Sans. "" when none of them is installed.
std::string FontFileForName(const std::string& fontName);

// The fallback font for characters the chosen font lacks (suit signs and the like).
std::string FallbackFontFile();

// Glyph coverage, 0..255, rows top first; left/top place it relative to the pen on
// the baseline (top is the distance from the baseline up to the first row).
struct GlyphCoverage {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;
};

class FontFace {
public:
    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool open(const std::string& path);
    bool isOpen() const;

    // Measuring: the em size in whole pixels (a Windows font size in points at 96 dpi
    // gives round(points x 96 / 72)); advances are hinted whole pixels as a label gets.
    void setMeasureSize(int emPixels);
    bool hasGlyph(char32_t c) const;
    int advance(char32_t c) const;
    int textWidth(const std::u32string& text) const;

    // Rendering: em sizes in fractional pixels, horizontal and vertical apart.
    void setRenderSize(double emX, double emY);
    // Unhinted advance at the render size, in pixels.
    double renderAdvance(char32_t c) const;
    // Coverage of one glyph, squeezed horizontally by xScale and shifted right by the
    // fraction dx of a pixel; embolden thickens the strokes by that many pixels.
    bool render(char32_t c, double xScale, double dx, double embolden, GlyphCoverage& out) const;
    // Ascender and descender of the face at the render size (descender negative).
    double ascender() const;
    double descender() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hlc
