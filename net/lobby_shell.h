// The shell's side of the lobby's requests: modal frame passes of the main window, the
// progress box diInternetInfo, the plain message box and the transport's own name.
#pragma once

#include "net/lobby_requests.h"

namespace hlc {

class Tglapp;

void LobbyShellGlue(Tglapp& app, THTTPServer& lobby);

}  // namespace hlc
