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
    // Copies plain numbers, not references, so this has to run after the dialogs are built; an id
    // assigned later would not reach the readers. A new id needs its line here as well as its
    // global variable.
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
    s.elHilfeInhalt = elHilfeInhalt;
    s.elNetzName = elNetzName;
    s.elNetzGeschlecht = elNetzGeschlecht;
    s.elNetzNachricht = elNetzNachricht;
    s.elEinleitenGeschlecht = elEinleitenGeschlecht;
    s.elFirstHelp = elFirstHelp;
    s.elFirstChat = elFirstChat;
    s.elFirstLabels = elFirstLabels;

    // The poker side gets its own table, filled from the same globals. Some dialogs appear in it
    // twice under different roles: diAnzeige is both the options dialog and the one holding the
    // card back chooser.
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
    p.potPanel = diPotPanel;
    // The two pot panel labels are given by fixed element number, so they must stay the first and
    // second element that BuildPotPanel creates. A label put before them would receive the pot's
    // text.
    p.potLabel = 1;
    p.stakeLabel = 2;
    p.standings = diPokerPanel;
    p.standingsText = elPokerPanelText;
}

}  // namespace

void Tglapp::diagcreate() {
    // The handlers capture this window and pass the dialog and element number on, so they are
    // valid only as long as the window lives.
    onElementOver = [this](int d, int e) { mouseover(d, e); };
    onElementOut = [this](int d, int e) { mouseout(d, e); };
    FillDialogNameTables();
    spielstatus = 0;
    TDialogBuilder b(*this);

    // From here on the order of calls counts. A dialog inserted in the middle moves the ones
    // behind it, and stored states would then be applied to the wrong dialogs; one whose state is
    // not stored belongs at the end, like the log panel.
    diOptionen = b.menuDialog("Optionen", 2.0, "menu.jpg");
    SetNewDialog(appoptions.di_hlcgrafik, 10, "menu2.jpg", 1.8, 0);
    BuildFirstPanel(*this, b);

    BuildFpsPanel(*this, b);
    diIPanel = b.panel(0, 0, 0, 600, false, "#ipanel", 0, "", 2.0);
    texLogo2 = ctexLoad(ProgramPath(workdir, "data/bilder/logo2.jpg"), -1);
    texTitel = ctexLoad(ProgramPath(workdir, "data/bilder/titel.bmp"), -1);
    texEye = ctexLoad(ProgramPath(workdir, "data/bilder/eye.bmp"), -1);
    texBack = ctexLoad(ProgramPath(workdir, "data/bilder/back.bmp"), -1);
    BuildInfoPanelElements(*this);
    texChips2 = ctexLoad(pictureFolder() + "/chips2.jpg", -1);
    texChipk2 = ctexLoad(pictureFolder() + "/chipk2.jpg", -1);
    // Loads both chip pairs as custom textures and marks them loaded, so pk_loadchips later only
    // picks the current pair. As custom textures they are also left alone by
    // ReleaseDroppedTextures.
    pk_loadchips2();

    BuildHelpPanel(*this, b);
    BuildPokerMenu(*this, b);
    BuildHighscoreDialog(*this, b);
    BuildHelpDialog(*this, b);
    BuildDisplaySettings(b);
    BuildSeatSettings(*this, b);
    BuildSettingsMenu(b);
    BuildGameMenu(b);
    BuildMainMenu(b);
    CallDialog(diHauptmenue);
    BuildIngameDialog(*this, b);
    BuildTextPanel(*this, b);
    BuildButtonPanel(*this, b);
    BuildInfoPanel(*this, b);
    BuildTournamentSetup(b);
    BuildSingleGameMenu(b);
    BuildTournamentMenu(b);
    BuildNetworkMenu(b);
    BuildSaveDialog(*this, b);
    BuildLoadDialog(*this, b);
    BuildGameList(*this, b);
    BuildNewGameMenu(b);
    BuildSingleGameSetup(b);
    // Has to follow BuildSingleGameSetup, because it copies the id by value.
    diRegeln[7] = diNeuesEinzelspiel;
    BuildCredits(*this, b);
    BuildPotPanel(b);

    BuildLogos(*this, b);

    BuildSortMenu(*this, b);
    BuildClusterPanel(*this, b);
    BuildPokerPanel(*this, b);
    BuildNetworkSetup(*this, b);
    BuildConnectDialog(*this, b);
    BuildChatPanel(*this, b);
    BuildResultBox(*this, b);
    BuildLanGames(*this, b);
    BuildInternetInfo(b);
    BuildInternetLobby(*this, b);
    BuildHostGameName(*this, b);
    BuildTutorialPanel(*this, b);
    BuildTutorialMenu(b);
    // the main window's own log panel comes after every dialog whose state is stored
    BuildLogPanel(*this, b);

    publishIds();
}

void ClampChooserEntries(THLCApplication& app) {
    // Starts at the first game dialog, so those with lower numbers are left as they are.
    for (int d = app.firstGameDialog(); d <= app.diags.count; ++d) {
        THLCDialog& dl = app.dlg(d);
        for (int e = 1; e <= dl.count; ++e) {
            THLCElement& el = dl.el(e);
            // TopIndex counts from 1. An index outside the list goes back to the first entry, not
            // to the nearest: 7 in a list of five becomes 1, not 5. An empty chooser also ends at
            // 1.
            if (el.kind == ekChooser && (el.TopIndex < 1 || el.TopIndex > el.Stringscount)) el.TopIndex = 1;
        }
    }
}

}  // namespace hlc
