// The menus: the game kind's menu, settings, the in-game menu, the main menu of the title
// screen, single game, tournament, network, "Neues Spiel", tutorial and credits; the
// framework's first panel and the logos.
#include "app/dialog_globals.h"
#include "app/dialog_parts.h"
#include "platform/cp1252.h"

namespace hlc {

// Builds the menus one dialog at a time and keeps the ids the click code compares against. Each
// builder creates its dialog first, and the elements made after it go into that dialog, numbered
// in the order they are created. That order matters as much as the positions, because parts of the
// click code use fixed numbers or offsets instead of stored ids. BuildFirstPanel and BuildLogos
// instead add to dialogs that exist already, so they choose the target with SetCreateIn.
// BuildLogos needs the ids from BuildMainMenu and BuildGameMenu and must run after both.
void BuildFirstPanel(THLCApplication& app, TDialogBuilder& b) {
    (void)b;
    const int d = diFirstPanel = app.appoptions.diFirstPanel;
    app.SetCreateIn(d);
    // the button of the in-game menu: hidden until a game runs
    const int menu = app.CreateSpecialObject(ekSpecial, 719, 3, 0, 0, 0, "");
    app.SetVisibleAbsolute(d, menu, false);
    app.SetTi(d, menu, app.ti_option);
    elFirstHelp = app.CreateSpecialObject(ekSpecial, 697, 3, 0, 0, 12, "?");
    elFirstChat = app.CreateSpecialObject(ekSpecial, 653, 3, 0, 0, 18, "");
    elFirstLabels = app.CreateSpecialObject(ekSpecial, 675, 3, 0, 0, 19, "");
    for (int e : {elFirstHelp, elFirstChat, elFirstLabels}) app.SetVisibleAbsolute(d, e, false);
    app.ShowDialog(d);
}

// Has to run before BuildMainMenu, since both write elHauptHighscore and the later value stays.
// With the title as element 1 and "Zurück" as 2, "Neues Spiel" becomes element 3 and
// "Einstellungen" element 5.
void BuildPokerMenu(THLCApplication& app, TDialogBuilder& b) {
    // the caption is the game kind's display name
    diPoker = app.CreateCustomDialog(280, 75, 260, 40, 1, GameKindNames[7], 0, 10, "menu.jpg", 2.0);
    elPokerZurueck = b.menuButton(80, 360, "Zurück");
    elPokerNeuesSpiel = b.menuButton(80, 100, "Neues Spiel");
    elPokerSpielLaden = b.menuButton(80, 140, "Spiel laden");
    elPokerEinstellungen = b.menuButton(80, 180, "Einstellungen");
    elHauptHighscore = b.menuButton(80, 220, "Highscore");  // the main menu's own id replaces it
    elPokerHilfe = b.menuButton(80, 260, "Hilfe");
}

// The title is element 1, so the buttons become 2, 3 and 4 in this order. The click code enables
// "Anzeige" by the fixed number 4, so a new element belongs at the end.
void BuildSettingsMenu(TDialogBuilder& b) {
    diEinstellungen = b.menuDialog("Einstellungen", 2.0, "menu.jpg");
    b.menuButton(80, 360, "Zurück", 100);
    elEinstGrafikSound = b.menuButton(80, 100, "Grafik/Sound");
    elEinstAnzeige = b.menuButton(80, 140, "Anzeige");
}

void BuildGameMenu(TDialogBuilder& b) {
    diSpielmenue = b.menuDialog("Spielmenü", 2.0, "");
    b.menuButton(80, 360, "Zurück");
    elSpielmenueBeenden = b.menuButton(80, 100, "Spiel beenden");
    elSpielmenueSpeichern = b.menuButton(80, 140, "Speichern");
    elSpielmenueEinstellungen = b.menuButton(80, 180, "Einstellungen");
    elSpielmenueHilfe = b.menuButton(80, 260, "Hilfe");
    // Created after "Hilfe" although it stands above it (y 220 against 260): the ids follow the
    // calls, the screen follows the coordinates.
    elSpielmenueSpielliste = b.menuButton(80, 220, "Spielliste");
    elSpielmenueLogo = b.titlePicture();
}

// The empty caption makes no title element, so numbering starts with the buttons: "Neues Spiel" is
// 1 and "Einstellungen" is 3.
void BuildMainMenu(TDialogBuilder& b) {
    diHauptmenue = b.menuDialog("", 2.0, "");
    elHauptNeuesSpiel = b.menuButton(79, 100, "Neues Spiel");
    elHauptSpielLaden = b.menuButton(79, 140, "Spiel laden");
    elHauptEinstellungen = b.menuButton(79, 180, "Einstellungen");
    elHauptHighscore = b.menuButton(79, 220, "Highscore");
    elHauptHilfe = b.menuButton(79, 260, "Hilfe");
    elHauptTutorial = b.menuButton(79, 300, "Tutorial");
    elHauptCredits = b.menuButton(79, 340, "Credits");
    elHauptLogo = b.titlePicture();
    elHauptEnde = b.menuButton(79, 380, "Ende", 110);
}

// "Spiel starten" must stay the third element after title and "Zurück", because the click code
// tests it by that fixed number.
void BuildSingleGameMenu(TDialogBuilder& b) {
    diEinzelspiel = b.menuDialog("Einzelspiel", 1.8, "");
    b.menuButton(80, 360, "Zurück");
    elEinzelSpielStarten = b.menuButton(80, 100, "Spiel starten");
    elEinzelRegeln = b.menuButton(80, 140, "Regeln");
    elEinzelSpieler = b.menuButton(80, 180, "Spieler");
}

// No button id is kept here. The click code knows start, rules and seats as elements 3, 4 and 5,
// so the order of these calls is fixed.
void BuildTournamentMenu(TDialogBuilder& b) {
    diTurnier = b.menuDialog("Turnier", 1.8, "");
    b.menuButton(80, 360, "Zurück");
    b.menuButton(80, 100, "Turnier starten");
    b.menuButton(80, 140, "Turnierregeln");
    b.menuButton(80, 180, "Spieler");
}

void BuildNetworkMenu(TDialogBuilder& b) {
    diNetzwerkMenue = b.menuDialog("Netzwerkspiel", 1.8, "");
    b.menuButton(80, 360, "Zurück");
    elNetzEinleiten = b.menuButton(80, 100, "Einleiten");
    elNetzTeilnehmen = b.menuButton(80, 140, "Teilnehmen");
}

void BuildNewGameMenu(TDialogBuilder& b) {
    diNeuesSpiel = b.menuDialog("Neues Spiel", 2.0, "");
    // Second element, as in the poker menu; the click code relies on this by comparing it with
    // elPokerZurueck.
    b.menuButton(80, 360, "Zurück", 100);
    // Only this id is stored. The next three buttons are reached as this id plus 1, 2 and 3, so
    // nothing may be created between them.
    elNeuesSpielEinzelspiel = b.menuButton(79, 100, "Einzelspiel");
    b.menuButton(79, 140, "Turnier");
    b.menuButton(79, 180, "Netzwerkspiel");
    b.menuButton(79, 220, "Internetspiel");
}

void BuildTutorialMenu(TDialogBuilder& b) {
    diTutorial = b.menuDialog("Tutorial", 2.0, "");
    b.menuButton(66, 360, "Zurück", 100);
    const char* const chapters[4] = {"I. Einführung", "II. Spielablauf", "III. Kombinationen", "IV. Besonderheiten"};
    // Index 0 stays unused, so that the index equals the chapter number handed to the tutorial.
    // The rows run from y 100 for chapter 1 to y 220 for chapter 4.
    for (long i = 1; i <= 4; ++i) elTutorial[i] = b.menuButton(65, 100 + 40 * static_cast<int>(i - 1), chapters[i - 1]);
}

// AddString gets no dialog, so the credits dialog must still be the current creation target and
// elCreditsText must be set.
void AddCreditLine(THLCApplication& app, const std::string& text) { app.AddString(elCreditsText, "!" + text, 0); }

void BuildCredits(THLCApplication& app, TDialogBuilder& b) {
    diCredits = b.menuLook("Credits", [](THLCDialog& d) {
        // Moving right by 150 while losing 300 of width keeps the dialog's centre where it was.
        d.x = checked16(d.x + 150);
        d.width = checked16(d.width - 300);
    });
    b.menuButton(140, 440, "Zurück");
    elCreditsText = app.CreateCustomObject(ekTextBox, 25, 65, "Credits", 280, 310, 5, 1.0);
    elCreditsLogo = b.picture(133, 367, 69, 55, 0.006, texLogo2);
    // the credits are the project's own: roles, no persons and no addresses
    const char* const lines[] = {
        "MORVANDECK 3D", "V1.8", "",
        "-PRODUCED BY-", "Das Morvandeck-Team", "",
        "-MUSIC BY-", "Die Hauskapelle des Spiels", "Musik aus eigenen Werkzeugen", "",
        "-VOICES BY-", "Stimme 1", "Stimme 2", "Stimme 3", "Stimme 4", "Stimme 5", "Stimme 6", "",
        "-BETATEST BY-", "Testrunde Montag", "Testrunde Dienstag", "Testrunde Mittwoch", "Testrunde Donnerstag",
        "Testrunde Freitag", "Testrunde Samstag", "Testrunde Sonntag", "Die Frühschicht", "Die Spätschicht",
        "Die Nachtschicht", "",
        "-COVER PHOTO BY-", "Der Bildgenerator", "",
        "-THANK YOU-", "Allen Kartenfreunden", "Allen Testspielern", "Und dir fürs Spielen", "",
        "", "Alle Namen sind Rollen, keine Personen.", "Viel Glück am Tisch!"};
    for (const char* line : lines) AddCreditLine(app, W(line));
    // These extra lines lengthen the text beyond its last entry.
    for (int i = 0; i < 15; ++i) AddCreditLine(app, "");
}

void BuildLogos(THLCApplication& app, TDialogBuilder& b) {
    // The target is put back below, so that whatever is created next does not land in the overlay.
    const int keep = app.createin;
    const int overlay = app.appoptions.diOverlay;
    app.SetCreateIn(overlay);
    elLogoLink = b.picture(12, 562, 45, 36, 0.006, texLogo2);
    app.SetVisibleAbsolute(overlay, elLogoLink, false);
    app.SetCreateIn(keep);
    // Both title pictures exist by now; only their style and texture are changed, so their ids
    // stay valid.
    for (auto [d, e] : {std::pair{diHauptmenue, elHauptLogo}, std::pair{diSpielmenue, elSpielmenueLogo}}) {
        THLCElement& el = app.elem(d, e);
        el.style = 10;
        el.Ti = checked16(texTitel);
    }
}

}  // namespace hlc
