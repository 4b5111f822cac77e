// Frames per second of the whole table scene: the scene fixture's eight-seat hand at the
// river at 1024 x 768 in environment 6, geometry detail 3, effects detail "Standard",
// texture detail 2, with reflection and shadows (effects 4) and without (effects 0); one
// frame and glFinish per iteration, items per second = frames per second. The CPU column is
// the whole process's, the renderer's threads included: the work of a frame, which a
// loaded machine stretches less than the frame's time.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "bench/bench_gl_app.h"
#include "engine/card_stacks.h"
#include "engine/chips.h"
#include "framework/aspect_classes.h"
#include "platform/gl.h"
#include "table/scene_fixture.h"
#include "table/scene_frame.h"
#include "tests/table/scene_fixture_textures.h"

namespace hlc {
namespace {

// The window and the pictures live as long as the program; the fixture's hand only as
// long as one benchmark, so that the next ones find an empty table.
struct FixtureBenchApp {
    TempFolder folder;
    std::unique_ptr<THLCApplication> app;
    bool ok = false;

    FixtureBenchApp() {
        app = OpenBenchApp(folder);
        if (!app) return;
        THLCOptions& o = app->appoptions;
        o.gdetail = 3;
        o.tdetail = 2;
        o.effectslow = 0;
        o.effectsnothigh = 1;  // "Standard"
        setAspectClass(o, AspectClass::k4x3);
        app->aspect = double(kBenchWidth) / kBenchHeight;
        app->LoadText(BuildDataDir() + "/halcyn");  // the font of the plates
        ok = LoadSceneFixtureTextures(*app, 2, 6);
    }
};

FixtureBenchApp& fixtureApp() {
    static FixtureBenchApp b;
    return b;
}

void BM_SceneFixtureFrame(benchmark::State& state) {
    FixtureBenchApp& b = fixtureApp();
    if (!b.app || !b.ok) {
        state.SkipWithError(b.app ? "the pictures are missing" : "no display");
        return;
    }
    auto fixture = std::make_unique<TSceneFixture>();
    if (!fixture->ready()) {
        state.SkipWithError(fixture->problem().c_str());
        return;
    }
    const auto effects = static_cast<std::uint8_t>(state.range(0));
    glClearStencil(0);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        paintframe(effects, false);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
    fixture.reset();
    ClearTable();
    clearCardStacks();
}
BENCHMARK(BM_SceneFixtureFrame)
    ->ArgName("effects")
    ->Arg(4)
    ->Arg(0)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hlc
