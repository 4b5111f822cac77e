// The saved-game lists, the test save's numbers, the high-score list and the clicks of the
// help, high-score, save and load dialogs on the real shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "app/game_lists.h"
#include "app/help_container.h"
#include "app/help_viewer.h"
#include "engine/game_panel.h"
#include "engine/seat_queries.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "tests/app/recording_host.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// The same element number leaves the high-score, load, save and help dialogs.
constexpr int kBack = 2;

// The shell on its title screen, with the shipped help files in its program folder.
struct Title : ShellFixture {
    RecordingHost boxes;  // installed after the shell's own host
    // The base is built with false and FormCreate is called in the body, which leaves room to
    // delete the help files before the shell starts.
    explicit Title(bool withHelp = true) : ShellFixture(false) {
        if (!withHelp)
            for (const char* name : {"poker.txt", "pokeri.txt"}) DeleteFileAt(folder / "data/help/" + name);
        app->FormCreate();
        // FormCreate puts in the shell's own host, so the recorder has to be set after it and
        // before the first command, or the boxes would not be recorded.
        setEngineHost(&boxes);
        command(-1, -1);
    }
    ~Title() {
        spielstatus = 0;
        netz1().connectionLost = false;
    }
    void click(int d, int e) { command(d, e); }
    // Lines are counted from 1 and not from 0, as the loops and indexes in the tests below show.
    std::string line(int d, int e, int l) { return app->GetLine(d, e, l); }
    int lines(int d, int e) { return app->elem(d, e).Stringscount; }
};

}  // namespace

TEST(SavedGameNames, ListsEachGameOnceWithoutItsExtension) {
    TempFolder f;
    // "Spiel" is listed once although its companion and a text file share the name. The extension
    // is matched in any case, as "Alt.POK" shows, and a file called just "pok" has no extension
    // and is left out.
    for (const char* file : {"Spiel.pok", "Spiel._pok", "Spiel.txt", "Alt.POK", "pok", "Runde 2.pok"})
        WriteWholeFile(f / file, std::string("x"));
    // A folder is not a saved game, even with the right extension.
    MakeDirs(f / "Ordner.pok");
    // The name is converted from the program's CP1252 for the disk, and the list must give it back
    // in CP1252, since it is compared with the W form.
    WriteWholeFile(f / fromCp1252(W("Übung.pok")), std::string("x"));
    EXPECT_EQ(SavedGameNames(f.path, "pok"), (std::vector<std::string>{"Alt", "Runde 2", "Spiel", W("Übung")}));
    EXPECT_TRUE(SavedGameNames(f / "fehlt", "pok").empty());
    MakeDirs(f / "leer");
    EXPECT_TRUE(SavedGameNames(f / "leer", "pok").empty());
}

