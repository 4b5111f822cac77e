// The scene drawn on a hidden window with the scene tool's pictures: every environment at
// 4:3 and two at 16:9 with effects 0 and 4, saved as build/scene_*.png. Pixel checks of
// the table top, the mirror mask in the stencil and the shadow darkening.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/texture.h"
#include "table/room_models.h"
#include "tests/table/scene_test_env.h"

using namespace hlc;

namespace {

#ifdef HOLDEM_SANITIZED
constexpr int kDetail = 1;
#else
constexpr int kDetail = 2;
#endif

struct Rgb {
    double r, g, b;
};

// The mean colour of a picture file of the environment.
Rgb meanColour(const std::string& path) {
    RgbPicture pic;
    const auto bytes = ReadWholeFile(path);
    if (!bytes || !DecodeJpeg(*bytes, pic).empty()) return {0, 0, 0};
    Rgb m{0, 0, 0};
    const std::size_t n = std::size_t(pic.width) * pic.height;
    for (std::size_t i = 0; i < n; ++i) m.r += pic.rgb[i * 3], m.g += pic.rgb[i * 3 + 1], m.b += pic.rgb[i * 3 + 2];
    return {m.r / n, m.g / n, m.b / n};
}

class SceneRender : public ::testing::Test {
protected:
    void open(int w, int h, AspectClass shape, double aspect) {
        app_ = std::make_unique<GLTestApp>(w, h);
        if (!app_->ok()) GTEST_SKIP() << "no display";
        ResetScene(app_->app.get());
        setAspectClass(app().appoptions, shape);
        applyProjection(w, h, aspect);
        glClearStencil(0);
    }
    void TearDown() override {
        scenetrace = nullptr;
        if (app_ && app_->ok()) ReleaseEnvTextures();
    }
    THLCApplication& app() { return **app_; }

    void useEnvironment(int env) {
        ReleaseEnvTextures();
        ASSERT_TRUE(ApplyParams(kDetail, env)) << "env " << env;
        LoadEnvTextures(app(), kDetail, env);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void frame(std::uint8_t effects) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        paintframe(effects, false);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "effects " << int(effects);
    }
    // The window pixel (from the top) of a point of the table frame.
    std::pair<int, int> tablePixel(double x, double y) {
        tableframe();
        GLdouble mv[16], pr[16];
        GLint vp[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
        GLdouble wx, wy, wz;
        gluProject(x, y, 0, mv, pr, vp, &wx, &wy, &wz);
        return {int(wx), app_->height() - 1 - int(wy)};
    }
    Rgb pixelMean(const std::vector<std::uint8_t>& px, int cx, int cy) {
        Rgb m{0, 0, 0};
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const std::uint8_t* p = &px[(std::size_t(y) * app_->width() + x) * 4];
                m.r += p[0], m.g += p[1], m.b += p[2];
            }
        return {m.r / 25, m.g / 25, m.b / 25};
    }
    std::vector<std::uint8_t> stencil() {
        std::vector<std::uint8_t> s(std::size_t(app_->width()) * app_->height());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, app_->width(), app_->height(), GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, s.data());
        return s;
    }
    // Where the mirror-mask pass draws, as coverage drawn into the colour buffer.
    std::vector<std::uint8_t> maskCoverage() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_TRUE);
        paintpart(kPartTable, kPassMask, true);
        std::vector<std::uint8_t> px(std::size_t(app_->width()) * app_->height() * 4), cov(px.size() / 4);
        glReadPixels(0, 0, app_->width(), app_->height(), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        for (std::size_t i = 0; i < cov.size(); ++i) cov[i] = (px[i * 4] | px[i * 4 + 1] | px[i * 4 + 2]) != 0;
        setgray(envparam.gray);
        return cov;
    }
    // The stencil as the mirror-mask pass of a frame with effects 3 leaves it.
    std::vector<std::uint8_t> stencilAfterMask() {
        std::vector<std::uint8_t> s;
        scenetrace = [&](const TSceneStep& step) {
            if (std::string(step.step) == "mirrordrawbegin") s = stencil();
        };
        frame(kEffectsMirror);
        scenetrace = nullptr;
        return s;
    }

    std::unique_ptr<GLTestApp> app_;
};

// The top's texture: the felt of models 3 to 5, else the table texture.
std::string topTexture(int model) { return model >= 3 && model <= 5 ? "tisch2.jpg" : "tisch.jpg"; }

