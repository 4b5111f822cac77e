// Entry point of the game: the main window object runs the program from its first paint.
#include <cstdio>
#include <exception>

#include "app/glapp.h"
#include "platform/process.h"
#include "platform/random.h"

int main(int argc, char** argv) {
    hlc::SetCommandLine(argc, argv);
    hlc::Randomize();
    try {
        auto app = std::make_unique<hlc::Tglapp>(hlc::CreateSdlWindow());
        app->FormCreate();
        app->run();
    } catch (const std::exception& e) {
        // only start-up and shut-down can get here; the frame loop has its hook
        std::fprintf(stderr, "holdem: %s\n", e.what());
        return 1;
    }
    return 0;
}
