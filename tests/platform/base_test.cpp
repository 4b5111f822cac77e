// Shared helpers: checked arrays, short strings, code page, rounding, random, files.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/byte_image.h"
#include "platform/checked_array.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/fixed_string.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

// Checks the small helpers the rest of the program builds on: index-checked arrays,
// length-prefixed strings, Windows-1252 conversion, rounding, the random generator, a byte reader
// and file access. Every test sets up its own values, and the random test reseeds before it draws,
// so the order of the tests does not matter. Only the file test writes to disk, inside a temporary
// folder.
TEST(CheckedArray, OneBasedAccessAndRangeErrors) {
    TArray1<int, 8> a{};
    a[1] = 5;
    a[8] = 7;
    EXPECT_EQ(a.items[0], 5);
    EXPECT_EQ(a.items[7], 7);
    EXPECT_THROW(a[0], ERangeError);
    EXPECT_THROW(a[9], ERangeError);
    TArray<int, -20, -1> b{};
    b[-1] = 3;
    // Storage starts at the lower bound: index -1 lands at -1 - (-20) = 19, the last of twenty
    // slots.
    EXPECT_EQ(b.items[19], 3);
    EXPECT_THROW(b[0], ERangeError);
    // Eight 4-byte ints and nothing else: the bounds live in the type, so the array keeps the
    // layout of a plain one.
    static_assert(sizeof(TArray1<int, 8>) == 32);
}

TEST(ShortString, TruncatesAndZeroesTheTail) {
    TShortString<5> s("abcdefg");
    EXPECT_EQ(s.str(), "abcde");
    s = "xy";
    EXPECT_EQ(s.len, 2);
    // chars[2] held 'c' from "abcde"; the shorter text must clear it, not just lower the length.
    EXPECT_EQ(s.chars[2], 0);
    s.len = 200;  // a corrupt length byte never reads past the capacity
    EXPECT_EQ(s.str().size(), 5u);
    EXPECT_FALSE(s.valid());
}

TEST(Cp1252, RoundTripsGermanLettersAndEuro) {
    struct Case { const char* utf8; std::string cp; };
    // "\xDF" and "e" are separate literals because a hex escape would otherwise swallow the e as
    // another digit.
    const Case cases[] = {
        {"Grüße", std::string("Gr\xFC\xDF" "e")},
        {"10 €", std::string("10 \x80")},
        {"ÄÖÜäöü", std::string("\xC4\xD6\xDC\xE4\xF6\xFC")},
        {"☃", "?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toCp1252(c.utf8), c.cp) << c.utf8;
        // The question mark stands in for a character without a code, so that case cannot be
        // converted back.
        if (c.cp != "?") {
            EXPECT_EQ(fromCp1252(c.cp), c.utf8);
        }
    }
    // typed text leaves out what the code page lacks
    EXPECT_EQ(toCp1252("J\u00fcr\u2603gen \xff", 0), "J\xFCrgen ");
}

TEST(Rounding, HalvesToEvenAndGuardsInfinity) {
    // 82.5 and 97.5 are exact ties; rounding halves up would give 83 for the first.
    EXPECT_EQ(Round(82.5), 82);
    EXPECT_EQ(Round(97.5), 98);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Round(1.0 / 0.0), 0);
    EXPECT_EQ(RoundInt(std::nan("")), 0);
    EXPECT_EQ(SafeDiv(1, 0), 0.0);
}

TEST(Random, SeededSequencesReplayAndStayInRange) {
    RandSeed(42);
    double first[5];
    for (double& d : first) d = Random();
    RandSeed(42);
    for (double d : first) EXPECT_EQ(Random(), d);
    for (int i = 0; i < 100000; ++i) {
        double d = Random();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST(ByteReader, StickyFailurePastTheEnd) {
    // Little-endian: 1,0 reads as 1 and 2,0,0,0 as 2, which uses up all six bytes. The next read
    // fails.
    Bytes b{1, 0, 2, 0, 0, 0};
    ByteReader r(b);
    EXPECT_EQ(r.u16(), 1);
    EXPECT_EQ(r.u32(), 2u);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.u8(), 0);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.u16(), 0);
}

TEST(Files, SafeWriteReplacesWholeAndAppendCreates) {
    TempFolder folder;
    const std::string& dir = folder.path;
    std::string f = dir + "/a.bin";
    ASSERT_TRUE(WriteWholeFile(f, std::string_view("first")));
    ASSERT_TRUE(WriteWholeFile(f, std::string_view("2nd")));
    // The second text is shorter on purpose: overwriting in place would leave "2ndst".
    EXPECT_EQ(*ReadTextFile(f), "2nd");
    EXPECT_FALSE(WriteWholeFile(dir + "/missing/x.bin", std::string_view("x")));
    std::string log = dir + "/log.txt";
    ASSERT_TRUE(AppendToFile(log, "\r\nA"));
    ASSERT_TRUE(AppendToFile(log, "\r\nB"));
    EXPECT_EQ(*ReadTextFile(log), "\r\nA\r\nB");
    EXPECT_EQ(ProgramPath("/g", "\\data\\bilder\\x.bmp"), "/g/data/bilder/x.bmp");
    // a Windows-1252 name meets the file system in UTF-8, once
    const std::string utf8 = "/g/data/sound/1/Gehe_mit_Süßer_.wav";
    EXPECT_EQ(ProgramPath("/g", W("data/sound/1/Gehe_mit_Süßer_.wav")), utf8);
    EXPECT_EQ(ProgramPath("/g", utf8), utf8);
    EXPECT_TRUE(MakeDirs(dir + "/p/q"));
    EXPECT_TRUE(DirExists(dir + "/p/q"));
}
