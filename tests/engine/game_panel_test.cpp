// Game panel geometry per display class, the decision panel for the local player and for
// a computer seat, the seat elements and icons, the standings dialog in both forms.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/game_flow.h"
#include "engine/game_panel.h"
#include "panel_fixture.h"

using namespace hlc;
using hlc::testing::PanelTest;

namespace {

// Sets up shared game and display state, runs a layout or show function, and reads the resulting
// positions, captions and visibility back from the dialog elements. The decision tests go through
// betting(), which puts a seat on turn with a menu; whether the panel then opens depends on that
// seat being the local player or a computer. The layout tests run several settings in a row on the
// same dialogs, so a layout must not build on the result of the one before it.
class GamePanel : public PanelTest {
protected:
    // Fills the menu block that ShowGamePanel reads. Captions count from 1, so button 1 is "!Knopf
    // 1" and ends up on element 7. The permissions in sitz are not set here; a test that checks
    // enabled buttons sets them itself.
    void betting(int seat) {
        cg->gs.akspi = seat;
        TChoiceBlock& bl = cg->gs.bl;
        bl.MenuValid = 1;
        bl.ButtonCount = 4;
        bl.MenuKey = kMenuBetting;
        for (int i = 1; i <= 4; ++i) bl.MenuCaptions[i] = "!Knopf " + std::to_string(i);
        bl.MenuInfo = "Info";
    }
};

TEST_F(GamePanel, ActionButtonsPerClassAndLanguage) {
    // With all three display flags false the sizes are unscaled. Other rows are those sizes times
    // a factor, for example 548 x 0.75 = 411 for the German panel in 16:9. The language changes
    // the unscaled widths as well, 548 against 480.
    struct Case {
        bool netbook, wide, wide10, german;
        int panel, x[4], w[4], bet, betX[2];
    } cases[] = {
        // 16:9 German: 82.5 and 97.5 round to the even neighbour, 22 x 0.75 = 16.5 to 16
        {false, true, false, true, 411, {15, 82, 195, 328}, {60, 105, 98, 75}, 15, {294, 310}},
        {false, false, false, true, 548, {20, 110, 260, 438}, {80, 140, 130, 100}, 20, {391, 413}},
        {false, false, false, false, 480, {20, 110, 230, 390}, {80, 110, 110, 80}, 20, {341, 363}},
        // the game panel's 16:10 factor is 5/6, not the standings' 0.833
        {false, false, true, true, 457, {17, 92, 217, 365}, {67, 117, 108, 83}, 17, {326, 344}},
        {true, false, false, false, 375, {16, 86, 180, 305}, {62, 86, 86, 62}, 16, {267, 284}},
    };
    // Wide and unscaled rows follow each other without a reset, so the layout has to start from
    // fixed base sizes; scaling the previous result would already fail at the second row.
    for (const Case& c : cases) {
        setAspect(c.netbook, c.wide, c.wide10);
        cg->gs.rules.German = c.german;
        LayoutGamePanel(false);
        EXPECT_EQ(app->dlg(diIngame).width, c.panel);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(el(diIngame, kElAction1 + i).x, c.x[i]) << c.panel << " button " << i + 1;
            EXPECT_EQ(el(diIngame, kElAction1 + i).width, c.w[i]) << c.panel << " button " << i + 1;
        }
        for (int e = kElBetFirst; e <= kElBetFirst + 3; ++e) {
            EXPECT_EQ(el(diIngame, e).width, c.bet);
            // The integer division gives the first two bet elements betX[0] and the last two
            // betX[1]. The first column starts one pixel past the third action button, 195 + 98 +
            // 1 = 294 in 16:9, and the second follows 16 further on.
            EXPECT_EQ(el(diIngame, e).x, c.betX[(e - kElBetFirst) / 2]);
        }
    }
}

