// Command-line table of the framework.
#include "framework/hlc_command_line.h"

namespace hlc {

// Turns up to three start parameters into a THLCCommandLine, judging the first two by their second
// character, and builds the parameter string for a relaunch in the same form.
char SecondChar(const std::string& p) { return p.size() >= 2 ? p[1] : '\0'; }

THLCCommandLine ParseCommandLine(const std::string& p1, const std::string& p2, const std::string& p3) {
    THLCCommandLine c;
    char a = SecondChar(p1);
    c.firststart = a == '1' || a == '9';
    c.showbenchmark = a == '9';
    c.forcewindow = a == '2' || a == '3';
    c.loweffects = a == '3';
    c.relaunched = SecondChar(p2) == 'X';
    if (c.relaunched && p3.size() >= 2) {
        // A lone depth digit has to follow the first character: "/8" gives 8, while "/16" and "/3"
        // leave 0.
        std::string d = p3.substr(1);
        if (d == "1" || d == "2" || d == "4" || d == "8") c.restoredepth = d[0] - '0';
    }
    return c;
}

Size ForcedWindowSize(int screenWidth) { return screenWidth >= 800 ? Size{1024, 768} : Size{800, 600}; }

std::string RelaunchParameters(const std::string& p1, int formerDepth) {
    return (p1.empty() ? std::string("/0") : p1) + " /X /" + std::to_string(formerDepth);
}

}  // namespace hlc
