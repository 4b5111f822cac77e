// String container and text addressing of the element records.
#include <gtest/gtest.h>

#include "dialog_test_util.h"

namespace hlc {
namespace {

using testing::errorText;
using testing::makeApp;

// A range for n lines takes n + 1 slots, and ReserveTextSlots returns the topmost one. A fresh
// container counts slot 0 alone, so reserving 1 line gives slots 1 and 2 and returns 2. Reads of
// slot 0, of unwritten slots and of slots past the end give an empty string, while a write to slot
// 0 throws.
TEST(StringContainer, SlotZeroIsNeverHandedOutAndUnbackedSlotsReadEmpty) {
    THLCStringContainer c;
    EXPECT_EQ(c.slotcount(), 1);
    EXPECT_EQ(c.ReserveTextSlots(1), 2);  // slots 1 and 2
    EXPECT_EQ(c.ReadSlot(0), "");
    EXPECT_EQ(c.ReadSlot(1), "");
    c.WriteSlot(1, "eins");
    c.WriteSlot(1, "wieder");  // overwritten in place, not a second string
    EXPECT_EQ(c.ReadSlot(1), "wieder");
    EXPECT_EQ(c.usedcount(), 1);
    EXPECT_EQ(c.ReadSlot(99), "");
    EXPECT_THROW(c.WriteSlot(0, "x"), ERangeError);
}

// Reserving does not hit the limit: the call for 65535 lines returns top = 65536. A slot gets its
// string only when written, and the 65536th one throws. The loop has to fill different slots,
// because rewriting one would not raise usedcount.
TEST(StringContainer, AtMost65535BackedSlots) {
    THLCStringContainer c;
    std::int32_t top = c.ReserveTextSlots(65535);  // slots 1 .. 65536
    for (std::int32_t s = 1; s <= 65535; ++s) c.WriteSlot(s, "x");
    EXPECT_EQ(c.usedcount(), 65535);
    EXPECT_THROW(c.WriteSlot(top, "one too many"), ERangeError);
    EXPECT_EQ(c.ReadSlot(65535), "x");
}

TEST(ElementRecords, EachElementOwnsAFreshRangeAndReadsEmptyUntilWritten) {
    THLCStringContainer c;
    EXPECT_EQ(c.ReserveTextSlots(200), 201);  // the first range ever: slots 1 .. 201

    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    int d = app.CreateDialog(0);
    int a = app.CreateObject(ekButton, 10, "a", 10);
    int e = app.CreateObject(ekList, 10, "Liste", 50);
    const THLCElement& el = app.elem(d, e);
    EXPECT_EQ(el.linecap, 200);
    // An element's range runs from conpointer - linecap up to conpointer. It starts one above the
    // conpointer of the element created before it, so neighbouring ranges touch but do not
    // overlap.
    EXPECT_EQ(el.conpointer - el.linecap, app.elem(d, a).conpointer + 1);
    EXPECT_EQ(app.ReadElementLine(d, e, 200), "");
    EXPECT_EQ(app.ReadElementLine(d, e, 201), kSconError);
}

TEST(ElementRecords, ShortButtonCaptionReadsEmptyLineZeroAndErrorBeyond) {
    auto app = makeApp();
    int d = app->CreateDialog(0);
    int b = app->CreateObject(ekButton, 10, "!OK", 10);
    EXPECT_EQ(app->ReadElementLine(d, b, 0), "");
    EXPECT_EQ(app->ReadElementLine(d, b, 1), "");  // linecap 1
    EXPECT_EQ(app->ReadElementLine(d, b, 2), kSconError);
    EXPECT_EQ(app->ReadElementLine(d, b, -1), kSconError);
}

struct AddressCase {
    const char* what;
    bool highlight;  // created with the caption "highlight"
    int set;         // 1 adds 1000 to the dialog id
    int line;
    bool valid;
};

// GoogleTest finds this through the parameter's namespace; without it a failure would print raw
// bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.what; }

class Addressing : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Addressing, LineLimitsOfA200LineList) {
    const AddressCase& c = GetParam();
    auto app = makeApp();
    int d = app->CreateDialog(0);
    int e = app->CreateObject(ekList, 10, c.highlight ? "highlight" : "Liste", 10);
    int id = d + 1000 * c.set;
    app->WriteElementLine("text", id, e, c.line);
    if (c.valid) {
        EXPECT_EQ(app->ReadElementLine(id, e, c.line), "text") << c.what;
    } else {
        EXPECT_EQ(app->ReadElementLine(id, e, c.line), kSconError) << c.what;
        EXPECT_NE(errorText(*app).find("Overflow"), std::string::npos) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Addressing,
    ::testing::Values(AddressCase{"line 200 = linecap", false, 0, 200, true},
                      AddressCase{"line 201", false, 0, 201, false},
                      AddressCase{"set 1 line 199", false, 1, 199, true},
                      AddressCase{"set 1 line 200", false, 1, 200, false},
                      AddressCase{"hlset set 0 line 100", true, 0, 100, true},
                      AddressCase{"hlset set 1 line 99", true, 1, 99, true},
                      AddressCase{"hlset set 1 line 100", true, 1, 100, false},
                      AddressCase{"hlset set 0 line 101", true, 0, 101, false}));

TEST(ElementRecords, SetOneIsTheDialogIdPlus1000AndInterleavesWithHlset) {
    auto app = makeApp();
    int d = app->CreateDialog(0);
    int e = app->CreateObject(ekList, 10, "highlight", 10);
    app->WriteElementLine("erste", d, e, 3);
    app->WriteElementLine("zweite", d + 1000, e, 3);
    const THLCElement& el = app->elem(d, e);
    EXPECT_EQ(el.hlset, 1);
    EXPECT_EQ(app->ReadSlot(el.conpointer - 6), "erste");
    EXPECT_EQ(app->ReadSlot(el.conpointer - 7), "zweite");
}

TEST(ElementRecords, OverflowMessageIsExactAndNothingIsStored) {
    auto app = makeApp();
    int d = app->CreateDialog(0);
    int e = app->CreateObject(ekButton, 10, "!OK", 10);
    std::int32_t cp = app->elem(d, e).conpointer;
    app->WriteElementLine("lost", d + 1000, e, 1);  // index 2 > linecap 1
    EXPECT_EQ(errorText(*app), "HLCStringContainer Error: \rOverflow at d" + std::to_string(d) +
                                   ".e" + std::to_string(e) + ".i" + std::to_string(cp));
    // cp - 2 lies just below the button's own slots cp - 1 and cp. Without the limit check the
    // text would have landed there, outside its range.
    EXPECT_EQ(app->ReadSlot(cp - 2), "");
    EXPECT_TRUE(app->isVisible(app->diError, 1) && app->dlg(app->diError).visible);
}

TEST(ElementRecords, AConpointerThatWouldReachSlotZeroIsRefused) {
    // a record loaded raw can hold any conpointer: slot 0 or below is never addressed
    auto app = makeApp();
    int d = app->CreateDialog(0);
    int e = app->CreateObject(ekList, 10, "Liste", 10);
    THLCElement& el = app->elem(d, e);
    el.conpointer = 3;
    EXPECT_EQ(app->ReadElementLine(d, e, 2), "");  // slot 1
    EXPECT_EQ(app->ReadElementLine(d, e, 3), kSconError);
    EXPECT_EQ(app->ReadElementLine(d, e, 150), kSconError);
    app->WriteElementLine("x", d, e, 4);
    EXPECT_EQ(app->ReadSlot(0), "");
    el.conpointer = -5;
    EXPECT_EQ(app->ReadElementLine(d, e, 0), kSconError);
}

TEST(ElementRecords, TwentyFourCharactersStayInTheRecordAndTwentyFiveGoToTheContainer) {
    auto app = makeApp();
    int d = app->CreateDialog(0);
    int e = app->CreateObject(ekButton, 10, "x", 10);
    const std::string s24(24, 'a'), s25(25, 'b');
    app->SetCaption(d, e, s24);
    EXPECT_EQ(app->elem(d, e).caption.str(), s24);
    EXPECT_EQ(app->elem(d, e).linecap, 1);
    // One character more switches the storage: the record keeps only the marker "@scon", linecap
    // grows from 1 to 4, and ReadCaption has to fetch the text from the container.
    app->SetCaption(d, e, s25);
    EXPECT_EQ(app->elem(d, e).caption.str(), "@scon");
    EXPECT_EQ(app->elem(d, e).linecap, 4);
    EXPECT_EQ(app->ReadCaption(d, e), s25);
    EXPECT_EQ(app->ReadElementLine(d, e, 1), kSconError);  // the terminator
}

TEST(DialogList, IdsOutsideTheListAndElementIdsOutside1To125AreRangeErrors) {
    auto appp = testing::makeApp();
    THLCApplication& app = *appp;
    int d = app.CreateDialog(1);
    EXPECT_THROW(app.dlg(d + 1), ERangeError);
    EXPECT_THROW(app.dlg(0), ERangeError);
    EXPECT_THROW(app.elem(d, 0), ERangeError);
    EXPECT_THROW(app.elem(d, 126), ERangeError);
    // Element id 1 is in range; it is the selection index 40000 that is rejected.
    EXPECT_THROW(app.SetSelIndex(d, 1, 40000), ERangeError);
}

}  // namespace
}  // namespace hlc
