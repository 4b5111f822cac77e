// Dialog-state files: the ".dco" text, saving and restoring all dialogs, the raw record.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "dialog_test_util.h"
#include "platform/files.h"

namespace hlc {
namespace {

using testing::makeApp;
namespace fs = std::filesystem;

// A program folder of its own under the build tree.
class DialogFiles : public ::testing::Test {
protected:
    // The folder carries the running test's name, so tests do not see each other's files. It is
    // emptied first, since a file left by an earlier run could satisfy a FileExists check.
    // Pointing workdir at it makes data/settings and errors.txt land here, where read() looks.
    void SetUp() override {
        dir = std::string(HOLDEM_BUILD_DIR) + "/test_dialog_files/" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir + "/data/settings");
        app = makeApp();
        app->workdir = dir;
    }
    std::string read(const std::string& rel) { return ReadTextFile(dir + "/" + rel).value_or("<none>"); }
    std::string dir;
    std::unique_ptr<THLCApplication> app;
};

// Pins the exact text, because files already on disk must stay readable. A dialog without elements
// is just its header with the dialog number. Each element then adds a record: number, enabled,
// visible, caption, the numeric fields and the list lines, each line ended by "<".
TEST_F(DialogFiles, TheWriterIsByteExact) {
    int d = app->CreateDialog(0);
    EXPECT_EQ(app->DialogStateText(d), "*|" + std::to_string(d) + "|");
    app->CreateObject(ekButton, 10, "!OK", 10);
    // CreateObject gives a list three children of its own, so the list is element 2 and the
    // expected text goes on with Up, Down and UpDown as 3 to 5.
    int l = app->CreateObject(ekList, 10, "Liste", 40);
    app->AddString(l, "eins", 0);
    app->AddString(l, "zwei", 0);
    // The negative index must come out with its sign; it is the -2 in the list's record. Disabling
    // the list turns the first field after its number into 0.
    app->SetSelIndex(d, l, -2);
    app->SetEnabled(d, l, false);
    EXPECT_EQ(app->DialogStateText(d), "*|" + std::to_string(d) +
                                           "|>|1|1|1|!OK|0|0|0|0|0||>|2|0|1|Liste|0|0|-2|0|2|eins<zwei<|"
                                           ">|3|1|1|Up|0|0|0|0|0||>|4|1|1|Down|1|0|0|0|0||"
                                           ">|5|1|1|UpDown|0|0|0|0|0||");
    // Saving also writes a line to indexes.txt: the path, " <= ", the dialog's name and CRLF. This
    // dialog has no name, so nothing stands between the arrow and the line end.
    app->SaveToFile(d, dir + "/x.dco");
    EXPECT_EQ(read("x.dco"), app->DialogStateText(d));
    EXPECT_EQ(read("data/settings/indexes.txt"), dir + "/x.dco <= \r\n");
}

// A dialog with an input, a label, a text box, a list and a check box.
struct Fixture {
    // Ids as the Create calls returned them. They are not consecutive: the title takes 1 and the
    // list's children take 6 to 8, so check is 9.
    int d, input, label, box, list, check;
};
// Building the same dialog in two programs gives the same element numbers, which the loader relies
// on because it matches records by position.
Fixture makeFixture(THLCApplication& app) {
    Fixture f{};
    f.d = app.CreateCapDialog(1, "Fixture");
    f.input = app.CreateObject(ekEdit, 10, "Spieler 1", 10);
    f.label = app.CreateObject(ekLabel, 10, "Etikett", 40);
    f.box = app.CreateObject(ekTextBox, 10, "Box", 70);
    f.list = app.CreateObject(ekList, 10, "Liste", 200);
    f.check = app.CreateObject(ekCheckBox, 10, "Haken", 400);
    return f;
}

// The text is made in one program and read into a second one with the same structure. Each value
// is set to something the new dialog does not start with, so a field that was not read shows up.
TEST_F(DialogFiles, RoundTripRestoresStateButNotStructure) {
    Fixture a = makeFixture(*app);
    // AddString takes no dialog argument; it works on the dialog chosen here.
    app->SetCreateIn(a.d);
    app->AddString(a.box, "Boxzeile", 0);
    for (const char* s : {"x", "y", "z"}) app->AddString(a.list, s, 0);
    app->SetCaption(a.d, a.input, "Spieler 2");
    // The label's changed caption is written to the text but must not come back: captions return
    // for the input field, while the label keeps what the program gave it.
    app->SetCaption(a.d, a.label, "anders");
    app->SetBoolean(a.d, a.check, true);
    app->SetSelIndex(a.d, a.list, 3);
    app->SetTopIndex(a.d, a.list, 2);
    app->SetVisible(a.d, a.label, false);
    // Set in the source so that the 0 expected after loading proves the flag is not carried over.
    app->elem(a.d, a.input).active = 1;
    std::string text = app->DialogStateText(a.d);

    auto fresh = makeApp();
    Fixture b = makeFixture(*fresh);
    fresh->SetCreateIn(b.d);
    fresh->AddString(b.box, "eigen", 0);
    fresh->LoadFromText(b.d, text, 0);
    EXPECT_EQ(fresh->ReadCaption(b.d, b.input), "Spieler 2");
    EXPECT_EQ(fresh->ReadCaption(b.d, b.label), "Etikett");
    EXPECT_TRUE(fresh->isChecked(b.d, b.check));
    EXPECT_EQ(fresh->ReadSelIndex(b.d, b.list), 3);
    EXPECT_EQ(fresh->ReadTopIndex(b.d, b.list), 2);
    EXPECT_FALSE(fresh->elem(b.d, b.label).visible);
    EXPECT_EQ(fresh->elem(b.d, b.input).active, 0);
    EXPECT_EQ(fresh->GetLine(b.d, b.box, 1), "eigen");  // text-box lines are not read
    EXPECT_EQ(fresh->elem(b.d, b.list).Stringscount, 0);  // the count stays the program's
    EXPECT_EQ(fresh->GetLine(b.d, b.list, 3), "z");
}

// The element's own caption field holds 24 characters, so a text of 100 has to be written and read
// through the chunked storage. Using the field alone would cut it.
TEST_F(DialogFiles, LongInputTextSurvives) {
    Fixture a = makeFixture(*app);
    const std::string longName(100, 'n');
    app->SetCaption(a.d, a.input, longName);
    auto fresh = makeApp();
    Fixture b = makeFixture(*fresh);
    fresh->LoadFromText(b.d, app->DialogStateText(a.d), 0);
    EXPECT_EQ(fresh->ReadCaption(b.d, b.input), longName);
}

// Texts holding the file's separators read back as written, and so do the neighbours.
TEST_F(DialogFiles, EveryTextReadsBackAsWritten) {
    // "|" ends a field and "<" ends a list line, while ">|1|0|" looks like the start of another
    // record. The byte 0x81 is tried in the middle, before a separator and at the end. The run of
    // 40 bars is also longer than the 24 characters of the caption field.
    const std::string texts[] = {"Ari|al", "Courier New|1|1", "a<b<", "|", "<", "x\x81y", "\x81|",
                                 "ende\x81", ">|1|0|", "data\\halcyn\\", std::string(40, '|')};
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        Fixture a = makeFixture(*app);
        app->SetCreateIn(a.d);
        app->SetCaption(a.d, a.input, t);
        // The plain "zwei" between two difficult lines shows whether a separator shifted the line
        // count: a split first line would push it away from position 2.
        for (const std::string& line : {t, std::string("zwei"), t + t}) app->AddString(a.list, line, 0);
        app->SetBoolean(a.d, a.check, true);
        app->SetSelIndex(a.d, a.list, 2);
        app->SaveToFile(a.d, dir + "/x.dco");

        auto fresh = makeApp();
        Fixture b = makeFixture(*fresh);
        // The source program gains a dialog per round while the fresh one has a single fixture, so
        // the number in the file's header soon differs from the target's. Loading must not depend
        // on it.
        fresh->LoadFromFile(b.d, dir + "/x.dco", 0);
        EXPECT_EQ(fresh->ReadCaption(b.d, b.input), t);
        EXPECT_EQ(fresh->GetLine(b.d, b.list, 1), t);
        EXPECT_EQ(fresh->GetLine(b.d, b.list, 2), "zwei");
        EXPECT_EQ(fresh->GetLine(b.d, b.list, 3), t + t);
        EXPECT_EQ(fresh->ReadSelIndex(b.d, b.list), 2);
        EXPECT_TRUE(fresh->isChecked(b.d, b.check));
    }
}

