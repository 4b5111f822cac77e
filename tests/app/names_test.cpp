// The registry name rule and the female-name guess.
#include <gtest/gtest.h>

#include <optional>

#include "app/names.h"
#include "platform/files.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

TEST(ShellNames, RegistryNameIsCutAndChecked) {
    struct Case {
        std::string in, out;
    };
    // 30 letters, of which the first 22 make up the next constant; a name of exactly 22 is kept
    // whole.
    const std::string thirty = "Abcdefghijklmnopqrstuvwxyzabcd";
    const std::string twentytwo = "Abcdefghijklmnopqrstuv";
    // The name is cut at its first blank and at 22 characters, and one character outside the
    // allowed set empties it altogether instead of being dropped. So "Max.Muster" gives "", and "
    // Lena" does too, as nothing stands before its blank.
    for (const Case& c : {Case{"Lena Maria Schulz", "Lena"}, Case{"Ren\xe9", ""}, Case{thirty, twentytwo},
                          Case{twentytwo, twentytwo}, Case{"J\xfcrgen_2-B", "J\xfcrgen_2-B"},
                          Case{"Max.Muster", ""}, Case{"", ""}, Case{" Lena", ""}})
        EXPECT_EQ(CleanRegistryName(c.in), c.out) << c.in;
}

TEST(ShellNames, RegistryOverridesComeFromTheSettingsFile) {
    TempFolder f;
    MakeDirs(f / "data/settings");
    WriteWholeFile(f / "data/settings/registry.txt", std::string("Computername=Lena Maria Schulz\nUsername=\n"));
    // An empty entry and a missing one look alike to the caller, which lets the start-up go on to
    // the computer's name.
    EXPECT_EQ(RegistryUserName("Username", f.path), "");
    EXPECT_EQ(RegistryUserName("Computername", f.path), "Lena");
    EXPECT_EQ(RegistryUserName("Other", f.path), "");
}

TEST(ShellNames, FemaleNameBySuffixThenByTheNameFile) {
    struct Case {
        std::string name;
        std::optional<std::string> file;  // namecheck.txt, none when missing
        bool female;
    };
    const std::optional<std::string> none;
    // A name the suffixes miss is looked up in the file without regard to case, and must be
    // followed by a #: "Kim" at the end without one is not found. The part after a hyphen counts
    // too, so "Luc#" answers for "Jean-Luc". A name on the second line is not found.
    for (const Case& c : {Case{"Marie", none, true}, Case{"Nadine", none, true}, Case{"Jean-Luc", none, false},
                          Case{"Jean-Luc", "Greta#Luc#", true}, Case{"Jean-Luc", "Greta#Ute#", false},
                          Case{"Kim", "kim#", true}, Case{"Kim", "Greta#Ute#Kim", false},
                          Case{"Greta", "Greta#\r\nUte#", true}, Case{"Gertrud", "Gertrud#\r\nUte#", true},
                          Case{"Ute", "Gertrud#\r\nUte#", false}, Case{"Kim", none, false}}) {
        TempFolder f;
        if (c.file) {
            MakeDirs(f / "data/help");
            WriteWholeFile(f / "data/help/namecheck.txt", *c.file);
        }
        // GuessFemale turns a missing file into false, while IsFemaleName below throws.
        EXPECT_EQ(GuessFemale(c.name, f.path), c.female) << c.name << " with " << c.file.value_or("no file");
    }
    // the suffix answers without the file; a name the suffixes miss needs it
    TempFolder f;
    EXPECT_NO_THROW(IsFemaleName("Marie", f.path));
    EXPECT_THROW(IsFemaleName("Kim", f.path), std::runtime_error);
}

TEST(ShellNames, TheShippedNameFileListsNamesOnOneLine) {
    // This is the built game folder, so the test also needs the build to have put the name file
    // there.
    const std::string folder = HOLDEM_BUILD_DIR "/game";
    ASSERT_TRUE(FileExists(folder + "/data/help/namecheck.txt"));
    for (const char* n : {"Ute", "Gertrud", "Ruth", "Karin", "Hanne-Ingrid"}) EXPECT_TRUE(IsFemaleName(n, folder)) << n;
    for (const char* n : {"Jan", "Max", "Peter"}) EXPECT_FALSE(IsFemaleName(n, folder)) << n;
}