TEST_F(GamePanel, LocalDecisionShowsTheMenuWithPermittedButtons) {
    betting(1);
    TSitz& z = cg->gs.sitz[1];
    z.MayCall = 1;
    z.MayRaise = 0;
    z.MayAllIn = 1;
    // A scale left over from earlier must not survive; the check near the end expects showing the
    // panel to bring it back to 1.
    app->elem(diIngame, 9).scale = 0.5f;
    ShowGamePanel();
    EXPECT_TRUE(app->dlg(diIngame).visible);
    EXPECT_EQ(app->dlg(diIngame).x, 180);
    EXPECT_EQ(app->dlg(diIngame).y, 546);
    EXPECT_EQ(app->dlg(diIngame).height, 53);
    EXPECT_EQ(el(diIngame, 2).y, 10);  // elements at y 0 move down
    EXPECT_EQ(GamePanelFlag, 1);
    EXPECT_EQ(app->kcEIndex, SeatElement(1));
    for (int e = 7; e <= 10; ++e) {
        EXPECT_TRUE(shown(diIngame, e));
        EXPECT_EQ(caption(diIngame, e), "!Knopf " + std::to_string(e - 6));
    }
    EXPECT_TRUE(app->isEnabled(diIngame, 7));
    EXPECT_TRUE(app->isEnabled(diIngame, 8));
    EXPECT_FALSE(app->isEnabled(diIngame, 9));  // may not raise: shown, but disabled
    EXPECT_TRUE(app->isEnabled(diIngame, 10));
    EXPECT_FLOAT_EQ(el(diIngame, 9).scale, 1.0f);
    EXPECT_FALSE(shown(diIngame, kElContinue));
    EXPECT_TRUE(shown(diIngame, kElMenuInfo));
    EXPECT_EQ(caption(diIngame, kElMenuInfo), "Info");
}

// A menu with one button goes to the continue element instead of elements 7 to 10. The argument
// true keeps the dialog itself hidden, yet its elements are still filled in, so shown() here tells
// the element's own state.
TEST_F(GamePanel, OneButtonMenuAndNoshow) {
    betting(1);
    TChoiceBlock& bl = cg->gs.bl;
    bl.ButtonCount = 1;
    bl.MenuKey = kMenuHandEnd;
    bl.MenuCaptions[1] = "!Weiter";
    // An empty info text hides the info element instead of showing it blank.
    bl.MenuInfo.clear();
    ShowGamePanel(true);
    EXPECT_FALSE(app->dlg(diIngame).visible);
    EXPECT_TRUE(shown(diIngame, kElContinue));
    EXPECT_EQ(caption(diIngame, kElContinue), "!Weiter");
    for (int e = 7; e <= 10; ++e) EXPECT_FALSE(shown(diIngame, e));
    for (int e = kElBetFirst; e <= kElBetFirst + 3; ++e) EXPECT_FALSE(shown(diIngame, e));
    EXPECT_FALSE(shown(diIngame, kElMenuInfo));
}

// PlayerKind 1 makes seat 3 a computer seat. Its decision needs no dialog, but the seat and the
// menu are still recorded, and the old pending code 99 must be cleared to 0.
TEST_F(GamePanel, ComputerSeatCopiesTheMenuAndLeavesThePanelHidden) {
    betting(3);
    cg->StackCards[3].PlayerKind = 1;
    cg->gs.PendingCode = 99;
    ShowGamePanel();
    EXPECT_FALSE(app->dlg(diIngame).visible);
    EXPECT_EQ(cg->gs.DecisionSeat, 3);
    EXPECT_EQ(cg->gs.PendingCode, 0);
    // Compares raw bytes, so the copy has to include reserved areas and the unused tails of
    // strings, not just the fields in use.
    EXPECT_EQ(std::memcmp(&cg->gs.blCopy, &cg->gs.bl, sizeof(TChoiceBlock)), 0);
    EXPECT_EQ(GamePanelFlag, 0);
}

TEST_F(GamePanel, SeatElementsFollowFoldsAndIconsAreLaidOut) {
    cg->gs.sitz[2].LastAction = kActFolded;
    cg->gs.sitz[3].LastAction = kActCalled;
    UpdatePanelButtons();
    EXPECT_TRUE(shown(diIPanel, SeatElement(1)));
    EXPECT_FALSE(shown(diIPanel, SeatElement(2)));
    EXPECT_TRUE(shown(diIPanel, SeatElement(3)));
    // the folded seat's cards fade with its fold element
    EXPECT_FALSE(shown(diIPanel, SeatFoldElement(2)));
    EXPECT_TRUE(shown(diIPanel, SeatFoldElement(3)));

    // The texture numbers differ so that a value in the wrong slot would show up.
    panelIcons.firstTexture[1] = 41;
    panelIcons.firstTexture[5] = 45;  // entry 5 is placed but keeps its texture
    panelIcons.secondTexture[2] = 52;
    LayoutPanelIcons();
    const THLCElement& a = el(diIPanel, panelIcons.first[1]);
    EXPECT_EQ(a.x, 16);
    EXPECT_EQ(a.y, 470);
    EXPECT_EQ(a.width, 60);
    EXPECT_EQ(a.height, 60);
    EXPECT_EQ(a.Ti, 41);
    EXPECT_NE(el(diIPanel, panelIcons.first[5]).Ti, 45);
    // The second row starts where the first ends, 470 + 60 = 530.
    EXPECT_EQ(el(diIPanel, panelIcons.second[2]).y, 530);
    EXPECT_EQ(el(diIPanel, panelIcons.second[2]).Ti, 52);
    // Puts the default icons back so that the textures set above do not carry over.
    panelIcons = TPanelIcons();
}

