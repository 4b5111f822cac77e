// The elements of the in-game panels, the list, help and result dialogs, the network
// dialogs and the developer panels on the real framework: the golden ids other code
// addresses, the help pages, the seat lines a hand writes through the real engine, and
// the saved states of these dialogs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "app/shell_ids.h"
#include "engine/betting.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_panel.h"
#include "engine/game_state.h"
#include "engine/poker_options.h"
#include "engine/poker_table.h"
#include "engine/selfplay_table.h"
#include "engine/services_ai.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// The constructor runs the start command, so a test body finds the dialogs already built. The
// helpers read from the live app on each call, so el() after a later change shows the new state.
struct Started : ShellFixture {
    Started() { command(-1, -1); }
    THLCApplication& a() { return *app; }
    const THLCElement& el(int d, int e) { return app->elem(d, e); }
    std::string caption(int d, int e) { return app->ReadCaption(d, e); }
    // visible is a number used as a flag; comparing it with 0 gives a bool that can be set against
    // a condition such as page == 1.
    bool shown(int d, int e) { return app->elem(d, e).visible != 0; }
};

// id is the constant under test and expected the literal it must equal. name serves only the
// failure message.
struct Golden {
    const char* name;
    int id, expected;
};

void expectGolden(std::initializer_list<Golden> table) {
    // EXPECT rather than ASSERT lets one run list every shifted id. The name is needed in the
    // message because all rows fail at this same source line.
    for (const Golden& g : table) EXPECT_EQ(g.id, g.expected) << g.name;
}

}  // namespace

TEST(InGamePanels, InfoPanelElements) {
    Started s;
    const int d = diIPanel;
    // Elements up to number 80 are read below, so a wrong count ends the test here instead of
    // letting it index past what was built.
    ASSERT_EQ(s.a().dlg(d).count, 80);
    // Plate, bubble and avatar of a seat lie next to each other, so a seat takes three numbers:
    // the avatars start at 21 and seat 10 has 21 + 3 * 10 = 51. The 27 fades follow from 52 to 52
    // + 26 = 78. Putting one element in between moves every number behind it.
    expectGolden({{"elIPanelKnopfA[1]", elIPanelKnopfA[1], 9}, {"elIPanelKnopfA[2]", elIPanelKnopfA[2], 10},
                  {"elIPanelKnopfB[1]", elIPanelKnopfB[1], 11}, {"elIPanelKnopfB[5]", elIPanelKnopfB[5], 15},
                  {"elIPanelKnopfC[1]", elIPanelKnopfC[1], 16}, {"elIPanelKnopfC[3]", elIPanelKnopfC[3], 18},
                  {"elSeatPlate[0]", elSeatPlate[0], 19}, {"elSeatBubble[0]", elSeatBubble[0], 20},
                  {"elSeatAvatar[0]", elSeatAvatar[0], 21}, {"elSeatPlate[1]", elSeatPlate[1], 22},
                  {"elSeatAvatar[10]", elSeatAvatar[10], 51}, {"elSeatFade[0]", elSeatFade[0], 52},
                  {"elSeatFade[26]", elSeatFade[26], 78}, {"elIPanelStapel", elIPanelStapel, 79},
                  {"elIPanelPruefer", elIPanelPruefer, 80}});
    // the other kinds' buttons one above the other, their values falling
    static constexpr int ys[8] = {470, 410, 350, 290, 230, 170, 110, 50};
    // Indexed by element number minus one, like ys. Element 3 must have viewchars 60 and y 350.
    // Elements 9 to 18 are outside both tables and have viewchars 100, with y 536 for 9 and 10 and
    // y 470 from 11 on.
    static constexpr int values[8] = {100, 80, 60, 40, 30, 20, 10, 10};
    for (int e = 1; e <= 18; ++e) {
        const THLCElement& b = s.el(d, e);
        EXPECT_EQ(b.style, 9) << e;
        EXPECT_EQ(b.viewchars, e <= 8 ? values[e - 1] : 100) << e;
        EXPECT_EQ(b.y, e <= 8 ? ys[e - 1] : e <= 10 ? 536 : 470) << e;
    }
    // Index 0 is a real entry here, so eleven places are checked. All three elements of each place
    // must start hidden.
    for (long p = 0; p <= 10; ++p) {
        EXPECT_EQ(s.el(d, elSeatPlate[p]).kind, ekText) << p;
        EXPECT_EQ(s.el(d, elSeatBubble[p]).kind, ekText) << p;
        EXPECT_EQ(s.el(d, elSeatAvatar[p]).kind, ekLabel) << p;
        for (int e : {elSeatPlate[p], elSeatBubble[p], elSeatAvatar[p]}) EXPECT_FALSE(s.shown(d, e)) << e;
    }
    // Unlike the plates, the fades start visible and fully opaque, 20 apart from x 20 to x 540.
    // Hiding one is how a fold is shown later, so a fade that started hidden would make the fold
    // tests meaningless.
    for (long i = 0; i <= 26; ++i) {
        const THLCElement& f = s.el(d, elSeatFade[i]);
        EXPECT_TRUE(f.visible && f.fade.alpha == 1.0f) << i;
        EXPECT_EQ(f.x, 20 + 20 * i);
        EXPECT_EQ(f.style, 9);
    }
    // Texts with a euro sign or an umlaut go through W before the comparison, because captions are
    // held in the code page and not in the encoding of this source. Plain ASCII texts are the same
    // in both and are compared directly.
    EXPECT_EQ(s.caption(d, elIPanelPruefer), W("€"));
    EXPECT_EQ(s.el(d, elIPanelStapel).style, 9);
    // the engine lays out the icons the shell built and reads the seat lines where they are
    for (long i = 1; i <= 5; ++i) EXPECT_EQ(panelIcons.first[i], elIPanelKnopfB[i]);
    // The C icons start at slot 10 of the first list and not right behind the five B icons: slots
    // 10 to 12 must hold elements 16 to 18, while slots 1 to 5 hold 11 to 15.
    for (long i = 1; i <= 3; ++i) EXPECT_EQ(panelIcons.first[9 + i], elIPanelKnopfC[i]);
    for (long i = 1; i <= 2; ++i) EXPECT_EQ(panelIcons.second[i], elIPanelKnopfA[i]);
    // The engine works out a seat's element through SeatElement, the shell keeps it in
    // elSeatPlate. Both must agree, for seat 1 on element 22, or a status line would land on
    // another seat's bubble or avatar.
    for (int seat = 1; seat <= 8; ++seat) EXPECT_EQ(SeatElement(seat), elSeatPlate[seat]);
    EXPECT_FALSE(s.a().dlg(d).visible);
}

