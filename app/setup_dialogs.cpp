// The game set-up and settings dialogs: the single-game and tournament set-up, the
// display settings and the seat settings.
#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "app/dialog_parts.h"
#include "engine/poker_options.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

// The order and number of entries matter beyond the look: chosenLevel in the shell services reads
// the seat and tournament choosers built from this list and passes on only the values 1 to 3. A
// fourth entry would come back as 0 there.
const std::initializer_list<const char*> kStrengths = {"Anfänger", "Normal", "Profi"};
const std::initializer_list<const char*> kLimits = {"Split Limit", "Pot Limit", "No Limit"};
const std::initializer_list<const char*> kCurrencies = {"Euromünzen", "Chips (Euro)", "Chips (Dollar)"};

}  // namespace

// Each id goes into a global of app/dialog_globals.h, the only way other code finds these elements
// later. Elements that nobody needs to address, such as frames and labels, are created without
// keeping their id.
void BuildDisplaySettings(TDialogBuilder& b) {
    diAnzeige = b.menuLook("Anzeige");
    b.menuButton(270, 440, "Zurück");
    b.frame(40, 56, 230, 150, "Umgebung");
    elAnzTisch = b.chooser(40, 97, 180,
                           {"Holztisch", "Marmortisch", "Glastisch", "Gruft", "Pokertisch 1", "Pokertisch 2",
                            "Pokertisch 3", "Pokertisch 4", "Pokertisch 5"});
    b.frame(40, 130, 230, 150, "Kartenrückseite");
    elAnzRueckseite = b.chooser(40, 171, 180, {"Rückseite 1", "Rückseite 2", "Rückseite 3"});
    b.frame(40, 202, 230, 150, "Kommentare der Mitspieler");
    elAnzKommentare = b.chooser(40, 243, 180, {"Keine", "Selten", "Normal", "Oft"});
    b.frame(40, 324, 490, 150, "Pokerbegriffe");
    elAnzEnglisch = b.checkBox(52, 362, "Offizielle englische Pokerbegriffe, z.B. \"Call\" statt \"Mitgehen\"");
    elAnzKurzeNamen = b.checkBox(52, 395, "Kurze Kombinationsnamen, z.B. \"Paar (K)\" statt \"Paar (König)\"");
    b.frame(300, 56, 295, 150, "Spielgeschwindigkeit");
    b.label(282, 92, "Animationen");
    elAnzAnimation =
        b.chooser(405, 97, 151, {"Sehr langsam", "Langsam", "Normal", "Schnell", "Sehr schnell", "Blitzschnell"});
    b.label(282, 127, "Anzeigedauer");
    elAnzAnzeigedauer = b.chooser(405, 132, 151, {"Sehr lange", "Lange", "Normal", "Kurz", "Sehr kurz", "Minimal"});
    b.label(282, 162, "Nach Passen");
    elAnzNachPassen = b.chooser(405, 167, 151, {"Normal", "Doppelt", "Dreifach"});
    b.label(282, 267, "Karten austeilen");
    elAnzAusteilen = b.chooser(420, 272, 136, {"Gleichzeitig", "Einzeln"});
    elAnzChipsTauschen = b.checkBox(50, 280, "Chips mit Bank tauschen anim.");
    b.label(282, 197, "Sprachausgabe");
    elAnzSprache = b.chooser(405, 202, 151, {"Aus", "Nur Kommentare", "Ein"});
    b.label(282, 232, "Kartenbild");
    elAnzKartenbild = b.chooser(405, 237, 150, {"Französisch", "Englisch"});
    // These second ids name the same elements as the first ones. They are copied by value, so they
    // have to be set after the elements exist, and a later change to one id would not reach its
    // twin.
    elAnzEnglisch2 = elAnzEnglisch;
    elAnzKurzeNamen2 = elAnzKurzeNamen;
    elAnzNachPassen2 = elAnzNachPassen;
}

