// Platform window layer: key mapping, message box, command line, and the real SDL window
// with its GL context under Xvfb.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/gl.h"
#include "platform/keymap.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/test_gl_context.h"
#include "platform/window.h"

using namespace hlc;

// Covers the layer between the program and the desktop: translating SDL keys to Windows key codes,
// the message box, the command line, and a real window with its GL context. The first three need
// no display. The RealWindow tests do, and skip themselves without one. Window changes and cursor
// moves are answered by the X server later, so those tests pump events in bounded loops before
// they check the result.
TEST(KeyMap, WindowsVirtualKeyCodes) {
    struct Case {
        int scancode;
        int keycode;
        int vk;
    };
    // The symbol decides before the position, so a German layout yields its own letters. Number
    // pad digits count up from 96 and function keys from 112, so F12 is 112 + 11 = 123. A key
    // without a mapping gives 0.
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, 'A'},
        {SDL_SCANCODE_Y, SDLK_z, 'Z'},  // German layout: Z sits where US has Y
        {SDL_SCANCODE_Z, 0x1000, 'Z'},  // a non-Latin symbol falls back to the position
        {SDL_SCANCODE_1, SDLK_1, '1'},
        {SDL_SCANCODE_0, SDLK_0, '0'},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
        {SDL_SCANCODE_TAB, SDLK_TAB, 9},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 16},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 16},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
        {SDL_SCANCODE_END, SDLK_END, 35},
        {SDL_SCANCODE_HOME, SDLK_HOME, 36},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 37},
        {SDL_SCANCODE_UP, SDLK_UP, 38},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 39},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, 40},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, 46},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, 96},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, 105},
        {SDL_SCANCODE_F1, SDLK_F1, 112},
        {SDL_SCANCODE_F12, SDLK_F12, 123},
        {SDL_SCANCODE_LEFTBRACKET, 0xFC, 186},  // Ü
        {SDL_SCANCODE_SEMICOLON, 0xF6, 192},    // Ö
        {SDL_SCANCODE_APOSTROPHE, 0xE4, 222},   // Ä
        {SDL_SCANCODE_MINUS, 0xDF, 219},        // ß
        {SDL_SCANCODE_RIGHTBRACKET, '+', 187},
        {SDL_SCANCODE_COMMA, ',', 188},
        {SDL_SCANCODE_SLASH, '-', 189},
        {SDL_SCANCODE_PERIOD, '.', 190},
        {SDL_SCANCODE_NONUSHASH, '#', 191},
        {SDL_SCANCODE_BACKSLASH, '#', 191},
        {SDL_SCANCODE_GRAVE, '^', 220},
        {SDL_SCANCODE_NONUSBACKSLASH, '<', 226},
        {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyOf(c.scancode, c.keycode), c.vk) << "scancode " << c.scancode;
}

TEST(PlainMessageBox, NeverBlocksWithoutBoxesAndCanBeCaught) {
    ::setenv("HOLDEM_NO_MSGBOX", "1", 1);
    // With the variable set the text goes to stderr, where it can be compared and nobody has to
    // click it away.
    testing::internal::CaptureStderr();
    PlainMessageBox("Titel", "Gr\xFC\xDF" "e");  // 1252 bytes come out as UTF-8
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Titel] Grüße\n");
    ::unsetenv("HOLDEM_NO_MSGBOX");

    std::string seen;
    // The sink holds a reference to the local string, so it has to be removed before this test
    // returns.
    SetMessageBoxSink([&](const std::string& t, const std::string& m) { seen = t + "|" + m; });
    PlainMessageBox("a", "b");
    SetMessageBoxSink(nullptr);
    EXPECT_EQ(seen, "a|b");
}

TEST(Process, CommandLineAndFileName) {
    SetCommandLine({"/opt/x/holdem", "/1", "-X"});
    // The program path is entry 0 and is not counted: three entries make two parameters.
    EXPECT_EQ(ParamCount(), 2);
    EXPECT_EQ(ParamStr(1), "/1");
    EXPECT_EQ(ParamStr(2), "-X");
    // An index outside the list gives an empty string on either side, not an error.
    EXPECT_EQ(ParamStr(3), "");
    EXPECT_EQ(ParamStr(-1), "");
    EXPECT_EQ(FileNameOf("/opt/x/holdem"), "holdem");
    EXPECT_EQ(FileNameOf("C:\\Spiele\\poker.exe"), "poker.exe");
    // A drive colon ends the path part just as a slash or backslash does.
    EXPECT_EQ(FileNameOf("c:poker.exe"), "poker.exe");
    EXPECT_EQ(FileNameOf("holdem"), "holdem");
    EXPECT_FALSE(ExecutablePath().empty());
    EXPECT_FALSE(CurrentDir().empty());
    // The command line outlives the test, so it is emptied for those that follow.
    SetCommandLine({});
}

