// The help topics and their search, the poker-term filter, the chapter layout with its
// marks, the help panel's size and the shipped help files.
#include <gtest/gtest.h>

#include <string>

#include "app/help_container.h"
#include "app/help_viewer.h"
#include "engine/game_flow.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

// Builds a help file's content by putting a # before each token: "T" with "1", "a", "b" becomes
// "T#1#a#b". A chapter takes three tokens, its key, its title and its text.
std::string chapters(const std::string& title, std::initializer_list<const char*> tokens) {
    std::string s = title;
    for (const char* t : tokens) s += std::string("#") + t;
    return s;
}

}  // namespace

// The number of exclamation marks before a key gives the level: "!!1" is 2, "!2" is 1 and "3" is
// 0. A chapter of level 0 takes its section from the nearest marked chapter before it, so "Blinds"
// belongs to "Ablauf", while a marked chapter is its own section.
TEST(HelpContainer, ReadsLevelsSectionsAndContents) {
    THelpContainer h;
    // Parse returns an empty string on success and a reason otherwise.
    ASSERT_EQ(h.Parse(chapters("Titel", {"!!1", "Regeln", "text1", "!2", "Ablauf", "text2", "3", "Blinds", "text3"}), "t"),
              "");
    EXPECT_EQ(h.title, "Titel");
    ASSERT_EQ(h.count(), 3);
    const int levels[3] = {2, 1, 0};
    const char* sections[3] = {"Regeln", "Ablauf", "Ablauf"};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(h.chapter(i).level, levels[i - 1]);
        EXPECT_EQ(h.chapter(i).number, i);
        EXPECT_EQ(h.chapter(i).section, sections[i - 1]);
    }
    EXPECT_EQ(h.chapter(3).text, "text3");
    THelpChapter c;
    h.GetChapter(2, c);
    EXPECT_EQ(c.title, "Ablauf");
    // The same variable still holds chapter 2, so this also shows that an unknown number
    // overwrites the old values with 0 and "0" instead of leaving them.
    h.GetChapter(77, c);
    EXPECT_EQ(c.number, 0);
    EXPECT_EQ(c.title, "0");
    EXPECT_EQ(c.text, "0");
    EXPECT_TRUE(h.HasChapter(3));
    EXPECT_FALSE(h.HasChapter(77));
}

// Chapter 3 has three hits and comes first; chapters 2 and 5 have two each and stay in file order.
// Chapter 4 has none, and chapter 1 is left out in spite of its hits because it is a section. The
// results are numbered from 1, and upper and lower case count as the same.
TEST(HelpContainer, SearchOrdersByHitsKeepsTiesAndSkipsSections) {
    THelpContainer h;
    ASSERT_EQ(h.Parse(chapters("T", {"!1", "Pot und Pot", "POT im Abschnitt", "2", "Zwei", "pot, pot", "3", "Drei",
                                     "Pot pot Pot", "4", "Vier", "kein Wort", "5", "Funf", "ein Pot, noch ein Pot"}),
                      "t"),
              "");
    h.FindHits("pot");
    ASSERT_EQ(h.results.count, 3);
    EXPECT_EQ(h.results.items[1].chapter, 3);
    EXPECT_EQ(h.results.items[1].display, "Drei (3)");
    EXPECT_EQ(h.results.items[2].chapter, 2);  // two hits each: file order
    EXPECT_EQ(h.results.items[3].chapter, 5);
    EXPECT_EQ(h.results.items[3].word, "pot");
    h.FindHits("Abschnitt");
    EXPECT_EQ(h.results.count, 0);  // only in the level-1 chapter
}

// After a hit the search goes on one character behind its end. In "POTPOT" the first hit ends
// before index 3, the search resumes at 4 and sees only "OT", which makes 1; in "POT POT" just the
// blank is lost, which makes 2. An empty word counts 0 rather than matching everywhere.
TEST(HelpContainer, CountOccurrencesSkipsOneCharacterAfterEachFind) {
    const struct {
        const char* word;
        const char* text;
        int n;
    } cases[] = {{"POT", "POTPOT", 1}, {"POT", "POT POT", 2}, {"pot", "Pot, pOT", 2}, {"aa", "aaaa", 1},
                 {"x", "", 0},         {"", "abc", 0}};
    for (const auto& c : cases) EXPECT_EQ(CountOccurrences(c.word, c.text), c.n) << c.word << " in " << c.text;
}

