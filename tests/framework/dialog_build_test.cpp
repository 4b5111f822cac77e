// Dialog construction: title rule, kind defaults, automatic children, limits.
#include <gtest/gtest.h>

#include "dialog_test_util.h"
#include "platform/ticks.h"

namespace hlc {
namespace {

struct TitleCase {
    const char* name;
    int firstOwnId;
};

// GoogleTest finds this by the argument's type and uses it to show the parameter. Without it the
// raw bytes of the struct would be printed, among them a pointer.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class TitleRule : public ::testing::TestWithParam<TitleCase> {};

// A name of at least two characters that does not start with # gets a title label as element 1, so
// the first element of one's own is 2. "h", "#" and the empty name make no title, and numbering
// starts at 1.
TEST_P(TitleRule, FirstOwnElementId) {
    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    int d = app.CreateCustomDialog(10, 10, 300, 200, 0, GetParam().name, 0, 0, "", 1.0);
    EXPECT_EQ(app.CreateObject(ekButton, 10, "b", 50), GetParam().firstOwnId) << GetParam().name;
    // Only names with a title have an element of the dialog's own making to look at; in the other
    // cases element 1 is the button.
    if (GetParam().firstOwnId == 2) {
        const THLCElement& t = app.elem(d, 1);
        EXPECT_EQ(t.kind, ekLabel);
        EXPECT_EQ(t.caption.str(), GetParam().name);
        EXPECT_EQ(t.width, 300);
        EXPECT_EQ(t.height, 32);
        EXPECT_EQ(t.TopIndex, 1);  // look flag: created with param exactly 1.0
        EXPECT_FLOAT_EQ(t.scale, 0.95f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TitleRule,
                         ::testing::Values(TitleCase{"", 1}, TitleCase{"h", 1},
                                           TitleCase{"#firstpanel", 1}, TitleCase{"#", 1},
                                           TitleCase{"Optionen", 2}, TitleCase{"hh", 2}));

TEST(DialogBuild, CapDialogPresetAndNewDialogState) {
    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    // Set before the dialog is created, because a new dialog takes its colour from here at that
    // moment.
    app.appoptions.borderoben = {0.1f, 0.2f, 0.3f, 0.4f};
    int d = app.CreateCapDialog(0, "x");
    const THLCDialog& r = app.dlg(d);
    EXPECT_EQ(app.createin, d);
    // Compared as one list, so a failure shows all four values together.
    EXPECT_EQ(std::vector<int>({r.x, r.y, r.width, r.height}), std::vector<int>({300, 80, 220, 410}));
    EXPECT_EQ(r.used, 1);
    EXPECT_EQ(r.visible, 0);
    EXPECT_EQ(r.caller, -1);
    EXPECT_EQ(r.ontop, 1);
    EXPECT_EQ(r.framed, 1);
    EXPECT_EQ(r.count, 1);  // the title
    EXPECT_FLOAT_EQ(r.colour[3], 0.4f);
    // Another preset number gives another place and width, and the empty caption makes no title,
    // so the count stays 0.
    int p = app.CreateCapDialog(7, "");
    EXPECT_EQ(std::vector<int>({app.dlg(p).x, app.dlg(p).width}), std::vector<int>({80, 640}));
    EXPECT_EQ(app.dlg(p).count, 0);
}

TEST(DialogBuild, ListChildrenGeometryAndVisibleLines) {
    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    int d = app.CreateDialog(1);
    // The arrows stand right of the list, 80 + 146 = 226, and keep 2 units from its ends: 260 + 2
    // = 262 above, and 393 + 25 = 418 = 420 - 2 below. The bar fills the space between them.
    int l = app.CreateCustomObject(ekList, 80, 260, "Auflösung", 146, 160, 0.0, 1.0);
    const THLCElement& list = app.elem(d, l);
    EXPECT_EQ(list.viewlines, 6);
    ASSERT_EQ(list.childcount, 3);
    struct Want {
        const char* caption;
        int kind, x, y, w, h, checked;
    } want[] = {{"Up", ekArrow, 226, 262, 25, 25, 0},
                {"Down", ekArrow, 226, 393, 25, 25, 1},
                {"UpDown", ekVScroll, 228, 288, 25, 102, 0}};
    for (int i = 0; i < 3; ++i) {
        // children counts from 1, hence the + 1. checked tells the two arrows apart: 0 for up, 1
        // for down.
        const THLCElement& c = app.elem(d, list.children[i + 1]);
        EXPECT_EQ(c.caption.str(), want[i].caption);
        EXPECT_EQ(c.kind, want[i].kind) << want[i].caption;
        EXPECT_EQ(std::vector<int>({c.x, c.y, c.width, c.height, c.checked}),
                  std::vector<int>({want[i].x, want[i].y, want[i].w, want[i].h, want[i].checked}))
            << want[i].caption;
        EXPECT_EQ(c.parent, l);
    }
    // The scale of 0.9 lowers the line height to 19, so the same height of 160 holds 160 / 19 = 8
    // lines.
    int small = app.CreateCustomObject(ekList, 80, 260, "klein", 146, 160, 0.0, 0.9);
    EXPECT_EQ(app.elem(d, small).lineheight, 19);
    EXPECT_EQ(app.elem(d, small).viewlines, 8);
}

TEST(DialogBuild, ChooserChildrenByCaption) {
    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    int d = app.CreateDialog(1);
    struct Want {
        const char* caption;
        int x, y, w, h;
    };
    auto check = [&](int chooser, std::vector<Want> want) {
        const THLCElement& ch = app.elem(d, chooser);
        // Inside the lambda this ASSERT leaves only the lambda, not the test, and it protects the
        // loop from reading children that do not exist.
        ASSERT_EQ(ch.childcount, static_cast<int>(want.size()));
        for (std::size_t i = 0; i < want.size(); ++i) {
            const THLCElement& c = app.elem(d, ch.children[static_cast<long>(i) + 1]);
            EXPECT_EQ(c.caption.str(), want[i].caption);
            EXPECT_EQ(std::vector<int>({c.x, c.y, c.width, c.height}),
                      std::vector<int>({want[i].x, want[i].y, want[i].w, want[i].h}))
                << want[i].caption;
        }
    };
    // The caption picks the parts: HorList2 has arrows and a text but no bar, with the text ending
    // at 155 + 121 = 276, where the right arrow starts.
    int h2 = app.CreateCustomObject(ekChooser, 120, 246, "HorList2", 150, 20, 0.02, 1.0);
    check(h2, {{"Left", 126, 246, 25, 25}, {"Right", 276, 246, 25, 25}, {"ListText", 155, 246, 121, 25}});
    EXPECT_EQ(app.elem(d, h2).viewlines, 1);
    EXPECT_EQ(app.elem(d, app.elem(d, h2).children[2]).checked, 1);
    // HorList3 has the text as its single child. Any code that reaches the arrows or the bar by
    // counting on from the chooser's id cannot be used with it.
    int h3 = app.CreateCustomObject(ekChooser, 100, 100, "HorList3", 150, 20, 0.0, 1.0);
    check(h3, {{"ListText", 132, 100, 127, 25}});
    // An ordinary caption brings all four children. The text stays at the chooser's own height of
    // 10, and the arrows and the bar go 28 below it.
    int full = app.CreateCustomObject(ekChooser, 100, 10, "Wahl", 150, 20, 0.0, 1.0);
    check(full, {{"Left", 106, 38, 25, 25},
                 {"Right", 256, 38, 25, 25},
                 {"LeftRight", 134, 38, 120, 24},
                 {"ListText", 136, 10, 120, 24}});
}

TEST(DialogBuild, KindDefaults) {
    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    // Half a unit per character replaces the real font, so the widths can be worked out by hand.
    // It has to be in place before an element that measures its caption is made.
    app.textwidthhook = [](const std::string& s) { return 0.5f * static_cast<float>(s.size()); };
    int d = app.CreateDialog(1);
    int edit = app.CreateCustomObject(ekEdit, 10, 10, "", 130, 1, 0.0, 1.0);
    const THLCElement& ed = app.elem(d, edit);
    EXPECT_EQ(ed.viewlines, 20);
    EXPECT_EQ(ed.maxlen, 20);
    EXPECT_EQ(ed.height, 26);
    EXPECT_EQ(ed.Ti, 1);
    EXPECT_EQ(ed.viewchars, 10);
    // The parameter before the last has a meaning per kind: an edit takes it as viewlines, with 0
    // giving 20, a button as shift, pages as Ti and a long list as its columns.
    EXPECT_EQ(app.elem(d, app.CreateCustomObject(ekEdit, 10, 10, "", 130, 0, 8.0, 1.0)).viewlines, 8);
    // a check box's width follows its caption: 4 characters measure 2.0
    int cb = app.CreateCustomObject(ekCheckBox, 10, 50, "Feld", 999, -1, 0.0, 1.0);
    EXPECT_EQ(app.elem(d, cb).width, 65);  // round(2.0 x 11.5 + 42)
    EXPECT_EQ(app.elem(d, cb).height, 26);
    const THLCElement& b = app.elem(d, app.CreateObject(ekButton, 1, "b", 1));
    EXPECT_EQ(std::vector<int>({b.width, b.height}), std::vector<int>({140, 36}));
    EXPECT_FLOAT_EQ(b.shift, 0.05f);
    EXPECT_FLOAT_EQ(app.elem(d, app.CreateCustomObject(ekButton, 1, 1, "b", -1, -1, -1.0, 1.0)).shift, 0.0f);
    // Changed only here, so the elements before it were made with the ratio the app starts with
    // and the ones after it with 2.
    app.fratio = 2.0f;
    const THLCElement& lab = app.elem(d, app.CreateObject(ekLabel, 1, "l", 1));
    EXPECT_EQ(std::vector<int>({lab.width, lab.height, lab.lineheight}), std::vector<int>({29, 17, 0}));
    const THLCElement& pg = app.elem(d, app.CreateCustomObject(ekPages, 1, 1, "p", -1, -1, 220.0, 1.0));
    EXPECT_EQ(std::vector<int>({pg.width, pg.height, pg.viewlines, pg.Ti, pg.TopIndex}),
              std::vector<int>({100, 100, 2, 220, 0}));
    const THLCElement& ll = app.elem(d, app.CreateCustomObject(ekLongList, 1, 1, "ll", -1, -1, 3.0, 1.0));
    EXPECT_EQ(std::vector<int>({ll.width, ll.height, ll.columns, ll.linecap}),
              std::vector<int>({200, 128, 3, 2000}));
    EXPECT_FLOAT_EQ(ll.anim, -100.0f);
}

TEST(DialogBuild, The126thElementAndThe81stChildAreRangeErrors) {
    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    int d = app.CreateDialog(1);
    // 125 elements fill the dialog, as CreateDialog adds no title. Both ways of creating one have
    // to refuse the next, and the count must not move when they do.
    for (int i = 1; i <= 125; ++i) app.CreateObject(ekLabel, 0, "", 0);
    EXPECT_THROW(app.CreateObject(ekLabel, 0, "", 0), ERangeError);
    EXPECT_THROW(app.CreateSpecialObject(ekSpecial, 0, 0, 1, 1, 0, ""), ERangeError);
    EXPECT_EQ(app.dlg(d).count, 125);  // the dialog keeps what was made
    // Elements 2 to 81 are 80 children, the most one parent can hold. The refused one must leave
    // the count at 80, or later loops over the children would run past the end.
    for (int i = 2; i <= 81; ++i) app.AddChild(1, i);
    EXPECT_EQ(app.elem(d, 1).childcount, 80);
    EXPECT_THROW(app.AddChild(1, 82), ERangeError);
    EXPECT_EQ(app.elem(d, 1).childcount, 80);
    // Parent 2 has nothing attached yet, so it is the id 126, beyond the last element, that raises
    // the error.
    EXPECT_THROW(app.AddBaby(2, 126), ERangeError);
}

TEST(DialogBuild, SetNewDialogMovesElementsByTheScale) {
    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    int d = app.CreateCapDialog(1, "Titel");
    int b = app.CreateObject(ekButton, 10, "b", 100);
    // Without a picture nothing moves, so the second call starts from the untouched places and its
    // shift from 100 to 110 is not a sum of two calls.
    app.SetNewDialog(d, 5, "", 1.8, 0);
    EXPECT_EQ(app.dlg(d).style, 5);
    EXPECT_EQ(app.elem(d, b).y, 100);  // no picture: only the style
    app.SetNewDialog(d, 5, "menu.jpg", 1.8, 0);
    EXPECT_EQ(app.elem(d, 1).y, 15);
    EXPECT_EQ(app.elem(d, b).y, 110);
    EXPECT_FLOAT_EQ(app.elem(d, 1).scale, 1.8f);
    EXPECT_EQ(app.dlg(d).framed, 0);
}

TEST(DialogBuild, SpecialObjectsHaveNoTextSlotsAndFadeInOnFirstShow) {
    // Declared before the app, so the app runs on the fake time for its whole life and the fade
    // does not depend on the speed of the machine.
    FakeClock clock;
    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    int d = app.CreateDialog(1);
    // The style decides whether the width counts: styles 3 and 12 get 22 in spite of the 80 passed
    // in, while style 2 keeps its 80 and gets a Ti of -1.
    int s = app.CreateSpecialObject(ekSpecial, 5, 5, 80, 30, 3, "x");
    int t = app.CreateSpecialObject(ekSpecial, 5, 5, 80, 30, 2, "x");
    int i = app.CreateSpecialObject(ekSpecial, 5, 5, 80, 30, 12, "3");
    EXPECT_EQ(app.elem(d, s).conpointer, 0);
    EXPECT_EQ(std::vector<int>({app.elem(d, s).width, app.elem(d, t).width, app.elem(d, t).Ti,
                                app.elem(d, i).width}),
              std::vector<int>({22, 80, -1, 22}));
    // A conpointer of 0 means no text slots, so reading a line gives the error text rather than
    // another element's line.
    EXPECT_EQ(app.ReadElementLine(d, s, 0), kSconError);
    EXPECT_FLOAT_EQ(app.elem(d, s).fade.alpha, 0.0f);
    app.ShowDialog(d);
    // Two passes are needed: this one runs at the moment of showing, and the one after 175 more on
    // the clock finds the fade half done.
    app.DialogBlendCheck();
    clock.advance(175);
    app.DialogBlendCheck();
    EXPECT_NEAR(app.elem(d, s).fade.alpha, 0.5f, 1e-6);
    // a long caption reserves slots on demand
    app.SetCaption(d, s, std::string(30, 'z'));
    EXPECT_EQ(app.ReadCaption(d, s), std::string(30, 'z'));
}

TEST(DialogBuild, StyleEightButtonWidthFollowsItsCaption) {
    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    app.textwidthhook = [](const std::string& s) { return 1.0f * static_cast<float>(s.size()); };
    int d = app.CreateDialog(1);
    // The numbers 45, 40, 20 and 5 end up in viewchars, viewlines, SelIndex and TopIndex. The
    // second of them also moves the button left, 275 - 40 - 15 = 220.
    int b = app.CreateCustomSpecialObject(ekSpecial, 275, 135, 140, 40, 8, "!OK", "", 45, 40, 20, 5, 1.3);
    const THLCElement& e = app.elem(d, b);
    EXPECT_EQ(e.x, 275 - 40 - 15);
    EXPECT_EQ(e.width, 140);
    EXPECT_EQ(std::vector<int>({e.viewchars, e.viewlines, e.SelIndex, e.TopIndex, e.style}),
              std::vector<int>({45, 40, 20, 5, 8}));
    // The width is worked out again with each new caption. For the short "!OK" the same sum stays
    // below 140, and the width remained at the 140 passed in.
    app.SetCaption(d, b, "Grafikoptionen");  // round(14 x 11.5 x 1.3 + 83) = 292
    EXPECT_EQ(app.elem(d, b).width, 292);
    // Style 9 reads the first of the four numbers as hundredths of shift, so 30 becomes 0.3.
    int s9 = app.CreateCustomSpecialObject(ekSpecial, 0, 0, 10, 10, 9, "", "", 30, 0, 0, 0, 1.0);
    EXPECT_FLOAT_EQ(app.elem(d, s9).shift, 0.3f);
}

TEST(DialogBuild, PaintCallsLiveBesideTheRecord) {
    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    int d = app.CreateDialog(1);
    int c = app.CreateObject(ekCustom, 0, "", 0);
    EXPECT_EQ(app.paintcall(d, c), nullptr);
    int got = 0;
    // Both ids are packed into one number, so a call with the dialog and the element swapped or
    // missing gives a different result.
    app.SetPaintCall(d, c, [&](int dd, int ee, int, int) { got = dd * 1000 + ee; });
    // An ASSERT, because the next line calls through the pointer, and before SetPaintCall it was
    // null.
    ASSERT_NE(app.paintcall(d, c), nullptr);
    (*app.paintcall(d, c))(d, c, 0, 0);
    EXPECT_EQ(got, d * 1000 + c);
    // The bytes reserved in the record stay zero: the function is kept outside it, so copying or
    // clearing a record does not touch a callable object.
    for (std::uint8_t b : app.elem(d, c).paintcall) EXPECT_EQ(b, 0);
}

}  // namespace
}  // namespace hlc
