// The program's own facts: its command line, its executable and the working folder.
#pragma once

#include <string>
#include <vector>

namespace hlc {

// main() hands its arguments over once; tests may set their own.
void SetCommandLine(int argc, const char* const* argv);
void SetCommandLine(const std::vector<std::string>& args);  // args[0] is the program

// The number of parameters after the program, and parameter i (0 the program itself;
// "" beyond the count), as the game's command-line rules read them.
int ParamCount();
std::string ParamStr(int i);

// Full path of the running executable ("/proc/self/exe"), else argv[0].
std::string ExecutablePath();
// The part of a path after the last "\", "/" or ":".
std::string FileNameOf(const std::string& path);
// The current directory ("" when it cannot be read).
std::string CurrentDir();

// Starts the program again with the given blank-separated parameters, as an argument
// list (never through a shell); false when it could not be started.
bool RelaunchSelf(const std::string& params);

}  // namespace hlc