TEST(TestSave, TakesTheAutomaticSaveOfTwoSeatsEarlier) {
    // Each row is the seat, the number of seats and the expected source. Seat 3 of 4 gives 3 - 2 =
    // 1. Whatever falls below 1 becomes the last seat instead of being wrapped: seat 1 of 4 gives
    // 4, not 3.
    const int cases[][3] = {{1, 4, 4}, {2, 4, 4}, {3, 4, 1}, {4, 4, 2}, {8, 8, 6}, {1, 2, 2}};
    for (const auto& c : cases) EXPECT_EQ(TestSaveSource(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

TEST(TestSave, RenamesTheEarlierSaveAndSavesTheActingSeat) {
    Title t;
    t.click(diHauptmenue, elHauptNeuesSpiel);
    t.click(diNeuesSpiel, elNeuesSpielEinzelspiel);
    t.click(diNeuesEinzelspiel, 3);
    const std::string save = t.folder / "save";
    MakeDirs(save);
    const int s = gs().akspi;
    const int from = TestSaveSource(s, anzspieler);
    // The contents tell the files apart: "alt" must turn up in test.pok, which shows that the
    // earlier save was moved there and not written anew.
    WriteWholeFile(save + "/autosave" + std::to_string(from) + ".pok", std::string("alt"));
    // A companion left from an older test save. It would not belong to the new test.pok, so it
    // must not survive.
    WriteWholeFile(save + "/test._pok", std::string("vorher"));
    t.app->dotestsave(true);
    EXPECT_EQ(ReadTextFile(save + "/test.pok").value_or(""), "alt");
    EXPECT_FALSE(FileExists(save + "/test._pok"));  // no companion to move: the old one is gone
    // Besides the move, the call also writes a fresh automatic save for the seat that is acting
    // now.
    EXPECT_TRUE(FileExists(save + "/autosave" + std::to_string(s) + ".pok"));
    ASSERT_FALSE(t.boxes.texts.empty());
    EXPECT_EQ(t.boxes.texts.back(), "Spiel gespeichert in " + save + "/test.pok");
}

TEST(Highscore, FreePlacesShowLeerAndTheListTitle) {
    Title t;
    // All places are emptied first, so that entries the list starts with do not stand in the rows
    // expected to read "Leer".
    for (auto& e : cg->Highscores[1][2]) e = THighscoreEntry{};
    cg->Highscores[1][2][1].name = "Anna";
    cg->Highscores[1][2][1].points = 1234;
    cg->Highscores[1][2][1].result = "Sieg";
    const std::vector<std::string> cells = HighscoreCells(2);
    // Six cells of headings, ten places of six cells each and five cells after them, 71 in all.
    ASSERT_EQ(cells.size(), 6u + 60u + 5u);
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 6),
              (std::vector<std::string>{"!", "Platz", "Name", "!", "Punkte", "Ergebnis"}));
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 6, cells.begin() + 12),
              (std::vector<std::string>{"!", "1.", "Anna", "!", "1234", "Sieg"}));
    for (int n = 2; n <= 10; ++n) {
        // The headings take the first six cells, so place n begins at 6 * n: place 1 at 6 and
        // place 10 at 60.
        const auto row = cells.begin() + 6 * n;
        EXPECT_EQ(std::vector<std::string>(row, row + 6),
                  (std::vector<std::string>{"!", std::to_string(n) + ".", "Leer", "!", "", ""}));
    }
    t.click(diHauptmenue, elHauptHighscore);
    EXPECT_EQ(t.app->active, diHighscore);
    EXPECT_EQ(t.app->ReadCaption(diHighscore, elHsTitel), W("!Profi"));  // list 3 on the first opening
    t.click(diHighscore, elHsListe2);
    EXPECT_EQ(t.app->ReadCaption(diHighscore, elHsTitel), "!Normal");
    EXPECT_EQ(t.app->elem(diHighscore, elHsListe).columns, 6);
    EXPECT_EQ(t.line(diHighscore, elHsListe, 9), "Anna");
    t.click(diHighscore, kBack);
    t.click(diHauptmenue, elHauptHighscore);
    EXPECT_EQ(t.app->ReadCaption(diHighscore, elHsTitel), "!Normal");  // kept for the run
}

TEST(Highscore, DeleteAsksFirst) {
    Title t;
    // The entry goes into list 3 because that is the one shown when the dialog is first opened,
    // and deleting works on the list shown.
    cg->Highscores[1][3][1].name = "Anna";
    t.click(diHauptmenue, elHauptHighscore);
    // The answer is set before the click, because the box is answered at once while the click is
    // being handled.
    t.boxes.answer = 7;  // No
    t.click(diHighscore, elHsLoeschen);
    ASSERT_EQ(t.boxes.titles.size(), 1u);
    EXPECT_EQ(t.boxes.titles[0], "Highscore");
    EXPECT_EQ(cg->Highscores[1][3][1].name.str(), "Anna");
    t.boxes.answer = kAnswerYes;
    t.click(diHighscore, elHsLoeschen);
    EXPECT_NE(cg->Highscores[1][3][1].name.str(), "Anna");
    EXPECT_EQ(t.line(diHighscore, elHsListe, 9), "Leer");
}

