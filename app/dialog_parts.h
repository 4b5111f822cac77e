// The groups of the dialog construction, each storing its ids in the dialog globals; the
// construction (Tglapp::diagcreate) calls them in the fixed order.
#pragma once

#include "app/dialog_build.h"

namespace hlc {

// menus.cpp
void BuildFirstPanel(THLCApplication& app, TDialogBuilder& b);
void BuildPokerMenu(THLCApplication& app, TDialogBuilder& b);
void BuildSettingsMenu(TDialogBuilder& b);
void BuildGameMenu(TDialogBuilder& b);
void BuildMainMenu(TDialogBuilder& b);
void BuildSingleGameMenu(TDialogBuilder& b);
void BuildTournamentMenu(TDialogBuilder& b);
void BuildNetworkMenu(TDialogBuilder& b);
void BuildNewGameMenu(TDialogBuilder& b);
void BuildCredits(THLCApplication& app, TDialogBuilder& b);
void BuildTutorialMenu(TDialogBuilder& b);
// The logo in the window-button panel and the title pictures' look.
void BuildLogos(THLCApplication& app, TDialogBuilder& b);

// setup_dialogs.cpp
void BuildDisplaySettings(TDialogBuilder& b);
void BuildSeatSettings(THLCApplication& app, TDialogBuilder& b);
void BuildTournamentSetup(TDialogBuilder& b);
void BuildSingleGameSetup(TDialogBuilder& b);

// list_dialogs.cpp
void BuildHighscoreDialog(THLCApplication& app, TDialogBuilder& b);
void BuildHelpDialog(THLCApplication& app, TDialogBuilder& b);
void BuildSaveDialog(THLCApplication& app, TDialogBuilder& b);
void BuildLoadDialog(THLCApplication& app, TDialogBuilder& b);
void BuildGameList(THLCApplication& app, TDialogBuilder& b);
void BuildResultBox(THLCApplication& app, TDialogBuilder& b);

// ingame_panels.cpp (the info panel itself is made before the textures are loaded)
void BuildInfoPanelElements(THLCApplication& app);
void BuildHelpPanel(THLCApplication& app, TDialogBuilder& b);
void BuildIngameDialog(THLCApplication& app, TDialogBuilder& b);
void BuildTextPanel(THLCApplication& app, TDialogBuilder& b);
void BuildButtonPanel(THLCApplication& app, TDialogBuilder& b);
void BuildPotPanel(TDialogBuilder& b);
void BuildPokerPanel(THLCApplication& app, TDialogBuilder& b);
void BuildTutorialPanel(THLCApplication& app, TDialogBuilder& b);

// net_dialogs.cpp
void BuildNetworkSetup(THLCApplication& app, TDialogBuilder& b);
void BuildConnectDialog(THLCApplication& app, TDialogBuilder& b);
void BuildChatPanel(THLCApplication& app, TDialogBuilder& b);
void BuildLanGames(THLCApplication& app, TDialogBuilder& b);
void BuildInternetInfo(TDialogBuilder& b);
void BuildInternetLobby(THLCApplication& app, TDialogBuilder& b);
void BuildHostGameName(THLCApplication& app, TDialogBuilder& b);

// dev_panels.cpp
void BuildFpsPanel(THLCApplication& app, TDialogBuilder& b);
void BuildInfoPanel(THLCApplication& app, TDialogBuilder& b);
void BuildSortMenu(THLCApplication& app, TDialogBuilder& b);
void BuildClusterPanel(THLCApplication& app, TDialogBuilder& b);

// log_panel.cpp
void BuildLogPanel(THLCApplication& app, TDialogBuilder& b);

// A credits line: "!" + text in the credits text box (the create-in dialog).
void AddCreditLine(THLCApplication& app, const std::string& text);

}  // namespace hlc
