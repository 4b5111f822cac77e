// The help viewer's pure steps: the poker-term filter, the word-wrapped chapter layout with
// its search marks, and the help panel's size.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hlc {

class Tglapp;

// Replaces every occurrence of find by replace until none is left; a term marker ("@...")
// takes an "n" right behind it along. True when anything was replaced.
bool ReplaceTerm(std::string_view find, std::string_view replace, std::string& text);
// The poker game's term filter: suit names to the font's suit glyphs, the "@" markers
// and the hand names in the chosen language (german = German texts).
std::string FilterText(const std::string& text, bool german);

// One chapter laid out for the help dialog's text list.
struct THelpLayout {
    std::vector<std::string> lines;  // line 1 is the header "^  section[: title]"
    std::vector<std::string> marks;  // per line: its characters after the first, each hit's as "#"
    int firstHit = 0;                // the first line (1-based) with a hit, 0 for none
};
// Text widths in glyph units, as THLCApplication::charwidth measures them.
using TextWidth = std::function<float(const std::string&)>;
// Wraps the text to listWidth - 20 (a line is charwidth x 11.5 wide) and, with a search
// word, marks its occurrences, also where they run across a line end.
THelpLayout LayoutHelpText(const std::string& section, const std::string& title, const std::string& text,
                           const std::string& word, int listWidth, const TextWidth& width);

// The lines a text takes in the help panel: the paragraphs ended by CR count 70 characters
// a line, the rest width - 3.
int EstimateLines(std::string_view text, int width);
// The help panel's height for that many lines.
int HelpPanelHeight(int lines);

// Hides the help panel; clearText empties its text.
void HideHelpPanel(Tglapp& app, bool clearText);

}  // namespace hlc
