// An application on a hidden 1024 x 768 window with the fixed GL state and a 4:3
// projection, its program folder a temporary one that outlives it (the option files it
// writes at its end go there and are removed with it). Without a display there is no app.
#pragma once

#include <cstdlib>
#include <memory>

#include "framework/gl_setup.h"
#include "framework/hlc_application.h"
#include "platform/gl.h"
#include "tests/common/temp_folder.h"

namespace hlc {

inline constexpr int kBenchWidth = 1024, kBenchHeight = 768;

inline std::unique_ptr<THLCApplication> OpenBenchApp(const TempFolder& folder) {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) return nullptr;
    auto a = std::make_unique<THLCApplication>(CreateSdlWindow());
    a->workdir = folder.path;
    WindowSpec spec;
    spec.width = kBenchWidth;
    spec.height = kBenchHeight;
    spec.visible = false;
    if (!a->window().open(spec)) return nullptr;
    glViewport(0, 0, kBenchWidth, kBenchHeight);
    applyFixedGlState(false);
    applyProjection(kBenchWidth, kBenchHeight, 4.0 / 3.0);
    a->appoptions.gdetail = 3;
    return a;
}

}  // namespace hlc
