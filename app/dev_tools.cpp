// The developer tools: the debug mode's restart key, the developer panels' texts, the
// info panel's test buttons, the case-base panel's buttons and the fixed test deal.
#include "app/dev_tools.h"

#include <algorithm>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/card_stacks.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/highscores.h"
#include "engine/panel_access.h"
#include "engine/seat_queries.h"
#include "engine/services_ai.h"
#include "platform/float_text.h"
#include "platform/random.h"
#include "players/case_base.h"
#include "players/poker_counter.h"
#include "table/mouse_pick.h"
#include "table/title_cards.h"

namespace hlc {

namespace {

// The poker deck holds values 1 (seven) to 13 (six) in four suits: a check over the
// 32 cards seven to ace alone would call a table without its twos consistent.
constexpr int kDeckValues = 13;
constexpr int kSuits = 4;
// Counted in addition to the seats. A stack listed here must not also be one of the seats 1 to 8,
// or its cards would count twice.
constexpr int kTableStacks[] = {kDeckStack, kBoardStack, 13, 15};

constexpr int kCheatChipType = 2;
constexpr int kCheatChips = 15;
constexpr int kRandomChips = 10;
constexpr double kRandomChipChance = 0.3;
constexpr int kReflectionStep = 5;
constexpr int kStopwatchSlots = 15;

// info panel elements: five lines, then the buttons 6..19
enum TInfoButton : int {
    // The numbers follow from the creation order in BuildInfoPanel: five labels take 1 to 5, then
    // the buttons follow in table order. A button added in the middle there shifts the later ones,
    // and this enum has to move with it.
    ibGrafik = 6,
    ibResetHighscore = 7,
    ibKonsistenz = 8,
    ibCheat = 9,
    ibX = 10,
    ibSave = 11,
    ibReflectionUp = 12,
    ibReflectionDown = 13,
    ibRefWegUp = 14,
    ibRefWegDown = 15,
    ibTimerStart = 16,
    ibTimerStop = 17,
    ibTestfall1 = 18,
    ibTestfall2 = 19,
};

// Reads the unpacked cards, so a stack changed in its packed form must be unpacked before it is
// counted.
int countCard(const TSpieler& sp, int value, int suit) {
    int n = 0;
    // The clamp keeps a damaged count from reading past the card array; a negative one counts as
    // empty.
    for (int i = 1; i <= std::clamp(sp.count, 0, kStackCap); ++i) {
        const TKarte& k = sp.cards[i].card;
        n += k.value == value && k.suit == suit;
    }
    return n;
}

// One chip type by three draws of 30 %: 1, else 2, else 3, else 0.
int randomChipType() {
    // Each line draws anew, so the chances shrink: type 1 comes with 30 %, type 2 with 0.7 * 0.3 =
    // 21 %, type 3 with 14.7 %, and type 0 with the remaining 34.3 %.
    if (Random() < kRandomChipChance) return 1;
    if (Random() < kRandomChipChance) return 2;
    if (Random() < kRandomChipChance) return 3;
    return 0;
}

}  // namespace

std::string DeveloperInfoText(bool fastSimulation, int matches, int hands, int seated, int aggression) {
    if (fastSimulation)
        return std::to_string(matches) + " - " + std::to_string(hands) + " - live: " + std::to_string(seated);
    return "AGGRESSION: " + std::to_string(aggression);
}

std::string ClusterModeLine(bool learning, int mode, bool playing) {
    static const char* const kModes[5] = {"", "learn.comp.win", "learn.mensch.all", "learn.mensch.win",
                                          "del.comp.loose"};
    std::string line;
    // A mode outside 1 to 4 still shows that learning is on, as plain "learn". Mode 2 while
    // playing gives "learn.mensch.all, playing"; with both flags off the line stays empty.
    if (learning) line = mode >= 1 && mode <= 4 ? kModes[mode] : "learn";
    if (playing) line += line.empty() ? "playing" : ", playing";
    return line;
}

// Looks up each of the 4 * 13 = 52 cards in turn instead of walking the stacks, so a missing card
// is found as well as a double one. A card with a value or suit outside these ranges enters
// neither the report nor the total.
TCardConsistency CheckCardConsistency(int seats) {
    TCardConsistency c;
    for (int suit = 1; suit <= kSuits; ++suit) {
        for (int value = 1; value <= kDeckValues; ++value) {
            int n = 0;
            for (int s = 1; s <= std::clamp(seats, 0, 8); ++s) n += countCard(spieler[s], value, suit);
            for (int s : kTableStacks) n += countCard(spieler[s], value, suit);
            // 0 means the card is lost, 2 or more that it lies in several places.
            if (n != 1)
                c.report += " " + DeckTermNames[1][suit] + " " + CardValueNames[1][value] + " : " +
                            std::to_string(n) + "x";
            c.total += n;
        }
    }
    return c;
}

std::string ConsistencyMessage(const TCardConsistency& c) {
    // The report decides, not the sum: with one card lost and another doubled the total is still
    // 52, yet both are named.
    if (c.report.empty()) return "konsistent. Summe " + std::to_string(c.total);
    return "INKONSISTENT: \r" + c.report + "\r\rSumme " + std::to_string(c.total);
}

void Tglapp::debugRestart() {
    // The status is 0 while the old game's dialogs are taken down and becomes 1 just before
    // NewGame. Each dialog is looked up before use, so one that does not exist is skipped. cg must
    // be set, as its GameKind is what gets started again.
    spielstatus = 0;
    LeaveNetworkGame();
    if (panel::dialog(diHelpPanel)) VsbDialog(diHelpPanel, 0);
    if (panel::dialog(diTutorialPanel)) VsbDialog(diTutorialPanel, 0);
    if (panel::dialog(diSpielmenue)) HideDialog(diSpielmenue);
    // the main menu is shown and hidden again so the focus bookkeeping starts from it
    if (panel::dialog(diHauptmenue)) ShowDialog(diHauptmenue);
    initflycards();
    if (panel::dialog(diPoker)) InvsbDialog(diPoker);
    if (panel::dialog(diHauptmenue)) HideDialog(diHauptmenue);
    spielstatus = 1;
    NewGame(cg->GameKind, false);
}

void Tglapp::developerTexts() {
    const int matches = pokc ? pokc->matches : 0;
    const std::string infotext =
        DeveloperInfoText(fastsim, matches, gs().HandsPlayed, CountSeated(false), gs().bet.AGGRESSION);

    if (panel::dialog(diClusterPanel)) {
        // Without a case base the panel shows zero counts and no learning.
        const TClusterer* base = clustererObject();
        const ClustererService& service = clusterer();
        const bool learning = base ? base->learning : false;
        auto caption = [this](int e, const std::string& text) {
            if (panel::element(diClusterPanel, e)) SetCaption(diClusterPanel, e, text);
        };
        caption(elClusterModus, ClusterModeLine(learning, service.learnMode, service.deleteMode));
        caption(elClusterIn, ".in:" + std::to_string(base ? base->pendingCount : 0));
        caption(elClusterBrain, ".brain:" + std::to_string(base ? base->count : 0));
        VsbDialog(diClusterPanel, devpanel() ? 1 : 0);
    }

    const std::string fps = "FPS: " + FloatToStr(info.fps) + "\n\rWIN1: 0";
    if (panel::element(diFpsPanel, 1)) SetCaption(diFpsPanel, 1, fps);
    // Elements are numbered in creation order, so if the fifth label exists, the four before it do
    // too.
    if (!panel::element(diInfoPanel, 5)) return;
    SetCaption(diInfoPanel, 1, fps);
    SetCaption(diInfoPanel, 2, "Selcard:  " + std::to_string(pickedcard));
    SetCaption(diInfoPanel, 3, "Ziehcard: " + std::to_string(drawpickStack) + "." + std::to_string(drawpickIndex));
    // Written first as the default; the two checks below replace it for asAnimation and asNone, so
    // any other status reads as asEingabe.
    SetCaption(diInfoPanel, 4, "aStatus: asEingabe");
    SetCaption(diInfoPanel, 5, "Info: " + infotext);
    if (aStatus == asAnimation) SetCaption(diInfoPanel, 4, "aStatus: asAnimation");
    if (aStatus == asNone) SetCaption(diInfoPanel, 4, "aStatus: asNone");
}

bool Tglapp::devPanelClick(int d, int e) {
    // The test against 0 keeps a click without a dialog from matching a panel id that is still 0.
    // True means the click is used up, even where the element has no action.
    if (d == diInfoPanel && d != 0) {
        infoPanelClick(e);
        return true;
    }
    if (d == diClusterPanel && d != 0) {
        clusterPanelClick(e);
        return true;
    }
    return false;
}

void Tglapp::infoPanelClick(int e) {
    switch (e) {
        case ibResetHighscore: ResetHighscores(*cg, workdir); break;
        case ibKonsistenz:
            engineHost().msgbox(ConsistencyMessage(CheckCardConsistency(anzspieler)), "", kBoxOk);
            break;
        case ibCheat:
            // Emptying these stacks first keeps repeated presses from piling up chips of type 2.
            for (int type = 0; type <= 2; ++type) ChipPlaces[kPlacePot].stacks[type].count = 0;
            AddChips(kPlacePot, kCheatChipType, kCheatChips, -1);
            break;
        case ibSave: dotestsave(true); break;
        case ibReflectionUp: envparam.reflection += kReflectionStep; break;
        case ibReflectionDown: envparam.reflection -= kReflectionStep; break;
        case ibRefWegUp: envparam.ref_weg += 1; break;
        case ibRefWegDown: envparam.ref_weg -= 1; break;
        case ibTimerStart: timeini(kStopwatchSlots); break;
        case ibTimerStop: timeshow(); break;
        case ibTestfall1: dothebug(); break;
        case ibTestfall2:
            AddChips(kPlacePot, randomChipType(), kRandomChips, -1);
            // Each occupied seat draws its own chip type, so the stacks may differ from seat to
            // seat and from the pot. The clamp holds the loop to the eight seats.
            for (int s = 1; s <= std::clamp(anzspieler, 0, 8); ++s)
                if (SeatOccupied(s)) AddChips(s, randomChipType(), kRandomChips, -1);
            break;
        case ibGrafik:
        case ibX:
        default: break;
    }
}

void Tglapp::clusterPanelClick(int e) {
    // without the case base the buttons have nothing to switch
    TClusterer* base = clustererObject();
    if (!base) return;
    // Compared one by one because these element ids are variables filled in by BuildClusterPanel;
    // a switch needs constants, as the info panel's buttons have.
    if (e == elClusterOn)
        base->LearnStep();
    else if (e == elClusterOff)
        base->LearnOff();
    else if (e == elClusterPon)
        base->SetPlaying(true);
    else if (e == elClusterPoff)
        base->SetPlaying(false);
    else if (e == elClusterReset)
        base->Clear();
    else if (e == elClusterSave)
        base->SaveToFile(base->fileName());
}

void Tglapp::dothebug() {
    struct Card {
        int value, suit;
    };
    // Replaces the stack's cards: the packed form is cleared and filled, then unpacked so that
    // readers of the card array see the same cards. The cards are not taken out of the stack they
    // lay in before, so the consistency check may count them twice afterwards.
    auto lay = [](int stack, std::initializer_list<Card> cards) {
        TSpieler& sp = spieler[stack];
        stackclear(sp.packed);
        for (const Card& c : cards) stackaddk(sp.packed, makecard(c.value, c.suit));
        spielerunpack(sp);
    };
    // ace of clubs, three, jack, seven and queen of spades; nine of spades and two of clubs
    lay(kBoardStack, {{8, 1}, {10, 2}, {4, 2}, {1, 2}, {5, 2}});
    // Seat 1 gets the two hand cards to go with the five on the board.
    lay(1, {{3, 2}, {9, 1}});
}

}  // namespace hlc
