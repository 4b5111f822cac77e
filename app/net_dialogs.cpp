// The dialogs of the network game and the Internet lobby: the shared set-up with its rule
// choosers, seat rows and pre-game chat, the connect dialog, the in-game chat input, the
// games found on the local network, the lobby's progress box and list, and the host's
// game name.
#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "app/dialog_parts.h"
#include "engine/poker_options.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

// Builds the dialogs for setting up, finding and joining network games, for the chat and for the
// Internet lobby. Each builder creates its dialog, fills it and stores the ids that other code
// needs. The small helpers fix the common arguments of buttons and text inputs and the common
// placement of boxes. As ids follow the order of creation, calls may not be swapped freely even
// where the coordinates would allow it.
int button(THLCApplication& app, int x, int y, const char* caption, int width, int height) {
    return app.CreateCustomObject(ekButton, x, y, W(caption), width, height, 0.02, 1.0);
}

// A text input in the extended text mode (3) with at most maxlen characters.
int textInput(THLCApplication& app, int x, int y, int width, int maxlen, const char* caption) {
    // For an edit the argument that is a button's height carries the text mode, and the one after
    // it the length limit.
    return app.CreateCustomObject(ekEdit, x, y, W(caption), width, 3, maxlen, 1.0);
}

// The dialogs placed like the connect dialog (x 150, width 500).
auto connectBox(int y, int height) {
    // y and height are captured by value, because the returned function runs after this call has
    // ended and references would dangle.
    return [y, height](THLCDialog& d) {
        d.x = 150;
        d.y = checked16(y);
        d.width = 500;
        d.height = checked16(height);
    };
}

// Grows by 20 at the top and 20 at the bottom, so the centre stays: y 80 with height 440 becomes y
// 60 with height 480.
void taller(THLCDialog& d) {
    d.y = checked16(d.y - 20);
    d.height = checked16(d.height + 40);
}

}  // namespace

void BuildNetworkSetup(THLCApplication& app, TDialogBuilder& b) {
    const int d = diNetzwerkspiel = b.menuLook("Netzwerkspiel");
    // The extra height makes room for the bottom buttons, which start at y 480 here and not at 440
    // as in other dialogs of the same look.
    taller(app.dlg(d));
    elNetzAbbruch = button(app, 160, 480, "Abbruch", 110, 40);
    elNetzStarten = button(app, 40, 480, "Starten", 110, 40);
    b.frame(20, 60, 260, 150, "Spieler");
    b.frame(290, 60, 330, 150, "Regeln");
    b.frame(290, 335, 330, 150, "Chat");
    b.label(285, 94, "Startguthaben");
    elNetzStartgeld = b.chooser(415, 99, 155, {"1000 €", "2000 €", "5000 €"});
    b.label(285, 127, "Blinds");
    // The three entries get their text from BlindsCaption instead of fixed strings, so the wording
    // of the blinds stays in one place.
    elNetzBlinds =
        b.chooser(415, 132, 155, std::vector<std::string>{BlindsCaption(2), BlindsCaption(4), BlindsCaption(10)});
    b.label(285, 160, "Blinds erhöhen");
    elNetzBlindsErhoehen = b.chooser(415, 165, 155,
                                     {"Nie", "Alle 7 Runden", "Alle 10 Runden", "Alle 15 Runden", "Alle 20 Runden",
                                      "Alle 25 Runden", "Alle 30 Runden"});
    b.label(285, 193, "Limit");
    elNetzLimit = b.chooser(415, 198, 155, {"Split Limit", "Pot Limit", "No Limit"});
    b.label(285, 226, "Max. Spielerzahl");
    elNetzSpielerzahl = b.chooser(
        415, 231, 155, {"2 Spieler", "3 Spieler", "4 Spieler", "5 Spieler", "6 Spieler", "7 Spieler", "8 Spieler"});
    b.label(285, 259, "Spielwährung");
    elNetzWaehrung = b.chooser(415, 264, 155, {"Euromünzen", "Chips (Euro)", "Chips (Dollar)"});
    b.label(285, 292, "Zeitbegrenzung");
    elNetzZeit = b.chooser(415, 297, 155,
                           {"Keine Begrenzung", "15 Sek. pro Zug", "20 Sek. pro Zug", "30 Sek. pro Zug",
                            "45 Sek. pro Zug", "1 Min. pro Zug", "2 Min. pro Zug"});
    // the seat rows, seven elements apart; then the kick buttons, one id after the other
    for (long i = 1; i <= 8; ++i) {
        // Row 1 lies at y 97 and row 8 at y 321.
        const int y = 32 * static_cast<int>(i) + 65;
        // The two choosers and the label together make up the seven ids of a row. Adding or
        // removing an element inside this loop changes the distance between rows.
        elNetzSitzArt[i] = b.chooser3(8, y, 110, {"Frei", "Computer"});
        elNetzSitzStaerke[i] = b.chooser(130, y, 110, {"Anfänger", "Normal", "Profi"});
        // Starts almost where the strength chooser does (x 125 against 130), so both share one
        // place in the row.
        elNetzSitzName[i] = b.label(125, y - 2, "LEER");
    }
    // A loop of its own, since creating the marks inside the row loop would spread their ids and
    // widen each row's step to eight. They sit 6 below the top of their row's choosers, from y 103
    // to y 327.
    for (long i = 1; i <= 8; ++i)
        elNetzSitzMarke[i] = app.CreateSpecialObject(ekSpecial, 20, 32 * static_cast<int>(i) + 71, 18, 18, 2, "");
    elNetzChat = app.CreateCustomObject(ekList, 294, 368, "ChatLB", 290, 118, 4, 0.87);
    elNetzNachricht = textInput(app, 294, 492, 230, kChatLength, "Nachricht");
    elNetzSenden = button(app, 540, 492, "Senden", 70, 30);
    b.label(23, 372, "Name");
    elNetzName = b.edit(95, 377, 152, kNetNameLength, "Spieler 1");
    elNetzGeschlecht = b.genderChooser(221, 378);
    elNetzBereit = b.checkBox(42, 415, "Bereit zum Start");
    elNetzIpZeigen = button(app, 200, 415, "IP zeigen", 80, 30);
    elNetzInfo = b.label(20, 445, "Info");
}

