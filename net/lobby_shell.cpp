// The lobby's request glue on the main window.
#include "net/lobby_shell.h"

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/panel_access.h"
#include "net/netz_place.h"
#include "platform/message_box.h"
#include "platform/process.h"

namespace hlc {

void LobbyShellGlue(Tglapp& app, THTTPServer& lobby) {
    TLobbyGlue& g = lobby.glue;
    g.modalPass = [&app] { app.Mainloop(true); };
    g.inModalPass = [&app] { return app.modalpass; };
    g.showProgress = [&app](const std::string& text) {
        if (!panel::element(diInternetInfo, 2)) return;
        app.SetCaption(diInternetInfo, 2, text);
        app.ShowDialog(diInternetInfo);
    };
    g.hideProgress = [&app] {
        if (panel::dialog(diInternetInfo)) app.HideDialog(diInternetInfo);
    };
    g.messageBox = [](const std::string& text) { PlainMessageBox(FileNameOf(ParamStr(0)), text); };
    g.ownName = [] {
        TNetz* n = Netz1();
        return n ? n->ownName.str() : std::string();
    };
}

}  // namespace hlc
