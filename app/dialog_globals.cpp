// The dialog and element ids of the dialog construction, the name tables and their lookups.
#include "app/dialog_globals.h"

#include "app/shell_ids.h"
#include "engine/game_panel.h"
#include "engine/poker_options.h"
#include "platform/cp1252.h"

namespace hlc {

// Owns the storage behind the ids that the dialog construction fills in and that click and key
// handling later compare with incoming dialog and element numbers. The ids start at a neutral
// value, 0 for nearly all and -1 for the rules table, so they match nothing until the dialogs
// exist. FillDialogNameTables builds the texts indexed by game kind and deck style, isinga and
// getga search an eight-entry id table by value, and ClearDialogGlobals puts the ids back to their
// starting state. Whoever adds an id here must also give it a place in that reset.
std::int32_t diOptionen = 0, diFpsPanel = 0, diPoker = 0, diHighscore = 0, diHilfe = 0, diAnzeige = 0;
std::int32_t diSpieler = 0, diEinstellungen = 0, diSpielmenue = 0, diHauptmenue = 0, diTextPanel = 0, diInfoPanel = 0;
std::int32_t diNeuesTurnier = 0, diEinzelspiel = 0, diTurnier = 0, diNetzwerkMenue = 0, diSpielSpeichern = 0, diSpielLaden = 0;
std::int32_t diNeuesSpiel = 0, diNeuesEinzelspiel = 0, diCredits = 0, diPotPanel = 0, diSortiermenueRomme = 0, diClusterPanel = 0;
std::int32_t diPokerPanel = 0, diNetzwerkspiel = 0, diNetzwerkspielTeilnehmen = 0, diSpieleImNetzwerk = 0, diInternetInfo = 0, diInternetspiel = 0;
std::int32_t diNetzwerkspielEinleiten = 0, diTutorial = 0, diFirstPanel = 0, elPokerZurueck = 0, elPokerNeuesSpiel = 0, elPokerSpielLaden = 0;
std::int32_t elPokerEinstellungen = 0, elPokerHilfe = 0, elEinstGrafikSound = 0, elEinstAnzeige = 0, elSpielmenueBeenden = 0, elSpielmenueSpeichern = 0;
std::int32_t elSpielmenueEinstellungen = 0, elSpielmenueHilfe = 0, elSpielmenueSpielliste = 0, elSpielmenueLogo = 0, elHauptNeuesSpiel = 0, elHauptSpielLaden = 0;
std::int32_t elHauptEinstellungen = 0, elHauptHighscore = 0, elHauptHilfe = 0, elHauptTutorial = 0, elHauptCredits = 0, elHauptLogo = 0;
std::int32_t elHauptEnde = 0, elEinzelSpielStarten = 0, elEinzelRegeln = 0, elEinzelSpieler = 0, elNetzEinleiten = 0, elNetzTeilnehmen = 0;
std::int32_t elNeuesSpielEinzelspiel = 0, elCreditsText = 0, elCreditsLogo = 0, elFirstHelp = 0, elFirstChat = 0, elFirstLabels = 0;
std::int32_t elLogoLink = 0, elSetupName = 0, elSetupGeschlecht = 0, elSetupSpielerzahl = 0, elSetupSchwierigkeit = 0, elSetupStartgeld = 0;
std::int32_t elSetupBlinds = 0, elSetupBlindsErhoehen = 0, elSetupLimit = 0, elSetupWaehrung = 0, elTurnierStarten = 0, elTurnierName = 0;
std::int32_t elTurnierGeschlecht = 0, elTurnierGroesse = 0, elTurnierSchwierigkeit = 0, elTurnierLimit = 0, elTurnierWaehrung = 0, elAnzTisch = 0;
std::int32_t elAnzRueckseite = 0, elAnzKommentare = 0, elAnzEnglisch = 0, elAnzKurzeNamen = 0, elAnzAnimation = 0, elAnzAnzeigedauer = 0;
std::int32_t elAnzNachPassen = 0, elAnzAusteilen = 0, elAnzChipsTauschen = 0, elAnzSprache = 0, elAnzKartenbild = 0, elAnzEnglisch2 = 0;
std::int32_t elAnzKurzeNamen2 = 0, elAnzNachPassen2 = 0, texLogo2 = 0, texTitel = 0;
std::int32_t elHsTitel = 0, elHsListe = 0, elHsListe1 = 0, elHsListe2 = 0, elHsListe3 = 0, elHsLoeschen = 0;
// These two are 16 bits wide, so their addresses cannot join the std::int32_t pointer list in
// ClearDialogGlobals; they are reset there by a separate assignment.
std::int16_t elHilfeInhalt = 0, elHilfeSuche = 0;
std::int32_t elHilfeContent = 0, elHilfeSuchfeld = 0, elHilfeSuchen = 0, elHilfeTreffer = 0, elHilfeSeiten = 0;
std::int32_t elHilfeText = 0, elSpeichernListe = 0, elSpeichernName = 0, elSpeichernOK = 0, elLadenListe = 0;
std::int32_t elLadenOK = 0, elListeOben = 0, elListeUnten = 0, elListeInfo = 0, elErgebnisText = 0;
// The TArray1 groups count from 1, so valid indices here are 1 and 2. As arrays they are reset
// whole in ClearDialogGlobals, not through its pointer list.
TArray1<std::int32_t, 2> elIPanelKnopfA{};
TArray1<std::int32_t, 5> elIPanelKnopfB{};
TArray1<std::int32_t, 3> elIPanelKnopfC{};
std::int32_t elIPanelPruefer = 0, elHelpPanelText = 0, elHelpPanelClose = 0, elTextPanelText = 0;
std::int32_t elButtonPanelWeiter = 0, elPokerPanelText = 0, elTutText = 0, elTutWeiter = 0, elTutZurueck = 0;
std::int32_t elTutClose = 0, elIngameWeiter = 0, elIngameJa = 0, elIngameNein = 0, elIngameFrage = 0;
std::int32_t elIngameKeinSpiel = 0, elIngameText = 0;
TArray1<std::int32_t, 3> elIngameDrei{};
TArray1<std::int32_t, 4> elIngameFarbe{};
TArray1<std::int32_t, 6> elIngameSpiel{};
TArray1<std::int32_t, 5> elIngameFuenf{};
TArray1<std::int32_t, 6> elIngameSechs{};
TArray1<std::int32_t, 4> elIngamePfeil{};
std::int32_t elNetzAbbruch = 0, elNetzStarten = 0, elNetzStartgeld = 0, elNetzBlinds = 0, elNetzBlindsErhoehen = 0;
std::int32_t elNetzLimit = 0, elNetzSpielerzahl = 0, elNetzWaehrung = 0, elNetzZeit = 0;
// Parallel arrays: the same slot number in each of the four addresses one seat row.
TArray1<std::int32_t, 8> elNetzSitzArt{}, elNetzSitzStaerke{}, elNetzSitzName{}, elNetzSitzMarke{};
std::int32_t elNetzChat = 0, elNetzNachricht = 0, elNetzSenden = 0, elNetzName = 0, elNetzGeschlecht = 0;
std::int32_t elNetzBereit = 0, elNetzIpZeigen = 0, elNetzInfo = 0, elTeilnehmenHost = 0, elTeilnehmenVerbinden = 0;
std::int32_t elTeilnehmenStatus = 0, elChatEingabe = 0, elChatClose = 0, elLanSpiele = 0, elLanAbbruch = 0;
std::int32_t elLanTeilnehmen = 0, elInternetZurueck = 0, elInternetText = 0, elInternetListe = 0;
std::int32_t elInternetButton1 = 0, elInternetButton2 = 0, elInternetButton3 = 0, elEinleitenName = 0;
std::int32_t elEinleitenZurueck = 0, elEinleitenOK = 0, elEinleitenGeschlecht = 0;
std::int32_t elClusterModus = 0, elClusterIn = 0, elClusterBrain = 0, elClusterOn = 0, elClusterOff = 0;
std::int32_t elClusterReset = 0, elClusterPon = 0, elClusterPoff = 0, elClusterSave = 0;
std::int32_t diPanel4 = 0, elMemo1 = 0;
TArray1<std::int32_t, 7> elPanel4Button{};
// ClearDialogGlobals restores these same eight values, so a change here has to be made there too.
TArray<std::int32_t, 0, 7> diRegeln{-1, -1, -1, -1, -1, -1, -1, -1};
TArray1<std::int32_t, 4> elTutorial{};
TArray1<std::int32_t, 8> elSpielerName{}, elSpielerStaerke{}, elSpielerStimme{};

// The three game kind tables share one index, 0..7, and hold empty strings until
// FillDialogNameTables has run.
TArray<std::string, 0, 7> GameKindNames{};
TArray<std::string, 0, 7> GameKindFiles{};
TArray<std::string, 0, 7> GameKindExt{};
// The outer index is the deck style and counts from 1, while the inner index counts from 0 and
// runs to 30.
TArray1<TArray<std::string, 0, 30>, 2> DeckTermNames{};

// Fills the tables by plain assignment, so calling it again replaces the texts and adds nothing.
// It must run before a name is shown or a file name is put together from the tables.
void FillDialogNameTables() {
    // The position in each of the three lists is the game kind, so they must keep the same order
    // and length: index 7 gives "Poker", "poker" and "pok".
    static const char* const names[8] = {"Mau Mau", "Skat", "Schwimmen", "Rommé", "Canasta", "Doppelkopf", "Schafkopf", "Poker"};
    static const char* const files[8] = {"maumau", "skat", "schwimmen", "romme", "canasta", "doppelkopf", "schafkopf", "poker"};
    static const char* const exts[8] = {"mau", "ska", "swi", "rom", "can", "dok", "shk", "pok"};
    for (long k = 0; k <= 7; ++k) {
        // The display names pass through W because they may hold letters outside ASCII, such as
        // the é of "Rommé". The file names and extensions are pure ASCII, which has the same bytes
        // in both encodings, and are stored as they are.
        GameKindNames[k] = W(names[k]);
        GameKindFiles[k] = files[k];
        GameKindExt[k] = exts[k];
    }
    static const char* const suits[2][4] = {{"Kreuz", "Pik", "Herz", "Karo"}, {"Eichel", "Grün", "Herz", "Schellen"}};
    for (long style = 1; style <= 2; ++style) {
        // A reference, so the clearing and the assignments below change the global table and not a
        // copy.
        TArray<std::string, 0, 30>& row = DeckTermNames[style];
        // Empties the row first, which leaves the indices without a term, such as 5..9 and 13, as
        // empty strings.
        row = {};
        // The table counts from 1 and the C array from 0: style 2 with s = 2 reads suits[1][1], so
        // DeckTermNames[2][2] becomes "Grün".
        for (long s = 1; s <= 4; ++s) row[s] = W(suits[style - 1][s - 1]);
        // From here on the terms are the same for both deck styles; this one needs W for its Ü.
        row[0] = W("Überreizt");
        row[10] = "Null";
        row[11] = "Grand";
        row[12] = "Ramsch";
        row[14] = "Kein Spiel";
    }
    // Card value names have no table here, because CardValueNames is a reference to the engine's
    // RankNames.
    FillRankNames();
}

// Compares by value and stops at the first match. If diRegeln holds 40 at index 7 and -1
// elsewhere, key 40 gives true and key 0 false, but key -1 gives true because it equals the unused
// entries.
bool isinga(std::int32_t key, const TArray<std::int32_t, 0, 7>& table) {
    for (long i = 0; i <= 7; ++i)
        if (table[i] == key) return true;
    return false;
}

// Scans to the end without stopping, so a later match overwrites an earlier one. With 40 only at
// index 7 the result for 40 is 7, and for 41 it stays 8.
int getga(std::int32_t key, const TArray<std::int32_t, 0, 7>& table) {
    // 8 lies one past the last index, so a caller must rule it out before using the result as an
    // index into an eight-entry table.
    int found = 8;
    for (long i = 0; i <= 7; ++i)
        if (table[i] == key) found = static_cast<int>(i);
    return found;
}

// Resets numbers only: no dialog, element or texture is released here. The name tables keep their
// texts, since they hold no ids.
void ClearDialogGlobals() {
    // The list holds addresses, so one loop can zero the variables themselves. A new std::int32_t
    // id missing from it would keep its old number after the reset and could then match an
    // unrelated dialog or element.
    static std::int32_t* const ids[] = {
    &diOptionen, &diFpsPanel, &diPoker, &diHighscore, &diHilfe, &diAnzeige,
    &diSpieler, &diEinstellungen, &diSpielmenue, &diHauptmenue, &diTextPanel, &diInfoPanel,
    &diNeuesTurnier, &diEinzelspiel, &diTurnier, &diNetzwerkMenue, &diSpielSpeichern, &diSpielLaden,
    &diNeuesSpiel, &diNeuesEinzelspiel, &diCredits, &diPotPanel, &diSortiermenueRomme, &diClusterPanel,
    &diPokerPanel, &diNetzwerkspiel, &diNetzwerkspielTeilnehmen, &diSpieleImNetzwerk, &diInternetInfo, &diInternetspiel,
    &diNetzwerkspielEinleiten, &diTutorial, &diFirstPanel, &elPokerZurueck, &elPokerNeuesSpiel, &elPokerSpielLaden,
    &elPokerEinstellungen, &elPokerHilfe, &elEinstGrafikSound, &elEinstAnzeige, &elSpielmenueBeenden, &elSpielmenueSpeichern,
    &elSpielmenueEinstellungen, &elSpielmenueHilfe, &elSpielmenueSpielliste, &elSpielmenueLogo, &elHauptNeuesSpiel, &elHauptSpielLaden,
    &elHauptEinstellungen, &elHauptHighscore, &elHauptHilfe, &elHauptTutorial, &elHauptCredits, &elHauptLogo,
    &elHauptEnde, &elEinzelSpielStarten, &elEinzelRegeln, &elEinzelSpieler, &elNetzEinleiten, &elNetzTeilnehmen,
    &elNeuesSpielEinzelspiel, &elCreditsText, &elCreditsLogo, &elFirstHelp, &elFirstChat, &elFirstLabels,
    &elLogoLink, &elSetupName, &elSetupGeschlecht, &elSetupSpielerzahl, &elSetupSchwierigkeit, &elSetupStartgeld,
    &elSetupBlinds, &elSetupBlindsErhoehen, &elSetupLimit, &elSetupWaehrung, &elTurnierStarten, &elTurnierName,
    &elTurnierGeschlecht, &elTurnierGroesse, &elTurnierSchwierigkeit, &elTurnierLimit, &elTurnierWaehrung, &elAnzTisch,
    &elAnzRueckseite, &elAnzKommentare, &elAnzEnglisch, &elAnzKurzeNamen, &elAnzAnimation, &elAnzAnzeigedauer,
    &elAnzNachPassen, &elAnzAusteilen, &elAnzChipsTauschen, &elAnzSprache, &elAnzKartenbild, &elAnzEnglisch2,
    &elAnzKurzeNamen2, &elAnzNachPassen2, &texLogo2, &texTitel,
    &elHsTitel, &elHsListe, &elHsListe1, &elHsListe2, &elHsListe3, &elHsLoeschen,
    &elHilfeContent, &elHilfeSuchfeld, &elHilfeSuchen, &elHilfeTreffer, &elHilfeSeiten, &elHilfeText,
    &elSpeichernListe, &elSpeichernName, &elSpeichernOK, &elLadenListe, &elLadenOK, &elListeOben,
    &elListeUnten, &elListeInfo, &elErgebnisText, &elIPanelPruefer, &elHelpPanelText, &elHelpPanelClose,
    &elTextPanelText, &elButtonPanelWeiter, &elPokerPanelText, &elTutText, &elTutWeiter, &elTutZurueck,
    &elTutClose, &elIngameWeiter, &elIngameJa, &elIngameNein, &elIngameFrage, &elIngameKeinSpiel,
    &elIngameText, &elNetzAbbruch, &elNetzStarten, &elNetzStartgeld, &elNetzBlinds, &elNetzBlindsErhoehen,
    &elNetzLimit, &elNetzSpielerzahl, &elNetzWaehrung, &elNetzZeit, &elNetzChat, &elNetzNachricht,
    &elNetzSenden, &elNetzName, &elNetzGeschlecht, &elNetzBereit, &elNetzIpZeigen, &elNetzInfo,
    &elTeilnehmenHost, &elTeilnehmenVerbinden, &elTeilnehmenStatus, &elChatEingabe, &elChatClose, &elLanSpiele,
    &elLanAbbruch, &elLanTeilnehmen, &elInternetZurueck, &elInternetText, &elInternetListe, &elInternetButton1,
    &elInternetButton2, &elInternetButton3, &elEinleitenName, &elEinleitenZurueck, &elEinleitenOK,
    &elEinleitenGeschlecht, &elClusterModus, &elClusterIn, &elClusterBrain, &elClusterOn, &elClusterOff,
    &elClusterReset, &elClusterPon, &elClusterPoff, &elClusterSave, &elIPanelStapel, &diPanel4, &elMemo1,
    };
    for (std::int32_t* id : ids) *id = 0;
    // These eight dialog ids are defined outside this file, but they belong to the same
    // construction and go stale together with the ids above.
    for (std::int32_t* id : {&diIPanel, &diHelpPanel, &diIngame, &diButtonPanel, &diSpielliste, &diSpielergebnis,
                             &diChatPanel, &diTutorialPanel})
        *id = 0;
    // Must be -1 and not 0: the other dialog ids have just become 0, and a table of zeros would
    // make isinga report a dialog that was never built as a rules dialog.
    diRegeln = {-1, -1, -1, -1, -1, -1, -1, -1};
    elTutorial = {};
    // The chained assignment runs from right to left: the last array is emptied and then copied
    // into the other two.
    elSpielerName = elSpielerStaerke = elSpielerStimme = {};
    elHilfeInhalt = elHilfeSuche = 0;
    elPanel4Button = {};
    elIPanelKnopfA = {};
    elIPanelKnopfB = {};
    elIPanelKnopfC = {};
    elIngameDrei = {};
    elIngameFarbe = {};
    elIngameSpiel = {};
    elIngameFuenf = {};
    elIngameSechs = {};
    elIngamePfeil = {};
    elNetzSitzArt = elNetzSitzStaerke = elNetzSitzName = elNetzSitzMarke = {};
    elSeatFade = {};
    elSeatPlate = elSeatAvatar = elSeatBubble = {};
    panelIcons = TPanelIcons{};
    // Clears three named members and leaves the rest of pokerDialogs as it is, so another id added
    // to that record needs its own reset here.
    pokerDialogs.potPanel = pokerDialogs.standings = pokerDialogs.standingsText = 0;
    // keyCommand reads its dialog ids from this record and not from the globals above, so both
    // have to be cleared together or the keys would still act on old numbers.
    shellIds = TShellIds{};
}

}  // namespace hlc
