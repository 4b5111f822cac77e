// The system clipboard (SDL's), for texts of the program.
#pragma once

#include <functional>
#include <string>

namespace hlc {

// Puts the text (Windows-1252) on the clipboard; false when the system refused it or no
// window system runs.
bool SetClipboardText(const std::string& cp1252);

// Tests catch the texts here; an empty function restores the real clipboard.
void SetClipboardSink(std::function<void(const std::string& cp1252)> sink);

}  // namespace hlc
