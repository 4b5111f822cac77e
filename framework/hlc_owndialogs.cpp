// The framework's own dialogs: error dialog, message box, first-start panel, help panel,
// overlay, the settings dialog with its OpenGL test box, and the graphics and sound dialog.
#include <initializer_list>

#include "framework/hlc_application.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {
// Chooser entries count from 1, so a first value of 1 picks "Enabled" here, and 6 picks "Ein
// (100%)" in the volume list. Adding or reordering entries shifts what the stored numbers mean.
const std::initializer_list<const char*> kOnOff = {"Enabled", "Disabled"};
const std::initializer_list<const char*> kVolumes = {"Aus",       "Ein (20%)", "Ein (40%)",
                                                     "Ein (60%)", "Ein (80%)", "Ein (100%)"};
}  // namespace

// Walks backwards from the newest element of the dialog in createin and puts up to n parentless
// elements on page p of the page control. An element of another kind, such as a frame or button,
// still uses up one of the n but gets no page. The calls therefore depend on creation order and
// must follow directly after the elements they mean.
void THLCApplication::assignPage(int pagecontrol, int n, int p) {
    THLCDialog& d = diags[createin];
    // the automatic children of lists and choosers go with their element and are not counted
    for (int id = d.count; id >= 1 && n > 0; --id) {
        THLCElement& e = d.el(id);
        if (e.parent != 0) continue;
        --n;
        if (e.kind != ekLabel && e.kind != ekEdit && e.kind != ekChooser) continue;
        e.page = checked16(p);
        AddChild(pagecontrol, id);
    }
}

