// The high-score file: load (creating it when missing), save, and the reset of the lists.
#include "engine/highscores.h"

#include "engine/engine_host.h"
#include "engine/poker_options.h"
#include "framework/hlc_application.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/process.h"

namespace hlc {

namespace {

// Moves the lists between memory and one binary file that is a raw image of them, so the layout of
// THighscores is the file format. Loading writes the current lists first when no file exists, and
// checks the size before it changes memory. Saving and resetting share the same writer. Whichever
// step fails shows its own message box, so a caller has no need to report again.
void report(const std::string& text) { engineHost().msgbox(text, "Fehler", kBoxOk); }

template <class F>
void eachEntry(THighscores& lists, F f) {
    for (auto& cls : lists)
        for (auto& list : cls)
            for (int e = 1; e <= 20; ++e) f(list[e], e);
}

bool writeFile(const THighscores& lists, const std::string& path) {
    // A path without a slash has no folder part, so no folder is made.
    const std::size_t cut = path.find_last_of('/');
    if (cut != std::string::npos) MakeDirs(path.substr(0, cut));
    if (WriteWholeFile(path, &lists, sizeof lists)) return true;
    report(W("Die Highscoreliste kann nicht geschrieben werden: ") + path);
    return false;
}

}  // namespace

std::string ProgramFolder() { return glapp ? glapp->workdir : CurrentDir(); }

std::string HighscorePath(const std::string& workdir) { return ProgramPath(workdir, "data/settings/hs.dat"); }

bool LoadHighscores(TCG& rec, const std::string& workdir) {
    const std::string path = HighscorePath(workdir);
    // When this first write fails, writeFile has already shown the message.
    if (!FileExists(path) && !writeFile(rec.Highscores, path)) return false;
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        report(W("Die Highscoreliste kann nicht gelesen werden: ") + path);
        return false;
    }
    if (bytes->size() != kHighscoreSize) {
        report(W("Die Highscoreliste ") + path + W(" ist beschädigt: sie hat ") + std::to_string(bytes->size()) +
               " statt " + std::to_string(kHighscoreSize) + " Bytes.");
        return false;
    }
    setHighscoreImage(rec, *bytes);
    eachEntry(rec.Highscores, [](THighscoreEntry& h, int) {
        // The length bytes come straight from disk, so they are checked only once the image is in
        // rec.
        if (!h.name.valid()) h.name.len = 100;
        if (!h.result.valid()) h.result.len = 100;
    });
    return true;
}

bool SaveHighscores(const TCG& rec, const std::string& workdir) {
    return writeFile(rec.Highscores, HighscorePath(workdir));
}

void ResetHighscores(TCG& rec, const std::string& workdir) {
    eachEntry(rec.Highscores, [](THighscoreEntry& h, int e) {
        h.rank = static_cast<std::uint8_t>(e);
        h.points = 0;
        h.name = "Leer";
        h.result.clear();
        h.resetMark = 1;
    });
    if (engineHost().beta()) {
        struct TestEntry {
            const char* name;
            int place, of;
        };
        static constexpr TestEntry kTest[5] = {
            {"Anna", 16, 160}, {"Bernd", 8, 80}, {"Clara", 1, 6}, {"Dieter", 2, 4}, {"Emil", 79, 80}};
        // Overwrites entries 1 to 5 of the freshly emptied lists. The scores come out as 2290,
        // 1380, 960, 430 and 10, keeping the falling order that EnterHighscoreEntry needs to find
        // a place.
        eachEntry(rec.Highscores, [](THighscoreEntry& h, int e) {
            if (e > 5) return;
            const TestEntry& t = kTest[e - 1];
            h.points = TournamentPoints(t.place, t.of);
            h.name = t.name;
            h.result = PlaceText(t.place, t.of);
            h.resetMark = 0;
        });
    }
    // The lists in memory are already emptied here, even when the write fails.
    if (!SaveHighscores(rec, workdir)) return;
    engineHost().msgbox(W("Highscoreliste wurde gelöscht."), "Info", kBoxOk);
}

}  // namespace hlc
