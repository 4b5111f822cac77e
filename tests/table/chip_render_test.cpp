// The chips drawn on a hidden window with the chip tool's pictures: stacks of every type
// at several seats (a second column at seat 1), a pot spilling into its second column,
// the three buttons, a chip in flight, and the same table in euro-cent coins; effects 0
// and 4, saved as build/chips_*.png.
#include <gtest/gtest.h>

#include <memory>

#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/service_slot.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "table/table_service.h"
#include "tests/table/scene_test_env.h"

using namespace hlc;

namespace {

#ifdef HOLDEM_SANITIZED
constexpr int kDetail = 1;
#else
constexpr int kDetail = 2;
#endif

// Reads spieler[p].basePose and so belongs after buildlayout.
void placeChips(int p) {
    TChipPlatz& pl = ChipPlaces[p];
    pl.seatPose = spieler[p].basePose;
    ChipPose(0, 0, p, pl.placePose, false, 0, true);
    // The condition groups as (kind != 0 or poker table model), so either one gives style 1, and
    // style 3 needs both to fail.
    const int style = pl.kind != 0 || IsPokerTableModel() ? 1 : 3;
    for (int t = 0; t <= 6; ++t) ChipPoseByType(style, t, p, pl.stacks[t].basePose, t == 4, 0, true);
}

TEST(ChipRender, StacksButtonsFlightAndCoins) {
    GLTestApp gl(1024, 768);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    THLCApplication& app = *gl;
    ResetScene(gl.app.get());
    setAspectClass(app.appoptions, AspectClass::k4x3);
    applyProjection(1024, 768, 4.0 / 3.0);
    ASSERT_TRUE(ApplyParams(kDetail, 6));
    LoadEnvTextures(app, kDetail, 6);
    const std::string dir = kBilderDir + "/" + std::to_string(kDetail) + "/";
    texChips = app.ltexLoad(dir + "chips.jpg", 0, false);
    texChipk = app.ltexLoad(dir + "chipk.jpg", 0, false);
    texChipsCent = app.ltexLoad(dir + "_echips.jpg", 0, false);
    texChipkCent = app.ltexLoad(dir + "_echipk.jpg", 0, false);
    texChips2 = app.ltexLoad(dir + "chips2.jpg", 0, false);
    texChipk2 = app.ltexLoad(dir + "chipk2.jpg", 0, false);
    texChipsCur = texChips, texChipkCur = texChipk;
    ASSERT_NE(texChips, 0);

    TTableService table;
    // Declared after table and so destroyed before it, which keeps the service object alive for as
    // long as scoped exists.
    ScopedService<TableService> scoped(table);
    anzspieler = 6;
    cg->SeatCount = 6;
    envparam.tableScale = 1;
    for (int s = 1; s <= 6; ++s) {
        cg->gs.sitz[s].Status = kSeatInHand;
        cg->gs.PlayerNames[s] = s == 3 ? std::string("Gast\x80\xfc\xff") : "Spieler " + std::to_string(s);
    }
    for (int s = 1; s <= kStackCount; ++s) spieler[s].number = spieler2[s].number = s;
    table.buildlayout(true);
    animhandler = tAnimationHandler();
    ClearTable();
    placeChips(kPlaceBank);
    placeChips(kPlacePot);
    for (int s = 1; s <= 6; ++s) placeChips(s);

    // A frame of the table without chips is the reference for the pixel count at the end. It uses
    // effects 0, like the frame it is compared with, so that effects don't count as a change.
    const auto blank = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        paintframe(0, false);
        return gl.pixels();
    }();
    // Seat 1 gets 8, 9, 70, 11 and 12 chips; the 70 of type 2 are what needs a second column.
    for (int t = 0; t <= 4; ++t) AddChips(1, t, t == 2 ? 70 : 8 + t, -1);
    // 3 + (s + t) % 7 gives stacks of 3 to 9 chips: seat 2 has 5, 6, 7, 8, 9 and seat 6 has 9, 3,
    // 4, 5, 6.
    for (int s = 2; s <= 6; ++s)
        for (int t = 0; t <= 4; ++t) AddChips(s, t, 3 + (s + t) % 7, -1);
    AddChips(kPlacePot, 1, 40, -1);
    for (int t = 0; t <= 4; ++t) AddChips(kPlaceBank, t, 20, -1);
    for (int k = 0; k < 3; ++k) {
        AddChips(2 + k, kMarkerType, 1, -1);
        TChipStapel& m = ChipPlaces[2 + k].stacks[kMarkerType];
        // The button just added is the last chip of its stack, hence count - 1. The values 0 to 2
        // give seats 2 to 4 different buttons.
        m.chips[m.count - 1].value = static_cast<std::int16_t>(k);
    }
    ChipMove(1, kPlacePot, 1, selSINGLE, true, 25);
    animhandler.PumpChipMoves();
    // Setting the progress to 0.5 puts the started flights halfway, so the pictures show them in
    // the air.
    for (int i = 0; i < animhandler.activeFlights; ++i) animhandler.flights[i].progress = 0.5f;

    for (bool cents : {false, true}) {
        // The table choice and the current textures switch together, or the coin table would be
        // drawn with the chip pictures.
        cg->gs.rules.TableChoice = cents ? 1 : 0;
        texChipsCur = cents ? texChipsCent : texChips;
        texChipkCur = cents ? texChipkCent : texChipk;
        for (std::uint8_t fx : {0, 4}) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            paintframe(fx, false);
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
            EXPECT_TRUE(gl.savePng(std::string("chips_") + (cents ? "cents" : "chips") + "_fx" + std::to_string(fx) +
                                   ".png"));
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        paintframe(0, false);
        const auto px = gl.pixels();
        std::size_t changed = 0;
        // Counts pixels whose red or green differs. At 1024 by 768 the limit is 786432 / 50 =
        // 15728 changed pixels, about 2 percent.
        for (std::size_t i = 0; i < px.size(); i += 4) changed += px[i] != blank[i] || px[i + 1] != blank[i + 1];
        EXPECT_GT(changed, px.size() / 4 / 50) << "the chips cover part of the picture";
    }
    anzspieler = 0;
    ReleaseEnvTextures();
}

}  // namespace
