// The SDL2 window with its OpenGL compatibility context and event translation.
#include <SDL2/SDL.h>

#include <atomic>

#include "platform/cp1252.h"
#include "platform/keymap.h"
#include "platform/window.h"
#include "platform/x11_pointer.h"

namespace hlc {

namespace {

// The event type that wake() pushes; registered once for the process.
Uint32 wakeEventType() {
    // The static is initialised by the first call; later calls return the same number.
    static Uint32 type = SDL_RegisterEvents(1);
    return type;
}

MouseButton buttonOf(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return MouseButton::None;
    }
}

// Reads the modifier state at the time of the call, for mouse and wheel events, which carry no
// modifiers of their own.
bool shiftHeld() { return (SDL_GetModState() & KMOD_SHIFT) != 0; }

// Owns one SDL window and its GL context. open() takes hold of the video subsystem once and builds
// both; close() destroys them but keeps that hold, so the window can be opened again cheaply.
// Events reach the caller through pollEvent() or waitEvent(), which both filter them through
// translate(). Positions are those of the outer frame, while SDL's are those of the client area,
// so the position methods convert by the border sizes.
class SdlWindow final : public IWindow {
public:
    // The window and context go first, since they depend on the video subsystem released after
    // them.
    ~SdlWindow() override {
        close();
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(const WindowSpec& spec) override {
        // Reopening replaces the current window; a failure further down therefore leaves none
        // open.
        close();
        if (!videoUp_) {
            // Keeps a full-screen window from being minimized when it loses the focus.
            SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
            videoUp_ = true;
            // Without a display SDL falls back to drivers that show nothing; only a caller
            // that asked for one by name gets it.
            const char* driver = SDL_GetCurrentVideoDriver();
            // An empty variable counts as unset here.
            const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
            if (driver && (!wanted || !*wanted) &&
                (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
                // Gives the hold back, so that a later open() tries the display afresh.
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
                videoUp_ = false;
                error_ = "no display (DISPLAY or WAYLAND_DISPLAY is not set or cannot be reached)";
                return false;
            }
            wakeEventType();
        }
        // SDL applies these attributes when it creates the window and context, so they must be set
        // before both; the reset clears whatever was set earlier.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
        if (!spec.border) flags |= SDL_WINDOW_BORDERLESS;
        flags |= spec.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
        if (spec.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
        // A negative coordinate asks for centring on that axis alone: x = -1, y = 40 centres
        // horizontally and puts the client area at 40 vertically.
        int x = spec.x < 0 ? int(SDL_WINDOWPOS_CENTERED) : spec.x;
        int y = spec.y < 0 ? int(SDL_WINDOWPOS_CENTERED) : spec.y;
        // Titles arrive in Windows-1252, while SDL takes UTF-8.
        win_ = SDL_CreateWindow(fromCp1252(spec.title).c_str(), x, y, spec.width, spec.height, flags);
        if (!win_) return fail("window");
        ctx_ = SDL_GL_CreateContext(win_);
        if (!ctx_) {
            // The message is recorded before the window is destroyed, as that call could replace
            // SDL's error text.
            bool r = fail("OpenGL context");
            SDL_DestroyWindow(win_);
            win_ = nullptr;
            return r;
        }
        SDL_GL_MakeCurrent(win_, ctx_);
        // no more frames than the screen shows
        SDL_GL_SetSwapInterval(1);
        // Typed characters arrive as SDL_TEXTINPUT events, separate from the key events, only
        // while text input is on.
        SDL_StartTextInput();
        return true;
    }

    // Deletes the context before its window. The cleared pointers make a second call do nothing
    // and turn the other window methods into no-ops.
    void close() override {
        if (ctx_) SDL_GL_DeleteContext(ctx_);
        if (win_) SDL_DestroyWindow(win_);
        ctx_ = nullptr;
        win_ = nullptr;
    }
    bool isOpen() const override { return win_ != nullptr; }
    std::string lastError() const override { return error_; }

    void setTitle(const std::string& t) override {
        if (win_) SDL_SetWindowTitle(win_, fromCp1252(t).c_str());
    }
    void setSize(int w, int h) override {
        if (win_) SDL_SetWindowSize(win_, w, h);
    }
    Size clientSize() const override {
        Size s;
        if (win_) SDL_GetWindowSize(win_, &s.w, &s.h);
        return s;
    }
    void setPosition(int x, int y) override {
        if (!win_) return;
        // With a left border of 4 and a top border of 24, position (100, 100) becomes (104, 124)
        // for SDL; position() subtracts the same borders and gives (100, 100) back.
        int top = 0, left = 0;
        SDL_GetWindowBordersSize(win_, &top, &left, nullptr, nullptr);
        SDL_SetWindowPosition(win_, x + left, y + top);
    }
    Point position() const override {
        Point p;
        if (!win_) return p;
        int top = 0, left = 0;
        SDL_GetWindowPosition(win_, &p.x, &p.y);
        SDL_GetWindowBordersSize(win_, &top, &left, nullptr, nullptr);
        p.x -= left;
        p.y -= top;
        return p;
    }
    void setBorder(bool on) override {
        if (win_) SDL_SetWindowBordered(win_, on ? SDL_TRUE : SDL_FALSE);
    }
    void show() override {
        if (win_) SDL_ShowWindow(win_);
    }
    void hide() override {
        if (win_) SDL_HideWindow(win_);
    }
    void minimize() override {
        if (win_) SDL_MinimizeWindow(win_);
    }
    bool setFullscreen(bool on, int w, int h) override {
        if (!win_) return false;
        // A width or height of 0 skips the mode choice and keeps the window's present display
        // mode.
        if (on && w > 0 && h > 0) {
            SDL_DisplayMode want{}, got{};
            want.w = w;
            want.h = h;
            int display = SDL_GetWindowDisplayIndex(win_);
            // SDL picks the closest mode that is at least as large as the one wanted and finds
            // none if every mode is smaller. The window's display is used, or display 0 when its
            // index is unknown.
            if (!SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &want, &got)) return fail("display mode");
            if (SDL_SetWindowDisplayMode(win_, &got) != 0) return fail("display mode");
        }
        // The mode has to be set before this switch, which is what applies it.
        if (SDL_SetWindowFullscreen(win_, on ? SDL_WINDOW_FULLSCREEN : 0) != 0) return fail("full screen");
        return true;
    }
    bool isFullscreen() const override {
        return win_ && (SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN) != 0;
    }
    void showCursor(bool on) override { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }
    void setCursorPos(int x, int y) override {
        if (!win_) return;
        int top = 0, left = 0;
        // The coordinates count from the outer frame's corner, whereas SDL warps relative to the
        // client area: with borders of 4 and 24, (10, 30) becomes (6, 6).
        SDL_GetWindowBordersSize(win_, &top, &left, nullptr, nullptr);
        SDL_WarpMouseInWindow(win_, x - left, y - top);
    }
    Size desktopSize() const override {
        // also asked before the window opens: the video subsystem is held for the question
        // (SDL counts the holds, so one that is up stays up)
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
        SDL_DisplayMode m{};
        const bool known = SDL_GetDesktopDisplayMode(0, &m) == 0;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (!known) return {};
        return {m.w, m.h};
    }
    int desktopBitsPerPixel() const override {
        SDL_DisplayMode m{};
        // Unlike desktopSize(), this takes no hold of its own, so it gives 0 while the video
        // subsystem is down.
        if (SDL_GetDesktopDisplayMode(0, &m) != 0) return 0;
        // Counts the bits that carry colour, so a format storing 24 bits in 4 bytes gives 24, not
        // 32.
        return int(SDL_BITSPERPIXEL(m.format));
    }

    bool hasGL() const override { return ctx_ != nullptr; }
    void makeCurrent() override {
        if (win_) SDL_GL_MakeCurrent(win_, ctx_);
    }
    void swap() override {
        if (win_) SDL_GL_SwapWindow(win_);
    }
    void setSwapInterval(int refreshes) override {
        // The interval belongs to the current GL context, so without one there is nothing to set.
        if (ctx_) SDL_GL_SetSwapInterval(refreshes);
    }
    int refreshRate() const override {
        SDL_DisplayMode m{};
        // Asks about the display the window is on, or the first one before a window exists. The
        // answer is 0 when the rate is unknown.
        const int display = win_ ? SDL_GetWindowDisplayIndex(win_) : 0;
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &m) != 0) return 0;
        return m.refresh_rate;
    }
    bool textEvents() const override { return true; }

