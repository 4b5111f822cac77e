// Frames per second of the table scene at 1024 x 768 on the GL the display offers (Mesa's
// software renderer under Xvfb): paintframe with effects 0 and 4 in the wooden room and on
// the first poker table, textures of detail 2, one frame and glFinish per iteration.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "framework/gl_setup.h"
#include "framework/hlc_application.h"
#include "platform/gl.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"
#include "tests/common/temp_folder.h"
#include "bench/bench_gl_app.h"

namespace hlc {
namespace {

constexpr int kWidth = kBenchWidth, kHeight = kBenchHeight;

std::string envFolder(int env) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "game" / "data" / "bilder" / "2" / ("env" + std::to_string(env))).string();
}

struct SceneBenchApp {
    TempFolder folder;
    std::unique_ptr<THLCApplication> app;

    SceneBenchApp() {
        auto a = OpenBenchApp(folder);
        if (!a) return;
        app = std::move(a);
    }
    // The environment's textures and the values its param.txt gives the scene.
    void use(int env, int model) {
        const std::string dir = envFolder(env);
        const auto load = [&](const char* name) { return app->ltexLoad(dir + "/" + name, 0, false); };
        texWand = load("wand.jpg"), texWandlm = load("wandlm.jpg"), texOut = load("out.jpg");
        texBoden = load("boden.jpg"), texBodenlm = load("bodenlm.jpg");
        texTisch = load("tisch.jpg"), texTischlm = load("tischlm.jpg");
        texTischk = texTischk2 = load("tischk.jpg");
        if (model >= 3) texTisch2 = load("tisch2.jpg"), texTisch3 = load("tisch3.jpg");
        CreateGameState();
        envparam = TEnvParam();
        envparam.environment = env;
        envparam.tableModel = model;
        envparam.reflection = 1;
        envparam.tableReflection = 1;
        envparam.tbreite = envparam.thoehe = 1;
        envparam.kbreite = envparam.bbreite = 4;
        envparam.bhoehe = 3, envparam.wbreite = 6, envparam.whoehe = 1;
        envparam.gray = 30;
    }
};

SceneBenchApp& benchApp() {
    static SceneBenchApp app;
    return app;
}

void BM_SceneFrame(benchmark::State& state) {
    SceneBenchApp& b = benchApp();
    if (!b.app) {
        state.SkipWithError("no display");
        return;
    }
    const int env = static_cast<int>(state.range(0));
    b.use(env, env == 1 ? 0 : 3);
    const auto effects = static_cast<std::uint8_t>(state.range(1));
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        paintframe(effects, false);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SceneFrame)->ArgNames({"env", "effects"})->Args({1, 0})->Args({1, 4})->Args({5, 0})->Args({5, 4})->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hlc
