// Game flow: player input acceptance and validation, the tick's gates, bubbles,
// fast forward, the decision wait, the choice menu and the card-move hand-back.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "chip_test_support.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/services_ai.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/ticks.h"
#include "engine/card_stacks.h"

using namespace hlc;

namespace {

// Three seats with 200 chips each, seat 1 the local player and the others computer players. Tests
// with a case table call SetUp again for each case; that rebuilds the game state but resets
// neither the step counter nor the clock, which stays at 5000 until a test advances it.
class GameFlow : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
        // Some tests set flags straight on netz1(), so the default net service is renewed before
        // and after each test. Otherwise a lost connection would carry over into the next one.
        Service<NetService>::nullInstance() = NetService();
        ClearTable();
        animhandler.Reset();
        spielstatus = 1;
        anzspieler = cg->SeatCount = 3;
        for (int s = 1; s <= 3; ++s) {
            cg->gs.sitz[s].Status = kSeatInHand;
            // 200 is spread as 15 ones, 15 fives and 11 tens.
            SetPlaceMoney(s, 200);
        }
        for (int s = 2; s <= 8; ++s) cg->StackCards[s].PlayerKind = 1;
        cg->gs.bet.BigBlind = 10;
        cg->gs.bet.rminimum = 10;
        cg->gs.bet.MaxRaise = 1000000;
        // What a seat owes is this bet minus its SetSum, so a seat that has put in nothing owes
        // 10.
        cg->gs.bet.poteinsatz = 10;
        // The defaults leave the step delay at 0, so a computer seat answers in the first tick
        // unless a test sets a delay.
        envparam = TEnvParam();
        // GameTick calls this handler when no gate holds it back, so the counter shows whether the
        // game moved on.
        SetPokerStepHandler([this] { ++steps; });
    }
    void TearDown() override {
        // The handler captures this fixture and must be gone before the fixture is destroyed.
        SetPokerStepHandler({});
        Service<NetService>::nullInstance() = NetService();
        spielstatus = 0;
    }

    // seat s is asked for its betting decision
    void decide(int s) {
        // The acting seat has to be set before the menu is shown, because the buttons depend on
        // what that seat owes.
        cg->gs.akspi = s;
        TSitz& z = cg->gs.sitz[s];
        z.MayCall = z.MayRaise = z.MayAllIn = 1;
        ShowChoiceMenu(kMenuBetting);
    }
    int steps = 0;
    FakeClock clock{5000};
};

// Answers at once, from inside ComputerPlayerTurn, with a fixed code and amount. It ignores
// whether PlayerInput accepted them, so what follows a refusal is left to the engine.
struct ScriptedPlayer : ComputerPlayerService {
    int amount = 0, code = kCodeCall, calls = 0;
    void ComputerPlayerTurn() override {
        ++calls;
        PlayerInput(kInputMenu, amount, code, nullptr, 0, false);
    }
};

}  // namespace

TEST_F(GameFlow, InputKindsByPermissionAndPhase) {
    struct Case { std::uint8_t kind; bool allowCard; bool allowMeld; bool deciding; int actor; bool accepted; };
    const Case cases[] = {
        {kInputCard, true, false, false, 1, true},       {kInputCard, false, true, true, 1, false},
        {kInputSelection, true, true, true, 1, false},   {kInputMenu, false, false, false, 1, true},
        {kInputMeld, false, true, false, 1, true},       {kInputMeld, true, false, true, 1, false},
        {kInputDirect, false, false, false, 2, true},    {5, true, true, true, 1, false},
        {7, true, true, true, 1, false},
        // a chip-stack click only while seat 1 decides, never over another seat's turn
        {kInputChipStack, false, false, true, 1, true},  {kInputChipStack, false, false, false, 1, false},
        {kInputChipStack, false, false, true, 3, false},
    };
    for (const Case& c : cases) {
        // An accepted input ends the decision and overwrites the pending action, so each case
        // needs a fresh state.
        SetUp();
        cg->gs.akspi = c.actor;
        cg->gs.DecisionPhase = c.deciding ? 2 : 0;
        cg->gs.bl.AllowCardInput = c.allowCard;
        cg->gs.bl.AllowMeldInput = c.allowMeld;
        // A marker value: if it is still there afterwards, the refused input left the pending
        // action alone.
        cg->gs.PendingCode = 77;
        TStapel sel{};
        sel.count = 2;
        EXPECT_EQ(PlayerInput(c.kind, 9, 1, &sel, 0, false), c.accepted) << int(c.kind);
        EXPECT_EQ(cg->gs.DecisionPhase, c.accepted ? 0 : (c.deciding ? 2 : 0)) << int(c.kind);
        EXPECT_EQ(cg->gs.PendingCode, c.accepted ? 1 : 77) << int(c.kind);
        if (c.accepted) {
            EXPECT_EQ(cg->gs.PendingKind, c.kind);
            EXPECT_EQ(cg->gs.PendingAmount, 9);
        }
        // a selection is copied, but is never an action
        EXPECT_EQ(cg->gs.bl.selhand.count, c.kind == kInputSelection ? 2 : 0);
    }
}

