// The dialog construction on the real framework with a fake window: the golden ids of the
// dialogs and of the elements other code relies on, the saved dialog states, the chooser
// guard, the lookups of the rules table, the seat rows and the element switching.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "app/shell_ids.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/services_shell.h"
#include "engine/poker_options.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// The shell after its start-up command.
struct Started : ShellFixture {
    // A test that needs files in place before start-up cannot use this type, because the command
    // already runs in the constructor. Such a test takes the plain ShellFixture, writes its files
    // and then starts the shell itself.
    Started() { command(-1, -1); }
    THLCApplication& a() { return *app; }
    std::string caption(int d, int e) { return app->ReadCaption(d, e); }
    std::string line(int d, int e, int i) { return app->GetLine(d, e, i); }
};

// Element numbers start at 1 and run up to and including count, so the result lists the choosers
// in ascending element order. It is empty for a dialog without any.
std::vector<int> choosersOf(THLCApplication& a, int d) {
    std::vector<int> out;
    for (int e = 1; e <= a.dlg(d).count; ++e)
        if (a.elem(d, e).kind == ekChooser) out.push_back(e);
    return out;
}

// The visible flag itself: isVisible stays true while a hidden element fades out.
bool shown(THLCApplication& a, int d, int e) { return a.elem(d, e).visible != 0; }

}  // namespace

