// The ids of the game's dialogs and of the elements that other code addresses, filled by
// Tglapp::diagcreate; the name tables and the menus' textures built with them. Every id is
// 0 until the dialogs are built (and again after the window object is gone).
//
// The dialogs are built in one fixed order after the framework's own seven, and element
// ids follow the creation order within a dialog: the saved dialog states are keyed by
// both, so nothing may be inserted, dropped or moved.
#pragma once

#include <cstdint>
#include <string>

#include "engine/services_shell.h"
#include "platform/checked_array.h"

namespace hlc {

// ---- dialogs, in creation order (the engine holds diIPanel, diHelpPanel, diIngame,
// diButtonPanel, diSpielliste, diSpielergebnis, diChatPanel and diTutorialPanel)
extern std::int32_t diOptionen, diFpsPanel, diPoker, diHighscore, diHilfe, diAnzeige, diSpieler,
    diEinstellungen, diSpielmenue, diHauptmenue, diTextPanel, diInfoPanel, diNeuesTurnier, diEinzelspiel,
    diTurnier, diNetzwerkMenue, diSpielSpeichern, diSpielLaden, diNeuesSpiel, diNeuesEinzelspiel, diCredits,
    diPotPanel, diSortiermenueRomme, diClusterPanel, diPokerPanel, diNetzwerkspiel, diNetzwerkspielTeilnehmen,
    diSpieleImNetzwerk, diInternetInfo, diInternetspiel, diNetzwerkspielEinleiten, diTutorial;
// A copy of the framework's "#firstpanel".
extern std::int32_t diFirstPanel;
// The rules dialog of each game kind 0..7; only poker (7) has one. Unused entries are -1,
// so no id of a real dialog (nor 0) is taken for a rules dialog.
extern TArray<std::int32_t, 0, 7> diRegeln;

// ---- elements of the menus
extern std::int32_t elPokerZurueck, elPokerNeuesSpiel, elPokerSpielLaden, elPokerEinstellungen, elPokerHilfe;
extern std::int32_t elEinstGrafikSound, elEinstAnzeige;
extern std::int32_t elSpielmenueBeenden, elSpielmenueSpeichern, elSpielmenueEinstellungen, elSpielmenueHilfe,
    elSpielmenueSpielliste, elSpielmenueLogo;
extern std::int32_t elHauptNeuesSpiel, elHauptSpielLaden, elHauptEinstellungen, elHauptHighscore, elHauptHilfe,
    elHauptTutorial, elHauptCredits, elHauptLogo, elHauptEnde;
extern std::int32_t elEinzelSpielStarten, elEinzelRegeln, elEinzelSpieler;
extern std::int32_t elNetzEinleiten, elNetzTeilnehmen;
extern std::int32_t elNeuesSpielEinzelspiel;
extern TArray1<std::int32_t, 4> elTutorial;
extern std::int32_t elCreditsText, elCreditsLogo;
// the first panel's buttons and the logo of the window-button panel
extern std::int32_t elFirstHelp, elFirstChat, elFirstLabels, elLogoLink;

// ---- elements of the set-up and settings dialogs
extern std::int32_t elSetupName, elSetupGeschlecht, elSetupSpielerzahl, elSetupSchwierigkeit, elSetupStartgeld,
    elSetupBlinds, elSetupBlindsErhoehen, elSetupLimit, elSetupWaehrung;
extern std::int32_t elTurnierStarten, elTurnierName, elTurnierGeschlecht, elTurnierGroesse,
    elTurnierSchwierigkeit, elTurnierLimit, elTurnierWaehrung;
extern std::int32_t elAnzTisch, elAnzRueckseite, elAnzKommentare, elAnzEnglisch, elAnzKurzeNamen,
    elAnzAnimation, elAnzAnzeigedauer, elAnzNachPassen, elAnzAusteilen, elAnzChipsTauschen, elAnzSprache,
    elAnzKartenbild;
// second copies that the game-state routines read
extern std::int32_t elAnzEnglisch2, elAnzKurzeNamen2, elAnzNachPassen2;
// the seat rows of diSpieler, index = seat 1..8
extern TArray1<std::int32_t, 8> elSpielerName, elSpielerStaerke, elSpielerStimme;

// ---- elements of the list, help and result dialogs
extern std::int32_t elHsTitel, elHsListe, elHsListe1, elHsListe2, elHsListe3, elHsLoeschen;
// the help dialog's two tabs are 16-bit ids
extern std::int16_t elHilfeInhalt, elHilfeSuche;
extern std::int32_t elHilfeContent, elHilfeSuchfeld, elHilfeSuchen, elHilfeTreffer, elHilfeSeiten, elHilfeText;
extern std::int32_t elSpeichernListe, elSpeichernName, elSpeichernOK, elLadenListe, elLadenOK;
extern std::int32_t elListeOben, elListeUnten, elListeInfo, elErgebnisText;

// ---- elements of the in-game panels (the info panel's seat elements are the engine's)
// the other game kinds' buttons of diIPanel (elements 1..8 are addressed by number)
extern TArray1<std::int32_t, 2> elIPanelKnopfA;
extern TArray1<std::int32_t, 5> elIPanelKnopfB;
extern TArray1<std::int32_t, 3> elIPanelKnopfC;
// the label the network transport's checker writes to
extern std::int32_t elIPanelPruefer;
extern std::int32_t elHelpPanelText, elHelpPanelClose, elTextPanelText, elButtonPanelWeiter, elPokerPanelText;
extern std::int32_t elTutText, elTutWeiter, elTutZurueck, elTutClose;
// diIngame's choice rows; in poker elIngameFarbe[1..4] are fold, check or call, bet or raise, all-in
extern std::int32_t elIngameWeiter, elIngameJa, elIngameNein, elIngameFrage, elIngameKeinSpiel, elIngameText;
extern TArray1<std::int32_t, 3> elIngameDrei;
extern TArray1<std::int32_t, 4> elIngameFarbe;
extern TArray1<std::int32_t, 6> elIngameSpiel;
extern TArray1<std::int32_t, 5> elIngameFuenf;
extern TArray1<std::int32_t, 6> elIngameSechs;
// the raise arrows: +bb/2, -bb/2, +2 bb, -2 bb
extern TArray1<std::int32_t, 4> elIngamePfeil;

// ---- elements of the network and Internet dialogs
extern std::int32_t elNetzAbbruch, elNetzStarten, elNetzStartgeld, elNetzBlinds, elNetzBlindsErhoehen, elNetzLimit,
    elNetzSpielerzahl, elNetzWaehrung, elNetzZeit;
// the seat rows by slot 1..8: kind, strength, name label; the kick buttons
extern TArray1<std::int32_t, 8> elNetzSitzArt, elNetzSitzStaerke, elNetzSitzName, elNetzSitzMarke;
extern std::int32_t elNetzChat, elNetzNachricht, elNetzSenden, elNetzName, elNetzGeschlecht, elNetzBereit,
    elNetzIpZeigen, elNetzInfo;
extern std::int32_t elTeilnehmenHost, elTeilnehmenVerbinden, elTeilnehmenStatus;
extern std::int32_t elChatEingabe, elChatClose;
extern std::int32_t elLanSpiele, elLanAbbruch, elLanTeilnehmen;
extern std::int32_t elInternetZurueck, elInternetText, elInternetListe, elInternetButton1, elInternetButton2,
    elInternetButton3;
extern std::int32_t elEinleitenName, elEinleitenZurueck, elEinleitenOK, elEinleitenGeschlecht;

// ---- elements of the developer panels (the info panel's buttons 6..19 go by number)
extern std::int32_t elClusterModus, elClusterIn, elClusterBrain, elClusterOn, elClusterOff, elClusterReset,
    elClusterPon, elClusterPoff, elClusterSave;

// ---- the log panel, made after every other dialog: its buttons by number 1..7
// ("CreateHost", "X", "ShowIp", "_", "COPY2Clpbrd", "Get_Ip", "mass") and the log list
extern std::int32_t diPanel4, elMemo1;
extern TArray1<std::int32_t, 7> elPanel4Button;

// ---- textures of the menus and the title
extern std::int32_t texLogo2, texTitel;

// ---- name tables
extern TArray<std::string, 0, 7> GameKindNames;  // display names ("Poker" = 7)
extern TArray<std::string, 0, 7> GameKindFiles;  // help file names
extern TArray<std::string, 0, 7> GameKindExt;    // saved-game extensions
// Deck terms by deck style 1..2: 1..4 the suits, 0 "Überreizt", 10 "Null", 11 "Grand",
// 12 "Ramsch", 14 "Kein Spiel" (Windows-1252).
extern TArray1<TArray<std::string, 0, 30>, 2> DeckTermNames;
// The card value names are the engine's rank names: one table.
inline TArray1<TRankNameTable, 4>& CardValueNames = RankNames;
void FillDialogNameTables();

// The gender glyphs of the bitmap font, each followed by a blank: entry 1 female, 2 male.
inline const std::string kFemaleGlyph = std::string("\x86") + " ";
inline const std::string kMaleGlyph = std::string("\x82") + " ";

// Field lengths: the chat inputs, the network set-up's player name, the host and the
// game name.
inline constexpr int kChatLength = 64;
inline constexpr int kNetNameLength = 20;
inline constexpr int kHostLength = 28;
// The lines the round result table's upper list holds from the start ("Nr. 1" ..).
inline constexpr int kGameListLines = 80;
// The label variant that draws a translucent plate behind a text of more than 3 characters.
inline constexpr int kLabelBackdrop = 123;

// elAnzEnglisch in the display settings' construction order. From one below this number on,
// the single-game set-up's elements are its rules (with the difficulty chooser's last
// child), which endis leaves alone.
inline constexpr int kAnzEnglischElement = 19;
inline constexpr int kSetupRulesFrom = kAnzEnglischElement - 1;

// The width that marks the note of diSpieler for endis (no other element has it).
inline constexpr int kNoteWidth = 777;

// Whether key is one of the 8 entries; the index 0..7 of the last equal entry, 8 for none.
bool isinga(std::int32_t key, const TArray<std::int32_t, 0, 7>& table);
int getga(std::int32_t key, const TArray<std::int32_t, 0, 7>& table);

class THLCApplication;
// After the saved states are read: a chooser whose stored entry lies outside 1..its entry
// count shows entry 1 (a state written by another build must not index past a list).
void ClampChooserEntries(THLCApplication& app);

// Every id above back to 0 (diRegeln to -1) and the shell's id record emptied.
void ClearDialogGlobals();

}  // namespace hlc
