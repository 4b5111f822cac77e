// Entry point of the game: the main window object runs the program from its first paint.
#include <cstdio>
#include <exception>

#include "app/glapp.h"
#include "net/lobby_shell.h"
#include "net/netz_place.h"
#include "platform/cp1252.h"
#include "platform/folder_lock.h"
#include "platform/http_get.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/random.h"

int main(int argc, char** argv) {
    hlc::SetCommandLine(argc, argv);
    // one copy per program folder: a second one would overwrite the first one's settings
    hlc::FolderLock folder;
    if (!folder.acquire(hlc::CurrentDir())) {
        hlc::PlainMessageBox(hlc::FileNameOf(hlc::ParamStr(0)),
                             hlc::W("Das Programm läuft in diesem Ordner schon."));
        return 1;
    }
    hlc::Randomize();
    // the lobby's HTTP library, before any of its worker threads
    hlc::HttpGlobalInit();
    int rc = 0;
    try {
        auto app = std::make_unique<hlc::Tglapp>(hlc::CreateSdlWindow());
        hlc::PlaceNetz(*app);
        hlc::PlaceLobby(*app);
        app->FormCreate();
        rc = app->run();
    } catch (const std::exception& e) {
        // only start-up and shut-down can get here; the frame loop has its hook
        std::fprintf(stderr, "holdem: %s\n", e.what());
        return 1;
    }
    return rc;
}
