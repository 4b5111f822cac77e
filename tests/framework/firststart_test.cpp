// First start: the memory bands and level table, the "/9" text, and the whole sequence
// on the fake window with scripted mode lists and a clock that each frame advances.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "framework/hlc_firststart.h"
#include "platform/gl.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/test_gl_context.h"
#include "platform/ticks.h"
#include "platform/video_memory.h"
#include "test_app.h"
#include "tests/framework/fake_display.h"

using namespace hlc;

namespace hlc {
// GoogleTest finds PrintTo by argument-dependent lookup, so it sits in namespace hlc and not in
// the unnamed namespace below. With it a failed comparison prints the four counts by letter
// instead of the raw bytes of the struct.
void PrintTo(const TBenchCounts& c, std::ostream* os) {
    *os << "A " << c.a << " B " << c.b << " C " << c.c << " D " << c.d;
}
}  // namespace hlc

namespace {

// One row of the level table test, filled by position, so the field order must match the rows
// below. The first three fields name the case and give the input of benchPickLevels, the rest is
// the expected result.
struct LevelCase {
    const char* what;
    TBenchCounts measured;
    int memory;
    TBenchCounts counts;  // after the memory rules and the estimate
    int bonus;
    bool bits32, fx;
    int res, geo, fxdetail;
};

}  // namespace

