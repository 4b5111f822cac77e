// The tutorial as it runs: the sections' actions, stepping forwards and back with the
// snapshots, the game tick's gate, the panel's buttons, the fixed settings and the start.
#include "app/tutorial.h"

#include <algorithm>
#include <stdexcept>

#include "app/dialog_globals.h"
#include "app/environment.h"
#include "app/glapp.h"
#include "engine/card_stacks.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_panel.h"
#include "engine/panel_access.h"
#include "engine/saved_games.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "table/chip_layer.h"

namespace hlc {

namespace {

// Runs a script of numbered sections against the live game. The game tick asks tutcheckstep, which
// holds or releases the hand flow and moves on through TutorialNext; that saves a snapshot if
// asked, steps the index and runs the new section's action. TutorialBack loads an earlier snapshot
// and re-enters its section by the same route. Progress lives in the global tutorial, while the
// pointed seats, the remembered seat and the open-table flag lie in the game state and so return
// with a snapshot. A script must be loaded before sections run.
constexpr int kFlagTutorial = 10, kFlagTournament = 9, kFlagInternet = 11;
constexpr std::size_t kLongText = 240;
constexpr std::size_t kNoteLength = 32;
constexpr int kTutorialVoice = 4;
constexpr int kTutorialSeats = 6;

TGameStateData& g() { return cg->gs; }
TTutAbschnitt& section(int n) { return tutorial.sections[n]; }
TTutAbschnitt& currentSection() { return section(tutorial.current); }
// The clamp keeps loops from 1 to seats() inside the tables of eight seats.
int seats() { return std::clamp(int(cg->SeatCount), 0, 8); }

// The pointed seats (read by the seat highlighting) and the remembered seat live in the
// game state's tutorial fields, so snapshots carry them.
std::int32_t& pointedSeat(int i) { return g().tut.tutorial[i]; }
std::int32_t& rememberedSeat() { return g().tut.tutorial[2]; }

// Sets both copies of the flag. Only ShowAllCards is part of the game state, so TutorialBack sets
// notesOn from it after a load.
void setOpenTable(bool open) {
    g().tut.ShowAllCards = open ? 1 : 0;
    tutorialSeatNotes.notesOn = open;
}

void setSeatCount(int n) { anzspieler = cg->SeatCount = n; }

void buttons(Tglapp& app, bool show) {
    for (int e : {elTutWeiter, elTutZurueck})
        if (panel::element(diTutorialPanel, e)) app.SetVisible(diTutorialPanel, e, show);
}

// Gathers the digits and skips everything else, so "2003" followed by a line break gives 2003 and
// a text without digits gives 0. A minus counts only before the first digit. Stopping above
// 1000000 keeps the next multiplication from overflowing.
int decimal(const std::string& text) {
    int v = 0;
    bool any = false, negative = false;
    for (char c : text) {
        if (c == '-' && !any) negative = true;
        if (c < '0' || c > '9') continue;
        any = true;
        v = v * 10 + (c - '0');
        if (v > 1000000) break;
    }
    return negative ? -v : v;
}

// A seat parameter the script must give as 1..8.
int scriptSeat(int p, const char* what) {
    // A parameter absent from the script is -1 and fails here too, before it can index a seat
    // table.
    if (p < 1 || p > 8) throw std::range_error(std::string("Tutorial: ") + what + " ohne Sitz 1..8");
    return p;
}

void reloadSituation(const std::string& path) {
    if (!LoadGame(*cg, path)) return;
    RebuildTable();
    ApplyTutorialTempo();
}

void textSection(Tglapp& app, const TTutAbschnitt& a) {
    pointedSeat(0) = a.p1;
    pointedSeat(1) = a.p2;
    tutorialSeatNotes.pointed[0] = a.p1;
    tutorialSeatNotes.pointed[1] = a.p2;
    if (panel::element(diTutorialPanel, elTutText)) {
        app.SetCaption(diTutorialPanel, elTutText, ExpandTutorialText(a.text, a.p1));
        // The length is that of the script's text, before names replace the placeholders: 241
        // characters give y -4, 240 give 6.
        app.dlg(diTutorialPanel).el(elTutText).y = a.text.size() > kLongText ? -4 : 6;
    }
    buttons(app, false);
    // A pending skip is used up by one text section, which sets its caption but leaves the panel's
    // visibility as it was.
    if (tutorial.skip > 0)
        --tutorial.skip;
    else if (panel::dialog(diTutorialPanel))
        app.VsbDialog(diTutorialPanel, 1);
}

void tableSection(Tglapp& app, const TTutAbschnitt& a) {
    switch (a.p1) {
        case 1: FillStackTopFromText(kDeckStack, a.text); break;
        case 2:
            ++g().HandsPlayed;
            NewGame(cg->GameKind, true);
            break;
        case 3:
            // Deck and board are emptied before the table is cleared, and the text then deals a
            // new board. SetStackFromText sets the count card by card, so an empty text leaves the
            // board at 0.
            spieler[kDeckStack].count = 0;
            spieler[kBoardStack].count = 0;
            ClearTable();
            SetStackFromText(kBoardStack, a.text);
            break;
        case 4:
            NewGame(cg->GameKind, false);
            for (int s : {1, 2, 5, 6, 7}) g().sitz[s].Status = kSeatEmpty;
            break;
        case 5: SetStackFromText(kBoardStack, a.text); break;
        case 6: TutorialPanelClick(app, elTutClose); break;
        default: break;
    }
}

void messageSection(Tglapp& app, const TTutAbschnitt& a) {
    if (panel::dialog(diTutorialPanel)) app.InvsbDialog(diTutorialPanel);
    engineHost().msgbox(a.text, "Tutorial  ", kBoxOk);
    // Moves on by itself only while spielstatus is nonzero. TutorialNext runs the following
    // section at once, so message sections in a row nest their calls; one that is still current at
    // the next tick is left by tutcheckstep.
    if (spielstatus != 0) TutorialNext(app, true);
}

void decisionSection(const TTutAbschnitt& a) {
    const TChoiceBlock& bl = g().bl;
    struct Choice {
        int button, amount;
    };
    static constexpr Choice kChoices[6] = {{1, 0}, {2, 0}, {3, 10}, {3, 20}, {3, 60}, {4, 1}};
    // The text must be exactly one digit 1..6, otherwise no input is made. "4" picks kChoices[3],
    // which is menu code 3 with the amount 20.
    if (a.text.size() != 1 || a.text[0] < '1' || a.text[0] > '6') return;
    const Choice c = kChoices[a.text[0] - '1'];
    PlayerInput(kInputMenu, c.amount, bl.MenuCodes[c.button], nullptr, 0, false);
}

void setUpSection(const TTutAbschnitt& a) {
    if (a.p1 == kTutNoParam) {
        setSeatCount(std::clamp(decimal(a.text), 2, 8));
        spieler[kDeckStack].count = 0;
        spieler[kBoardStack].count = 0;
        ClearTable();
        setOpenTable(true);
        // Clears all eight notes, not just those of the new seat count, so none reappears when the
        // count grows.
        for (int s = 1; s <= 8; ++s) tutorialSeatNotes.notes[s].clear();
        for (int s = 1; s <= seats(); ++s) g().sitz[s].LastAction = kActToAct;
        UpdatePanelButtons();
        const std::int32_t now = GetTickCount();
        // Puts each fade's start one full duration back, so it counts as finished at once.
        for (int s = 1; s <= seats(); ++s)
            if (THLCElement* e = panel::element(diIPanel, SeatElement(s))) e->fade.start = now - e->fade.duration;
    } else if (a.p1 == 9) {
        LayoutGamePanel(true);
        buildlayout(false);
        for (int s = 1; s <= seats(); ++s) {
            if (!cardsfaceup(s)) continue;
            TPose pose{};
            gethandpos(s, s, pose);
            // Both poses get the same value, leaving no distance between where the cards are and
            // where they belong.
            spieler[s].basePose = spieler[s].currentPose = pose;
        }
        for (int s = 1; s <= seats(); ++s) InitPlace(s, true, 6);
    } else {
        SetStackFromText(scriptSeat(a.p1, "Handkarten"), a.text);
    }
}

void situationSection(Tglapp& app, const TTutAbschnitt& a) {
    if (a.p1 == 1 && !a.text.empty()) {
        reloadSituation(app.workdir + "/data/help/" + a.text);
        // The voices are set after the load because they are part of the game state being loaded.
        if (a.text == "tl1") SetTutorialVoices();
        TutorialNext(app, false);
    } else if (a.p1 == 1) {
        // seat 2's stacks: no 10s, three 5s, three 1s fewer
        const int t10 = ChipTypeOfValue(10), t5 = ChipTypeOfValue(5), t1 = ChipTypeOfValue(1);
        CutStack(2, t10, 0);
        // Brings the 5s to exactly three: one chip gets two more, seven are cut to three. The 1s
        // lose three but stop at 0, so five become two and two become none.
        const int fives = ChipPlaces[2].stacks[t5].count;
        if (fives < 3)
            AddChips(2, t5, 3 - fives, -1);
        else
            CutStack(2, t5, 3);
        CutStack(2, t1, std::max(0, ChipPlaces[2].stacks[t1].count - 3));
    } else {
        ++g().HandsPlayed;
        app.start_neuesspiel(3);
        g().StepState = 0;
        g().StepCounter = 0;
        g().HandsPlayed = 0;
        // These seats are set after start_neuesspiel, replacing whatever the new game chose; seats
        // 2, 4, 7 and 8 keep the status it gave them.
        g().akspi = 5;
        g().rules.FirstDealer = 5;
        g().rules.SmallBlindSeat = 8;
        g().rules.BigBlindSeat = 7;
        for (int s : {1, 3, 5, 6}) g().sitz[s].Status = kSeatEmpty;
    }
}

// Past the last section the tutorial ends as its close button does.
bool pastTheEnd(Tglapp& app) {
    if (tutorial.current < tutorial.count && tutorial.current <= kTutMaxSection) return false;
    // Puts the index back on a real section before closing, so currentSection stays inside the
    // table: with 163 sections, 163 becomes 162, and an empty script gives 0.
    tutorial.current = std::max(0, tutorial.count - 1);
    TutorialPanelClick(app, elTutClose);
    return true;
}

void endTutorial(Tglapp& app) {
    if (panel::element(diSpielmenue, elSpielmenueBeenden))
        app.CreateClickEvent(diSpielmenue, elSpielmenueBeenden);
}

}  // namespace

std::string TutorialSnapshotPath(const std::string& workdir, int n) {
    return workdir + "/save/tutorial/tut" + std::to_string(n);
}

std::string TutorialShippedPath(const std::string& workdir, int n) {
    return workdir + "/data/help/tut" + std::to_string(n);
}

void RunTutorialSection(Tglapp& app) {
    const TTutAbschnitt& a = currentSection();
    switch (a.kind) {
        case kTutText: textSection(app, a); break;
        case kTutTable: tableSection(app, a); break;
        case kTutMessage: messageSection(app, a); break;
        case kTutDecision: decisionSection(a); break;
        case kTutSetUp: setUpSection(a); break;
        case kTutNote: tutorialSeatNotes.notes[scriptSeat(a.p1, "Notiz")] = a.text.substr(0, kNoteLength); break;
        case kTutSituation: situationSection(app, a); break;
        default: break;
    }
}

// The snapshot is written before the index moves, so tut<n> holds the state on leaving section n.
// Wait and pause sections get no action here; tutcheckstep handles them on each tick. A decision
// only clears the remembered seat, which marks its input as not yet made.
void TutorialNext(Tglapp& app, bool save) {
    if (save) {
        MakeDirs(app.workdir + "/save/tutorial");
        const std::string name = "tut" + std::to_string(tutorial.current);
        SaveGame(*cg, TutorialSnapshotPath(app.workdir, tutorial.current), name, true);
    }
    ++tutorial.current;
    if (pastTheEnd(app)) return;
    const std::int8_t kind = currentSection().kind;
    if (kind == kTutText || kind == kTutTable || kind == kTutMessage || kind == kTutSetUp || kind == kTutNote ||
        kind == kTutSituation)
        RunTutorialSection(app);
    else if (kind == kTutDecision)
        rememberedSeat() = 0;
}

// Goes back to an earlier text or message section. From a wait at 10 the first section tested is
// 8; from a pause at 10 it is 7, as the pause itself is stepped over first.
void TutorialBack(Tglapp& app) {
    const int from = tutorial.current;
    int n = from;
    if (n >= 0 && n < tutorial.count && section(n).kind == kTutPause) --n;
    --n;
    // the text or message section before: none before section 0 leaves everything as it is
    do {
        --n;
    } while (n >= 0 && section(n).kind != kTutText && section(n).kind != kTutMessage);
    if (n < 0) return;
    std::string path = TutorialSnapshotPath(app.workdir, n);
    // Snapshot paths carry no extension, so ".pok" is added just for this test.
    if (!FileExists(path + ".pok")) path = TutorialShippedPath(app.workdir, n);
    if (!LoadGame(*cg, path)) return;
    RebuildTable();
    if (g().tut.ShowAllCards)
        for (int s = 1; s <= seats(); ++s) InitPlace(s, false, 6);
    tutorialSeatNotes.notesOn = g().tut.ShowAllCards != 0;
    ApplyTutorialTempo();
    // TutorialNext adds the 1 again and runs section n; for n = 0 the index is -1 only until then.
    // It must not save here, or it would write a snapshot under the number n - 1.
    tutorial.current = n - 1;
    TutorialNext(app, false);
}

int tutcheckstep(Tglapp& app) {
    // a game with the tutorial flag but no script (a loaded snapshot) is not held
    if (tutorial.count == 0) return 1;
    if (pastTheEnd(app)) return 0;
    TTutAbschnitt& a = currentSection();
    switch (a.kind) {
        case kTutWait:
            // The hand plays on until it reaches the script's number, then stays held. "2003"
            // matches StepState 2, whose base is 2000, with StepCounter 3. The buttons wait until
            // no bubble shows and no card move is pending.
            if (GameStateCode() != decimal(a.text)) {
                buttons(app, false);
                return 1;
            }
            buttons(app, g().BubbleAny == 0 && g().CardMovePending == 0);
            return 0;
        case kTutPause: buttons(app, true); return 0;
        case kTutText:
        case kTutMessage: TutorialNext(app, true); return 0;
        case kTutDecision: {
            // The input is made once, when the decision phase reaches 2, and the acting seat is
            // remembered. The game keeps stepping until another seat is to act or SubState is 8;
            // only then does the script move on.
            if (rememberedSeat() == 0 && g().DecisionPhase == 2) {
                rememberedSeat() = g().akspi;
                RunTutorialSection(app);
                buttons(app, false);
            }
            if (rememberedSeat() != 0 && (g().akspi != rememberedSeat() || g().SubState == 8)) {
                TutorialNext(app, true);
                return 0;
            }
            return 1;
        }
        case kTutTable:
        case kTutSetUp:
        case kTutNote:
        case kTutSituation:
            RunTutorialSection(app);
            TutorialNext(app, true);
            return 0;
        default: return 1;  // a section with nothing to do lets the game step
    }
}

void TutorialPanelClick(Tglapp& app, int element) {
    if (element == elTutWeiter) {
        // The table is closed and set to six seats before TutorialNext, so its snapshot is taken
        // in that state and a following set-up section can still change both.
        setOpenTable(false);
        setSeatCount(kTutorialSeats);
        buttons(app, false);
        TutorialNext(app, true);
    } else if (element == elTutZurueck) {
        setOpenTable(false);
        setSeatCount(kTutorialSeats);
        TutorialBack(app);
    } else if (element == elTutClose) {
        endTutorial(app);
    }
}

void tutfixsettings(Tglapp& app) {
    TPokerRules& r = g().rules;
    TBetting& b = g().bet;
    r.FirstDealer = 1;
    setSeatCount(kTutorialSeats);
    r.TableChoice = 2;
    app.pk_loadchips();
    r.StartMoney = 100;
    r.StartBlind = 4;
    r.PotLimit = 0;
    r.SplitLimit = 0;
    r.BlindInterval = 10;
    b.BigBlind = 4;
    b.rminimum = 4;
    // Both bets, the big blind and rminimum equal StartBlind, 4.
    b.SmallBet = b.BigBet = 4;
}

void SetTutorialVoices() {
    for (int s = 1; s <= 6; ++s) g().Voices[s] = kTutorialVoice;
}

void StartTutorial(Tglapp& app) {
    // On failure only the message appears: the menu, the mode flags and the running game stay
    // untouched, and the count of 0 tells StartTutorialChapter.
    if (std::string why = LoadTutorial(app.workdir + "/data/help/tutorial.txt", tutorial); !why.empty()) {
        engineHost().msgbox("Das Tutorial kann nicht starten: " + why, "Tutorial  ", kBoxOk);
        return;
    }
    if (panel::dialog(diHauptmenue)) app.HideDialog(diHauptmenue);
    g().ModeFlags[kFlagTutorial] = 1;
    g().ModeFlags[kFlagTournament] = 0;
    g().ModeFlags[kFlagInternet] = 0;
    setOpenTable(false);
    rememberedSeat() = 0;
    tutorial.current = 0;
    app.start_neuesspiel(3);
    g().StepState = 0;
    g().StepCounter = 0;
    g().HandsPlayed = 0;
    g().akspi = 1;
    g().rules.FirstDealer = 1;
    g().rules.SmallBlindSeat = 4;
    g().sitz[1].Status = kSeatEmpty;
}

void StartTutorialChapter(Tglapp& app, int chapter) {
    static constexpr int kSkip[5] = {0, 0, 0, 1, 0};
    static constexpr int kFirst[5] = {0, 0, 1, 79, 162};
    if (chapter < 1 || chapter > 4) return;
    // Set before StartTutorial, which leaves skip alone while it resets the current section and
    // the count.
    tutorial.skip = kSkip[chapter];
    if (panel::dialog(diTutorial)) app.HideDialog(diTutorial);
    StartTutorial(app);
    if (tutorial.count == 0) {
        // the script could not be read: the main menu stays
        if (panel::dialog(diHauptmenue)) app.ShowDialog(diHauptmenue);
        return;
    }
    tutorial.current = std::min(kFirst[chapter], tutorial.count - 1);
    // Chapters 3 and 4 begin from a snapshot, so the table looks as if the earlier sections had
    // been played. Chapter 3 starts at 79 and goes back to the nearest text or message section at
    // 77 or below.
    if (chapter >= 3) TutorialBack(app);
}

}  // namespace hlc