// A raise is counted on top of what the seat owes: 190 + 10 uses up exactly 200 chips, while 195 +
// 10 = 205 is too much. Less than the minimum raise of 10 passes only when it is all the seat has.
TEST_F(GameFlow, BettingAmountsAreValidated) {
    struct Case { int code; int amount; int owed; int chips; bool accepted; const char* why; };
    const Case cases[] = {
        {kCodeRaise, 10, 0, 200, true, ""},
        {kCodeRaise, 190, 10, 200, true, ""},                  // exactly all chips
        {kCodeRaise, -5, 0, 200, false, "negativ"},
        {kCodeRaise, 195, 10, 200, false, "Chips"},            // beyond its chips
        {kCodeRaise, 5, 0, 200, false, "Minimum"},             // below the minimum raise
        {kCodeRaise, 5, 0, 5, true, ""},                       // ... unless it is all-in
        {kCodeCall, 0, 10, 200, true, ""},
        {kCodeAllIn, 1, 10, 200, true, ""},
        {kCodeFold, 0, 10, 200, true, ""},
        {55, 0, 10, 200, false, "Menue"},                      // not a button of the menu
        {kCodeRaise, 40000, 0, 200, false, "16 Bit"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Together with the SetSum of 10 in the next line, this makes the seat owe exactly c.owed.
        cg->gs.bet.poteinsatz = 10 + c.owed;
        cg->gs.sitz[2].SetSum = 10;
        SetPlaceMoney(2, c.chips);
        decide(2);
        const bool ok = PlayerInput(kInputMenu, c.amount, c.code, nullptr, 0, false);
        EXPECT_EQ(ok, c.accepted) << c.code << "/" << c.amount;
        // A refusal keeps the decision open, so the seat can still give another answer.
        EXPECT_EQ(cg->gs.DecisionPhase, ok ? 0 : 2);
        const auto& boxes = offlineEngineHost().boxes;
        if (c.accepted) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so this tests the
            // prefix.
            EXPECT_EQ(boxes[0].text.rfind("ACHTUNG!", 0), 0u);
            EXPECT_NE(boxes[0].text.find(c.why), std::string::npos) << boxes[0].text;
        }
    }
}

// The permissions are withdrawn one after another within the same decision, which works because a
// refused input leaves the phase at 2. Fold depends on none of the three flags and still goes
// through at the end.
TEST_F(GameFlow, PermissionsOfTheDecision) {
    decide(2);
    cg->gs.sitz[2].MayCall = 0;
    cg->gs.bet.poteinsatz = 20;
    BuildChoiceMenu(kMenuBetting);
    EXPECT_FALSE(PlayerInput(kInputMenu, 0, kCodeCall, nullptr, 0, false));
    cg->gs.sitz[2].MayRaise = 0;
    EXPECT_FALSE(PlayerInput(kInputMenu, 10, kCodeRaise, nullptr, 0, false));
    cg->gs.sitz[2].MayAllIn = 0;
    EXPECT_FALSE(PlayerInput(kInputMenu, 1, kCodeAllIn, nullptr, 0, false));
    EXPECT_EQ(cg->gs.DecisionPhase, 2);
    EXPECT_TRUE(PlayerInput(kInputMenu, 0, kCodeFold, nullptr, 0, false));
}