    bool pollEvent(WindowEvent& ev) override {
        if (!videoUp_) return false;
        SDL_Event e;
        // Events without a translation are consumed and skipped, so false means the queue ran
        // empty. The contents of ev count only when the result is true.
        while (SDL_PollEvent(&e))
            if (translate(e, ev)) return true;
        return false;
    }

    bool waitEvent(WindowEvent& ev, int timeoutMs) override {
        if (!videoUp_) return false;
        // One fixed deadline covers the whole wait, however many ignored events arrive. From tick
        // 1000 with a timeout of 50 it is 1050; an ignored event at 1020 leaves 30. A negative
        // timeout waits without limit.
        Uint32 deadline = SDL_GetTicks() + Uint32(timeoutMs < 0 ? 0 : timeoutMs);
        for (;;) {
            SDL_Event e;
            // The unsigned difference survives a wrap of the tick counter, and the cast makes a
            // missed deadline negative: 1050 - 1053 gives -3, which the next line raises to 0.
            int left = timeoutMs < 0 ? -1 : int(deadline - SDL_GetTicks());
            if (timeoutMs >= 0 && left <= 0) left = 0;
            int got = left < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, left);
            if (!got) return false;
            if (translate(e, ev)) return true;
            // Ends the wait even if ignored events keep coming; otherwise a steady stream of them
            // could hold the caller past the deadline.
            if (timeoutMs >= 0 && SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) return false;
        }
    }

