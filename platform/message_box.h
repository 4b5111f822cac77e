// The plain message box of the platform (the system's own box, not a dialog of the game).
#pragma once

#include <functional>
#include <string>

namespace hlc {

// Shows title and text (Windows-1252) and waits for OK. With no display, or when the
// environment sets HOLDEM_NO_MSGBOX, the text goes to stderr and nothing blocks.
void PlainMessageBox(const std::string& title, const std::string& text);

// Tests catch the boxes here; an empty function restores the real box.
void SetMessageBoxSink(std::function<void(const std::string& title, const std::string& text)> sink);

}  // namespace hlc