// Each round closes a single gate on an otherwise open game, so a step count of 0 can be blamed on
// that gate alone.
TEST_F(GameFlow, EachGateAloneHoldsTheStep) {
    struct Gate { const char* name; std::function<void(GameFlow&)> close; };
    struct FrozenShell : ShellService { bool frozen() override { return true; } } frozenShell;
    struct NoTutorial : ShellService { bool tutcheckstep() override { return false; } } noTutorial;
    struct BusySpeech : SoundService { std::uint8_t PumpSpeech(int) override { return 3; } } busySpeech;
    // The guards live outside the lambdas so that a substituted service stays in place during
    // GameTick. They are declared after the services they point to and are therefore destroyed
    // before them.
    std::optional<ScopedService<ShellService>> shellGuard;
    std::optional<ScopedService<SoundService>> soundGuard;
    const Gate gates[] = {
        {"game over", [](GameFlow&) { spielstatus = 2; }},
        {"frozen", [&](GameFlow&) { shellGuard.emplace(frozenShell); }},
        {"speech", [&](GameFlow&) { soundGuard.emplace(busySpeech); }},
        {"chips fly", [](GameFlow&) { HoldChipsInFlight(); }},
        {"tutorial", [&](GameFlow&) { cg->gs.ModeFlags[10] = 1; shellGuard.emplace(noTutorial); }},
        {"decision", [](GameFlow&) { cg->gs.DecisionPhase = 2; }},
        {"bubble", [](GameFlow&) { cg->gs.BubbleState[4] = 3; cg->gs.Bubbles[4].start = 5000; cg->gs.Bubbles[4].duration = 900; }},
        {"card move", [](GameFlow&) { cg->gs.CardMovePending = 3; }},
        {"host change", [](GameFlow&) { netz1().isHost = true; }},
        {"connection lost", [](GameFlow&) { netz1().connectionLost = true; }},
    };
    for (const Gate& g : gates) {
        SetUp();
        struct Reconnecting : NetService { bool is_reconnecting() override { return true; } };
        Reconnecting reconnecting;
        std::optional<ScopedService<NetService>> netGuard;
        // This gate takes two things at once, being the host and a service that reports
        // reconnecting, so a substitute net service is installed for this round only.
        if (std::string(g.name) == "host change") {
            netGuard.emplace(reconnecting);
            reconnecting.isHost = true;
        } else {
            g.close(*this);
        }
        GameTick();
        EXPECT_EQ(steps, 0) << g.name;
        // Puts the default services back, or the next gate would be tested with this one still
        // closed.
        shellGuard.reset();
        soundGuard.reset();
    }
    // all open: one step, its tick taken and the step delay restored
    SetUp();
    envparam.pauseShort = 250;
    envparam.stepDelay = 0;
    cg->gs.akspi = 1;
    cg->PickedMouseCode = 77;
    GameTick();
    // The counter was not reset between rounds, so 1 also confirms that none of the closed gates
    // let a step through.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(cg->gs.StepTick, 5000);
    EXPECT_EQ(envparam.stepDelay, 250);
    EXPECT_EQ(cg->PickedMouseCode, 0);
}

TEST_F(GameFlow, BubbleStaysForItsTimeAndWhileItsPhraseSpeaks) {
    struct Speaker : SoundService {
        bool slotSpeaks = false;
        // Only seat 2's own speech slot reports speaking. The general speech gate stays open, and
        // what is seen here comes from the bubble.
        std::uint8_t PumpSpeech(int seat) override { return seat == 2 && slotSpeaks ? 3 : 0; }
    } speaker;
    ScopedService<SoundService> guard(speaker);
    cg->gs.DecisionPhase = 0;
    cg->gs.BubbleState[2] = 3;
    cg->gs.Bubbles[2].start = 5000;
    cg->gs.Bubbles[2].duration = 1000;
    // At 6000 exactly the full 1000 ms have passed and the bubble still stands; it may go only
    // once more than its duration has elapsed.
    clock.advance(1000);
    GameTick();
    EXPECT_EQ(cg->gs.BubbleAny, 3);
    EXPECT_EQ(steps, 0);  // also when the decision was already made
    clock.advance(1);
    // At 6001 the time is up, but the phrase is still being spoken and keeps the bubble. Once it
    // falls silent, the same tick removes the bubble and takes the step.
    speaker.slotSpeaks = true;
    GameTick();
    EXPECT_EQ(cg->gs.BubbleState[2], 3);
    speaker.slotSpeaks = false;
    GameTick();
    EXPECT_EQ(cg->gs.BubbleState[2], 0);
    EXPECT_EQ(cg->gs.BubbleAny, 0);
    EXPECT_EQ(steps, 1);
}