// More than six seats make the list taller and move its top up. Its lower edge stays above the
// text at y 300: 110 + 170 = 280 for six seats, 90 + 200 = 290 for seven and 80 + 210 = 290 for
// eight.
TEST_F(GamePanel, StandingsListBySeatCount) {
    struct Case {
        int seats, y, height;
    } cases[] = {{2, 110, 170}, {6, 110, 170}, {7, 90, 200}, {8, 80, 210}};
    for (const Case& c : cases) {
        anzspieler = c.seats;
        LayoutResultDialog();
        const THLCElement& list = el(diSpielliste, kElStandList);
        EXPECT_EQ(list.y, c.y) << c.seats;
        EXPECT_EQ(list.height, c.height) << c.seats;
        EXPECT_EQ(list.columns, 5);
        EXPECT_EQ(list.Ti, -7);
        EXPECT_EQ(list.viewlines, 20);
        EXPECT_EQ(list.width, 400);
        EXPECT_TRUE(el(diSpielliste, kElStandTitle).visible);
        EXPECT_FALSE(shown(diSpielliste, kElStandList2));
        EXPECT_EQ(app->dlg(diSpielliste).width, 462);
        EXPECT_EQ(app->dlg(diSpielliste).x, 170);
        EXPECT_EQ(app->dlg(diSpielliste).y, 95);
        EXPECT_EQ(app->dlg(diSpielliste).height, 420);
        EXPECT_EQ(el(diSpielliste, kElStandText).y, 300);
        EXPECT_EQ(el(diSpielliste, kElStandButton).y, 370);
        EXPECT_EQ(el(diSpielliste, kElStandButton).x, 160);
    }
}

TEST_F(GamePanel, CompactStandingsForAWatcherOfANetworkGame) {
    setAspect(true, false, false);
    netz1().connectionLost = true;  // a lost network game, seat 1 out of chips
    cg->gs.HandsPlayed = 3;
    cg->gs.bet.BigBlind = 10;
    // Starts from a value other than the expected 0, so the check proves that the layout wrote it.
    netz1().standingsScroll = -1;
    LayoutResultDialog();
    EXPECT_EQ(netz1().standingsScroll, 0);
    const THLCElement& list = el(diSpielliste, kElStandList);
    EXPECT_EQ(list.viewlines, 4);
    EXPECT_EQ(list.width, 316);  // 400 x 0.79
    EXPECT_EQ(list.y, 30);
    EXPECT_EQ(list.height, 110);
    // The elements beside the list are placed from its right edge, so they follow when the list
    // narrows.
    const int right = list.x + list.width;
    EXPECT_EQ(el(diSpielliste, kElStandList + 1).x, right + 6);
    EXPECT_EQ(el(diSpielliste, kElStandList + 2).x, right + 6);
    EXPECT_EQ(el(diSpielliste, kElStandList + 3).x, right + 8);
    EXPECT_FALSE(el(diSpielliste, kElStandTitle).visible);
    EXPECT_EQ(app->dlg(diSpielliste).y, 370);
    EXPECT_EQ(app->dlg(diSpielliste).height, 220);
    EXPECT_EQ(app->dlg(diSpielliste).x, 400 - 182);
    EXPECT_EQ(el(diSpielliste, kElStandText).y, 140);
    EXPECT_EQ(el(diSpielliste, kElStandButton).y, 180);
    // The button's x shrinks by the same factor as the list, 160 x 0.79 = 126.4, cut to 126.
    EXPECT_EQ(el(diSpielliste, kElStandButton).x, 126);

    app->elem(diSpielliste, kElStandList).TopIndex = 5;
    LayoutResultDialog();
    EXPECT_EQ(netz1().standingsScroll, 5);  // later layouts remember where the list was
}

}  // namespace
