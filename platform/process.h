// The program's own facts: its command line, its executable and the working folder.
#pragma once

#include <functional>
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

// Whether the text is an http or https address: the scheme (any case), "://", a host,
// and no blank or control character anywhere.
bool IsWebAddress(const std::string& url);
// Opens a web page with the desktop's opener ("xdg-open" started with an argument list,
// never through a shell). False, with nothing started, for any other text, or when the
// opener could not be started.
bool OpenWebAddress(const std::string& url);
// Replaces the starting of a program (argv[0] looked up on the PATH) for tests; an empty
// function restores the real one. The hook answers whether the program was started.
using SpawnHook = std::function<bool(const std::vector<std::string>& argv)>;
void SetSpawnHook(SpawnHook hook);

}  // namespace hlc