TEST_F(SceneRender, EveryEnvironmentAt4x3) {
    open(1024, 768, AspectClass::k4x3, 4.0 / 3.0);
    for (int env = 1; env <= 9; ++env) {
        SCOPED_TRACE("env " + std::to_string(env));
        useEnvironment(env);
        const int model = envparam.tableModel;
        for (std::uint8_t fx : {0, 4}) {
            frame(fx);
            EXPECT_TRUE(app_->savePng("scene_env" + std::to_string(env) + "_4x3_fx" + std::to_string(fx) + ".png"));
        }
        // the table top's colour at the table centre, in its hue (the light only scales it)
        frame(0);
        const std::vector<std::uint8_t> plain = app_->pixels();
        if (envparam.transparenz == 0) {
            const Rgb tex = meanColour(EnvFolder(kDetail, env) + "/" + topTexture(model));
            const auto [cx, cy] = tablePixel(1.68, -2.1);
            const Rgb px = pixelMean(plain, cx, cy);
            const double ts = tex.r + tex.g + tex.b, ps = px.r + px.g + px.b;
            ASSERT_GT(ps, 30) << "the table centre is lit";
            EXPECT_NEAR(px.r / ps, tex.r / ts, 0.08) << "model " << model;
            EXPECT_NEAR(px.g / ps, tex.g / ts, 0.08) << "model " << model;
        }
        // the pick render leaves the picture as it was
        paintframe(kEffectsPick, false);
        EXPECT_TRUE(app_->pixels() == plain) << "the pick render drew";
        // no casters on the table yet: the shadow pass darkens nothing
        frame(kEffectsShadows);
        EXPECT_TRUE(app_->pixels() == plain) << "darkening without a volume";

        // the mirror mask marks the stencil exactly where the model's mask part lies
        envparam.tableReflection = 1;
        const std::vector<std::uint8_t> marked = stencilAfterMask();
        const std::vector<std::uint8_t> cover = maskCoverage();
        ASSERT_EQ(marked.size(), cover.size());
        std::size_t differ = 0, set = 0;
        for (std::size_t i = 0; i < cover.size(); ++i) {
            differ += (marked[i] != 0) != (cover[i] != 0);
            set += marked[i] != 0;
        }
        EXPECT_EQ(differ, 0u) << "model " << model;
        if (model >= 6) EXPECT_EQ(set, 0u) << "model " << model << " has no mirror area";
        else EXPECT_GT(set, 20000u) << "model " << model;
        const auto [cx, cy] = tablePixel(1.68, -2.1);
        const bool centreMarked = marked[std::size_t(app_->height() - 1 - cy) * app_->width() + cx] != 0;
        EXPECT_EQ(centreMarked, model <= 2 || model == 4) << "the rims of 3 and 5 leave the felt out";
    }
}

TEST_F(SceneRender, TwoEnvironmentsAt16x9) {
    open(1024, 576, AspectClass::k16x9, 16.0 / 9.0);
    for (int env : {1, 7}) {
        useEnvironment(env);
        for (std::uint8_t fx : {0, 4}) {
            frame(fx);
            EXPECT_TRUE(app_->savePng("scene_env" + std::to_string(env) + "_16x9_fx" + std::to_string(fx) + ".png"));
        }
        // the room fills the wide view: no clear colour left in the corners
        const std::vector<std::uint8_t> px = app_->pixels();
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        for (auto [x, y] : {std::pair{8, 8}, std::pair{1015, 8}, std::pair{8, 567}, std::pair{1015, 567}}) {
            const std::uint8_t* p = &px[(std::size_t(y) * 1024 + x) * 4];
            EXPECT_GT(std::abs(int(p[0]) - int(std::lround(clear[0] * 255))) + std::abs(int(p[1]) - int(std::lround(clear[1] * 255))), 6)
                << "env " << env << " corner " << x << "," << y;
        }
    }
}

// The darkening quad darkens exactly where a volume left a count, by the gray's alpha.
TEST_F(SceneRender, DarkeningOnlyWhereAVolumeCounted) {
    open(256, 192, AspectClass::k4x3, 4.0 / 3.0);
    envparam.gray = 50;
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    shadowvolumebegin();
    // a "volume" front face over the left half of the view: the first round counts it
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    glVertex3f(-5, -5, -2);
    glVertex3f(0, -5, -2);
    glVertex3f(0, 5, -2);
    glVertex3f(-5, 5, -2);
    glEnd();
    shadowvolumeback();
    shadowdarkenbegin();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);  // the quad's own colour: black at the gray's alpha
    // a caster's drawing leaves its own transform behind; the quad still covers the view
    glLoadIdentity();
    glTranslatef(3, 1, -10);
    paintpart(kPartQuad, kPassNormal);
    enablecap(GL_DEPTH_TEST);
    shadowend();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<std::uint8_t> px = app_->pixels();
    const auto red = [&](int x, int y) { return int(px[(std::size_t(y) * 256 + x) * 4]); };
    EXPECT_NEAR(red(40, 96), std::lround(255 * (1 - 49 / 99.0)), 2) << "darkened";
    EXPECT_NEAR(red(2, 2), std::lround(255 * (1 - 49 / 99.0)), 2) << "darkened up to the corner";
    EXPECT_EQ(red(216, 96), 255) << "no volume, no darkening";
}

}  // namespace
