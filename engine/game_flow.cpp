// New game, game tick and its gates, player input, choice menu, card-move hand-back
// and the stack hand-over.
#include "engine/game_flow.h"

#include <algorithm>
#include <limits>

#include "engine/action_texts.h"
#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/hand_flow.h"
#include "engine/game_panel.h"
#include "engine/poker_options.h"
#include "engine/pots.h"
#include "engine/seat_queries.h"
#include "engine/seats_blinds.h"
#include "engine/services_ai.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "platform/rounding.h"
#include "platform/ticks.h"
#include "engine/card_stacks.h"

namespace hlc {

namespace {

// The function-local static is built on first use, so a handler can be set from another unit's
// static initialisation in whatever order the units start.
std::function<void()>& stepHandler() {
    static std::function<void()> h;
    return h;
}

std::uint8_t playerKind(int seat) { return cg->StackCards[seat].PlayerKind; }
// Keeps loops over seats 1..seatLimit() within eight seats; a count of zero or less makes them run
// not at all.
int seatLimit() { return std::clamp(cg->SeatCount, 0, 8); }

void saveAllStacks(bool pack) {
    for (int s = 1; s <= kStackCount; ++s) {
        SaveStackCards(cg->StackCards[s], s);
        if (pack) spielerpack(spieler[s]);
    }
}

void loadAllStacks() {
    for (int s = 1; s <= kStackCount; ++s) LoadStackCards(cg->StackCards[s], s);
}

// Only shows the notice; the caller still has to return false itself.
void refuse(const std::string& why) {
    ShowMessage("ACHTUNG! Eingabe abgelehnt Spieler " + std::to_string(gs().akspi) + ": " + why);
}

bool menuHasCode(int code) {
    const TChoiceBlock& bl = gs().bl;
    // The lower bound of 1 matches SetMenu, which counts the first button even when its caption is
    // empty.
    for (int i = 1; i <= std::clamp(bl.ButtonCount, 1, 8); ++i)
        if (bl.MenuCodes[i] == code) return true;
    return false;
}

// A menu choice must be one of the shown buttons, and a betting amount what the
// acting seat may do; otherwise a peer or a player could move chips it does not have.
bool menuInputValid(std::int32_t amount, std::int32_t code) {
    // PlayerInput narrows amount and code to 16 bits, so a larger value has to be stopped here:
    // 65546 would otherwise arrive as 10.
    const auto in16 = [](std::int32_t v) {
        return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
    };
    if (!in16(amount) || !in16(code)) {
        refuse("Wert ausserhalb 16 Bit (Betrag " + std::to_string(amount) + ", Code " + std::to_string(code) + ")");
        return false;
    }
    const TChoiceBlock& bl = gs().bl;
    if (!isPoker() || (bl.MenuKey != kMenuBetting && bl.MenuKey != kMenuHandEnd)) return true;
    if (!menuHasCode(code)) {
        refuse("Code " + std::to_string(code) + " nicht im Menue");
        return false;
    }
    // At the hand's end a listed code is enough, and folding or checking stakes nothing, so the
    // amount is not looked at for these.
    if (bl.MenuKey != kMenuBetting || code == kCodeFold || code == kCodeCheck) return true;
    const int s = gs().akspi;
    if (s < 1 || s > 8) return false;
    const TSitz& z = gs().sitz[s];
    const TBetting& b = gs().bet;
    if (amount < 0) {
        refuse("Betrag " + std::to_string(amount) + " negativ");
        return false;
    }
    if (code == kCodeCall && !z.MayCall) {
        refuse("Mitgehen nicht erlaubt");
        return false;
    }
    if (code == kCodeAllIn && !z.MayAllIn) {
        refuse("All-In nicht erlaubt");
        return false;
    }
    if (code != kCodeRaise) return true;
    const int chips = PlaceMoney(s);
    // The raise comes on top of what the seat still owes. With poteinsatz 40, SetSum 10 and 100 in
    // chips it owes 30, so 70 is the highest raise its chips cover.
    const int owed = b.poteinsatz - z.SetSum;
    if (!z.MayRaise) {
        refuse("Erhoehen nicht erlaubt");
        return false;
    }
    if (owed + amount > chips) {
        refuse("Erhoehung " + std::to_string(amount) + " ueber den Chips (" + std::to_string(chips) + ")");
        return false;
    }
    if (amount > b.MaxRaise) {
        refuse("Erhoehung " + std::to_string(amount) + " ueber Maximum " + std::to_string(b.MaxRaise));
        return false;
    }
    // A raise below the minimum passes only when it takes the seat's last chip. With 30 owed, 45
    // in chips and a minimum of 20, a raise of 15 is accepted (30 + 15 = 45) and one of 10 is
    // refused.
    if (amount < b.rminimum && owed + amount != chips) {
        refuse("Erhoehung " + std::to_string(amount) + " unter Minimum " + std::to_string(b.rminimum));
        return false;
    }
    return true;
}

bool inputAccepted(std::uint8_t kind, std::int32_t amount, std::int32_t code) {
    switch (kind) {
        case kInputCard: return gs().bl.AllowCardInput != 0;
        case kInputMenu: return menuInputValid(amount, code);
        case kInputMeld: return gs().bl.AllowMeldInput != 0;
        case kInputDirect: return true;
        // a chip-stack click is seat 1's decision only
        case kInputChipStack: return gs().DecisionPhase == 2 && gs().akspi == 1;
        default: return false;
    }
}

// Set by PlayerInput on a refusal. decisionWait clears it just before the computer's turn and
// reads it right after, because that turn hands back no result there.
bool lastInputRefused = false;

// The decision wait of GameTick (its step 2).
void decisionWait() {
    TGameStateData& g = gs();
    NetService& net = netz1();
    const bool network = IsNetworkGame();
    const int s = g.akspi;
    if (s < 1 || s > 8) return;

    // Only seat 1's decision is timed. PlayerInput clears timerRunning, so the next decision, or
    // the next tick after a refused input, starts the timer afresh.
    if (network && !net.timerRunning && s == 1) net.timer_start(0);

    ClustererService& cb = clusterer();
    // learning: the current case is built once per decision (its seat byte is the flag)
    // and handed off by the betting action
    if (cb.learnMode > 0 && cb.learnMode != 4 && CurrentCase.seat == 0 && isPoker()) {
        saveAllStacks(true);
        cb.BuildSituationCase(s, CurrentCase);
    }

    bool taken = false;
    // The chef works out the computer seats (kind 1) and sends their inputs, so the other machines
    // wait for them here; a kind 2 seat other than seat 1 is awaited on every machine.
    if (network && ((playerKind(s) == 1 && !net.is_chef()) || (playerKind(s) == 2 && s != 1))) {
        TNetInput in;
        // an input from anyone but the seat's own player is dropped; the next tick takes the next
        if (net.has_input() && net.get_input(in) && net.input_allowed(s, in)) {
            PlayerInput(static_cast<std::uint8_t>(net.subtoaction(in.sub)), in.value1, in.value2, nullptr, 0, false);
            // Counts as taken even if PlayerInput refused it, so the fallbacks for a lost seat and
            // an expired timer wait for a later tick.
            taken = true;
        }
    }
    // A lost seat plays its first button, which is fold while betting and continue at the hand's
    // end. Passing received as true keeps this machine from sending the input, whereas seat 1's
    // timeout below passes false and is sent.
    if (!taken && network && net.seat_lost(s, false) && !net.is_reconnecting()) {
        PlayerInput(kInputMenu, 0, g.bl.MenuCodes[1], nullptr, 0, true);
    } else if (!taken && network && net.timerRunning && net.timer_step(false) == 100 && !net.is_reconnecting() &&
               s == 1) {
        if (shell().debugSwitch(4))
            ComputerPlayerTurn();
        else
            PlayerInput(kInputMenu, 0, g.bl.MenuCodes[1], nullptr, 0, false);
    }

    // The phase is read again because an input accepted above has already set it to 0; without the
    // test the seat would decide twice.
    if (g.DecisionPhase == 2 && playerKind(s) == 1 && (!network || net.is_chef())) {
        saveAllStacks(false);
        lastInputRefused = false;
        if (isPoker()) ComputerPlayerTurn();
        // a refused answer would be asked again every tick: the seat plays its first button
        if (g.DecisionPhase == 2 && lastInputRefused) PlayerInput(kInputMenu, 0, g.bl.MenuCodes[1], nullptr, 0, false);
        // Brings the card stacks in cg back into the live ones after the turn, the reverse of the
        // save above; Skat keeps its live stacks as they are.
        if (cg->GameKind != kGameSkat) loadAllStacks();
    }
}

}  // namespace

// An empty function makes GameTick fall back to PokerStep.
void SetPokerStepHandler(std::function<void()> handler) { stepHandler() = std::move(handler); }

void NewGame(std::uint8_t kind, bool next) {
    TGameStateData& g = gs();
    if (IsTournament()) pokersimulator().SimulateTables(true);
    // In a network game the seat count, game kind and player kinds already in cg stay in force.
    // Offline, seat 1 is the person at the screen and seats 2 to 8 are computer players.
    if (!IsNetworkGame()) {
        cg->SeatCount = anzspieler;
        cg->GameKind = kind;
        cg->StackCards[1].PlayerKind = 0;
        for (int s = 2; s <= 8; ++s) cg->StackCards[s].PlayerKind = 1;
    }
    LayoutPanelIcons();
    // Runs before the resets below, so for a fresh game it is called while HandsPlayed still holds
    // the earlier game's number.
    if (isPoker()) StartPokerHand(!next);
    if (!next) {
        g.HandsPlayed = 0;
        for (int s = 1; s <= std::clamp(anzspieler, 0, 8); ++s) g.SeatTotals[s] = isPoker() ? 150 : 0;
    }
    g.GameSteps = 0;
    g.DecisionPhase = 0;
    g.BubbleAny = 0;
    g.CardMovePending = 0;
    animhandler.Reset();
    for (int i = 1; i <= 10; ++i) g.BubbleState[i] = 0;
    g.StepState = 0;
    // Overrides the StepState 0 set just above; GameTick makes no step while the connection is
    // lost.
    if (netz1().connectionLost) {
        g.StepCounter = 0;
        g.StepState = 5;
    }
}

// Each tick first serves an open decision, then ages the speech bubbles and the step clock, and
// only then passes a row of gates to make one step of the hand. The early part therefore keeps
// running while a gate holds the game back.
void GameTick() {
    if (cg->GameKind >= 8) return;
    TGameStateData& g = gs();
    // StepElapsed is still the value of the previous tick here, as it is renewed further down.
    // While ModeFlags[10] is set, decisions are not served from the tick at all.
    if (envparam.stepDelay <= g.StepElapsed && g.DecisionPhase == 2 && g.ModeFlags[10] == 0) decisionWait();

    const std::uint8_t speech = snd().PumpSpeech(0);
    const std::int32_t now = GetTickCount();
    const bool lowCost = shell().debugSwitch(17);
    for (int i = 0; i <= 10; ++i) {
        if (g.BubbleState[i] != 3) continue;
        const TBubble& b = g.Bubbles[i];
        // The unsigned subtraction stays right when the tick counter wraps: a start of 0xFFFFFFF0
        // and a now of 0x10 give 32.
        const std::int32_t shown = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(b.start));
        // With a duration of 2000 a bubble is kept at 2000 and may go at 2001, unless its speech
        // still reports 3. The speech is asked only once the time is up; debug switch 17 drops the
        // bubble at once.
        const bool keep = !lowCost && (shown <= b.duration || snd().PumpSpeech(i) == 3);
        if (keep) continue;
        g.BubbleState[i] = 0;
        if (b.dialog >= 1 && b.element >= 1) dialogs().SetVisible(b.dialog, b.element, false);
    }
    // Rebuilt from all the bubbles each tick; the highest non-zero index wins, and any value other
    // than 0 blocks the step below.
    g.BubbleAny = 0;
    for (int i = 0; i <= 10; ++i)
        if (g.BubbleState[i] != 0) g.BubbleAny = g.BubbleState[i];