// Time is stretched only when seat 1 is out of the hand: 100 ms count as 170 at tempo 2 and 280 at
// tempo 3. While seat 1 still plays, tempo 3 leaves them at 100.
TEST_F(GameFlow, FastForwardScalesTheElapsedTime) {
    struct Case { int tempo; bool seatOneOut; int elapsed; };
    const Case cases[] = {{1, true, 100}, {2, true, 170}, {3, true, 280}, {3, false, 100}};
    for (const Case& c : cases) {
        SetUp();
        cg->GameKind = kGamePoker;
        cg->gs.rules.Tempo = c.tempo;
        cg->gs.sitz[1].Status = c.seatOneOut ? kSeatFolded : kSeatInHand;
        // With the clock at 5000, the real elapsed time is 100 ms.
        cg->gs.StepTick = 4900;
        cg->gs.DecisionPhase = 2;  // holds the step, so StepTick stays
        GameTick();
        EXPECT_EQ(cg->gs.StepElapsed, c.elapsed) << c.tempo;
    }
}

TEST_F(GameFlow, ComputerSeatDecidesAfterTheStepDelay) {
    ScriptedPlayer player;
    ScopedService<ComputerPlayerService> guard(player);
    envparam.stepDelay = 300;
    decide(2);
    // Starts the wait at the current clock, so the elapsed time is 0 in the first tick and 300
    // once the clock has moved.
    cg->gs.StepTick = 5000;
    GameTick();  // elapsed 0: still waiting
    EXPECT_EQ(player.calls, 0);
    clock.advance(300);
    GameTick();  // the wait reads the elapsed time of the tick before
    EXPECT_EQ(player.calls, 0);
    GameTick();  // decided, and with every gate open the same tick steps
    EXPECT_EQ(player.calls, 1);
    EXPECT_EQ(cg->gs.DecisionPhase, 0);
    EXPECT_EQ(cg->gs.PendingCode, kCodeCall);
    EXPECT_EQ(steps, 1);
}

// A computer player that answers badly must not hold up the hand. Its raise of 3 is refused with
// one message, it is not asked again, and the menu's first button, fold, is played in the same
// tick.
TEST_F(GameFlow, RefusedComputerAnswerPlaysTheFirstButton) {
    ScriptedPlayer player;
    player.code = kCodeRaise;
    player.amount = 3;  // below the minimum raise of 10
    ScopedService<ComputerPlayerService> guard(player);
    decide(3);
    GameTick();
    EXPECT_EQ(player.calls, 1);
    EXPECT_EQ(cg->gs.DecisionPhase, 0);
    EXPECT_EQ(cg->gs.PendingCode, kCodeFold);
    EXPECT_EQ(offlineEngineHost().boxes.size(), 1u);
}

