// The info panel's seat elements (plates, portraits, bubbles, fades) and the two result
// dialogs built on an application, as the dialog construction will make them; elements are
// shown or hidden at once with a given fade opacity.
#pragma once

#include <string>

#include "engine/services_shell.h"
#include "framework/hlc_application.h"

namespace hlc {

class SeatTestPanel {
public:
    explicit SeatTestPanel(THLCApplication& app) : app_(app) {
        diIPanel = app.CreateCustomDialog(0, 0, 200, 200, 0, "h", 0, 0, "", 1.0);
        app.SetCreateIn(diIPanel);
        auto make = [&] { return app.CreateCustomObject(ekLabel, 0, 0, "", 10, 10, 0, 1); };
        for (int i = 11; i <= 26; ++i) elSeatFade[i] = make();
        for (int s = 1; s <= 8; ++s) {
            elSeatPlate[s] = make();
            elSeatAvatar[s] = make();
            elSeatBubble[s] = make();
        }
        for (int i = 1; i <= app.dlg(diIPanel).count; ++i) show(i, false);
        diSpielliste = app.CreateCustomDialog(0, 0, 200, 200, 0, "h", 0, 0, "", 1.0);
        diSpielergebnis = app.CreateCustomDialog(0, 0, 200, 200, 0, "h", 0, 0, "", 1.0);
        app.dlg(diSpielliste).visible = 0;
        app.dlg(diSpielergebnis).visible = 0;
    }
    ~SeatTestPanel() {
        diIPanel = diSpielliste = diSpielergebnis = 0;
        for (int i = 0; i <= 26; ++i) elSeatFade[i] = 0;
        for (int s = 0; s <= 10; ++s) elSeatPlate[s] = elSeatAvatar[s] = elSeatBubble[s] = 0;
    }
    void show(int el, bool on, float alpha = 1) {
        THLCElement& e = app_.elem(diIPanel, el);
        e.visible = on ? 1 : 0;
        e.fade.previous = e.fade.target = e.visible;
        e.fade.phase = 0;
        e.fade.alpha = on ? alpha : 0;
    }
    void plate(int seat, const std::string& text, float alpha = 1) {
        app_.SetCaption(diIPanel, elSeatPlate[seat], text);
        show(elSeatPlate[seat], !text.empty(), alpha);
    }

private:
    THLCApplication& app_;
};

}  // namespace hlc
