// make_tutorial HELP-SOURCES PROGRAM-FOLDER [--trace]
//
// Makes the tutorial's data in PROGRAM-FOLDER/data/help/: the prepared situation the script
// loads ("tl1", a saved game of scripted chips), then runs the script headless through the
// real shell and engine on a fake window with a fixed seed, pressing "Weiter" at every
// pause, and copies the snapshots that chapters III and IV start from. The chapters III
// and IV are then run from those snapshots to the end as well. Exit 1 when a run sticks,
// a consistency message ("ACHTUNG!") or an error appears, or a section is never reached.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "app/tutorial.h"
#include "engine/card_stacks.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/panel_access.h"
#include "engine/saved_games.h"
#include "engine/selfplay_table.h"
#include "engine/services_shell.h"
#include "platform/fake_window.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/ticks.h"

using namespace hlc;
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kSeed = 40;
constexpr int kFrameMs = 17;
constexpr long kStuckFrames = 20000;
// The chips of seats 1..6 in the situation "tl1".
constexpr int kSituationChips[6] = {100, 120, 80, 110, 90, 100};

bool trace = false;

std::string cardText(const TKarte& k) {
    static const char* const values[15] = {"-", "7", "8", "9", "B", "D", "K", "10", "A", "2", "3", "4", "5", "6", "J"};
    static const char* const suits[5] = {"?", "kr", "pi", "he", "ka"};
    if (k.value < 0 || k.value > 14 || k.suit < 0 || k.suit > 4) return "??";
    return std::string(values[k.value]) + suits[k.suit];
}

std::string stackText(int stack) {
    std::string t;
    for (int i = 1; i <= spieler[stack].count && i <= 7; ++i) t += (i > 1 ? " " : "") + cardText(spieler[stack].cards[i].card);
    return t;
}

void traceSection() {
    if (!trace) return;
    const TTutAbschnitt& a = tutorial.sections[tutorial.current];
    std::printf("section %d kind %d p1 %d p2 %d code %d akspi %d", tutorial.current, a.kind, a.p1, a.p2,
                GameStateCode(), cg->gs.akspi);
    if (a.kind == kTutText) {
        std::printf(" |");
        for (int s = 1; s <= cg->SeatCount && s <= 8; ++s)
            std::printf(" %d:%s(%d)", s, stackText(s).c_str(), PlaceMoney(s));
        std::printf(" | board %s | pot %d", stackText(kBoardStack).c_str(), PlaceMoney(kPlacePot));
        std::printf("\n    %s", a.text.substr(0, 100).c_str());
    }
    std::printf("\n");
}

struct Run {
    fs::path folder;
    std::unique_ptr<Tglapp> app;

    explicit Run(const fs::path& f) : folder(f) {
        app = std::make_unique<Tglapp>(std::make_unique<FakeWindow>());
        app->workdir = folder.string();
        app->FormCreate();
        app->FormMouseWheelDown(kCommandShift, -1, -1);  // the start-up: dialogs, settings, textures
        app->info.fps = 60;  // the flights step by the frame rate
        // message boxes answer at once and are kept for the check
        setEngineHost(nullptr);
        offlineEngineHost().boxes.clear();
        offlineEngineHost().errors.clear();
    }
    ~Run() {
        spielstatus = 0;
        app.reset();
    }

    bool weiterShown() const {
        // shown now, not still fading out
        return app->dlg(diTutorialPanel).visible != 0 && app->dlg(diTutorialPanel).el(elTutWeiter).visible != 0;
    }

    // Runs the tutorial until it ends; false with the reason on stderr.
    bool play(const char* what) {
        FakeClock clock;
        int last = -1;
        long still = 0;
        for (long frame = 0; spielstatus != 0; ++frame) {
            if (tutorial.current != last) {
                last = tutorial.current;
                still = 0;
                traceSection();
            }
            if (++still > kStuckFrames) {
                std::fprintf(stderr, "make_tutorial: %s sticks at section %d (state %d, seat %d)\n", what, last,
                             GameStateCode(), cg->gs.akspi);
                return false;
            }
            clock.advance(kFrameMs);
            app->main(false);
            if (spielstatus != 0 && weiterShown()) app->FormMouseWheelDown(kCommandShift, diTutorialPanel, elTutWeiter);
        }
        for (const auto& box : offlineEngineHost().boxes)
            if (box.text.rfind("ACHTUNG", 0) == 0 || box.title != "Tutorial  ") {
                std::fprintf(stderr, "make_tutorial: %s: message \"%s\": %s\n", what, box.title.c_str(),
                             box.text.c_str());
                return false;
            }
        for (const auto& e : offlineEngineHost().errors) {
            std::fprintf(stderr, "make_tutorial: %s: error %s\n", what, e.c_str());
            return false;
        }
        return true;
    }

