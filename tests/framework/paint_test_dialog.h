// A dialog holding every element kind the painter draws, for the render tests and the
// paint benchmark.
#pragma once

#include <string>

#include "framework/hlc_application.h"
#include "platform/cp1252.h"

namespace hlc {

// Builds one dialog through the app's create calls and returns the index of each element, so a
// caller can reach a single element later. The dialog has to come first: the create, AddString and
// AddChild calls name no dialog, while the setters take d together with an element index. The
// indices mean something only for the app that was passed in.
struct PaintTestDialog {
    int d = 0;
    int ok = 0, cancel = 0, blank = 0, special = 0, shine = 0, symbol = 0;
    int label = 0, centred = 0, field = 0;
    int group = 0, box1 = 0, box2 = 0, single = 0;
    int edit = 0, pages = 0, list = 0, chooser = 0, textbox = 0, longlist = 0, frame = 0;
};

inline PaintTestDialog BuildPaintTestDialog(THLCApplication& app) {
    PaintTestDialog t;
    t.d = app.CreateCustomDialog(20, 20, 760, 560, 0, "Alle Elemente", 1, 0, "", 1.0);
    auto& a = app;
    // Tops 500, 503 and 505 with heights 36, 30 and 25 put the centres at 518, 518 and 517.5, so
    // three button heights share one line.
    t.ok = a.CreateCustomObject(ekButton, 20, 500, "!OK", 140, 36, 0.0, 1.0);
    t.cancel = a.CreateCustomObject(ekButton, 180, 503, "Abbrechen", 140, 30, 0.0, 1.0);
    t.blank = a.CreateCustomObject(ekButton, 340, 505, " ", 60, 25, 0.0, 1.0);
    t.special = a.CreateSpecialObject(ekSpecial, 420, 500, 36, 36, 1, "");
    // a menu button with its hover shine: p2 the shine's width, p3 its height
    t.shine = a.CreateCustomSpecialObject(ekSpecial, 440, 500, 120, 36, 8, "Weiter", "", 0, 30, 36, 0, 1.0);
    t.symbol = a.CreateSpecialObject(ekSpecial, 680, 505, 22, 22, 12, "2");

    // W turns the UTF-8 literal into Windows-1252, where the euro sign is one byte instead of
    // three. The other captions are plain ASCII and need no conversion.
    t.label =
        a.CreateCustomObject(ekLabel, 20, 40, W("Ein Text, der umbricht: Preis 10 € pro Runde"), 24, -1, 0.0, 1.0);
    t.centred = a.CreateCustomObject(ekLabel, 20, 455, "Mitte", -1, -1, 1.0, 1.0);
    t.field = a.CreateCustomObject(ekLabel, 20, 120, "Feld", -1, -1, 0.0, 1.0);
    a.SetTi(t.d, t.field, 123);

    t.frame = a.CreateCustomObject(ekFrame, 20, 160, "Optionen", 220, 110, 0.0, 1.0);
    t.group = a.CreateCustomObject(ekGroup, 0, 0, "Modus", -1, -1, 0.0, 1.0);
    t.box1 = a.CreateCustomObject(ekCheckBox, 35, 200, "Fenster", -1, -1, 0.0, 1.0);
    t.box2 = a.CreateCustomObject(ekCheckBox, 35, 230, "Vollbild", -1, -1, 0.0, 1.0);
    a.AddChild(t.group, t.box1);
    a.AddChild(t.group, t.box2);
    a.SetBoolean(t.d, t.box1, true);
    // Not added to the group, so the scene has a check box on its own beside the two grouped ones.
    t.single = a.CreateCustomObject(ekCheckBox, 35, 285, "Ton", -1, -1, 0.0, 1.0);

    t.edit = a.CreateCustomObject(ekEdit, 20, 330, "Ein langer Spielername", 160, 0, 0.0, 1.0);
    // Three characters are scrolled out on the left and the caret stands after the eighth, behind
    // "Ein lang", so it is drawn five characters into the visible text.
    a.elem(t.d, t.edit).TopIndex = 3;
    a.elem(t.d, t.edit).SelIndex = 8;
    a.elem(t.d, t.edit).active = 1;
    a.dlg(t.d).editelement = static_cast<std::int16_t>(t.edit);

    t.pages = a.CreateCustomObject(ekPages, 20, 410, "", 220, 60, 200.0, 1.0);
    a.SetPageIndex(t.d, t.pages, 1);

    t.list = a.CreateCustomObject(ekList, 270, 250, "Liste", 200, 128, 0.0, 1.0);
    for (int i = 1; i <= 12; ++i) a.AddString(t.list, "Eintrag " + std::to_string(i), 0);
    a.SetSelIndex(t.d, t.list, 2);

    t.chooser = a.CreateCustomObject(ekChooser, 270, 410, "HorList2", 170, 20, 0.02, 1.0);
    for (const char* s : {"Niedrig", "Mittel", "Hoch"}) a.AddString(t.chooser, s, 0);
    a.SetTopIndex(t.d, t.chooser, 2);

    t.textbox = a.CreateCustomObject(ekTextBox, 270, 40, "Text", 220, 170, 0.0, 1.0);
    for (const char* s : {"!Willkommen", "Zeile zwei", "Zeile drei", "Zeile vier", "Zeile fuenf", "Zeile sechs"})
        a.AddString(t.textbox, s, 0);
    a.elem(t.d, t.textbox).anim = 60;

    t.longlist = a.CreateCustomObject(ekLongList, 520, 70, "Tabelle", 200, 300, 3.0, 1.0);
    // Fifteen strings read in threes, the same number as the 3.0 above: a heading, three players
    // and a sum. A new row needs three strings, or the later cells shift.
    for (const char* s : {"!Name", "Chips", "^Platz", "Anna", "1200", "1", "Bernd", "800", "2", "Clara", "450",
                          "3", "Summe", "2450", "-"})
        a.AddString(t.longlist, s, 0);
    a.elem(t.d, t.longlist).viewlines = 10;
    return t;
}

}  // namespace hlc