    g.StepElapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(g.StepTick));
    // Fast forward stretches the measured time instead of shortening the delays: 300 at a factor
    // of 4 counts as 1200.
    if (FastForwardActive()) g.StepElapsed = RoundInt(g.StepElapsed * double(FastForwardFactor()));
    g.Speaking = speech != 0;

    // The order of these gates matters: chips move on only when the game is neither halted, frozen
    // nor speaking, and tutcheckstep is asked only once the chips are done. A gate that returns
    // leaves StepTick alone, so the elapsed time goes on growing.
    if (spielstatus == 2) return;
    if (shell().frozen()) return;
    if (g.Speaking) return;
    if (!animhandler.PumpChipMoves()) return;
    if (g.ModeFlags[10] != 0 && !tutcheckstep()) return;
    if (g.DecisionPhase != 0 || g.BubbleAny != 0 || g.CardMovePending != 0) return;
    if (IsNetworkGame() && netz1().is_reconnecting()) return;
    if (netz1().connectionLost) return;

    // Clock and delay are set before the step runs, so a longer delay chosen within the step is
    // not overwritten.
    g.StepTick = now;
    envparam.stepDelay = envparam.pauseShort;
    if (isPoker()) {
        if (stepHandler())
            stepHandler()();
        else
            PokerStep();
    }
    // akspi is read after the step, which may have moved the turn; a mouse code picked earlier
    // must not count for seat 1's new turn.
    if (g.akspi == 1) cg->PickedMouseCode = 0;
}

