// The chip-move handler on a fake tick: selections, change, levelling, idle test,
// conservation of money, the full-stack landing, stack clicks, hover and sounds.
#include <gtest/gtest.h>

#include <map>

#include "chip_test_support.h"
#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "platform/random.h"
#include "platform/ticks.h"

using namespace hlc;

namespace {

// Speech is stored in the same shape: its kind goes into code, and placement stays 0.
struct Effect {
    int code, seat, placement;
};

// Takes the place of the sound service and only notes the calls, so tests can check which sounds
// were asked for, for which seat and in what order.
class RecordingSound : public SoundService {
public:
    void PlayEffect(int code, int seat, int placement) override { effects.push_back({code, seat, placement}); }
    void QueueSpeech(const std::string&, std::string&, int seat, int kind) override {
        speech.push_back({kind, seat, 0});
    }
    std::vector<Effect> effects;
    std::vector<Effect> speech;
};

std::vector<int> clicks;
// Each click adds three numbers in a row to the flat list, so one click is expected as a list of
// three.
void recordClick(int kind, int amount, int code) { clicks.insert(clicks.end(), {kind, amount, code}); }

// Sets up a table for four with a clock that moves only when a test advances it. Flights, fades
// and sound windows therefore depend on the frames a test runs, not on real time.
class ChipMoves : public ::testing::Test {
protected:
    void SetUp() override {
        FourSeatChipTable();
        cg->gs.rules.StartMoney = 100;
        envparam.animSpeed = 3;
        for (int p = 1; p <= 10; ++p) InitPlace(p, p != kPlaceBank, 6);
        // The handler measures a frame from this tick. Without setting it to the fake clock, the
        // first step would be counted from whatever an earlier test left.
        animhandler.lastFrameTick = clock.now();
        clicks.clear();
    }
    void TearDown() override { anzspieler = 0; }

    // Frames of 40 ms until the table is idle with nothing queued; the number of frames.
    int runUntilIdle(int maxFrames = 20000) {
        // Each round first lets queued moves take off, then advances the clock and moves the
        // flights. The limit of 20000 frames, or 800 seconds of fake time, turns a move that never
        // ends into a failure instead of a hang.
        for (int frame = 0; frame < maxFrames; ++frame) {
            bool idle = animhandler.PumpChipMoves();
            // The handler's own idle answer isn't taken alone: queue and flights must be empty as
            // well before the chips are counted.
            if (idle && animhandler.queued == 0 && animhandler.activeFlights == 0) return frame;
            clock.advance(40);
            animhandler.AnimateChips();
        }
        ADD_FAILURE() << "the chips never came to rest";
        return maxFrames;
    }
    // Maps chip value to chip count and leaves out empty stacks, so comparing with a short list
    // also proves that no other chips arrived.
    std::map<int, int> arrivals(int place) {
        std::map<int, int> m;
        for (int t = 0; t <= 4; ++t)
            if (int n = ChipPlaces[place].stacks[t].count) m[ChipValue(t)] = n;
        return m;
    }
    std::vector<std::string> messages() {
        std::vector<std::string> m;
        for (const auto& b : offlineEngineHost().boxes) m.push_back(b.text);
        return m;
    }
    int totalMoney() {
        int sum = 0;
        for (int p = 1; p <= 10; ++p) sum += PlaceMoney(p);
        return sum;
    }

    FakeClock clock{5000};
};

}  // namespace

