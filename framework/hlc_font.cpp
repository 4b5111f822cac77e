// THLCApplication's bitmap-font text: glyph cells, text widths and the width table.
#include "framework/font_layout.h"
#include "framework/hlc_application.h"

namespace hlc {
namespace {

const TGlyphWidths& defaultGlyphWidths() {
    static const TGlyphWidths widths = [] {
        TGlyphWidths w{};
        BuildGlyphWidths("Arial", w);
        return w;
    }();
    return widths;
}

}  // namespace

int THLCApplication::fontindex(std::uint8_t ch) const { return FontIndex(ch); }

float THLCApplication::charwidth(const std::string& text, bool scaled) const {
    if (appoptions.glyphwidths['X'] != 0) return static_cast<float>(CharWidth(text, scaled, appoptions, fratio));
    THLCOptions measured = appoptions;
    measured.glyphwidths = defaultGlyphWidths();
    return static_cast<float>(CharWidth(text, scaled, measured, fratio));
}

void THLCApplication::buildglyphwidths() { BuildGlyphWidths(appoptions.font, appoptions.glyphwidths); }

}  // namespace hlc
