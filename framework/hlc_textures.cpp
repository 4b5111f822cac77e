// THLCApplication's textures: uploads, the custom texture list, loading the framework's
// pictures, the loading screen and the effect switches of a colour depth.
#include <algorithm>

#include "framework/hlc_application.h"
#include "framework/texture.h"
#include "platform/files.h"
#include "platform/gl.h"
#include "platform/rounding.h"

namespace hlc {
namespace {

// Puts pictures into GL textures and draws the progress bar while LoadText brings in the
// framework's set. ltexLoad and ltexUpload raise texcount and hand their pixels to uploadTexture,
// which creates a name for id 0 or replaces the picture under a given one. Custom textures keep
// fixed names above kCustomBase, so LoadText calls reserveCustomNames ahead of its uploads. Where
// drawing() is false the GL work is skipped, but lists and counts still change.
bool exists(const std::string& path) { return FileExists(SlashPath(path)); }

// The magnification filter has no mipmap choices.
GLint magFilterFor(GLint minFilter) {
    return (minFilter == GL_NEAREST || minFilter == GL_NEAREST_MIPMAP_NEAREST || minFilter == GL_NEAREST_MIPMAP_LINEAR)
               ? GL_NEAREST
               : GL_LINEAR;
}

}  // namespace

void THLCApplication::reserveCustomNames() {
    // A custom name is bound once so that glGenTextures never hands it out.
    const int n = std::max<int>(kCustomReserve, customcount);
    // glIsTexture turns true only once a name has been bound, so on a reload a name already in use
    // is skipped and keeps its picture.
    for (int i = 1; i <= n; ++i)
        if (!glIsTexture(GLuint(kCustomBase + i))) glBindTexture(GL_TEXTURE_2D, GLuint(kCustomBase + i));
    glBindTexture(GL_TEXTURE_2D, 0);
}

void THLCApplication::deleteTexture(std::int32_t& name) {
    if (name > 0 && drawing() && glIsTexture(GLuint(name))) {
        const GLuint n = GLuint(name);
        glDeleteTextures(1, &n);
    }
    name = 0;
}

// The mask file is found by name: for logo.bmp it is logoa.bmp, and its presence has the same
// effect as alpha. Whether four channels are uploaded depends on what TTexture filled, not on the
// flag.
int THLCApplication::ltexLoad(const std::string& filename, int id, bool alpha) {
    ++texcount;
    if (!drawing()) return id;
    const bool withMask = filename.size() >= 4 && exists(filename.substr(0, filename.size() - 4) + "a.bmp");
    TTexture tex(id, alpha || withMask, filename);
    const bool rgba = !tex.rgba.empty();
    return uploadTexture(id, tex.width, tex.height, rgba ? tex.rgba.data() : tex.rgb.data(), rgba);
}

int THLCApplication::ltexUpload(int width, int height, const std::uint8_t* rgb, int id) {
    ++texcount;
    if (!drawing()) return id;
    return uploadTexture(id, width, height, rgb, false);
}

int THLCApplication::uploadTexture(int id, int width, int height, const std::uint8_t* pixels, bool rgba) {
    GLuint name = GLuint(id);
    if (id == 0) {
        // glGenTextures skips the reserved names; a name in the custom range is never used
        // for anything else even if a driver hands one out.
        for (int tries = 0; tries <= kCustomReserve; ++tries) {
            // A rejected name is not deleted, so the next call gives a different one.
            glGenTextures(1, &name);
            if (name <= GLuint(kCustomBase) || name > GLuint(kCustomBase + std::max<int>(kCustomReserve, customcount)))
                break;
        }
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilterFor(filter));
    // Without pixels the name still gets its parameters, but its picture is left as it was. The
    // mipmap levels are needed because some filter choices sample them.
    if (width > 0 && height > 0 && pixels) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, rgba ? 4 : 3, width, height, rgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                          pixels);
    }
    return int(name);
}

// A filename keeps its slot: a second load finds it and replaces the picture under the same name.
// Slots count from 1, so both vectors must hold customcount + 1 entries, index 0 unused, for
// push_back to land at index n.
int THLCApplication::ctexLoad(const std::string& filename, int detail) {
    int n = 0;
    for (int i = 1; i <= customcount; ++i)
        if (customnames[std::size_t(i)] == filename) n = i;
    if (n == 0) {
        n = ++customcount;
        customnames.push_back(filename);
        customids.push_back(kCustomBase + n);
    }
    const std::int32_t savedChoice = appoptions.filterchoice;
    if (detail != -1) appoptions.filterchoice = detail;
    ltexLoad(filename, kCustomBase + n, false);
    appoptions.filterchoice = savedChoice;
    return kCustomBase + n;
}