// The expected rows fix an order: the memory rules may raise B or grant a bonus, then A may be
// estimated, then the first matching row is taken, B before C before A. Most cases sit in pairs on
// either side of a limit. With 64 MB and D 15 the bonus is 8, so the B 100 row starts at 92: B 95
// reaches it and B 91 does not. With D 16 there is no bonus, but B is raised to 120.
TEST(BenchLevels, MemoryRulesEstimateAndRowBoundaries) {
    const LevelCase cases[] = {
        // the memory rules
        {"D 40 whatever the memory", {100, 10, 10, 40}, 0, {100, 200, 10, 40}, 0, true, true, 4, 5, 2},
        {"D 39 with 256 MB", {100, 10, 10, 39}, 256, {100, 200, 10, 39}, 0, true, true, 4, 5, 2},
        {"D 39, no band", {100, 10, 10, 39}, 300, {100, 10, 10, 39}, 0, false, false, 2, 4, 1},
        {"D 28 with 128 MB", {100, 10, 10, 28}, 128, {100, 200, 10, 28}, 0, true, true, 4, 5, 2},
        {"D 27 with 128 MB is the 64 MB rule", {100, 10, 10, 27}, 131, {100, 120, 10, 27}, 0, true, true, 3, 4, 1},
        {"D 16 with 62 MB", {100, 10, 10, 16}, 62, {100, 120, 10, 16}, 0, true, true, 3, 4, 1},
        {"64 MB, D 15, B 95: bonus 8", {100, 95, 10, 15}, 64, {100, 95, 10, 15}, 8, true, true, 3, 4, 1},
        {"64 MB, B 91 misses the bonus row", {100, 91, 10, 15}, 66, {100, 91, 10, 15}, 8, true, true, 2, 3, 1},
        {"126 MB, D 15: bonus 16", {100, 84, 10, 15}, 126, {100, 84, 10, 15}, 16, true, true, 3, 4, 1},
        {"508 MB: bonus 16", {100, 134, 10, 0}, 508, {100, 134, 10, 0}, 16, true, true, 4, 4, 2},
        {"61 MB is no band", {100, 95, 10, 15}, 61, {100, 95, 10, 15}, 0, true, true, 2, 3, 1},
        {"132 MB is no band", {100, 95, 10, 15}, 132, {100, 95, 10, 15}, 0, true, true, 2, 3, 1},
        {"67 MB is no band", {100, 95, 10, 15}, 67, {100, 95, 10, 15}, 0, true, true, 2, 3, 1},
        // A estimated when the 16-bit mode was missing
        {"A 0 estimated", {0, 20, 30, 5}, 0, {55, 20, 30, 5}, 0, false, false, 1, 2, 1},
        {"A 1 estimated", {1, 20, 70, 5}, 0, {95, 20, 70, 5}, 0, false, false, 2, 4, 1},
        {"A 2 kept", {2, 20, 30, 5}, 0, {2, 20, 30, 5}, 0, false, false, 1, 1, 1},
        {"B 1: no estimate", {0, 1, 30, 0}, 0, {0, 1, 30, 0}, 0, false, false, 1, 1, 1},
        {"C 1: no estimate", {0, 30, 1, 0}, 0, {0, 30, 1, 0}, 0, false, false, 1, 1, 1},
        // the rows, H = 0
        {"B 180", {100, 180, 0, 0}, 0, {100, 180, 0, 0}, 0, true, true, 4, 5, 2},
        {"B 179", {100, 179, 0, 0}, 0, {100, 179, 0, 0}, 0, true, true, 4, 4, 2},
        {"B 150", {100, 150, 0, 0}, 0, {100, 150, 0, 0}, 0, true, true, 4, 4, 2},
        {"B 149", {100, 149, 0, 0}, 0, {100, 149, 0, 0}, 0, true, true, 3, 4, 2},
        {"B 130", {100, 130, 0, 0}, 0, {100, 130, 0, 0}, 0, true, true, 3, 4, 2},
        {"B 129", {100, 129, 0, 0}, 0, {100, 129, 0, 0}, 0, true, true, 3, 4, 1},
        {"B 100", {100, 100, 0, 0}, 0, {100, 100, 0, 0}, 0, true, true, 3, 4, 1},
        {"B 99", {100, 99, 0, 0}, 0, {100, 99, 0, 0}, 0, true, true, 2, 3, 1},
        {"B 50", {100, 50, 0, 0}, 0, {100, 50, 0, 0}, 0, true, true, 2, 3, 1},
        {"B 49, C 160", {100, 49, 160, 0}, 0, {100, 49, 160, 0}, 0, true, false, 3, 4, 1},
        {"C 159", {100, 49, 159, 0}, 0, {100, 49, 159, 0}, 0, true, false, 2, 3, 1},
        {"C 80", {100, 49, 80, 0}, 0, {100, 49, 80, 0}, 0, true, false, 2, 3, 1},
        {"C 79, A 90", {90, 49, 79, 0}, 0, {90, 49, 79, 0}, 0, false, false, 2, 4, 1},
        {"A 89", {89, 49, 79, 0}, 0, {89, 49, 79, 0}, 0, false, false, 1, 2, 1},
        {"A 30", {30, 0, 0, 0}, 0, {30, 0, 0, 0}, 0, false, false, 1, 2, 1},
        {"A 29", {29, 0, 0, 0}, 0, {29, 0, 0, 0}, 0, false, false, 1, 1, 1},
        // the bonus lowers every threshold but the last
        {"H 16: B 164", {100, 164, 0, 0}, 128, {100, 164, 0, 0}, 16, true, true, 4, 5, 2},
        {"H 16: C 64", {100, 33, 64, 0}, 128, {100, 33, 64, 0}, 16, true, false, 2, 3, 1},
        {"H 16: A 74", {74, 0, 0, 0}, 128, {74, 0, 0, 0}, 16, false, false, 2, 4, 1},
        {"H 16: A 29", {29, 0, 0, 0}, 128, {29, 0, 0, 0}, 16, false, false, 1, 1, 1},
    };
    for (const LevelCase& c : cases) {
        const TBenchLevels l = benchPickLevels(c.measured, c.memory);
        EXPECT_EQ(l.counts, c.counts) << c.what;
        EXPECT_EQ(l.bonus, c.bonus) << c.what;
        // The five levels are compared as one tuple, so a wrong row shows all its values in a
        // single failure.
        EXPECT_EQ(std::make_tuple(l.bench32bit, l.benchfx, l.benchres, l.benchgeo, l.benchfxdetail),
                  std::make_tuple(c.bits32, c.fx, c.res, c.geo, c.fxdetail))
            << c.what;
        // The texture detail is 2 in every row, which is why LevelCase has no column for it.
        EXPECT_EQ(l.benchtdetail, 2) << c.what;
    }
}

