// The clicks that open and serve the help dialog, the high-score list, the save and load
// dialogs and the help panel; the dispatcher asks here before the other click tables.
#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "app/help_container.h"
#include "app/help_viewer.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/highscores.h"
#include "engine/panel_access.h"
#include "engine/poker_options.h"
#include "engine/saved_games.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace hlc {

namespace {

// The save, load, high-score and help dialogs all have their back button as element 2, so it must
// keep that number in each of them.
constexpr int kBack = 2;

// place is the position in the file, not the chapter's number. Anything outside 1 to count leaves
// the shown text as it is.
void showChapter(Tglapp& app, int place, const std::string& word) {
    if (!hc || place < 1 || place > hc->count()) return;
    const THelpChapter& c = hc->chapter(place);
    app.writehelptext(c.section, c.title, c.text, word);
}

}  // namespace

// True means the click is used up and no other table is asked. The save, load, high-score, help
// and help panel dialogs belong to this method entirely, so even an element without an action
// answers true. The two menus and diPoker answer true only for the elements named here.
bool Tglapp::listClick(int d, int e) {
    if (d == diHauptmenue) {
        if (e == elHauptSpielLaden) {
            showladen();
        } else if (e == elHauptHighscore) {
            // Anything other than 1 or 2 opens the third list, so a value out of range never
            // reaches buildhighscore.
            if (hslist != 1 && hslist != 2) hslist = 3;
            buildhighscore(1, hslist);
            CallDialog(diHighscore);
        } else if (e == elHauptHilfe) {
            if (isPoker()) ApplyGameSetup();
            buildhelp();
            CallDialog(diHilfe);
        } else {
            return false;
        }
        return true;
    }
    if (d == diPoker && e == elPokerSpielLaden) {
        // While a game is running nothing opens, but the click still counts as handled.
        if (spielstatus == 0) {
            full = false;
            showladen();
        }
        return true;
    }
    if (d == diSpielmenue && (e == elSpielmenueHilfe || e == elSpielmenueSpeichern)) {
        if (e == elSpielmenueHilfe) {
            buildhelp();
            CallDialog(diHilfe);
        } else {
            showspeichern();
        }
        return true;
    }
    if (d == diSpielSpeichern) {
        if (e == kBack) {
            HideDialog(d);
        } else if (e == elSpeichernListe) {
            // Choosing a line only copies its name into the name field; OK reads that field alone,
            // so a typed name works the same way.
            const int line = ReadSelIndex(d, e);
            if (line >= 1) {
                SetCaption(d, elSpeichernName, GetLine(d, e, line));
                SetTopIndex(d, elSpeichernName, 0);
            }
        } else if (e == elSpeichernOK && cg) {
            // only a plain file name inside the save folder is written
            const std::string name = ReadCaption(d, elSpeichernName);
            if (const std::string why = CheckSaveName(name); !why.empty()) {
                engineHost().msgbox(why, "Speichern", kBoxOk);
                // The dialog stays open, so the name can be corrected.
                return true;
            }
            SaveGame(*cg, SaveGamePath(name, workdir), name, false);
            HideDialog(d);
        }
        return true;
    }
    if (d == diSpielLaden) {
        if (e == kBack) {
            HideDialog(d);
        } else if (e == elLadenOK && cg) {
            const int line = ReadSelIndex(d, elLadenListe);
            const std::string name = line >= 1 ? GetLine(d, elLadenListe, line) : std::string();
            // With no line chosen the dialog stays open and nothing is loaded.
            if (name.empty()) return true;
            const std::string path = SaveGamePath(name, workdir);
            // The state changes and the dialog closes only after a successful load; otherwise
            // spielstatus keeps its value and another line can be chosen.
            if (!path.empty() && LoadGame(*cg, path)) {
                spielstatus = 1;
                ResetGamePanel();
                InvsbDialog(d);
            }
        }
        return true;
    }
    if (d == diHighscore) {
        if (e == kBack) {
            HideDialog(d);
        } else if (e == elHsLoeschen) {
            if (engineHost().msgbox(W("Soll die Highscoreliste wirklich gelöscht werden?"), "Highscore",
                                    kBoxYesNo) == kAnswerYes && cg) {
                ResetHighscores(*cg, workdir);
                buildhighscore(1, hslist);
            }
        } else if (e == elHsListe1 || e == elHsListe2 || e == elHsListe3) {
            // The choice stays in hslist, so the main menu opens the same list next time and a
            // reset rebuilds it.
            hslist = e == elHsListe1 ? 1 : e == elHsListe2 ? 2 : 3;
            buildhighscore(1, hslist);
        }
        return true;
    }
    if (d == diHilfe) {
        if (e == kBack) {
            HideDialog(d);
        } else if (e == elHilfeSuche) {
            SetPageIndex(d, elHilfeSeiten, 2);
        } else if (e == elHilfeInhalt) {
            SetPageIndex(d, elHilfeSeiten, 1);
        } else if (e == elHilfeSuchen && hc) {
            hc->Search(*this, ReadCaption(d, elHilfeSuchfeld));
        } else if (e == elHilfeTreffer && hc) {
            const int line = ReadSelIndex(d, e);
            if (line >= 1 && line <= hc->results.count) {
                const THelpIndex& hit = hc->results.items[line];
                // Uses the word stored with the hit, not the search field, which may have been
                // changed since the search.
                showChapter(*this, hit.chapter, hit.word);
            }
        } else if (e == elHilfeContent && hc) {
            // a line that only heads further levels shows the next topic page
            int place = hc->placeOfLine(ReadSelIndex(d, e));
            while (place >= 1 && place < hc->count() && hc->chapter(place).level > 0) ++place;
            // With a part at place 4, a section at 5 and a page at 6, a click on the part arrives
            // here with 6. The level is tested again because the walk can end on the last chapter
            // without meeting a page; place 0, no line, is dropped too.
            if (place >= 1 && hc->chapter(place).level == 0) {
                // Moves the selection from the clicked heading to the page that is shown.
                SetSelIndex(d, e, hc->lineOfPlace(place));
                showChapter(*this, place, "");
            }
        }
        return true;
    }
    if (d == diHelpPanel) {
        if (e == elHelpPanelClose) {
            // The text may stay, since ShowInnerHelp writes it anew before the panel is shown
            // again. The help button it had hidden comes back.
            HideHelpPanel(*this, false);
            shell().ShowHelpButton(true);
        }
        return true;
    }
    return false;
}

}  // namespace hlc
