// Test fixture of the panel, options and results tests: a framework application on the
// fake window with the shell's game dialogs built in their element order, and the dialog
// service forwarded to it as the shell does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chip_test_support.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_panel.h"
#include "engine/game_state.h"
#include "engine/poker_options.h"
#include "engine/services_ai.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "tests/common/temp_folder.h"

namespace hlc::testing {

// Sets up an application with hand-built dialogs and routes the engine's dialog calls to it, so a
// test can drive engine code and read the result from the elements. SetUp creates the game state
// first, then the application, then the AppDialogs forwarder that refers to it, and fills the
// dialogs last. The engine finds dialogs and elements through global ids, which buildDialogs sets
// and TearDown clears. TearDown also puts the earlier services back before the forwarder and the
// application are destroyed.
class AppDialogs : public DialogService {
public:
    explicit AppDialogs(THLCApplication& a) : app(a) {}
    // Elements count from 1, so with a count of 4 both 0 and 5 are refused. The exists test stands
    // first because dlg(d) is then asked only for a dialog that is there.
    bool has(int d, int e) const { return app.diags.exists(d) && e >= 1 && e <= app.dlg(d).count; }
    void SetVisible(int d, int e, bool f) override {
        if (has(d, e)) app.SetVisible(d, e, f);
    }
    // Element 0 stands for the dialog itself and sets its visible flag directly. The other
    // forwarding calls ignore element 0, since has() refuses it.
    void SetVisibleAbsolute(int d, int e, bool f) override {
        if (e == 0 && app.diags.exists(d))
            app.dlg(d).visible = f;
        else if (has(d, e))
            app.SetVisibleAbsolute(d, e, f);
    }
    void SetEnabled(int d, int e, bool f) override {
        if (has(d, e)) app.SetEnabled(d, e, f);
    }
    void SetCaption(int d, int e, const std::string& t) override {
        if (has(d, e)) app.SetCaption(d, e, t);
    }
    void ShowDialog(int d) override {
        if (app.diags.exists(d)) app.ShowDialog(d);
    }
    void HideDialog(int d) override {
        if (app.diags.exists(d)) app.HideDialog(d);
    }
    int ElementCount(int d) override { return app.diags.exists(d) ? app.dlg(d).count : 0; }
    THLCApplication& app;
};

// Records the shell calls the tests look at.
class RecordingShell : public ShellService {
public:
    // Switch 17 follows lowCost, which a test can set; every other switch reads as off.
    bool debugSwitch(int n) override { return n == 17 ? lowCost : false; }
    void tutfixsettings() override { ++tutorialFixes; }
    bool lowCost = false;
    int tutorialFixes = 0;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
        // Replaces the shared null net service with a fresh one, here and again in TearDown, so
        // that state set on it in one test does not reach the next.
        Service<NetService>::nullInstance() = NetService();
        ClearTable();
        envparam = TEnvParam();
        app = std::make_unique<THLCApplication>();
        app->workdir = folder.path;  // the files a test writes
        forward = std::make_unique<AppDialogs>(*app);
        // install() hands back the service that was active, and TearDown needs that pointer to
        // restore it.
        prevDialogs = Service<DialogService>::install(forward.get());
        prevShell = Service<ShellService>::install(&shellRec);
        buildDialogs();
        spielstatus = 1;
        GamePanelFlag = 0;
        ResultBoxShown = false;
        LastGameResult = TGameResult();
        anzspieler = cg->SeatCount = 4;
        cg->GameKind = kGamePoker;
        cg->gs.rules.German = 1;
    }
    void TearDown() override {
        // The services are held as raw pointers, so they are swapped back while the forwarder
        // still exists. The forwarder in turn goes before the application, because it keeps a
        // reference to it.
        Service<DialogService>::install(prevDialogs);
        Service<ShellService>::install(prevShell);
        Service<NetService>::nullInstance() = NetService();
        // These ids are globals and outlive the application they index. Left set, they would point
        // a later test at dialogs that are gone.
        diIngame = diIPanel = diSpielliste = diSpielergebnis = diHelpPanel = diTutorialPanel = diChatPanel = 0;
        elSeatPlate = elSeatBubble = elSeatAvatar = {};
        elSeatFade = {};
        pokerDialogs = TPokerDialogIds();
        spielstatus = 0;
        forward.reset();
        app.reset();
    }

    // Adds to the dialog created last and returns the new element's id, so it must be called
    // between that dialog's creation and the next one's.
    int chooser(int x, int y) { return app->CreateCustomObject(ekChooser, x, y, "HorList2", 170, 20, 0, 1); }