// Both functions test for bands of reported sizes and not for a plain minimum: 200 or 300 MB lies
// in no band, although it is more than 128. Every size of the 128 MB bands also counts for
// atLeast64MB, so a caller has to ask for 128 first. That is how 131 MB with D 27 still gets the
// 64 MB rule in the table above.
TEST(BenchLevels, MemoryBands) {
    for (int mb = 0; mb <= 600; ++mb) {
        const bool b128 = (mb >= 126 && mb <= 131) || (mb >= 253 && mb <= 262) || (mb >= 508 && mb <= 520);
        EXPECT_EQ(atLeast128MB(mb), b128) << mb;
        EXPECT_EQ(atLeast64MB(mb), b128 || (mb >= 62 && mb <= 66)) << mb;
    }
}

// The counts appear in the order A, B, C, D, so the line with plain shadows comes before the one
// without, and each line break is "\n\r".
TEST(BenchLevels, ResultTextShowsTheMemoryOnceInMB) {
    EXPECT_EQ(benchResultText({155, 60, 90, 5}, 256),
              "640x480x16:155\n\r800x600x32(shadow):60\n\r800x600x32:90\n\r"
              "800x600x32(shadowHIGH):5\n\rVideoMemory:256MB");
}

namespace {

// Runs the whole sequence without a real screen or clock. The hooks are global and hold pointers
// into this fixture, so SetUp or make() installs them and TearDown has to remove them before the
// fixture is gone.
class FirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        // Each reading moves the clock by 1 ms, so code that waits for time to pass gets on even
        // when no frame is drawn.
        SetTickSource([this] { return ++now; });
        SetMessageBoxSink([this](const std::string& t, const std::string& m) { boxes.push_back(t + "|" + m); });
        SetCommandLine({"holdem", "/1"});
    }
    void TearDown() override {
        // The application goes first, while the hooks it may still use are in place.
        app.reset();
        SetDisplayModeSource(nullptr);
        SetMessageBoxSink(nullptr);
        SetTickSource({});
        SetCommandLine({"holdem"});
    }
    // Installs the mode list before the application is built and returns the application for the
    // test to drive. The list belongs to the fixture, since the source is kept as a pointer.
    RecordingApp& make(std::vector<DisplayMode> list, int desktopBits = 32) {
        modes.modes = std::move(list);
        SetDisplayModeSource(&modes);
        app = std::make_unique<RecordingApp>();
        app->fake().desktopBits = desktopBits;
        // Called for each command; code -15 is a frame and its parameter the kind of frame. The
        // time is added before the throw, and the failing frame is already among the recorded
        // commands.
        app->react = [this](int code, int param) {
            if (code == -15) now += frameMs(param);
            if (code == -15 && param == throwAtKind) throw std::runtime_error("draw failed");
        };
        return *app;
    }
    // A frame costs this plus the 1 ms of reading the clock: A and B 100 frames, C 200, D 50.
    int frameMs(int kind) const {
        // A frame of kind 3 takes 19 + 1 = 20 ms, so 50 of them fill the 1000 ms that each
        // measurement lasts. Kind 2 takes 10 ms and gives 100.
        if (kind == 3) return 19;
        if (kind == 2) return 9;
        // Kind 1 is drawn in both modes, and only the history tells them apart. Before any kind 2
        // frame it is the 16-bit pass at 10 ms, which gives A 100; afterwards it is the 32-bit
        // pass at 5 ms, which gives C 200.
        return sawKind2() ? 4 : 9;
    }
    bool sawKind2() const {
        for (auto& c : app->commands)
            if (c == std::pair{-15, 2}) return true;
        return false;
    }
    // The commands with runs of equal ones folded: (code, param, how many).
    std::vector<std::tuple<int, int, int>> runs() const {
        // Only neighbouring equal commands are folded, so a command that comes back later starts a
        // new entry and the order stays visible to the tests.
        std::vector<std::tuple<int, int, int>> r;
        for (auto& [code, param] : app->commands) {
            if (!r.empty() && std::get<0>(r.back()) == code && std::get<1>(r.back()) == param)
                ++std::get<2>(r.back());
            else
                r.emplace_back(code, param, 1);
        }
        return r;
    }

    std::int32_t now = 1000;
    // 0 matches no kind of frame, so nothing is thrown unless a test sets it.
    int throwAtKind = 0;
    test::FakeDisplayModes modes;
    std::unique_ptr<RecordingApp> app;
    std::vector<std::string> boxes;
};

