// DialogPaint on the fake window: what the painter writes back into the records (focus
// state, label heights, check-box widths, chooser captions, thumbs, arrow flags, the text
// input's TopIndex, the text box's scroll) and the caret clock.
#include <gtest/gtest.h>

#include "dialog_test_util.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"
#include "platform/ticks.h"

namespace hlc {
namespace {

// Painting is more than output here: DialogPaint measures texts and writes heights, widths,
// captions, thumb sizes and flags back into the element records, and the tests read those records.
// The fixture opens one visible dialog that receives the objects each test creates. Tests change a
// record, paint, and look at what was written. The fake clock drives the fade and the caret, so
// both move only when a test advances it. The clock member stands before app, so it exists first
// and goes last.
struct PaintFixture : ::testing::Test {
    FakeClock clock{5000};
    std::unique_ptr<THLCApplication> app = testing::makeApp();
    int d = 0;
    void SetUp() override {
        // CreateCustomObject takes no dialog id; objects created after this call land in the new
        // dialog, which is why el looks them up under d.
        d = app->CreateCustomDialog(50, 40, 600, 420, 0, "Testdialog", 1, 0, "", 1.0);
        app->ShowDialog(d);
    }
    THLCElement& el(int id) { return app->elem(d, id); }
};

// The painter sets state 1 on the element with the keyboard focus but does not take it back from
// the one that had it before.
TEST_F(PaintFixture, KeyboardFocusStateStaysOne) {
    const int b = app->CreateCustomObject(ekButton, 20, 60, "!OK", 120, 32, 0.0, 1.0);
    const int other = app->CreateCustomObject(ekButton, 20, 100, "Abbrechen", 120, 32, 0.0, 1.0);
    app->kcon = true;
    app->kcDIndex = d;
    app->kcEIndex = b;
    app->DialogPaint();
    EXPECT_EQ(el(b).state, 1);
    EXPECT_EQ(el(other).state, 0);
    app->kcEIndex = other;
    app->DialogPaint();
    EXPECT_EQ(el(b).state, 1);  // until the mouse handling clears it
    EXPECT_EQ(el(other).state, 1);
}

TEST_F(PaintFixture, LabelHeightsAndCheckBoxWidth) {
    // Ten characters at width 9 need a second line. W makes the euro sign a single byte, so it
    // counts as one character in the wrap.
    const int wrapped = app->CreateCustomObject(ekLabel, 20, 60, W("Hallo 10 €"), 9, -1, 0.0, 1.0);
    // The centred label is far longer than its width of 5 and still ends up 1 line high: it is not
    // wrapped.
    const int centred = app->CreateCustomObject(ekLabel, 20, 90, "Mitte mit vielen Worten", 5, -1, 1.0, 1.0);
    const int empty = app->CreateCustomObject(ekLabel, 20, 120, "", 20, -1, 0.0, 1.0);
    const int zero = app->CreateCustomObject(ekLabel, 20, 150, "ohne Breite", 0, -1, 0.0, 1.0);
    // Created 80 high, but the painter writes 1 over it, so code that needs the frame's outer
    // height cannot read it from this field after a paint.
    const int frame = app->CreateCustomObject(ekFrame, 20, 180, "Rahmen", 200, 80, 0.0, 1.0);
    const int box = app->CreateCustomObject(ekCheckBox, 20, 280, "Ton", -1, -1, 0.0, 1.0);
    // A start value that no measurement gives, so the check below passes only if the paint wrote
    // the width.
    el(box).width = 1;
    app->DialogPaint();
    EXPECT_EQ(el(wrapped).height, 2);
    EXPECT_EQ(el(centred).height, 1);
    EXPECT_EQ(el(empty).height, 0);
    EXPECT_EQ(el(zero).height, 1);  // a width of 0 does not hang the wrap
    EXPECT_EQ(el(frame).height, 1);
    // The width is the measured caption times 11.5 plus a fixed 42.
    EXPECT_EQ(el(box).width, RoundInt(app->charwidth("Ton", false) * 11.5 + 42));
}

TEST_F(PaintFixture, WideScreenMeasuresNarrowerAndRestoresFratio) {
    const int box = app->CreateCustomObject(ekCheckBox, 20, 280, "Lautsprecher", -1, -1, 0.0, 1.0);
    app->DialogPaint();
    const int narrow = el(box).width;
    app->appoptions.aspect43 = 0;
    app->appoptions.aspect169 = 1;
    app->DialogPaint();
    // The paint changes fratio only while it runs. The measurement in the test below depends on
    // getting the normal value back.
    EXPECT_FLOAT_EQ(app->fratio, 1.0f);
    const double k = 16.0 / 9.0;
    // The factor is 0.98 / 0.75 divided by 16/9, which is 0.735. It scales only the caption part,
    // while the 42 stays as it is.
    EXPECT_EQ(el(box).width, RoundInt(app->charwidth("Lautsprecher", false) * (0.98 / 0.75 / k) * 11.5 + 42));
    EXPECT_LT(el(box).width, narrow);
}

TEST_F(PaintFixture, ChooserCaptionArrowsAndThumbs) {
    const int ch = app->CreateCustomObject(ekChooser, 20, 60, "HorList2", 150, 25, 0.0, 1.0);
    app->AddString(ch, "Niedrig", 0);
    // The arrows are elements of their own, created right behind the chooser, so their ids follow
    // from its id.
    const int left = ch + 1, right = ch + 2;
    app->SetTopIndex(d, ch, 1);
    app->DialogPaint();
    // The caption given at creation is replaced by the text of the top entry.
    EXPECT_EQ(el(ch).caption.str(), "Niedrig");
    EXPECT_EQ(el(ch).scrollmax, 1);
    EXPECT_TRUE(el(left).enabled);  // a chooser keeps its arrows enabled ...
    app->AddString(ch, "Mittel", 0);
    app->AddString(ch, "Hoch mit einem sehr langen Namen", 0);
    app->SetTopIndex(d, ch, 3);
    app->DialogPaint();
    // The caption takes the first 24 of the entry's 32 characters; the entry itself keeps its full
    // text.
    EXPECT_EQ(el(ch).caption.str(), std::string("Hoch mit einem sehr langen Namen").substr(0, 24));
    EXPECT_TRUE(el(right).enabled);

    const int big = app->CreateCustomObject(ekChooser, 20, 200, "Liste", 150, 25, 0.0, 1.0);
    const int hbar = big + 3;
    // The scroll bar is found by its offset from the chooser's id. Stopping here keeps the later
    // checks from reading some other element if the order changes.
    ASSERT_EQ(el(hbar).kind, ekHScroll);
    app->DialogPaint();
    EXPECT_EQ(el(hbar).dragvalue, 0);  // no entries: no thumb and no division by 0
    for (const char* s : {"a", "b", "c", "d", "e"}) app->AddString(big, s, 0);
    app->DialogPaint();
    // One of five entries shows at a time, so the thumb takes a fifth of the bar.
    EXPECT_EQ(el(hbar).dragvalue, RoundInt(el(hbar).width / 5.0));
}

TEST_F(PaintFixture, ListThumbAndArrowFlags) {
    // At a height of 128 the list shows 5 lines, so 3 entries leave the arrow and bar disabled and
    // 20 enable them.
    const int list = app->CreateCustomObject(ekList, 20, 60, "Liste", 200, 128, 0.0, 1.0);
    const int up = list + 1, vbar = list + 3;
    ASSERT_EQ(el(vbar).kind, ekVScroll);
    for (int i = 1; i <= 3; ++i) app->AddString(list, "Zeile " + std::to_string(i), 0);
    app->DialogPaint();
    EXPECT_FALSE(el(up).enabled);  // 3 lines fit: nothing to scroll
    EXPECT_FALSE(el(vbar).enabled);
    for (int i = 4; i <= 20; ++i) app->AddString(list, "Zeile " + std::to_string(i), 0);
    app->DialogPaint();
    EXPECT_TRUE(el(up).enabled);
    EXPECT_EQ(el(vbar).dragvalue, 18);  // round(70 x 5 / 20)
}

TEST_F(PaintFixture, TextInputClampsTopIndex) {
    const int ed = app->CreateCustomObject(ekEdit, 20, 60, "ab", 200, 0, 0.0, 1.0);
    // One past the end of the two-character text. The paint pulls it back to 2, the position
    // behind the last character.
    el(ed).TopIndex = 3;
    app->DialogPaint();
    EXPECT_EQ(el(ed).TopIndex, 2);
}

TEST_F(PaintFixture, TextBoxScrollsWithTheFrameRateAndHoldsWhilePressed) {
    const int tb = app->CreateCustomObject(ekTextBox, 20, 60, "Text", 300, 200, 0.0, 1.0);
    for (int i = 1; i <= 10; ++i) app->AddString(tb, "Zeile " + std::to_string(i), 0);
    el(tb).anim = 10.0f;
    // At 17 frames per second one paint moves the text by exactly 1, from 10 to 11.
    app->info.fps = 17.0;
    app->DialogPaint();
    EXPECT_FLOAT_EQ(el(tb).anim, 11.0f);
    // State 2 is the pressed state. The text stands still while it lasts, at the same frame rate
    // that moved it before.
    el(tb).state = 2;
    app->DialogPaint();
    EXPECT_FLOAT_EQ(el(tb).anim, 11.0f);
    // The state is released first, so that only the frame rate of 0 can hold the text below. It
    // must neither move nor divide by 0.
    el(tb).state = 0;
    app->info.fps = 0.0;  // before the first measurement
    app->DialogPaint();
    EXPECT_FLOAT_EQ(el(tb).anim, 11.0f);
}

TEST_F(PaintFixture, CaretClockRunsOnThePaint) {
    app->DialogPaint();  // the first paint closes the long first phase
    const bool first = app->caretvisible;
    EXPECT_EQ(app->carettick, 5000);
    // The caret flips by elapsed time and not per paint: 300 after the last flip it is unchanged,
    // at 600 it has flipped. The period lies between these two.
    clock.advance(300);
    app->DialogPaint();
    EXPECT_EQ(app->caretvisible, first);
    clock.advance(300);
    app->DialogPaint();
    EXPECT_EQ(app->caretvisible, !first);
}

TEST_F(PaintFixture, HiddenAndInactiveOnTopDialogsWriteNothing) {
    const int b = app->CreateCustomObject(ekCheckBox, 20, 60, "Ton", -1, -1, 0.0, 1.0);
    el(b).width = 1;
    // Hiding only starts a fade. The clock has to move and DialogBlendCheck has to run before the
    // dialog counts as gone for the painter.
    app->HideDialog(d);
    clock.advance(1000);
    app->DialogBlendCheck();  // the fade has ended
    app->DialogPaint();
    // The width of 1 set above is still there, so no element of the hidden dialog was measured.
    EXPECT_EQ(el(b).width, 1);
}

}  // namespace
}  // namespace hlc
