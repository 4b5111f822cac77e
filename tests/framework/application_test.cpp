// Application object: command line, start-up once, closing, shut-down order, exception hook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "box_catcher.h"
#include "framework/hlc_command_line.h"
#include "platform/checked_array.h"
#include "platform/files.h"
#include "platform/process.h"
#include "test_app.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

std::string readAll(const std::string& p) { return ReadTextFile(p).value_or("<missing>"); }

}  // namespace

TEST(CommandLine, OnlyTheSecondCharacterCounts) {
    // The first parameter sets first, show, window and low; relaunch needs an X as second
    // character of the second one. The depth is the second character of the third parameter, so /8
    // gives 8, while /24 and /16 are read as 2 and 1 and end up as 0.
    struct Case {
        const char *p1, *p2, *p3;
        bool first, show, window, low, relaunch;
        int depth;
    };
    const Case cases[] = {
        {"", "", "", false, false, false, false, false, 0},
        {"/1", "", "", true, false, false, false, false, 0},
        {"-1", "", "", true, false, false, false, false, 0},
        {"x9", "", "", true, true, false, false, false, 0},
        {"/2", "", "", false, false, true, false, false, 0},
        {"/3", "", "", false, false, true, true, false, 0},
        {"1", "", "", false, false, false, false, false, 0},  // one character: no second one
        {"/0", "/X", "/8", false, false, false, false, true, 8},
        {"/0", "-X", "/4", false, false, false, false, true, 4},
        {"/0", "/X", "/24", false, false, false, false, true, 0},
        {"/0", "/X", "/16", false, false, false, false, true, 0},
        {"/0", "/Y", "/8", false, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        THLCCommandLine cl = ParseCommandLine(c.p1, c.p2, c.p3);
        SCOPED_TRACE(std::string(c.p1) + " " + c.p2 + " " + c.p3);
        EXPECT_EQ(cl.firststart, c.first);
        EXPECT_EQ(cl.showbenchmark, c.show);
        EXPECT_EQ(cl.forcewindow, c.window);
        EXPECT_EQ(cl.loweffects, c.low);
        EXPECT_EQ(cl.relaunched, c.relaunch);
        EXPECT_EQ(cl.restoredepth, c.depth);
    }
    // The limit belongs to the larger size: a screen 800 wide gives 1024 x 768, one of 799 gives
    // 800 x 600.
    EXPECT_EQ(ForcedWindowSize(800).w, 1024);
    EXPECT_EQ(ForcedWindowSize(800).h, 768);
    EXPECT_EQ(ForcedWindowSize(799).w, 800);
    EXPECT_EQ(ForcedWindowSize(799).h, 600);
    EXPECT_EQ(RelaunchParameters("", 8), "/0 /X /8");
    EXPECT_EQ(RelaunchParameters("/1", 4), "/1 /X /4");  // a first-start parameter survives
}

TEST(Application, StartUpRunsOnceInItsOrder) {
    RecordingApp app;
    // Starts at a value the checks do not expect, so a start-up command that was not sent would
    // fail the comparison with 0 below.
    int stateAtStartup = -1;
    app.react = [&](int code, int) {
        if (code == -1) stateAtStartup = app.state;
        // Closing in the third frame ends paintgoon, which otherwise keeps running frames. It also
        // fixes the count further down: 20 from the start-up plus three frames is 23.
        if (code == -2 && app.count(-2) == 3) app.closeit();
    };
    app.paintgoon();
    EXPECT_EQ(app.state, 3);
    EXPECT_EQ(stateAtStartup, 0);  // -1 comes before the state becomes 2
    // An ASSERT, since the lines after it index the first five commands.
    ASSERT_GE(app.commands.size(), 5u);
    EXPECT_EQ(app.commands[0], std::make_pair(-7, -7));
    EXPECT_EQ(app.commands[1], std::make_pair(-4, -4));  // texture loading of the new window
    EXPECT_EQ(app.commands[2], std::make_pair(-1, -1));
    EXPECT_EQ(app.commands[3], std::make_pair(-22, 0));
    EXPECT_EQ(app.commands[4], std::make_pair(-2, -2));
    EXPECT_TRUE(app.fake().called("open 640x480"));
    EXPECT_EQ(app.windowframes, 23);  // the start-up set 20

    std::size_t n = app.commands.size();
    // The state goes back from closed to running, so it is the start-up having run already that
    // must stop the second paintgoon, not the closed state.
    app.state = 2;
    app.react = [&](int, int) { app.closeit(); };
    app.paintgoon();  // a repaint after the start-up does nothing
    EXPECT_EQ(app.commands.size(), n);
}

TEST(Application, CloseDuringStartUpIsKept) {
    RecordingApp app;
    app.react = [&](int code, int) {
        // The close comes in the middle of the start-up, before the state would become 2. The
        // later step must not overwrite the 3, or the program would go on running after it was
        // told to end.
        if (code == -1) app.closeit();
    };
    app.paintgoon();
    EXPECT_EQ(app.state, 3);
    EXPECT_EQ(app.count(-2), 0);  // no frame ran after the close
}

TEST(Application, TooLowColourDepthEndsWithTheMessage) {
    // Declared before the app and so destroyed after it: boxes shown by the app's destructor are
    // still caught.
    BoxCatcher boxes;
    RecordingApp app;
    app.depthtoolow = true;
    app.run();
    EXPECT_EQ(app.state, 3);
    EXPECT_EQ(app.count(-1), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // A search and not a comparison, because the caught text starts with the box's title and a
    // bar.
    EXPECT_NE(boxes.boxes[0].find("Fehler: Bitte Desktop Farbtiefe auf mindestens 16 Bit einstellen."),
              std::string::npos);
}

TEST(Application, ClosemeAsksAndClosebuttonDoesNot) {
    RecordingApp app;
    int asked = 0;
    bool answer = false;
    // The counter and the answer are captured by reference, so the test can change the answer
    // between two calls and see how often the question was put.
    app.onCanClose = [&] {
        ++asked;
        return answer;
    };
    app.state = 2;
    app.closeme();
    EXPECT_EQ(app.state, 2);
    EXPECT_EQ(asked, 1);
    answer = true;
    app.closeme();
    EXPECT_EQ(app.state, 3);

    app.state = 2;
    // closeit skips the question: asked stays at 2 here and for the window's close event below.
    app.closeit();
    EXPECT_EQ(app.state, 3);
    EXPECT_EQ(asked, 2);

    app.state = 2;  // the window's close button is closeit
    WindowEvent close;
    close.kind = WindowEventKind::Close;
    app.handleMessage(close);
    EXPECT_EQ(app.state, 3);
    EXPECT_EQ(asked, 2);

    RecordingApp plain;  // no onCanClose: closes
    plain.state = 2;
    plain.closeme();
    EXPECT_EQ(plain.state, 3);
}

TEST(Application, ShutDownSendsMinus5BeforeTheOptionsAreSaved) {
    // Lives outside the block because the entries are written by the destructor at its closing
    // brace. The trace callback and react fill the same list, which puts the steps and the
    // commands into one order.
    std::vector<std::string> trace;
    {
        RecordingApp app;
        app.onProgress = [&](const std::string& s) { trace.push_back(s); };
        app.react = [&](int code, int) { trace.push_back("cmd " + std::to_string(code)); };
    }
    std::vector<std::string> want = {">DESTROY_CALLUNIT1", "cmd -5", ">DESTROY_SAVEINC", ">DESTROY_FINALIZE_DIALOGS",
                                     ">DESTROY_FULLSCR_FREE", ">OK_INHERITED"};
    EXPECT_EQ(trace, want);  // -5 once, though both destructors shut down
}

TEST(ExceptionHook, LogBytesAfterTwoErrorsThenClosed) {
    TempFolder dir;
    BoxCatcher boxes;
    RecordingApp app;
    // The log goes into the app's work folder, so the temporary one keeps errors.txt apart from
    // other tests.
    app.workdir = dir.path;
    app.state = 2;
    app.pException(std::runtime_error("msg1"));
    EXPECT_EQ(app.state, 3);
    // The program is already closed at this point. The second error is still appended to the log
    // and still gets its own box.
    app.sException("msg2");
    // The hook puts the line break in front of each message, so the file starts with an empty line
    // and ends without a break.
    EXPECT_EQ(readAll(dir.path + "/errors.txt"), "\r\nmsg1\r\nmsg2");
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0], app.exename + "|msg1");
}