TEST(SaveAndLoad, ASavedGameIsListedAndLoadsBack) {
    Title t;
    t.click(diHauptmenue, elHauptSpielLaden);
    EXPECT_EQ(t.app->active, diSpielLaden);  // no save folder yet: an empty list
    EXPECT_EQ(t.lines(diSpielLaden, elLadenListe), 0);
    t.click(diSpielLaden, kBack);

    t.click(diHauptmenue, elHauptNeuesSpiel);
    t.click(diNeuesSpiel, elNeuesSpielEinzelspiel);
    t.click(diNeuesEinzelspiel, 3);
    ASSERT_EQ(spielstatus, 1);
    // Kept for the end of the test, where loading must bring this number back.
    const int hands = gs().HandsPlayed;
    t.click(t.app->appoptions.diFirstPanel, 1);
    t.click(diSpielmenue, elSpielmenueSpeichern);
    EXPECT_EQ(t.app->active, diSpielSpeichern);
    // Refused are the empty name, names with either slash, the two dot names and one with a
    // control character. Each must raise exactly one box and leave the dialog open for another
    // try.
    for (const char* bad : {"", "../x", "a/b", "a\\b", ".", "..", "a\x01"}) {
        t.app->SetCaption(diSpielSpeichern, elSpeichernName, bad);
        const std::size_t before = t.boxes.texts.size();
        t.click(diSpielSpeichern, elSpeichernOK);
        EXPECT_EQ(t.boxes.texts.size(), before + 1) << bad;
        EXPECT_TRUE(t.app->dlg(diSpielSpeichern).visible) << bad;
    }
    EXPECT_FALSE(FileExists(t.folder / "x.pok"));  // nothing outside the save folder
    t.app->SetCaption(diSpielSpeichern, elSpeichernName, "Mein Spiel");
    t.click(diSpielSpeichern, elSpeichernOK);
    EXPECT_TRUE(FileExists(t.folder / "save/Mein Spiel.pok"));
    EXPECT_TRUE(FileExists(t.folder / "save/Mein Spiel._pok"));

    // Opening the dialog again reads the folder anew. One line is expected although two files were
    // written, since the companion is not a game of its own.
    t.app->showspeichern();
    ASSERT_EQ(t.lines(diSpielSpeichern, elSpeichernListe), 1);
    // Another name is put in first, so that "Mein Spiel" can only come from the click on the list.
    // The click takes the selected line, which is why the selection is set before it.
    t.app->SetCaption(diSpielSpeichern, elSpeichernName, "anders");
    t.app->SetSelIndex(diSpielSpeichern, elSpeichernListe, 1);
    t.click(diSpielSpeichern, elSpeichernListe);
    EXPECT_EQ(t.app->ReadCaption(diSpielSpeichern, elSpeichernName), "Mein Spiel");
    t.click(diSpielSpeichern, kBack);

    spielstatus = 0;
    // A number the save does not hold, so that the old count returning after the load proves that
    // the state was really read from the file.
    gs().HandsPlayed = hands + 5;
    t.app->showladen();
    ASSERT_EQ(t.lines(diSpielLaden, elLadenListe), 1);
    EXPECT_EQ(t.line(diSpielLaden, elLadenListe, 1), "Mein Spiel");
    t.app->SetSelIndex(diSpielLaden, elLadenListe, 1);
    t.click(diSpielLaden, elLadenOK);
    EXPECT_EQ(spielstatus, 1);
    EXPECT_EQ(gs().HandsPlayed, hands);
    EXPECT_FALSE(t.app->dlg(diSpielLaden).visible);
}

