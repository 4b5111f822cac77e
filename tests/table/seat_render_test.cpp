// The overlay drawn on a hidden window over the scene: eight seats with one- and
// two-line plates, a winner's wiggle, the out sign, a chat bubble with a separator rule and
// labels of each kind, at 4:3 and 16:9 on a standard and a poker table; saved as
// build/seat_*.png. Each plate must change its seat's part of the picture and take the
// dialog colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/chips.h"
#include "engine/poker_table.h"
#include "engine/services_net.h"
#include "platform/cp1252.h"
#include "table/seat_plates.h"
#include "table/table_layout.h"
#include "tests/table/scene_test_env.h"
#include "tests/table/seat_test_panel.h"

using namespace hlc;

namespace {

struct ChatNet : NetService {
    std::string chat_text(int slot) override {
        return slot == 4 ? W("Schöne Karten!") + "\r\x8b\r" + W("Viel Glück") : std::string();
    }
};

class SeatRender : public ::testing::Test {
protected:
    void open(int w, int h, AspectClass shape, double aspect) {
        app_ = std::make_unique<GLTestApp>(w, h);
        if (!app_->ok()) GTEST_SKIP() << "no display";
        ResetScene(app_->app.get());
        app().LoadText(kHalcynDir);
        if (app().ti_fo1 == 0) GTEST_SKIP() << "no font";
        setAspectClass(app().appoptions, shape);
        applyProjection(w, h, aspect);
        glMatrixMode(GL_MODELVIEW);
        texEye = app().ltexLoad(kBilderDir + "/eye.bmp", 0, true);
        panel_ = std::make_unique<SeatTestPanel>(app());
    }
    void TearDown() override {
        panel_.reset();
        anzspieler = 0;
        if (app_ && app_->ok()) ReleaseEnvTextures();
    }
    THLCApplication& app() { return **app_; }

    void table(int env) {
        ReleaseEnvTextures();
        ASSERT_TRUE(ApplyParams(1, env));
        LoadEnvTextures(app(), 1, env);
        texEye = app().ltexLoad(kBilderDir + "/eye.bmp", 0, true);
        CreateGameState();
        anzspieler = 8;
        cg->SeatCount = 8;
        for (int s = 1; s <= 8; ++s) {
            cg->gs.sitz[s].Status = kSeatInHand;
            spieler[s].number = s;
        }
        layouttable(true);
    }
    void plates(bool on) {
        const char* texts[9] = {"",
                                "Du: 1.200 €",
                                "Erhöht auf 40 € und sagt nichts",
                                "?Das war knapp",
                                "Gewinnt mit Straße",
                                "„",
                                "Geht mit 20 €",
                                "Passt",
                                "Drilling Könige"};
        for (int s = 1; s <= 8; ++s) panel_->plate(s, on ? W(texts[s]) : "", 0.9f);
        // seat 4 wins the main pot: its plate wiggles with the chips' angle
        cg->gs.sitz[4].LastAction = kActShowdown;
        cg->gs.sitz[4].Winner = 1;
        cg->gs.sitz[4].PotOrder = 1;
        cg->gs.bet.ChipAngle = 45;
    }
    // The overlay's labels, each in a stand-in place frame on the table top (the chip layer
    // gives the real ones): a centred "!" name, a money label, a fitted name, the pot, the bank.
    void label(const std::string& text, int place, bool fit, float alpha, double x, double y) {
        tableframe();
        glTranslated(x, y, 0.02);
        drawlabel3d(text, place, fit, alpha);
    }
    void labels() {
        label("!Anna", 3, false, 1, 0.5, -1.2);
        label("450 \x80", 6, false, 1, 2.5, -1.4);
        label("Bernd", 8, true, 1, 2.7, -2.6);
        label("!Pot: 120 \x80", kPlacePot, false, 1, 1.3, -1.8);
        label("Bank", kPlaceBank, false, 0.8f, 2.1, -1.5);
    }
    void frame(bool withPlates) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        plates(withPlates);
        paintframe(0, false);
        if (withPlates) {
            labels();
            // the chat bubble of seat 4 in a stand-in raised label frame
            ChatNet net;
            net.isHost = true;
            ScopedService<NetService> use(net);
            tableframe();
            glTranslated(1.7, -1.0, 0.15);
            drawchatbubble(net.chat_text(4), 4, 1);
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    // The window pixel of the plate frame's text anchor of a seat.
    std::pair<int, int> platePixel(int s) {
        setplateframe(s);
        GLdouble mv[16], pr[16];
        GLint vp[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
        GLdouble wx, wy, wz;
        const double x = s == 1 ? 0.06 : 0.03, y = s == 1 ? 0.69 : 0.57;
        gluProject(x, y, 0.12, mv, pr, vp, &wx, &wy, &wz);
        return {int(wx), app_->height() - 1 - int(wy)};
    }

    void checkPlates(const std::string& name) {
        frame(false);
        const std::vector<std::uint8_t> bare = app_->pixels();
        frame(true);
        const std::vector<std::uint8_t> drawn = app_->pixels();
        EXPECT_TRUE(app_->savePng("seat_" + name + ".png"));
        const THLCColour& dc = app().appoptions.borderdef;
        for (int s = 1; s <= 8; ++s) {
            const auto [cx, cy] = platePixel(s);
            int changed = 0, bluish = 0;
            for (int y = cy - 40; y <= cy + 40; ++y)
                for (int x = cx - 70; x <= cx + 70; ++x) {
                    if (x < 0 || y < 0 || x >= app_->width() || y >= app_->height()) continue;
                    const std::size_t i = (std::size_t(y) * app_->width() + x) * 4;
                    const int d = std::abs(drawn[i] - bare[i]) + std::abs(drawn[i + 1] - bare[i + 1]) +
                                  std::abs(drawn[i + 2] - bare[i + 2]);
                    if (d > 30) ++changed;
                    // the panel pulls the scene towards the dialog colour (blue over red)
                    if (d > 30 && drawn[i + 2] - bare[i + 2] > drawn[i] - bare[i]) ++bluish;
                }
            EXPECT_GT(changed, s == 5 ? 60 : 150) << name << " seat " << s << " at " << cx << "," << cy;
            if (s != 5 && dc[2] > dc[0]) {
                EXPECT_GT(bluish, changed / 3) << name << " seat " << s;
            }
        }
    }

    std::unique_ptr<GLTestApp> app_;
    std::unique_ptr<SeatTestPanel> panel_;
};

TEST_F(SeatRender, PlatesBubbleAndLabelsAt4x3) {
    open(1024, 768, AspectClass::k4x3, 4.0 / 3.0);
    for (int env : {1, 6}) {
        SCOPED_TRACE("env " + std::to_string(env));
        table(env);
        checkPlates("env" + std::to_string(env) + "_4x3");
    }
}

TEST_F(SeatRender, PlatesBubbleAndLabelsAt16x9) {
    open(1024, 576, AspectClass::k16x9, 16.0 / 9.0);
    table(6);
    checkPlates("env6_16x9");
}

}  // namespace
