// The lists behind the high-score, load and save dialogs and the test save's numbers.
#pragma once

#include <string>
#include <vector>

namespace hlc {

// The saved games in folder: every "<name>.<ext>" (the extension in any case) as name, in
// name order; the companion files "<name>._<ext>" and other files are left out. Names come
// back from the file system's UTF-8 as Windows-1252 text. A missing folder has none.
std::vector<std::string> SavedGameNames(const std::string& folder, const std::string& ext);

// The automatic save the test copy is taken from: two seats before the acting one, the
// last seat when that falls below 1.
int TestSaveSource(int seat, int players);

// The cells of a high-score list: six a row, header, places 1..10, a closing row.
std::vector<std::string> HighscoreCells(int list);

}  // namespace hlc