TEST(HelpDialog, ContentsSearchAndHitsOnTheRealDialog) {
    Title t;
    t.click(diHauptmenue, elHauptHilfe);
    EXPECT_EQ(t.app->active, diHilfe);
    ASSERT_TRUE(hc);
    EXPECT_EQ(t.app->ReadCaption(diHilfe, 1), hc->title);
    // Parts, sections and topic pages each take one line, so line n of the list is chapter n. The
    // level shows only in the indent of none, three or six blanks.
    EXPECT_EQ(t.lines(diHilfe, elHilfeContent), hc->count());
    EXPECT_EQ(t.line(diHilfe, elHilfeContent, 1), hc->chapter(1).title);            // a part
    EXPECT_EQ(t.line(diHilfe, elHilfeContent, 2), "   " + hc->chapter(2).title);    // a section
    EXPECT_EQ(t.line(diHilfe, elHilfeContent, 3), "      " + hc->chapter(3).title); // a topic page
    // the first topic page is shown
    EXPECT_EQ(t.line(diHilfe, elHilfeText, 1), "^  " + hc->chapter(3).section + ": " + hc->chapter(3).title);

    // a heading line moves on to the next topic page
    t.app->SetSelIndex(diHilfe, elHilfeContent, 1);
    t.click(diHilfe, elHilfeContent);
    EXPECT_EQ(t.app->ReadSelIndex(diHilfe, elHilfeContent), 3);
    t.app->SetSelIndex(diHilfe, elHilfeContent, 4);
    t.click(diHilfe, elHilfeContent);
    EXPECT_EQ(t.line(diHilfe, elHilfeText, 1), "^  " + hc->chapter(4).section + ": " + hc->chapter(4).title);

    // The search page takes the place of the contents: the hit list becomes visible and the
    // contents list is hidden.
    t.click(diHilfe, elHilfeSuche);
    EXPECT_EQ(t.app->elem(diHilfe, elHilfeSeiten).page, 2);
    EXPECT_TRUE(t.app->elem(diHilfe, elHilfeTreffer).visible);
    EXPECT_FALSE(t.app->elem(diHilfe, elHilfeContent).visible);
    t.app->SetCaption(diHilfe, elHilfeSuchfeld, "Pot");
    t.click(diHilfe, elHilfeSuchen);
    ASSERT_GE(t.lines(diHilfe, elHilfeTreffer), 3);
    EXPECT_EQ(t.line(diHilfe, elHilfeTreffer, 1), hc->results.items[1].display);
    EXPECT_EQ(t.app->ReadHighlight(diHilfe, elHilfeText), "Pot");
    // The first hit is opened without a click on it. A hit holds only a chapter number, and the
    // chapter gives the section and title for the heading.
    const THelpChapter& best = hc->chapter(hc->results.items[1].chapter);
    EXPECT_EQ(t.line(diHilfe, elHilfeText, 1), "^  " + best.section + ": " + best.title);
    // some line of the text carries a mark
    bool marked = false;
    // The marked text is read under diHilfe + 1000, unlike the plain dialog number used for the
    // other lines. One "#" anywhere is enough, since the hit need not be in the first lines.
    for (int l = 1; l <= t.lines(diHilfe, elHilfeText); ++l)
        marked = marked || t.line(diHilfe + 1000, elHilfeText, l).find('#') != std::string::npos;
    EXPECT_TRUE(marked);

    // A word that is in no chapter must empty the hit list of the search before and replace the
    // chapter's text with a notice.
    t.app->SetCaption(diHilfe, elHilfeSuchfeld, "Quarkspeise");
    t.click(diHilfe, elHilfeSuchen);
    EXPECT_EQ(t.lines(diHilfe, elHilfeTreffer), 0);
    EXPECT_EQ(t.line(diHilfe, elHilfeText, 1), "^  Keine Themen gefunden");
}

TEST(HelpDialog, AMissingHelpFileIsReportedAndTheGameGoesOn) {
    Title t(false);
    t.click(diHauptmenue, elHauptHilfe);
    ASSERT_FALSE(t.boxes.titles.empty());
    EXPECT_EQ(t.boxes.titles.back(), "Hilfe");
    EXPECT_EQ(t.lines(diHilfe, elHilfeContent), 0);
    t.click(diHilfe, kBack);
    // the in-game help is loaded with every game
    t.boxes.texts.clear();
    t.click(diHauptmenue, elHauptNeuesSpiel);
    t.click(diNeuesSpiel, elNeuesSpielEinzelspiel);
    t.click(diNeuesEinzelspiel, 3);
    EXPECT_EQ(spielstatus, 1);
    EXPECT_EQ(t.boxes.texts.size(), 1u);
    EXPECT_FALSE(ihc().HasChapter(kMenuBetting));
    // the same fault is told once, not with every game
    t.click(t.app->appoptions.diFirstPanel, 1);
    t.click(diSpielmenue, elSpielmenueBeenden);
    t.click(diHauptmenue, elHauptNeuesSpiel);
    t.click(diNeuesSpiel, elNeuesSpielEinzelspiel);
    t.click(diNeuesEinzelspiel, 3);
    EXPECT_EQ(t.boxes.texts.size(), 1u);
}