// Pins the numeric dialog ids. They are used outside the running program too: a saved dialog state
// is stored in a file whose name contains the id, so a shifted id would attach old states to the
// wrong dialog.
TEST(DialogConstruction, GoldenDialogIds) {
    Started s;
    // The order of the rows is part of the expectation, since row i must have the id i + 8. A
    // dialog inserted in the middle moves all later ones, and the first failing name shows where
    // the shift began.
    const std::vector<std::pair<const char*, std::int32_t>> golden = {
        {"diOptionen", diOptionen}, {"diFpsPanel", diFpsPanel}, {"diIPanel", diIPanel},
        {"diHelpPanel", diHelpPanel}, {"diPoker", diPoker}, {"diHighscore", diHighscore}, {"diHilfe", diHilfe},
        {"diAnzeige", diAnzeige}, {"diSpieler", diSpieler}, {"diEinstellungen", diEinstellungen},
        {"diSpielmenue", diSpielmenue}, {"diHauptmenue", diHauptmenue}, {"diIngame", diIngame},
        {"diTextPanel", diTextPanel}, {"diButtonPanel", diButtonPanel}, {"diInfoPanel", diInfoPanel},
        {"diNeuesTurnier", diNeuesTurnier}, {"diEinzelspiel", diEinzelspiel}, {"diTurnier", diTurnier},
        {"diNetzwerkMenue", diNetzwerkMenue}, {"diSpielSpeichern", diSpielSpeichern},
        {"diSpielLaden", diSpielLaden}, {"diSpielliste", diSpielliste}, {"diNeuesSpiel", diNeuesSpiel},
        {"diNeuesEinzelspiel", diNeuesEinzelspiel}, {"diCredits", diCredits}, {"diPotPanel", diPotPanel},
        {"diSortiermenueRomme", diSortiermenueRomme}, {"diClusterPanel", diClusterPanel},
        {"diPokerPanel", diPokerPanel}, {"diNetzwerkspiel", diNetzwerkspiel},
        {"diNetzwerkspielTeilnehmen", diNetzwerkspielTeilnehmen}, {"diChatPanel", diChatPanel},
        {"diSpielergebnis", diSpielergebnis}, {"diSpieleImNetzwerk", diSpieleImNetzwerk},
        {"diInternetInfo", diInternetInfo}, {"diInternetspiel", diInternetspiel},
        {"diNetzwerkspielEinleiten", diNetzwerkspielEinleiten}, {"diTutorialPanel", diTutorialPanel},
        {"diTutorial", diTutorial}};
    // Forty rows cover the ids 8 (diOptionen) to 47 (diTutorial). Without this check a row dropped
    // from the end would go unnoticed, as the loop would just stop earlier.
    ASSERT_EQ(golden.size(), 40u);
    for (std::size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(golden[i].second, int(i) + 8) << golden[i].first;
    // the main window's log panel comes last
    EXPECT_EQ(diPanel4, 48);
    EXPECT_EQ(s.a().diags.count, 48);
    // the two ids the wide-screen re-layout leaves out, and the pair loadall reads alike
    EXPECT_EQ(diHilfe, 14);
    EXPECT_EQ(diIngame, 20);
    // 43 and 44 are diInternetInfo and diInternetspiel. Both carry the same title, so only their
    // position in the table above tells them apart.
    EXPECT_EQ(s.caption(43, 1), "Internetspiel");
    EXPECT_EQ(s.caption(44, 1), "Internetspiel");
    EXPECT_EQ(diFirstPanel, s.a().appoptions.diFirstPanel);
    // names as the framework keeps them (a leading "#" marks a panel without a title)
    EXPECT_EQ(s.a().dlg(diPokerPanel).name.str(), "#pokerpanel");
    // The pot panel has the same name as the poker panel, so a dialog name is not a unique key;
    // look dialogs up by id.
    EXPECT_EQ(s.a().dlg(diPotPanel).name.str(), "#pokerpanel");
    EXPECT_EQ(s.a().dlg(diSortiermenueRomme).name.str(), W("#sortiermenü_romme"));
    EXPECT_EQ(s.caption(diPoker, 1), "Poker");
    // the shell and the engine read the same ids
    EXPECT_EQ(shellIds.diHauptmenue, diHauptmenue);
    EXPECT_EQ(shellIds.diSpieler, diSpieler);
    // The engine reaches the dialogs through this struct, as the saved-state test does with
    // panel::choice. An id that differed here would make it read a chooser of another dialog.
    EXPECT_EQ(pokerDialogs.setup, diNeuesEinzelspiel);
    EXPECT_EQ(pokerDialogs.options, diAnzeige);
    EXPECT_EQ(pokerDialogs.tournament, diNeuesTurnier);
    EXPECT_EQ(pokerDialogs.optEnglish, elAnzEnglisch);
}

// Element ids count from 1 within their own dialog, so one number means different elements in
// different dialogs. Where two dialogs must share a number, the equality is checked here
// explicitly.
TEST(DialogConstruction, GoldenElementIds) {
    Started s;
    THLCApplication& a = s.a();
    // the main menu has no title: "Neues Spiel" is 1, "Ende" 9, and it is the open dialog
    EXPECT_EQ(a.dlg(diHauptmenue).count, 9);
    EXPECT_EQ(elHauptNeuesSpiel, 1);
    EXPECT_EQ(s.caption(diHauptmenue, 1), "Neues Spiel");
    EXPECT_EQ(elHauptEnde, 9);
    EXPECT_EQ(s.caption(diHauptmenue, 9), "Ende");
    EXPECT_EQ(elHauptLogo, 8);
    EXPECT_EQ(a.elem(diHauptmenue, elHauptLogo).style, 10);
    EXPECT_EQ(a.elem(diHauptmenue, elHauptLogo).Ti, texTitel);
    EXPECT_EQ(a.active, diHauptmenue);
    EXPECT_TRUE(a.dlg(diHauptmenue).visible);
    // "Zurück" is element 2 of every captioned menu and set-up dialog
    for (int d : {diPoker, diEinstellungen, diSpielmenue, diEinzelspiel, diTurnier, diNetzwerkMenue, diNeuesSpiel,
                  diTutorial, diCredits, diNeuesEinzelspiel, diNeuesTurnier, diAnzeige, diSpieler})
        EXPECT_EQ(s.caption(d, 2), W("Zurück")) << a.dlg(d).name.str();
    EXPECT_EQ(elPokerZurueck, 2);
    // the "Neues Spiel" menu's next three buttons follow "Einzelspiel"
    EXPECT_EQ(s.caption(diNeuesSpiel, elNeuesSpielEinzelspiel + 3), "Internetspiel");
    EXPECT_EQ(s.caption(diTurnier, 5), "Spieler");
    EXPECT_EQ(s.caption(diNeuesEinzelspiel, 3), "Spiel starten");
    EXPECT_EQ(s.caption(diTutorial, elTutorial[4]), "IV. Besonderheiten");
    // the display settings: the check box the game-state routines read, and its copies
    EXPECT_EQ(elAnzEnglisch, kAnzEnglischElement);
    EXPECT_EQ(elAnzEnglisch2, elAnzEnglisch);
    EXPECT_EQ(elAnzKurzeNamen2, elAnzKurzeNamen);
    EXPECT_EQ(elAnzNachPassen2, elAnzNachPassen);
    EXPECT_EQ(a.elem(diAnzeige, elAnzEnglisch).kind, ekCheckBox);
    // both set-up dialogs number the name field and the gender chooser alike
    EXPECT_EQ(elSetupName, elTurnierName);
    EXPECT_EQ(elSetupGeschlecht, elTurnierGeschlecht);
    EXPECT_EQ(s.caption(diNeuesEinzelspiel, elSetupName), "Spieler 1");
    EXPECT_EQ(a.elem(diNeuesEinzelspiel, elSetupName).maxlen, 24);
    // from one below elAnzEnglisch on the single-game set-up holds its rules
    EXPECT_EQ(a.elem(diNeuesEinzelspiel, kSetupRulesFrom).parent, elSetupSchwierigkeit);
    EXPECT_EQ(s.caption(diNeuesEinzelspiel, kSetupRulesFrom + 1), "Regeln");
    EXPECT_EQ(s.caption(diNeuesEinzelspiel, elSetupWaehrung - 1), W("Spielwährung"));
    // Three elements follow elSetupWaehrung and end the dialog. Anything appended behind them
    // changes this count.
    EXPECT_EQ(a.dlg(diNeuesEinzelspiel).count, elSetupWaehrung + 3);
    EXPECT_EQ(diRegeln[7], diNeuesEinzelspiel);
    // the seat rows: label, name, strength (+3), voice (+3), 10 elements a row
    EXPECT_EQ(a.elem(diSpieler, 3).width, kNoteWidth);
    for (int i = 1; i <= 8; ++i) {
        // r is the label that opens the row of seat i: 4 for seat 1, 14 for seat 2, 74 for seat 8.
        // Within a row, r + 1 is the name, r + 2 the strength with its children r + 3 to r + 5,
        // and r + 6 the voice with r + 7 to r + 9.
        const int r = 4 + 10 * (i - 1);
        EXPECT_EQ(elSpielerName[i], r + 1) << i;
        EXPECT_EQ(elSpielerStaerke[i], r + 2) << i;
        EXPECT_EQ(elSpielerStimme[i], r + 6) << i;
        EXPECT_EQ(s.caption(diSpieler, r), "Spieler " + std::to_string(i) + (i == 1 ? " (Mensch):" : " (Computer):"));
    }
    const int last = a.dlg(diSpieler).count;
    // Three elements come before the rows and three column headers after them: 3 + 80 + 3 = 86.
    // The headers are thus 84 to 86, and "Name" is last - 2.
    EXPECT_EQ(last, 3 + 10 * 8 + 3);
    EXPECT_EQ(s.caption(diSpieler, last - 2), "Name");
    EXPECT_EQ(s.caption(diSpieler, last), W("Spielstärke"));
    // Seat 1 is the human, so its strength and voice choosers exist, which keeps the ten-element
    // step of the rows, but stay hidden.
    EXPECT_FALSE(a.isVisible(diSpieler, elSpielerStaerke[1]));
    EXPECT_FALSE(a.isVisible(diSpieler, elSpielerStimme[1] + 1));
    EXPECT_TRUE(a.isVisible(diSpieler, elSpielerStaerke[2]));
    // choosers: "HorList2" with three children, the gender "HorList3" with one glyph child
    EXPECT_EQ(a.elem(diAnzeige, elAnzTisch).childcount, 3);
    EXPECT_EQ(a.elem(diNeuesTurnier, elTurnierGeschlecht).childcount, 1);
    EXPECT_EQ(s.line(diNeuesTurnier, elTurnierGeschlecht, 1), "\x86 ");
    EXPECT_EQ(s.line(diNeuesTurnier, elTurnierGeschlecht, 2), "\x82 ");
    // the first panel's buttons are hidden, the logo of the window buttons too
    const int fp = diFirstPanel;
    EXPECT_EQ(a.dlg(fp).count, 4);
    EXPECT_EQ(s.caption(fp, elFirstHelp), "?");
    EXPECT_EQ(a.elem(fp, elFirstChat).style, 18);
    EXPECT_EQ(a.elem(fp, elFirstLabels).style, 19);
    for (int e = 1; e <= 4; ++e) EXPECT_FALSE(a.isVisible(fp, e)) << e;
    EXPECT_TRUE(a.dlg(fp).visible);
    EXPECT_FALSE(a.isVisible(a.appoptions.diOverlay, elLogoLink));
    EXPECT_EQ(a.elem(a.appoptions.diOverlay, elLogoLink).Ti, texLogo2);
    EXPECT_EQ(shellIds.elFirstHelp, elFirstHelp);
}

TEST(DialogConstruction, CreditsAndNameTables) {
    Started s;
    THLCApplication& a = s.a();
    const THLCElement& box = a.elem(diCredits, elCreditsText);
    ASSERT_GT(box.Stringscount, 30);
    EXPECT_EQ(s.line(diCredits, elCreditsText, 1), "!MORVANDECK 3D");
    EXPECT_EQ(s.line(diCredits, elCreditsText, 2), "!V1.8");
    int headings = 0;
    for (int i = 1; i <= box.Stringscount; ++i) {
        const std::string l = s.line(diCredits, elCreditsText, i);
        // An assertion that ends the test, as the heading count below relies on this prefix. An
        // empty line would fail here too, since l[0] is then the terminating zero.
        ASSERT_EQ(l[0], '!') << i;
        // A heading is "!-" followed by at least one more character. A bare "!-" has size 2 and is
        // not counted.
        headings += l.size() > 2 && l[1] == '-';
        EXPECT_EQ(l.find("www"), std::string::npos) << l;
        EXPECT_EQ(l.find("http"), std::string::npos) << l;
    }
    EXPECT_EQ(headings, 6);
    EXPECT_EQ(s.line(diCredits, elCreditsText, box.Stringscount), "!");
    EXPECT_EQ(a.dlg(diCredits).x, 230);
    EXPECT_EQ(a.dlg(diCredits).width, 340);
    // The three GameKind tables share one index, the game kind, so an entry moved in one of them
    // must move in the others as well.
    EXPECT_EQ(GameKindNames[7], "Poker");
    EXPECT_EQ(GameKindNames[3], W("Rommé"));
    EXPECT_EQ(GameKindFiles[7], "poker");
    EXPECT_EQ(GameKindExt[7], "pok");
    EXPECT_EQ(DeckTermNames[1][1], "Kreuz");
    EXPECT_EQ(DeckTermNames[2][2], W("Grün"));
    EXPECT_EQ(DeckTermNames[2][0], W("Überreizt"));
    EXPECT_EQ(DeckTermNames[1][14], "Kein Spiel");
    // Compares addresses, not contents: both names must denote one table, so that a change made
    // through one is seen through the other.
    EXPECT_EQ(&CardValueNames, &RankNames);
    EXPECT_EQ(CardValueNames[2][4], "Unter");
}

TEST(DialogConstruction, RulesTableLookups) {
    // The key 30 is stored twice, at 1 and 5, to settle which match counts; the -1 entries stand
    // for unused places.
    TArray<std::int32_t, 0, 7> t{-1, 30, -1, 12, -1, 30, -1, 32};
    struct Case {
        std::int32_t key;
        bool in;
        int index;
    };
    // getga returns the last match, so 30 gives 5 and not 1. A key that is not in the table gives
    // 8, one past the upper bound 7, which must not be used as an index.
    for (const Case& c : {Case{30, true, 5}, Case{32, true, 7}, Case{12, true, 3}, Case{0, false, 8},
                          Case{31, false, 8}}) {
        EXPECT_EQ(isinga(c.key, t), c.in) << c.key;
        EXPECT_EQ(getga(c.key, t), c.index) << c.key;
    }
    // the built table holds only poker's dialog: no other key, 0 included, is a rules dialog
    Started s;
    EXPECT_TRUE(isinga(diNeuesEinzelspiel, diRegeln));
    EXPECT_FALSE(isinga(0, diRegeln));
    EXPECT_EQ(getga(diNeuesEinzelspiel, diRegeln), 7);
}

TEST(DialogStates, WithoutSavedStatesEveryChooserShowsItsFirstEntry) {
    Started s;
    THLCApplication& a = s.a();
    int choosers = 0;
    // Starts behind the framework's own dialogs and includes the last id, since dialogs are
    // numbered from 1 to count.
    for (int d = a.firstGameDialog(); d <= a.diags.count; ++d)
        for (int e : choosersOf(a, d)) {
            EXPECT_EQ(a.ReadTopIndex(d, e), 1) << d << "." << e;
            ++choosers;
        }
    // Guards against an empty pass: if choosersOf found nothing, the loop above would succeed
    // without checking anything.
    EXPECT_GT(choosers, 30);
    EXPECT_EQ(s.line(diAnzeige, elAnzTisch, 1), "Holztisch");
    EXPECT_EQ(s.line(diNeuesEinzelspiel, elSetupSchwierigkeit, 1), W("Anfänger"));
    EXPECT_EQ(s.line(diNeuesEinzelspiel, elSetupSpielerzahl, 1), "2 Spieler");
    EXPECT_EQ(s.line(diNeuesEinzelspiel, elSetupBlinds, 2), BlindsCaption(4));
}

TEST(DialogStates, SavedStatesComeBackIntoTheSameElements) {
    std::map<std::string, std::string> files;
    {
        // The inner scope destroys the first shell before the second one is built, so that only
        // the files can carry the values over.
        Started s;
        THLCApplication& a = s.a();
        // All chosen entries differ from 1, the entry a chooser shows without a saved state. A
        // state that got lost therefore cannot pass for a restored one.
        a.SetTopIndex(diAnzeige, elAnzTisch, 9);
        a.SetTopIndex(diNeuesEinzelspiel, elSetupLimit, 3);
        a.SetTopIndex(diNeuesTurnier, elTurnierGroesse, 4);
        a.SetTopIndex(diSpieler, elSpielerStaerke[5], 2);
        a.SetBoolean(diAnzeige, elAnzKurzeNamen, true);
        a.SetCaption(diNeuesEinzelspiel, elSetupName, "Mara");
        a.SetCaption(diSpieler, elSpielerName[3], "Kai");
        files = s.saveDialogStates();
        ASSERT_FALSE(files.empty());
    }
    // Not Started here: the files have to be there before the start-up command builds the dialogs
    // and reads their states.
    ShellFixture s;
    s.startWithDialogStates(files);
    THLCApplication& a = *s.app;
    EXPECT_EQ(a.ReadTopIndex(diAnzeige, elAnzTisch), 9);
    EXPECT_EQ(a.ReadTopIndex(diNeuesEinzelspiel, elSetupLimit), 3);
    EXPECT_EQ(a.ReadTopIndex(diNeuesTurnier, elTurnierGroesse), 4);
    EXPECT_EQ(a.ReadTopIndex(diSpieler, elSpielerStaerke[5]), 2);
    // Seat 4 was never changed. It must still show entry 1, which proves that the state of seat 5
    // did not land one row off.
    EXPECT_EQ(a.ReadTopIndex(diSpieler, elSpielerStaerke[4]), 1);
    EXPECT_TRUE(a.isChecked(diAnzeige, elAnzKurzeNamen));
    EXPECT_FALSE(a.isChecked(diAnzeige, elAnzEnglisch));
    EXPECT_EQ(a.ReadCaption(diNeuesEinzelspiel, elSetupName), "Mara");
    EXPECT_EQ(a.ReadCaption(diSpieler, elSpielerName[3]), "Kai");
    // the engine reads them through its ids
    EXPECT_EQ(panel::choice(pokerDialogs.setup, pokerDialogs.setupLimit), 3);
    // With false the level comes from the seat's own chooser, hence 2 for seat 5 and 1 for seat 4.
    EXPECT_EQ(shell().chosenLevel(5, false), 2);
    EXPECT_EQ(shell().chosenLevel(4, false), 1);
    a.SetTopIndex(diNeuesTurnier, elTurnierSchwierigkeit, 3);
    // With true the tournament's difficulty chooser decides: the answer is 3 although seat 5
    // itself is still set to 2.
    EXPECT_EQ(shell().chosenLevel(5, true), 3);
}

TEST(DialogStates, AStoredEntryBeyondItsListIsClamped) {
    // the states another build might leave: beyond the list, zero, negative, and a sound one
    std::string text;
    // Keeps the id beyond the scope of the first shell, because the file name needs it before the
    // second shell has started.
    int anzeige = 0;
    {
        Started w;
        // The previous test restores entry 9 of this list, so 12 is chosen to lie beyond its end.
        // The 3 set for the language is the valid value that has to survive among the bad ones.
        w.a().SetTopIndex(diAnzeige, elAnzTisch, 12);
        w.a().SetTopIndex(diAnzeige, elAnzRueckseite, 0);
        w.a().SetTopIndex(diAnzeige, elAnzKommentare, -3);
        w.a().SetTopIndex(diAnzeige, elAnzSprache, 3);
        text = w.a().DialogStateText(diAnzeige);
        anzeige = diAnzeige;
    }
    ShellFixture s;
    // The id is part of the file name, so dialog 15 is read from di_15.dco. Writing it after the
    // command below would have no effect on the dialogs already built.
    WriteWholeFile(s.folder / ("data/settings/di_" + std::to_string(anzeige) + ".dco"), text);
    s.command(-1, -1);
    THLCApplication& a = *s.app;
    // An entry beyond the list falls back to the first one, not to the nearest: 12 becomes 1,
    // although the list has at least 9 entries.
    EXPECT_EQ(a.ReadTopIndex(diAnzeige, elAnzTisch), 1);
    EXPECT_EQ(a.ReadTopIndex(diAnzeige, elAnzRueckseite), 1);
    EXPECT_EQ(a.ReadTopIndex(diAnzeige, elAnzKommentare), 1);
    EXPECT_EQ(a.ReadTopIndex(diAnzeige, elAnzSprache), 3);
    EXPECT_EQ(panel::choice(pokerDialogs.deckDialog, pokerDialogs.deckStyle), 1);
}

TEST(SeatRows, RowsByGameKindAndStatus) {
    struct Case {
        int kind, status, usable;
    };
    Started s;
    Tglapp& a = *s.app;
    // All cases run on one shell, so each has to undo what the one before left: the usable rows go
    // 3, 4, 4, 8, 0, 0, 8. Poker with status 0 comes again at the end to show that rows switched
    // off by a running game are switched on again.
    for (const Case& c : {Case{1, 0, 3}, Case{5, 0, 4}, Case{6, 0, 4}, Case{kGamePoker, 0, 8}, Case{kGamePoker, 1, 0},
                          Case{kGamePoker, 2, 0}, Case{kGamePoker, 0, 8}}) {
        cg->GameKind = static_cast<std::uint8_t>(c.kind);
        spielstatus = c.status;
        a.spielermenue(c.kind == 7);
        a.SetSpielerMen();
        for (int i = 1; i <= 8; ++i) {
            const bool e = i <= c.usable;
            const int d = diSpieler;
            EXPECT_EQ(a.isEnabled(d, elSpielerName[i]), e) << c.kind << "/" << c.status << " seat " << i;
            // The element before the name is the row's label. The lines below also test the last
            // child of the strength chooser and the first of the voice chooser, because a chooser
            // must be switched together with its children.
            EXPECT_EQ(a.isEnabled(d, elSpielerName[i] - 1), e) << i;
            EXPECT_EQ(a.isEnabled(d, elSpielerStaerke[i]), e) << i;
            EXPECT_EQ(a.isEnabled(d, elSpielerStaerke[i] + 3), e) << i;
            EXPECT_EQ(a.isEnabled(d, elSpielerStimme[i] + 1), e) << i;
        }
        // Elements 6 to 13, both choosers of seat 1 with their children. They stay hidden for
        // every game kind and status.
        for (int e = elSpielerStaerke[1]; e <= elSpielerStimme[1] + 3; ++e)
            EXPECT_FALSE(shown(a, diSpieler, e)) << "seat 1 element " << e;
    }
    // cg and spielstatus are globals that outlive the fixture, so they are put back for the tests
    // that follow.
    cg->GameKind = kGamePoker;
    spielstatus = 0;
}

TEST(SeatRows, SeatMenuKeepsTheNameHeader) {
    Started s;
    Tglapp& a = *s.app;
    const int d = diSpieler, last = a.dlg(d).count;
    // With false only the first row's label and name remain of the seat rows, and of the three
    // headers only "Name", as the other two have no column left to describe.
    a.spielermenue(false);
    EXPECT_TRUE(shown(a, d, last - 2));  // "Name"
    EXPECT_FALSE(shown(a, d, last - 1));
    EXPECT_FALSE(shown(a, d, last));
    EXPECT_FALSE(shown(a, d, elSpielerName[2]));
    EXPECT_FALSE(shown(a, d, elSpielerName[2] - 1));
    for (int e : {1, 2, 3, elSpielerName[1] - 1, elSpielerName[1]}) EXPECT_TRUE(shown(a, d, e)) << e;
    a.spielermenue(true);
    // Showing all rows again must not bring back the choosers of seat 1, which is checked last,
    // after both calls.
    a.SetSpielerMen();
    EXPECT_TRUE(shown(a, d, last));
    EXPECT_TRUE(shown(a, d, elSpielerStaerke[8]));
    EXPECT_FALSE(shown(a, d, elSpielerStaerke[1]));
}

TEST(SeatRows, EndisLeavesBackNoteAndRulesAlone) {
    Started s;
    Tglapp& a = *s.app;
    const int d = diSpieler, note = 3;
    // Hides the note first, so that the check below proves that endis(d, false) shows it and not
    // merely that it was visible already.
    a.SetVisible(d, note, false);
    a.endis(d, false);
    EXPECT_TRUE(shown(a, d, note));
    EXPECT_TRUE(a.isEnabled(d, note));
    EXPECT_TRUE(a.isEnabled(d, 2));  // "Zurück"
    EXPECT_TRUE(a.isEnabled(d, 1));
    // Looks at a child of each strength chooser, not the chooser itself, to show that disabling
    // goes down to the children.
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(a.isEnabled(d, elSpielerStaerke[i] + 2)) << i;
    a.endis(d, true);
    EXPECT_FALSE(shown(a, d, note));
    EXPECT_TRUE(a.isEnabled(d, elSpielerName[8]));

    const int n = diNeuesEinzelspiel;
    // In this dialog the split lies at kSetupRulesFrom: the elements listed below it go off, while
    // "Zurück" and everything from there to the end stay on. The difficulty chooser is therefore
    // disabled while its child at the boundary is not.
    a.endis(n, false);
    for (int e : {elSetupName, elSetupGeschlecht, elSetupSpielerzahl, elSetupSchwierigkeit})
        EXPECT_FALSE(a.isEnabled(n, e)) << e;
    EXPECT_TRUE(a.isEnabled(n, 2));
    for (int e = kSetupRulesFrom; e <= a.dlg(n).count; ++e) EXPECT_TRUE(a.isEnabled(n, e)) << e;
    EXPECT_TRUE(a.isEnabled(n, elSetupLimit));
}
