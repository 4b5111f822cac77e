// The pictures of the scene fixture on the current GL context: an environment folder's
// param.txt and textures, the title background, the plates' eye, the card textures cut
// from the card tool's sheets and the chip atlases. For the render tests, the scene
// benchmark and the table viewer.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>

#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "platform/files.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"
#include "tests/table/card_sheets.h"

namespace hlc {

// The build's picture folder.
inline std::string SceneBilderDir() { return kSheetsDir; }

// envparam from the folder's param.txt (fourteen keys, each followed by two digits, each
// searched from where the last value ended); false when a key or a value is missing.
inline bool ReadSceneParams(const std::string& path, int env) {
    static const char* const keys[14] = {"rund=",    "reflection=", "tbreite=", "thoehe=", "kbreite=",
                                         "bbreite=", "bhoehe=",     "blight=",  "wbreite=", "whoehe=",
                                         "wlight=",  "gray=",       "transparenz=", "ref_weg="};
    const auto text = ReadTextFile(path);
    if (!text) return false;
    int v[14];
    std::size_t pos = 0;
    for (int i = 0; i < 14; ++i) {
        const std::size_t at = text->find(keys[i], pos);
        if (at == std::string::npos) return false;
        pos = at + std::string(keys[i]).size();
        if (pos + 2 > text->size() || !std::isdigit(static_cast<unsigned char>((*text)[pos])) ||
            !std::isdigit(static_cast<unsigned char>((*text)[pos + 1])))
            return false;
        v[i] = ((*text)[pos] - '0') * 10 + ((*text)[pos + 1] - '0');
        pos += 2;
    }
    TEnvParam& e = envparam;
    e.environment = env;
    e.rundTens = v[0] / 10;
    e.tableModel = v[0] % 10;
    e.reflection = v[1];
    e.tbreite = v[2], e.thoehe = v[3], e.kbreite = v[4];
    e.bbreite = v[5], e.bhoehe = v[6], e.blight = v[7];
    e.wbreite = v[8], e.whoehe = v[9], e.wlight = v[10];
    e.gray = v[11], e.transparenz = v[12], e.ref_weg = v[13];
    e.tableReflection = env != 5 && env != 8;
    setgray(e.gray);
    return true;
}

// Everything the fixture's scene draws with, for texture detail d and environment env.
inline bool LoadSceneFixtureTextures(THLCApplication& app, int d, int env) {
    const std::string dir = kSheetsDir + "/" + std::to_string(d);
    const std::string envDir = dir + "/env" + std::to_string(env);
    if (!ReadSceneParams(envDir + "/param.txt", env)) return false;
    const auto load = [&](const std::string& path, bool alpha = false) {
        return FileExists(path) ? app.ltexLoad(path, 0, alpha) : 0;
    };
    texWandlm = load(envDir + "/wandlm.jpg");
    texBodenlm = load(envDir + "/bodenlm.jpg");
    texWand = load(envDir + "/wand.jpg");
    texOut = load(envDir + "/out.jpg");
    texBoden = load(envDir + "/boden.jpg");
    texTisch = load(envDir + "/tisch.jpg");
    texTisch2 = load(envDir + "/tisch2.jpg");
    texTisch3 = load(envDir + "/tisch3.jpg");
    texTischk = load(envDir + "/tischk.jpg");
    texTischk2 = load(envDir + "/tischk2.jpg");
    if (texTischk2 == 0) texTischk2 = texTischk;
    texTischlm = load(envDir + "/tischlm.jpg");
    texBack = load(kSheetsDir + "/back.bmp");
    texEye = load(kSheetsDir + "/eye.bmp", true);
    if (envparam.backStyle < 1 || envparam.backStyle > 3) envparam.backStyle = 1;
    if (!loadCardSheets(d)) return false;
    texChips = load(dir + "/chips.jpg");
    texChipk = load(dir + "/chipk.jpg");
    texChipsCent = load(dir + "/_echips.jpg");
    texChipkCent = load(dir + "/_echipk.jpg");
    texChips2 = load(dir + "/chips2.jpg");
    texChipk2 = load(dir + "/chipk2.jpg");
    texChipsCur = texChips, texChipkCur = texChipk;
    chipsLoaded = texChips != 0;
    return texTisch != 0 && texChips != 0;
}

}  // namespace hlc
