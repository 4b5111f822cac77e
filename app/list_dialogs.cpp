// The dialogs of lists and texts: the high-score lists, the help viewer with its contents
// and search pages, saving and loading, the round result table and the result box of a
// network hand. The routines that open them refill their lists.
#include <string>

#include "app/dialog_globals.h"
#include "app/dialog_parts.h"
#include "platform/cp1252.h"

namespace hlc {

void BuildHighscoreDialog(THLCApplication& app, TDialogBuilder& b) {
    diHighscore = b.menuLook("Highscore");
    b.menuButton(270, 440, "Zurück");
    elHsTitel = app.CreateCustomObject(ekLabel, 304, 52, "Liste x", -1, -1, 0.0, 1.2);
    elHsListe = app.CreateCustomObject(ekLongList, 20, 120, "Highscoreliste", 580, 258, 4, 1.0);
    elHsListe1 = b.menuButton(80, 385, "Liste 1");
    elHsListe2 = b.menuButton(270, 385, "Liste 2");
    elHsListe3 = b.menuButton(460, 385, "Liste 3");
    elHsLoeschen = b.menuButton(450, 440, "Löschen");
}

void BuildHelpDialog(THLCApplication& app, TDialogBuilder& b) {
    const int d = diHilfe = b.menuLook("Hilfe");
    b.menuButton(280, 460, "Zurück");
    const auto tab = [&app, d](int x, int width, const char* caption) {
        const int e = app.CreateCustomSpecialObject(ekSpecial, x, 54, width, 40, 11, caption, "", 45, 40, 20, 5, 1.3);
        app.elem(d, e).shift = 0.01f;
        return checked16(e);
    };
    elHilfeInhalt = tab(63, 35, "Inhalt");
    elHilfeSuche = tab(149, 45, "Suche");
    elHilfeContent = app.CreateCustomObject(ekList, 20, 100, "Contentliste", 180, 345, 4, 1.0);
    app.SetPageIndex(d, elHilfeContent, 1);
    elHilfeSuchfeld = b.edit(30, 105, 110, 28, "..");
    app.SetPageIndex(d, elHilfeSuchfeld, 2);
    elHilfeSuchen = app.CreateCustomObject(ekButton, 150, 105, "Suchen", 75, 28, 0.05, 1.0);
    app.SetPageIndex(d, elHilfeSuchen, 2);
    elHilfeTreffer = app.CreateCustomObject(ekList, 20, 140, "Searchliste", 180, 305, 4, 1.0);
    app.SetPageIndex(d, elHilfeTreffer, 2);
    elHilfeSeiten = app.CreateCustomObject(ekPages, 10, 91, "Inhalt/Suche", 224, 362, 175, 1.0);
    for (int e : {elHilfeContent, elHilfeTreffer, elHilfeSuchfeld, elHilfeSuchen}) app.AddChild(elHilfeSeiten, e);
    // the contents page is the one shown until the help viewer picks another
    app.SetPageIndex(d, elHilfeSeiten, 1);
    elHilfeText = app.CreateCustomObject(ekLongList, 244, 100, "highlight", 360, 352, 1, 1.0);
    app.SetHighlight(d, elHilfeText, "de");
}

void BuildSaveDialog(THLCApplication& app, TDialogBuilder& b) {
    diSpielSpeichern = b.menuDialog("Spiel speichern", 1.8, "");
    b.menuButton(80, 360, "Zurück");
    elSpeichernListe = app.CreateCustomObject(ekList, 20, 70, "Dateiname", 200, 173, 0, 1.0);
    app.CreateCustomObject(ekLabel, 5, 260, "Name", 180, 0, 128, 1.0);
    elSpeichernName = b.edit(85, 265, 140, 24, "Spiel");
    elSpeichernOK = b.menuButton(80, 310, "OK");
}

void BuildLoadDialog(THLCApplication& app, TDialogBuilder& b) {
    diSpielLaden = b.menuDialog("Spiel laden", 2.0, "");
    b.menuButton(80, 360, "Zurück");
    elLadenListe = app.CreateCustomObject(ekList, 20, 80, "Dateiname", 200, 200, 0, 1.0);
    elLadenOK = b.menuButton(80, 310, "OK");
}

void BuildGameList(THLCApplication& app, TDialogBuilder& b) {
    const int d = diSpielliste = b.menuLook("Spielliste");
    app.dlg(d).keepopen = 1;  // stays open when a dialog below it is called again
    b.menuButton(270, 440, "Weiter");  // "Weiter", "Ende" or "Zurück" as the game goes
    elListeOben = app.CreateCustomObject(ekLongList, 20, 30, "Spielliste", 400, 110, 8, 1.0);
    for (int i = 1; i <= kGameListLines; ++i) app.AddString(elListeOben, "Nr. " + std::to_string(i), 0);
    elListeUnten = app.CreateCustomObject(ekLongList, 20, 325, "Spielliste", 580, 52, 8, 1.0);
    elListeInfo = app.CreateCustomObject(ekLabel, 16, 385, "info", 600, 28, 0.02, 1.0);
}

void BuildResultBox(THLCApplication& app, TDialogBuilder& b) {
    const int d = diSpielergebnis = b.panel(100, 420, 600, 190, true, "Spielergebnis", 10, "", 1.5);
    app.elem(d, 1).x = 270;
    elErgebnisText = app.CreateCustomObject(ekLabel, 20, 60, "Messagetext", 77, 2, 0, 1.0);
    b.menuButton(275, 135, "Weiter");  // element 3, the box's only button
}

}  // namespace hlc
