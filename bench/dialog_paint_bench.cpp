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
#include "bench/bench_gl_app.h"

namespace hlc {
namespace {

constexpr int kWidth = kBenchWidth, kHeight = kBenchHeight;

// The framework pictures of the build's program folder, next to the bench folder.
std::string halcynFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "game" / "data" / "halcyn").string();
}

// The bench application with the framework pictures loaded.
struct BenchApp {
    TempFolder folder;  // outlives the app
    std::unique_ptr<THLCApplication> app;

    BenchApp() {
        auto a = OpenBenchApp(folder);
        if (!a) return;
        a->fwidth = kWidth;
        a->fheight = kHeight;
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
