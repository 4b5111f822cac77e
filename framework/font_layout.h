// Layout of the bitmap font without GL: glyph cells, the glyph-width table, text widths,
// fitting a text to a right edge, and underline runs of a mask.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/hlc_options.h"

namespace hlc {

using TGlyphWidths = TArray<std::int16_t, 0, 250>;

// Marker bytes of texts.
inline constexpr unsigned char kPieMark = 0xE1;   // the next byte is a pie, 100..200
inline constexpr unsigned char kRuleCode = 0x8B;  // a wide bar
inline constexpr unsigned char kMaleCode = 0x82;
inline constexpr unsigned char kFemaleCode = 0x86;

// Font sheet grid: 16 x 8 cells, sampled at these texture coordinates (v from the bottom).
inline constexpr double kCellU0 = 0.003, kCellPitchU = 0.062, kCellDu = 0.048;
inline constexpr double kCellV0 = 0.034, kCellPitchV = 0.12, kCellDv = 0.3 / 0.54 * 0.2;
inline double cellU(int cell) { return (cell % 16) * kCellPitchU + kCellU0; }
inline double cellV(int cell) { return (7 - cell / 16) * kCellPitchV + kCellV0; }

// The glyph cell of a character: code - 32 with the remaps of the sheet. Letters and
// signs above 0x9F that have no cell draw a fallback (the base letter, else "?") instead
// of sampling across two cells.
int FontIndex(std::uint8_t ch);
// True when the sheet draws the character itself (not a fallback, a symbol or nothing).
bool FontShows(std::uint8_t ch);

// What the sheet shows in each cell: a Unicode character, or a symbol of our own (the
// symbol codes below); 0 for an empty cell.
enum class FontSymbol : std::uint8_t {
    None, Waiting, Male, Out, Female, SortUp, SortDown, Rule, Lost, BigBlind, SmallBlind,
    Club, Spade, Heart, Diamond, ClubOutline, SpadeOutline, HeartOutline, DiamondOutline
};
struct FontCell {
    char32_t ch = 0;
    FontSymbol symbol = FontSymbol::None;
};
FontCell FontCellContent(int cell);
// Width of a symbol of our own in em.
double FontSymbolEm(FontSymbol s);

// The glyph-width table: every code 1..250 measured three times at the Windows size 32
// (43 px) with the font the name maps to, by its own glyph, at 0.94. False when no font
// could be opened (the table then holds a plain fallback).
bool BuildGlyphWidths(const std::string& fontName, TGlyphWidths& widths);
inline constexpr int kMeasureEmPixels = 43;

// The width in glyph units of one code as the measuring reads it (before fratio).
double GlyphUnits(const TGlyphWidths& widths, std::uint8_t c);

// charwidth: the width of a text in glyph units; a pie takes no room; times fratio;
// scaled applies the aspect-class factors of the options.
double CharWidth(std::string_view text, bool scaled, const THLCOptions& options, double fratio);

// Fitting of bprintit: cuts the text at the right edge, backs off to a blank within 15
// characters, appends ".." and gives the hidden tail as the rest (">" + tail) while the
// text is hovered or keeprest is set. measure(text) is charwidth(text, true).
struct TextFit {
    std::string text;
    std::string rest;
};
template <typename Measure>
TextFit FitText(std::string text, double x, double size, int right, int keeprest, bool exactCut,
                bool hovered, Measure measure);

// Underline runs of a mask: a run of n "#" starting at position i (1-based) underlines
// the n characters after position i; later "#" of a run start no run themselves.
struct UnderlineRun {
    int pos;
    int count;
};
std::vector<UnderlineRun> UnderlineRuns(std::string_view mask);

// ---- template implementation

template <typename Measure>
TextFit FitText(std::string text, double x, double size, int right, int keeprest, bool exactCut,
                bool hovered, Measure measure) {
    TextFit fit;
    if (right <= 0 || right - x <= 20 || text.empty()) {
        fit.text = std::move(text);
        return fit;
    }
    std::string tail;
    int count = 0;
    auto moveLast = [&] {
        char c = text.back();
        text.pop_back();
        tail.insert(tail.begin(), c);
        count = (c == ' ' || exactCut) ? 0 : count + 1;
    };
    // At least one character stays visible, however narrow the room.
    while (text.size() > 1 && right - x < measure(text) * 11.5 * size - 8) moveLast();
    if (!tail.empty() && !exactCut) {
        // Back off to a word boundary, but only where a visible character stays: a single
        // word is then cut where it stops fitting.
        std::size_t keep = text.size();
        for (int c = count; keep > 0 && text[keep - 1] != ' ' && c < 15; ++c) --keep;
        if (text.find_first_not_of(' ') < keep)
            while (text.size() > keep) moveLast();
    }
    if (tail.empty()) keeprest = 0;
    auto endsInDots = [](const std::string& s) { return s.size() >= 2 && s.compare(s.size() - 2, 2, "..") == 0; };
    if (keeprest != 0) fit.rest = ">" + tail;
    else if (hovered && !exactCut) fit.rest = ">" + tail;
    else if (!tail.empty() && !endsInDots(text)) text += "..";
    fit.text = std::move(text);
    return fit;
}

}  // namespace hlc
