// The in-game panels: the info panel with the seat elements the 3D table reads, the help
// strip, the action dialog, the text strip, the "Weiter" button, the two money panels and
// the tutorial strip. Their names begin with "#": none has a title, element 1 is the first
// one made here.
#include "app/dialog_globals.h"
#include "app/dialog_parts.h"
#include "engine/game_panel.h"
#include "engine/poker_options.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

// A style-9 button of the other game kinds (drawn as a picture with a value).
int kindButton(THLCApplication& app, int y, int value) {
    return app.CreateCustomSpecialObject(ekSpecial, 56, y, 20, 60, 9, " ", "", value, 40, 20, 5, 1.3);
}

// A 10 x 10 carrier button of the info panel, style 9.
int carrier(THLCApplication& app, int x) {
    const int e = app.CreateCustomObject(ekButton, x, 20, "_", 10, 10, 0.02, 1.0);
    // The style is set on the finished element, looked up in createin, the dialog that SetCreateIn
    // selected.
    app.elem(app.createin, e).style = 9;
    return e;
}

// All these buttons stand at y 0 with height 35, so a set differs from the others only in its x
// places and widths.
int choiceButton(THLCApplication& app, int x, const char* caption, int width) {
    return app.CreateCustomObject(ekButton, x, 0, W(caption), width, 35, 0.02, 1.0);
}

}  // namespace

// Makes everything in diIPanel in a fixed order and keeps most element numbers in the el...
// variables, through which the seats and icons are reached later.
void BuildInfoPanelElements(THLCApplication& app) {
    const int d = diIPanel;
    app.SetCreateIn(d);
    static constexpr int ys[8] = {470, 410, 350, 290, 230, 170, 110, 50};
    static constexpr int values[8] = {100, 80, 60, 40, 30, 20, 10, 10};
    // The numbers of these eight are not kept. They follow from the order of creation alone, so an
    // element made before them would shift them. The pairs run from y 470 with value 100 up to y
    // 50 with value 10.
    for (int i = 0; i < 8; ++i) kindButton(app, ys[i], values[i]);
    // The buttons of each set are made on one spot; their numbers go into the icon sets below,
    // from which they are laid out.
    for (long i = 1; i <= 2; ++i) elIPanelKnopfA[i] = kindButton(app, 536, 100);
    for (long i = 1; i <= 5; ++i) elIPanelKnopfB[i] = kindButton(app, 470, 100);
    for (long i = 1; i <= 3; ++i) elIPanelKnopfC[i] = kindButton(app, 470, 100);
    for (long p = 0; p <= 10; ++p) {
        elSeatPlate[p] = app.CreateObject(ekText, 20, "", 20);
        elSeatBubble[p] = app.CreateObject(ekText, 20, "", 20);
        elSeatAvatar[p] = app.CreateObject(ekLabel, 20, "", 20);
        // Plates, bubbles and avatars start hidden, all at the same default place, for the seats 0
        // to 10.
        for (int e : {elSeatPlate[p], elSeatBubble[p], elSeatAvatar[p]}) app.SetVisibleAbsolute(d, e, false);
    }
    // 27 carriers in a row, 20 apart, from x 20 to x 540; unlike the seat elements they start
    // visible.
    for (long i = 0; i <= 26; ++i) {
        elSeatFade[i] = carrier(app, 20 + 20 * static_cast<int>(i));
        app.SetVisibleAbsolute(d, elSeatFade[i], true);
    }
    elIPanelStapel = carrier(app, 3);
    elIPanelPruefer = app.CreateCustomObject(ekLabel, 5, 550, W("€"), 10, 10, 0.02, 1.0);

    // the icon sets the game panel lays out for the other kinds
    TPanelIcons icons;
    for (long i = 1; i <= 5; ++i) icons.first[i] = elIPanelKnopfB[i];
    // The third set goes to the slots 10 to 12. The slots 6 to 9 are not set here and keep the
    // values a new TPanelIcons has.
    for (long i = 1; i <= 3; ++i) icons.first[9 + i] = elIPanelKnopfC[i];
    for (long i = 1; i <= 2; ++i) icons.second[i] = elIPanelKnopfA[i];
    panelIcons = icons;
}

// The height 120 and the caption "text" only serve until ShowInnerHelp sets both for the chapter
// shown.
void BuildHelpPanel(THLCApplication& app, TDialogBuilder& b) {
    diHelpPanel = b.panel(122, 20, 556, 120, false, "#helppanel", 0, "", 2.0);
    app.SetNewDialog(diHelpPanel, 10, "menu2.jpg", 1.8, 0);
    elHelpPanelText = app.CreateCustomObject(ekLabel, 10, 0, "text", 73, 100, 0.02, 1.0);
    elHelpPanelClose = app.CreateSpecialObject(ekSpecial, 534, 8, 0, 0, 1, "");
}