// Inputs from the network, the timeout and the fallbacks in decisionWait all end here. An accepted
// one is left in the Pending fields and closes the decision, which lets GameTick step again; a
// refused one leaves the decision open.
bool PlayerInput(std::uint8_t kind, std::int32_t amount, std::int32_t code, const TStapel* cards, int reserved,
                 bool received) {
    (void)reserved;
    TGameStateData& g = gs();
    NetService& net = netz1();
    const bool network = IsNetworkGame();
    if (network) net.timerRunning = false;
    // Copied before the check, so the selection stands even if the input is then refused.
    if (kind == kInputSelection && cards) g.bl.selhand = *cards;
    if (!inputAccepted(kind, amount, code)) {
        lastInputRefused = true;
        return false;
    }
    g.DecisionPhase = 0;
    g.PendingAmount = static_cast<std::int16_t>(amount);
    g.PendingCode = static_cast<std::int16_t>(code);
    g.PendingKind = kind;
    dialogs().SetVisibleAbsolute(diIngame, 0, false);
    const int s = g.akspi;
    // A machine sends only what it decided itself: seat 1's input, and the computer seats' if it
    // is the chef. The received flag stops an input from being sent back out.
    if (network && !received && (s == 1 || (net.is_chef() && s >= 1 && s <= 8 && playerKind(s) == 1)))
        net.send_input(kind, amount, code);
    return true;
}