TEST(InGamePanels, ActionDialogRows) {
    Started s;
    const int d = diIngame;
    // 29 buttons, 4 arrows and the info text make 34.
    ASSERT_EQ(s.a().dlg(d).count, 34);
    struct Button {
        const char* name;
        int id, expected;
        const char* caption;
        int x, width;
    };
    // The groups are sampled mostly at their first and last button, which also fixes the length of
    // a run: Sechs1 at 24 and Sechs6 at 29 leave four numbers between them. All groups lie at y 0
    // and overlap in x, for example Ja from 20 to 140 and Farbe1 from 0 to 75, so they cannot all
    // be shown together.
    const Button buttons[] = {
        {"Weiter", elIngameWeiter, 1, "!Weiter", 65, 160}, {"Ja", elIngameJa, 2, "Ja", 20, 120},
        {"Nein", elIngameNein, 3, "Nein", 160, 120},       {"Drei1", elIngameDrei[1], 4, "1", -50, 120},
        {"Drei3", elIngameDrei[3], 6, "3", 210, 120},      {"Farbe1", elIngameFarbe[1], 7, "Kreuz", 0, 75},
        {"Farbe4", elIngameFarbe[4], 10, "Karo", 240, 75}, {"Frage", elIngameFrage, 11, "?", -250, 85},
        {"KeinSpiel", elIngameKeinSpiel, 12, "Kein Spiel", -160, 87},
        {"Spiel1", elIngameSpiel[1], 13, "Kreuz", -70, 87}, {"Spiel6", elIngameSpiel[6], 18, "Null", 380, 87},
        {"Fuenf1", elIngameFuenf[1], 19, "1", -110, 105}, {"Fuenf5", elIngameFuenf[5], 23, "5", 330, 105},
        {"Sechs1", elIngameSechs[1], 24, "1", -180, 105}, {"Sechs6", elIngameSechs[6], 29, "6", 370, 105}};
    for (const Button& b : buttons) {
        EXPECT_EQ(b.id, b.expected) << b.name;
        // Looked up by the expected number and not by the constant, so a constant that has moved
        // does not drag the caption and position checks along to another element.
        const THLCElement& e = s.el(d, b.expected);
        EXPECT_EQ(e.kind, ekButton) << b.name;
        EXPECT_EQ(s.caption(d, b.expected), b.caption) << b.name;
        EXPECT_EQ(e.x, b.x) << b.name;
        EXPECT_EQ(e.width, b.width) << b.name;
        EXPECT_EQ(e.height, 35) << b.name;
        EXPECT_EQ(e.y, 0) << b.name;
    }
    // The table above leaves out the buttons inside the groups; this covers their kind.
    for (int e = 1; e <= 29; ++e) EXPECT_EQ(s.el(d, e).kind, ekButton) << e;
    // The arrows form two pairs. Within a pair the second starts at 10 + 18 = 28, exactly where
    // the first one ends, so a height above 18 would make them overlap.
    static constexpr int arrowY[4] = {10, 28, 10, 28};
    for (long i = 1; i <= 4; ++i) {
        const int e = elIngamePfeil[i];
        EXPECT_EQ(e, 29 + i);
        EXPECT_EQ(s.el(d, e).width, 18) << "made 10 x 10, then resized";
        EXPECT_EQ(s.el(d, e).height, 18);
        EXPECT_FLOAT_EQ(s.el(d, e).shift, 0.008f);
        // Each arrow has its own style, 14 to 17 in the order of the index, so the order of
        // creation decides which picture an arrow gets.
        EXPECT_EQ(s.el(d, e).style, 13 + i);
        EXPECT_EQ(s.el(d, e).y, arrowY[i - 1]);
    }
    EXPECT_EQ(elIngameText, 34);
    EXPECT_EQ(s.el(d, elIngameText).kind, ekLabel);
    EXPECT_EQ(s.el(d, elIngameText).Ti, kLabelBackdrop);
    EXPECT_EQ(s.el(d, elIngameText).x, -210);
    // the engine's poker buttons are these
    EXPECT_EQ(kElContinue, elIngameWeiter);
    // Poker has no buttons of its own in this dialog: its actions start on the first Farbe button,
    // element 7, and its bet arrows at element 30. The engine keeps these numbers as separate
    // constants, so renumbering the dialog means changing both sides.
    EXPECT_EQ(kElAction1, elIngameFarbe[1]);
    EXPECT_EQ(kElBetFirst, elIngamePfeil[1]);
    EXPECT_EQ(kElMenuInfo, elIngameText);
    EXPECT_TRUE(s.a().dlg(d).ontop);
}