using Runs = std::vector<std::tuple<int, int, int>>;

// What the graphics dialog shows of the screen mode and the four detail choosers.
struct GraphicsChoice {
    bool vollbild, fenster, modeListEnabled, sizeListEnabled;
    int mode, firstLine, effects, texture, geometry, effectDetail;
    // Compares all ten fields, so a test also notices a control that changed when it should not
    // have.
    friend bool operator==(const GraphicsChoice&, const GraphicsChoice&) = default;
    friend std::ostream& operator<<(std::ostream& os, const GraphicsChoice& g) {
        return os << "Vollbild " << g.vollbild << " Fenster " << g.fenster << " lists " << g.modeListEnabled
                  << g.sizeListEnabled << " mode " << g.mode << " top " << g.firstLine << " choosers "
                  << g.effects << g.texture << g.geometry << g.effectDetail;
    }
};

// Until the framework's own dialogs are built, the dialog half of a test is skipped.
bool hasGraphicsDialog(const THLCApplication& a) { return a.diags.exists(a.appoptions.di_hlcgrafik); }
constexpr const char* kNoDialogs = "the graphics dialog is not built yet";

// Reads the state back from the controls and not from the options, so the tests can check both.
// The choosers show their value as the top line, hence ReadTopIndex for them. The order of the
// values must follow the fields of GraphicsChoice.
GraphicsChoice graphicsChoice(const THLCApplication& a) {
    const THLCOptions& o = a.appoptions;
    const int g = o.di_hlcgrafik;
    return {a.isChecked(g, o.cbVollbild),       a.isChecked(g, o.cbFenster),
            a.isEnabled(g, o.i_g_lbfull),       a.isEnabled(g, o.lbWindow),
            a.ReadSelIndex(g, o.i_g_lbfull),    a.ReadTopIndex(g, o.i_g_lbfull),
            a.ReadTopIndex(g, o.chEffects),     a.ReadTopIndex(g, o.chTDetail),
            a.ReadTopIndex(g, o.chGDetail),     a.ReadTopIndex(g, o.chEffDetail)};
}

}  // namespace

