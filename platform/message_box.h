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

// Asks a Yes/No question; true for Yes. Needs no window of the program. With no display,
// or when the environment sets HOLDEM_NO_MSGBOX, the text goes to stderr and the answer
// is Yes, so nothing blocks.
bool YesNoMessageBox(const std::string& title, const std::string& text);

// Tests answer the questions here; an empty function restores the real box.
void SetYesNoSink(std::function<bool(const std::string& title, const std::string& text)> sink);

}  // namespace hlc