TEST(HelpContainer, BadFilesLeaveTheHelpEmptyWithAReason) {
    // Builds 101 chapters, one more than the limit, as "T#1#t#x#2#t#x" and so on.
    std::string many = "T";
    for (int i = 1; i <= 101; ++i) many += "#" + std::to_string(i) + "#t#x";
    const struct {
        const char* what;
        std::string content;
    } cases[] = {{"key not decimal", chapters("T", {"!x1", "a", "b"})},
                 {"line break before the key", chapters("T", {"\r\n1", "a", "b"})},
                 {"a # after the last chapter", chapters("T", {"1", "a", "b", ""})},
                 {"more than 100 chapters", many}};
    // A file is taken whole or not at all: one bad chapter leaves no title and no chapters behind,
    // and a lookup then gives the same "0" entry as an unknown number.
    for (const auto& c : cases) {
        THelpContainer h;
        EXPECT_NE(h.Parse(c.content, "t"), "") << c.what;
        EXPECT_EQ(h.count(), 0) << c.what;
        EXPECT_EQ(h.title, "") << c.what;
        THelpChapter ch;
        h.GetChapter(1, ch);
        EXPECT_EQ(ch.title, "0") << c.what;
    }
    TempFolder f;
    THelpContainer h;
    EXPECT_NE(h.LoadFrom(f.path, "poker"), "");
    EXPECT_EQ(h.count(), 0);
    EXPECT_EQ(h.topic, "poker");  // a later reload tries again
}

TEST(HelpContainer, LoadJoinsLinesWithCrLfAndFiltersEveryToken) {
    TempFolder f;
    MakeDirs(f / "data/help");
    // The file mixes both kinds of line end, and the loaded text has CR LF for each. The break
    // after the title is dropped, but the one after "@call#" stays at the start of the chapter's
    // text.
    WriteWholeFile(f / "data/help/x.txt", std::string("Titel\n#7#@call#\nZeile eins\r\nZeile zwei\n"));
    THelpContainer h([](const std::string& s) { return FilterText(s, true); });
    ASSERT_EQ(h.LoadFrom(f.path, "x"), "");
    EXPECT_EQ(h.title, "Titel");
    // chapter() goes by position, so the only chapter is 1 although its key is 7.
    EXPECT_EQ(h.chapter(1).title, "Mitgehen");
    EXPECT_EQ(h.chapter(1).text, "\r\nZeile eins\r\nZeile zwei\r\n");
}

// A marker with a 2 gives the term in the other language, so it has to be replaced before the
// plain one: were "@raise" handled first, "@raise2" would end up as "Erhöhen2". A suit name
// becomes a glyph just before certain characters: "Karo." does, while "Karo," and a lone "Herz"
// stay as they are.
TEST(TermFilter, ReplacesInTableOrderByLanguage) {
    const struct {
        const char* in;
        bool german;
        const char* out;  // UTF-8; the suit glyphs as \x98..\x9B after conversion
    } cases[] = {
        {"Sie haben @raise2 (@raise)", true, "Sie haben Raise (Erhöhen)"},
        {"Sie haben @raise2 (@raise)", false, "Sie haben Erhöhen (Raise)"},
        {"@calln", true, "Mitgehen"},
        {"@straight und @straight2", true, "Straße und Straight"},
        {"@straight und @straight2", false, "Straight und Straße"},
        {"Two Pairs, Pair, High Card", true, "Zwei Paare, Paar, Höchste Karte"},
        {"Paar (Pair)", true, "Paar (Pair)"},
        {"Two Pairs", false, "Two Pairs"},
        {"Karo, Karo", true, "Karo, Karo"},
        {"Herz", true, "Herz"},
    };
    for (const auto& c : cases) EXPECT_EQ(FilterText(W(c.in), c.german), W(c.out)) << c.in;
    // The blank behind the suit name is part of what is matched and has to survive the
    // replacement.
    EXPECT_EQ(FilterText("Kreuz Ass", true), "\x98 Ass");
    EXPECT_EQ(FilterText("Pik, Herz Karo.", false), "\x99, \x9A \x9B.");
    // only the markers take an n along: a suit name keeps the word behind it whole
    EXPECT_EQ(FilterText("Kreuz nicht", true), "\x98 nicht");
}

// ReplaceTerm changes the text in place, replaces every occurrence and tells whether there was
// one; the second call finds nothing left and returns false.
TEST(TermFilter, ReplaceTermRepeatsAndEnds) {
    std::string t = "@bet@bet";
    EXPECT_TRUE(ReplaceTerm("@bet", "x", t));
    EXPECT_EQ(t, "xx");
    EXPECT_FALSE(ReplaceTerm("@bet", "x", t));
    std::string grow = "aa";
    EXPECT_TRUE(ReplaceTerm("a", "aa", grow));  // a replacement holding the term still ends
    EXPECT_EQ(grow, "aaaa");
}