TEST_F(GameFlow, NetworkInputsTimeOutsAndLostSeats) {
    // A scripted connection: inputs leave the queue in order, and sends and timer starts are only
    // counted. The step of -1 means the turn timer has not run out.
    struct Net : NetService {
        std::vector<TNetInput> queue;
        int sent = 0, timerStarts = 0, step = -1;
        std::set<int> lost;
        bool has_input() override { return !queue.empty(); }
        bool get_input(TNetInput& in) override {
            if (queue.empty()) return false;
            in = queue.front();
            queue.erase(queue.begin());
            return true;
        }
        void send_input(int, int, int) override { ++sent; }
        // The flag is set as a real timer would set it. Nothing in this fake clears it, so finding
        // it false at the end shows that the engine stopped the timer.
        void timer_start(int) override { ++timerStarts; timerRunning = true; }
        int timer_step(bool) override { return step; }
        bool seat_lost(int seat, bool) override { return lost.count(seat) > 0; }
    } net;
    ScopedService<NetService> guard(net);
    net.isClient = true;
    cg->StackCards[2].PlayerKind = 2;
    // a remote seat's input comes from the queue; a bad amount is refused and dropped
    net.queue = {{2, -5, kCodeRaise}, {2, 0, kCodeCall}};
    decide(2);
    // One input is taken per tick. The raise of -5 is used up without ending the decision, and the
    // call behind it is read in the next tick.
    GameTick();
    EXPECT_EQ(cg->gs.DecisionPhase, 2);
    GameTick();
    EXPECT_EQ(cg->gs.DecisionPhase, 0);
    EXPECT_EQ(cg->gs.PendingCode, kCodeCall);
    EXPECT_EQ(net.sent, 0);  // a remote seat's input is not sent again
    // a lost seat folds without sending
    net.lost = {3};
    cg->StackCards[3].PlayerKind = 2;
    decide(3);
    GameTick();
    EXPECT_EQ(cg->gs.PendingCode, kCodeFold);
    EXPECT_EQ(net.sent, 0);
    // seat 1: the turn timer starts, and a time-out folds and sends it
    decide(1);
    // This tick only starts the timer; seat 1 keeps deciding because the timer has not run out.
    GameTick();
    EXPECT_EQ(net.timerStarts, 1);
    net.step = 100;
    GameTick();
    EXPECT_EQ(cg->gs.DecisionPhase, 0);
    EXPECT_EQ(cg->gs.PendingCode, kCodeFold);
    // Seat 1 plays on this machine, so its fold has to be sent, unlike the inputs of the remote
    // seats.
    EXPECT_EQ(net.sent, 1);
    EXPECT_FALSE(net.timerRunning);
}

// Seat 2 owes 30 - 10 = 20 at first, so its second button is call. Once its SetSum reaches 30 it
// owes nothing, and the rebuilt menu offers check in the same place.
TEST_F(GameFlow, ChoiceMenus) {
    cg->GameKind = kGamePoker;
    cg->gs.bet.poteinsatz = 30;
    cg->gs.sitz[2].SetSum = 10;
    decide(2);
    // A reference, so the later checks see each rebuilt menu without fetching it again. Its codes
    // and captions are numbered from 1.
    const TChoiceBlock& bl = cg->gs.bl;
    EXPECT_EQ(cg->gs.DecisionPhase, 2);
    EXPECT_EQ(cg->gs.SubState, 3);
    EXPECT_EQ(bl.MenuKey, 98);
    EXPECT_EQ(bl.ButtonCount, 4);
    const int codes[] = {kCodeFold, kCodeCall, kCodeRaise, kCodeAllIn};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(bl.MenuCodes[i], codes[i - 1]);
    EXPECT_EQ(bl.MenuCaptions[1].str()[0], '!');
    cg->gs.sitz[2].SetSum = 30;
    BuildChoiceMenu(kMenuBetting);
    EXPECT_EQ(bl.MenuCodes[2], kCodeCheck);
    BuildChoiceMenu(kMenuHandEnd);
    EXPECT_EQ(bl.MenuKey, 102);
    EXPECT_EQ(bl.ButtonCount, 1);
    EXPECT_EQ(bl.MenuCaptions[1], "!Weiter");
    EXPECT_EQ(bl.MenuCodes[1], kCodeContinue);
    // Accepted because the code is a button of the menu now showing; a code that the menu lacks is
    // refused.
    EXPECT_TRUE(PlayerInput(kInputMenu, 0, kCodeContinue, nullptr, 0, false));
}

// The caption "c" behind the gap is not counted. A menu whose first caption is already empty still
// reports one button, so the count does not fall to 0.
TEST_F(GameFlow, ButtonCountStopsAtTheFirstEmptyCaption) {
    const TMenuButton gap[] = {{"a", 1}, {"", 2}, {"c", 3}};
    SetMenu(gap);
    EXPECT_EQ(cg->gs.bl.ButtonCount, 1);
    const TMenuButton none[] = {{"", 1}};
    SetMenu(none);
    EXPECT_EQ(cg->gs.bl.ButtonCount, 1);
    std::vector<TMenuButton> all(8, TMenuButton{"x", 5});
    SetMenu(all);
    EXPECT_EQ(cg->gs.bl.ButtonCount, 8);
    EXPECT_EQ(cg->gs.bl.MenuValid, 1);
}