    // Pushes an event that translate() turns into Wake, which makes a blocked waitEvent() return.
    // SDL lets any thread push events.
    void wake() override {
        if (!videoUp_) return;
        SDL_Event e{};
        e.type = wakeEventType();
        SDL_PushEvent(&e);
    }

    Point cursorPos() const override {
        // SDL's global state on X11 is a cache that only raw input events refresh, which
        // synthetic input (and some servers) never send: ask the server itself
        Point p;
        if (win_ && QueryX11Pointer(win_, p)) return p;
        // The fallback takes the desktop position and subtracts the outer frame's corner, giving
        // the same kind of coordinates that setCursorPos() takes.
        Point g;
        SDL_GetGlobalMouseState(&g.x, &g.y);
        Point w = position();
        return {g.x - w.x, g.y - w.y};
    }
    bool hasFocus() const override {
        return win_ && (SDL_GetWindowFlags(win_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }
    bool shiftDown() const override { return shiftHeld(); }

private:
    // Must directly follow the failed SDL call, whose message it stores. It returns false so that
    // callers can write "return fail(...)". A later success does not clear the text.
    bool fail(const char* what) {
        error_ = std::string(what) + ": " + SDL_GetError();
        return false;
    }

    // False for SDL events the game has no use for.
    bool translate(const SDL_Event& e, WindowEvent& ev) {
        // Starts from a blank event, so nothing from the caller's previous one remains in fields a
        // case leaves alone.
        ev = WindowEvent{};
        // The wake type is only known at run time and so cannot be a case label below.
        if (e.type == wakeEventType()) {
            ev.kind = WindowEventKind::Wake;
            return true;
        }
        switch (e.type) {
            case SDL_QUIT: ev.kind = WindowEventKind::Close; return true;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // SDL also sends SDL_QUIT when its last window is closed, so one click on the
                    // close button can produce two Close events.
                    case SDL_WINDOWEVENT_CLOSE: ev.kind = WindowEventKind::Close; return true;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ev.kind = WindowEventKind::Resize;
                        // For Resize, x and y carry the new width and height.
                        ev.x = e.window.data1;
                        ev.y = e.window.data2;
                        return true;
                    case SDL_WINDOWEVENT_EXPOSED: ev.kind = WindowEventKind::Expose; return true;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: ev.kind = WindowEventKind::Activate; return true;
                    case SDL_WINDOWEVENT_FOCUS_LOST: ev.kind = WindowEventKind::Deactivate; return true;
                    default: return false;
                }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventKind::MouseDown : WindowEventKind::MouseUp;
                ev.button = buttonOf(e.button.button);
                // Buttons other than the three known to buttonOf() are dropped, on press and
                // release alike.
                if (ev.button == MouseButton::None) return false;
                ev.x = e.button.x;
                ev.y = e.button.y;
                ev.shift = shiftHeld();
                return true;
            case SDL_MOUSEMOTION:
                ev.kind = WindowEventKind::MouseMove;
                ev.x = e.motion.x;
                ev.y = e.motion.y;
                return true;
            case SDL_MOUSEWHEEL: {
                int dy = e.wheel.y;
                // A flipped direction means the system has inverted the sign; negating it restores
                // the physical direction.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
                // Purely horizontal scrolling has no vertical part and is ignored.
                if (dy == 0) return false;
                ev.kind = WindowEventKind::MouseWheel;
                // Each step counts 120, so two steps towards the user give -240.
                ev.wheel = dy * 120;
                // The pointer position is asked for separately and is relative to the client area,
                // as in the button events.
                SDL_GetMouseState(&ev.x, &ev.y);
                ev.shift = shiftHeld();
                return true;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ev.kind = e.type == SDL_KEYDOWN ? WindowEventKind::KeyDown : WindowEventKind::KeyUp;
                ev.key = VirtualKeyOf(e.key.keysym.scancode, e.key.keysym.sym);
                // A key without a virtual key code is not reported, neither down nor up.
                if (ev.key == 0) return false;
                // Uses the modifiers stored in the event, which hold even if Shift has changed
                // since it was queued.
                ev.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                ev.repeat = e.key.repeat != 0;
                return true;
            case SDL_TEXTINPUT:
                ev.kind = WindowEventKind::Text;
                ev.text = toCp1252(e.text.text, 0);  // what the code page lacks is not typed
                // Text left empty by the conversion yields no event.
                return !ev.text.empty();
            default: return false;
        }
    }

    // Outside open() and close(), win_ and ctx_ are either both set or both null.
    SDL_Window* win_ = nullptr;
    SDL_GLContext ctx_ = nullptr;
    // True while this object holds the video subsystem, which outlasts a closed window. It is
    // atomic so that wake() can read it from another thread.
    std::atomic<bool> videoUp_{false};
    std::string error_;
};

}  // namespace

// The object starts without a window; open() has to succeed before there is one to draw in.
std::unique_ptr<IWindow> CreateSdlWindow() { return std::make_unique<SdlWindow>(); }

}  // namespace hlc
