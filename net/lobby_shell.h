// The shell's side of the lobby: modal frame passes of the main window, the progress box
// diInternetInfo, the message boxes, the lobby dialog diInternetspiel with its list and
// buttons, the welcome in the name dialog, and the shell's httpserver place.
#pragma once

#include <string>

#include "net/lobby_requests.h"

namespace hlc {

class Tglapp;

// The request glue (modal passes, progress box, own name).
void LobbyShellGlue(Tglapp& app, THTTPServer& lobby);
// The lobby steps' dialogs and transport fields.
void LobbyUiGlue(Tglapp& app, THTTPServer& lobby);

// The main server's address: the setting "LobbyServer" (empty by default).
std::string LobbyMainAddress(const std::string& workdir);

// Fills the httpserver place of the shell's objects, the lobby dialog's clicks and the
// lobby's periodic step; the lobby itself is made on first use.
void PlaceLobby(Tglapp& app);
// The lobby, made on its first use (with three slots and the shell's glue).
THTTPServer& LobbyFirstUse(Tglapp& app);
// The lobby while it exists, else nullptr.
THTTPServer* Lobby();
// The transport's copy of the lobby's server type and whether it is online.
void LobbyMirror();

}  // namespace hlc