// Holds the buttons for all kinds of question at once. The sets overlap, for example "Ja" from 20
// to 140 and "!Weiter" from 65 to 225, so they are alternatives and not one layout.
void BuildIngameDialog(THLCApplication& app, TDialogBuilder& b) {
    diIngame = b.panel(290, 560, 0, 0, true, "#ingamedialog", 10, "menu2.jpg", 2.0);
    elIngameWeiter = choiceButton(app, 65, "!Weiter", 160);
    elIngameJa = choiceButton(app, 20, "Ja", 120);
    elIngameNein = choiceButton(app, 160, "Nein", 120);
    static constexpr int drei[3] = {-50, 80, 210};
    static const char* const digits[6] = {"1", "2", "3", "4", "5", "6"};
    // The sets of three, five and six take their captions from the same digits, but each set has
    // its own elements.
    for (long i = 1; i <= 3; ++i) elIngameDrei[i] = choiceButton(app, drei[i - 1], digits[i - 1], 120);
    static const char* const suits[4] = {"Kreuz", "Pik", "Herz", "Karo"};
    for (long i = 1; i <= 4; ++i)
        elIngameFarbe[i] = choiceButton(app, 80 * static_cast<int>(i - 1), suits[i - 1], 75);
    // "?" and "Kein Spiel" continue the row of games to the left: they end at -165 and -73, and
    // the first game starts at -70.
    elIngameFrage = choiceButton(app, -250, "?", 85);
    elIngameKeinSpiel = choiceButton(app, -160, "Kein Spiel", 87);
    static const char* const games[6] = {"Kreuz", "Pik", "Herz", "Karo", "Grand", "Null"};
    for (long i = 1; i <= 6; ++i)
        elIngameSpiel[i] = choiceButton(app, -70 + 90 * static_cast<int>(i - 1), games[i - 1], 87);
    for (long i = 1; i <= 5; ++i)
        elIngameFuenf[i] = choiceButton(app, -110 + 110 * static_cast<int>(i - 1), digits[i - 1], 105);
    // Steps of 110 with a width of 105 leave a gap of 5; the six run from x -180 to a last button
    // at 370.
    for (long i = 1; i <= 6; ++i)
        elIngameSechs[i] = choiceButton(app, -180 + 110 * static_cast<int>(i - 1), digits[i - 1], 105);

    static constexpr int arrowY[4] = {10, 28, 10, 28};
    // The four arrows use the kinds 14 to 17 and stand at two heights, 10 and 28. Size and shift
    // are set after creation, so the 10 x 10 passed to the call does not last.
    for (long i = 1; i <= 4; ++i) {
        const int e = app.CreateCustomSpecialObject(ekSpecial, 100, arrowY[i - 1], 10, 10, 13 + static_cast<int>(i),
                                                    "", "", 45, 40, 20, 5, 1.3);
        THLCElement& el = app.elem(diIngame, e);
        el.width = el.height = 18;
        el.shift = 0.008f;
        elIngamePfeil[i] = e;
    }
    elIngameText = app.CreateObject(ekLabel, -210, "text", 0);
    app.elem(diIngame, elIngameText).Ti = kLabelBackdrop;
}

void BuildTextPanel(THLCApplication& app, TDialogBuilder& b) {
    diTextPanel = b.panel(200, 25, 400, 32, false, "#textpanel", 50, "", 2.0);
    elTextPanelText = app.CreateCustomObject(ekLabel, 190, -3, "!Information", 150, 35, 0.02, 1.0);
}

// This "Weiter" is a separate element from elIngameWeiter; a click must be compared with the one
// of its own panel.
void BuildButtonPanel(THLCApplication& app, TDialogBuilder& b) {
    diButtonPanel = b.panel(370, 560, 0, 0, true, "#buttonpanel", 10, "", 2.0);
    elButtonPanelWeiter = app.CreateCustomObject(ekButton, 0, 0, "!Weiter", 150, 35, 0.02, 1.0);
}

// Shares the name "#pokerpanel" with the panel of BuildPokerPanel, so only diPotPanel and
// diPokerPanel tell the two apart. The label numbers are not kept and follow from the order: pot
// first, then stake.
void BuildPotPanel(TDialogBuilder& b) {
    diPotPanel = b.panel(15, 520, 140, 60, false, "#pokerpanel", 10, "", 2.0);
    b.label(6, 6, "Pot: 0 €");
    b.label(6, 26, "Einsatz: 0 €");
}

void BuildPokerPanel(THLCApplication& app, TDialogBuilder& b) {
    diPokerPanel = b.panel(7, 480, 165, 118, false, "#pokerpanel", 10, "", 2.0);
    app.dlg(diPokerPanel).colour[3] = 0.5f;
    elPokerPanelText = app.CreateCustomObject(ekLabel, -9, 5, "", -1, -1, 0.0, 0.9);
}

// "Zurück" is made after "Weiter" but stands to its left, at x 230 against 330; swapping the two
// calls would swap their element numbers, not their places.
void BuildTutorialPanel(THLCApplication& app, TDialogBuilder& b) {
    diTutorialPanel = b.panel(100, 470, 600, 118, false, "#TutorialPanel", 0, "", 1.0, true);
    app.SetNewDialog(diTutorialPanel, 10, "menu2.jpg", 1.8, 0);
    elTutText = app.CreateCustomObject(ekLabel, -1, 6, "Tutorial Text.", 80, 6, 0.02, 1.0);
    elTutWeiter = b.menuButton(330, 83, "Weiter");
    elTutZurueck = b.menuButton(230, 83, "Zurück");
    elTutClose = app.CreateSpecialObject(ekSpecial, 584, 1, 0, 0, 1, "");
}

}  // namespace hlc