TEST(HelpPanel, ShowsTheChapterSizedToItsTextAndCloses) {
    Title t;
    t.click(diHauptmenue, elHauptNeuesSpiel);
    t.click(diNeuesSpiel, elNeuesSpielEinzelspiel);
    t.click(diNeuesEinzelspiel, 3);
    ASSERT_TRUE(ihcont);
    // The menu key picks the chapter, so it must be set before the panel is opened.
    gs().bl.MenuKey = kMenuBetting;
    t.app->showinnerhelp();
    THelpChapter c;
    ihcont->GetChapter(kMenuBetting, c);
    EXPECT_EQ(t.app->ReadCaption(diHelpPanel, elHelpPanelText), c.text);
    EXPECT_TRUE(t.app->dlg(diHelpPanel).visible);
    EXPECT_GT(t.app->dlg(diHelpPanel).height, 77);
    const int first = t.app->appoptions.diFirstPanel;
    // The button that opens the help and the open panel exclude each other: it is hidden while the
    // panel is shown and returns when the panel is closed.
    EXPECT_FALSE(t.app->isVisible(first, elFirstHelp));
    t.click(diHelpPanel, elHelpPanelClose);
    EXPECT_FALSE(t.app->dlg(diHelpPanel).visible);
    EXPECT_TRUE(t.app->isVisible(first, elFirstHelp));
}

TEST(HelpDialog, RelayoutShowsTheSelectedChapterAgain) {
    Title t;
    t.click(diHauptmenue, elHauptHilfe);
    t.app->SetSelIndex(diHilfe, elHilfeContent, 4);
    t.click(diHilfe, elHilfeContent);
    const std::string header = t.line(diHilfe, elHilfeText, 1);
    // Command -22 lays the dialogs out again. The contents list is filled anew by this, yet must
    // keep its length, its selection and the chapter shown.
    t.command(-22, 0);
    EXPECT_EQ(t.app->ReadSelIndex(diHilfe, elHilfeContent), 4);
    EXPECT_EQ(t.line(diHilfe, elHilfeText, 1), header);
    EXPECT_EQ(t.lines(diHilfe, elHilfeContent), hc->count());
}

TEST(HelpPanel, ALanguageRebuildFiltersTheSeatLabelsAndThePanelAgain) {
    Title t;
    t.click(diHauptmenue, elHauptNeuesSpiel);
    t.click(diNeuesSpiel, elNeuesSpielEinzelspiel);
    t.click(diNeuesEinzelspiel, 3);
    gs().bl.MenuKey = kMenuHandEnd;
    t.app->showinnerhelp();
    // Both captions are spoilt on purpose: "alt" must give way to the chapter's text, and the raw
    // "@raise" on seat 2 must come out filtered for the language in use.
    t.app->SetCaption(diHelpPanel, elHelpPanelText, "alt");
    t.app->SetCaption(diIPanel, SeatElement(2), "@raise");
    t.app->bildrebuild();
    EXPECT_EQ(t.app->ReadCaption(diIPanel, SeatElement(2)), FilterText("@raise", UseGerman()));
    THelpChapter c;
    // The panel gets its text back through the menu key, which is still kMenuHandEnd, and so the
    // same chapter is expected.
    ihcont->GetChapter(kMenuHandEnd, c);
    EXPECT_EQ(t.app->ReadCaption(diHelpPanel, elHelpPanelText), c.text);
}