class RealWindow : public testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running, so a machine without a display reports a
    // skip and not a failure.
    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d) GTEST_SKIP() << "no display";
    }
};

TEST_F(RealWindow, ContextHasTheRequestedBuffersAndClears) {
    TestGLContext gl(64, 48);
    ASSERT_TRUE(gl.ok()) << gl.error();
    GLint depth = 0, stencil = 0, alpha = 0;
    GLboolean doubleBuf = GL_FALSE;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuf);
    // Lower bounds, because a driver may grant more bits than were asked for.
    EXPECT_GE(depth, 24);
    EXPECT_GE(stencil, 8);
    EXPECT_GE(alpha, 8);
    EXPECT_TRUE(doubleBuf);
    // fixed-function calls of the compatibility profile work
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(47.0, 4.0 / 3.0, 0.1, 100.0);
    // GL keeps an error until it is fetched, so this also covers the calls before gluPerspective.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor box limits glClear too: the second clear paints only a 10 x 10 corner blue and
    // leaves the rest red.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 10, 10);  // bottom-left corner in GL, bottom rows in the picture
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // pixel counts rows from the top. Row 5 is far above the corner; row 45 of 48 is GL row 48 - 1
    // - 45 = 2, inside it.
    EXPECT_EQ(gl.pixel(30, 5), 0xFF0000FFu);
    EXPECT_EQ(gl.pixel(2, 45), 0x0000FFFFu);
    auto px = gl.readPixels();
    EXPECT_EQ(px[0], 255);                                 // top-left red
    // Row 47, column 0, four bytes a pixel: offset 3008 x 4 + 2 = 12034 is the blue byte.
    EXPECT_EQ(px[(47u * 64u + 0u) * 4u + 2u], 255);        // bottom-left blue
    EXPECT_TRUE(gl.savePng(std::string(HOLDEM_BUILD_DIR) + "/test_gl_context.png"));
}

TEST_F(RealWindow, WaitEndsOnWakeFromAnotherThreadAndPollNeverBlocks) {
    TestGLContext gl(32, 32);
    ASSERT_TRUE(gl.ok()) << gl.error();
    WindowEvent ev;
    // Opening a window brings events of its own; they are drained so that the time-out below meets
    // an empty queue.
    while (gl.window().pollEvent(ev)) {
    }
    EXPECT_FALSE(gl.window().waitEvent(ev, 10));  // time-out with nothing pending
    std::thread t([&] {
        // The delay gives the main thread time to be inside waitEvent when the wake arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gl.window().wake();
    });
    bool woke = false;
    // Other events end a wait as well, so the loop goes on until the wake itself is seen, for at
    // most 50 rounds.
    for (int i = 0; i < 50 && !woke; ++i)
        if (gl.window().waitEvent(ev, 1000)) woke = ev.kind == WindowEventKind::Wake;
    // Joined before the check and before gl goes away, because the thread uses its window.
    t.join();
    EXPECT_TRUE(woke);
}

TEST_F(RealWindow, SizeBorderAndCursorInWindowCoordinates) {
    auto w = CreateSdlWindow();
    WindowSpec spec;
    spec.width = 320;
    spec.height = 200;
    spec.x = 40;
    spec.y = 30;
    spec.border = false;
    ASSERT_TRUE(w->open(spec)) << w->lastError();
    EXPECT_EQ(w->clientSize().w, 320);
    EXPECT_EQ(w->clientSize().h, 200);
    w->setSize(400, 300);
    WindowEvent ev;
    // the X server answers in its own time, slowly on a loaded machine
    for (int i = 0; i < 500; ++i) {
        // The queue is emptied each round so the window can take in the new size. 500 rounds of 10
        // ms allow about five seconds.
        while (w->pollEvent(ev)) {
        }
        if (w->clientSize().w == 400 && w->clientSize().h == 300) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(w->clientSize().w, 400);
    EXPECT_EQ(w->clientSize().h, 300);
    w->setCursorPos(17, 23);
    // The cursor position also goes through the X server, so it is polled with the same limit.
    for (int i = 0; i < 500; ++i) {
        while (w->pollEvent(ev)) {
        }
        const Point q = w->cursorPos();
        if (q.x == 17 && q.y == 23) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Point p = w->cursorPos();
    EXPECT_EQ(p.x, 17);
    EXPECT_EQ(p.y, 23);
    EXPECT_GT(w->desktopSize().w, 0);
    w->close();
    EXPECT_FALSE(w->isOpen());
}
