// The clicks of the title screen's menus, the game set-up and the settings dialogs, the
// credits and the framework's graphics dialog; starting a game from the set-up.
#include <cstdio>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "app/tutorial.h"
#include "engine/chips.h"
#include "engine/game_flow.h"
#include "engine/panel_access.h"
#include "engine/poker_options.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/process.h"

namespace hlc {

namespace {

// In every dialog with a caption the title is element 1 and "Zurück" element 2.
constexpr int kBack = 2;
// The single-game menu's "Spiel starten" and the set-up's: both third.
constexpr int kStartButton = 3;
// The tournament menu's buttons after "Zurück".
constexpr int kTourStart = 3, kTourRules = 4, kTourSeats = 5;
// The elements of diEinstellungen the game kind's menu enables: only 4 ("Anzeige") exists
// of the two it names.
constexpr int kSettingsEnable[2] = {4, 5};
// The mode flags of cg: tournament, tutorial, Internet game.
constexpr int kFlagTournament = 9, kFlagTutorial = 10, kFlagInternet = 11;

int rulesDialog() { return cg && cg->GameKind <= 7 ? diRegeln[cg->GameKind] : -1; }

void setModeFlags(bool tournament) {
    TGameStateData& g = gs();
    g.ModeFlags[kFlagTutorial] = 0;
    g.ModeFlags[kFlagTournament] = tournament ? 1 : 0;
    g.ModeFlags[kFlagInternet] = 0;
}

}  // namespace

void Tglapp::start_regelmenue(int mode) {
    if (mode == 1) {
        if (isPoker()) FillGameSetupDialog();
        if (panel::dialog(rulesDialog())) CallDialog(rulesDialog());
    } else if (mode == 2) {
        if (panel::dialog(diNeuesTurnier)) CallDialog(diNeuesTurnier);
    }
}

void Tglapp::start_neuesspiel(int mode) {
    int setup = 0;
    if (mode == 1 || mode == 3) {
        loadenv(false, false);
        setup = rulesDialog();
    } else if (mode == 2) {
        loadenv(false, false);
        ReadTournamentSetup();
        setup = diNeuesTurnier;
    } else {
        return;
    }
    if (panel::dialog(setup)) InvsbDialog(setup);
    spielstatus = 1;
    NewGame(cg->GameKind, false);
}

void Tglapp::openHomePage() {
    // a setting that is no web address opens nothing, and the window stays
    if (!IsWebAddress(homepage)) {
        std::fprintf(stderr, "The home page setting is no http or https address: %s\n", homepage.c_str());
        return;
    }
    if (fullscreen) closeit();
    if (!OpenWebAddress(homepage)) std::fprintf(stderr, "The web page could not be opened: %s\n", homepage.c_str());
}

bool Tglapp::menuClick(int d, int e) {
    if (d == diHauptmenue) {
        if (e == elHauptNeuesSpiel) {
            CallDialog(diNeuesSpiel);
        } else if (e == elHauptEinstellungen) {
            CallDialog(diEinstellungen);
        } else if (e == elHauptTutorial) {
            CallDialog(diTutorial);
        } else if (e == elHauptCredits) {
            // the text scrolls in from below
            if (THLCElement* text = panel::element(diCredits, elCreditsText)) text->anim = -160.0f;
            CallDialog(diCredits);
        } else if (e == elHauptEnde) {
            closeme();
        }
        return true;
    }
    if (d == diNeuesSpiel) {
        // a new choice is no longer a lost network game
        netz1().connectionLost = false;
        if (e == elNeuesSpielEinzelspiel) {
            full = false;
            setModeFlags(false);
            start_regelmenue(1);
        } else if (e == elNeuesSpielEinzelspiel + 1) {
            // the tournament flag stays set even when the user backs out of the set-up
            full = false;
            setModeFlags(true);
            start_regelmenue(2);
        } else if (e == elNeuesSpielEinzelspiel + 2 || e == elNeuesSpielEinzelspiel + 3) {
            // "Netzwerkspiel" and "Internetspiel": the network side names the player and
            // opens the network menu or the lobby
            const bool internet = e == elNeuesSpielEinzelspiel + 3;
            full = true;
            setModeFlags(false);
            gs().ModeFlags[kFlagInternet] = internet ? 1 : 0;
            if (objects.netGame) objects.netGame(internet);
        } else if (e == elPokerZurueck) {
            HideDialog(diNeuesSpiel);
        }
        return true;
    }
    if (d == diTutorial) {
        if (e == kBack) HideDialog(d);
        for (int i = 1; i <= 4; ++i)
            if (e == elTutorial[i]) StartTutorialChapter(*this, i);
        return true;
    }
    if (d == diTutorialPanel) {
        TutorialPanelClick(*this, e);
        return true;
    }
    // the generic rule, before the rules dialog's and the credits' own
    if ((d == rulesDialog() || d == diCredits) && e == kBack) {
        HideDialog(d);
        return true;
    }
    if (d == diEinzelspiel) {
        if (e == kBack) {
            HideDialog(d);
        } else if (e == elEinzelSpieler) {
            SetSpielerMen();
            spielermenue(true);
            CallDialog(diSpieler);
        } else if (e == elEinzelRegeln) {
            if (isPoker()) FillGameSetupDialog();
            if (panel::dialog(rulesDialog())) CallDialog(rulesDialog());
        } else if (e == kStartButton) {
            start_regelmenue(1);
        }
        return true;
    }
    if (d == diTurnier) {
        if (e == kBack) {
            HideDialog(d);
        } else if (e == kTourStart) {
            start_regelmenue(2);
        } else if (e == kTourRules) {
            CallDialog(diNeuesTurnier);
        } else if (e == kTourSeats) {
            SetSpielerMen();
            spielermenue(false);
            CallDialog(diSpieler);
        }
        return true;
    }
    if (d == diNeuesEinzelspiel) {
        if (e == kStartButton) start_neuesspiel(1);
        // the start-money and blinds lists follow the chosen currency and language
        FillGameSetupDialog();
        return true;
    }
    if (d == diNeuesTurnier) {
        if (e == elTurnierStarten)
            start_neuesspiel(2);
        else if (e == kBack)
            HideDialog(d);
        return true;
    }
    if (d == diPoker) {
        if (spielstatus != 0) return true;
        // element 3 is "Neues Spiel" here, numbered like the main menu's "Einstellungen":
        // the new game wins
        if (e == elPokerNeuesSpiel) {
            InvsbDialog(diPoker);
            spielstatus = 1;
            NewGame(cg->GameKind, false);
        } else if (e == elPokerSpielLaden) {
            // the load dialog itself belongs to the saved games' dialogs
            full = false;
        } else if (e == elPokerZurueck) {
            HideDialog(diPoker);
        } else if (e == elPokerEinstellungen || e == elHauptEinstellungen) {
            endis(diSpieler, true);
            endis(rulesDialog(), true);
            CallDialog(diEinstellungen);
            for (int el : kSettingsEnable)
                if (panel::element(diEinstellungen, el)) SetEnabled(diEinstellungen, el, true);
        }
        return true;
    }
    if (d == diEinstellungen) {
        if (e == kBack)
            HideDialog(d);
        else if (e == elEinstGrafikSound)
            CallDialog(appoptions.di_hlcgrafik);
        else if (e == elEinstAnzeige)
            CallDialog(diAnzeige);
        return true;
    }
    if (d == diAnzeige) {
        if (e == kBack) {
            loadenv(false, true);
            HideDialog(d);
        } else {
            anzactualize(e);
        }
        return true;
    }
    if (d == diSpieler) {
        if (e == kBack) HideDialog(d);
        return true;
    }
    if (d == appoptions.di_hlcgrafik) {
        if (isPoker()) {
            HLCOptionFromDialog(0);
            RecomputeChipPoses();
        }
        return true;
    }
    if ((d == diCredits && e == elCreditsLogo) || (d == appoptions.diOverlay && e == elLogoLink && e != 0)) {
        openHomePage();
        return true;
    }
    return d == diCredits;
}

}  // namespace hlc
