// The card tool's sheets cut into card textures on the current GL context, as the shell's
// loader does, and the title background; for the render tests, the scene benchmark and
// the table viewer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "framework/texture.h"
#include "platform/files.h"
#include "platform/gl.h"
#include "table/scene_textures.h"

namespace hlc {

// The build's program data: the test, benchmark and tool programs sit one folder below
// the build directory.
inline std::string BuildDataDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "game" / "data").string();
}
inline const std::string kSheetsDir = BuildDataDir() + "/bilder";

#ifdef HOLDEM_SANITIZED
inline constexpr int kSheetDetail = 1;
#else
inline constexpr int kSheetDetail = 2;
#endif

inline std::string sheetPath(int d, const std::string& name) {
    return kSheetsDir + "/" + std::to_string(d) + "/" + name + ".jpg";
}

inline bool decode(const std::string& path, RgbPicture& pic) {
    const auto bytes = ReadWholeFile(path);
    return bytes && DecodeJpeg(*bytes, pic).empty();
}

// The cell at column c and row r (from the top) of a bottom-row-first sheet.
inline RgbPicture cell(const RgbPicture& sheet, int c, int r, int cw, int ch) {
    RgbPicture out;
    out.width = cw, out.height = ch;
    out.rgb.resize(std::size_t(cw) * ch * 3);
    const int rows = sheet.height / ch;
    for (int y = 0; y < ch; ++y) {
        const int sy = (rows - 1 - r) * ch + y;
        std::copy_n(&sheet.rgb[(std::size_t(sy) * sheet.width + std::size_t(c) * cw) * 3], std::size_t(cw) * 3,
                    &out.rgb[std::size_t(y) * cw * 3]);
    }
    return out;
}

inline GLuint upload(const RgbPicture& p) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, p.width, p.height, 0, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
    return id;
}

inline GLuint solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RgbPicture p;
    p.width = p.height = 4;
    for (int i = 0; i < 16; ++i) p.rgb.insert(p.rgb.end(), {r, g, b});
    return upload(p);
}

// The card textures cut from the tool's sheets, as the shell's loader will.
inline bool loadCardSheets(int d) {
    RgbPicture kb, kbp;
    if (!decode(sheetPath(d, "kb0"), kb) || !decode(sheetPath(d, "kbp"), kbp)) return false;
    const int cw = kb.width / 4, ch = kb.height / 8;
    for (int s = 1; s <= 4; ++s) {
        for (int v = 1; v <= 8; ++v) cardFaceTex[s][v] = std::int32_t(upload(cell(kb, 4 - s, 8 - v, cw, ch)));
        for (int v = 9; v <= 13; ++v) cardFaceTex[s][v] = std::int32_t(upload(cell(kbp, 4 - s, 13 - v, cw, ch)));
    }
    for (int k = 0; k < 3; ++k) {
        RgbPicture h, hr;
        if (!decode(sheetPath(d, "h" + std::to_string(k)), h) || !decode(sheetPath(d, "hr" + std::to_string(k)), hr))
            return false;
        cardBackTex[k + 1] = std::int16_t(upload(h));
        cardBackTexR[k + 1] = std::int16_t(upload(hr));
    }
    RgbPicture s0;
    if (!decode(sheetPath(d, "s0"), s0)) return false;
    texS0 = std::int32_t(upload(s0));
    cardBackCur = cardBackTex[envparam.backStyle];
    return true;
}

// Deletes the card textures the sheets gave.
inline void ReleaseCardSheets() {
    auto drop = [](std::int32_t id) {
        const GLuint name = static_cast<GLuint>(id);
        if (name) glDeleteTextures(1, &name);
    };
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 14; ++v) drop(cardFaceTex[s][v]), cardFaceTex[s][v] = 0;
    for (int k = 1; k <= 3; ++k) drop(cardBackTex[k]), drop(cardBackTexR[k]), cardBackTex[k] = cardBackTexR[k] = 0;
    drop(texS0);
    texS0 = cardBackCur = 0;
}

// The title background as the dialog construction loads it.
inline std::int32_t LoadTitleBackground(THLCApplication& app) {
    return app.ctexLoad(kSheetsDir + "/back.bmp", -1);
}

}  // namespace hlc
