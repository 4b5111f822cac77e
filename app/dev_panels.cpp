// The developer panels: the frame rate, the info panel with its test buttons, the case-base
// panel of the computer players' learning, and the other kind's sorting menu (hidden at
// once). Their names begin with "#": element 1 is the first one made here.
#include "app/dialog_globals.h"
#include "app/dialog_parts.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

int testButton(THLCApplication& app, int x, int y, int width, int height, const char* caption) {
    return app.CreateCustomObject(ekButton, x, y, caption, width, height, 0.02, 1.0);
}

}  // namespace

void BuildFpsPanel(THLCApplication& app, TDialogBuilder& b) {
    diFpsPanel = b.panel(200, 20, 0, 0, false, "#fpspanel", 10, "", 1.0);
    const int e = app.CreateObject(ekLabel, 6, "", 6);
    app.elem(diFpsPanel, e).scale = 2.5f;
}

void BuildInfoPanel(THLCApplication& app, TDialogBuilder& b) {
    diInfoPanel = b.panel(10, 10, 500, 200, false, "#infopanel", 10, "", 2.0);
    static const char* const lines[5] = {"", "Selcard: 0", "Getcard: 0", "aStatus: 0", "Info: 0"};
    for (int i = 0; i < 5; ++i) b.label(6, 6 + 20 * i, lines[i]);
    // the dispatcher knows these by their numbers 6..19
    struct Button {
        int x, y, width;
        const char* caption;
    };
    static constexpr Button buttons[14] = {
        {240, 5, 140, "Grafikoptionen"}, {240, 35, 140, "ResetHighscore"}, {390, 5, 100, "Konsistenz"},
        {390, 35, 100, "Cheat"},         {240, 65, 140, "X"},              {390, 65, 100, "Save"},
        {240, 92, 30, "+"},              {280, 92, 30, "-"},               {340, 92, 30, "+"},
        {380, 92, 30, "-"},              {240, 120, 100, "TimerStart"},    {350, 120, 100, "TimerStop"},
        {240, 150, 100, "Testfall1"},    {350, 150, 100, "Testfall2"}};
    for (const Button& k : buttons) testButton(app, k.x, k.y, k.width, 24, k.caption);
}

void BuildSortMenu(THLCApplication& app, TDialogBuilder& b) {
    diSortiermenueRomme = b.panel(0, 0, 0, 0, false, "#sortiermenü_romme", 0, "", 1.0, true);
    app.CreateSpecialObject(ekSpecial, 785, 538, 0, 0, 12, "\x8a");
    app.CreateSpecialObject(ekSpecial, 785, 560, 0, 0, 12, "\x89");
    app.InvsbDialog(diSortiermenueRomme);
}

void BuildClusterPanel(THLCApplication& app, TDialogBuilder& b) {
    diClusterPanel = b.panel(5, 500, 155, 100, false, "#clusterpanel", 10, "", 2.0);
    elClusterModus = b.label(0, 4, "-");
    elClusterIn = b.label(0, 24, ".in:");
    elClusterBrain = b.label(50, 24, ".brain:");
    elClusterOn = testButton(app, 10, 52, 35, 22, "!on");
    elClusterOff = testButton(app, 45, 52, 35, 22, "!off");
    elClusterReset = testButton(app, 100, 52, 47, 22, "!reset");
    elClusterPon = testButton(app, 10, 80, 35, 22, "!pon");
    elClusterPoff = testButton(app, 45, 80, 35, 22, "!poff");
    elClusterSave = testButton(app, 100, 80, 47, 22, "!save");
}

}  // namespace hlc
