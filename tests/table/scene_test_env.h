// Scene tests: a hidden GL window with the game's projection, the environment folders
// of the scene picture tool and a param.txt reader that follows the loader's rules.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/card_stacks.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "framework/aspect_classes.h"
#include "platform/files.h"
#include "platform/gl.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"
#include "tests/framework/gl_test_app.h"

namespace hlc {

inline const std::string kBilderDir = std::string(HOLDEM_BUILD_DIR) + "/game/data/bilder";

// The fourteen keys in the order the loader reads them.
inline const char* const kParamKeys[14] = {"rund=",   "reflection=", "tbreite=", "thoehe=", "kbreite=",
                                           "bbreite=", "bhoehe=",    "blight=",  "wbreite=", "whoehe=",
                                           "wlight=", "gray=",       "transparenz=", "ref_weg="};

// Each key is searched from where the last value ended; the two characters after it are
// its decimal value. Nothing when a key is missing or a value is not two digits.
inline std::optional<std::vector<int>> ReadParamText(const std::string& text) {
    std::vector<int> values;
    std::size_t pos = 0;
    for (const char* key : kParamKeys) {
        const std::size_t at = text.find(key, pos);
        if (at == std::string::npos) return std::nullopt;
        pos = at + std::string(key).size();
        if (pos + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[pos])) ||
            !std::isdigit(static_cast<unsigned char>(text[pos + 1])))
            return std::nullopt;
        values.push_back((text[pos] - '0') * 10 + (text[pos + 1] - '0'));
        pos += 2;
    }
    return values;
}

inline std::string EnvFolder(int detail, int env) {
    return kBilderDir + "/" + std::to_string(detail) + "/env" + std::to_string(env);
}

// envparam from the folder's param.txt, as the environment loader fills it.
inline bool ApplyParams(int detail, int env) {
    const auto text = ReadTextFile(EnvFolder(detail, env) + "/param.txt");
    if (!text) return false;
    const auto v = ReadParamText(*text);
    if (!v) return false;
    TEnvParam& e = envparam;
    e.environment = env;
    e.rundTens = (*v)[0] / 10;
    e.tableModel = (*v)[0] % 10;
    e.reflection = (*v)[1];
    e.tbreite = (*v)[2], e.thoehe = (*v)[3], e.kbreite = (*v)[4];
    e.bbreite = (*v)[5], e.bhoehe = (*v)[6], e.blight = (*v)[7];
    e.wbreite = (*v)[8], e.whoehe = (*v)[9], e.wlight = (*v)[10];
    e.gray = (*v)[11], e.transparenz = (*v)[12], e.ref_weg = (*v)[13];
    e.tableReflection = env != 5 && env != 8;
    setgray(e.gray);
    return true;
}

// The environment textures of the folder, loaded as the loader does (optional ones kept at 0).
inline void LoadEnvTextures(THLCApplication& app, int detail, int env) {
    const std::string dir = EnvFolder(detail, env);
    const auto load = [&](const char* name) {
        const std::string path = dir + "/" + name;
        return FileExists(path) ? app.ltexLoad(path, 0, false) : 0;
    };
    texWandlm = load("wandlm.jpg");
    texBodenlm = load("bodenlm.jpg");
    texWand = load("wand.jpg");
    texOut = load("out.jpg");
    texBoden = load("boden.jpg");
    texTisch = load("tisch.jpg");
    texTisch2 = load("tisch2.jpg");
    texTisch3 = load("tisch3.jpg");
    texTischk = load("tischk.jpg");
    texTischk2 = load("tischk2.jpg");
    if (texTischk2 == 0) texTischk2 = texTischk;
    texTischlm = load("tischlm.jpg");
}

inline void ReleaseEnvTextures() {
    for (std::int32_t* t : {&texWandlm, &texBodenlm, &texWand, &texOut, &texBoden, &texTisch, &texTisch2, &texTisch3,
                            &texTischk, &texTischlm}) {
        const GLuint name = static_cast<GLuint>(*t);
        if (name) glDeleteTextures(1, &name);
    }
    clearSceneTextures();
}

// A clean scene state: the game state, the environment, the framework's switches.
inline void ResetScene(THLCApplication* app) {
    CreateGameState();
    clearCardStacks();
    envparam = TEnvParam();
    scenetrace = nullptr;
    if (app) {
        app->appoptions.debugswitches = {};
        app->appoptions.debugview = 0;
        app->appoptions.gdetail = 3;
        app->appoptions.effectsnothigh = 0;
        app->blendtest = false;
        app->globalmoves = {};
        setAspectClass(app->appoptions, AspectClass::k4x3);
    }
}

}  // namespace hlc
