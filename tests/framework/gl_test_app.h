// A framework application (or the game's, `App`) on a real hidden window with GL and the
// game's projection, for render tests; the framework pictures come from the build's
// program folder.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/gl_setup.h"
#include "framework/hlc_application.h"
#include "platform/gl.h"
#include "platform/png_write.h"

namespace hlc {

inline const std::string kHalcynDir = std::string(HOLDEM_BUILD_DIR) + "/game/data/halcyn";

template <class App>
class BasicGLTestApp {
public:
    explicit BasicGLTestApp(int w = 1024, int h = 768) : w_(w), h_(h) {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d) return;
        app = std::make_unique<App>(CreateSdlWindow());
        WindowSpec spec;
        spec.width = w;
        spec.height = h;
        spec.visible = false;
        if (!app->window().open(spec)) return;
        ok_ = true;
        glViewport(0, 0, w, h);
        glReadBuffer(GL_BACK);
        applyFixedGlState(false);
        applyProjection(w, h, 4.0 / 3.0);
        app->fwidth = w;
        app->fheight = h;
    }
    bool ok() const { return ok_; }
    App& operator*() { return *app; }
    App* operator->() { return app.get(); }

    void clear(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // The back buffer, rows top first, RGBA.
    std::vector<std::uint8_t> pixels() const {
        std::vector<std::uint8_t> px(std::size_t(w_) * h_ * 4), out(px.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        const std::size_t stride = std::size_t(w_) * 4;
        for (int y = 0; y < h_; ++y)
            std::copy_n(px.begin() + std::ptrdiff_t(stride * (h_ - 1 - y)), stride, out.begin() + std::ptrdiff_t(stride * y));
        return out;
    }
    bool savePng(const std::string& name) const { return WritePng(std::string(HOLDEM_BUILD_DIR) + "/" + name, w_, h_, 4, pixels()); }

    // Window pixel of a GL point on the plane z = -1.5.
    double pixelX(double glx) const { return (glx / halfWidth() + 1) / 2 * w_; }
    double pixelY(double gly) const { return (1 - gly / halfHeight()) / 2 * h_; }
    // Window pixel of a dialog position as the sprites place it (637 units to a GL unit).
    double dialogX(double x) const { return pixelX(-0.635 + x / 637); }
    double dialogY(double y) const { return pixelY(0.476 - y / 637); }
    int width() const { return w_; }
    int height() const { return h_; }

    std::unique_ptr<App> app;

private:
    double halfHeight() const { return 1.5 * std::tan(kFovX * 3.0 / 4.0 / 2.0 * 3.14159265358979 / 180); }
    double halfWidth() const { return halfHeight() * 4.0 / 3.0; }
    int w_, h_;
    bool ok_ = false;
};

using GLTestApp = BasicGLTestApp<THLCApplication>;

// Makes dialog d the only one shown, the active one, with every fade at its end.
inline void ShowOnlyDialog(THLCApplication& app, int d) {
    for (int i = 1; i <= app.diags.count; ++i) {
        THLCDialog& x = app.dlg(i);
        x.visible = i == d;
        x.fade.previous = x.visible;
        x.fade.phase = 0;
        x.fade.alpha = 1;
        for (int e = 1; e <= x.count; ++e) {
            THLCFade& f = x.el(e).fade;
            f.previous = f.target = x.el(e).visible;
            f.phase = 0;
            f.alpha = 1;
        }
    }
    app.active = d;
}

}  // namespace hlc