int THLCApplication::LoadText(const std::string& folderArg) {
    const bool gl = drawing();
    if (gl) reserveCustomNames();
    SetiCaption("HLC Texturen laden..");
    SetPos(0, true);

    if (gl) {
        GLint r = 0, g = 0, b = 0, a = 0;
        glGetIntegerv(GL_RED_BITS, &r);
        glGetIntegerv(GL_GREEN_BITS, &g);
        glGetIntegerv(GL_BLUE_BITS, &b);
        glGetIntegerv(GL_ALPHA_BITS, &a);
        // 8 + 8 + 8 + 8 gives 32, which passes the limit in depthfx; 24 bits without alpha do not.
        appoptions.colourbits = r + g + b + a;
    }
    const THLCOptions& o = appoptions;
    if (o.diSettings > 0 && o.chGL16Bit > 0 && ReadTopIndex(o.diSettings, o.chGL16Bit) == 1) depthfx(o.colourbits);

    std::string folder = folderArg;
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += "\\";
    // border.bmp is the probe for a usable folder; the last fallback, appoptions.folder, is taken
    // without a check.
    if (!exists(folder + "border.bmp")) {
        folder = "data\\halcyn\\";
        if (!exists(folder + "border.bmp")) folder = appoptions.folder + "\\";
    }

    buildglyphwidths();
    // Has to precede the uploads below, which read filter; a choice outside 1 to 4 keeps the
    // current one.
    switch (appoptions.filterchoice) {
        case 1: filter = GL_NEAREST; break;
        case 2: filter = GL_NEAREST_MIPMAP_NEAREST; break;
        case 3: filter = GL_LINEAR; break;
        case 4: filter = GL_LINEAR_MIPMAP_LINEAR; break;
        default: break;
    }
    tdetail = appoptions.tdetail;
    gdetail = appoptions.gdetail;

    ti_load0 = static_cast<std::int16_t>(ctexLoad(folder + "load0.jpg", -1));
    ti_load1 = static_cast<std::int16_t>(ctexLoad(folder + "load1.jpg", -1));
    SetiCaption("Fonttexturen laden..");
    SetPos(3, true);

    // a reload without losing the context replaces the earlier pictures
    for (std::int32_t* name : {&ti_elem, &tilogo, &ti_logo2, &ti_fo1, &ti_fo2}) deleteTexture(*name);
    ti_elem = ltexLoad(folder + "elem.bmp", 0, false);
    tilogo = exists(folder + "logo.bmp") ? ltexLoad(folder + "logo.bmp", 0, true) : 0;
    ti_logo2 = exists(folder + "logo2.bmp") ? ltexLoad(folder + "logo2.bmp", 0, false) : 0;
    ti_fo1 = ltexLoad(folder + "font.bmp", 0, true);
    ti_fo2 = ltexLoad(folder + "fonth.bmp", 0, false);

    SetiCaption("Komponententexturen laden..");
    // These are fixed picture codes and not GL names. buttonPicture returns the same numbers as
    // literals, for example 1 for ekButton, so both places have to change together.
    ti_button = 1, ti_plain = 0, ti_cell6 = 6, ti_cell7 = 7, ti_cell8 = 8, ti_cell9 = 9;
    SetPos(6, true);
    ti_cell26 = 26, ti_cell27 = 27, ti_cell24 = 24, ti_cell25 = 25, ti_shine = 5;
    SetPos(9, true);
    ti_cell17 = 17, ti_option = 20, ti_cell16 = 16, ti_cell10 = 10, ti_cell11 = 11;
    SetPos(12, true);
    ti_cell12 = 12, ti_cell14 = 14, ti_border = 30, ti_cell19 = 19, ti_cell18 = 18;
    SetPos(15, true);
    appoptions.shinecell = 5;
    SetPos(16, true);

    SetiCaption("Programmtexturen laden..");
    SetPos(17, true);
    const int result = texcount;
    SetiCaption("Custom Textures laden..");
    SetPos(18, true);
    for (int n = 1; n <= customcount; ++n) {
        ltexLoad(customnames[std::size_t(n)], customids[std::size_t(n)], false);
        SetPos(19, true);
    }
    SetPos(20, true);
    command(-4, -4);
    return result;
}

void THLCApplication::SetPos(int pos, bool clear) {
    loadpos = std::clamp(pos, 0, 100);
    // At 20 the bar is 60 of 300 units wide, and the last argument, 0.2, shows just that share of
    // the picture instead of squeezing it.
    const int b = RoundInt(300.0 * loadpos / 100);
    if (drawing()) {
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        if (clear) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (ti_load0 != 0) PaintElementSprite(ti_load0, 250, 558, 300, 14, 0, false, 0, 0, 0, 1.0f, 1.0f);
        if (ti_load1 != 0)
            PaintElementSprite(ti_load1, 250, 558, b, 14, 0, false, 0, 0, 0, 1.0f, static_cast<float>(b / 300.0));
        if (ti_border != 0 && isWindow) {
            // the first load runs before the first viewport has set the aspect
            const double k = aspect > 0 ? aspect : 1.3333;
            // At an aspect of 1.6 the frame is 974 wide and starts at -83; at 4:3 it is 812 wide
            // and starts at -2.
            paintborderframe(-2 - RoundInt((k * 3 / 4 * 813 - 813) / 2), -1, RoundInt(k * 3 / 4 * 812), 609, true,
                             false, true, 1.0f);
        }
    }
    ShowDisplay();
}

// From 32 bits up the effects chooser decides: 2 is reflection, 3 shadows, 4 and 5 both, another
// value neither. If either id is missing, the two switches keep their values. Below that depth
// both go off and effectsblocked is set.
void THLCApplication::depthfx(int bits) {
    THLCOptions& o = appoptions;
    if (bits > 31) {
        if (o.di_hlcgrafik > 0 && o.chEffects > 0) {
            const int v = ReadTopIndex(o.di_hlcgrafik, o.chEffects);
            o.shadows = v == 3 || v == 4 || v == 5;
            o.reflection = v == 2 || v == 4 || v == 5;
        }
        o.effectsblocked = 0;
    } else {
        o.shadows = o.reflection = 0;
        o.effectsblocked = 1;
    }
}

}  // namespace hlc
