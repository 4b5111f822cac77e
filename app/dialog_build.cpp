// The building conventions of the game's dialogs.
#include "app/dialog_build.h"

#include "app/dialog_globals.h"

namespace hlc {

// Gives the dialog builders short calls that fill in the framework's long parameter lists with the
// game's usual sizes and styles. Elements go into the dialog created last, so menuDialog or panel
// has to be called before the elements meant for it. Each call returns the new dialog's or
// element's number, which callers keep to reach it later. Captions and entries given as const
// char* pass through W first, while std::string ones are handed on unchanged.
int TDialogBuilder::menuDialog(const char* name, double scale, const char* picture) {
    return app_.CreateCustomDialog(280, 75, 260, 450, 1, W(name), 0, 10, picture, scale);
}

int TDialogBuilder::panel(int x, int y, int width, int height, bool ontop, const char* name, int rounding,
                          const char* picture, double scale, bool framed) {
    return app_.CreateCustomDialog(x, y, width, height, ontop ? 1 : 0, W(name), framed ? 1 : 0, rounding, picture,
                                   scale);
}

int TDialogBuilder::menuButton(int x, int y, const char* caption, int width) {
    return app_.CreateCustomSpecialObject(ekSpecial, x, y, width, 40, 8, W(caption), "", 45, 40, 20, 5, 1.3);
}

int TDialogBuilder::titlePicture() { return app_.CreateCustomObject(ekSpecial, 20, 20, " ", 220, 46, 0.000001, 1.0); }

int TDialogBuilder::picture(int x, int y, int width, int height, double param, int texture) {
    const int e = app_.CreateCustomObject(ekSpecial, x, y, " ", width, height, param, 1.0);
    // The creation call has no place for a texture, so it is set afterwards on the element just
    // made. checked16 stands here because the id is narrowed to 16 bits.
    THLCElement& el = app_.elem(app_.createin, e);
    el.style = 10;
    el.Ti = checked16(texture);
    return e;
}

int TDialogBuilder::label(int x, int y, const char* caption) { return app_.CreateObject(ekLabel, x, W(caption), y); }

int TDialogBuilder::label(int x, int y, const std::string& caption1252, int width, int height) {
    return app_.CreateCustomObject(ekLabel, x, y, caption1252, width, height, 0.0, 1.0);
}

int TDialogBuilder::frame(int x, int y, int width, int height, const char* caption) {
    return app_.CreateCustomObject(ekFrame, x, y, W(caption), width, height, 0.0, 1.0);
}

int TDialogBuilder::checkBox(int x, int y, const char* caption) {
    return app_.CreateObject(ekCheckBox, x, W(caption), y);
}

int TDialogBuilder::edit(int x, int y, int width, int maxlen, const char* caption) {
    // The length limit travels in the parameter that labels and frames fill with 0.0.
    return app_.CreateCustomObject(ekEdit, x, y, W(caption), width, 0, maxlen, 1.0);
}

int TDialogBuilder::listChooser(int x, int y, int width, const char* kind, const std::vector<std::string>& entries) {
    const int c = app_.CreateCustomObject(ekChooser, x, y, kind, width, 20, 0.02, 1.0);
    for (const std::string& s : entries) app_.AddString(c, s, 0);
    // Entries count from 1, so a new chooser starts on its first one.
    app_.elem(app_.createin, c).TopIndex = 1;
    return c;
}

int TDialogBuilder::chooser(int x, int y, int width, std::initializer_list<const char*> entries) {
    std::vector<std::string> lines;
    for (const char* s : entries) lines.push_back(W(s));
    return listChooser(x, y, width, "HorList2", lines);
}

int TDialogBuilder::chooser(int x, int y, int width, const std::vector<std::string>& entries1252) {
    return listChooser(x, y, width, "HorList2", entries1252);
}

int TDialogBuilder::chooser3(int x, int y, int width, std::initializer_list<const char*> entries) {
    std::vector<std::string> lines;
    for (const char* s : entries) lines.push_back(W(s));
    return listChooser(x, y, width, "HorList3", lines);
}

int TDialogBuilder::genderChooser(int x, int y) {
    // The order fixes the meaning of the index: 1 is female, 2 is male.
    return listChooser(x, y, 50, "HorList3", {kFemaleGlyph, kMaleGlyph});
}

}  // namespace hlc