TEST(InGamePanels, SmallPanels) {
    Started s;
    THLCApplication& a = s.a();
    struct Panel {
        const char* name;
        int d, count, x, y, width, height;
    };
    // The pot panel, 15 to 155 across and 520 to 580 down, lies inside the rectangle of the poker
    // panel, 7 to 172 and 480 to 598. Moving one of them therefore calls for a look at the other.
    for (const Panel& p : {Panel{"help", diHelpPanel, 2, 122, 20, 556, 120}, Panel{"text", diTextPanel, 1, 200, 25, 400, 32},
                           Panel{"button", diButtonPanel, 1, 370, 560, 0, 0}, Panel{"pot", diPotPanel, 2, 15, 520, 140, 60},
                           Panel{"poker", diPokerPanel, 1, 7, 480, 165, 118},
                           Panel{"tutorial", diTutorialPanel, 4, 100, 470, 600, 118}}) {
        const THLCDialog& dl = a.dlg(p.d);
        EXPECT_EQ(dl.count, p.count) << p.name;
        EXPECT_EQ(dl.x, p.x) << p.name;
        EXPECT_EQ(dl.y, p.y) << p.name;
        EXPECT_EQ(dl.width, p.width) << p.name;
        EXPECT_EQ(dl.height, p.height) << p.name;
        EXPECT_FALSE(dl.visible) << p.name;
    }
    // Numbers start again at 1 in each dialog, so elHelpPanelText and elTextPanelText are both 1.
    // An element constant has a meaning only together with its own dialog.
    expectGolden({{"elHelpPanelText", elHelpPanelText, 1}, {"elHelpPanelClose", elHelpPanelClose, 2},
                  {"elTextPanelText", elTextPanelText, 1}, {"elButtonPanelWeiter", elButtonPanelWeiter, 1},
                  {"elPokerPanelText", elPokerPanelText, 1}, {"elTutText", elTutText, 1},
                  {"elTutWeiter", elTutWeiter, 2}, {"elTutZurueck", elTutZurueck, 3}, {"elTutClose", elTutClose, 4}});
    EXPECT_EQ(a.elem(diHelpPanel, elHelpPanelClose).style, 1);
    EXPECT_EQ(a.elem(diTutorialPanel, elTutClose).style, 1);
    EXPECT_EQ(a.elem(diTutorialPanel, elTutWeiter).style, 8);
    EXPECT_EQ(s.caption(diTutorialPanel, elTutText), "Tutorial Text.");
    EXPECT_EQ(s.caption(diButtonPanel, elButtonPanelWeiter), "!Weiter");
    EXPECT_EQ(s.caption(diPotPanel, 1), W("Pot: 0 €"));
    EXPECT_EQ(s.caption(diPotPanel, 2), W("Einsatz: 0 €"));
    EXPECT_FLOAT_EQ(a.dlg(diPokerPanel).colour[3], 0.5f);
    EXPECT_FLOAT_EQ(a.elem(diPokerPanel, elPokerPanelText).scale, 0.9f);
    // the picture look takes the tutorial strip's frame
    EXPECT_EQ(a.dlg(diTutorialPanel).framed, 0);
    // the engine writes the money lines and the standings into these panels
    EXPECT_EQ(pokerDialogs.potPanel, diPotPanel);
    // These are the two elements whose captions were read above as the pot line and the stake
    // line. Exchanging them would put each amount under the other's heading.
    EXPECT_EQ(pokerDialogs.potLabel, 1);
    EXPECT_EQ(pokerDialogs.stakeLabel, 2);
    EXPECT_EQ(pokerDialogs.standings, diPokerPanel);
    EXPECT_EQ(pokerDialogs.standingsText, elPokerPanelText);
    EXPECT_EQ(shellIds.diButtonPanel, diButtonPanel);
}