// A file of the plain format (as written before texts were escaped) reads as it always did.
TEST_F(DialogFiles, PlainFilesReadAsBefore) {
    Fixture f = makeFixture(*app);
    app->SetCreateIn(f.d);
    for (int i = 0; i < 2; ++i) app->AddString(f.list, "-", 0);
    // Backslashes and "&" are ordinary characters here, and the "|" inside the list line stays
    // part of it, since a line runs up to "<". The record for element 6 breaks off after its
    // number and must simply end the reading.
    app->LoadFromText(f.d,
                      "*|1|>|1|1|1|Fixture|0|0|0|0|0||>|2|1|1|C:\\Spiele\\x y&z|0|0|0|0|0||"
                      ">|3|1|1|Etikett|0|0|0|0|0||>|4|1|1|Box|0|0|0|0|0||"
                      ">|5|1|1|Liste|0|0|1|0|1|eins \\ zwei|drei<|>|6|",
                      0);
    EXPECT_EQ(app->ReadCaption(f.d, f.input), "C:\\Spiele\\x y&z");
    EXPECT_EQ(app->GetLine(f.d, f.list, 1), "eins \\ zwei|drei");
    EXPECT_EQ(app->GetLine(f.d, f.list, 2), "-");
    EXPECT_EQ(app->ReadSelIndex(f.d, f.list), 1);
}

