// The high-score file data/settings/hs.dat: one byte image of cg's Highscores.
#pragma once

#include <string>

#include "engine/game_state.h"

namespace hlc {

// The program folder the files lie under: the application's workdir, else the current
// directory.
std::string ProgramFolder();
// workdir + "/data/settings/hs.dat".
std::string HighscorePath(const std::string& workdir);

// Reads the file into rec.Highscores; a missing file is first created from the lists in
// memory. A file that cannot be read or has the wrong size is reported in the message
// box and leaves the lists as they were (false). Name and result length bytes above 100
// are clamped to 100.
bool LoadHighscores(TCG& rec, const std::string& workdir = ProgramFolder());
// Writes rec.Highscores whole and safely; a failure is reported and answers false.
bool SaveHighscores(const TCG& rec, const std::string& workdir = ProgramFolder());
// Empties every list (rank 1..20, 0 points, "Leer", reset mark 1; in debug mode five
// test entries per list), saves them and tells the user.
void ResetHighscores(TCG& rec, const std::string& workdir = ProgramFolder());

}  // namespace hlc