TEST(ListDialogs, HelpPagesShowTheirOwnChildren) {
    Started s;
    THLCApplication& a = s.a();
    const int d = diHilfe;
    EXPECT_EQ(s.caption(d, 2), W("Zurück"));
    // A list occupies four numbers, itself and then its two arrows and its bar. That is why
    // elHilfeContent at 5 is followed by elHilfeSuchfeld at 9, and elHilfeTreffer at 11 by
    // elHilfeSeiten at 15.
    expectGolden({{"elHilfeInhalt", elHilfeInhalt, 3}, {"elHilfeSuche", elHilfeSuche, 4},
                  {"elHilfeContent", elHilfeContent, 5}, {"elHilfeSuchfeld", elHilfeSuchfeld, 9},
                  {"elHilfeSuchen", elHilfeSuchen, 10}, {"elHilfeTreffer", elHilfeTreffer, 11},
                  {"elHilfeSeiten", elHilfeSeiten, 15}, {"elHilfeText", elHilfeText, 16}});
    EXPECT_EQ(shellIds.elHilfeInhalt, elHilfeInhalt);
    EXPECT_EQ(a.elem(d, elHilfeSuchfeld).maxlen, 28);
    EXPECT_EQ(a.ReadHighlight(d, elHilfeText), "de");
    EXPECT_EQ(a.elem(d, elHilfeText).hlset, 1);
    const std::vector<int> page1 = {elHilfeContent};
    const std::vector<int> page2 = {elHilfeSuchfeld, elHilfeSuchen, elHilfeTreffer};
    const std::vector<int> always = {2, elHilfeInhalt, elHilfeSuche, elHilfeSeiten, elHilfeText};
    // Going back to page 1 at the end shows that a switch both hides the old children and brings
    // earlier ones back, which a single change of page would not prove.
    for (int page : {1, 2, 1}) {
        a.SetPageIndex(d, elHilfeSeiten, page);  // page 1 is also the one after construction
        for (int e : page1) EXPECT_EQ(s.shown(d, e), page == 1) << "page " << page << " element " << e;
        for (int e : page2) EXPECT_EQ(s.shown(d, e), page == 2) << "page " << page << " element " << e;
        // a list's arrows and bar go with it
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(s.shown(d, elHilfeContent + c), page == 1) << c;
            EXPECT_EQ(s.shown(d, elHilfeTreffer + c), page == 2) << c;
        }
        for (int e : always) EXPECT_TRUE(s.shown(d, e)) << "page " << page << " element " << e;
    }
}

TEST(ListDialogs, ListsSavingLoadingAndResults) {
    Started s;
    THLCApplication& a = s.a();
    // The four numbers of a list show here too: elHsListe at 4 puts elHsListe1 at 8, and
    // elListeOben at 3 puts elListeUnten at 7 and elListeInfo at 11.
    expectGolden({{"elHsTitel", elHsTitel, 3}, {"elHsListe", elHsListe, 4}, {"elHsListe1", elHsListe1, 8},
                  {"elHsListe3", elHsListe3, 10}, {"elHsLoeschen", elHsLoeschen, 11},
                  {"elSpeichernListe", elSpeichernListe, 3}, {"elSpeichernName", elSpeichernName, 8},
                  {"elSpeichernOK", elSpeichernOK, 9}, {"elLadenListe", elLadenListe, 3}, {"elLadenOK", elLadenOK, 7},
                  {"elListeOben", elListeOben, 3}, {"elListeUnten", elListeUnten, 7}, {"elListeInfo", elListeInfo, 11},
                  {"elErgebnisText", elErgebnisText, 2}});
    for (int d : {diHighscore, diSpielSpeichern, diSpielLaden}) EXPECT_EQ(s.caption(d, 2), W("Zurück")) << d;
    EXPECT_EQ(s.caption(diHighscore, elHsTitel), "Liste x");
    EXPECT_FLOAT_EQ(a.elem(diHighscore, elHsTitel).scale, 1.2f);
    EXPECT_EQ(s.caption(diHighscore, elHsLoeschen), W("Löschen"));
    EXPECT_EQ(a.elem(diSpielSpeichern, elSpeichernName).maxlen, 24);
    // the round result table: 80 lines before any game, the engine's element numbers
    const THLCElement& top = a.elem(diSpielliste, elListeOben);
    ASSERT_EQ(top.Stringscount, kGameListLines);
    EXPECT_EQ(a.GetLine(diSpielliste, elListeOben, 1), "Nr. 1");
    EXPECT_EQ(a.GetLine(diSpielliste, elListeOben, 80), "Nr. 80");
    EXPECT_EQ(a.elem(diSpielliste, elListeUnten).Stringscount, 0);
    EXPECT_EQ(s.caption(diSpielliste, 2), "Weiter");
    EXPECT_EQ(a.dlg(diSpielliste).keepopen, 1);
    // Element 2 is the button whose caption "Weiter" was checked above. The engine addresses it
    // and the two lists by its own constants, which have to follow the shell's numbering.
    EXPECT_EQ(kElStandButton, 2);
    EXPECT_EQ(kElStandList, elListeOben);
    EXPECT_EQ(kElStandList2, elListeUnten);
    EXPECT_EQ(kElStandText, elListeInfo);
    // the result box: its title moved, one button (element 3) and no "Zurück"
    const THLCDialog& box = a.dlg(diSpielergebnis);
    ASSERT_EQ(box.count, 3);
    EXPECT_EQ(a.elem(diSpielergebnis, 1).x, 270);
    for (int e = 1; e <= box.count; ++e) {
        const THLCElement& x = a.elem(diSpielergebnis, e);
        // A button can be a plain ekButton or an ekSpecial with style 8. Testing for one form only
        // would overlook an extra button built in the other.
        const bool button = x.kind == ekButton || (x.kind == ekSpecial && x.style == 8);
        EXPECT_EQ(button, e == 3) << e;
        EXPECT_NE(s.caption(diSpielergebnis, e), W("Zurück")) << e;
    }
    EXPECT_EQ(s.caption(diSpielergebnis, 3), "Weiter");
}

