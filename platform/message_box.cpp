// The plain message box on SDL, or on stderr where no box can be shown.
#include "platform/message_box.h"

#include <SDL2/SDL_messagebox.h>

#include <cstdio>
#include <cstdlib>

#include "platform/cp1252.h"

namespace hlc {

namespace {
std::function<void(const std::string&, const std::string&)>& sink() {
    static std::function<void(const std::string&, const std::string&)> s;
    return s;
}

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

void SetMessageBoxSink(std::function<void(const std::string&, const std::string&)> s) { sink() = std::move(s); }

void PlainMessageBox(const std::string& title, const std::string& text) {
    if (sink()) {
        sink()(title, text);
        return;
    }
    std::string t = fromCp1252(title);
    std::string m = fromCp1252(text);
    const char* off = std::getenv("HOLDEM_NO_MSGBOX");
    if ((off && *off) || !haveDisplay() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), nullptr) != 0)
        std::fprintf(stderr, "[%s] %s\n", t.c_str(), m.c_str());
}

}  // namespace hlc
