// The platform window: one OpenGL window with its events, an SDL2 implementation and
// (fake_window.h) a recorded fake for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace hlc {

enum class WindowEventKind : std::uint8_t {
    Close,       // the window's close button or the window system asks to close
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    Resize,      // x, y: the new client size
    Activate,    // the window got the keyboard focus
    Deactivate,  // ... and lost it
    KeyDown,
    KeyUp,
    Wake,        // another thread called wake()
    Expose,      // part of the window was uncovered: its picture must be drawn again
    Text,        // text typed, however the keyboard made it (text holds it in Windows-1252)
};

enum class MouseButton : std::uint8_t { None, Left, Right, Middle };

struct WindowEvent {
    WindowEventKind kind = WindowEventKind::Wake;
    int x = 0;  // mouse events: client coordinates; Resize: width
    int y = 0;  // Resize: height
    MouseButton button = MouseButton::None;
    int wheel = 0;        // Windows units: 120 per notch, positive away from the user
    int key = 0;          // Windows virtual-key code (keymap.h); 0 for a key the game does not know
    bool shift = false;   // Shift held during a key or mouse event
    bool repeat = false;  // a key-down produced by auto-repeat
    std::string text;     // Text: the characters Windows-1252 has, in order
};

struct WindowSpec {
    int width = 640;
    int height = 480;
    int x = -1;  // -1: centred on the desktop
    int y = -1;
    bool border = true;
    bool visible = true;
    bool fullscreen = false;
    std::string title;  // Windows-1252
};

struct Size {
    int w = 0;
    int h = 0;
};
struct Point {
    int x = 0;
    int y = 0;
};

class IWindow {
public:
    virtual ~IWindow() = default;

    // Creates the window with a current OpenGL compatibility context (double buffer,
    // depth 24, stencil 8, alpha 8). False, with lastError(), when that is impossible.
    virtual bool open(const WindowSpec& spec) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual std::string lastError() const = 0;

    virtual void setTitle(const std::string& cp1252) = 0;
    virtual void setSize(int w, int h) = 0;  // client size
    virtual Size clientSize() const = 0;
    virtual void setPosition(int x, int y) = 0;  // outer top-left corner
    virtual Point position() const = 0;
    virtual void setBorder(bool on) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void minimize() = 0;
    // Full screen at the desktop's mode (w, h = 0) or at the given mode; false when refused.
    virtual bool setFullscreen(bool on, int w = 0, int h = 0) = 0;
    virtual bool isFullscreen() const = 0;
    virtual void showCursor(bool on) = 0;
    virtual void setCursorPos(int x, int y) = 0;  // window coordinates
    virtual Size desktopSize() const = 0;
    virtual int desktopBitsPerPixel() const = 0;

    // True while the window has a GL context (the fake has none: tests skip GL calls).
    virtual bool hasGL() const = 0;
    virtual void makeCurrent() = 0;
    virtual void swap() = 0;
    // Buffer swaps wait for this many screen refreshes (0: never wait). Drivers may ignore it.
    virtual void setSwapInterval(int refreshes) = 0;
    // The refresh rate of the window's screen in Hz, 0 when unknown.
    virtual int refreshRate() const = 0;
    // True when typed characters arrive as Text events (key events then only edit and steer).
    virtual bool textEvents() const = 0;

    // Takes one pending event without waiting; false when there is none.
    virtual bool pollEvent(WindowEvent& ev) = 0;
    // Waits for one event (at most timeoutMs, -1 for ever); false on time-out.
    virtual bool waitEvent(WindowEvent& ev, int timeoutMs = -1) = 0;
    // Safe from any thread: ends a waitEvent with a Wake event.
    virtual void wake() = 0;

    // Cursor position relative to the window's outer top-left corner (the title bar and
    // frame count), as the game's mouse poll expects.
    virtual Point cursorPos() const = 0;
    virtual bool hasFocus() const = 0;
    virtual bool shiftDown() const = 0;
};

// The real window on SDL2.
std::unique_ptr<IWindow> CreateSdlWindow();

}  // namespace hlc