TEST(NetworkDialogs, SetUpDialogElements) {
    Started s;
    THLCApplication& a = s.a();
    const int d = diNetzwerkspiel;
    ASSERT_EQ(a.dlg(d).count, 118);
    // The dialog is large enough for the element limit to matter: a further row of seven elements
    // would give 125, so the limit has to be checked before anything is added.
    EXPECT_LE(a.dlg(d).count, kMaxElements);
    expectGolden({{"elNetzAbbruch", elNetzAbbruch, 2}, {"elNetzStarten", elNetzStarten, 3},
                  {"elNetzStartgeld", elNetzStartgeld, 8}, {"elNetzBlinds", elNetzBlinds, 13},
                  {"elNetzBlindsErhoehen", elNetzBlindsErhoehen, 18}, {"elNetzLimit", elNetzLimit, 23},
                  {"elNetzSpielerzahl", elNetzSpielerzahl, 28}, {"elNetzWaehrung", elNetzWaehrung, 33},
                  {"elNetzZeit", elNetzZeit, 38}, {"elNetzChat", elNetzChat, 106},
                  {"elNetzNachricht", elNetzNachricht, 110}, {"elNetzSenden", elNetzSenden, 111},
                  {"elNetzName", elNetzName, 113}, {"elNetzGeschlecht", elNetzGeschlecht, 114},
                  {"elNetzBereit", elNetzBereit, 116}, {"elNetzIpZeigen", elNetzIpZeigen, 117},
                  {"elNetzInfo", elNetzInfo, 118}});
    for (long i = 1; i <= 8; ++i) {
        // A seat's row takes seven numbers: the kind box, its one child, the strength box at +2
        // and the name at +6. Seat 1 starts at 42 and seat 8 at 42 + 7 * 7 = 91 with its name at
        // 97. The eight marks then fill 98 to 105, and the chat list follows at 106.
        const int row = 42 + 7 * static_cast<int>(i - 1);
        EXPECT_EQ(elNetzSitzArt[i], row) << i;
        EXPECT_EQ(elNetzSitzStaerke[i], row + 2) << i;
        EXPECT_EQ(elNetzSitzName[i], row + 6) << i;
        EXPECT_EQ(elNetzSitzMarke[i], 97 + i) << i;
        EXPECT_EQ(a.elem(d, elNetzSitzArt[i]).childcount, 1) << i;
        // Rows are 32 apart, from y 97 for seat 1 to y 321 for seat 8. The mark sits 6 lower than
        // the kind box and must move with it.
        EXPECT_EQ(a.elem(d, elNetzSitzArt[i]).y, 32 * i + 65) << i;
        EXPECT_EQ(a.GetLine(d, elNetzSitzArt[i], 2), "Computer");
        EXPECT_EQ(a.GetLine(d, elNetzSitzStaerke[i], 3), "Profi");
        EXPECT_EQ(s.caption(d, elNetzSitzName[i]), "LEER");
        EXPECT_EQ(a.elem(d, elNetzSitzMarke[i]).style, 2) << i;
        EXPECT_EQ(a.elem(d, elNetzSitzMarke[i]).y, 32 * i + 71) << i;
    }
    EXPECT_EQ(a.elem(d, elNetzZeit).Stringscount, 7);
    // The expected text comes from the engine's own BlindsCaption, so the list entry and the
    // engine cannot drift apart in their wording.
    EXPECT_EQ(a.GetLine(d, elNetzBlinds, 3), BlindsCaption(10));
    EXPECT_EQ(a.GetLine(d, elNetzGeschlecht, 1), kFemaleGlyph);
    EXPECT_EQ(a.elem(d, elNetzBereit).kind, ekCheckBox);
    // the set-up dialog is 40 taller and 20 higher than the menu look
    EXPECT_EQ(a.dlg(d).y, 30);
    // From 30 to 570 the middle is 300, the same as for the menu look, which by the difference
    // named above runs from 50 to 550. Changing the height without moving y by half as much would
    // lose that.
    EXPECT_EQ(a.dlg(d).height, 540);
    // shellIds holds copies of the constants for code that does not use them directly. A
    // renumbered element has to arrive there as well.
    EXPECT_EQ(shellIds.elNetzName, elNetzName);
    EXPECT_EQ(shellIds.elNetzGeschlecht, elNetzGeschlecht);
    EXPECT_EQ(shellIds.elNetzNachricht, elNetzNachricht);
}

