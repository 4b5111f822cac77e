// Seat rows of the seat settings and the switching of a whole dialog's elements.
#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/game_state.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

// The element and its children (with theirs).
void enableWithChildren(THLCApplication& app, int d, int e, bool flag) {
    app.SetEnabled(d, e, flag);
    app.AbleChilds(d, e, flag);
}

}  // namespace

void Tglapp::SetSpielerMen() {
    const int d = diSpieler;
    if (!diags.exists(d)) return;
    const int kind = cg ? cg->GameKind : kGamePoker;
    int usable = kind == 1 ? 3 : (kind == 5 || kind == 6) ? 4 : 8;
    if (spielstatus == 1 || spielstatus == 2) usable = 0;
    for (int i = 1; i <= 8; ++i) {
        const bool e = i <= usable;
        enableWithChildren(*this, d, elSpielerStaerke[i], e);
        enableWithChildren(*this, d, elSpielerStimme[i], e);
        SetEnabled(d, elSpielerName[i] - 1, e);
        SetEnabled(d, elSpielerName[i], e);
    }
    // seat 1 is the human player
    for (int e : {elSpielerStaerke[1], elSpielerStimme[1]}) {
        SetVisible(d, e, false);
        VsbChilds(d, e, false);
    }
}

void Tglapp::endis(int d, bool enable) {
    if (!diags.exists(d)) return;
    THLCDialog& dl = dlg(d);
    if (dl.count >= 1) SetEnabled(d, 1, true);
    // the single-game set-up's rule frame and choosers keep their state
    const int rulesFrom = kSetupRulesFrom;
    for (int i = 2; i <= dl.count; ++i) {
        THLCElement& e = dl.el(i);
        if (e.width == kNoteWidth) {
            SetVisible(d, i, !enable);
            continue;
        }
        if (ReadCaption(d, i) == W("Zurück")) continue;
        if (d == diNeuesEinzelspiel && i >= rulesFrom) continue;
        SetEnabled(d, i, enable);
    }
}

void Tglapp::spielermenue(bool show) {
    const int d = diSpieler;
    if (!diags.exists(d) || elSpielerName[2] == 0) return;
    const int last = dlg(d).count;
    for (int n = elSpielerName[2] - 1; n <= last; ++n) SetVisible(d, n, n == last - 2 ? true : show);
}

}  // namespace hlc