// Phase 2 opens the decision: GameTick makes no further step and calls decisionWait until
// PlayerInput sets the phase back to 0.
void ShowChoiceMenu(int key) {
    BuildChoiceMenu(key);
    gs().SubState = 3;
    gs().DecisionPhase = 2;
    ShowGamePanel();
}

void SetMenu(std::span<const TMenuButton> buttons) {
    TChoiceBlock& bl = gs().bl;
    // All eight slots are written, so no button of the previous menu survives; buttons beyond the
    // eighth are ignored and captions are cut to 80 characters.
    for (int i = 1; i <= 8; ++i) {
        const bool given = std::size_t(i) <= buttons.size();
        bl.MenuCaptions[i] = given ? std::string_view(buttons[i - 1].caption).substr(0, 80) : std::string_view("");
        bl.MenuCodes[i] = given ? static_cast<std::int16_t>(buttons[i - 1].code) : 0;
    }
    // Counting stops at the first gap: the captions "A", "", "B" give 1, and menuHasCode then
    // never reaches the third code.
    int n = 1;  // caption 1 counts even when empty
    while (n < 8 && bl.MenuCaptions[n + 1].length() > 0) ++n;
    bl.ButtonCount = n;
    bl.MenuInfo.clear();
    bl.MenuValid = 1;
}

