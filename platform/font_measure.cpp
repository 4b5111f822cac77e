// FreeType measuring and rendering of one TrueType face.
#include "platform/font_measure.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>

#include "platform/files.h"

namespace hlc {
namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/";

// Changes A to Z only; bytes outside ASCII stay as they are.
std::string lower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// The order of the list is the order of preference; the result is empty when none of the files
// exists.
std::string firstExisting(std::initializer_list<const char*> names) {
    for (const char* n : names) {
        std::string p = std::string(kFontDir) + n;
        if (FileExists(p)) return p;
    }
    return "";
}

}  // namespace

std::string FallbackFontFile() { return firstExisting({"dejavu/DejaVuSans.ttf", "liberation/LiberationSans-Regular.ttf"}); }

std::string FontFileForName(const std::string& fontName) {
    const std::string n = lower(fontName);
    std::string p;
    if (n == "arial" || n == "helvetica" || n == "liberation sans" || n == "ms sans serif")
        p = firstExisting({"liberation/LiberationSans-Regular.ttf"});
    else if (n == "times new roman" || n == "times" || n == "liberation serif")
        p = firstExisting({"liberation/LiberationSerif-Regular.ttf"});
    else if (n == "courier new" || n == "courier" || n == "liberation mono")
        p = firstExisting({"liberation/LiberationMono-Regular.ttf"});
    // Reached with an empty path both for an unknown name and for a known one whose file is not
    // installed.
    return p.empty() ? FallbackFontFile() : p;
}

struct FontFace::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        // The face goes first, because closing the library also frees the faces that belong to it.
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
};

FontFace::FontFace() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as the unique_ptr needs that to delete it.
FontFace::~FontFace() = default;

bool FontFace::open(const std::string& path) {
    // The old face is dropped before the new one is tried, so a failed open leaves the object
    // closed. The library stays up for the next try.
    if (impl_->face) {
        FT_Done_Face(impl_->face);
        impl_->face = nullptr;
    }
    if (!impl_->lib && FT_Init_FreeType(&impl_->lib) != 0) {
        impl_->lib = nullptr;
        return false;
    }
    if (path.empty() || FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->face) != 0) {
        impl_->face = nullptr;
        return false;
    }
    // Glyph lookups in this class pass Unicode code points, so the face must use its Unicode map.
    FT_Select_Charmap(impl_->face, FT_ENCODING_UNICODE);
    return true;
}

bool FontFace::isOpen() const { return impl_->face != nullptr; }

void FontFace::setMeasureSize(int emPixels) {
    if (!impl_->face) return;
    FT_Set_Transform(impl_->face, nullptr, nullptr);
    // Width 0 means the same as the height. An em of zero or less is raised to one pixel.
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(emPixels > 0 ? emPixels : 1));
}

bool FontFace::hasGlyph(char32_t c) const {
    return impl_->face && FT_Get_Char_Index(impl_->face, c) != 0;
}

int FontFace::advance(char32_t c) const {
    if (!impl_->face) return 0;
    FT_UInt index = FT_Get_Char_Index(impl_->face, c);
    // Index 0 is the face's missing-glyph sign; such characters count as zero wide.
    if (index == 0 || FT_Load_Glyph(impl_->face, index, FT_LOAD_DEFAULT) != 0) return 0;
    // The advance is in 1/64 pixel and is rounded to the nearest: 672 (10.5 pixels) gives 704 >> 6
    // = 11, and 671 gives 10.
    return static_cast<int>((impl_->face->glyph->advance.x + 32) >> 6);
}

int FontFace::textWidth(const std::u32string& text) const {
    int w = 0;
    // Each glyph is rounded by itself and no kerning is added: two advances of 672 make 22, not
    // 21.
    for (char32_t c : text) w += advance(c);
    return w;
}

// Measuring and rendering share the one size of the face, so whichever size was set last applies
// to both. Set this again before rendering once setMeasureSize has run.
void FontFace::setRenderSize(double emX, double emY) {
    if (!impl_->face) return;
    // At 72 dpi a point equals a pixel, so the em sizes are pixels in 1/64 steps: 12.5 becomes
    // 800.
    FT_Set_Char_Size(impl_->face, static_cast<FT_F26Dot6>(std::lround(emX * 64)),
                     static_cast<FT_F26Dot6>(std::lround(emY * 64)), 72, 72);
}

double FontFace::renderAdvance(char32_t c) const {
    if (!impl_->face) return 0;
    FT_Set_Transform(impl_->face, nullptr, nullptr);
    FT_UInt index = FT_Get_Char_Index(impl_->face, c);
    if (index == 0 || FT_Load_Glyph(impl_->face, index, FT_LOAD_NO_HINTING) != 0) return 0;
    // The unhinted advance is a 16.16 number and keeps its fraction, unlike advance(): 688128
    // gives 10.5.
    return impl_->face->glyph->linearHoriAdvance / 65536.0;
}

bool FontFace::render(char32_t c, double xScale, double dx, double embolden, GlyphCoverage& out) const {
    // Emptied first, so the caller never sees an earlier glyph after a failure.
    out = GlyphCoverage{};
    if (!impl_->face) return false;
    FT_UInt index = FT_Get_Char_Index(impl_->face, c);
    if (index == 0) return false;
    // In 16.16 form 0x10000 is 1.0: the glyph is stretched in width only, its height stays.
    FT_Matrix m{static_cast<FT_Fixed>(std::lround(xScale * 65536)), 0, 0, 0x10000};
    FT_Vector d{static_cast<FT_Pos>(std::lround(dx * 64)), 0};
    FT_Set_Transform(impl_->face, &m, &d);
    // The transform acts while the glyph loads and works on outlines, hence no embedded bitmaps.
    // It can be reset right after, so that later loads are not stretched or shifted.
    bool ok = FT_Load_Glyph(impl_->face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
    FT_Set_Transform(impl_->face, nullptr, nullptr);
    if (!ok) return false;
    FT_GlyphSlot g = impl_->face->glyph;
    // Comes after the transform, so the added weight is in final pixels and is not multiplied by
    // xScale: 0.5 becomes 32.
    if (g->format == FT_GLYPH_FORMAT_OUTLINE && embolden > 0)
        FT_Outline_Embolden(&g->outline, static_cast<FT_Pos>(std::lround(embolden * 64)));
    if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = g->bitmap;
    out.width = static_cast<int>(bm.width);
    out.rows = static_cast<int>(bm.rows);
    out.left = g->bitmap_left;
    out.top = g->bitmap_top;
    out.pixels.resize(std::size_t(out.width) * out.rows);
    // Rows in FreeType's buffer are pitch bytes apart, which may exceed the width; the copy is
    // packed without gaps, one coverage byte per pixel.
    for (int y = 0; y < out.rows; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[std::size_t(y) * out.width + x] = bm.buffer[y * bm.pitch + x];
    return true;
}

double FontFace::ascender() const {
    // Given in 1/64 pixel for the size last set, so it changes with either size call.
    return impl_->face ? impl_->face->size->metrics.ascender / 64.0 : 0;
}

double FontFace::descender() const {
    return impl_->face ? impl_->face->size->metrics.descender / 64.0 : 0;
}

}  // namespace hlc
