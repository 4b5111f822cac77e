// A recorded fake window for tests: scripted events, a settable cursor and focus, and a
// log of the calls that change what the user would see.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/window.h"

namespace hlc {

class FakeWindow final : public IWindow {
public:
    // What a test scripts and inspects.
    std::deque<WindowEvent> events;  // handed out by pollEvent/waitEvent in order
    std::vector<std::string> calls;  // "open 640x480", "size 800x600", "border 0", ...
    int swaps = 0;
    int waitingSwaps = 0;  // swaps made while setSwapInterval asked them to wait
    int waits = 0;        // waitEvent calls (each takes one event, never blocks)
    int wakes = 0;
    bool focus = true;
    bool shift = false;
    bool failOpen = false;
    bool failFullscreen = false;  // setFullscreen(true, ...) is refused
    Point cursor;
    Point pos;
    Size size;
    Size desktop{1024, 768};
    int desktopBits = 32;
    int swapInterval = -1;  // the last setSwapInterval, -1 before any
    int refresh = 1000;     // refreshRate(): by default no pass of a test is held back
    bool text = false;      // textEvents()

    void push(WindowEventKind kind, int key = 0) {
        WindowEvent e;
        e.kind = kind;
        e.key = key;
        events.push_back(e);
    }
    bool called(const std::string& what) const;

    bool open(const WindowSpec& spec) override;
    void close() override;
    bool isOpen() const override { return open_; }
    std::string lastError() const override { return failOpen ? "fake: open refused" : ""; }
    void setTitle(const std::string& t) override { calls.push_back("title " + t); }
    void setSize(int w, int h) override;
    Size clientSize() const override { return size; }
    void setPosition(int x, int y) override;
    Point position() const override { return pos; }
    void setBorder(bool on) override { calls.push_back(on ? "border 1" : "border 0"); }
    void show() override { calls.push_back("show"); }
    void hide() override { calls.push_back("hide"); }
    void minimize() override { calls.push_back("minimize"); }
    bool setFullscreen(bool on, int w, int h) override;
    bool isFullscreen() const override { return fullscreen_; }
    void showCursor(bool on) override { calls.push_back(on ? "cursor 1" : "cursor 0"); }
    void setCursorPos(int x, int y) override { cursor = {x, y}; }
    Size desktopSize() const override { return desktop; }
    int desktopBitsPerPixel() const override { return desktopBits; }
    bool hasGL() const override { return false; }
    void makeCurrent() override {}
    void swap() override {
        ++swaps;
        if (swapInterval > 0) ++waitingSwaps;
    }
    void setSwapInterval(int refreshes) override {
        swapInterval = refreshes;
        calls.push_back("swapinterval " + std::to_string(refreshes));
    }
    int refreshRate() const override { return refresh; }
    bool textEvents() const override { return text; }
    bool pollEvent(WindowEvent& ev) override;
    bool waitEvent(WindowEvent& ev, int timeoutMs = -1) override;
    void wake() override { ++wakes; }
    Point cursorPos() const override { return cursor; }
    bool hasFocus() const override { return focus; }
    bool shiftDown() const override { return shift; }

private:
    bool open_ = false;
    bool fullscreen_ = false;
};

}  // namespace hlc