// Builds the seven dialogs in a fixed order and keeps their ids in the application and in
// appoptions, where the other methods look them up. The element calls name no dialog: they fill
// the one in createin, so each element must be created after its own dialog and before the next
// one. It has to run before any method here that uses those ids.
void THLCApplication::createOwnDialogs() {
    THLCOptions& o = appoptions;
    const auto label = [&](int x, int y, const std::string& caption) {
        return CreateObject(ekLabel, x, caption, y);
    };
    const auto input = [&](int x, int y, const std::string& caption, int width, int mode, int maxlen) {
        return CreateCustomObject(ekEdit, x, y, caption, width, mode, maxlen, 1.0);
    };
    const auto group = [&](int x, int y, const std::string& caption, int width, int height) {
        return CreateCustomObject(ekFrame, x, y, caption, width, height, 0.0, 1.0);
    };
    // Creates the chooser, appends its entries in list order and then writes the chosen entry
    // straight into TopIndex. That value is not compared with the number of entries, so first must
    // lie between 1 and the size of the list.
    const auto chooser = [&](int x, int y, int width, std::initializer_list<const char*> entries,
                             int first) {
        int c = CreateCustomObject(ekChooser, x, y, "HorList2", width, 20, 0.02, 1.0);
        for (const char* s : entries) AddString(c, W(s), 0);
        elem(createin, c).TopIndex = checked16(first);
        return c;
    };
    const auto menuButton = [&](int x, int y, int width, const std::string& caption) {
        return CreateCustomSpecialObject(ekSpecial, x, y, width, 40, 8, caption, "", 45, 40, 20, 5, 1.3);
    };

    // 1: the error dialog
    diError = CreateCustomDialog(100, 200, 600, 190, 1, "Fehler in " + exename, 1, 0, "", 1.0);
    eErrorText = CreateCustomObject(ekLabel, 20, 45, "Unbekannter Fehler", 47, 2, 0.0, 1.0);
    bErrorOk = CreateCustomObject(ekButton, 240, 140, "!OK", 120, 32, 0.0, 1.0);

    // 2: the message box (its buttons come at the end of the start-up)
    diMsgBox = CreateCustomDialog(100, 200, 600, 190, 1, exename, 0, 10, "", 1.5);
    eMsgText = CreateCustomObject(ekLabel, 20, 60, "Messagetext", 77, 2, 0.0, 1.0);

    // 3: the first-start panel, filled by the first start
    o.diFirstPanel = CreateCustomDialog(0, 0, 0, 0, 0, "#firstpanel", 0, 0, "", 0.0);

    // 4: the help panel
    o.diHelpPanel = CreateCustomDialog(4, 6, 680, 160, 0, "", 1, 0, "", 1.0);
    o.eHelpText = CreateCustomObject(ekLabel, 4, 2, "Hilfetext", 80, 2, 0.0, 1.0);

    // 5: the overlay with the window buttons
    o.diOverlay = CreateCustomDialog(0, 0, 0, 0, 0, "", 1, 0, "", 1.0);
    CreateSpecialObject(ekSpecial, 785, 3, 22, 22, 3, "");
    CreateSpecialObject(ekSpecial, 763, 3, 22, 22, 6, "");
    CreateSpecialObject(ekSpecial, 741, 3, 22, 22, 4, "");
    CreateSpecialObject(ekSpecial, 785, 582, 22, 22, 5, "");
    o.eFpsLabel = label(692, 29, "FPS:0");
    o.eOverlayMsg = CreateCustomObject(ekLabel, 2, 2, "", -1, -1, 0.0, 0.7);
    // Both overlay texts start hidden; showFpsLabels later moves the FPS text and decides whether
    // it is seen.
    SetVisibleAbsolute(o.diOverlay, o.eFpsLabel, false);
    SetVisibleAbsolute(o.diOverlay, o.eOverlayMsg, false);
    ShowDialog(o.diOverlay);

    // 6: the settings dialog
    const int s = o.diSettings =
        CreateCustomDialog(50, 50, 700, 500, 1, "HalcynSuite - Einstellungen", 1, 0, "", 1.0);
    const int pages = o.pgSchriftBorder =
        CreateCustomObject(ekPages, 10, 80, "Schrift/Border", 290, 250, 220.0, 1.0);
    o.bPageSchrift = CreateCustomSpecialObject(ekSpecial, 37, 44, 140, 40, 8, "Schrift", "", 45, 40, 20, 5, 1.3);
    o.bPageBorder = CreateCustomSpecialObject(ekSpecial, 147, 44, 140, 40, 8, "Border", "", 45, 40, 20, 5, 1.3);
    label(10, 90, "Font (Charwidth):");
    label(10, 120, "Schrift (normal) RGBA:");
    label(10, 150, "Schrift (fokus) RGBA:");
    label(10, 180, "Schrift (disabled) RGBA:");
    assignPage(pages, 4, 1);
    label(10, 90, "Border 1 (oben) RGBA:");
    label(10, 120, "Border 2 (def) RGBA:");
    assignPage(pages, 2, 2);
    label(10, 340, "Halcyn-Ordner:");
    label(10, 210, "Schriftabstand %:");
    // With n = 1 the walk back stops after "Schriftabstand %:", so "Halcyn-Ordner:" stays off the
    // pages and is seen with either tab. The same happens below with eFolder and eSpacing, which
    // is why the folder element is created first in both pairs.
    assignPage(pages, 1, 1);
    o.eFont = input(160, 95, "Arial", 120, 0, 128);
    o.eFontColour = input(200, 125, kColourWhite, 80, 1, 8);
    o.eFontFocusColour = input(200, 155, kColourWhite, 80, 1, 8);
    o.eFontDisabledColour = input(200, 185, kColourWhite, 80, 1, 8);
    assignPage(pages, 4, 1);
    // Two ids are set to one element, so a change made through either is a change to both; the
    // same holds for eBorderDef and eBorderDef2.
    o.eBorderOben = o.eBorderOben2 = input(200, 95, kColourOben, 80, 1, 8);
    o.eBorderDef = o.eBorderDef2 = input(200, 125, kColourDef, 80, 1, 8);
    assignPage(pages, 2, 2);
    o.eFolder = input(160, 345, "data\\halcyn\\", 120, 0, 128);
    o.eSpacing = input(160, 215, "100", 80, 1, 3);
    assignPage(pages, 1, 1);
    group(20, 390, "Infos", 260, 110);
    label(10, 420, "FPS:");
    label(110, 420, W("Auflösung:"));
    label(110, 450, "Position:");
    o.lWinWidth = label(200, 420, "640");
    o.lWinHeight = label(240, 420, "480");
    o.lWinLeft = label(190, 450, "0");
    o.lWinTop = label(220, 450, "0");
    label(510, 420, "Version 3.0");
    label(510, 440, "Texas Hold'em");
    label(510, 460, "OpenGL-Ausgabe");
    o.eFpsValue = label(50, 420, "0");
    group(310, 50, "OpenGL", 200, 300);
    // The labels sit 60 units apart from y = 80, and each chooser below is placed by hand 30 units
    // under its label: the third label lands at 80 + 60 * 2 = 200 and its chooser at 230. A new
    // label in the middle moves all later ones away from their choosers.
    for (int i = 0; const char* c : {"GL_CULL_FACE:", "GL_DEPTH_TEST:", "GL_COL.MATERIAL:", "GL_BLEND:",
                                     "GL_MATERIAL:", "Stenciltest:", "16 Bit Test:"})
        label(310, 80 + 60 * i++, c);
    o.chGLCull = chooser(320, 110, 150, kOnOff, 1);
    o.chGLDepth = chooser(320, 170, 150, kOnOff, 1);
    o.chGLColMaterial = chooser(320, 230, 150,
                                {"Disabled", "GL_EMISSION", "GL_AMBIENT", "GL_DIFFUSE", "GL_SPECULAR",
                                 "GL_AMBIENT&D."},
                                1);
    o.chGLBlend = chooser(320, 290, 150, kOnOff, 1);
    o.chGLMaterial = chooser(320, 350, 150,
                             {"Disabled", "GL_EMISSION", "GL_AMBIENT", "GL_DIFFUSE", "GL_SPECULAR",
                              "GL_AMBIENT&D.", "GL_SHININESS", "GL_COLOR_INDEXES"},
                             1);
    o.chGLStencil = chooser(320, 410, 150, kOnOff, 1);
    o.chGL16Bit = chooser(320, 470, 150, kOnOff, 1);
    group(540, 180, "Einstellungen", 140, 300);
    o.bAktualisieren = CreateCustomObject(ekButton, 540, 220, "Aktualisieren", 140, 36, 0.02, 1.0);
    o.bGrafikoptionen = CreateCustomObject(ekButton, 540, 265, "Grafikoptionen", 140, 36, 0.0, 1.0);
    o.bGLInfo = CreateCustomObject(ekButton, 540, 310, "GLInfo", 140, 36, 0.0, 1.0);
    o.bZurueck = CreateCustomObject(ekButton, 540, 355, W("Zurück"), 140, 36, 0.0, 1.0);
    group(540, 50, "Sonstige", 140, 300);
    label(528, 85, "Drehgeschw.");
    o.eTurn[1] = input(546, 120, "550", 40, 0, 3);
    o.eTurn[2] = input(588, 120, "200", 40, 0, 3);
    o.eTurn[3] = input(630, 120, "50", 40, 0, 3);
    label(10, 150, "Border 3 (unten) RGBA:");
    label(10, 180, "Border 4 (weg) RGBA:");
    label(10, 210, "Elem-Backgr. RGBA:");
    label(10, 240, "Windowstyle:");
    label(10, 270, "Highlight:");
    o.eBorderUnten = input(200, 155, kColourOben, 80, 1, 8);
    o.eBorderWeg = input(200, 185, kColourDef, 80, 1, 8);
    o.eElemBackground = input(200, 215, kColourDef, 80, 1, 8);
    o.chWindowStyle = chooser(120, 246, 150, {"Default", "Rounded", "Gebogen"}, 1);
    o.chHighlight = chooser(120, 276, 150, {"Shining", "Shining+Turning", "Spiegel", "Schatten"}, 1);
    assignPage(pages, 16, 2);
    // Comes after the last assignPage, so both pages have their elements when page 1 is chosen.
    SetPageIndex(s, pages, 1);

    // 7: the graphics and sound dialog
    const int g = o.di_hlcgrafik = CreateCapDialog(1, "Grafik/Sound");
    menuButton(270, 430, 140, W("Zurück"));
    // Created ahead of the check boxes; it can become a child of cbVollbild only further down,
    // once that id exists.
    o.i_g_lbfull = CreateCustomObject(ekList, 80, 260, W("Auflösung"), 160, 146, 0.0, 1.0);
    group(30, 50, "Bildschirmmodus", 260, 360);
    o.cbFenster = CreateObject(ekCheckBox, 40, "Fenster", 90);
    o.cbVollbild = CreateObject(ekCheckBox, 40, "Vollbild", 230);
    // An ekGroup is not drawn by the painter; it ties the two check boxes together, while the
    // visible frame is the separate ekFrame above. Below it the tree goes one level deeper:
    // cbFenster owns the window-size list and cbVollbild the full-screen list.
    o.gBildschirmmodus = CreateObject(ekGroup, 0, "Bildschirmmodus", 0);
    AddChild(o.gBildschirmmodus, o.cbFenster);
    AddChild(o.gBildschirmmodus, o.cbVollbild);
    o.lbWindow = CreateCustomObject(ekList, 80, 120, W("Auflösung"), 160, 98, 0.0, 1.0);
    AddChild(o.cbFenster, o.lbWindow);
    AddChild(o.cbVollbild, o.i_g_lbfull);
    // The check mark is set before AbleChilds runs over the group, the same order that
    // forceWindowMode keeps.
    SetBoolean(g, o.cbFenster, true);
    AbleChilds(g, o.gBildschirmmodus, true);
    o.bJetztAendern = menuButton(70, 430, 130, W("Jetzt ändern"));
    SetEnabled(g, o.bJetztAendern, false);
    group(300, 50, "Grafikdetail", 310, 190);
    label(286, 90, "Texturdetail");
    o.chTDetail = chooser(440, 95, 130, {"Niedrig", "Standard", "Hoch"}, 2);
    label(286, 125, "Geometr. Detail");
    o.chGDetail = chooser(440, 130, 130, {"Sehr niedrig", "Niedrig", "Standard", "Hoch", "Sehr hoch"}, 3);
    label(286, 160, "Effekte (nur 32 Bit)");
    // Starts on entry 4, "Alle"; forceWindowMode can later set it back to entry 1, "Keine".
    o.chEffects = chooser(440, 165, 130, {"Keine", "Reflektion", "Schatten", "Alle"}, 4);
    label(286, 195, "Effekte Detail");
    o.chEffDetail = chooser(440, 200, 130, {"Niedrig", "Standard", "Hoch"}, 2);
    group(300, 240, "Sound/Musik", 310, 150);
    label(286, 275, W("Lautstärke Sprache"));
    o.chSpeechVol = chooser(440, 280, 130, kVolumes, 6);
    label(286, 310, W("Lautstärke Effekte"));
    o.chEffectVol = chooser(440, 315, 130, kVolumes, 6);
    label(286, 345, W("Lautstärke Musik"));
    o.chMusicVol = chooser(440, 350, 130, kVolumes, 6);
    label(286, 380, "Musik");
    o.chMusic = chooser(370, 385, 200,
                        {"Alle", "Chill (1 bis 9)", "Action (10 bis 18)", "1-Abendrot", "2-Grüner Filz",
                         "3-Leise Karten", "4-Späte Runde", "5-Ruhige Hand", "6-Blaue Stunde",
                         "7-Kleiner Blind", "8-Weiche Chips", "9-Letzte Karte", "10-Volle Hand",
                         "11-Schneller Flop", "12-Hoher Einsatz", "13-Nachtzug", "14-Alles oder Nichts",
                         "15-Am River", "16-Zweiter Wind", "17-Großer Blind", "18-Finale"},
                        1);

    ShowDialog(s);
}