    void buildDialogs() {
        THLCApplication& a = *app;
        // The create calls for elements name no dialog and go into the latest one. Moving an
        // element past the next CreateCustomDialog would put it in the wrong dialog, and
        // reordering elements shifts the numbers that the code uses for them.
        diIPanel = a.CreateCustomDialog(0, 0, 0, 600, 0, "#ipanel", 0, 0, "", 2.0);
        // The position steps down from 470 by 60 and starts over after eight elements: i = 1 gives
        // 470, i = 8 gives 50, i = 9 gives 470 again.
        for (int i = 1; i <= 18; ++i) a.CreateSpecialObject(ekSpecial, 56, 470 - 60 * ((i - 1) % 8), 20, 60, 9, " ");
        // Plate, bubble and avatar are created together for each index, so the three kinds
        // alternate in the element order instead of forming three blocks.
        for (int p = 0; p <= 10; ++p) {
            elSeatPlate[p] = a.CreateObject(ekText, 20, "", 20);
            elSeatBubble[p] = a.CreateObject(ekText, 20, "", 20);
            elSeatAvatar[p] = a.CreateObject(ekLabel, 20, "", 20);
        }
        for (int i = 0; i <= 26; ++i) elSeatFade[i] = a.CreateCustomObject(ekButton, 20 + 20 * i, 20, "_", 10, 10, 0.02, 1);
        a.CreateCustomObject(ekButton, 3, 20, "_", 10, 10, 0.02, 1);
        a.CreateCustomObject(ekLabel, 5, 550, "x", 10, 10, 0.02, 1);

        diIngame = a.CreateCustomDialog(290, 560, 0, 0, 1, "#ingamedialog", 0, 10, "", 2.0);
        const int rows[8][8] = {{65},
                                {20, 160},
                                {-50, 80, 210},
                                {0, 80, 160, 240},
                                {-250},
                                {-160, -70, 20, 110, 200, 290, 380},
                                {-110, 0, 110, 220, 330},
                                {-180, -70, 40, 150, 260, 370}};
        // Gives the number of buttons used in each row; the rest of a row in the table is zero
        // filler and must not become a button. The sizes add up to 29, so the arrows follow 29
        // buttons.
        const int sizes[8] = {1, 2, 3, 4, 1, 7, 5, 6};
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < sizes[r]; ++b) a.CreateCustomObject(ekButton, rows[r][b], 0, "b", 100, 35, 0.02, 1);
        const int arrowY[4] = {10, 28, 10, 28};
        for (int i = 0; i < 4; ++i) {
            const int id = a.CreateSpecialObject(ekSpecial, 100, arrowY[i], 10, 10, 14 + i, "");
            a.elem(diIngame, id).width = a.elem(diIngame, id).height = 18;
        }
        a.CreateObject(ekLabel, -210, "text", 0);

        diSpielliste = a.CreateCustomDialog(80, 50, 640, 500, 1, "Spielliste", 1, 0, "", 1.0);
        a.CreateCustomObject(ekButton, 270, 440, "Weiter", 140, 36, 0.02, 1);
        a.CreateCustomObject(ekLongList, 20, 30, "Spielliste", 400, 110, 8, 1);
        a.CreateCustomObject(ekLongList, 20, 325, "Spielliste", 580, 52, 8, 1);
        a.CreateCustomObject(ekLabel, 16, 385, "info", 600, 28, 0.02, 1);

        diSpielergebnis = a.CreateCustomDialog(100, 420, 600, 190, 1, "Spielergebnis", 0, 10, "", 1.5);
        a.CreateCustomObject(ekLabel, 20, 60, "Messagetext", 77, 2, 0, 1);
        a.CreateCustomObject(ekButton, 275, 135, "Weiter", 140, 36, 0.02, 1);

        diTutorialPanel = a.CreateCustomDialog(100, 470, 600, 118, 0, "#TutorialPanel", 1, 0, "", 1.0);
        diChatPanel = a.CreateCustomDialog(100, 300, 400, 100, 0, "#chat", 0, 10, "", 1.0);

        // A reference to the global, so each id is visible to the engine as soon as it is
        // assigned.
        TPokerDialogIds& ids = pokerDialogs;
        ids.setup = a.CreateCustomDialog(80, 50, 640, 500, 1, "Neues Einzelspiel", 1, 0, "", 1.0);
        ids.setupPlayers = chooser(280, 130);
        ids.setupTable = chooser(280, 385);
        ids.setupStartMoney = chooser(280, 245);
        ids.setupBlinds = chooser(280, 280);
        ids.setupLimit = chooser(280, 350);
        ids.setupBlindRise = chooser(280, 315);
        ids.setupCoins = a.CreateObject(ekCheckBox, 135, "Münzen", 410);
        ids.options = a.CreateCustomDialog(80, 50, 640, 500, 1, "Anzeige", 1, 0, "", 1.0);
        ids.optEnglish = a.CreateObject(ekCheckBox, 52, "Englisch", 362);
        ids.optShortNames = a.CreateObject(ekCheckBox, 52, "Kurz", 395);
        ids.optTempo = chooser(405, 167);
        ids.tournament = a.CreateCustomDialog(80, 50, 640, 500, 1, "Neues Turnier", 1, 0, "", 1.0);
        ids.tourSize = chooser(280, 150);
        ids.tourDifficulty = chooser(280, 185);
        ids.tourLimit = chooser(280, 275);
        ids.tourTable = chooser(280, 310);
        // The pot label must be created before the stake label, because the tests read them as
        // elements 1 and 2.
        ids.potPanel = a.CreateCustomDialog(15, 520, 140, 60, 0, "#pokerpanel", 0, 10, "", 1.0);
        a.CreateObject(ekLabel, 6, "Pot: 0", 6);
        a.CreateObject(ekLabel, 6, "Einsatz: 0", 26);
    }

    void setAspect(bool netbook, bool wide, bool wide10) {
        THLCOptions& o = app->appoptions;
        // The 4:3 flag is derived and holds only when all three arguments are false, so a call
        // with no format chosen still leaves one set.
        o.aspect43 = !netbook && !wide && !wide10;
        o.aspectnetbook = netbook;
        o.aspect169 = wide;
        o.aspect1610 = wide10;
    }
    const THLCElement& el(int d, int e) const { return app->elem(d, e); }
    std::string caption(int d, int e) const { return app->ReadCaption(d, e); }
    bool shown(int d, int e) const { return app->elem(d, e).visible != 0; }

    // Members are destroyed in reverse order, so the folder outlasts the application that has its
    // path as workdir.
    TempFolder folder;
    std::unique_ptr<THLCApplication> app;
    std::unique_ptr<AppDialogs> forward;
    RecordingShell shellRec;
    DialogService* prevDialogs = nullptr;
    ShellService* prevShell = nullptr;
};

}  // namespace hlc::testing
