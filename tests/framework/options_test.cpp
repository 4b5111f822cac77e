// Framework options: colour texts, the copy from the option dialogs, the apply button,
// the window clamp and the option files.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "box_catcher.h"
#include "dialog_test_util.h"
#include "platform/files.h"
#include "tests/common/temp_folder.h"

namespace hlc {
namespace {

using testing::makeApp;

// The option tests set dialog controls, call HLCOptionFromDialog and read the resulting options
// and the state of the apply button. Argument 0 copies and compares; argument 1 also records the
// values as applied, which later calls compare against. Colour parsing and the window clamp are
// checked as plain tables. The file tests save and reload through a real folder, then make writing
// fail, once with a folder in the file's place and once with a file size limit in a child process.
TEST(ParseColour, Table) {
    struct {
        const char* text;
        THLCColour want;
    } cases[] = {{"99999999", {1, 1, 1, 1}},
                 {"00354570", {0, 35 / 99.0f, 45 / 99.0f, 70 / 99.0f}},
                 {"5", {50 / 99.0f, 0, 0, 0}},
                 {"0000009912", {0, 0, 0, 1}}};
    for (const auto& c : cases) {
        THLCColour got = ParseColour(c.text);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[static_cast<std::size_t>(i)], c.want[static_cast<std::size_t>(i)]) << c.text;
    }
    // Anything but digits throws, a minus sign included, so a channel cannot become negative.
    EXPECT_THROW(ParseColour("00ab4570"), EConvertError);
    EXPECT_THROW(ParseColour("-1"), EConvertError);
}

class OptionCopy : public ::testing::Test {
protected:
    void SetUp() override {
        app = makeApp();
        s = app->appoptions.diSettings;
        g = app->appoptions.di_hlcgrafik;
        // The order matters: the call with 1 records the applied values, and only the call with 0
        // after it compares against them and turns the button off. The tests rely on that disabled
        // start.
        app->HLCOptionFromDialog(1);
        app->HLCOptionFromDialog(0);  // the button compares before it records the applied values
    }
    THLCOptions& o() { return app->appoptions; }
    bool applyEnabled() { return app->isEnabled(g, o().bJetztAendern); }
    std::unique_ptr<THLCApplication> app;
    int s = 0, g = 0;
};

TEST_F(OptionCopy, GlyphSpacingEffectsVolumesAndDetail) {
    // The text is a percentage with a floor of 100: "150" gives 1.5, while "95" gives 1.0 and not
    // 0.95.
    for (auto [text, want] : {std::pair{"100", 1.0f}, {"150", 1.5f}, {"95", 1.0f}}) {
        app->SetCaption(s, o().eSpacing, text);
        app->HLCOptionFromDialog(0);
        EXPECT_FLOAT_EQ(o().glyphspacing, want) << text;
    }
    app->SetTopIndex(s, o().chGL16Bit, 2);  // depth test off: the chooser decides
    // The four entries are the on/off pairs of shadows and reflection: 1 none, 2 reflection, 3
    // shadows, 4 both.
    for (auto [v, sh, re] : {std::tuple{1, 0, 0}, {2, 0, 1}, {3, 1, 0}, {4, 1, 1}}) {
        app->SetTopIndex(g, o().chEffects, v);
        app->HLCOptionFromDialog(0);
        EXPECT_EQ(std::pair(int(o().shadows), int(o().reflection)), std::pair(sh, re)) << v;
    }
    // The chooser runs against the stored volume. Both tested ends fit 7 minus the entry: 1 gives
    // 6 and 6 gives 1.
    for (auto [top, vol] : {std::pair{1, 6}, {6, 1}}) {
        app->SetTopIndex(g, o().chMusicVol, top);
        app->HLCOptionFromDialog(0);
        EXPECT_EQ(o().musicvol, vol) << top;
    }
    // Entries count from 1, so a top index of 0 is raised to 1.
    app->SetTopIndex(g, o().chTDetail, 0);
    app->HLCOptionFromDialog(0);
    EXPECT_EQ(o().tdetail, 1);
    // Two flags hold three levels: entry 1 sets both, entry 2 only effectsnothigh, entry 3
    // neither.
    for (auto [w, low, nothigh] : {std::tuple{1, 1, 1}, {2, 0, 1}, {3, 0, 0}}) {
        app->SetTopIndex(g, o().chEffDetail, w);
        app->HLCOptionFromDialog(0);
        EXPECT_EQ(std::pair(int(o().effectslow), int(o().effectsnothigh)), std::pair(low, nothigh)) << w;
    }
}

// One unreadable colour rejects the text settings as a group. The valid font and turn value go
// back to built-in values as well, and no exception leaves the copy.
TEST_F(OptionCopy, ColoursFontTurnValuesAndTheFallback) {
    app->SetCaption(s, o().eBorderOben, "99000099");
    app->SetCaption(s, o().eFont, std::string(40, 'F'));
    app->SetCaption(s, o().eTurn[2], "300");
    app->HLCOptionFromDialog(0);
    EXPECT_FLOAT_EQ(o().borderoben[0], 1.0f);
    EXPECT_FLOAT_EQ(o().borderoben[1], 0.0f);
    EXPECT_EQ(o().font, std::string(40, 'F'));
    EXPECT_EQ(o().turnvalues[2], 300);
    app->SetCaption(s, o().eFontColour, "99zz9999");
    app->HLCOptionFromDialog(0);
    EXPECT_EQ(o().fontcolour, (THLCColour{1, 1, 1, 1}));
    EXPECT_EQ(o().font, "Arial");
    // The built-in values are not the dialog's start captions: this channel falls back to 50/99
    // where the caption "00354570" holds 45, and turn value 2 falls back to 250 where the input
    // starts at "200".
    EXPECT_FLOAT_EQ(o().borderoben[2], 50 / 99.0f);
    EXPECT_EQ(o().turnvalues[2], 250);
    EXPECT_EQ(o().folder, "data\\halcyn");
}

TEST_F(OptionCopy, TheApplyButtonFollowsRealChanges) {
    EXPECT_FALSE(applyEnabled());
    int music = app->ReadTopIndex(g, o().chMusic);
    app->SetTopIndex(g, o().chMusic, music + 1);
    app->HLCOptionFromDialog(0);
    EXPECT_TRUE(applyEnabled());
    app->SetTopIndex(g, o().chMusic, music);
    app->HLCOptionFromDialog(0);
    EXPECT_FALSE(applyEnabled());
    // The call with 1 makes music + 1 the applied value, so going back to the first entry now
    // counts as a change.
    app->SetTopIndex(g, o().chMusic, music + 1);
    app->HLCOptionFromDialog(1);
    app->SetTopIndex(g, o().chMusic, music);
    app->HLCOptionFromDialog(0);
    EXPECT_TRUE(applyEnabled());
    app->HLCOptionFromDialog(1);
    // texture detail 3 at window size 0 and 1 at size 1 give the same graphics key
    app->SetTopIndex(g, o().chTDetail, 3);
    app->SetSelIndex(g, o().lbWindow, 0);
    app->HLCOptionFromDialog(1);
    app->SetTopIndex(g, o().chTDetail, 1);
    app->SetSelIndex(g, o().lbWindow, 1);
    app->HLCOptionFromDialog(0);
    // With equal keys, comparing graphkey alone would miss this change. The button must also
    // follow the single settings behind the key.
    EXPECT_EQ(o().graphkey, o().graphkeyapplied);
    EXPECT_TRUE(applyEnabled());
}

TEST_F(OptionCopy, AWindowSizeOtherThanTheSavedOneEnablesApply) {
    // AddString takes no dialog, so the target dialog has to be chosen first.
    app->SetCreateIn(g);
    app->AddString(o().lbWindow, "800 x 600", 0);
    // Lines count from 1, so Stringscount is the index of the line just added.
    app->SetSelIndex(g, o().lbWindow, app->elem(g, o().lbWindow).Stringscount);
    app->HLCOptionFromDialog(1);
    app->HLCOptionFromDialog(0);
    EXPECT_TRUE(applyEnabled());  // nothing changed, but the saved width is 640
    // Setting the saved width is enough to turn the button off; no control changes between the two
    // copies.
    o().winwidth = 800;
    app->HLCOptionFromDialog(0);
    EXPECT_FALSE(applyEnabled());
}

// The size is cut to the 1024 x 768 screen first, then the corner is moved so that the whole
// window fits. For 800 x 600 at 500, 400 the corner becomes 1024 - 800 = 224 and 768 - 600 = 168.
TEST(WindowClamp, Table) {
    struct {
        TWindowGeometry saved;
        TWindowGeometry want;
    } cases[] = {{{640, 480, 0, 0}, {640, 480, 0, 0}},
                 {{640, 480, -20, -5}, {640, 480, 0, 0}},
                 {{800, 600, 500, 400}, {800, 600, 224, 168}},
                 // higher or wider than the screen: the screen's size, its corner on the screen
                 {{1024, 900, 0, 0}, {1024, 768, 0, 0}},
                 {{1024, 900, 300, 200}, {1024, 768, 0, 0}},
                 {{1600, 600, 100, 0}, {1024, 600, 0, 0}}};
    for (const auto& c : cases) EXPECT_EQ(clampWindowToScreen(c.saved, 1024, 768), c.want);
}

TEST(OptionFiles, FolderRuleAndRoundTrip) {
    namespace fs = std::filesystem;
    const std::string dir = std::string(HOLDEM_BUILD_DIR) + "/test_option_files";
    // Files left by an earlier run would change which folder optionFile picks.
    fs::remove_all(dir);
    fs::create_directories(dir + "/data/settings");
    auto app = makeApp();
    app->workdir = dir;
    const THLCOptions& o = app->appoptions;
    // An existing data/settings folder does not draw the files in; they stay in the working
    // folder.
    EXPECT_EQ(app->optionFile("hlcgraph.dco"), dir + "/hlcgraph.dco");
    // The values are set on the controls alone, with no HLCOptionFromDialog call here, so the save
    // has to pick them up from the dialog.
    app->SetBoolean(o.di_hlcgrafik, o.cbVollbild, true);
    app->SetTopIndex(o.di_hlcgrafik, o.chGDetail, 5);
    app->SaveFrameworkOptions();
    EXPECT_TRUE(FileExists(dir + "/hlcopt.dco"));
    auto again = makeApp();
    again->workdir = dir;
    again->loadcompletely();
    EXPECT_TRUE(again->appoptions.fullscreen);
    EXPECT_EQ(again->appoptions.gdetail, 5);
    EXPECT_EQ(again->markerCaption(), "data\\halcyn\\");  // not the first-start marker
    fs::create_directories(dir + "/data/halcyn");
    fs::rename(dir + "/hlcopt.dco", dir + "/data/halcyn/hlcopt.dco");
    // The same object answers differently after the move, so the folder is worked out on each call
    // and not kept from loading.
    EXPECT_EQ(again->optionFile("hlcgraph.dco"), dir + "/data/halcyn/hlcgraph.dco");
}

// Option files that cannot be written are told in a box when it happens; the other file
// is still written, and the log gets the line.
TEST(OptionFiles, AFailedSaveShowsABox) {
    TempFolder folder;
    // Locals are destroyed in reverse order, so the catcher and the folder declared above app
    // outlive it.
    BoxCatcher boxes;  // also for the save at the end of the application
    auto app = makeApp();
    app->workdir = folder.path;
    std::filesystem::create_directories(folder / "hlcopt.dco");  // a folder where the file goes
    app->state = 2;                                               // the program runs
    app->SaveFrameworkOptions();
    // An assertion that stops the test, because the next lines index the first box. One failed
    // file gives exactly one box.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].find("Die Einstellungen konnten nicht gespeichert werden."), std::string::npos);
    EXPECT_NE(boxes.boxes[0].find(folder / "hlcopt.dco"), std::string::npos);
    // The box names only the file that failed.
    EXPECT_EQ(boxes.boxes[0].find("hlcgraph"), std::string::npos);
    EXPECT_TRUE(FileExists(folder / "hlcgraph.dco"));
    EXPECT_NE(ReadTextFile(folder / "errors.txt").value_or("").find("hlcopt.dco"), std::string::npos);
}

// On a full disk (file writes stopped by a limit of 0 bytes, in a child process): the box,
// and neither option files nor an empty errors.txt left behind.
[[noreturn]] void saveOnAFullDisk(const std::string& dir) {
    BoxCatcher boxes;
    auto app = makeApp();
    app->workdir = dir;
    app->state = 2;
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, the
    // write fails with an error that the save code can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // A limit of 0 still allows files to be created, just not filled, so the empty folder checked
    // below means that no empty file stays behind.
    rlimit r{0, 0};
    setrlimit(RLIMIT_FSIZE, &r);
    app->SaveFrameworkOptions();
    // The count is tested first, so boxes[0] is read only when it exists. Both files fail here,
    // yet there is a single box.
    const bool ok = boxes.boxes.size() == 1 && boxes.boxes[0].find("hlcgraph.dco") != std::string::npos &&
                    std::filesystem::is_empty(dir);
    // _exit skips the destructors, so the application does not save a second time at its end. The
    // exit code carries the result to the parent.
    _exit(ok ? 0 : 1);
}

TEST(OptionFiles, AFullDiskShowsABoxAndLeavesNoEmptyLog) {
    // The threadsafe style starts the test binary again for the child. The limit and the ignored
    // signal stay in that process, and later tests can still write files.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    EXPECT_EXIT(saveOnAFullDisk(folder.path), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

}  // namespace
}  // namespace hlc