TEST_F(ChipMoves, SelMaxSpreadAndSelDivLandTheRightChips) {
    for (int t = 0; t <= 4; ++t) AddChips(2, t, 3, -1);
    ASSERT_TRUE(ChipMove(2, kPlacePot, 1, selMAX, false, 37));
    animhandler.PumpChipMoves();
    // Largest first, 37 is 25 + 10 + 1 + 1: four chips, each with its own flight.
    EXPECT_EQ(animhandler.activeFlights, 4);
    runUntilIdle();
    EXPECT_EQ(arrivals(kPlacePot), (std::map<int, int>{{1, 2}, {10, 1}, {25, 1}}));
    // Three chips of each kind are worth 3 * (1 + 5 + 10 + 25 + 100) = 423, which leaves 386 after
    // the move.
    EXPECT_EQ(PlaceMoney(2), 3 * 141 - 37);

    InitPlace(kPlaceBank, false, 6);
    ASSERT_TRUE(ChipMove(kPlaceBank, 3, 1, selSPREAD, false, 150));
    runUntilIdle();
    // The spread uses small chips only: 15 ones, 15 fives and 6 tens make 15 + 75 + 60 = 150,
    // though 25s and 100s would need fewer.
    EXPECT_EQ(arrivals(3), (std::map<int, int>{{1, 15}, {5, 15}, {10, 6}}));

    // selDIV: a share of each small stack, the rest largest first.
    ClearTable();
    for (int p = 1; p <= 10; ++p) InitPlace(p, true, 6);
    AddChips(kPlacePot, 0, 4, -1);
    AddChips(kPlacePot, 2, 6, -1);
    AddChips(kPlacePot, 4, 1, -1);
    ASSERT_TRUE(ChipMove(kPlacePot, 4, 2, selDIV, false, 132));
    runUntilIdle();
    // Half of the 4 ones and half of the 6 tens give 2 + 30; the remaining 100 is paid with the
    // one large chip, which makes 132.
    EXPECT_EQ(arrivals(4), (std::map<int, int>{{1, 2}, {10, 3}, {100, 1}}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(ChipMoves, ConsistencyMessagesAndRefusals) {
    AddChips(2, 2, 1, -1);
    // Zero and negative amounts are refused outright: nothing is queued and no message appears, as
    // the count of 1 and the message list below show.
    EXPECT_FALSE(ChipMove(2, kPlacePot, 1, selMAX, false, 0));
    EXPECT_FALSE(ChipMove(2, kPlacePot, 1, selMAX, false, -5));
    EXPECT_TRUE(ChipMove(2, kPlacePot, 1, selMAX, false, 15));  // queued all the same
    EXPECT_EQ(animhandler.queued, 1);
    runUntilIdle();
    // The first message comes from the check of the seat's money, 10 against 15. The second comes
    // when the chips are picked and the sum can't be made. Only the single 10 then reaches the
    // pot.
    EXPECT_EQ(messages(), (std::vector<std::string>{"ACHTUNG! Fehler: ChipMove Inkonsistenz at 2:10<15",
                                                    "ACHTUNG! Fehler bei Multi-Movesum typ:selMAX 2->10, sum:15"}));
    EXPECT_EQ(PlaceMoney(kPlacePot), 10);
}

TEST_F(ChipMoves, TheBankMakesChipsItLacks) {
    ClearTable();
    InitPlace(kPlaceBank, true, 6);
    AddChips(kPlaceBank, 2, 1, -1);
    animhandler.PumpChipMoves();  // nothing queued: idle
    for (int i = 0; i < 3; ++i) ChipMove(kPlaceBank, kPlacePot, 1, selSINGLE, true, 10);
    // The bank held one ten and owes three. The missing two are there as soon as the moves are
    // queued, before any flight starts.
    EXPECT_EQ(ChipPlaces[kPlaceBank].stacks[2].count, 3);
    runUntilIdle();
    EXPECT_EQ(PlaceMoney(kPlacePot), 30);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ChipMoves, MakeChangeOfAHundred) {
    AddChips(kPlacePot, 4, 1, -1);
    MakeChange();
    std::map<int, int> fromBank;
    int back = 0;
    // The queue counts from 1, so queued itself is the last valid index. It is read before the
    // first pump, since starting flights takes entries out.
    for (int q = 1; q <= animhandler.queued; ++q) {
        const TChipMoveRec& e = animhandler.queue[q];
        if (e.from == kPlaceBank) ++fromBank[e.amount];
        if (e.from == kPlacePot) back = e.amount;
    }
    // The bank sends 5 + 15 + 30 + 50 = 100 in small chips against the one hundred going back, so
    // the pot's value doesn't change.
    EXPECT_EQ(fromBank, (std::map<int, int>{{1, 5}, {5, 3}, {10, 3}, {25, 2}}));
    EXPECT_EQ(back, 100);
    runUntilIdle();
    EXPECT_EQ(PlaceMoney(kPlacePot), 100);
    EXPECT_EQ(ChipPlaces[kPlacePot].stacks[4].count, 0);
}

TEST_F(ChipMoves, LevellingATallSeatStack) {
    AddChips(1, 2, 40, -1);
    for (int t : {0, 1, 3}) AddChips(1, t, 6, -1);
    const int before = PlaceMoney(1);
    ASSERT_TRUE(NeedsLowTerminate());
    LowTerminateNew();
    std::map<int, int> out, in;
    for (int q = 1; q <= animhandler.queued; ++q) {
        const TChipMoveRec& e = animhandler.queue[q];
        (e.from == 1 ? out : in)[e.amount]++;
    }
    // Fifteen tens go out, worth 150, and 2 * 25 + 100 come back. The seat keeps its money, and
    // its tall stack shrinks from 40 to 25.
    EXPECT_EQ(out, (std::map<int, int>{{10, 15}}));
    EXPECT_EQ(in, (std::map<int, int>{{25, 2}, {100, 1}}));
    runUntilIdle();
    EXPECT_EQ(PlaceMoney(1), before);
    EXPECT_EQ(ChipPlaces[1].stacks[2].count, 25);
    EXPECT_FALSE(NeedsLowTerminate());
}

TEST_F(ChipMoves, IdleOnlyWhenNothingFliesOrFades) {
    AddChips(2, 3, 2, -1);
    EXPECT_TRUE(animhandler.PumpChipMoves());
    ChipMove(2, kPlacePot, 1, selMAX, false, 50);
    // This call starts the flight itself, so it already reports the table as busy.
    EXPECT_FALSE(animhandler.PumpChipMoves());
    clock.advance(40);
    animhandler.AnimateChips();
    EXPECT_FALSE(animhandler.PumpChipMoves());  // still flying
    runUntilIdle();
    EXPECT_TRUE(animhandler.PumpChipMoves());

    cg->gs.sitz[3].ActionWord = "seSetzen";
    // A word still fading holds the table at 0.5 but no longer at 0.9. A showdown as last action
    // holds it even at 0.9, until the word is gone.
    cg->gs.sitz[3].WordFade = 0.5f;
    EXPECT_FALSE(animhandler.PumpChipMoves());
    cg->gs.sitz[3].WordFade = 0.9f;
    EXPECT_TRUE(animhandler.PumpChipMoves());
    cg->gs.sitz[3].LastAction = kActShowdown;
    EXPECT_FALSE(animhandler.PumpChipMoves());
    // Twenty frames are 800 ms, enough for the rest of the fade to run out and clear the word.
    for (int i = 0; i < 20; ++i) {
        clock.advance(40);
        animhandler.AnimateChips();
    }
    EXPECT_EQ(cg->gs.sitz[3].ActionWord.length(), 0u);  // faded out and cleared
    EXPECT_TRUE(animhandler.PumpChipMoves());

    // Departed chips hold the table until they are removed.
    ChipPlaces[kPlacePot].departed = 1;
    EXPECT_FALSE(animhandler.PumpChipMoves());
}

TEST_F(ChipMoves, AFrameStepIsCappedAt300ms) {
    AddChips(2, 2, 2, -1);
    ChipMove(2, kPlacePot, 1, selMAX, false, 10);
    ChipMove(3, kPlacePot, 1, selMAX, false, 10);
    AddChips(3, 2, 1, -1);
    animhandler.PumpChipMoves();
    // Outside the buy-in state the second move waits until the first has landed, so flights[0] is
    // the only flight to measure.
    ASSERT_EQ(animhandler.activeFlights, 1);
    clock.advance(300);
    animhandler.AnimateChips();
    const float after300 = animhandler.flights[0].progress;
    // Progress goes back to 0 because the size of a step depends on how far the flight has come;
    // only from the same start can the two steps be compared.
    animhandler.flights[0].progress = 0;
    clock.advance(2000);
    animhandler.AnimateChips();
    // A frame of 2000 ms moves the chip exactly as far as one of 300 ms, so a long pause can't
    // make it jump.
    EXPECT_FLOAT_EQ(animhandler.flights[0].progress, after300);
    EXPECT_GT(after300, 0.0f);
}

// Random moves between the seats and the pot never create or lose money.
TEST_F(ChipMoves, MoneyIsConservedOverARandomSequence) {
#ifdef HOLDEM_SANITIZED
    const int moves = 150;
#else
    const int moves = 600;
#endif
    // A fixed seed replays the same moves each time, so a failure at step i can be repeated.
    RandSeed(99);
    for (int s = 1; s <= 4; ++s)
        for (int t = 0; t <= 4; ++t) AddChips(s, t, 8 + RandomInt(20), -1);
    const int total = totalMoney();
    const int places[5] = {1, 2, 3, 4, kPlacePot};
    for (int i = 0; i < moves; ++i) {
        int from = places[RandomInt(5)], to = places[RandomInt(5)];
        if (from == to) continue;
        // In the buy-in state new flights start while others are still in the air.
        cg->gs.StepState = RandomInt(2) ? 2 : 4;
        // An amount the place can pay largest chip first.
        int amount = 0;
        // Takes 0 to 4 chips of each kind from what the place really has, so the sum can be paid
        // exactly without change. StackCount already leaves out single chips promised to queued
        // moves.
        for (int t = 0; t <= 4; ++t) amount += ChipValue(t) * RandomInt(std::min(StackCount(from, t), 4) + 1);
        if (amount == 0) continue;
        if (RandomInt(4) == 0) {
            // Single chips both ways between two stacks at once, flying side by side.
            int t = RandomInt(5);
            // Both counts are taken before anything is queued, because the queued single moves
            // would lower them.
            int there = std::min(StackCount(from, t), 3), back = std::min(StackCount(to, t), 3);
            for (int k = 0; k < there; ++k) ChipMove(from, to, 1, selSINGLE, true, ChipValue(t));
            for (int k = 0; k < back; ++k) ChipMove(to, from, 1, selSINGLE, true, ChipValue(t));
        } else {
            int mode = RandomInt(2) ? selMAX : selDIV;
            ChipMove(from, to, 1 + RandomInt(3), mode, false, amount);
        }
        // About one time in three the table comes to rest. Otherwise only one frame runs, so the
        // next move meets chips still in the air or waiting.
        if (RandomInt(3) == 0) {
            runUntilIdle();
        } else {
            animhandler.PumpChipMoves();
            clock.advance(40);
            animhandler.AnimateChips();
        }
        // The sum is compared only when nothing is flying or queued, as a move halfway through
        // hasn't settled at both places yet.
        if (animhandler.activeFlights == 0 && animhandler.queued == 0) {
            ASSERT_EQ(totalMoney(), total) << i;
        }
    }
    runUntilIdle();
    EXPECT_EQ(totalMoney(), total);
    for (int p = 1; p <= 10; ++p)
        for (int t = 0; t <= 6; ++t) {
            const TChipStapel& st = ChipPlaces[p].stacks[t];
            // Every slot reserved for an arriving chip must have been filled, and no chip may be
            // left flying, departed or as a placeholder.
            EXPECT_EQ(st.incoming, 0);
            for (int k = 0; k < st.count; ++k) EXPECT_EQ(st.chips[k].state, kChipResting) << p << ":" << t;
        }
}

// Landing on a stack of 169 chips changes chips into larger ones instead of losing money.
TEST_F(ChipMoves, LandingOnAFullStackKeepsTheMoney) {
    // The pot's stack of ones is full to the cap, so none of the thirty ones sent below fits
    // without changing chips.
    AddChips(kPlacePot, 0, kChipCap, -1);
    AddChips(2, 0, 30, -1);
    const int total = PlaceMoney(kPlacePot) + PlaceMoney(2);
    for (int i = 0; i < 3; ++i) ChipMove(2, kPlacePot, 1, selMAX, false, 10);
    runUntilIdle();
    EXPECT_EQ(PlaceMoney(kPlacePot) + PlaceMoney(2), total);
    // Three moves of 10 take exactly the thirty ones, so the seat ends empty.
    EXPECT_EQ(PlaceMoney(2), 0);
    for (int t = 0; t <= 4; ++t) EXPECT_LE(ChipPlaces[kPlacePot].stacks[t].count, kChipCap);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ChipMoves, AStackClickCountsOnlyWhileSeat1Decides) {
    StackClickInput = recordClick;
    AddChips(1, 2, 3, -1);
    struct Case {
        // A click needs all three: the decision phase at 2, seat 1 to act and a clickable stack
        // hovered. Each refused case misses one of them; 13 is seat 1's third stack, the one the
        // hover test lifts.
        int decisionPhase, akspi, hovered;
        bool counts;
    } cases[] = {{0, 1, 13, false}, {2, 3, 13, false}, {2, 1, 0, false},
                 {2, 1, 17, false}, {2, 1, 13, true},  {2, 1, 25, true}};
    for (auto c : cases) {
        clicks.clear();
        // A click that counts sets busy, so it must be reset here for the next case and for the
        // check below.
        animhandler.busy = false;
        cg->gs.DecisionPhase = static_cast<std::uint8_t>(c.decisionPhase);
        cg->gs.akspi = c.akspi;
        animhandler.hovered = c.hovered;
        animhandler.ClickStack();
        EXPECT_EQ(!clicks.empty(), c.counts) << c.decisionPhase << " " << c.akspi << " " << c.hovered;
        EXPECT_EQ(animhandler.busy, c.counts);
    }
    // The list is emptied in each round, so only the click of the last case, stack 25, is left.
    EXPECT_EQ(clicks, (std::vector<int>{6, kPlaceBank, 5}));
    StackClickInput = nullptr;
}

TEST_F(ChipMoves, HoverLiftsAndLowersFromWhereItWas) {
    AddChips(1, 2, 3, -1);
    animhandler.HoverStack(13, false);
    ASSERT_EQ(animhandler.activeFlights, 1);
    EXPECT_EQ(animhandler.flights[0].kind, kFlightLift);
    // The stack has three chips, so the lifted one at index 2 is the top chip.
    EXPECT_EQ(ChipPlaces[1].stacks[2].chips[2].state, kChipFlying);
    animhandler.flights[0].progress = 0.3f;
    animhandler.HoverStack(0, false);
    EXPECT_EQ(animhandler.flights[0].kind, kFlightLower);
    // The lift was 0.3 done, so the lowering starts at 1 - 0.3 = 0.7 and the chip goes down from
    // its present height instead of jumping to the top.
    EXPECT_FLOAT_EQ(animhandler.flights[0].progress, 0.7f);
    runUntilIdle();
    EXPECT_EQ(ChipPlaces[1].stacks[2].chips[2].state, kChipResting);

    // A landing forgets the hovered stack; leaving it later still lowers the lifted chip.
    animhandler.HoverStack(13, false);
    // runUntilIdle can't be used here: a lifted chip keeps its flight for as long as it is held
    // up, so the table would never count as at rest. 200 frames are 8 seconds, ample for the lift
    // to finish.
    for (int i = 0; i < 200; ++i) {
        clock.advance(40);
        animhandler.AnimateChips();
    }
    ASSERT_EQ(animhandler.flights[0].kind, kFlightLifted);
    AddChips(2, 3, 1, -1);
    ChipMove(2, kPlacePot, 1, selMAX, false, 25);
    animhandler.busy = true;  // as after a stack click: the move still waits
    animhandler.hovered = 0;
    animhandler.HoverStack(0, false);
    EXPECT_EQ(animhandler.flights[0].kind, kFlightLower);
    runUntilIdle();
    EXPECT_EQ(ChipPlaces[1].stacks[2].chips[2].state, kChipResting);
    EXPECT_EQ(PlaceMoney(kPlacePot), 25);
}

TEST_F(ChipMoves, ChipAndLandingSounds) {
    RecordingSound sound;
    // The recorder is installed only for the length of this scope.
    ScopedService<SoundService> guard(sound);
    AddChips(2, 3, 4, -1);
    ChipMove(2, kPlacePot, 1, selMAX, false, 100);
    ChipMove(2, kPlacePot, 1, selMAX, false, 1);  // within the same 300 ms window: no second sound
    // The chip sound is asked for by ChipMove itself, before any flight has started.
    ASSERT_EQ(sound.speech.size(), 1u);
    EXPECT_EQ(sound.speech[0].code, 21);
    EXPECT_EQ(sound.speech[0].seat, -1);
    // Cuts off the second move: seat 2 has only 25s, and the first move uses up all four of them.
    animhandler.queued = 1;
    runUntilIdle();
    ASSERT_FALSE(sound.effects.empty());
    EXPECT_EQ(sound.effects.back().code, 20);
    EXPECT_EQ(sound.effects.back().seat, kPlacePot);
    EXPECT_EQ(sound.effects.back().placement, 1);

    sound.effects.clear();
    cg->gs.rules.TableChoice = 1;  // coins on the euro-cent table
    AddChips(3, 2, 1, -1);
    ChipMove(3, kPlacePot, 1, selMAX, false, 10);
    runUntilIdle();
    // One chip lands, so there is one effect, now with the coin code 30 instead of 20.
    ASSERT_EQ(sound.effects.size(), 1u);
    EXPECT_EQ(sound.effects[0].code, 30);

    // Moves to or from the bank fly linearly and land silently.
    sound.effects.clear();
    cg->gs.StepState = 4;
    ChipMove(kPlaceBank, 3, 1, selSINGLE, true, 5);
    // The flight is started without running a frame, so its kind can be read before it lands.
    animhandler.PumpChipMoves();
    EXPECT_EQ(animhandler.flights[0].kind, kFlightBank);
    runUntilIdle();
    EXPECT_TRUE(sound.effects.empty());
}