// Adds the three buttons to the message box, which createOwnDialogs must have created already.
// They carry shinecell as text, so that value has to be final by now. The target dialog is
// switched for the calls and put back at the end.
void THLCApplication::createMsgBoxButtons() {
    const int keep = createin;
    SetCreateIn(diMsgBox);
    const std::string pic = std::to_string(appoptions.shinecell);
    // The middle button spans x 275 to 415 and overlaps both others, which start at 215 and 335,
    // so it cannot be shown beside them without covering part of them.
    bMsgBox = CreateCustomSpecialObject(ekSpecial, 275, 135, 140, 40, 8, "!Center", pic, 45, 40, 20, 5, 1.3);
    bMsgYes = CreateCustomSpecialObject(ekSpecial, 215, 135, 140, 40, 8, "!Left", pic, 45, 40, 20, 5, 1.3);
    bMsgNo = CreateCustomSpecialObject(ekSpecial, 335, 135, 140, 40, 8, "!Right", pic, 45, 40, 20, 5, 1.3);
    // A previous value of 0 means no dialog was chosen; then createin stays on the message box.
    if (keep != 0) createin = keep;
}

// The text lives in the folder input of the settings dialog and nowhere else here:
// setMarkerCaption writes the same element, so whatever the user types there is what this returns.
std::string THLCApplication::markerCaption() {
    return ReadCaption(appoptions.diSettings, appoptions.eFolder);
}