TEST_F(GameFlow, CardRemovalOnlyForThePendingMove) {
    TSpieler& deck = spieler[kDeckStack];
    deck.count = 4;
    for (int i = 1; i <= 4; ++i) deck.cards[i].card = makecard(i, 1);
    // A value of 0 marks a card as taken out. Cards 2 and 3 are both blanked, though the pending
    // move names only index 2.
    deck.cards[2].card.value = 0;
    deck.cards[3].card.value = 0;
    cg->gs.RemovalStack = kDeckStack;
    cg->gs.RemovalIndex = 2;
    cg->gs.CardMovePending = 3;
    // Right stack with the wrong index, then right index with the wrong stack: both must match the
    // pending move, or nothing changes.
    CommitCardRemoval(kDeckStack, 3);
    CommitCardRemoval(kBoardStack, 2);
    EXPECT_EQ(deck.count, 4);
    EXPECT_EQ(cg->gs.CardMovePending, 3);
    CommitCardRemoval(kDeckStack, 2);
    // The commit closes up both blank places, so card 4 moves down to position 2, and the pending
    // move is cleared.
    EXPECT_EQ(deck.count, 2);
    EXPECT_EQ(deck.cards[1].card.value, 1);
    EXPECT_EQ(deck.cards[2].card.value, 4);
    EXPECT_EQ(cg->gs.CardMovePending, 0);
    EXPECT_EQ(cg->gs.RemovalStack, 0);
}

TEST_F(GameFlow, NewGameStartsAHandOrStaysOverAfterALostConnection) {
    // Replaces the fixture's three seats; NewGame takes its SeatCount from here.
    anzspieler = 4;
    cg->gs.rules.StartBlind = 10;
    NewGame(kGamePoker, false);
    EXPECT_EQ(cg->SeatCount, 4);
    EXPECT_EQ(cg->StackCards[1].PlayerKind, 0);
    EXPECT_EQ(cg->StackCards[4].PlayerKind, 1);
    EXPECT_EQ(cg->gs.SeatTotals[4], 150);
    EXPECT_EQ(cg->gs.StepState, 0);
    EXPECT_EQ(spieler[kDeckStack].count, 52);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(cg->gs.sitz[s].Status, kSeatInHand);
    EXPECT_EQ(PlaceMarkers(9).size(), 3u);  // the buttons wait at the bank
    // With the connection lost, NewGame goes to step state 5 in place of 0, so no new hand begins.
    netz1().connectionLost = true;
    NewGame(kGamePoker, true);
    EXPECT_EQ(cg->gs.StepState, 5);
    EXPECT_EQ(cg->gs.StepCounter, 0);
}

// Learning: the decision wait builds the situation into the current case, once while
// its seat byte is 0, and not in the deleting mode.
TEST_F(GameFlow, LearningBuildsTheCurrentCaseOnce) {
    struct Recorder : ClustererService {
        int builds = 0;
        void BuildSituationCase(int seat, TSituationCase& out) override {
            ++builds;
            out = {};
            out.c0 = 77;
            // The seat byte also marks the case as built. If it stayed 0, the second tick would
            // build the case again.
            out.seat = static_cast<std::int8_t>(seat);
        }
    } recorder;
    ScopedService<ClustererService> guard(recorder);
    for (int mode : {1, 4}) {
        SetUp();
        recorder.builds = 0;
        recorder.learnMode = mode;
        // CurrentCase is a global that SetUp does not touch. Left over from mode 1, its seat of 2
        // would make the check for mode 4 fail.
        CurrentCase = {};
        envparam.stepDelay = 0;  // the offline player decides nothing: the seat keeps deciding
        decide(2);
        // Two ticks within the same decision: in mode 1 the first builds the case and the second
        // finds it already there.
        GameTick();
        GameTick();
        EXPECT_EQ(recorder.builds, mode == 4 ? 0 : 1) << mode;
        EXPECT_EQ(CurrentCase.seat, mode == 4 ? 0 : 2) << mode;
        EXPECT_EQ(CurrentCase.c0, mode == 4 ? 0 : 77) << mode;
    }
    CurrentCase = {};
}
