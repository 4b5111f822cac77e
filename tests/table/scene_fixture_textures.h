// The pictures of the scene fixture on the current GL context, through the shell's own
// loaders: an environment folder's param.txt and textures, the card, back and chip
// textures of a texture detail, the title background and the plates' eye. For the render
// tests, the scene benchmark and the table viewer.
#pragma once

#include <cstdint>
#include <string>

#include "app/card_textures.h"
#include "app/environment.h"
#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "table/scene_textures.h"
#include "tests/table/card_sheets.h"

namespace hlc {

// Everything the fixture's scene draws with, for texture detail d and environment env;
// false when the environment's param.txt cannot be read.
inline bool LoadSceneFixtureTextures(THLCApplication& app, int d, int env) {
    const std::string& bilder = kSheetsDir;
    const std::string dir = bilder + "/" + std::to_string(d);
    const std::string envDir = dir + "/env" + std::to_string(env);
    envparam.environment = env;
    if (!ReadEnvParamsFile(envDir + "/param.txt", true).empty()) return false;
    LoadEnvTextures(app, envDir);
    if (envparam.backStyle < 1 || envparam.backStyle > 3) envparam.backStyle = 1;
    CutCardSheets(app, dir, 1);
    CutPokerJackQueen(app, dir);
    UploadCardTextures(app, dir, false, envparam.backStyle);
    UploadCardTextures(app, dir, true, envparam.backStyle);
    ChooseJackQueen(true);
    LoadChipPair(app, dir, false);
    // the buttons' atlas, as the dialog construction loads it
    texChips2 = app.ctexLoad(dir + "/chips2.jpg", -1);
    texChipk2 = app.ctexLoad(dir + "/chipk2.jpg", -1);
    texBack = app.ltexLoad(bilder + "/back.bmp", 0, false);
    texEye = app.ltexLoad(bilder + "/eye.bmp", 0, true);
    return texTisch != 0 && texChipsCur != 0;
}

}  // namespace hlc