void BuildChoiceMenu(int key) {
    TGameStateData& g = gs();
    TChoiceBlock& bl = g.bl;
    // Defaults that permit card and meld input; the betting and hand-end menus below switch both
    // off again.
    bl.AllowMeldInput = 1;
    bl.AllowCardInput = 1;
    bl.AllowPick = 0;
    bl.MenuValid = 0;
    bl.SortMode = 11;
    bl.SortMode2 = 0;
    bl.LayFlag = 0;
    if (key == kMenuBetting) {
        bl.AllowMeldInput = bl.AllowCardInput = bl.AllowPick = 0;
        bl.MenuValid = 1;
        const int s = std::clamp(g.akspi, 1, 8);
        // With poteinsatz 40 and SetSum 10 the second button is a call for 30; with SetSum 40 it
        // is a check. Only one of the two codes is in the menu, so menuInputValid refuses the
        // other.
        const int toCall = g.bet.poteinsatz - g.sitz[s].SetSum;
        // Fold has to stay first, because decisionWait plays MenuCodes[1] for a lost seat, an
        // expired timer or a refused computer answer.
        const TMenuButton buttons[4] = {
            {'!' + ActionText(3), kCodeFold},
            toCall > 0 ? TMenuButton{'!' + ActionText(2) + " " + MoneyText(toCall, false), kCodeCall}
                       : TMenuButton{'!' + ActionText(2), kCodeCheck},
            {'!' + ActionText(0) + " " + MoneyText(g.bet.RaiseBy, false), kCodeRaise},
            {'!' + ActionText(4), kCodeAllIn},
        };
        SetMenu(buttons);
        bl.MenuKey = kMenuBetting;
    } else if (key == kMenuHandEnd) {
        bl.AllowMeldInput = bl.AllowCardInput = 0;
        bl.MenuValid = 1;
        const TMenuButton buttons[1] = {{"!Weiter", kCodeContinue}};
        SetMenu(buttons);
        // The result text has to follow SetMenu, which clears MenuInfo.
        std::string info;
        PotResultText(info, true);
        bl.MenuInfo = std::string_view(info).substr(0, 80);
        bl.MenuKey = kMenuHandEnd;
    }
    // Help is offered only when seat 1 is to act and a chapter exists for this menu; otherwise
    // panel and button are both put away.
    if (g.akspi == 1 && ihc().HasChapter(bl.MenuKey)) {
        if (envparam.helpAuto) {
            shell().showinnerhelp();
        } else {
            shell().HideHelpPanel(false);
            shell().ShowHelpButton(true);
        }
    } else {
        shell().HideHelpPanel(true);
        shell().ShowHelpButton(false);
    }
}

void ResetGamePanel() {
    LayoutPanelIcons();
    if (isPoker()) ApplyOptionsToTable();
}

// Clears the motion flags in both stack arrays and empties the table's queue. Cards and poses stay
// as they are, and CardMovePending is left for the caller.
void StopCardMoves() {
    for (auto* stacks : {&spieler, &spieler2})
        for (TSpieler& sp : *stacks) {
            sp.slide.active = 0;
            for (TKartenObjekt& k : sp.cards) k.flight.flying = k.flight.mode = 0;
        }
    cardtable().clearMoveQueue();
}

void CommitCardRemoval(int stack, int index) {
    TGameStateData& g = gs();
    if (g.RemovalStack < 1 || g.RemovalStack > kStackCount) return;
    // A report for another stack or index is ignored, so only the awaited removal can end the
    // wait.
    if (stack != g.RemovalStack || index != g.RemovalIndex) return;
    TSpieler& sp = spieler[g.RemovalStack];
    int pos = 1;
    while (pos <= std::min(sp.count, kStackCap)) {
        // Every card with value 0 goes, not just the one at RemovalIndex. After a deletion pos
        // stays put because the next card has moved into it: with values 5, 0, 0, 7 position 2 is
        // deleted twice.
        if (sp.cards[pos].card.value == 0) {
            // The deletion works on the packed form, so the stack is packed before it and unpacked
            // after it to bring cards and count up to date.
            spielerpack(sp);
            stackdeli(sp.packed, pos);
            spielerunpack(sp);
        } else {
            ++pos;
        }
    }
    g.RemovalStack = 0;
    g.RemovalIndex = 0;
    // Opens the gate in GameTick that has held back the next step during the removal.
    g.CardMovePending = 0;
}

