// The plain message box on SDL, or on stderr where no box can be shown.
#include "platform/message_box.h"

#include <SDL2/SDL_messagebox.h>

#include <cstdio>
#include <cstdlib>

#include "platform/cp1252.h"

namespace hlc {

namespace {
// Shows notices and Yes/No questions through the first way open: an installed sink, the SDL box,
// or a line on stderr. The two sinks live in function-local statics, created at first use and
// handed out by reference, so the setters replace the very object the box functions call.
std::function<void(const std::string&, const std::string&)>& sink() {
    static std::function<void(const std::string&, const std::string&)> s;
    return s;
}

std::function<bool(const std::string&, const std::string&)>& yesNoSink() {
    static std::function<bool(const std::string&, const std::string&)> s;
    return s;
}

// A variable set to an empty value counts as unset.
bool boxesOff() {
    const char* off = std::getenv("HOLDEM_NO_MSGBOX");
    return off && *off;
}

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

void SetMessageBoxSink(std::function<void(const std::string&, const std::string&)> s) { sink() = std::move(s); }

void PlainMessageBox(const std::string& title, const std::string& text) {
    // The sink receives the text as passed in, still in Windows-1252; only the real box and stderr
    // get the converted form.
    if (sink()) {
        sink()(title, text);
        return;
    }
    std::string t = fromCp1252(title);
    std::string m = fromCp1252(text);
    // Tested left to right, so SDL is called only with boxes on and a display named; if its box
    // fails, the text still reaches stderr.
    if (boxesOff() || !haveDisplay() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), nullptr) != 0)
        std::fprintf(stderr, "[%s] %s\n", t.c_str(), m.c_str());
}

void SetYesNoSink(std::function<bool(const std::string&, const std::string&)> s) { yesNoSink() = std::move(s); }

bool YesNoMessageBox(const std::string& title, const std::string& text) {
    if (yesNoSink()) return yesNoSink()(title, text);
    const std::string t = fromCp1252(title);
    const std::string m = fromCp1252(text);
    if (!boxesOff() && haveDisplay()) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Ja"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Nein"},
        };
        const SDL_MessageBoxData box = {SDL_MESSAGEBOX_WARNING, nullptr, t.c_str(), m.c_str(), 2, buttons, nullptr};
        int pressed = -1;
        // Closing the box without a button leaves -1, which counts as No. Only a failure of SDL
        // falls through to the printed Yes.
        if (SDL_ShowMessageBox(&box, &pressed) == 0) return pressed == 1;
    }
    std::fprintf(stderr, "[%s] %s (Ja)\n", t.c_str(), m.c_str());
    return true;
}

}  // namespace hlc
