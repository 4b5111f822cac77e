// Glyph cells, the glyph-width table, text widths and underline runs of the bitmap font.
#include "framework/font_layout.h"

#include "platform/cp1252.h"
#include "platform/font_measure.h"
#include "platform/rounding.h"

namespace hlc {
namespace {

// The letter or sign drawn for the codes 0xA0..0xFF that have no cell of their own.
constexpr char kFallback[96 + 1] =
    " !cL?Y|S\"Ca<--R-o+23'uP.,1o>????"   // A0..BF
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPs"     // C0..DF
    "aaaaaaaceeeeiiiidnooooo:ouuuuypy";    // E0..FF

// Gives the cell of a code that does not follow the plain "code - 32" rule, or -1. "-" and "_" are
// among them, which is why cells 13 and 63 stay blank in FontCellContent.
int remapped(std::uint8_t ch) {
    switch (ch) {
        case 0xA2: return 97;
        case 0x80: return 99;
        case 0xE9: return 101;
        case 0x2D: return 108;
        case 0xC4: return 112;
        case 0xD6: return 113;
        case 0xDC: return 114;
        case 0xE4: return 115;
        case 0xF6: return 116;
        case 0xFC: return 117;
        case 0xDF: return 118;
        case 0x5F: return 119;
        default: return -1;
    }
}

}  // namespace

int FontIndex(std::uint8_t ch) {
    int cell = remapped(ch);
    // The own cell must win over the fallback letter: 0xE9 has cell 101 and would otherwise be
    // drawn as a plain "e".
    if (cell >= 0) return cell;
    // The fallback table holds ASCII only, so this recurses just once. 0xC0 becomes "A" (65) and
    // so cell 33; a fallback of "-" still reaches cell 108 through remapped().
    if (ch >= 0xA0) return FontIndex(static_cast<std::uint8_t>(kFallback[ch - 0xA0]));
    cell = ch - 32;
    // Control codes below 32 share cell 0, the space.
    return cell < 0 ? 0 : cell;
}

bool FontShows(std::uint8_t ch) {
    if (ch < 32 || ch == 127) return false;
    const FontCell cell = FontCellContent(FontIndex(ch));
    return cell.symbol == FontSymbol::None && cell.ch != 0 && cell.ch == cp1252ToUnicode(ch);
}

FontCell FontCellContent(int cell) {
    using S = FontSymbol;
    if (cell < 0 || cell > 127) return {};
    if (cell <= 94) {
        if (cell == 13 || cell == 63) return {};  // "-" and "_" have cells of their own
        // Reverses the "code - 32" step of FontIndex: cell 33 is 65, "A".
        return {char32_t(32 + cell), S::None};
    }
    switch (cell) {
        case 95: return {0, S::Waiting};
        case 97: return {U'\u00A2', S::None};
        case 98: return {0, S::Male};
        case 99: return {U'\u20AC', S::None};
        case 100: return {0, S::Out};
        case 101: return {U'\u00E9', S::None};
        case 102: return {0, S::Female};
        case 105: return {0, S::SortUp};
        case 106: return {0, S::SortDown};
        case 107: return {0, S::Rule};
        case 108: return {U'-', S::None};
        case 109: return {0, S::Lost};
        case 110: return {0, S::BigBlind};
        case 111: return {0, S::SmallBlind};
        case 112: return {U'\u00C4', S::None};
        case 113: return {U'\u00D6', S::None};
        case 114: return {U'\u00DC', S::None};
        case 115: return {U'\u00E4', S::None};
        case 116: return {U'\u00F6', S::None};
        case 117: return {U'\u00FC', S::None};
        case 118: return {U'\u00DF', S::None};
        case 119: return {U'_', S::None};
        case 120: return {0, S::Club};
        case 121: return {0, S::Spade};
        case 122: return {0, S::Heart};
        case 123: return {0, S::Diamond};
        case 124: return {0, S::ClubOutline};
        case 125: return {0, S::SpadeOutline};
        case 126: return {0, S::HeartOutline};
        case 127: return {0, S::DiamondOutline};
        default: return {};
    }
}

// Room a symbol takes as a fraction of the em size; BuildGlyphWidths multiplies it by the
// measuring size.
double FontSymbolEm(FontSymbol s) {
    switch (s) {
        case FontSymbol::None: return 0;
        case FontSymbol::Rule: return 0;  // drawn stretched, takes no room
        case FontSymbol::Waiting: return 0.6;
        case FontSymbol::Female: return 0.62;
        case FontSymbol::SortUp:
        case FontSymbol::SortDown: return 0.6;
        case FontSymbol::SmallBlind: return 0.62;
        case FontSymbol::Male:
        case FontSymbol::Out:
        case FontSymbol::Lost:
        case FontSymbol::BigBlind: return 0.78;
        case FontSymbol::Club:
        case FontSymbol::Spade:
        case FontSymbol::Heart:
        case FontSymbol::Diamond:
        case FontSymbol::ClubOutline:
        case FontSymbol::SpadeOutline:
        case FontSymbol::HeartOutline:
        case FontSymbol::DiamondOutline: return 0.9;
    }
    return 0;
}

bool BuildGlyphWidths(const std::string& fontName, TGlyphWidths& widths) {
    FontFace face, fallback;
    // The result reports only the named font. A fallback font that does not open is handled by the
    // isOpen test below.
    bool ok = face.open(FontFileForName(fontName));
    fallback.open(FallbackFontFile());
    face.setMeasureSize(kMeasureEmPixels);
    fallback.setMeasureSize(kMeasureEmPixels);
    // every code by its own glyph: a letter's slot is its own advance, so narrow letters
    // get no more room than the font gives them and wide ones no less
    for (int c = 1; c <= 250; ++c) {
        // Width of three copies of the glyph; it stays 0 for codes below 32 and for blank cells.
        double width3 = 0;
        if (c >= 32 && ok) {
            // Codes below 0xA0 go through their cell, which may be a symbol. From 0xA0 on the
            // character itself is measured, not the fallback letter that FontIndex would choose.
            FontCell cell = c < 0xA0 ? FontCellContent(FontIndex(static_cast<std::uint8_t>(c)))
                                     : FontCell{cp1252ToUnicode(static_cast<unsigned char>(c)), FontSymbol::None};
            if (cell.symbol != FontSymbol::None) {
                width3 = 3.0 * RoundInt(FontSymbolEm(cell.symbol) * kMeasureEmPixels);
            } else if (cell.ch != 0) {
                const FontFace& f = face.hasGlyph(cell.ch) || !fallback.isOpen() ? face : fallback;
                width3 = f.textWidth(std::u32string(3, cell.ch));
            }
        } else if (c >= 32) {
            // Without the font each code from 32 up gets the same width, so the table is still
            // filled although the function returns false.
            width3 = 3.0 * 0.55 * kMeasureEmPixels;
        }
        // An advance of 20 pixels gives width3 = 60, stored as 56 (56.4 rounded), which GlyphUnits
        // turns into 0.56.
        widths[c] = static_cast<std::int16_t>(RoundInt(width3 * 0.94));
    }
    return ok;
}

double GlyphUnits(const TGlyphWidths& widths, std::uint8_t c) {
    // This range must be tested before the next line, whose condition covers it too. The codes
    // 0x98 to 0x9F are the card suit cells 120 to 127 and take their width from "X"; the others
    // from 0x97 up use that of "o", so their own table entries are not read here.
    if (c >= 0x98 && c <= 0x9F) return widths['X'] * (1.0 / 70);
    if (c >= 0x97) return widths['o'] * 0.01;
    return widths[c] * 0.01;
}

double CharWidth(std::string_view text, bool scaled, const THLCOptions& options, double fratio) {
    double w = 0;
    bool pie = false;
    // The unsigned type keeps codes from 0x80 up positive for the comparisons and the table index.
    for (unsigned char c : text) {
        if (pie) {
            pie = false;  // the pie glyph takes no room
            continue;
        }
        if (c == kPieMark) {
            // The mark and the character after it both add nothing: "A", mark, "B", "C" measures
            // as "A" plus "C". A second mark straight after the first is taken as that character.
            pie = true;
            continue;
        }
        w += GlyphUnits(options.glyphwidths, c);
    }
    w *= fratio;
    if (scaled) {
        if (options.aspectnetbook) w *= 0.5859375 / 0.75;
        // Each factor is the screen's height-to-width ratio over that of 4:3: 9/16 over 3/4 makes
        // text 0.75 times as wide. The tests are independent, so two set flags would multiply.
        if (options.aspect169) w *= 0.5625 / 0.75;
        if (options.aspect1610) w *= 0.625 / 0.75;
    }
    return w;
}

std::vector<UnderlineRun> UnderlineRuns(std::string_view mask) {
    std::vector<UnderlineRun> runs;
    for (std::size_t i = 0; i < mask.size();) {
        if (mask[i] != '#') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < mask.size() && mask[j] == '#') ++j;
        // Starts count from 1, so the mask "##..#" gives the runs {1, 2} and {5, 1}.
        runs.push_back({int(i) + 1, int(j - i)});
        // The run has at least one "#", so i always moves forward and the loop ends.
        i = j;
    }
    return runs;
}

}  // namespace hlc