// CreateDialog adds no title, so the check boxes are 1 to 5. Five records read into three elements
// leave the last two unused.
TEST_F(DialogFiles, ElementsAreMatchedByPositionAndGroupFilters) {
    int big = app->CreateDialog(0);
    for (int i = 0; i < 5; ++i) app->CreateObject(ekCheckBox, 0, "c", 0);
    for (int i = 1; i <= 5; ++i) app->SetBoolean(big, i, true);
    std::string text = app->DialogStateText(big);
    int small = app->CreateDialog(0);
    for (int i = 0; i < 3; ++i) app->CreateObject(ekCheckBox, 0, "c", 0);
    app->LoadFromText(small, text, 0);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(app->isChecked(small, i));
    int grouped = app->CreateDialog(0);
    for (int i = 0; i < 5; ++i) app->CreateObject(ekCheckBox, 0, "c", 0);
    // The page is set on the receiving dialog, after the text was made. With 7 as the last
    // argument, element 2 alone takes its value, and its neighbours stay unchecked although their
    // records say 1.
    app->elem(grouped, 2).page = 7;
    app->LoadFromText(grouped, text, 7);
    EXPECT_TRUE(app->isChecked(grouped, 2));
    EXPECT_FALSE(app->isChecked(grouped, 1));
    EXPECT_FALSE(app->isChecked(grouped, 3));
}