TEST(NetworkDialogs, FieldLengthsAndTheSmallerDialogs) {
    Started s;
    THLCApplication& a = s.a();
    struct Field {
        const char* name;
        int d, e, maxlen;
    };
    // The chat input and the message field of the set-up dialog must keep the same limit of 64.
    for (const Field& f : {Field{"chat input", diChatPanel, elChatEingabe, 64},
                           Field{"message", diNetzwerkspiel, elNetzNachricht, 64},
                           Field{"set-up name", diNetzwerkspiel, elNetzName, 20},
                           Field{"host", diNetzwerkspielTeilnehmen, elTeilnehmenHost, 28},
                           Field{"game name", diNetzwerkspielEinleiten, elEinleitenName, 28}}) {
        EXPECT_EQ(a.elem(f.d, f.e).kind, ekEdit) << f.name;
        EXPECT_EQ(a.elem(f.d, f.e).maxlen, f.maxlen) << f.name;
    }
    expectGolden({{"elTeilnehmenHost", elTeilnehmenHost, 4}, {"elTeilnehmenVerbinden", elTeilnehmenVerbinden, 5},
                  {"elTeilnehmenStatus", elTeilnehmenStatus, 6}, {"elChatEingabe", elChatEingabe, 2},
                  {"elChatClose", elChatClose, 4}, {"elLanSpiele", elLanSpiele, 2}, {"elLanAbbruch", elLanAbbruch, 7},
                  {"elLanTeilnehmen", elLanTeilnehmen, 8}, {"elInternetZurueck", elInternetZurueck, 2},
                  {"elInternetText", elInternetText, 3}, {"elInternetListe", elInternetListe, 4},
                  {"elInternetButton1", elInternetButton1, 8}, {"elInternetButton3", elInternetButton3, 10},
                  {"elEinleitenName", elEinleitenName, 4}, {"elEinleitenZurueck", elEinleitenZurueck, 5},
                  {"elEinleitenOK", elEinleitenOK, 6}, {"elEinleitenGeschlecht", elEinleitenGeschlecht, 7}});
    EXPECT_EQ(s.caption(diNetzwerkspielTeilnehmen, 2), W("Zurück"));
    // The back button is element 5 here and element 2 in the join dialog, so code must not take 2
    // for granted as the way back.
    EXPECT_EQ(s.caption(diNetzwerkspielEinleiten, elEinleitenZurueck), W("Zurück"));
    // The leading space belongs to the caption; a lookup or comparison without it fails.
    EXPECT_EQ(s.caption(diChatPanel, 3), " Senden");
    EXPECT_EQ(a.elem(diSpieleImNetzwerk, 2).kind, ekList);
    EXPECT_EQ(a.elem(diInternetspiel, elInternetListe).columns, 3);
    EXPECT_EQ(s.caption(diInternetInfo, 2), "Info");
    EXPECT_EQ(shellIds.elEinleitenGeschlecht, elEinleitenGeschlecht);
    struct Place {
        const char* name;
        int d, x, y, width, height;
    };
    // All four rectangles have their middle at 400, 300: the lobby gives 80 + 640 / 2 and 30 + 540
    // / 2, the connect dialog 150 + 500 / 2 and 170 + 260 / 2. A change of size needs a matching
    // change of place.
    for (const Place& p : {Place{"connect", diNetzwerkspielTeilnehmen, 150, 170, 500, 260},
                           Place{"lan", diSpieleImNetzwerk, 150, 120, 500, 360},
                           Place{"game name", diNetzwerkspielEinleiten, 150, 170, 500, 260},
                           Place{"lobby", diInternetspiel, 80, 30, 640, 540}}) {
        EXPECT_EQ(a.dlg(p.d).x, p.x) << p.name;
        EXPECT_EQ(a.dlg(p.d).y, p.y) << p.name;
        EXPECT_EQ(a.dlg(p.d).width, p.width) << p.name;
        EXPECT_EQ(a.dlg(p.d).height, p.height) << p.name;
    }
}

TEST(DeveloperPanels, ElementsAndVisibility) {
    Started s;
    THLCApplication& a = s.a();
    ASSERT_EQ(a.dlg(diInfoPanel).count, 19);
    for (int e = 1; e <= 5; ++e) EXPECT_EQ(a.elem(diInfoPanel, e).kind, ekLabel) << e;
    for (int e = 6; e <= 19; ++e) EXPECT_EQ(a.elem(diInfoPanel, e).kind, ekButton) << e;
    EXPECT_EQ(s.caption(diInfoPanel, 6), "Grafikoptionen");
    EXPECT_EQ(s.caption(diInfoPanel, 19), "Testfall2");
    EXPECT_EQ(s.caption(diInfoPanel, 2), "Selcard: 0");
    // the two pairs of "+" and "-" differ only by place
    EXPECT_EQ(s.caption(diInfoPanel, 12), s.caption(diInfoPanel, 14));
    EXPECT_EQ(s.caption(diInfoPanel, 13), "-");
    EXPECT_NE(a.elem(diInfoPanel, 12).x, a.elem(diInfoPanel, 14).x);
    ASSERT_EQ(a.dlg(diClusterPanel).count, 9);
    expectGolden({{"elClusterModus", elClusterModus, 1}, {"elClusterBrain", elClusterBrain, 3},
                  {"elClusterOn", elClusterOn, 4}, {"elClusterSave", elClusterSave, 9}});
    EXPECT_EQ(s.caption(diClusterPanel, elClusterSave), "!save");
    ASSERT_EQ(a.dlg(diFpsPanel).count, 1);
    EXPECT_FLOAT_EQ(a.elem(diFpsPanel, 1).scale, 2.5f);
    ASSERT_EQ(a.dlg(diSortiermenueRomme).count, 2);
    EXPECT_EQ(s.caption(diSortiermenueRomme, 1), "\x8a");
    EXPECT_EQ(a.elem(diSortiermenueRomme, 2).style, 12);

    // the driver shows the info and case-base panels only with the developer option
    SetPokerStepHandler([] {});
    // spielstatus and the step handler are globals that outlive the fixture. Both are put back at
    // the end so the next test does not start inside a running game. The empty handler keeps the
    // frames below from stepping a poker hand.
    spielstatus = 1;
    // Off, on and off again proves that the panels are also hidden once the option is cleared. The
    // option takes effect in the frame drawn by main, so it is set before that call.
    for (bool on : {false, true, false}) {
        s.app->appoptions.setSw(kDbgShowFps, on);
        s.app->main(false);
        EXPECT_EQ(a.dlg(diInfoPanel).visible != 0, on);
        EXPECT_EQ(a.dlg(diClusterPanel).visible != 0, on);
        EXPECT_FALSE(a.dlg(diFpsPanel).visible);
        EXPECT_FALSE(a.dlg(diSortiermenueRomme).visible);
    }
    spielstatus = 0;
    SetPokerStepHandler({});
}

