// The command-line rules of the framework: only the second character of a parameter counts.
#pragma once

#include <string>

#include "platform/window.h"

namespace hlc {

// The second character of a parameter, or 0 when it is shorter ("/1" and "-1" are alike).
char SecondChar(const std::string& param);

struct THLCCommandLine {
    bool firststart = false;     // parameter 1 "1" or "9": benchmark and default detail levels
    bool showbenchmark = false;  // "9": the benchmark results in a plain box
    bool forcewindow = false;    // "2" or "3"
    bool loweffects = false;     // "3"
    bool relaunched = false;     // parameter 2 "X"
    int restoredepth = 0;        // depth to restore at exit (1, 2, 4 or 8), else 0
};

THLCCommandLine ParseCommandLine(const std::string& p1, const std::string& p2, const std::string& p3);
// The forced window size for a screen this wide.
Size ForcedWindowSize(int screenWidth);
// The parameters of a relaunch for the colour depth: parameter 1 (or "/0") + " /X /" + depth.
std::string RelaunchParameters(const std::string& p1, int formerDepth);

}  // namespace hlc
