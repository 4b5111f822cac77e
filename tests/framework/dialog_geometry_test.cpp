// Raw dialog records with far-out geometry: the reader refuses positions and sizes beyond
// its bounds, and whatever it accepts the hit test handles without raising.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "../common/temp_folder.h"
#include "framework/dialog_image.h"
#include "input_test_util.h"
#include "platform/files.h"

namespace hlc {
namespace {

using testing::InputApp;

// The record through the program's own reader: "" when it replaced the panel, else why not.
std::string load(InputApp& app, int panel, const THLCDialog& record) {
    TempFolder tmp;
    const std::string file = tmp / "panel_pok";
    if (!WriteWholeFile(file, dialogImage(record))) return "not written";
    try {
        app.LoadExactlyFromFile(panel, file);
        return "";
    } catch (const EDialogFileError& e) {
        // The reason is handed back as text so that a test can print why a record was refused.
        return e.what();
    }
}

// A shown panel with an element of each kind the pointer drives.
struct Panel {
    int d;
    // The elements created by hand first, then those that came along with them.
    std::vector<int> ids;
};

Panel makePanel(InputApp& app) {
    Panel p{app.dialog(100, 100, 600, 400), {}};
    auto add = [&](int id) { p.ids.push_back(id); };
    add(app.CreateObject(ekButton, 10, "OK", 10));
    add(app.CreateCustomObject(ekHScroll, 10, 60, "", 200, 20, 0.0, 1.0));
    add(app.CreateCustomObject(ekVScroll, 250, 10, "", 20, 200, 0.0, 1.0));
    int list = app.CreateCustomObject(ekList, 300, 10, "Liste", 146, 160, 0.0, 1.0);
    for (const char* s : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}) app.AddString(list, s, 0);
    add(list);
    int chooser = app.CreateCustomObject(ekChooser, 10, 100, "HorList2", 150, 20, 0.02, 1.0);
    for (const char* s : {"eins", "zwei", "drei"}) app.AddString(chooser, s, 0);
    add(chooser);
    add(app.CreateCustomObject(ekEdit, 10, 150, "Name", 120, 20, 0.0, 1.0));
    add(app.CreateCustomObject(ekTextBox, 10, 200, "Box", 200, 100, 0.0, 1.0));
    // The style also sets the height: 200 + 30 x style puts the three at y 320, 350 and 440, so
    // they do not overlap.
    for (int style : {4, 5, 8}) add(app.CreateSpecialObject(ekSpecial, 400, 200 + 30 * style, 100, 25, style, "!S"));
    // Lists and choosers bring children of their own. Adding the ids not yet listed lets the
    // random test distort those too.
    for (int e = 1; e <= app.dlg(p.d).count; ++e)
        if (std::find(p.ids.begin(), p.ids.end(), e) == p.ids.end()) p.ids.push_back(e);
    return p;
}

// Polls over a grid (inside and far outside the window), presses, drags, releases and
// wheel steps of every size the window can deliver.
void drivePointer(InputApp& app) {
    // Ten by nine positions make 90 rounds of the sequence below. Neighbouring pairs such as 806
    // and 807 probe an edge from both sides.
    const int xs[] = {-5000, -1, 0, 5, 120, 260, 400, 806, 807, 5000};
    const int ys[] = {-5000, 0, 70, 110, 250, 390, 606, 607, 5000};
    for (int x : xs)
        for (int y : ys) {
            // The order matters: the poll places the pointer before the press, the next two move
            // it while the button is held, so a bar or thumb is dragged both ways, and the release
            // ends the drag before the wheel turns.
            app.poll(x, y);
            app.press();
            app.poll(x + 37, y + 23);
            app.poll(x - 300, y - 200);
            app.release();
            for (int delta : {120, -120, 1200, -24000, INT_MAX / 2, INT_MIN / 2}) app.wheel(delta);
        }
}

TEST(DialogGeometry, TheReportedPanelIsRefused) {
    InputApp app;
    Panel p = makePanel(app);
    // A copy, so the running panel keeps its good geometry and only the file holds the bad one.
    THLCDialog d = app.dlg(p.d);
    d.x = -20000;
    d.el(2).width = 100000;  // the horizontal bar
    EXPECT_NE(load(app, p.d, d), "");
}

struct FarOut {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*change)(THLCDialog&);
    bool accepted;
};

void PrintTo(const FarOut& c, std::ostream* os) { *os << c.what; }

class FarOutRecords : public ::testing::TestWithParam<FarOut> {};

// Each case changes a copy of a good panel, so a refusal can be put down to that change.
TEST_P(FarOutRecords, AreBoundedWhenRead) {
    InputApp app;
    Panel p = makePanel(app);
    THLCDialog d = app.dlg(p.d);
    GetParam().change(d);
    std::string why = load(app, p.d, d);
    // An empty text means the record replaced the panel; otherwise the reason is shown with the
    // failure.
    EXPECT_EQ(why.empty(), GetParam().accepted) << why;
}

