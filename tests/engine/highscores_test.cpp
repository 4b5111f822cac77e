// The high-score file: creation when missing, byte-exact round trips, the reset, and
// damaged files that must leave the lists as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/engine_host.h"
#include "engine/highscores.h"
#include "engine/poker_options.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

// Runs loading, saving and resetting against a private folder and compares three views of the same
// data: the lists in the global game state, their raw byte image, and the file on disk. Each test
// starts from a new game state and an emptied host, whose recorded message boxes show what the
// user was told. Most tests fill the lists with a byte pattern or a few known values, let the
// engine write or read, and then compare images. The layout tests compute byte positions by hand,
// so they pin the format independently of the code that writes it.
class Highscores : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
    }
    std::string file() const { return HighscorePath(dir.path); }
    // Every byte of the lists, padding included, set to a pattern that a valid file can hold.
    void fillPattern() {
        // The step of 7 makes neighbouring bytes differ and repeats only after 256 bytes, so a
        // shifted or dropped byte shows up in a comparison.
        Bytes b(kHighscoreSize);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
        setHighscoreImage(*cg, b);
        for (auto& cls : cg->Highscores)
            for (auto& list : cls)
                for (auto& h : list) {
                    // Loading cuts length bytes over 100, so a larger one would not survive the
                    // round trip. In the very first entry byte 109 holds 254, which becomes 52
                    // here.
                    h.name.len = static_cast<std::uint8_t>(h.name.len % 101);
                    h.result.len = static_cast<std::uint8_t>(h.result.len % 101);
                }
    }
    // The fixture is built anew for each test, so no high-score file exists until the test makes
    // one.
    TempFolder dir;
};

TEST_F(Highscores, MissingFileIsCreatedFromTheZeroedListsAndReadBack) {
    const Bytes before = highscoreImage(*cg);
    ASSERT_TRUE(LoadHighscores(*cg, dir.path));
    const auto onDisk = ReadWholeFile(file());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->size(), 25440u);
    EXPECT_EQ(*onDisk, Bytes(25440, 0));
    EXPECT_EQ(highscoreImage(*cg), before);
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
}

TEST_F(Highscores, SaveAndLoadAreByteExactPaddingIncluded) {
    fillPattern();
    const Bytes written = highscoreImage(*cg);
    ASSERT_TRUE(SaveHighscores(*cg, dir.path));
    EXPECT_EQ(ReadWholeFile(file()).value_or(Bytes()), written);

    // A new state drops the pattern from memory, so the match below can only come from the file.
    CreateGameState();
    ASSERT_TRUE(LoadHighscores(*cg, dir.path));
    EXPECT_EQ(highscoreImage(*cg), written);
    // the saved-game part of the record is not touched
    EXPECT_EQ(cg->SeatCount, 0);
}

TEST_F(Highscores, EntryOffsetsInTheFile) {
    THighscoreEntry& h = cg->Highscores[2][3][20];
    h.rank = 20;
    h.points = 0x01020304;
    h.name = "Zoe";
    h.result = W("1. Platz (von 6)");
    h.resetMark = 1;
    ASSERT_TRUE(SaveHighscores(*cg, dir.path));
    const Bytes f = *ReadWholeFile(file());
    // Class 2 starts after three lists of 20 entries at 212 bytes each (3 * 4240 = 12720). List 3
    // and entry 20 lead to 25228, the last entry, which ends exactly at 25440.
    const std::size_t at = 12720 + 2 * 4240 + 19 * 212;
    EXPECT_EQ(f[at], 20);
    // Points are stored with the low byte first, in bytes 4 to 7.
    EXPECT_EQ(f[at + 4], 0x04);
    EXPECT_EQ(f[at + 7], 0x01);
    EXPECT_EQ(f[at + 8], 3);
    EXPECT_EQ(f[at + 9], 'Z');
    // The name takes a length byte at 8 and 100 characters, so the result's length byte follows at
    // 109 and the mark at 210.
    EXPECT_EQ(f[at + 109], 16);
    EXPECT_EQ(f[at + 110], '1');
    EXPECT_EQ(f[at + 210], 1);
}

