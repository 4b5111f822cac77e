// Frames per second of the dialog painter at 1024 x 768 on the GL the display offers
// (Mesa's software renderer under Xvfb): the framework's settings dialog and a dialog of
// every element kind, each painted alone, one DialogPaint and glFinish per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "framework/gl_setup.h"
#include "framework/hlc_application.h"
#include "platform/gl.h"
#include "tests/common/temp_folder.h"
#include "tests/framework/paint_test_dialog.h"

namespace hlc {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The framework pictures of the build's program folder, next to the bench folder.
std::string halcynFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "game" / "data" / "halcyn").string();
}

// An application on a hidden 1024 x 768 window with the pictures loaded, its program
// folder a temporary one (the option files it writes at its end go there and are removed
// with it). Without a display there is no app.
struct BenchApp {
    TempFolder folder;  // outlives the app
    std::unique_ptr<THLCApplication> app;

    BenchApp() {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d) return;
        auto a = std::make_unique<THLCApplication>(CreateSdlWindow());
        a->workdir = folder.path;
        WindowSpec spec;
        spec.width = kWidth;
        spec.height = kHeight;
        spec.visible = false;
        if (!a->window().open(spec)) return;
        glViewport(0, 0, kWidth, kHeight);
        applyFixedGlState(false);
        applyProjection(kWidth, kHeight, 4.0 / 3.0);
        a->fwidth = kWidth;
        a->fheight = kHeight;
        a->appoptions.gdetail = 3;
        a->LoadText(halcynFolder());
        a->isWindow = false;
        app = std::move(a);
    }
};

// Shows only dialog d, faded in.
void showOnly(THLCApplication& app, int d) {
    for (int i = 1; i <= app.diags.count; ++i) {
        THLCDialog& x = app.dlg(i);
        x.visible = i == d;
        x.fade = THLCFade{x.visible, x.visible, {0, 0}, 0, 0, 0, 1.0f};
        for (int e = 1; e <= x.count; ++e) {
            THLCFade& f = x.el(e).fade;
            f.previous = f.target = x.el(e).visible;
            f.phase = 0;
            f.alpha = 1;
        }
    }
    app.active = d;
}

void paintFrames(benchmark::State& state, THLCApplication& app, int d) {
    showOnly(app, d);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        app.DialogPaint();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PaintSettingsDialog(benchmark::State& state) {
    BenchApp bench;
    THLCApplication* app = bench.app.get();
    if (!app) return state.SkipWithError("no display");
    if (app->appoptions.diSettings <= 0) return state.SkipWithError("no settings dialog");
    paintFrames(state, *app, app->appoptions.diSettings);
}
BENCHMARK(BM_PaintSettingsDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintEveryElementKind(benchmark::State& state) {
    BenchApp bench;
    THLCApplication* app = bench.app.get();
    if (!app) return state.SkipWithError("no display");
    const PaintTestDialog t = BuildPaintTestDialog(*app);
    app->dlg(t.d).hoverelement = static_cast<std::int16_t>(t.shine);
    paintFrames(state, *app, t.d);
}
BENCHMARK(BM_PaintEveryElementKind)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hlc
