// Element properties, list lines, child trees, the caller chain and the fades.
#include <gtest/gtest.h>

#include "dialog_test_util.h"
#include "framework/paint_layout.h"
#include "platform/ticks.h"
#include "tests/common/temp_folder.h"

namespace hlc {
namespace {

using testing::errorText;
using testing::makeApp;

TEST(Captions, LongCaptionsAreChunkedUpTo1020Characters) {
    auto app = makeApp();
    int d = app->CreateDialog(1);
    int e = app->CreateObject(ekLabel, 0, "", 0);
    std::string text;
    // 255 is not a multiple of 26, so the chunks begin with different letters and a swapped or
    // repeated chunk is noticed.
    for (int i = 0; i < 1020; ++i) text += static_cast<char>('a' + i % 26);
    app->SetCaption(d, e, text);
    EXPECT_EQ(app->ReadCaption(d, e), text);
    EXPECT_EQ(app->ReadElementLine(d, e, 3), text.substr(765));
    EXPECT_EQ(app->ReadElementLine(d, e, 4), kSconError);  // the terminator line
    EXPECT_FALSE(app->dlg(app->diError).visible);

    // Besides the error dialog, the message must name the element as ".e", its number and a dot.
    app->SetCaption(d, e, text + "X");  // five chunks: the terminator has no room
    EXPECT_TRUE(app->dlg(app->diError).visible);
    EXPECT_NE(errorText(*app).find(".e" + std::to_string(e) + "."), std::string::npos);
}

// 2000 characters need eight chunks, seven full ones and 215 characters. Reading gives up after
// six, so 6 x 255 = 1530 come back and the rest is dropped without an error.
TEST(Captions, ReadCaptionStopsAfterSixChunks) {
    auto app = makeApp();
    int d = app->CreateDialog(1);
    int l = app->CreateObject(ekList, 0, "Liste", 0);
    const std::string text(2000, 'q');
    app->SetCaption(d, l, text);  // a list has room for all eight chunks
    EXPECT_EQ(app->ReadCaption(d, l).size(), 1530u);
}

TEST(Captions, DefaultsHintsAndChangeCaption) {
    auto app = makeApp();
    int d = app->CreateDialog(1);
    int e = app->CreateObject(ekEdit, 0, "", 0);
    // The last argument turns an empty caption into "0", for callers that read a number.
    EXPECT_EQ(app->GetCaption(d, e, true), "0");
    EXPECT_EQ(app->GetCaption(d, e, false), "");
    const std::string hint(300, 'h');
    int b = app->CreateObject(ekList, 0, "l", 0);
    app->SetHint(d, b, hint);
    // A hint too long for its field is replaced there by a marker, and ReadHint has to fetch the
    // text from the line storage.
    EXPECT_EQ(app->elem(d, b).hint.str(), "@scon");
    EXPECT_EQ(app->ReadHint(d, b).substr(0, 300), hint);
    app->SetHighlight(d, e, "kurz");
    EXPECT_EQ(app->GetHighlight(d, e), "kurz");
    // Unlike SetCaption, ChangeCaption does not chunk: 30 characters are cut to the 24 the field
    // holds.
    app->ChangeCaption(d, e, std::string(30, 'c'));
    EXPECT_EQ(app->elem(d, e).caption.str(), std::string(24, 'c'));
}

TEST(Lines, GetLineHidesTheErrorTextAndGetTextDoesNot) {
    auto app = makeApp();
    int d = app->CreateDialog(1);
    int ch = app->CreateCustomObject(ekChooser, 10, 10, "HorList2", 150, 20, 0.02, 1.0);
    app->AddString(ch, "Niedrig", 0);
    app->AddString(ch, "Hoch", 0);
    // A chooser's current line is its TopIndex, so GetText follows it without being given a line
    // number.
    app->SetTopIndex(d, ch, 2);
    EXPECT_EQ(app->GetText(d, ch), "Hoch");
    EXPECT_EQ(app->GetLine(d, ch, 1), "Niedrig");
    EXPECT_EQ(app->GetLine(d, ch, 500), "");
    // The same bad line number, 500, gives "" from GetLine and the error text from GetText, so
    // callers of GetText must be ready for it.
    app->SetTopIndex(d, ch, 500);
    EXPECT_EQ(app->GetText(d, ch), kSconError);
    app->SetTopIndex(d, ch, 3);
    EXPECT_EQ(app->GetText(d, ch, true), "0");
}

struct AddStringCase {
    const char* what;
    int kind;
    // The last argument of AddString: 0 appends, -1 inserts at the top, -5 replaces the last line,
    // and a positive number sets the second text of that line.
    int mode;
    std::vector<std::string> lines;  // lines 1 .. n afterwards
    int count;
    int scrollmax;
    std::string second3;  // set-1 text of line 3
};

void PrintTo(const AddStringCase& c, std::ostream* os) { *os << c.what; }

class AddStringModes : public ::testing::TestWithParam<AddStringCase> {};

TEST_P(AddStringModes, OnTwoLines) {
    const AddStringCase& c = GetParam();
    auto app = makeApp();
    int d = app->CreateDialog(1);
    int l = app->CreateCustomObject(c.kind, 0, 0, "Liste", 200, 128, 1.0, 1.0);
    for (const char* s : {"a", "b", "c"}) app->AddString(l, s, 0);
    app->DelStrings(d, l, false);
    app->AddString(l, "a", 0);
    app->AddString(l, "b", 0);
    app->AddString(l, "neu", c.mode);
    const THLCElement& e = app->elem(d, l);
    EXPECT_EQ(e.Stringscount, c.count) << c.what;
    // For a plain list scrollmax equals the number of lines; the long list has 1 for the same
    // three lines.
    EXPECT_EQ(e.scrollmax, c.scrollmax) << c.what;
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        EXPECT_EQ(app->GetLine(d, l, static_cast<int>(i) + 1), c.lines[i]) << c.what << " line " << i + 1;
    // Adding 1000 to the dialog number selects the second set of texts for the same element.
    EXPECT_EQ(app->GetLine(d + 1000, l, 3), c.second3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddStringModes,
    ::testing::Values(AddStringCase{"insert at top", ekList, -1, {"neu", "a", "b"}, 3, 3, ""},
                      AddStringCase{"append", ekList, 0, {"a", "b", "neu"}, 3, 3, ""},
                      AddStringCase{"overwrite last", ekList, -5, {"a", "neu"}, 2, 2, ""},
                      AddStringCase{"second text of line 3", ekList, 3, {"a", "b", "c"}, 2, 2, "neu"},
                      AddStringCase{"long list rows", ekLongList, 0, {"a", "b", "neu"}, 3, 1, ""}));

TEST(Lines, DelStringsResetsAListAndItsChildren) {
    auto app = makeApp();
    int d = app->CreateDialog(1);
    int l = app->CreateObject(ekList, 0, "l", 0);
    app->AddString(l, "x", 0);
    app->SetSelIndex(d, l, 1);
    // Gives the list's third child a position of its own, to show that the full reset reaches the
    // children. The children array is counted from 1.
    app->SetTopIndex(d, app->elem(d, l).children[3], 4);
    // With false the selection survives, which suits a list that is refilled at once. With true
    // the selection, the count and the children's positions go back to 0.
    app->DelStrings(d, l, false);
    EXPECT_EQ(app->ReadSelIndex(d, l), 1);
    app->DelStrings(d, l, true);
    EXPECT_EQ(app->ReadSelIndex(d, l), 0);
    EXPECT_EQ(app->ReadTopIndex(d, app->elem(d, l).children[3]), 0);
    EXPECT_EQ(app->elem(d, l).Stringscount, 0);
}

// The tree is group, two check boxes, a list under each box, and the lists' own children. Enabling
// the group stops at the unchecked box: it stays enabled so that it can be ticked, but what lies
// below it is disabled.
TEST(ChildTrees, AbleChildsDisablesTheSubtreeUnderAnUncheckedBox) {
    auto app = makeApp();
    int d = app->CreateDialog(1);
    int group = app->CreateObject(ekGroup, 0, "g", 0);
    int fenster = app->CreateObject(ekCheckBox, 0, "Fenster", 0);
    int voll = app->CreateObject(ekCheckBox, 0, "Vollbild", 0);
    int list1 = app->CreateObject(ekList, 0, "l1", 0);
    int list2 = app->CreateObject(ekList, 0, "l2", 0);
    app->AddChild(group, fenster);
    app->AddChild(group, voll);
    app->AddChild(fenster, list1);
    app->AddChild(voll, list2);
    app->SetBoolean(d, fenster, true);
    app->AbleChilds(d, group, true);
    EXPECT_TRUE(app->isEnabled(d, list1));
    EXPECT_TRUE(app->isEnabled(d, app->elem(d, list1).children[1]));
    EXPECT_TRUE(app->isEnabled(d, voll));
    EXPECT_FALSE(app->isEnabled(d, list2));
    EXPECT_FALSE(app->isEnabled(d, app->elem(d, list2).children[2]));
    app->VsbChilds(d, group, false);
    // Hiding has to go down four levels, from the group through a check box and a list to the
    // list's child.
    EXPECT_FALSE(app->elem(d, app->elem(d, list1).children[3]).visible);
}

TEST(ChildTrees, PageIndexShowsOnlyThatPagesChildren) {
    auto app = makeApp();
    int d = app->CreateDialog(1);
    int pg = app->CreateCustomObject(ekPages, 10, 80, "Schrift/Border", 290, 250, 220.0, 1.0);
    int a = app->CreateObject(ekLabel, 0, "a", 0);
    int ch = app->CreateCustomObject(ekChooser, 0, 0, "HorList2", 150, 20, 0.02, 1.0);
    int all = app->CreateObject(ekLabel, 0, "all", 0);
    // The label goes on page 1 and the chooser on page 2. The last label is given no page and must
    // stay visible when page 1 is shown.
    app->elem(d, a).page = 1;
    app->elem(d, ch).page = 2;
    for (int e : {a, ch, all}) app->AddChild(pg, e);
    app->SetPageIndex(d, pg, 1);
    EXPECT_TRUE(app->elem(d, a).visible);
    EXPECT_FALSE(app->elem(d, ch).visible);
    // A chooser's children have to follow it; otherwise its arrows would stay on a page that does
    // not show the chooser.
    EXPECT_FALSE(app->elem(d, app->elem(d, ch).children[3]).visible);
    EXPECT_TRUE(app->elem(d, all).visible);
    app->SetPageIndex(d, pg, 2);
    EXPECT_FALSE(app->elem(d, a).visible);
    EXPECT_TRUE(app->elem(d, app->elem(d, ch).children[1]).visible);
    EXPECT_EQ(app->elem(d, pg).page, 2);
}

// The settings dialog left on its second page and restored by a new run: the page control's
// tabs and its content agree (on the page that was left open), and so they do for the first.
TEST(ChildTrees, ARestoredPageControlShowsThePageItsContentCameBackOn) {
    TempFolder dir;
    for (int left : {2, 1}) {
        auto app = makeApp();
        // The numbers come from the first program but are used for the second as well. That works
        // because both build their dialogs in the same order.
        const THLCOptions& o = app->appoptions;
        app->SetPageIndex(o.diSettings, o.pgSchriftBorder, left);
        app->SaveToFile(o.diSettings, dir / "hlcopt.dco");
        auto next = makeApp();
        next->LoadFromFile(o.diSettings, dir / "hlcopt.dco", 0);
        // The page number and the content are checked separately: restoring the elements'
        // visibility without the control's page would leave the wrong tab in front.
        EXPECT_EQ(next->elem(o.diSettings, o.pgSchriftBorder).page, left);
        EXPECT_EQ(next->elem(o.diSettings, o.eBorderOben).visible != 0, left == 2) << "left on page " << left;
        EXPECT_EQ(next->elem(o.diSettings, o.eFontColour).visible != 0, left == 1) << "left on page " << left;
        EXPECT_EQ(next->elem(o.diSettings, o.chWindowStyle).visible != 0, left == 2) << "left on page " << left;
    }
}

class CallerChain : public ::testing::Test {
protected:
    // Builds the chain C, called by B, called by A. A was shown rather than called, so its caller
    // is -1.
    void SetUp() override {
        app = makeApp();
        a = app->CreateCapDialog(1, "A");
        b = app->CreateCapDialog(1, "B");
        c = app->CreateCapDialog(1, "C");
        app->ShowDialog(a);
        app->CallDialog(b);
        app->CallDialog(c);
    }
    std::unique_ptr<THLCApplication> app;
    int a = 0, b = 0, c = 0;
};

TEST_F(CallerChain, CallingAnOpenDialogUnwindsTheDialogsAboveIt) {
    EXPECT_EQ(app->dlg(c).caller, b);
    EXPECT_EQ(app->dlg(b).caller, a);
    // A is already open at the bottom of the chain, so calling it closes C and B rather than
    // making A a child of C. The callers of closed dialogs go back to -1, or a later call would
    // follow a stale chain.
    app->CallDialog(a);
    EXPECT_EQ(app->active, a);
    EXPECT_EQ(app->diags.current, a);
    EXPECT_FALSE(app->dlg(b).visible);
    EXPECT_FALSE(app->dlg(c).visible);
    EXPECT_EQ(app->dlg(b).caller, -1);
    EXPECT_EQ(app->dlg(a).caller, -1);
}

TEST_F(CallerChain, KeepOpenStopsTheUnwindingAndShowsTheDialogOnTop) {
    // The unwinding closes C and stops at B. A still becomes active, but now B is its caller, so
    // closing A leads back to B.
    app->dlg(b).keepopen = 1;
    app->CallDialog(a);
    EXPECT_FALSE(app->dlg(c).visible);
    EXPECT_TRUE(app->dlg(b).visible);
    EXPECT_EQ(app->active, a);
    EXPECT_EQ(app->dlg(a).caller, b);
}

TEST_F(CallerChain, ACallerThatIsNotOnTopBecomesActiveAgain) {
    // hiding a called dialog hands activity to its caller even when that one is not
    // on-top; otherwise the unwinding would fall to lastactive and never reach it
    auto& d = *app;
    int menu = d.CreateCustomDialog(0, 0, 100, 100, 0, "Menu", 0, 0, "", 1.0);
    int sub = d.CreateCapDialog(1, "Sub");
    d.ShowDialog(menu);
    // The menu calls Sub, so calling the menu again has to unwind through Sub.
    d.CallDialog(sub);
    d.CallDialog(menu);
    EXPECT_EQ(d.active, menu);
    EXPECT_FALSE(d.dlg(sub).visible);
}

TEST_F(CallerChain, HidingADialogWithoutCallerActivatesLastactiveUnlessOnTopIsActive) {
    int plain = app->CreateCustomDialog(0, 0, 10, 10, 0, "p", 0, 0, "", 1.0);
    app->lastactive = plain;
    app->HideDialog(a);  // caller -1, the active C is visible and on-top: nothing changes
    EXPECT_EQ(app->active, c);
    // Once C is hidden, no visible on-top dialog is active, and the same HideDialog call now falls
    // back to lastactive.
    app->InvsbDialog(c);
    app->HideDialog(a);
    EXPECT_EQ(app->active, plain);
    EXPECT_EQ(app->diags.current, plain);
}

TEST_F(CallerChain, HideDialogHandsTheKeyboardFocusBack) {
    app->kbcboth = true;
    // B remembers its last focused element here; hiding C must give the focus back to that
    // element, not merely to the dialog.
    app->dlg(b).hoverelement = 1;
    app->HideDialog(c);
    EXPECT_EQ(app->active, b);
    EXPECT_TRUE(app->kcon);
    EXPECT_EQ(app->kcDIndex, b);
    EXPECT_EQ(app->kcEIndex, 1);
}

TEST(ShowDialog, WithKbcbothTheFirstStyleEightButtonTakesTheFocus) {
    auto app = makeApp();
    app->kbcboth = true;
    int d = app->CreateDialog(1);
    app->CreateObject(ekButton, 0, "b", 0);
    // A plain button and a style 9 button come first, so taking the focus by position alone would
    // pick the wrong element.
    app->CreateCustomSpecialObject(ekSpecial, 0, 0, 140, 40, 9, "s9", "", 0, 0, 0, 0, 1.0);
    int s8 = app->CreateCustomSpecialObject(ekSpecial, 0, 0, 140, 40, 8, "OK", "", 45, 40, 20, 5, 1.3);
    app->ShowDialog(d);
    EXPECT_TRUE(app->kcon);
    EXPECT_EQ(app->kcEIndex, s8);
    EXPECT_EQ(app->dlg(d).hoverelement, s8);
    // The second call takes the other path because the first one switched keyboard control on.
    app->ShowDialog(d);  // keyboard control on: the first focusable element
    EXPECT_EQ(app->kcEIndex, 1);
}

TEST(Fades, AHiddenElementStaysVisibleWhileItFadesOut) {
    FakeClock clock;
    auto app = makeApp();
    int d = app->CreateDialog(1);
    int e = app->CreateObject(ekButton, 0, "b", 0);
    int f = app->CreateObject(ekButton, 0, "c", 0);
    app->ShowDialog(d);
    // Starts the fade-in, and 400 ticks later it is finished, as a fade lasts 350. Hiding a
    // half-faded element would make the alpha values below different.
    app->DialogBlendCheck();
    clock.advance(400);
    app->DialogBlendCheck();
    app->SetVisible(d, e, false);
    // Skips the fade: this element is gone at once, while the other one still has to fade.
    app->SetVisibleAbsolute(d, f, false);
    EXPECT_FALSE(app->isVisible(d, f));
    for (int t : {0, 100, 349}) {
        clock.set(1400 + t);
        app->DialogBlendCheck();
        EXPECT_TRUE(app->isVisible(d, e)) << t;
    }
    // The clock still stands at 349 from the loop, so 1 - 349/350 = 1/350 is left. One tick later
    // the element counts as hidden.
    EXPECT_NEAR(app->elem(d, e).fade.alpha, 1.0f / 350, 1e-4);
    clock.set(1400 + 350);
    app->DialogBlendCheck();
    EXPECT_FALSE(app->isVisible(d, e));
    EXPECT_FLOAT_EQ(app->elem(d, e).fade.alpha, 0.0f);
}

// The elements of a hidden page are never drawn: not while the dialog fades in at the start,
// not while a page switch fades the new page in. Elements hidden otherwise still fade out.
TEST(Fades, HiddenPagesNeverShowThroughAFade) {
    FakeClock clock;
    auto app = makeApp();
    const THLCOptions& o = app->appoptions;
    const int s = o.diSettings;
    // A reference into the running program, so onPage sees the current state whenever it is
    // called.
    const THLCElement& pages = app->elem(s, o.pgSchriftBorder);
    // every element on page `p` of the page control, with its children
    auto onPage = [&](int p) {
        std::vector<int> ids;
        for (int i = 1; i <= pages.childcount; ++i) {
            const THLCElement& c = app->elem(s, pages.children[i]);
            if (c.page != p) continue;
            ids.push_back(pages.children[i]);
            // The children are added without checking their own page: they belong to the page of
            // their parent.
            for (int j = 1; j <= c.childcount; ++j) ids.push_back(c.children[j]);
        }
        return ids;
    };
    // Guards the loops below, which would pass without checking anything if page 2 had no
    // elements.
    ASSERT_GT(onPage(2).size(), 10u);
    auto expectHidden = [&](int p, const char* when) {
        // Asks whether the element is drawn, not whether its flag is set, because an element that
        // was hidden can still be drawn while it fades.
        for (int id : onPage(p)) EXPECT_FALSE(elementDrawn(app->elem(s, id))) << when << ": element " << id;
    };
    app->ShowDialog(s);
    // Steps of 50 up to 400 cover the whole fade of 350 and a check after its end.
    for (int t = 0; t <= 400; t += 50) {
        app->DialogBlendCheck();
        expectHidden(2, "fading in");
        clock.advance(50);
    }
    app->SetPageIndex(s, o.pgSchriftBorder, 2);
    for (int t = 0; t <= 400; t += 50) {
        app->DialogBlendCheck();
        expectHidden(1, "page switch");
        // The new page has to be drawn from the very first check, at step 0, so there is no moment
        // with neither page on screen.
        for (int id : onPage(2)) EXPECT_TRUE(elementDrawn(app->elem(s, id))) << "new page, element " << id;
        clock.advance(50);
    }
}

TEST(Fades, DialogFadesFollowActivityAndTheHashNameNeverShows) {
    FakeClock clock;
    auto app = makeApp();
    int hash = app->CreateCustomDialog(0, 0, 10, 10, 0, "#", 0, 0, "", 1.0);
    int top = app->CreateCapDialog(1, "oben");
    int other = app->CreateCapDialog(1, "anderer");
    // Makes the "#" dialog visible by its flag; its alpha must stay 0 all the same.
    app->VsbDialog(hash, 1);
    app->ShowDialog(top);
    app->DialogBlendCheck();
    clock.advance(350);
    app->DialogBlendCheck();
    EXPECT_FLOAT_EQ(app->dlg(top).fade.alpha, 1.0f);
    EXPECT_FLOAT_EQ(app->dlg(hash).fade.alpha, 0.0f);
    // The first dialog is not hidden, only no longer active. Half of the 350 ticks later its alpha
    // is 1 - 175/350 = 0.5, and its title element has the same value.
    app->CallDialog(other);  // the inactive on-top dialog fades out
    app->DialogBlendCheck();
    clock.advance(175);
    app->DialogBlendCheck();
    EXPECT_NEAR(app->dlg(top).fade.alpha, 0.5f, 1e-6);
    EXPECT_NEAR(app->elem(top, 1).fade.alpha, 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(app->dlg(hash).fade.alpha, 0.0f);
    // The phase shows that no fade was ever started, which the alpha of 0 alone would not prove.
    EXPECT_EQ(app->dlg(hash).fade.phase, 0);
}

TEST(Buttonup, ReleasesThePressedElementAndIgnoresNone) {
    auto app = makeApp();
    int d = app->CreateDialog(1);
    int b = app->CreateObject(ekButton, 0, "b", 0);
    app->ShowDialog(d);
    // Sets up a press by hand; buttonup finds the element through the current dialog's
    // pressedelement.
    app->elem(d, b).state = 2;
    app->dlg(d).pressedelement = static_cast<std::int16_t>(b);
    app->buttonup();
    EXPECT_EQ(app->elem(d, b).state, 0);
    // Element and dialog numbers start at 1, so 0 means none. Both cases must return without using
    // 0 as an index.
    app->dlg(d).pressedelement = 0;
    EXPECT_NO_THROW(app->buttonup());
    app->diags.current = 0;
    EXPECT_NO_THROW(app->buttonup());
}

}  // namespace
}  // namespace hlc