TEST(HelpLayout, WrapsAtTheListWidthAndMarksHitsAcrossLineEnds) {
    // one unit a character: 20 characters fit a list 250 wide
    const TextWidth perChar = [](const std::string& s) { return static_cast<float>(s.size()); };
    const THelpLayout l = LayoutHelpText("Ablauf", "Blinds", "\raaaa bbbb cccc Big Blind dddd\rzwei", "big blind", 250,
                                         perChar);
    // The heading, two lines of the first paragraph, one of the second and a closing blank line.
    // The CR at the start of the text adds no empty line. lines[1] is exactly 20 characters long
    // with its leading blank, so "Blind" opens the next line and the hit is split over two.
    ASSERT_EQ(l.lines.size(), 5u);
    EXPECT_EQ(l.lines[0], "^  Ablauf: Blinds");
    EXPECT_EQ(l.lines[1], " aaaa bbbb cccc Big ");
    EXPECT_EQ(l.lines[2], " Blind dddd");
    EXPECT_EQ(l.lines[3], " zwei");
    EXPECT_EQ(l.lines[4], " ");
    // without the first character: the font underlines the characters after a run's start
    EXPECT_EQ(l.marks[1], "aaaa bbbb cccc ####");
    EXPECT_EQ(l.marks[2], "##### dddd");
    EXPECT_EQ(l.marks[3], "zwei");
    EXPECT_EQ(l.firstHit, 2);

    // Without a chapter title the heading has no colon, and an empty text leaves just the closing
    // blank line after it. With no search word firstHit is 0.
    const THelpLayout plain = LayoutHelpText("Keine Themen gefunden", "", "", "", 250, perChar);
    ASSERT_EQ(plain.lines.size(), 2u);
    EXPECT_EQ(plain.lines[0], "^  Keine Themen gefunden");
    EXPECT_EQ(plain.firstHit, 0);
}

TEST(HelpLayout, OverflowAtACrStillEndsTheParagraph) {
    const TextWidth perChar = [](const std::string& s) { return static_cast<float>(s.size()); };
    const THelpLayout l = LayoutHelpText("S", "", "aaaa bbbb cccc ddddd eeee\rneu", "", 250, perChar);
    // lines[1] is 22 characters long, past the 20: the word that crosses the limit stays on its
    // line and "eeee" opens the next. The CR behind it must still count after such a wrap, or
    // "neu" would be joined to "eeee".
    ASSERT_EQ(l.lines.size(), 5u);
    EXPECT_EQ(l.lines[1], " aaaa bbbb cccc ddddd ");
    EXPECT_EQ(l.lines[2], " eeee");
    EXPECT_EQ(l.lines[3], " neu");
    // a word longer than the line stays whole
    const THelpLayout w = LayoutHelpText("S", "", std::string(40, 'x') + " y", "", 250, perChar);
    EXPECT_EQ(w.lines[1], " " + std::string(40, 'x') + " ");
}

TEST(HelpPanel, EstimatedLinesGiveThePanelHeight) {
    const std::string para(150, 'a');
    // A paragraph of 150 characters at 70 a line counts 3 lines when a CR ends it, so three of
    // them give 9. Without the last CR the tail counts only its 2 full lines, hence 8 below.
    EXPECT_EQ(EstimateLines(para + "\r" + para + "\r" + para + "\r", 70), 9);
    EXPECT_EQ(HelpPanelHeight(9), 370);
    EXPECT_EQ(EstimateLines(para + "\r" + para + "\r" + para, 70), 8);
    EXPECT_EQ(HelpPanelHeight(8), 330);
    // The height grows by 30 a line from 1 to 6 lines and by 40 from there up to 10, where it
    // stops at 410 however long the text is.
    const int heights[][2] = {{0, 77}, {1, 100}, {2, 130}, {3, 160}, {4, 190}, {5, 220},
                              {6, 250}, {7, 290}, {10, 410}, {25, 410}};
    for (const auto& h : heights) EXPECT_EQ(HelpPanelHeight(h[0]), h[1]) << h[0];
    EXPECT_EQ(EstimateLines("", 70), 0);
}

TEST(ShippedHelp, BothFilesLoadAndHoldEveryChapterTheGameAsksFor) {
    // The loader looks in data/help below the folder it is given, so the shipped files are copied
    // into that layout first.
    TempFolder f;
    MakeDirs(f / "data/help");
    for (const char* name : {"poker.txt", "pokeri.txt"}) {
        const auto text = ReadTextFile(std::string(HOLDEM_SOURCE_DIR "/assets/help/") + name);
        ASSERT_TRUE(text) << name;
        ASSERT_TRUE(WriteWholeFile(f / "data/help/" + name, *text));
    }
    for (bool german : {true, false}) {
        THelpContainer help([german](const std::string& s) { return FilterText(s, german); });
        ASSERT_EQ(help.LoadFrom(f.path, "poker"), "");
        // the contents start on a part, and the first page shown is a topic page
        EXPECT_EQ(help.chapter(1).level, 2);
        help.FindHits("Pot");
        EXPECT_GE(help.results.count, 3);
        // An @ still in a text or a title is a marker the filter does not know, such as a
        // misspelled term, and the player would see it on the page. Both languages are checked
        // since the filter picks its words by language.
        for (int i = 1; i <= help.count(); ++i) {
            EXPECT_EQ(help.chapter(i).text.find('@'), std::string::npos) << "marker left in chapter " << i;
            EXPECT_EQ(help.chapter(i).title.find('@'), std::string::npos) << "marker left in title " << i;
        }
        THelpContainer inner([german](const std::string& s) { return FilterText(s, german); });
        ASSERT_EQ(inner.LoadFrom(f.path, "pokeri"), "");
        // The game asks for these chapters by key and not by position, so renumbering the file
        // would break the lookup.
        for (int key : {kMenuBetting, kMenuHandEnd}) EXPECT_TRUE(inner.HasChapter(key)) << key;
    }
}