void SaveStackCards(TStackCardsEntry& entry, int stack) {
    const TSpieler& sp = spieler[stack];
    const int n = std::clamp(sp.count, 0, kStackCap);
    // Only the card data is copied, not poses or flights; entries above the count keep their old
    // contents.
    for (int i = 1; i <= n; ++i) entry.cards[i] = sp.cards[i].card;
    entry.count = sp.count;
    entry.seat = sp.number;
}

void LoadStackCards(const TStackCardsEntry& entry, int stack) { LoadStackCards(entry, spieler[stack]); }

void LoadStackCards(const TStackCardsEntry& entry, TSpieler& sp) {
    // The stored count is limited before use: a negative one loads as an empty stack, one above
    // kStackCap as a full one.
    const int n = std::clamp(entry.count, 0, kStackCap);
    for (int i = 1; i <= n; ++i) sp.cards[i].card = entry.cards[i];
    sp.count = n;
    sp.number = entry.seat;
}

void ResetForNewGame() {
    TGameStateData& g = gs();
    g.reserved11 = 0;
    cardtable().clearMoveQueue();
    g.CardMovePending = 0;
    g.DisplayOption = static_cast<std::int16_t>(envparam.displayChoice);
    for (int e = 1; e <= 18; ++e) dialogs().SetEnabled(diIngame, e, true);
    LayoutGamePanel(true);
    g.CardScale = envparam.cardSizeChoice == 1 ? 0.8f : 1.0f;
    g.MeldGrid = 0;
    if (!isPoker())
        for (auto& table : g.seatStacksArea.SeatStacks)
            for (int s = 1; s <= std::min(seatLimit(), 6); ++s) stackinit(table[s]);
    g.bl.AllowMeldInput = 0;
    g.bl.MenuKey = 0;

    const int last = dialogs().ElementCount(diIPanel);
    // In a network game the panel's last element keeps its present visibility.
    for (int e = 1; e <= last; ++e)
        if (!(IsNetworkGame() && e == last)) dialogs().SetVisible(diIPanel, e, false);
    dialogs().ShowDialog(diIPanel);
    // Here cg sets the seat count for anzspieler; NewGame copies it the other way in an offline
    // game.
    anzspieler = cg->SeatCount;
    // poker keeps the other kinds' buttons (elements 1..18) hidden
    if (!isPoker())
        for (int e = 1; e <= 26; ++e) dialogs().SetVisible(diIPanel, e, true);

    // Empties the stacks of the seats in play only, while the next loop renumbers all stacks in
    // both arrays.
    for (int s = 1; s <= seatLimit(); ++s) spieler[s].count = 0;
    for (int s = 1; s <= kStackCount; ++s) spieler[s].number = spieler2[s].number = s;
    cardtable().buildlayout(true);
    StopCardMoves();
    g.SpeechCount = 0;
    for (int s = 1; s <= seatLimit(); ++s) {
        const int level = shell().chosenLevel(s, IsTournament());
        // A level of 0 or less leaves the seat's earlier setting in place.
        if (level > 0) g.SeatSettings[s][0] = level;
    }
    shell().setksize();
    g.CommentValue = 0;
}

// Lays the table out again during play; unlike ResetForNewGame it does not itself empty stacks or
// stop card moves.
void RebuildTable() {
    LayoutGamePanel(true);
    cardtable().buildlayout(false);
    for (int s = 1; s <= std::clamp(anzspieler, 0, 8); ++s) {
        // Only hands lying face up take a new base pose, the same one in both arrays.
        if (!cardsfaceup(s)) continue;
        TPose pose{};
        cardtable().gethandpos(s, s, pose);
        spieler[s].basePose = pose;
        spieler2[s].basePose = pose;
    }
    shell().setksize();
}

}  // namespace hlc