// Uses the shared box at y 170 with height 260, as the host's name dialog does. The host field and
// the status line both start empty.
void BuildConnectDialog(THLCApplication& app, TDialogBuilder& b) {
    diNetzwerkspielTeilnehmen = b.menuLook("Netzwerkspiel teilnehmen", connectBox(170, 260));
    b.menuButton(215, 200, "Zurück");
    b.label(35, 85, "Host/IP:");
    elTeilnehmenHost = textInput(app, 125, 90, 180, kHostLength, "");
    elTeilnehmenVerbinden = button(app, 330, 88, "Verbinden", 100, 28);
    elTeilnehmenStatus = app.CreateCustomObject(ekLabel, 35, 125, "", 76, 1, 0, 1.0);
}

void BuildChatPanel(THLCApplication& app, TDialogBuilder& b) {
    diChatPanel = b.panel(185, 230, 430, 85, false, "#chatpanel", 10, "", 2.0);
    app.CreateCustomObject(ekLabel, -4, 8, "Chat-Nachricht:", 26, 1, 0, 1.0);
    elChatEingabe = textInput(app, 16, 40, 324, kChatLength, "");
    // The id is not stored; the button directly follows elChatEingabe in the order of creation.
    button(app, 354, 38, " Senden", 76, 30);
    elChatClose = app.CreateSpecialObject(ekSpecial, 408, 5, 0, 0, 1, "");
}

// Same x and width as the connect dialog, but starting at y 120 and 360 high to hold the list of
// games.
void BuildLanGames(THLCApplication& app, TDialogBuilder& b) {
    diSpieleImNetzwerk = b.menuLook("Spiele im Netzwerk", connectBox(120, 360));
    elLanSpiele = app.CreateCustomObject(ekList, 23, 70, "GameLB", 434, 180, 0, 1.0);
    b.label(25, 260, "Bitte Spiel wählen");
    elLanAbbruch = button(app, 140, 305, "!Abbruch", 110, 40);
    elLanTeilnehmen = button(app, 270, 305, "!Teilnehmen", 110, 40);
}

void BuildInternetInfo(TDialogBuilder& b) {
    diInternetInfo = b.panel(100, 240, 600, 120, true, "Internetspiel", 10, "", 1.5);
    // The title is element 1, which makes this label element 2. Its id is not kept, so it has to
    // stay the first element created after the panel.
    b.label(60, 50, "Info");  // the lobby client's progress text
}

void BuildInternetLobby(THLCApplication& app, TDialogBuilder& b) {
    const int d = diInternetspiel = b.menuLook("Internetspiel");
    // "Zurück" at y 480 needs the added height.
    taller(app.dlg(d));
    elInternetZurueck = b.menuButton(270, 480, "Zurück");
    elInternetText = b.label(30, 80, "InternetTEXT");
    elInternetListe = app.CreateCustomObject(ekList, 38, 120, "InternetLB", 544, 268, 0, 1.0);
    // The creation call has no argument for columns, so they are set on the finished element.
    app.elem(d, elInternetListe).columns = 3;
    elInternetButton1 = b.menuButton(70, 400, "Button1");
    elInternetButton2 = b.menuButton(265, 400, "Button2");
    elInternetButton3 = b.menuButton(440, 400, "Button3");
}

// "Zurück" is not element 2 here: the title, two labels and the name input come first and take 1
// to 4.
void BuildHostGameName(THLCApplication& app, TDialogBuilder& b) {
    diNetzwerkspielEinleiten = b.menuLook("Netzwerkspiel einleiten", connectBox(170, 260));
    b.label(25, 135, "Spielname:");
    b.label(25, 65, "Bitte geben Sie einen Namen für das Spiel ein.");
    elEinleitenName = textInput(app, 100, 140, 220, kHostLength, "Spiel");
    elEinleitenZurueck = b.menuButton(155, 195, "Zurück");  // element 5
    elEinleitenOK = b.menuButton(290, 195, "OK");
    // Created last although it stands beside the name input, so that the buttons keep the numbers
    // 5 and 6.
    elEinleitenGeschlecht = b.genderChooser(292, 140);
}

}  // namespace hlc