// The bounds are -8192 and 8192 inclusive, for sizes as well as positions, so negative sizes pass
// too. They are tighter than a 16-bit field: 32767 fits the field and is still refused.
INSTANTIATE_TEST_SUITE_P(
    Table, FarOutRecords,
    ::testing::Values(
        FarOut{"panel at the bounds", [](THLCDialog& d) { d.x = -8192, d.y = 8192, d.width = -8192, d.height = 8192; }, true},
        FarOut{"element at the bounds",
               [](THLCDialog& d) { d.el(2).x = -8192, d.el(2).y = 8192, d.el(2).width = 8192, d.el(2).height = -8192; },
               true},
        FarOut{"panel x -8193", [](THLCDialog& d) { d.x = -8193; }, false},
        FarOut{"panel y 20000", [](THLCDialog& d) { d.y = 20000; }, false},
        FarOut{"panel width 32767", [](THLCDialog& d) { d.width = 32767; }, false},
        FarOut{"panel height -9000", [](THLCDialog& d) { d.height = -9000; }, false},
        FarOut{"element x -32768", [](THLCDialog& d) { d.el(1).x = -32768; }, false},
        FarOut{"element y 8193", [](THLCDialog& d) { d.el(1).y = 8193; }, false},
        FarOut{"bar width 100000", [](THLCDialog& d) { d.el(2).width = 100000; }, false},
        FarOut{"bar height INT_MIN", [](THLCDialog& d) { d.el(3).height = INT_MIN; }, false},
        FarOut{"thumb INT_MIN", [](THLCDialog& d) { d.el(2).dragvalue = INT_MIN; }, false},
        FarOut{"drag mark -32768", [](THLCDialog& d) { d.el(3).dragmark = -32768; }, false},
        FarOut{"bar offset 32767", [](THLCDialog& d) { d.el(3).viewchars = 32767; }, false},
        FarOut{"scale 1e30", [](THLCDialog& d) { d.el(10).scale = 1e30f; }, false}));

// Random records at the far ends of what the reader accepts go into the running program
// and meet the pointer; nothing may raise.
TEST(DialogGeometry, AcceptedRecordsNeverMakeTheHitTestRaise) {
    InputApp app;
    Panel p = makePanel(app);
    const THLCDialog base = app.dlg(p.d);
    // Values for the fields the reader limits, with both ends included.
    const int bounded[] = {-8192, -8191, -807, -400, -26, -1, 0, 1, 13, 26, 400, 807, 8191, 8192};
    // Values for fields that may hold any 16-bit number, such as the indexes and scrollmax. The
    // hit test has to cope with these itself.
    const int any16[] = {-32768, -32767, -8192, -1, 0, 1, 2, 807, 8192, 32766, 32767};
    const float scales[] = {-1000.0f, -1.0f, 0.0f, 0.02f, 1.3f, 1000.0f};
    // The fixed seed gives the same records on each run, so a round number from the trace is
    // enough to repeat a failure.
    std::mt19937 rng(19);
    auto pick = [&](const auto& from) { return from[rng() % std::size(from)]; };
    // The table's values fit 16 bits, so the cast loses nothing. Element sizes are wider fields
    // and take the value directly.
    auto b16 = [&] { return static_cast<std::int16_t>(pick(bounded)); };
    auto a16 = [&] { return static_cast<std::int16_t>(pick(any16)); };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Starts from the good panel again, so a round does not build on the distortions of the
        // one before.
        THLCDialog d = base;
        d.x = b16(), d.y = b16(), d.width = b16(), d.height = b16();
        for (int e : p.ids) {
            THLCElement& el = d.el(e);
            el.x = b16(), el.y = b16(), el.width = pick(bounded), el.height = pick(bounded);
            el.dragvalue = pick(bounded), el.dragmark = b16(), el.viewchars = b16();
            el.viewlines = a16(), el.TopIndex = a16(), el.SelIndex = a16(), el.scrollmax = a16();
            el.state = static_cast<std::int16_t>(rng() % 3);
            // Zero and negative scales are among the accepted values, so code that divides by the
            // scale is reached as well.
            el.scale = pick(scales);
        }
        // Stops the test if the record is refused: the previous panel would still be in place, and
        // driving the pointer over it would prove nothing about this one.
        ASSERT_EQ(load(app, p.d, d), "");
        app.info.windowmark = 10;  // menu entries take their widths from their captions
        EXPECT_NO_THROW(drivePointer(app));
    }
}

}  // namespace
}  // namespace hlc