TEST(ExceptionHook, EdropOnlyLogs) {
    TempFolder dir;
    BoxCatcher boxes;
    RecordingApp app;
    app.workdir = dir.path;
    app.state = 2;
    // edrop takes away the box and the closing; the line in the log stays.
    app.edrop = true;
    app.pException(std::runtime_error("quiet"));
    EXPECT_EQ(app.state, 2);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(readAll(dir.path + "/errors.txt"), "\r\nquiet");
}

TEST(ExceptionHook, UnwritableLogDoesNotRaiseOutOfTheHook) {
    BoxCatcher boxes;
    RecordingApp app;
    app.workdir = "/nonexistent/folder";
    app.state = 2;
    // Captured only to keep the output out of the test's own; its text is thrown away unchecked.
    // What counts is that the lost log stops neither the box nor the closing.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(app.pException(std::runtime_error("lost")));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.state, 3);
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST(ExceptionHook, ErrorsInTheFrameLoopReachTheHook) {
    TempFolder dir;
    BoxCatcher boxes;
    RecordingApp app;
    app.workdir = dir.path;
    app.react = [&](int code, int) {
        if (code == -2) {
            TArray1<int, 8> seats{};
            // Index 9 lies outside 1..8, so the checked array throws from inside a frame. The
            // message in the log is the array's own, and the single -2 counted below shows that no
            // further frame followed.
            seats[9] = 1;
        }
    };
    EXPECT_EQ(app.run(), 1) << "an error that closed the program is no success";
    EXPECT_EQ(app.state, 3);
    EXPECT_EQ(readAll(dir.path + "/errors.txt"), "\r\nRange check error: index 9 outside 1..8");
    EXPECT_EQ(app.count(-2), 1);

    // with edrop the error is logged and the frames go on
    TempFolder dir2;
    RecordingApp quiet;
    quiet.workdir = dir2.path;
    quiet.edrop = true;
    quiet.react = [&](int code, int) {
        if (code != -2) return;
        // The throw in frame 2 is logged and the loop goes on until frame 5 closes it. run then
        // returns 0, unlike the case above, since the error did not end the program.
        if (quiet.count(-2) == 2) throw std::runtime_error("once");
        if (quiet.count(-2) == 5) quiet.closeit();
    };
    EXPECT_EQ(quiet.run(), 0);
    EXPECT_EQ(quiet.count(-2), 5);
    EXPECT_EQ(readAll(dir2.path + "/errors.txt"), "\r\nonce");
}

TEST(ExceptionHook, AppendfileAddsCrLfAndRaisesOnFailure) {
    TempFolder dir;
    std::string f = dir.path + "/errors.txt";
    THLCApplication::appendfile(f, "a");
    THLCApplication::appendfile(f, "b");
    // appendfile ends each line with CR LF, while the hook's log has the break in front.
    EXPECT_EQ(readAll(f), "a\r\nb\r\n");
    EXPECT_THROW(THLCApplication::appendfile("/nonexistent/x.txt", "a"), std::runtime_error);
}

// The window of the start-up: the size forced by /2 and /3 (by the screen's width), and
// the place saved in the settings file, kept on the screen.
TEST(Application, StartWindowTakesTheForcedSizeAndTheSavedPlace) {
    struct Case {
        const char* param;
        Size desktop;
        int savedLeft, savedTop;
        Size size;
        Point pos;
    };
    // A place is pulled back until the whole window fits: 900, 700 becomes 1024 - 640 = 384 and
    // 768 - 480 = 288, and negative values become 0. On a screen 799 wide the height shrinks with
    // the width, 600 x 799 / 800 = 599.
    const Case cases[] = {
        {"", {1024, 768}, 0, 0, {640, 480}, {0, 0}},
        {"/2", {1024, 768}, 0, 0, {1024, 768}, {0, 0}},
        {"-3", {1280, 1024}, 0, 0, {1024, 768}, {0, 0}},
        {"/2", {1024, 768}, 200, 100, {1024, 768}, {0, 0}},  // the forced window fills the screen
        {"/2", {1600, 1200}, 200, 100, {1024, 768}, {200, 100}},
        {"/2", {799, 600}, 0, 0, {799, 599}, {0, 0}},  // 800 x 600 narrowed to the screen
        {"", {1024, 768}, 100, 50, {640, 480}, {100, 50}},
        {"", {1024, 768}, 900, 700, {640, 480}, {384, 288}},
        {"", {1024, 768}, -50, -20, {640, 480}, {0, 0}},
    };
    // The settings are read from and written to the current folder, so each case gets its own and
    // would otherwise see the place saved by the one before.
    const std::filesystem::path home = std::filesystem::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.param) + " " + std::to_string(c.desktop.w) + " at " + std::to_string(c.savedLeft) +
                     "," + std::to_string(c.savedTop));
        TempFolder folder;
        std::filesystem::current_path(folder.path);
        {
            // The captions of two labels in the settings dialog hold the place as text. They reach
            // the file when this app is destroyed at the closing brace, before the second app
            // starts.
            RecordingApp before;  // a run that was moved there: its settings keep the place
            const THLCOptions& o = before.appoptions;
            before.SetCaption(o.diSettings, o.lWinLeft, std::to_string(c.savedLeft));
            before.SetCaption(o.diSettings, o.lWinTop, std::to_string(c.savedTop));
        }
        // Set before the app is built, with the program's name as the first entry. The line is
        // global, so it is reset after the case.
        SetCommandLine({"holdem", c.param});
        {
            RecordingApp app;
            // Has to be set before paintgoon, which opens the window and fits it to this screen.
            app.fake().desktop = c.desktop;
            app.react = [&](int code, int) {
                if (code == -2) app.closeit();
            };
            app.paintgoon();
            // The window is opened at 640 x 480 even with a forced size; the final size and place
            // come afterwards.
            EXPECT_TRUE(app.fake().called("open 640x480"));
            EXPECT_EQ(app.fake().size.w, c.size.w);
            EXPECT_EQ(app.fake().size.h, c.size.h);
            EXPECT_EQ(app.fake().pos.x, c.pos.x);
            EXPECT_EQ(app.fake().pos.y, c.pos.y);
        }
        SetCommandLine({"holdem"});
        // Leaves the folder before its TempFolder goes out of scope at the end of the loop body.
        std::filesystem::current_path(home);
    }
}

TEST(Application, NoWindowSaysSoOnStderrAndEndsWithoutSavingAnything) {
    TempFolder dir;
    BoxCatcher boxes;
    // Neither of the two results seen from run, so the 1 checked below has to come from the call.
    int rc = -1;
    std::string err;
    {
        RecordingApp app;
        app.workdir = dir.path;
        // Makes the fake window refuse to open, so run has to give up before the -1 command.
        app.fake().failOpen = true;
        testing::internal::CaptureStderr();
        rc = app.run();
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(app.count(-1), 0) << "no application start-up without a window";
        EXPECT_EQ(app.state, 3);
    }
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find("Kein Fenster"), std::string::npos) << err;
    EXPECT_TRUE(boxes.boxes.empty());
    // Checked after the block, because the options are saved in the destructor. No settings and no
    // log may appear for a run that had no window.
    EXPECT_FALSE(FileExists(dir.path + "/errors.txt"));
    EXPECT_FALSE(FileExists(dir.path + "/hlcopt.dco"));
    EXPECT_FALSE(FileExists(dir.path + "/hlcgraph.dco"));
}