namespace {

// Checks the info panel whenever a seat is asked; folds the first decision of the hand and
// checks or calls every other, or (waiting) answers nothing.
struct CheckingPlayer : ComputerPlayerService {
    // Not owned, and null until HandOnTheShell fills it in. ComputerPlayerTurn uses it unchecked,
    // so it must be set before the first frame.
    THLCApplication* app = nullptr;
    bool waiting = false;
    // The seat that folded, or 0 while nobody has. Seats count from 1, so 0 cannot be confused
    // with one.
    int folded = 0;
    int asked = 0;
    // The engine calls this in the middle of a hand, so the panel is compared with the seat data
    // at each decision and not just at the end of the hand.
    void ComputerPlayerTurn() override {
        ++asked;
        const int d = diIPanel;
        EXPECT_TRUE(app->dlg(d).visible);
        for (int e = 1; e <= 18; ++e) EXPECT_FALSE(app->elem(d, e).visible) << "other kinds' button " << e;
        for (int s = 1; s <= anzspieler; ++s) {
            const TSitz& z = cg->gs.sitz[s];
            const std::string line = z.StatusLine.str();
            EXPECT_EQ(app->ReadCaption(d, elSeatPlate[s]), line) << "seat " << s;
            // A plate is visible exactly when its seat has a status line; an empty line must hide
            // it and not leave a blank plate.
            EXPECT_EQ(app->elem(d, elSeatPlate[s]).visible != 0, !line.empty()) << "seat " << s;
            // the folded seat's cards fade with its fold element
            EXPECT_EQ(app->elem(d, elSeatFade[s]).visible != 0, z.Status != kSeatFolded) << "seat " << s;
        }
        // The panel has been checked and the call counted by now, but the seat gets no answer,
        // which leaves the decision open for the test to make itself.
        if (waiting) return;
        const TGameStateData& g = cg->gs;
        if (folded == 0) {
            // Stored before the input is given, because g refers to the live state and akspi may
            // name another seat afterwards.
            folded = g.akspi;
            PlayerInput(kInputMenu, 0, kCodeFold, nullptr, 0, false);
        } else {
            // A seat that faces a bet calls and any other checks. This player never raises, so it
            // does not prolong the betting.
            PlayerInput(kInputMenu, 0, g.sitz[g.akspi].MayCall ? kCodeCall : kCodeCheck, nullptr, 0, false);
        }
    }
};

struct HandOnTheShell : Started {
    CheckingPlayer player;
    // The order of the members matters: slot refers to player and must come after it. Destruction
    // runs backwards, so slot goes first, then the table, then the player.
    TSelfPlayTable table{config()};
    ScopedService<ComputerPlayerService> slot{player};
    HandOnTheShell() {
        player.app = app.get();
        setEngineHost(nullptr);
        // the engine reads the seat count from the set-up dialog: "4 Spieler"
        app->SetTopIndex(diNeuesEinzelspiel, elSetupSpielerzahl, 3);
        // Has to be last: the engine takes the number of seats from the dialog at this point.
        // Index 3 is "4 Spieler", which must agree with seats = 4 in config().
        table.startHand();
    }
    // Clears the globals left by the hand, so that the next fixture does not begin with seats and
    // a game state from this one.
    ~HandOnTheShell() {
        spielstatus = 0;
        anzspieler = 0;
    }
    static TSelfPlayConfig config() {
        TSelfPlayConfig c;
        c.seats = 4;
        // A fixed seed gives the same cards on each run, so a failure can be repeated.
        c.seed = 3;
        return c;
    }
};

}  // namespace

TEST(InGamePanels, AHandWritesTheSeatLinesIntoThePlates) {
    HandOnTheShell s;
    bool lineSeen = false;
    // The frame limit turns a hand that hangs into a failure instead of an endless loop. StepState
    // 5 marks the end of the hand.
    for (int f = 0; f < 20000 && cg->gs.StepState != 5; ++f) {
        s.table.frame();
        for (int seat = 1; seat <= 4; ++seat)
            lineSeen = lineSeen || !s.caption(diIPanel, elSeatPlate[seat]).empty();
    }
    ASSERT_EQ(cg->gs.StepState, 5) << "the hand did not end";
    // The panel checks live inside the player's turn. Without this count the test would pass even
    // if no seat had ever been asked.
    EXPECT_GT(s.player.asked, 3);
    EXPECT_NE(s.player.folded, 0);
    EXPECT_TRUE(lineSeen) << "no status line reached a plate";
    // nothing reached the other kinds' buttons
    for (int e = 1; e <= 18; ++e) EXPECT_EQ(s.caption(diIPanel, e), " ") << e;
}

