// The chat lines of the network game outside the transport: the set-up dialog's chat list.
#pragma once

#include <functional>
#include <string>

namespace hlc {

// A line of the chat list split once where its width passes the list's: the first part and
// the rest (empty when the line fits).
struct TChatSplit {
    std::string first, rest;
};
// width: a character's width in font units (the framework's charwidth).
TChatSplit ChatSplit(const std::string& text, const std::function<float(const std::string&)>& width);

// Adds a line (sender, ": " and the text) to the set-up dialog's chat list, split once where
// it is too wide, and scrolls the list to its last line.
void chatlistadd(const std::string& text);

}  // namespace hlc
