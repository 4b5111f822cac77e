// The file-name form of a spoken phrase or word, and the token cutter of the phrase
// tables; shared by the game and the speech data tool.
#pragma once

#include <string>
#include <string_view>

namespace hlc {

// Character by character (Windows-1252): blank, apostrophe, "-", "." and "?" become "_";
// "%" and "," are dropped; the umlauts become ae, oe, ue and "é" e; the rest ("ß" too)
// stays.
std::string FileSafeName(std::string_view text);

// The text before the buffer's first "#", removed from the buffer with that "#"; without
// a "#" the whole buffer, which is left empty.
std::string NextToken(std::string& buffer);

}  // namespace hlc