    bool endedAtLastSection() const {
        if (tutorial.current == tutorial.count - 1) return true;
        std::fprintf(stderr, "make_tutorial: the tutorial ended at section %d of %d\n", tutorial.current, tutorial.count);
        return false;
    }

    void chapter(int n) { app->FormMouseWheelDown(kCommandShift, diTutorial, elTutorial[n]); }
};

// The prepared situation: six seats with scripted chips, seat 1 in the hand, the next hand
// without the buy-in, seat 2 dealing next.
bool makeSituation(const fs::path& folder, const std::string& name) {
    Run run(folder);
    cg->gs.ModeFlags[10] = 1;
    run.app->start_neuesspiel(3);
    TGameStateData& g = cg->gs;
    for (int s = 1; s <= 6; ++s) {
        InitPlace(s, true, 6);
        AddChipsForAmount(s, kSituationChips[s - 1]);
        g.sitz[s].Status = kSeatInHand;
    }
    g.HandsPlayed = 1;
    g.StepState = 0;
    g.StepCounter = 0;
    g.rules.SmallBlindSeat = 2;
    g.akspi = 2;
    return SaveGame(*cg, (folder / "data/help" / name).string(), name, true);
}

bool copyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) std::fprintf(stderr, "make_tutorial: cannot copy %s: %s\n", from.c_str(), ec.message().c_str());
    return !ec;
}

bool copyGame(const fs::path& fromBase, const fs::path& toBase) {
    return copyFile(fromBase.string() + ".pok", toBase.string() + ".pok") &&
           copyFile(fromBase.string() + "._pok", toBase.string() + "._pok");
}

// The section TutorialBack starts a chapter from.
int snapshotBefore(int first) {
    int n = first;
    if (tutorial.sections[n].kind == kTutPause) --n;
    --n;
    do {
        --n;
    } while (n >= 0 && tutorial.sections[n].kind != kTutText && tutorial.sections[n].kind != kTutMessage);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_tutorial HELP-SOURCES PROGRAM-FOLDER [--trace]\n");
        return 2;
    }
    const fs::path sources = argv[1];
    const fs::path program = argv[2];
    trace = argc > 3 && std::string(argv[3]) == "--trace";
    setenv("HOLDEM_NO_MSGBOX", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path work = program.parent_path() / "make_tutorial_run";
    std::error_code ec;
    fs::remove_all(work, ec);
    for (const char* d : {"data/help", "data/settings", "save"}) MakeDirs((work / d).string());
    MakeDirs((program / "data/help").string());
    // the pictures and sounds of the program folder, read only
    for (const auto& entry : fs::directory_iterator(program / "data", ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name != "help" && name != "settings")
            fs::create_directory_symlink(fs::absolute(entry.path()), work / "data" / name, ec);
    }
    for (const char* f : {"tutorial.txt", "poker.txt", "pokeri.txt"})
        if (!copyFile(sources / f, work / "data/help" / f)) return 1;

    RandSeed(kSeed);
    if (!makeSituation(work, "tl1")) {
        std::fprintf(stderr, "make_tutorial: the situation tl1 was not saved: %s\n", SavedGameError().c_str());
        return 1;
    }
    if (!copyGame(work / "data/help/tl1", program / "data/help/tl1")) return 1;

    int shipped[2] = {0, 0};
    {
        RandSeed(kSeed);
        Run run(work);
        run.chapter(1);
        if (tutorial.count == 0) {
            for (const auto& box : offlineEngineHost().boxes) std::fprintf(stderr, "make_tutorial: %s\n", box.text.c_str());
            std::fprintf(stderr, "make_tutorial: the tutorial did not start\n");
            return 1;
        }
        if (!run.play("chapter I")) return 1;
        // the tool never goes back: ending at the last section passed every one
        if (!run.endedAtLastSection()) return 1;
        shipped[0] = snapshotBefore(79);
        shipped[1] = snapshotBefore(162);
        for (int n : shipped)
            if (n < 0 || !copyGame(TutorialSnapshotPath(work.string(), n), TutorialShippedPath(program.string(), n)) ||
                !copyGame(TutorialSnapshotPath(work.string(), n), TutorialShippedPath(work.string(), n)))
                return 1;
        std::printf("make_tutorial: %d sections, snapshots tut%d and tut%d\n", tutorial.count, shipped[0], shipped[1]);
    }
    // the chapters that start from the shipped snapshots, with no run's snapshots about
    for (int chapter : {3, 4}) {
        fs::remove_all(work / "save", ec);
        MakeDirs((work / "save").string());
        RandSeed(kSeed);
        Run run(work);
        run.chapter(chapter);
        if (!run.play(chapter == 3 ? "chapter III" : "chapter IV") || !run.endedAtLastSection()) return 1;
    }
    fs::remove_all(work, ec);
    return 0;
}
