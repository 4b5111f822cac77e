// The dialog construction: every menu, dialog and panel of the game in the fixed order of
// the stored dialog states, the custom textures and the ids the other parts read.
#include "app/dialog_globals.h"
#include "app/dialog_parts.h"
#include "app/glapp.h"
#include "app/shell_ids.h"
#include "engine/poker_options.h"
#include "platform/files.h"
#include "table/scene_textures.h"

namespace hlc {

namespace {

// The ids the dispatcher, the driver and the engine's set-up routines read.
void publishIds() {
    TShellIds& s = shellIds;
    s.diHauptmenue = diHauptmenue;
    s.diNeuesEinzelspiel = diNeuesEinzelspiel;
    s.elSetupName = elSetupName;
    s.elSetupGeschlecht = elSetupGeschlecht;
    s.diNeuesTurnier = diNeuesTurnier;
    s.elTurnierName = elTurnierName;
    s.elTurnierGeschlecht = elTurnierGeschlecht;
    s.diSpieler = diSpieler;
    s.elSpielerStimme = elSpielerStimme;
    s.diHilfe = diHilfe;
    s.diNetzwerkspiel = diNetzwerkspiel;
    s.diNetzwerkspielEinleiten = diNetzwerkspielEinleiten;
    s.diInternetspiel = diInternetspiel;
    s.diButtonPanel = diButtonPanel;
    s.diInfoPanel = diInfoPanel;
    s.diPotPanel = diPotPanel;
    s.diClusterPanel = diClusterPanel;
    s.diSortiermenueRomme = diSortiermenueRomme;
    s.elFirstHelp = elFirstHelp;
    s.elFirstChat = elFirstChat;
    s.elFirstLabels = elFirstLabels;

    TPokerDialogIds& p = pokerDialogs;
    p.setup = diNeuesEinzelspiel;
    p.setupPlayers = elSetupSpielerzahl;
    p.setupTable = elSetupWaehrung;  // the table's currency
    p.setupStartMoney = elSetupStartgeld;
    p.setupBlinds = elSetupBlinds;
    p.setupLimit = elSetupLimit;
    p.setupBlindRise = elSetupBlindsErhoehen;
    p.options = diAnzeige;
    p.optShortNames = elAnzKurzeNamen2;
    p.optTempo = elAnzNachPassen2;
    p.optEnglish = elAnzEnglisch2;
    p.tournament = diNeuesTurnier;
    p.tourLimit = elTurnierLimit;
    p.tourSize = elTurnierGroesse;
    p.tourTable = elTurnierWaehrung;
    p.tourDifficulty = elTurnierSchwierigkeit;
    p.deckDialog = diAnzeige;
    p.deckStyle = elAnzRueckseite;
}

}  // namespace

void Tglapp::diagcreate() {
    onElementOver = [this](int d, int e) { mouseover(d, e); };
    onElementOut = [this](int d, int e) { mouseout(d, e); };
    FillDialogNameTables();
    spielstatus = 0;
    TDialogBuilder b(*this);

    diOptionen = b.menuDialog("Optionen", 2.0, "menu.jpg");
    SetNewDialog(appoptions.di_hlcgrafik, 10, "menu2.jpg", 1.8, 0);
    BuildFirstPanel(*this, b);

    diFpsPanel = b.panel(200, 20, 0, 0, false, "#fpspanel", 10, "", 1.0);
    diIPanel = b.panel(0, 0, 0, 600, false, "#ipanel", 0, "", 2.0);
    texLogo2 = ctexLoad(ProgramPath(workdir, "data/bilder/logo2.jpg"), -1);
    texTitel = ctexLoad(ProgramPath(workdir, "data/bilder/titel.bmp"), -1);
    texEye = ctexLoad(ProgramPath(workdir, "data/bilder/eye.bmp"), -1);
    texBack = ctexLoad(ProgramPath(workdir, "data/bilder/back.bmp"), -1);

    diHelpPanel = b.panel(122, 20, 556, 120, false, "#helppanel", 0, "", 2.0);
    SetNewDialog(diHelpPanel, 10, "menu2.jpg", 1.8, 0);
    BuildPokerMenu(*this, b);
    diHighscore = b.menuLook("Highscore");
    diHilfe = b.menuLook("Hilfe");
    BuildDisplaySettings(b);
    BuildSeatSettings(*this, b);
    BuildSettingsMenu(b);
    BuildGameMenu(b);
    BuildMainMenu(b);
    CallDialog(diHauptmenue);
    diIngame = b.panel(290, 560, 0, 0, true, "#ingamedialog", 10, "menu2.jpg", 2.0);
    diTextPanel = b.panel(200, 25, 400, 32, false, "#textpanel", 50, "", 2.0);
    diButtonPanel = b.panel(370, 560, 0, 0, true, "#buttonpanel", 10, "", 2.0);
    diInfoPanel = b.panel(10, 10, 500, 200, false, "#infopanel", 10, "", 2.0);
    BuildTournamentSetup(b);
    BuildSingleGameMenu(b);
    BuildTournamentMenu(b);
    BuildNetworkMenu(b);
    diSpielSpeichern = b.menuDialog("Spiel speichern", 1.8, "");
    diSpielLaden = b.menuDialog("Spiel laden", 2.0, "");
    diSpielliste = b.menuLook("Spielliste");
    dlg(diSpielliste).keepopen = 1;  // stays open when a dialog below it is called again
    BuildNewGameMenu(b);
    BuildSingleGameSetup(b);
    diRegeln[7] = diNeuesEinzelspiel;
    BuildCredits(*this, b);
    diPotPanel = b.panel(15, 520, 140, 60, false, "#pokerpanel", 10, "", 2.0);

    BuildLogos(*this, b);

    diSortiermenueRomme = b.panel(0, 0, 0, 0, false, "#sortiermenü_romme", 0, "", 1.0, true);
    diClusterPanel = b.panel(5, 500, 155, 100, false, "#clusterpanel", 10, "", 2.0);
    diPokerPanel = b.panel(7, 480, 165, 118, false, "#pokerpanel", 10, "", 2.0);
    dlg(diPokerPanel).colour[3] = 0.5f;
    const auto taller = [](THLCDialog& d) {
        d.y = checked16(d.y - 20);
        d.height = checked16(d.height + 40);
    };
    diNetzwerkspiel = b.menuLook("Netzwerkspiel");
    taller(dlg(diNetzwerkspiel));
    const auto connectBox = [](int y, int height) {
        return [y, height](THLCDialog& d) {
            d.x = 150;
            d.y = checked16(y);
            d.width = 500;
            d.height = checked16(height);
        };
    };
    diNetzwerkspielTeilnehmen = b.menuLook("Netzwerkspiel teilnehmen", connectBox(170, 260));
    diChatPanel = b.panel(185, 230, 430, 85, false, "#chatpanel", 10, "", 2.0);
    diSpielergebnis = b.panel(100, 420, 600, 190, true, "Spielergebnis", 10, "", 1.5);
    elem(diSpielergebnis, 1).x = 270;
    diSpieleImNetzwerk = b.menuLook("Spiele im Netzwerk", connectBox(120, 360));
    diInternetInfo = b.panel(100, 240, 600, 120, true, "Internetspiel", 10, "", 1.5);
    diInternetspiel = b.menuLook("Internetspiel");
    taller(dlg(diInternetspiel));
    diNetzwerkspielEinleiten = b.menuLook("Netzwerkspiel einleiten", connectBox(170, 260));
    diTutorialPanel = b.panel(100, 470, 600, 118, false, "#TutorialPanel", 0, "", 1.0, true);
    SetNewDialog(diTutorialPanel, 10, "menu2.jpg", 1.8, 0);
    BuildTutorialMenu(b);

    publishIds();
}

void ClampChooserEntries(THLCApplication& app) {
    for (int d = app.firstGameDialog(); d <= app.diags.count; ++d) {
        THLCDialog& dl = app.dlg(d);
        for (int e = 1; e <= dl.count; ++e) {
            THLCElement& el = dl.el(e);
            if (el.kind == ekChooser && (el.TopIndex < 1 || el.TopIndex > el.Stringscount)) el.TopIndex = 1;
        }
    }
}

}  // namespace hlc
