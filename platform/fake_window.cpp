// The recorded fake window.
#include "platform/fake_window.h"

#include <algorithm>

namespace hlc {

bool FakeWindow::called(const std::string& what) const {
    return std::find(calls.begin(), calls.end(), what) != calls.end();
}

bool FakeWindow::open(const WindowSpec& spec) {
    // Logged before the refusal, so a test also sees failed attempts; those leave size, position
    // and state alone.
    calls.push_back("open " + std::to_string(spec.width) + "x" + std::to_string(spec.height));
    if (failOpen) return false;
    open_ = true;
    size = {spec.width, spec.height};
    // A negative coordinate in either direction keeps the position set before.
    if (spec.x >= 0 && spec.y >= 0) pos = {spec.x, spec.y};
    fullscreen_ = spec.fullscreen;
    return true;
}

void FakeWindow::close() {
    // Closing a window that is not open leaves no entry in the log.
    if (open_) calls.push_back("close");
    open_ = false;
}

void FakeWindow::setSize(int w, int h) {
    calls.push_back("size " + std::to_string(w) + "x" + std::to_string(h));
    size = {w, h};
}

void FakeWindow::setPosition(int x, int y) {
    calls.push_back("pos " + std::to_string(x) + "," + std::to_string(y));
    pos = {x, y};
}

bool FakeWindow::setFullscreen(bool on, int w, int h) {
    // The size goes only into the log; the size field stays as it was. Only switching on can be
    // refused.
    calls.push_back(std::string(on ? "fullscreen " : "windowed ") + std::to_string(w) + "x" + std::to_string(h));
    if (on && failFullscreen) return false;
    fullscreen_ = on;
    return true;
}

bool FakeWindow::pollEvent(WindowEvent& ev) {
    if (events.empty()) return false;
    ev = events.front();
    events.pop_front();
    return true;
}

bool FakeWindow::waitEvent(WindowEvent& ev, int) {
    // The timeout is ignored: with no event queued this counts the wait and returns false at once.
    ++waits;
    return pollEvent(ev);
}

}  // namespace hlc
