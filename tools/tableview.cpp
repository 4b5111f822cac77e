// The table viewer: tableview [--title] [--effects 0..4] opens the game's window through the
// framework in the current program folder and runs its frame loop on the scene fixture
// (an eight-seat hand at the river, environment 6), or with --title on the title screen's
// flying cards, so that the table can be looked at and driven with the mouse. The window
// opens at 1024 x 768.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "framework/hlc_application.h"
#include "platform/process.h"
#include "table/card_flight.h"
#include "table/scene_fixture.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"
#include "table/title_cards.h"
#include "tests/table/scene_fixture_textures.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: tableview [--title] [--effects 0..4]\n");
    return 2;
}

constexpr int kEnvironment = 6;
constexpr int kWidth = 1024, kHeight = 768;

}  // namespace

int main(int argc, char** argv) {
    bool title = false;
    int effects = hlc::kEffectsBoth;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--title") {
            title = true;
        } else if (arg == "--effects" && i + 1 < argc) {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || v < 0 || v > 4 || v == hlc::kEffectsPick) return usage();
            effects = int(v);
        } else {
            return usage();
        }
    }
    // the framework reads no option of ours
    hlc::SetCommandLine(std::vector<std::string>{argv[0]});
    auto app = std::make_unique<hlc::THLCApplication>(hlc::CreateSdlWindow());
    app->workdir = hlc::CurrentDir();
    std::unique_ptr<hlc::TSceneFixture> fixture;
    bool pictures = false;
    app->onCommand = [&](int code, int param) {
        (void)param;
        hlc::THLCApplication& a = *app;
        switch (code) {
            case -4: {
                const int detail = a.appoptions.tdetail >= 1 && a.appoptions.tdetail <= 3 ? a.appoptions.tdetail : 2;
                pictures = hlc::LoadSceneFixtureTextures(a, detail, kEnvironment);
                if (!pictures) std::fprintf(stderr, "tableview: the pictures of texture detail %d are missing\n", detail);
                return;
            }
            case -1:
                a.window().setTitle(title ? "tableview: title" : "tableview");
                if (a.appoptions.diSettings != 0) a.HideDialog(a.appoptions.diSettings);
                if (!a.appoptions.fullscreen) a.window().setSize(kWidth, kHeight);
                fixture = std::make_unique<hlc::TSceneFixture>();
                if (!fixture->ready()) std::fprintf(stderr, "tableview: %s\n", fixture->problem().c_str());
                if (title) {
                    hlc::initflycards();
                    hlc::spielstatus = 0;
                }
                return;
            case -2:
                if (!fixture) return;
                if (!a.info.frozen) hlc::animtick();
                if (title)
                    hlc::paintflycards();
                else
                    hlc::paintframe(static_cast<std::uint8_t>(effects), false);
                return;
            case -5:
                fixture.reset();
                return;
            default:
                return;
        }
    };
    return app->run();
}
