// Message boxes: line count, geometry, answers through scripted frame passes, nesting.
#include <gtest/gtest.h>

#include <deque>

#include "dialog_test_util.h"

namespace hlc {
namespace {

using testing::makeApp;

// The tests call msgbox on the test thread and answer it from inside its own wait loop. The
// fixture hooks onCommand, whose code -2 comes once per modal frame pass, and runs one queued step
// per pass: a click, a state change or a check. Steps must be queued before msgbox is called,
// because it returns only when the box has closed. The line count, the geometry and the custom and
// error dialogs are checked on values and dialog records, without a script.
TEST(MsgBoxLines, Table) {
    // The result counts the lines beyond the first. At width 77, 72 characters still fit, so 72
    // give 0 and 73 give 1; a carriage return adds one more, even at the very end of the text.
    const int w = 77, n = w - 5;
    struct {
        std::string text;
        int lines;
    } cases[] = {{std::string(static_cast<std::size_t>(n), 'a'), 0},
                 {std::string(static_cast<std::size_t>(n) + 1, 'a'), 1},
                 {"abc\rdef", 1},
                 {std::string(static_cast<std::size_t>(n) + 1, 'a') + "\r", 2},
                 {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(THLCApplication::msgboxLines(c.text, w), c.lines) << c.text.size();
}

// Each modal frame pass takes the next scripted action.
class MsgBox : public ::testing::Test {
protected:
    void SetUp() override {
        app = makeApp();
        app->onCommand = [this](int code, int) {
            if (code != -2) return;
            ++passes;
            if (script.empty()) return;
            // The step is copied and removed before it runs, because it may open a nested box
            // whose passes take from the same queue. Left at the front, it would be run again by
            // the inner box.
            auto step = script.front();
            script.pop_front();
            step();
        };
    }
    void click(int element) {
        script.push_back([this, element] { app->msgboxClick(element); });
    }
    std::unique_ptr<THLCApplication> app;
    std::deque<std::function<void()>> script;
    int passes = 0;
};

// The return value names the button: 1 for OK, 6 for yes, 7 for no. The app is shared by all the
// boxes here, so captions carry over from one call to the next.
TEST_F(MsgBox, AnswersOfTheButtons) {
    click(app->bMsgBox);
    EXPECT_EQ(app->msgbox("Hallo", "Titel", 0), 1);
    EXPECT_EQ(app->ReadCaption(app->diMsgBox, app->bMsgBox), "!OK");
    EXPECT_EQ(app->ReadCaption(app->diMsgBox, 1), "Titel");
    // An empty step lets one pass go by without an answer, so the box has to keep waiting. That
    // makes 3 passes: one for the first box and two for this one.
    script.push_back([] {});
    click(app->bMsgYes);
    EXPECT_EQ(app->msgbox("Weiter?", "", 4), 6);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(app->ReadCaption(app->diMsgBox, 1), "Titel");  // an empty title keeps the last
    EXPECT_FALSE(app->elem(app->diMsgBox, app->bMsgBox).visible);
    click(app->bMsgNo);
    EXPECT_EQ(app->msgbox("Weiter?", "", 4), 7);
    EXPECT_FALSE(app->dlg(app->diMsgBox).visible);
    click(app->bMsgBox);
    app->msgbox("x", "", 0, "!Weiter");
    EXPECT_EQ(app->ReadCaption(app->diMsgBox, app->bMsgBox), "!Weiter");
}

TEST_F(MsgBox, GeometryByKindAndLines) {
    click(app->bMsgBox);
    app->msgbox("kurz", "", 0);
    // The reference stays bound to the one message box record, so the second msgbox call below
    // changes what d shows.
    const THLCDialog& d = app->dlg(app->diMsgBox);
    EXPECT_EQ(std::vector<int>({d.height, d.y, d.el(app->bMsgBox).y, d.x}), std::vector<int>({165, 230, 115, 100}));
    click(app->bMsgBox);
    // The text has one line break, so it is the case of one extra line. The button sits 38 above
    // the bottom edge (157 - 119), against 50 in the first box (165 - 115).
    app->msgbox("a\rb", "", 1, "", 1);
    EXPECT_EQ(std::vector<int>({d.height, d.y, d.el(app->bMsgNo).y, d.x, d.el(app->eMsgText).y}),
              std::vector<int>({157, 439, 119, 160, 50}));
}

// The first box leaves a 6 behind. The later boxes end without a button and must return 0; asking
// the same question again makes a leftover yes show up.
TEST_F(MsgBox, ABoxClosedWithoutAButtonHasNoOldAnswer) {
    click(app->bMsgYes);
    ASSERT_EQ(app->msgbox("Soll die Liste wirklich gelöscht werden?", "", 4), 6);
    script.push_back([this] { app->msgboxClick(app->eMsgText); });  // a click on the text
    EXPECT_EQ(app->msgbox("Soll die Liste wirklich gelöscht werden?", "", 4), 0);
    script.push_back([this] { app->dowait = false; });
    EXPECT_EQ(app->msgbox("Noch einmal?", "", 4), 0);
}

TEST_F(MsgBox, ClosingEndsTheWait) {
    // State 3 ends the wait loop after the current pass, with no click and no change to dowait,
    // and the answer is 0.
    script.push_back([this] { app->state = 3; });
    EXPECT_EQ(app->msgbox("x", "", 0), 0);
    EXPECT_EQ(passes, 1);
}

TEST_F(MsgBox, AnInnerBoxDoesNotAnswerTheOuterOne) {
    int inner = -1;
    script.push_back([this, &inner] {
        // Pushed to the front so that the inner box takes it first. At the back it would come
        // after the outer box's check and its no click, and the inner box would use those up.
        script.push_front([this] { app->msgboxClick(app->bMsgYes); });
        inner = app->msgbox("Innen?", "", 4);
    });
    // Runs in the outer box's next pass. Both boxes use the same dialog record, so the outer text
    // and visibility must be back once the inner box has closed.
    script.push_back([this] {
        EXPECT_EQ(app->ReadCaption(app->diMsgBox, app->eMsgText), "Aussen?");
        EXPECT_TRUE(app->dlg(app->diMsgBox).visible);
    });
    click(app->bMsgNo);
    EXPECT_EQ(app->msgbox("Aussen?", "", 4), 7);
    EXPECT_EQ(inner, 6);
    EXPECT_FALSE(app->dowait);
}

TEST_F(MsgBox, NonModalKeepsTheActiveDialog) {
    int before = app->active;
    script.push_back([this, before] { EXPECT_EQ(app->active, before); });
    click(app->bMsgBox);
    // The last argument leaves the active dialog alone, yet the call still waits for the click and
    // returns its answer.
    EXPECT_EQ(app->msgbox("nebenbei", "", 0, "", 0, true), 1);
    EXPECT_EQ(app->active, before);
    EXPECT_EQ(app->dlg(app->diMsgBox).caller, -1);
}

TEST_F(MsgBox, CustomBoxAndErrorDialogGeometry) {
    int d = app->CreateCapDialog(1, "Eigen");
    int t = app->CreateCustomObject(ekLabel, 20, 60, "", 30, 2, 0.0, 1.0);
    int b = app->CreateObject(ekButton, 200, "!OK", 140);
    // The label is 30 wide, so by the width less 5 rule 26 characters are one too many for a line.
    // The numbers match the one-extra-line box above. The call returns 0 without any scripted pass
    // and leaves the dialog active.
    EXPECT_EQ(app->custommsgbox(d, t, std::string(26, 'x')), 0);
    EXPECT_EQ(std::vector<int>({app->dlg(d).height, app->dlg(d).y, app->elem(d, b).y, app->dlg(d).x}),
              std::vector<int>({157, 439, 119, 160}));
    EXPECT_EQ(app->active, d);
    app->showme(std::string(94, 'e'), "Oops");
    const THLCDialog& e = app->dlg(app->diError);
    EXPECT_EQ(std::vector<int>({e.height, e.y, e.el(app->bErrorOk).y}), std::vector<int>({184, 208, 139}));
    EXPECT_EQ(app->ReadCaption(app->diError, 1), "Oops");
    EXPECT_EQ(app->active, app->diError);
}

}  // namespace
}  // namespace hlc
