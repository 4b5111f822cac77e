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

// A credits line: "!" + text in the credits text box (the create-in dialog).
void AddCreditLine(THLCApplication& app, const std::string& text);

}  // namespace hlc
