// The high-score list, the save and load dialogs' file lists and the developers' test save.
#include "app/game_lists.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/results.h"
#include "engine/saved_games.h"
#include "engine/panel_access.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace hlc {

namespace {

// Fills the high-score table and the file lists of the load and save dialogs, and sets one
// automatic save aside as a test game. The two file dialogs share fillList, which reads the save
// folder through SavedGameNames, using the extension of the current game kind. HighscoreCells
// turns the records in cg into a flat run of cells, which buildhighscore pours into a six-column
// list. The test save takes the acting seat from the game state and works on files numbered by
// seat.
const char* const kListNames[3] = {"Anfänger", "Normal", "Profi"};

// The lead byte tells how many bytes follow (0xC3 >> 5 is 6, so one does), and each of those must
// begin with the bits 10.
bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // i + more is the index of the sequence's last byte, so a name cut off in mid-character is
        // refused before the loop could read past its end.
        if (more < 0 || i + more >= s.size()) return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += more + 1;
    }
    return true;
}

bool sameText(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// cg may be null here; the poker name then serves as the extension.
std::string extension() { return std::string(GameKindName(cg ? cg->GameKind : kGamePoker)); }

void fillList(Tglapp& app, int dialog, int list) {
    if (!panel::element(dialog, list)) return;
    app.SetCreateIn(dialog);
    // Emptying first keeps the names of an earlier opening out of the list.
    app.DelStrings(dialog, list, true);
    for (const std::string& name : SavedGameNames(ProgramPath(app.workdir, "save"), extension()))
        app.AddString(list, name, 0);
}

}  // namespace

std::vector<std::string> SavedGameNames(const std::string& folder, const std::string& ext) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return names;
    const std::string tail = "." + ext;
    for (const fs::directory_entry& entry : it) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string file = entry.path().filename().string();
        // The size test drops a file that has nothing in front of the extension. For the extension
        // "abc", "x._abc" ends in "_abc" rather than ".abc", which is how the companion files fall
        // out.
        if (file.size() <= tail.size() || !sameText(file.substr(file.size() - tail.size()), tail)) continue;
        const std::string name = file.substr(0, file.size() - tail.size());
        names.push_back(validUtf8(name) ? toCp1252(name) : name);
    }
    // Directory iteration has no fixed order. The comparison goes by character code, so "Zug"
    // comes before "abend".
    std::sort(names.begin(), names.end());
    return names;
}

int TestSaveSource(int seat, int players) {
    // With 6 players, seat 5 gives 3, while seats 1 and 2 give -1 and 0 and so both lead to 6.
    const int n = seat - 2;
    return n < 1 ? players : n;
}

std::vector<std::string> HighscoreCells(int list) {
    std::vector<std::string> cells = {"!", "Platz", "Name", "!", "Punkte", "Ergebnis"};
    for (int n = 1; n <= 10; ++n) {
        const THighscoreEntry& h = cg->Highscores[1][list][n];
        const std::string name = h.name.str();
        cells.push_back("!");
        cells.push_back(std::to_string(n) + ".");
        cells.push_back(name.empty() ? std::string("Leer") : PlayerName(0, true, name));
        cells.push_back("!");
        const std::string result = h.result.str();
        // An empty result marks an unused place, so its points stay blank whatever number the
        // record holds.
        cells.push_back(result.empty() ? std::string() : std::to_string(h.points));
        cells.push_back(result);
    }
    for (int i = 0; i < 5; ++i) cells.push_back("!");
    return cells;
}

void Tglapp::buildhighscore(int mode, int list) {
    (void)mode;
    // The range check protects the index into kListNames, which counts from 0: list 3 reads entry
    // 2.
    if (!panel::dialog(diHighscore) || list < 1 || list > 3) return;
    const int d = diHighscore;
    SetCaption(d, 1, "Highscore");
    SetCaption(d, elHsTitel, "!" + W(kListNames[list - 1]));
    const int buttons[3] = {elHsListe1, elHsListe2, elHsListe3};
    for (int i = 0; i < 3; ++i) {
        SetVisible(d, buttons[i], true);
        SetCaption(d, buttons[i], W(kListNames[i]));
    }
    DelStrings(d, elHsListe, true);
    elem(d, elHsListe).columns = 6;
    SetCreateIn(d);
    for (const std::string& cell : HighscoreCells(list)) AddString(elHsListe, cell, 0);
}

void Tglapp::showladen() {
    fillList(*this, diSpielLaden, elLadenListe);
    if (panel::dialog(diSpielLaden)) CallDialog(diSpielLaden);
}

void Tglapp::showspeichern() {
    fillList(*this, diSpielSpeichern, elSpeichernListe);
    if (panel::dialog(diSpielSpeichern)) CallDialog(diSpielSpeichern);
}

void Tglapp::dotestsave(bool showMessage) {
    if (!cg) return;
    const int s = gs().akspi;
    const std::string ext = extension();
    const std::string save = ProgramPath(workdir, "save");
    const std::string from = save + "/autosave" + std::to_string(TestSaveSource(s, anzspieler));
    for (const char* part : {"._", "."}) {
        const std::string test = save + "/test" + part + ext;
        DeleteFileAt(test);
        std::error_code ec;
        std::filesystem::rename(from + part + ext, test, ec);  // a missing file is left alone
    }
    // This has to follow the renames: with 2 players, seat 2 takes its test copy from autosave2,
    // the very file written here.
    SaveGame(*cg, save + "/autosave" + std::to_string(s), "autosave" + std::to_string(s), true);
    if (showMessage) engineHost().msgbox("Spiel gespeichert in " + save + "/test." + ext, "", kBoxOk);
}

}  // namespace hlc
