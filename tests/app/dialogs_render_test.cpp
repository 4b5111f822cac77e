// The game's dialogs under a real GL context at 4:3 and 16:9: the main menu, "Neues
// Spiel", both set-up dialogs, the display and the seat settings, saved as
// build/dialogs_*.png and checked by pixel properties: captions inside their buttons,
// choosers with their arrows and captions, the gender glyphs, nothing outside the dialog.
#include <gtest/gtest.h>

#include "tests/app/dialog_renderer.h"

using namespace hlc;

TEST(DialogRender, MenusAndSetUpDialogs) {
    for (const Shape& shape : kShapes) {
        DialogRenderer r(shape.w, shape.h, shape.c);
        if (!r.ok()) GTEST_SKIP() << "no display or no built pictures";
        Tglapp& a = *r.app;
        struct Case {
            const char* name;
            int d;
        };
        for (const Case& c : {Case{"hauptmenue", diHauptmenue}, Case{"neuesspiel", diNeuesSpiel},
                              Case{"einzelspiel_setup", diNeuesEinzelspiel}, Case{"turnier_setup", diNeuesTurnier},
                              Case{"anzeige", diAnzeige}, Case{"spieler", diSpieler}}) {
            const Shot s = r.paintOnly(c.d);
            r.save(s, c.name);
            expectDialogDrawn(r, s, a.dlg(c.d), std::string(c.name) + "_" + r.suffix());
        }
    }
}