TEST_F(FirstStart, MeasuresBothModesInOrderAndPicksTheDesktopMode) {
    RecordingApp& a = make({{640, 480, 16}, {800, 600, 32}, {1024, 768, 32}});
    a.firstStartSequence();
    // Two -17 come at the start and one more ahead of each measured mode. In 32 bits the shadow
    // frames (kind 2, count B) run before the plain ones (kind 1, count C), then kind 3 gives D.
    EXPECT_EQ(runs(), (Runs{{-17, -17, 3}, {-15, 1, 100}, {-17, -17, 1},
                            {-15, 2, 100}, {-15, 1, 200}, {-15, 3, 50}, {-18, -18, 1}}));
    EXPECT_EQ(a.watchdog, 1);
    // One swap for each measured frame: 100 + 100 + 200 + 50.
    EXPECT_EQ(a.fake().swaps, 450);
    EXPECT_EQ(a.fake().waitingSwaps, 0) << "the measured frames do not wait for the screen";
    EXPECT_EQ(a.fake().swapInterval, 1) << "afterwards they do again";
    EXPECT_TRUE(a.fake().called("open 640x480"));
    EXPECT_TRUE(a.fake().called("fullscreen 640x480"));
    EXPECT_TRUE(a.fake().called("fullscreen 800x600"));
    EXPECT_FALSE(a.fake().isFullscreen());  // back in the window
    EXPECT_EQ(a.bench, (TBenchCounts{100, 200, 200, 50}));  // D >= 40 raised B
    EXPECT_EQ(a.benchlevels.benchres, 4);
    // Slots count from 1 in the order of the mode list, so the third mode is 3; 0 means that no
    // mode was chosen.
    EXPECT_EQ(a.benchslot, 3);  // the desktop's 1024 x 768 x 32
    EXPECT_TRUE(boxes.empty());
    // GTEST_SKIP leaves the test at once, so the option checks further down are skipped too. The
    // checks above have already run.
    if (!hasGraphicsDialog(a)) GTEST_SKIP() << kNoDialogs;
    EXPECT_EQ(graphicsChoice(a), (GraphicsChoice{true, false, true, false, 3, 2, 4, 2, 5, 2}));
    // and applied as options
    EXPECT_EQ(a.appoptions.fullscreen, 1);
    EXPECT_EQ(a.appoptions.fsmode, 3);
    EXPECT_EQ(a.appoptions.gdetail, 5);
    EXPECT_EQ(a.appoptions.shadows, 1);
}

TEST_F(FirstStart, NoThirtyTwoBitModeFallsBackToSixteenBits) {
    // only A is measured; A 100 asks for 800 x 600 x 16, which is missing too
    RecordingApp& a = make({{640, 480, 16}, {1024, 768, 16}});
    a.firstStartSequence();
    EXPECT_EQ(runs(), (Runs{{-17, -17, 3}, {-15, 1, 100}, {-18, -18, 1}}));
    EXPECT_EQ(a.bench, (TBenchCounts{100, 0, 0, 0}));
    EXPECT_FALSE(a.benchlevels.bench32bit);
    EXPECT_EQ(a.benchlevels.benchres, 2);
    EXPECT_EQ(a.benchslot, 1);  // 640 x 480 x 16
    if (!hasGraphicsDialog(a)) GTEST_SKIP() << kNoDialogs;
    EXPECT_EQ(graphicsChoice(a), (GraphicsChoice{true, false, true, false, 1, 0, 1, 2, 4, 1}));
    EXPECT_EQ(a.appoptions.fullscreen, 1);
    EXPECT_EQ(a.appoptions.fsmode, 1);
}

TEST_F(FirstStart, NoModeAtAllLeavesWindowMode) {
    RecordingApp& a = make({});
    const THLCOptions& o = a.appoptions;
    const int g = o.di_hlcgrafik;
    const bool dialogs = hasGraphicsDialog(a);
    // Taken before the sequence and then changed only in the four fields that should move, so
    // every other field must keep its value.
    GraphicsChoice want{};
    if (dialogs) {
        // a full-screen choice of an earlier run, and choosers off their defaults
        a.SetBoolean(g, o.cbVollbild, true);
        a.SetBoolean(g, o.cbFenster, false);
        a.SetTopIndex(g, o.chGDetail, 5);
        a.SetTopIndex(g, o.chEffects, 2);
        want = graphicsChoice(a);
    }
    a.firstStartSequence();
    EXPECT_EQ(runs(), (Runs{{-17, -17, 2}, {-18, -18, 1}}));
    EXPECT_EQ(a.benchslot, 0);
    EXPECT_FALSE(a.fake().isFullscreen());
    if (!dialogs) GTEST_SKIP() << kNoDialogs;
    want.vollbild = false;
    want.fenster = true;
    want.modeListEnabled = false;
    want.sizeListEnabled = true;
    EXPECT_EQ(graphicsChoice(a), want);  // the choosers untouched
    EXPECT_EQ(o.fullscreen, 0);
    // The lowest row of the level table would have put 1 here; 5 shows that the earlier choice was
    // kept and applied.
    EXPECT_EQ(o.gdetail, 5);
}