TEST_F(Highscores, ResetEmptiesEveryListSavesAndTellsTheUser) {
    fillPattern();
    ResetHighscores(*cg, dir.path);
    for (auto& cls : cg->Highscores)
        for (auto& list : cls)
            for (int e = 1; e <= 20; ++e) {
                const THighscoreEntry& h = list[e];
                // Emptied entries still carry their place in the list as rank.
                EXPECT_EQ(h.rank, e);
                EXPECT_EQ(h.points, 0);
                EXPECT_EQ(h.name.str(), "Leer");
                EXPECT_EQ(h.result.str(), "");
                EXPECT_EQ(h.resetMark, 1);
            }
    EXPECT_EQ(ReadWholeFile(file()).value_or(Bytes()), highscoreImage(*cg));
    ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
    EXPECT_EQ(offlineEngineHost().boxes[0].text, W("Highscoreliste wurde gelöscht."));
    EXPECT_EQ(offlineEngineHost().boxes[0].title, "Info");
}

TEST_F(Highscores, ResetInDebugModeWritesFiveTestEntriesPerList) {
    offlineEngineHost().betaMode = true;
    ResetHighscores(*cg, dir.path);
    for (auto& cls : cg->Highscores)
        for (auto& list : cls) {
            EXPECT_EQ(list[1].result.str(), PlaceText(16, 160));
            EXPECT_EQ(list[1].points, TournamentPoints(16, 160));
            EXPECT_EQ(list[3].result.str(), PlaceText(1, 6));
            EXPECT_EQ(list[5].points, TournamentPoints(79, 80));
            for (int e = 1; e <= 5; ++e) {
                // Test entries have no reset mark; the placeholders from entry 6 on do.
                EXPECT_EQ(list[e].resetMark, 0);
                EXPECT_NE(list[e].name.str(), "Leer");
            }
            EXPECT_EQ(list[6].name.str(), "Leer");
            EXPECT_EQ(list[6].resetMark, 1);
        }
    EXPECT_EQ(ReadWholeFile(file()).value_or(Bytes()), highscoreImage(*cg));
}

TEST_F(Highscores, DamagedFileIsReportedAndLeavesTheListsAsTheyWere) {
    struct Case {
        const char* what;
        // One byte off in either direction is refused, and so is a whole single entry: only the
        // exact size loads.
        std::size_t size;
    } cases[] = {{"empty", 0}, {"short", 25439}, {"long", 25441}, {"one entry", 212}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's box, so the count of one below belongs to this case alone.
        offlineEngineHost().reset();
        fillPattern();
        const Bytes before = highscoreImage(*cg);
        MakeDirs(dir / "data/settings");
        ASSERT_TRUE(WriteWholeFile(file(), Bytes(c.size, 0x11)));
        EXPECT_FALSE(LoadHighscores(*cg, dir.path));
        EXPECT_EQ(highscoreImage(*cg), before);
        ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
        EXPECT_NE(offlineEngineHost().boxes[0].text.find(std::to_string(c.size) + " statt 25440 Bytes"),
                  std::string::npos);
        // the damaged file is left for the user to look at
        EXPECT_EQ(ReadWholeFile(file())->size(), c.size);
    }
}

TEST_F(Highscores, LengthBytesOverTheCapacityAreClamped) {
    cg->Highscores[1][2][5].name = "Maria";
    ASSERT_TRUE(SaveHighscores(*cg, dir.path));
    Bytes f = *ReadWholeFile(file());
    // List 2 of class 1 starts at 4240, and entry 5 lies four entries further, at 5088.
    const std::size_t at = 4240 + 4 * 212;
    // 255 is the largest length a byte can hold, 101 the first one over the capacity; both must
    // come back as 100 without the load failing.
    f[at + 8] = 255;    // name
    f[at + 109] = 101;  // result
    ASSERT_TRUE(WriteWholeFile(file(), f));
    ASSERT_TRUE(LoadHighscores(*cg, dir.path));
    const THighscoreEntry& h = cg->Highscores[1][2][5];
    EXPECT_EQ(h.name.len, 100);
    EXPECT_EQ(h.name.str().substr(0, 5), "Maria");
    EXPECT_EQ(h.result.len, 100);
    EXPECT_EQ(cg->Highscores[1][2][4].name.len, 0);
}

TEST_F(Highscores, FailedWriteKeepsTheOldFileAndIsReported) {
    ASSERT_TRUE(SaveHighscores(*cg, dir.path));
    const Bytes old = *ReadWholeFile(file());
    // The lists now differ from the saved file, so an unchanged file proves that nothing of the
    // failed save reached it.
    fillPattern();
    // a folder where the temporary file would go makes the write fail
    std::filesystem::create_directory(file() + ".tmp" + std::to_string(::getpid()));
    EXPECT_FALSE(SaveHighscores(*cg, dir.path));
    EXPECT_EQ(*ReadWholeFile(file()), old);
    ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
    EXPECT_EQ(offlineEngineHost().boxes[0].title, "Fehler");
}

}  // namespace