void THLCApplication::setMarkerCaption(const std::string& s) {
    SetCaption(appoptions.diSettings, appoptions.eFolder, s);
}

}  // namespace hlc

namespace hlc {

// Brings the controls of the graphics dialog, the stored window size and the size labels of the
// settings dialog into line with window mode at the given size. If no entry of winsizes has
// exactly this width and height, the selected line stays as it was, while winwidth and winheight
// still take the new size.
void THLCApplication::forceWindowMode(Size size, bool lowEffects) {
    THLCOptions& o = appoptions;
    const int g = o.di_hlcgrafik;
    SetBoolean(g, o.cbVollbild, false);
    SetBoolean(g, o.cbFenster, true);
    AbleChilds(g, o.gBildschirmmodus, true);
    o.winwidth = size.w;
    o.winheight = size.h;
    // the window-size line of that size, which the window mode opens the window with
    for (int slot = 1; slot <= winsizes.count; ++slot)
        if (winsizes.size(slot).width == size.w && winsizes.size(slot).height == size.h) {
            selectWindowSizeLine(slot);
            break;
        }
    SetCaption(o.diSettings, o.lWinWidth, std::to_string(size.w));
    SetCaption(o.diSettings, o.lWinHeight, std::to_string(size.h));
    // Reduces the effects to "Keine" and their detail to "Niedrig", but puts geometry and texture
    // detail on "Standard". Without lowEffects the four choosers keep the user's choice.
    if (lowEffects) {
        SetTopIndex(g, o.chEffects, 1);
        SetTopIndex(g, o.chGDetail, 3);
        SetTopIndex(g, o.chEffDetail, 1);
        SetTopIndex(g, o.chTDetail, 2);
    }
    // Must come last: the options are taken over from the dialog, so the controls need their new
    // values first.
    HLCOptionFromDialog(1);
}

// Shows one value in two places: bare in the settings dialog, and with "FPS " in front and
// fpssuffix behind in the overlay. It returns without a change unless both dialogs exist, so a
// call before createOwnDialogs does nothing.
void THLCApplication::showFpsLabels(const std::string& value) {
    const THLCOptions& o = appoptions;
    if (!diags.exists(o.diOverlay) || !diags.exists(o.diSettings)) return;
    SetCaption(o.diSettings, o.eFpsValue, value);
    THLCElement& label = elem(o.diOverlay, o.eFpsLabel);
    SetCaption(o.diOverlay, o.eFpsLabel, "FPS " + value + info.fpssuffix);
    // Replaces the position given at creation (692, 29) on each call, so moving the label there
    // has no lasting effect.
    label.x = 500;
    label.y = 0;
    SetVisible(o.diOverlay, o.eFpsLabel, o.showFps());
}

// The existence test comes first because active may name no dialog, and diags must not be indexed
// then.
bool THLCApplication::activeDialogVisible() { return diags.exists(active) && diags[active].visible; }

}  // namespace hlc