TEST(InGamePanels, AFoldHidesTheSeatsPlateAndFadesItsCards) {
    HandOnTheShell s;
    s.player.waiting = true;
    for (int f = 0; f < 2000 && s.player.asked == 0; ++f) s.table.frame();
    ASSERT_GT(s.player.asked, 0) << "no seat was asked";
    // A copy, because akspi can move on once the fold is applied and the checks below still need
    // the seat that folded.
    const int seat = cg->gs.akspi;
    const int d = diIPanel;
    // Shown by force, since a plate without a status line is hidden anyway. Only a plate that was
    // visible before can prove that the fold hides it.
    s.a().SetVisible(d, elSeatPlate[seat], true);
    // The code is written straight into the state and applied at once, past PlayerInput, so the
    // effect of the fold can be seen without running another frame.
    cg->gs.PendingCode = kCodeFold;
    ApplyPendingAction();
    EXPECT_FALSE(s.el(d, elSeatPlate[seat]).visible);
    EXPECT_FALSE(s.el(d, elSeatFade[seat]).visible);
    for (int other = 1; other <= 4; ++other) {
        if (other == seat) continue;
        EXPECT_TRUE(s.el(d, elSeatFade[other]).visible) << other;
    }
    // the next hand shows them again
    s.player.waiting = false;
    // The fold above did not go through the player, whose folded is still 0. The first decision it
    // answers from here on is therefore a fold too, before it goes over to calling and checking.
    for (int f = 0; f < 20000 && cg->gs.StepState != 5; ++f) s.table.frame();
    s.table.startHand();
    // The fade need not be back as soon as startHand returns; it gets up to 50 frames to appear.
    for (int f = 0; f < 50 && s.el(d, elSeatFade[seat]).visible == 0; ++f) s.table.frame();
    EXPECT_TRUE(s.el(d, elSeatFade[seat]).visible);
}

TEST(DialogStates, TheseDialogsComeBackIntoTheSameElements) {
    // Declared outside the block so the saved files outlive the first app. That app is destroyed
    // at the closing brace, before the second one is built.
    std::map<std::string, std::string> files;
    {
        Started s;
        THLCApplication& a = s.a();
        a.SetCaption(diNetzwerkspiel, elNetzName, "Mara");
        a.SetTopIndex(diNetzwerkspiel, elNetzLimit, 3);
        a.SetTopIndex(diNetzwerkspiel, elNetzZeit, 6);
        a.SetTopIndex(diNetzwerkspiel, elNetzGeschlecht, 2);
        a.SetTopIndex(diNetzwerkspiel, elNetzSitzStaerke[8], 3);
        a.SetBoolean(diNetzwerkspiel, elNetzBereit, true);
        a.SetCaption(diNetzwerkspielTeilnehmen, elTeilnehmenHost, "192.168.1.20");
        a.SetCaption(diNetzwerkspielEinleiten, elEinleitenName, "Freitagsrunde");
        a.SetTopIndex(diNetzwerkspielEinleiten, elEinleitenGeschlecht, 2);
        a.SetCaption(diSpielSpeichern, elSpeichernName, "Abend");
        a.SetCaption(diHilfe, elHilfeSuchfeld, "Blinds");
        a.SetPageIndex(diHilfe, elHilfeSeiten, 2);
        // Taken after the last change, as only what the dialogs hold at this moment can come back.
        files = s.saveDialogStates();
        ASSERT_FALSE(files.empty());
    }
    // The plain fixture is used here because Started would issue its start command in the
    // constructor, before the saved files could be handed over.
    ShellFixture s;
    s.startWithDialogStates(files);
    THLCApplication& a = *s.app;
    EXPECT_EQ(a.ReadCaption(diNetzwerkspiel, elNetzName), "Mara");
    EXPECT_EQ(a.ReadTopIndex(diNetzwerkspiel, elNetzLimit), 3);
    EXPECT_EQ(a.ReadTopIndex(diNetzwerkspiel, elNetzZeit), 6);
    EXPECT_EQ(a.ReadTopIndex(diNetzwerkspiel, elNetzGeschlecht), 2);
    EXPECT_EQ(a.ReadTopIndex(diNetzwerkspiel, elNetzSitzStaerke[8]), 3);
    // Seat 7 was never changed and must still be at 1. This shows that the 3 went to seat 8's own
    // element and did not slip to its neighbour.
    EXPECT_EQ(a.ReadTopIndex(diNetzwerkspiel, elNetzSitzStaerke[7]), 1);
    EXPECT_TRUE(a.isChecked(diNetzwerkspiel, elNetzBereit));
    EXPECT_EQ(a.ReadCaption(diNetzwerkspielTeilnehmen, elTeilnehmenHost), "192.168.1.20");
    EXPECT_EQ(a.ReadCaption(diNetzwerkspielEinleiten, elEinleitenName), "Freitagsrunde");
    EXPECT_EQ(a.ReadTopIndex(diNetzwerkspielEinleiten, elEinleitenGeschlecht), 2);
    EXPECT_EQ(a.ReadCaption(diSpielSpeichern, elSpeichernName), "Abend");
    EXPECT_EQ(a.ReadCaption(diHilfe, elHilfeSuchfeld), "Blinds");
    // the help dialog comes back on the search page, its contents page hidden
    EXPECT_TRUE(a.elem(diHilfe, elHilfeTreffer).visible);
    // The page was stored as 2, and restoring the index alone is not enough: the children must
    // also follow it, as after a call of SetPageIndex.
    EXPECT_FALSE(a.elem(diHilfe, elHilfeContent).visible);
    // the round result table's lines come back as they were stored
    EXPECT_EQ(a.elem(diSpielliste, elListeOben).Stringscount, kGameListLines);
    EXPECT_EQ(a.GetLine(diSpielliste, elListeOben, 80), "Nr. 80");
}
