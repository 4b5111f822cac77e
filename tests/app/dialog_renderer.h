// The real shell on a hidden GL window for the render tests of the game's dialogs: paints
// one dialog alone, saves it as build/dialogs_*.png, maps dialog-layer points to pixels and
// checks what every menu button and chooser must show.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "framework/aspect_classes.h"
#include "framework/gl_setup.h"
#include "framework/paint_layout.h"
#include "platform/files.h"
#include "platform/gl.h"
#include "platform/png_write.h"
#include "tests/common/temp_folder.h"
#include "tests/framework/gl_test_app.h"

namespace hlc {

inline const std::string kBuild = HOLDEM_BUILD_DIR;

struct Shot {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    const std::uint8_t* at(int x, int y) const { return &px[(std::size_t(y) * w + x) * 4]; }
    bool background(int x, int y) const {
        const std::uint8_t* p = at(x, y);
        return p[0] < 3 && p[1] < 3 && p[2] < 3;
    }
    // bright pixels: white captions
    int ink(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
                const std::uint8_t* p = at(x, y);
                n += std::min({p[0], p[1], p[2]}) > 170;
            }
        return n;
    }
    // pixels with some red or green: drawn shapes
    int drawn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
                const std::uint8_t* p = at(x, y);
                n += p[0] > 60 || p[1] > 60;
            }
        return n;
    }
};

// The real shell on a hidden window of the class's shape, its program folder a scratch
// folder with the built pictures.
class DialogRenderer {
public:
    DialogRenderer(int w, int h, AspectClass c) : w_(w), h_(h), cls_(c) {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d) return;
        const std::string pictures = kBuild + "/game/data/bilder";
        if (!FileExists(pictures + "/titel.bmp")) return;
        MakeDirs(folder / "data/settings");
        std::filesystem::create_directory_symlink(pictures, folder / "data/bilder");
        gl_ = std::make_unique<BasicGLTestApp<Tglapp>>(w, h);
        if (!gl_->ok()) return;
        ok_ = true;
        app = gl_->app.get();
        app->appoptions.gdetail = 3;
        // the program textures (-4) come from the folder's pictures: the window is made first
        app->workdir = folder.path;
        app->FormCreate();
        app->LoadText(kHalcynDir);
        setAspectClass(app->appoptions, c);
        aspect_ = isWideClass(c) ? aspectClassInfo(c).aspect : 4.0 / 3.0;
        applyProjection(w, h, aspect_);
        glMatrixMode(GL_MODELVIEW);
        app->isWindow = false;
        app->diagcreate();
    }
    bool ok() const { return ok_; }
    std::string suffix() const { return isWideClass(cls_) ? "16x9" : "4x3"; }

    Shot paintOnly(int d) {
        ShowOnlyDialog(*app, d);
        app->kcon = false;
        app->dlg(d).hoverelement = 0;
        gl_->clear(0, 0, 0);
        app->DialogPaint();
        return Shot{gl_->pixels(), w_, h_};
    }
    void save(const Shot& s, const std::string& name) const {
        WritePng(kBuild + "/dialogs_" + name + "_" + suffix() + ".png", w_, h_, 4, s.px);
    }

    // Window pixel of a dialog-layer point (the class's viewport, the element plane).
    int px(double x) const {
        double vx = 0, vw = w_;
        if (isWideClass(cls_)) {
            const ViewRect v = wideViewport(w_, h_, aspect_);
            vx = v.x;
            vw = v.w;
        }
        return static_cast<int>(std::lround(vx + ((-0.635 + x / 637) / (halfH() * aspect_) + 1) / 2 * vw));
    }
    int py(double y) const { return static_cast<int>(std::lround((1 - (0.476 - y / 637) / halfH()) / 2 * h_)); }

    TempFolder folder;
    Tglapp* app = nullptr;

private:
    std::unique_ptr<BasicGLTestApp<Tglapp>> gl_;
    static double halfH() { return 1.5 * std::tan(kFovX * 3.0 / 4.0 / 2.0 * 3.14159265358979 / 180); }
    int w_, h_;
    AspectClass cls_;
    double aspect_ = 4.0 / 3.0;
    bool ok_ = false;
};

struct Shape {
    int w, h;
    AspectClass c;
};
constexpr Shape kShapes[] = {{1024, 768, AspectClass::k4x3}, {1280, 720, AspectClass::k16x9}};

// Nothing drawn outside the dialog and its frame; every shown menu button's caption inside
// it; every shown chooser's caption between its arrows, the arrows drawn.
inline void expectDialogDrawn(const DialogRenderer& r, const Shot& s, const THLCDialog& dl, const std::string& name) {
    const int x0 = r.px(dl.x) - 4, y0 = r.py(dl.y) - 4;
    const int x1 = r.px(dl.x + dl.width * 1.008 + 6) + 4, y1 = r.py(dl.y + dl.height * 1.01) + 4;
    int outside = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if ((x < x0 || x > x1 || y < y0 || y > y1) && !s.background(x, y)) ++outside;
    EXPECT_EQ(outside, 0) << name;
    for (int e = 1; e <= dl.count; ++e) {
        const THLCElement& el = dl.el(e);
        if (!el.visible) continue;
        const int ex = dl.x + el.x, ey = dl.y + el.y;
        if (el.kind == ekSpecial && el.style == 8) {
            EXPECT_GT(s.ink(r.px(ex), r.py(ey), r.px(ex + el.width), r.py(ey + el.height)), 15)
                << name << " button " << e;
        }
        if (el.kind == ekChooser) {
            const THLCElement& text = dl.el(el.children[el.childcount]);
            EXPECT_GT(s.ink(r.px(dl.x + text.x), r.py(dl.y + text.y - 4), r.px(dl.x + text.x + text.width),
                            r.py(dl.y + text.y + 26)),
                      4)
                << name << " chooser " << e;
            if (el.childcount == 3)
                for (int k = 1; k <= 2; ++k) {
                    const THLCElement& arrow = dl.el(el.children[k]);
                    EXPECT_GT(s.drawn(r.px(dl.x + arrow.x), r.py(dl.y + arrow.y), r.px(dl.x + arrow.x + arrow.width),
                                      r.py(dl.y + arrow.y + arrow.height)),
                              20)
                        << name << " chooser " << e << " arrow " << k;
                }
        }
    }
}

}  // namespace hlc