// Both modes are in the list, but with a desktop of 8 bits neither is measured. The closing -18 is
// sent all the same.
TEST_F(FirstStart, TooLowColourDepthEndsAfterMinus18) {
    RecordingApp& a = make({{640, 480, 16}, {800, 600, 32}}, 8);
    a.firstStartSequence();
    EXPECT_EQ(runs(), (Runs{{-17, -17, 2}, {-18, -18, 1}}));
    EXPECT_TRUE(a.depthtoolow);
    EXPECT_EQ(a.benchslot, 0);
}

TEST_F(FirstStart, AThrowWhileDrawingStillSendsMinus18AndPicksLevels) {
    throwAtKind = 2;  // the first shadow frame
    RecordingApp& a = make({{640, 480, 16}, {800, 600, 32}});
    EXPECT_THROW(a.firstStartSequence(), std::runtime_error);
    // The shadow pass ends at its first frame, yet -18 follows before the exception reaches the
    // caller. The unfinished pass leaves B at 0.
    EXPECT_EQ(runs(), (Runs{{-17, -17, 3}, {-15, 1, 100}, {-17, -17, 1}, {-15, 2, 1}, {-18, -18, 1}}));
    EXPECT_FALSE(a.fake().isFullscreen());
    // A 100 without the memory rules: 800 x 600 x 16 is missing, so 640 x 480 x 16
    EXPECT_EQ(a.bench, (TBenchCounts{100, 0, 0, 0}));
    EXPECT_EQ(a.benchlevels.benchres, 2);
    EXPECT_EQ(a.benchslot, 1);
    if (!hasGraphicsDialog(a)) GTEST_SKIP() << kNoDialogs;
    EXPECT_EQ(a.appoptions.fullscreen, 1);
}

TEST_F(FirstStart, NineShowsTheResultBox) {
    // Replaces the "/1" from SetUp, with which the result box stays away.
    SetCommandLine({"holdem", "/9"});
    RecordingApp& a = make({{800, 600, 32}});
    a.firstStartSequence();
    // An ASSERT, because boxes[0] below must exist. The 450 for A is 200 + 200 + 50: D 50 had
    // already raised B from 100 to 200 when A was estimated.
    ASSERT_EQ(boxes.size(), 1u);
    // A estimated from B + C + D, the memory unknown on the fake window
    EXPECT_EQ(boxes[0], a.exename + "|640x480x16:450\n\r800x600x32(shadow):200\n\r800x600x32:200\n\r"
                                    "800x600x32(shadowHIGH):50\n\rVideoMemory:0MB");
}

TEST(VideoMemory, TheDriverAnswersOnACurrentContextOnly) {
    // Has to run before TestGLContext is created, as it checks the answer without a context.
    EXPECT_EQ(VideoMemoryMB(), 0);  // no context yet
    TestGLContext gl;
    if (!gl.ok()) GTEST_SKIP() << gl.error();
    const int mb = VideoMemoryMB();
    // 0 is allowed here, since a driver need not tell its memory; only llvmpipe must give a
    // positive size.
    EXPECT_GE(mb, 0);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Mesa offers GLX_MESA_query_renderer on every renderer, llvmpipe included
    if (renderer != nullptr && std::string(renderer).find("llvmpipe") != std::string::npos) {
        EXPECT_GT(mb, 0);
    }
    // For information only. The "?" stands in for a null renderer, which %s must not be given.
    std::printf("video memory of %s: %d MB\n", renderer ? renderer : "?", mb);
}
