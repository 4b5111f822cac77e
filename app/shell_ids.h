// Ids of the shell's dialogs and elements that the dispatcher and the per-frame driver
// read. The dialog construction stores them when it builds the dialogs; until then they
// are 0 and every use goes through the guarded panel access (engine/panel_access.h).
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

namespace hlc {

struct TShellIds {
    // menus and set-up dialogs
    std::int32_t diHauptmenue = 0;
    std::int32_t diNeuesEinzelspiel = 0, elSetupName = 0, elSetupGeschlecht = 0;
    std::int32_t diNeuesTurnier = 0, elTurnierName = 0, elTurnierGeschlecht = 0;
    std::int32_t diSpieler = 0;
    TArray1<std::int32_t, 8> elSpielerStimme{};
    std::int32_t diHilfe = 0, elHilfeInhalt = 0;
    // network and lobby dialogs
    std::int32_t diNetzwerkspiel = 0, elNetzName = 0, elNetzGeschlecht = 0, elNetzNachricht = 0;
    std::int32_t diNetzwerkspielEinleiten = 0, elEinleitenGeschlecht = 0;
    std::int32_t diInternetspiel = 0;
    // in-game and developer panels
    std::int32_t diButtonPanel = 0;
    std::int32_t diInfoPanel = 0;
    std::int32_t diPotPanel = 0;
    std::int32_t diClusterPanel = 0;
    std::int32_t diSortiermenueRomme = 0;
    // elements the shell adds to the framework's window-button panel (element 1 is the
    // game-menu button)
    std::int32_t elFirstHelp = 0, elFirstChat = 0, elFirstLabels = 0;
};

extern TShellIds shellIds;

}  // namespace hlc
