// Card drawing tests: the poker table of the move tests on a hidden GL window, with
// stand-in texture ids (or the card tool's sheets) and a recorder of paintcard calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/seat_queries.h"
#include "engine/services_net.h"
#include "framework/texture.h"
#include "platform/gl.h"
#include "table/card_draw.h"
#include "table/card_mesh.h"
#include "table/card_pass.h"
#include "table/scene_emit.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"
#include "tests/framework/gl_test_app.h"
#include "tests/table/table_moves_fixture.h"

namespace hlc {

// Stand-in texture ids: face 1000 + 20 suit + value, the plain face, the back.
inline constexpr std::int32_t kTexS0 = 900, kTexBack = 901, kTexBackR = 950;
inline std::int32_t FaceId(int suit, int value) { return 1000 + 20 * suit + value; }

class CardTable : public TableMoves {
protected:
    void SetUp() override {
        TableMoves::SetUp();
        diIPanel = 0;
        for (int i = 0; i <= 26; ++i) elSeatFade[i] = 0;
        gl_ = std::make_unique<GLTestApp>(width(), height());
        if (!gl_->ok()) GTEST_SKIP() << "no display";
        gl_->app->info.fps = 60;  // the flights step by the frame rate
        THLCOptions& o = gl_->app->appoptions;
        o.gdetail = 3;
        o.debugswitches = {};
        cg->gs.CardScale = 0.95f;
        spielstatus = 1;
        envparam.backStyle = 1;
        envparam.ref_weg = 30;
        envparam.reflection = 60;
        envparam.tableModel = 4;
        envparam.gray = 30;
        for (int s = 1; s <= 4; ++s)
            for (int v = 1; v <= 14; ++v) cardFaceTex[s][v] = FaceId(s, v);
        texS0 = kTexS0;
        cardBackTex[1] = kTexBack;
        cardBackTexR[1] = kTexBackR;
        cardBackCur = kTexBack;
        pickmode = 0;
        pickname = 0;
    }
    void TearDown() override {
        cardcalltrace = nullptr;
        scenerecorder = nullptr;
        cardStackHooks = TCardStackHooks{};
        netz1().isHost = false;
        nexthandwait = false;
        spielstatus = 0;
        clearSceneTextures();
        gl_.reset();
        TableMoves::TearDown();
    }
    virtual int width() const { return 256; }
    virtual int height() const { return 192; }
    THLCOptions& options() { return gl_->app->appoptions; }

    // Deals two cards to every seat and the five board cards, all landed.
    void dealHand() {
        for (int k = 0; k < 8; ++k) table.dealsorted(k + 1, 2, 2 * k, 0.25f * float(k), kDeckStack, 0);
        runFlights();
        table.amove(kDeckStack, spieler[kDeckStack].count, kBoardStack, 1, 3, 0);
        runFlights();
        table.amove(kDeckStack, spieler[kDeckStack].count, kBoardStack, 4, 1, 0);
        runFlights();
        table.amove(kDeckStack, spieler[kDeckStack].count, kBoardStack, 5, 1, 0);
        runFlights();
    }

    // The paintcard calls of one card pass in the given drawpass.
    std::vector<TCardCall> pass(int dp) {
        std::vector<TCardCall> calls;
        cardcalltrace = [&calls](const TCardCall& c) { calls.push_back(c); };
        drawpass = dp;
        simplecards = dp == 2 || dp == 3 ? options().effectsnothigh : 0;
        paintcards();
        cardcalltrace = nullptr;
        return calls;
    }

    // The window pixel (from the top) of the card point (X, Y) in 0..1 of a resting card.
    std::pair<int, int> cardPixel(int stack, int index, float X, float Y) {
        const TKartenObjekt& c = stackref(stack).cards[index];
        drawpass = 0;
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        paintcard(0, c.pose.bendAxis, 0, c.pose.x, c.pose.y, c.pose.z, cardRefWidth, cardRefHeight, 6, c.pose.bendAmount,
                  c.pose.bendSqueeze, c.pose.ax, c.pose.ay, c.pose.az, 0, stack, index, 0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        GLdouble mv[16], pr[16];
        GLint vp[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
        GLdouble wx, wy, wz;
        gluProject(X * cardwork.W / 497, Y * cardwork.H / 497, 0, mv, pr, vp, &wx, &wy, &wz);
        return {int(wx), height() - 1 - int(wy)};
    }

    std::unique_ptr<GLTestApp> gl_;
};

}  // namespace hlc
