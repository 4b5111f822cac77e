// Texture reloads on the GL the display offers, with the built pictures of detail 2: the
// card sheets cut and uploaded (items: the 53 faces), and an environment's eleven textures.
// The textures a reload replaces are released, so iterations do not pile them up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/card_textures.h"
#include "app/environment.h"
#include "bench/bench_gl_app.h"
#include "table/scene_textures.h"

namespace hlc {
namespace {

std::string pictures() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "game" / "data" / "bilder" / "2").string();
}

struct TextureBenchApp {
    TempFolder folder;
    std::unique_ptr<THLCApplication> app = OpenBenchApp(folder);
};

TextureBenchApp& benchApp() {
    static TextureBenchApp app;
    return app;
}

void BM_CardTextureReload(benchmark::State& state) {
    TextureBenchApp& b = benchApp();
    if (!b.app) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        CutCardSheets(*b.app, pictures(), 1);
        UploadCardTextures(*b.app, pictures(), false, 1);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * 53);
}
BENCHMARK(BM_CardTextureReload)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EnvTextureLoad(benchmark::State& state) {
    TextureBenchApp& b = benchApp();
    if (!b.app) {
        state.SkipWithError("no display");
        return;
    }
    const std::string folder = pictures() + "/env6";
    for (auto _ : state) {
        LoadEnvTextures(*b.app, folder);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnvTextureLoad)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hlc
