// The conventions the game's dialogs are built with: the menu look, menu dialogs, menu
// buttons, the title picture and the set-up dialogs' labels, frames, inputs and choosers.
// Captions are given in UTF-8 and stored in Windows-1252; every element goes into the
// framework's create-in dialog.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/hlc_application.h"
#include "platform/cp1252.h"

namespace hlc {

class TDialogBuilder {
public:
    explicit TDialogBuilder(THLCApplication& app) : app_(app) {}

    // A captioned dialog (80, 50, 640 x 500) with the picture look: rounding 10, title
    // scale 1.8, not framed. `adjust` may change its geometry between the two calls.
    template <class Adjust>
    int menuLook(const char* caption, Adjust adjust) {
        const int d = app_.CreateCapDialog(1, W(caption));
        adjust(app_.dlg(d));
        app_.SetNewDialog(d, 10, "menu2.jpg", 1.8, 0);
        return d;
    }
    int menuLook(const char* caption) {
        return menuLook(caption, [](THLCDialog&) {});
    }
    // The menu dialog at a title scale: (280, 75), 260 x 450, on top, rounding 10.
    int menuDialog(const char* name, double scale, const char* picture);
    // A dialog of its own geometry, not framed unless asked.
    int panel(int x, int y, int width, int height, bool ontop, const char* name, int rounding, const char* picture,
              double scale, bool framed = false);

    // A style-8 menu button; the framework places it 55 units left of x and sizes it to
    // its caption (at least 140 wide).
    int menuButton(int x, int y, const char* caption, int width = 140);
    // The title picture at (20, 20), 220 x 46; its style and texture come later.
    int titlePicture();
    // A picture element (kind 10) shown by style 10 with the texture.
    int picture(int x, int y, int width, int height, double param, int texture);

    int label(int x, int y, const char* caption);
    int label(int x, int y, const std::string& caption1252, int width, int height);
    int frame(int x, int y, int width, int height, const char* caption);
    int checkBox(int x, int y, const char* caption);
    // A text input of `width` with at most maxlen characters (text mode).
    int edit(int x, int y, int width, int maxlen, const char* caption);
    // A "HorList2" chooser (arrows, three children) at entry 1.
    int chooser(int x, int y, int width, std::initializer_list<const char*> entries);
    int chooser(int x, int y, int width, const std::vector<std::string>& entries1252);
    // A "HorList3" chooser (one child, no arrows) at entry 1.
    int chooser3(int x, int y, int width, std::initializer_list<const char*> entries);
    // The "HorList3" gender chooser (one child): female, male.
    int genderChooser(int x, int y);

private:
    int listChooser(int x, int y, int width, const char* kind, const std::vector<std::string>& entries1252);
    THLCApplication& app_;
};

}  // namespace hlc