// One damaged text and how far reading must get with it.
struct BadText {
    const char* what;
    std::string text;
    bool firstLoaded;  // element 1 was read before the damage
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// struct's bytes.
void PrintTo(const BadText& c, std::ostream* os) { *os << c.what; }

class DamagedFiles : public ::testing::TestWithParam<BadText> {};

TEST_P(DamagedFiles, LoadWithoutExceptionAndLeaveTheDialogUsable) {
    auto app = makeApp();
    int d = app->CreateDialog(0);
    int c = app->CreateObject(ekCheckBox, 0, "c", 0);
    int l = app->CreateObject(ekList, 0, "l", 0);
    EXPECT_NO_THROW(app->LoadFromText(d, GetParam().text, 0));
    // An element is applied once its numbers have been read. In "non-number" the check value 1
    // stands before the bad "x", yet the box must stay unchecked; in "truncated in a line" element
    // 1 is complete and keeps its 1.
    EXPECT_EQ(app->isChecked(d, c), GetParam().firstLoaded);
    EXPECT_EQ(app->ReadSelIndex(d, l) == 70, false);
    app->SetCreateIn(d);
    app->AddString(l, "geht", 0);
    EXPECT_EQ(app->GetLine(d, l, 1), "geht");
    EXPECT_FALSE(app->dlg(app->diError).visible);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFiles,
    ::testing::Values(BadText{"empty", "", false}, BadText{"truncated", "*|9|>|1|1|1|c|1|0|0", false},
                      BadText{"truncated in a line", "*|9|>|1|1|1|c|1|0|0|0|0||>|2|1|1|l|0|0|0|0|3|ab", true},
                      BadText{"non-number", "*|9|>|1|1|1|c|1|0|x|0|0||", false},
                      BadText{"count 30000", "*|9|>|1|1|1|c|1|0|0|0|0||>|2|1|1|l|0|0|0|0|30000|a<b<|", true},
                      BadText{"16-bit value 70000", "*|9|>|1|1|1|c|1|0|0|0|0||>|2|1|1|l|0|0|70000|0|0||", true},
                      BadText{"negative count", "*|9|>|1|1|1|c|1|0|0|0|-4||>|2|", true},
                      BadText{"garbage", std::string("\xff\x00>>>|||<<<", 12), false}));

TEST_F(DialogFiles, SaveallAndLoadallCoverTheGameDialogs) {
    int first = app->firstGameDialog();
    // The program has seven dialogs of its own, so the first one created here is 8. Saving starts
    // there, which is why di_7.dco must not exist.
    EXPECT_EQ(first, 8);
    while (app->diags.count < 44) {
        int d = app->CreateDialog(0);
        app->CreateObject(ekCheckBox, 0, "c", 0);
        if (d == 9) app->dlg(d).name = "#geheim";
    }
    // Dialog 44 alone is saved unchecked, so a check mark found on it after loading cannot come
    // from its own file.
    for (int d = first; d <= 44; ++d) app->SetBoolean(d, 1, d != 44);
    // The result is the number of dialogs that could not be written.
    EXPECT_EQ(app->saveall(), 0);
    EXPECT_TRUE(FileExists(dir + "/data/settings/di_44.dco"));
    EXPECT_FALSE(FileExists(dir + "/data/settings/di_7.dco"));
    std::string index = read("data/settings/indexes.txt");
    EXPECT_EQ(index.find(dir + "/data/settings/di_8.dco <= \r\n"), 0u);
    EXPECT_NE(index.find("di_9.dco <= #geheim\r\n"), std::string::npos);

    // Clears the boxes first; otherwise values still in memory would pass for restored ones.
    for (int d = first; d <= 44; ++d) app->SetBoolean(d, 1, false);
    app->loadall();
    EXPECT_TRUE(app->isChecked(8, 1));
    EXPECT_FALSE(app->isChecked(9, 1));  // "#" dialogs are saved, not restored
    EXPECT_TRUE(app->isChecked(44, 1));  // from the file of dialog 43
}

TEST_F(DialogFiles, AFailedWriteDoesNotStopTheOtherSaves) {
    for (int i = 0; i < 3; ++i) app->CreateDialog(0);
    fs::create_directories(dir + "/data/settings/di_9.dco");  // a folder where a file must go
    // Dialogs 8, 9 and 10 exist and 9 cannot be written. Finding di_10.dco shows the loop went on
    // past the failure, which is counted and logged with the file's name.
    EXPECT_EQ(app->saveall(), 1);
    EXPECT_TRUE(FileExists(dir + "/data/settings/di_8.dco"));
    EXPECT_TRUE(FileExists(dir + "/data/settings/di_10.dco"));
    EXPECT_NE(read("errors.txt").find("di_9.dco"), std::string::npos);
}

// Fixes the offsets of the raw record: 32 bytes, then 125 elements of 288 bytes, which puts the
// dialog's count at 32 + 125 x 288 = 36032.
TEST_F(DialogFiles, RawRecordLayout) {
    Fixture f = makeFixture(*app);
    app->dlg(f.d).count = f.check;
    app->SetPaintCall(f.d, f.label, [](int, int, int, int) {});
    Bytes b = dialogImage(app->dlg(f.d));
    ASSERT_EQ(b.size(), 36184u);
    // Joins two bytes, low one first. The cast to 16 bits restores the sign: 0xff 0xff becomes -1,
    // the value of a dialog without a caller.
    auto i16 = [&](std::size_t at) { return static_cast<int>(static_cast<std::int16_t>(b[at] | b[at + 1] << 8)); };
    EXPECT_EQ(i16(36032), f.check);
    EXPECT_EQ(i16(36042), -1);
    // Texts are stored as a length byte followed by the characters.
    EXPECT_EQ(b[36044], 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[36045]), 7), "Fixture");
    // Element numbers start at 1, so the input, element 2, begins at 32 + 288 = 320.
    const std::size_t input = 32 + static_cast<std::size_t>(f.input - 1) * 288;
    EXPECT_EQ(b[input], ekEdit);
    EXPECT_EQ(i16(input + 4), 10);
    EXPECT_EQ(b[input + 8], 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[input + 9]), 9), "Spieler 1");
    std::int32_t cp;
    // Copied out byte by byte because the buffer holds plain bytes, not an aligned integer.
    std::memcpy(&cp, &b[input + 220], 4);
    EXPECT_EQ(cp, app->elem(f.d, f.input).conpointer);
    // The label has a paint callback, yet its eight bytes here stay zero: no program address may
    // reach the file.
    for (std::size_t i = 248; i < 256; ++i) EXPECT_EQ(b[32 + (f.label - 1) * 288 + i], 0);
    float alpha;
    std::memcpy(&alpha, &b[input + 256 + 16], 4);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_EQ(std::memcmp(b.data(), &app->dlg(f.d), b.size()), 0);  // the in-memory layout too
}