// The order of creation is part of the contract. SetSpielerMen and spielermenue reach some of
// these elements by counting from a stored id or from the end of the dialog, so inserting or
// moving an element can switch the wrong one.
void BuildSeatSettings(THLCApplication& app, TDialogBuilder& b) {
    const int d = diSpieler = b.menuLook("Spieler");
    b.menuButton(270, 440, "Zurück");
    // endis recognises this note by its width and shows it just when the other elements are
    // disabled. The width must therefore stay kNoteWidth, and no ordinary element of a dialog
    // passed to endis may share it.
    b.label(28, 50, W("Deaktiviert während des Spiels. Spiel beenden, um diese Einstellungen zu ändern"), kNoteWidth,
            28);
    for (int i = 1; i <= 8; ++i) {
        // Rows are 40 apart: seat 1 has r = 0 and its label at 105, seat 8 has r = 280 and its
        // label at 385.
        const int r = 40 * (i - 1);
        const std::string row = "Spieler " + std::to_string(i) + (i == 1 ? " (Mensch):" : " (Computer):");
        // The row label has to be created directly before the name field, because SetSpielerMen
        // addresses it as elSpielerName[i] - 1.
        b.label(25, 105 + r, row, -1, -1);
        elSpielerName[i] = b.edit(200, 110 + r, 125, 24, "Name");
        elSpielerStaerke[i] = b.chooser(440, 110 + r, 115, kStrengths);
        elSpielerStimme[i] = b.chooser(326, 110 + r, 75, {"1 (w)", "2 (w)", "3 (w)", "4 (m)", "5 (m)", "6 (m)"});
    }
    // seat 1 is the human player
    for (int e : {elSpielerStaerke[1], elSpielerStimme[1]}) {
        app.SetVisibleAbsolute(d, e, false);
        // The parts of a chooser are elements of their own, numbered from 1, so hiding the chooser
        // alone is not enough. This loop goes one level down.
        for (int c = 1; c <= app.elem(d, e).childcount; ++c) app.SetVisibleAbsolute(d, app.elem(d, e).children[c], false);
    }
    // The three headings must stay the last elements, with this one first: spielermenue keeps
    // element count - 2 visible while it hides the other rows.
    b.label(180, 75, "Name");
    b.label(314, 75, "Stimme");
    b.label(434, 75, "Spielstärke");
}

void BuildTournamentSetup(TDialogBuilder& b) {
    diNeuesTurnier = b.menuLook("Neues Turnier");
    b.menuButton(180, 440, "Zurück");
    elTurnierStarten = b.menuButton(310, 440, "Turnier starten");
    b.frame(130, 75, 400, 150, "Allgemein");
    b.label(135, 110, "Name");
    elTurnierName = b.edit(290, 115, 160, 24, "Spieler 1");
    elTurnierGeschlecht = b.genderChooser(424, 116);
    b.label(135, 145, "Spielerzahl");
    elTurnierGroesse = b.chooser(280, 150, 170, {"30 Spieler", "48 Spieler", "80 Spieler", "160 Spieler"});
    b.label(135, 180, "Schwierigkeit");
    // For a tournament chosenLevel reads this chooser and ignores the seat number.
    elTurnierSchwierigkeit = b.chooser(280, 185, 170, kStrengths);
    b.frame(130, 235, 400, 150, "Regeln");
    b.label(135, 270, "Limit");
    elTurnierLimit = b.chooser(280, 275, 170, kLimits);
    b.label(135, 305, "Spielwährung");
    elTurnierWaehrung = b.chooser(280, 310, 170, kCurrencies);
}

void BuildSingleGameSetup(TDialogBuilder& b) {
    diNeuesEinzelspiel = b.menuLook("Neues Einzelspiel");
    b.menuButton(180, 440, "Zurück");
    b.menuButton(310, 440, "Spiel starten");
    b.frame(130, 55, 400, 150, "Allgemein");
    b.label(135, 90, "Name");
    elSetupName = b.edit(290, 95, 160, 24, "Spieler 1");
    elSetupGeschlecht = b.genderChooser(424, 96);
    b.label(135, 125, "Spielerzahl");
    // The list starts at two players, so an entry's place and its player count differ by one: the
    // seventh entry is "8 Spieler".
    elSetupSpielerzahl = b.chooser(
        280, 130, 170, {"2 Spieler", "3 Spieler", "4 Spieler", "5 Spieler", "6 Spieler", "7 Spieler", "8 Spieler"});
    b.label(135, 160, "Schwierigkeit");
    elSetupSchwierigkeit = b.chooser(280, 165, 170, kStrengths);
    // endis leaves this dialog's elements from kSetupRulesFrom onwards as they are, which is meant
    // to cover this frame and what follows. Adding or removing an element above it shifts the
    // numbers, and the constant has to follow.
    b.frame(130, 205, 400, 150, "Regeln");
    b.label(135, 240, "Startguthaben");
    elSetupStartgeld = b.chooser(280, 245, 170, {"1000 €", "2000 €", "5000 €"});
    b.label(135, 275, "Blinds");
    // These captions are computed when the dialog is built, so the vector type is spelled out
    // instead of passing a list of literals as the other choosers do.
    elSetupBlinds = b.chooser(280, 280, 170, std::vector<std::string>{BlindsCaption(2), BlindsCaption(4), BlindsCaption(10)});
    b.label(135, 310, "Blinds erhöhen");
    elSetupBlindsErhoehen = b.chooser(280, 315, 170,
                                      {"Nie", "Alle 7 Runden", "Alle 10 Runden", "Alle 15 Runden", "Alle 20 Runden",
                                       "Alle 25 Runden", "Alle 30 Runden"});
    b.label(135, 345, "Limit");
    elSetupLimit = b.chooser(280, 350, 170, kLimits);
    b.label(135, 380, "Spielwährung");
    elSetupWaehrung = b.chooser(280, 385, 170, kCurrencies);
}

}  // namespace hlc