TEST_F(DialogFiles, RawRecordRoundTripKeepsTheCallback) {
    Fixture f = makeFixture(*app);
    int calls = 0;
    // Loading must leave this callback in place, since the record cannot hold it. Calling it
    // through the program afterwards proves it is still the same one.
    app->SetPaintCall(f.d, f.label, [&](int, int, int, int) { ++calls; });
    app->SetSelIndex(f.d, f.list, 5);
    app->SaveExactlyToFile(f.d, dir + "/panel_pok");
    // Moves the selection away from the saved 5, so finding 5 again shows that the file was read.
    app->SetSelIndex(f.d, f.list, 1);
    app->LoadExactlyFromFile(f.d, dir + "/panel_pok");
    EXPECT_EQ(app->ReadSelIndex(f.d, f.list), 5);
    ASSERT_NE(app->paintcall(f.d, f.label), nullptr);
    (*app->paintcall(f.d, f.label))(0, 0, 0, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(app->LoadExactlyFromFile(f.d, dir + "/missing"), EDialogFileError);
}

struct Patch {
    std::size_t offset;  // within the record; element e at 32 + (e - 1) x 288
    // Numbers go low byte first: {126, 0} is 126, {0x30, 0x75} is 30000 and {0xfb, 0xff, 0xff,
    // 0xff} is -5.
    std::vector<std::uint8_t> bytes;
};
struct Hostile {
    const char* what;
    std::vector<Patch> patches;  // none: the file is one byte short
};

void PrintTo(const Hostile& c, std::ostream* os) { *os << c.what; }

// Several cases sit just past a limit: 126 elements where 125 fit, or 81 children where 80
// one-byte ids lie between offsets 138 and 218. The cycle makes the list's child 6 a parent of
// list 5, so walking the children would never end.
class HostileRecords : public ::testing::TestWithParam<Hostile> {};

// Offset of a field in element e: el(2, 8) is 32 + 288 + 8 = 328, the length byte of the input's
// caption.
constexpr std::size_t el(int e, std::size_t at) { return 32 + static_cast<std::size_t>(e - 1) * 288 + at; }

TEST_P(HostileRecords, AreRejectedAndTheDialogStaysAsItWas) {
    auto app = makeApp();
    Fixture f = makeFixture(*app);
    const std::string dir = std::string(HOLDEM_BUILD_DIR) + "/test_dialog_files";
    fs::create_directories(dir);
    const std::string file = dir + "/hostile_pok";
    Bytes b = dialogImage(app->dlg(f.d));
    const Hostile& h = GetParam();
    if (h.patches.empty()) b.resize(b.size() - 1);
    for (const Patch& p : h.patches)
        std::copy(p.bytes.begin(), p.bytes.end(), b.begin() + static_cast<long>(p.offset));
    ASSERT_TRUE(WriteWholeFile(file, b));
    // Changed after the image was taken, so the running dialog differs from the file. A reader
    // that copied first and checked later would bring back the old selection and fail the final
    // comparison.
    app->SetSelIndex(f.d, f.list, 4);
    Bytes before = dialogImage(app->dlg(f.d));
    // Caught by hand because the message is checked too: it must name the file.
    try {
        app->LoadExactlyFromFile(f.d, file);
        ADD_FAILURE() << h.what << " was accepted";
    } catch (const EDialogFileError& e) {
        EXPECT_NE(std::string(e.what()).find("hostile_pok"), std::string::npos);
    }
    EXPECT_EQ(dialogImage(app->dlg(f.d)), before) << h.what;
}

// the fixture: 1 title, 2 input, 3 label, 4 text box, 5 list with children 6 .. 8, 9 check box
INSTANTIATE_TEST_SUITE_P(
    Table, HostileRecords,
    ::testing::Values(Hostile{"short file", {}},
                      Hostile{"count 126", {{36032, {126, 0}}}},
                      Hostile{"negative count", {{36032, {0xff, 0xff}}}},
                      Hostile{"pressed element beyond count", {{36036, {100, 0}}}},
                      Hostile{"caller unknown", {{36042, {0x30, 0x75}}}},
                      Hostile{"name length 200", {{36044, {200}}}},
                      Hostile{"kind 20", {{el(2, 0), {20}}}},
                      Hostile{"child count 81", {{el(5, 218), {81}}}},
                      Hostile{"child id 0", {{el(5, 138), {0}}}},
                      Hostile{"child id beyond count", {{el(5, 138), {100}}}},
                      Hostile{"child cycle", {{el(6, 138), {5}}, {el(6, 218), {1}}}},
                      Hostile{"conpointer negative", {{el(2, 220), {0xfb, 0xff, 0xff, 0xff}}}},
                      Hostile{"conpointer beyond the container", {{el(2, 220), {0xff, 0xff, 0xff, 0x0f}}}},
                      Hostile{"range reaching slot 0", {{el(2, 220), {1, 0, 0, 0}}}},
                      Hostile{"linecap negative", {{el(2, 224), {0xff, 0xff}}}},
                      Hostile{"caption length 30", {{el(2, 8), {30}}}},
                      Hostile{"fade phase 7", {{el(2, 256 + 12), {7}}}},
                      Hostile{"scale NaN", {{el(2, 132), {0, 0, 0xc0, 0x7f}}}}));

}  // namespace
}  // namespace hlc
