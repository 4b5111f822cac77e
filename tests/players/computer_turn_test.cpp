// The computer player's betting decision on scripted cases and draws, the remark before
// its action, and the hand-in through the choice menu of the real game state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/betting.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/selfplay_table.h"
#include "engine/services_shell.h"
#include "platform/random.h"
#include "players/case_base.h"
#include "players/computer_player.h"
#include "players/computer_turn.h"

using namespace hlc;

namespace {

// The deciders and the case base, scripted.
struct Scripted : TDecisionSources {
    // Used in round 1 only, while ruled is used when the nearest case answers kCaseRules. A case
    // sets just the source it is about.
    TDecision pre;
    TDecision ruled;
    TSituationCase c{};
    // By default the decision passes on to rules(). A case about the answer of the case base has
    // to set this.
    std::int16_t nearest = kCaseRules;
    int ruleCalls = 0;
    void preflop(int, TDecision& d) override { d = pre; }
    // The situation is handed out as scripted and not worked out from the view. A case that
    // changes the bets must also set BringSum or ev here when the rule under test reads them.
    void situation(int, TSituationCase& out) override { out = c; }
    std::int16_t nearestCase(const TSituationCase&) override { return nearest; }
    void rules(int, TDecision& d) override {
        ++ruleCalls;
        d = ruled;
    }
};

// On the flop, big blind 20, 1000 chips, nothing to call; a hopeless case (chances 0,
// EV -100) so that no band, boost or keep rule fires unless a case sets it up.
TActionView flop() {
    TActionView a;
    TBetView& v = a.bet;
    v.seat = 3;
    v.inHand = 3;
    v.seated = 4;
    v.seatCount = 4;
    v.round = 3;
    v.bb = 20;
    v.rminimum = 20;
    v.money = 1000;
    v.strength = 2;
    // Kept apart from bet.money: the share a stake takes is measured against this value, so a case
    // can make the seat poor without moving those limits.
    a.startMoney = 1000;
    return a;
}

// The seat has nothing in the pot yet, so the whole demand is still to be paid.
void owe(TActionView& a, int amount) { a.bet.poteinsatz = a.bet.bring = amount; }
// Keeps bring equal to poteinsatz minus setSum, as in a real round. For example stake(a, 260, 20)
// leaves 240 to pay, which is 12 big blinds of 20.
void stake(TActionView& a, int poteinsatz, int setSum) {
    a.bet.poteinsatz = poteinsatz;
    a.bet.setSum = setSum;
    a.bet.bring = poteinsatz - setSum;
}

// The defaults suit fold, call and all-in, which need neither a unit nor an amount.
TDecision make(std::uint8_t action, std::uint8_t unit = 0, std::int32_t amount = 0) {
    TDecision d;
    d.action = action;
    d.unit = unit;
    d.amount = amount;
    return d;
}

struct Case {
    const char* name;
    // Changes the view from flop() and the script before the decision runs, so each case states
    // only how it differs from the hopeless start.
    std::function<void(TActionView&, Scripted&)> set;
    // Listed in the order in which the code draws. The list must be exact, because the loop also
    // checks that nothing is left over.
    std::vector<double> draws;
    TDecision expect;  // raises in chips (unit 3) after the final rules
};

}  // namespace

TEST(DecideAction, Cases) {
    // Named for what they prevent. At strength 1 an all-in shrinks on a first draw below 0.8, so
    // 0.85 leaves it, and 0.9 misses the 40 % chance that turns a raise into a call.
    const double noShrink = 0.85, keep = 0.9;
    // A nearest value from 0 up is a raise in big blinds: 6 becomes 6 x 20 = 120 chips. With 0 the
    // minimum counts, rounded up to whole blinds, so 50 gives 60. The shrink of strength 1 works
    // in blinds too: pick(3, 8) makes Random(8) give 3, and 4 + 3 = 7 blinds are 140 chips, while
    // a raise of 5 is halved to 2 and ends at 40.
    const std::vector<Case> cases = {
        // money below one big blind
        {"fold with money below BB goes all-in",
         [](TActionView& a, Scripted& s) { a.bet.money = 15, owe(a, 20), s.nearest = kCaseFold, s.c.ev = -100; },
         {}, make(kDecideAllIn)},
        {"rules' check with money below BB goes all-in",
         [](TActionView& a, Scripted& s) { a.bet.money = 15, s.ruled = make(kDecideCall); }, {}, make(kDecideAllIn)},
        {"pre-flop check with money below BB goes all-in",
         [](TActionView& a, Scripted& s) { a.bet.round = 1, a.bet.money = 15, s.pre = make(kDecideCall); }, {},
         make(kDecideAllIn)},
        // every other seat all-in
        {"raise into all-in seats calls",
         [](TActionView& a, Scripted& s) { a.othersAllIn = true, s.nearest = 5; }, {}, make(kDecideCall)},
        {"pre-flop raise into all-in seats calls",
         [](TActionView& a, Scripted& s) {
             // In round 1 the decision comes from preflop() and the case base has no say, but the
             // limits apply just the same. A raise makes no sense when no other seat can answer
             // it.
             a.bet.round = 1, a.othersAllIn = true, s.pre = make(kDecideRaise, kUnitBlinds, 4);
         },
         {}, make(kDecideCall)},
        {"all-in that may not, into all-in seats, calls",
         [](TActionView& a, Scripted& s) {
             // Two limits work one after the other. The forbidden all-in first becomes a raise of
             // 200, and that raise must still meet the rule for all-in seats. In the other order a
             // raise would slip through.
             a.othersAllIn = true, a.mayAllIn = false, a.maxRaise = 200, s.nearest = kCaseAllIn;
         },
         {}, make(kDecideCall)},
        {"all-in into all-in seats stays when allowed",
         [](TActionView& a, Scripted& s) { a.othersAllIn = true, s.nearest = kCaseAllIn; }, {},
         make(kDecideAllIn)},
        // the limits
        {"all-in that may not becomes the maximum raise",
         [](TActionView& a, Scripted& s) { a.mayAllIn = false, a.maxRaise = 200, s.nearest = kCaseAllIn; }, {},
         make(kDecideRaise, kUnitChips, 200)},
        {"all-in that may neither raise calls",
         [](TActionView& a, Scripted& s) {
             // The maximum is 200 here as well, so it is mayRaise alone that turns the replaced
             // all-in into a call.
             a.mayAllIn = false, a.mayRaise = false, a.maxRaise = 200, s.nearest = kCaseAllIn;
         },
         {}, make(kDecideCall)},
        {"raise cut to the maximum", [](TActionView& a, Scripted& s) { a.maxRaise = 200, s.nearest = 30; }, {},
         make(kDecideRaise, kUnitChips, 200)},
        {"split limit after the cap calls",
         [](TActionView& a, Scripted& s) { a.splitLimit = true, a.mayRaise = false, s.nearest = 2; }, {},
         make(kDecideCall)},
        {"split limit raise when allowed", [](TActionView& a, Scripted& s) { a.splitLimit = true, s.nearest = 2; },
         {}, make(kDecideRaise, kUnitChips, 40)},
        // a call the seat cannot pay (100 chips, 200 to call)
        {"unaffordable call: case call goes all-in",
         [](TActionView& a, Scripted& s) { a.bet.money = 100, owe(a, 200), s.nearest = kCaseCall; }, {},
         make(kDecideAllIn)},
        {"unaffordable call: case raise goes all-in",
         [](TActionView& a, Scripted& s) { a.bet.money = 100, owe(a, 200), s.nearest = 3; }, {},
         make(kDecideAllIn)},
        {"unaffordable call: fold case with EV 0 goes all-in",
         [](TActionView& a, Scripted& s) { a.bet.money = 100, owe(a, 200), s.nearest = kCaseFold, s.c.ev = 0; },
         {}, make(kDecideAllIn)},
        {"unaffordable call: fold case with EV below 0 folds",
         [](TActionView& a, Scripted& s) { a.bet.money = 100, owe(a, 200), s.nearest = kCaseFold, s.c.ev = -1; },
         {}, make(kDecideFold)},
        {"nothing to call: fold case checks",
         [](TActionView& a, Scripted& s) { a.bet.poteinsatz = a.bet.setSum = 40, s.nearest = kCaseFold; }, {},
         make(kDecideCall)},
        // the case's raise
        {"case action 0 raises the minimum",
         [](TActionView& a, Scripted& s) { a.bet.rminimum = 50, s.nearest = 0; }, {},
         make(kDecideRaise, kUnitChips, 60)},
        {"raise larger than the minimum", [](TActionView&, Scripted& s) { s.nearest = 6; }, {},
         make(kDecideRaise, kUnitChips, 120)},
        {"raise the seat cannot pay folds, the call it could pay notwithstanding",
         [](TActionView& a, Scripted& s) { a.bet.money = 100, owe(a, 40), s.nearest = 10; }, {},
         make(kDecideFold)},
        // the beginner's shrink, seen on its own: no band, no boost, and the later call draw fails
        {"strength 1 all-in case raises 4 + Random(8) BB",
         [](TActionView& a, Scripted& s) { a.bet.strength = 1, s.nearest = kCaseAllIn; },
         {0.5, RandomScript::pick(3, 8), keep}, make(kDecideRaise, kUnitChips, 140)},
        {"strength 1 all-in case, lowest step 4 BB",
         [](TActionView& a, Scripted& s) { a.bet.strength = 1, s.nearest = kCaseAllIn; },
         {0.79, RandomScript::pick(0, 8), keep}, make(kDecideRaise, kUnitChips, 80)},
        {"strength 1 all-in case, highest step 11 BB",
         [](TActionView& a, Scripted& s) { a.bet.strength = 1, s.nearest = kCaseAllIn; },
         {0.0, RandomScript::pick(7, 8), keep}, make(kDecideRaise, kUnitChips, 220)},
        {"strength 1 keeps the all-in in 20 %",
         [](TActionView& a, Scripted& s) { a.bet.strength = 1, s.nearest = kCaseAllIn; }, {noShrink, keep},
         make(kDecideAllIn)},
        {"strength 1 halves a raise, halves to even",
         [](TActionView& a, Scripted& s) { a.bet.strength = 1, s.nearest = 5; }, {0.1, keep},
         make(kDecideRaise, kUnitChips, 40)},
        {"strength 1 calls a raise in 40 %",
         [](TActionView& a, Scripted& s) { a.bet.strength = 1, a.bet.setSum = 0, s.nearest = 8; }, {0.1, 0.3},
         make(kDecideCall)},
        // bands and boost: river, p0 70, EV 40 >= BB: f = 1.15, band 1 chance 0.805
        {"band 1 adds 8 + Random(21), no boost",
         [](TActionView& a, Scripted& s) {
             // The draw of 0.8 is just under 0.805 and hits. Random(21) gives 0, so 8 blinds are
             // added to the 2 of the case, and 10 x 20 makes 200. The three draws of 0.9 miss the
             // chances that come after.
             a.bet.round = 7, s.c.c0 = 179, s.c.c1 = 179, s.c.ev = 40, s.nearest = 2;
         },
         {0.8, RandomScript::pick(0, 21), 0.9, 0.9, 0.9}, make(kDecideRaise, kUnitChips, 200)},
        {"band 1 missed, boost doubles",
         [](TActionView& a, Scripted& s) {
             // With 0.81 the band is just missed, and 0.37 then hits the boost: 2 blinds become 4,
             // or 80 chips. No further draw follows a boost that hit.
             a.bet.round = 7, s.c.c0 = 179, s.c.c1 = 179, s.c.ev = 40, s.nearest = 2;
         },
         {0.81, 0.37}, make(kDecideRaise, kUnitChips, 80)},
        {"seven raises in the hand lower f below the band's draw",
         [](TActionView& a, Scripted& s) {
             // A draw of 0.6 would hit at the 0.805 of the cases above. Here it misses, which
             // shows that the raises in the hand lowered the chance, and the raise stays at 2 x 20
             // = 40.
             a.bet.round = 7, a.bet.handRaises = 7, s.c.c0 = 179, s.c.c1 = 179, s.c.ev = 40, s.nearest = 2;
         },
         {0.6, 0.9, 0.9, 0.9}, make(kDecideRaise, kUnitChips, 40)},
        // the rules decide on -10; their fold is kept by the chance
        {"rules' raise converted to chips",
         [](TActionView&, Scripted& s) { s.ruled = make(kDecideRaise, kUnitBlinds, 4); }, {},
         make(kDecideRaise, kUnitChips, 80)},
        {"rules' fold kept by p0 >= T + 44",
         [](TActionView& a, Scripted& s) { owe(a, 40), s.c.c0 = 103, s.ruled = make(kDecideFold); }, {},
         make(kDecideCall)},
        // T = 3 x 6 - 4 + 16 = 30: rule 2 needs p0 74
        {"rules' fold kept by c0 70 %",
         [](TActionView& a, Scripted& s) {
             // 179 stands for 70 percent (179 / 2.55 = 70.2). That is short of the 74 for rule 2,
             // so only the fixed bound of 70 can keep the hand.
             owe(a, 40), a.bet.raisers = 6, a.bet.handRaises = 16, s.c.c0 = 179, s.ruled = make(kDecideFold);
         },
         {}, make(kDecideCall)},
        {"rules' fold stays against many raisers",
         [](TActionView& a, Scripted& s) {
             // 160 / 2.55 is 62.7, below both the 74 and the 70, so neither rule saves the hand.
             owe(a, 40), a.bet.raisers = 6, a.bet.handRaises = 16, s.c.c0 = 160, s.ruled = make(kDecideFold);
         },
         {}, make(kDecideFold)},
        // pre-flop: a fold becomes a call after a raise with a good expectation
        {"pre-flop fold called after a raise",
         [](TActionView& a, Scripted& s) {
             // Compare with the next case, which has the same cards, expectation and 60 chips to
             // pay but no raise in the hand. The single raise makes the difference.
             a.bet.round = 1, a.bet.handRaises = 1, owe(a, 60), s.c.ev = 20, s.c.c0 = 97,
             s.pre = make(kDecideFold);
         },
         {}, make(kDecideCall)},
        {"pre-flop fold kept without a raise",
         [](TActionView& a, Scripted& s) {
             a.bet.round = 1, owe(a, 60), s.c.ev = 20, s.c.c0 = 97, s.pre = make(kDecideFold);
         },
         {}, make(kDecideFold)},
        // rule 5: a big stake with a weak expectation folds a call
        // 12 BB to call on 20 in: 260 of the start money's quarter 250
        {"big stake, weak EV: the call folds",
         [](TActionView& a, Scripted& s) {
             // BringSum is the same demand in big blinds, 240 / 20 = 12, and has to be set by hand
             // to agree with the stake. The whole demand of 260 reaches the quarter of 250, not
             // the 240 still to pay.
             stake(a, 260, 20), s.c.BringSum = 12, s.c.ev = 20, s.nearest = kCaseCall;
         },
         {}, make(kDecideFold)},
        {"big stake below the quarter: the call stays",
         [](TActionView& a, Scripted& s) {
             // Still 12 blinds to pay with the same expectation, but the demand of 240 stays under
             // 250. This pins the bound to poteinsatz and not to bring.
             stake(a, 240, 0), s.c.BringSum = 12, s.c.ev = 20, s.nearest = kCaseCall;
         },
         {}, make(kDecideCall)},
        {"big stake, strong chances: the call stays",
         [](TActionView& a, Scripted& s) {
             // The stake is that of the folding case, and only the chances are better. They also
             // open a draw that the weak hand never reached, and 0.9 misses it so that the call
             // stays a call.
             stake(a, 260, 20), s.c.BringSum = 12, s.c.ev = 20, s.c.c0 = 125, s.c.c1 = 176, s.nearest = kCaseCall;
         },
         {0.9}, make(kDecideCall)},
        // rule 6: short stacks
        {"call leaving under 2 BB before the blinds rise goes all-in",
         [](TActionView& a, Scripted& s) {
             // Paying 40 of 70 leaves 30, less than two blinds of 20. With 9 hands played and an
             // interval of 10 the blinds are about to rise, so the rest goes in now.
             a.bet.money = 70, owe(a, 40), a.blindInterval = 10, a.handsPlayed = 9, s.nearest = kCaseCall;
         },
         {}, make(kDecideAllIn)},
        {"the same call with the blinds staying calls",
         [](TActionView& a, Scripted& s) {
             // One hand earlier the same 30 chips may be kept, since the rise is not next.
             a.bet.money = 70, owe(a, 40), a.blindInterval = 10, a.handsPlayed = 8, s.nearest = kCaseCall;
         },
         {}, make(kDecideCall)},
    };
    for (const Case& c : cases) {
        TActionView a = flop();
        Scripted s;
        // Set before the case's own changes, so that a case can replace it.
        s.c.ev = -100;
        c.set(a, s);
        // The script is passed nowhere: while it lives it supplies the random draws, so it has to
        // exist and be filled before the decision is made.
        RandomScript script;
        for (double x : c.draws) script.push(x);
        TDecision d;
        DecideActionOn(a, s, d);
        EXPECT_EQ(int(d.action), int(c.expect.action)) << c.name;
        // Unit and amount are compared for raises only. For the other actions these two fields are
        // not part of what is tested.
        if (c.expect.action == kDecideRaise) {
            EXPECT_EQ(int(d.unit), int(kUnitChips)) << c.name;
            EXPECT_EQ(d.amount, c.expect.amount) << c.name;
        }
        // A left-over draw means that a rule was skipped or drew less often than expected, even if
        // the action happens to be right.
        EXPECT_EQ(script.left(), 0u) << c.name;
    }
}

TEST(DecideAction, RulesOnlyOnTheirCaseAndTheLogLine) {
    TActionView a = flop();
    Scripted s;
    s.c.ev = 12;
    s.c.c0 = 51;
    s.nearest = 3;
    // The log is a global string and is compared as a whole, so text from earlier decisions has to
    // go first. The 12 in ev appears as 1.20.
    kilog.clear();
    TDecision d;
    DecideActionOn(a, s, d);
    EXPECT_EQ(s.ruleCalls, 0);
    EXPECT_EQ(kilog, "\n\rNr3 - E:1.20%, Win:51.00%");
    // The same script object goes on, so the counter must rise from 0 to exactly 1.
    s.nearest = kCaseRules;
    DecideActionOn(a, s, d);
    EXPECT_EQ(s.ruleCalls, 1);
}

TEST(ComputerTalk, RemarkChoice) {
    struct Row {
        const char* name;
        int bring, inHand;
        TTurnKind kind;
        std::vector<double> draws;
        // Level 0 with code 0 means that the seat says nothing.
        TTalk expect;
    };
    // big blind 20, start money 1000: level 10 from 500, 8 from 250 (120), 5 from 167,
    // 2 from 125 (60)
    const Row rows[] = {
        {"heads-up fold", 500, 2, TTurnKind::Fold, {}, {10, 22}},
        {"fold among three", 250, 3, TTurnKind::Fold, {}, {8, 23}},
        {"fold of a small bet says nothing", 100, 3, TTurnKind::Fold, {}, {0, 0}},
        {"both conditions of a level", 200, 3, TTurnKind::Fold, {}, {5, 23}},
        {"call among three turns the level", 130, 3, TTurnKind::Call, {0.4}, {6, 24}},
        {"call among three, no draw", 130, 3, TTurnKind::Call, {0.5}, {2, 25}},
        {"call at level 10 never 24", 500, 3, TTurnKind::Call, {}, {10, 25}},
        {"raise of a blind's call, level 0: 24 with 8", 20 + 1, 3, TTurnKind::Raise, {0.1}, {8, 24}},
        {"heads-up call", 250, 2, TTurnKind::Call, {}, {8, 25}},
        {"all-in", 250, 3, TTurnKind::AllIn, {}, {8, 25}},
        {"quiet call", 20, 3, TTurnKind::Call, {}, {0, 0}},
    };
    // Folds give 22 heads-up and 23 among more. Calls and raises give 25, or 24 if a draw hits,
    // and then the level is turned to 8 minus itself: 130 to pay is level 2, so 0.4 gives 6 and
    // 0.5 leaves 2. Level 0 turns to 8 in the same way. Rows without draws must not draw at all,
    // as at level 10.
    for (const Row& r : rows) {
        TActionView a = flop();
        // Only the amount still to pay and the number of players vary, so the levels follow from
        // these and the fixed start money and blind.
        a.bet.bring = r.bring;
        a.bet.inHand = r.inHand;
        RandomScript script;
        for (double x : r.draws) script.push(x);
        const TTalk t = ChooseTalk(a, r.kind);
        EXPECT_EQ(t.level, r.expect.level) << r.name;
        EXPECT_EQ(t.code, r.expect.code) << r.name;
        EXPECT_EQ(script.left(), 0u) << r.name;
    }
}

TEST(ComputerTurn, MenuChoiceOfADecision) {
    struct Row {
        const char* name;
        std::function<void(TActionView&)> set;
        TDecision d;
        // The button comes first: 1 folds, 2 calls, 3 raises and 4 goes all-in. Only 3 and 4 carry
        // an amount.
        TMenuChoice expect;
    };
    // What the seat can raise is its money after the call: 500 - 40 = 460. A raise under the
    // minimum passes only if it takes all the chips, as with 50 of 50. Cut to 32767 it falls short
    // of a minimum of 40000 while chips remain, so it becomes a call and not a fold.
    const Row rows[] = {
        {"fold", [](TActionView&) {}, make(kDecideFold), {1, 0}},
        {"call", [](TActionView&) {}, make(kDecideCall), {2, 0}},
        {"call code 2", [](TActionView&) {}, make(2), {2, 0}},
        {"action 0 without an amount calls", [](TActionView&) {}, make(kDecideRaise, kUnitChips, 0), {2, 0}},
        {"action 0 without a unit calls", [](TActionView&) {}, make(kDecideRaise, 0, 60), {2, 0}},
        {"all-in as amount 1", [](TActionView&) {}, make(kDecideAllIn), {4, 1}},
        {"raise in chips", [](TActionView&) {}, make(kDecideRaise, kUnitChips, 60), {3, 60}},
        {"raise in big blinds", [](TActionView&) {}, make(kDecideRaise, kUnitBlinds, 3), {3, 60}},
        // the engine would refuse these and fold
        {"raise beyond the chips is cut to them", [](TActionView& a) { a.bet.money = 500, a.bet.bring = 40; },
         make(kDecideRaise, kUnitChips, 2000), {3, 460}},
        {"raise beyond 16 bits is cut", [](TActionView& a) { a.bet.money = 90000; },
         make(kDecideRaise, kUnitChips, 50000), {3, 32767}},
        {"cut below the minimum but all the chips", [](TActionView& a) { a.bet.money = 50, a.bet.rminimum = 100; },
         make(kDecideRaise, kUnitChips, 200), {3, 50}},
        {"cut below the minimum, chips left: call",
         [](TActionView& a) { a.bet.money = 90000, a.bet.rminimum = 40000; },
         make(kDecideRaise, kUnitChips, 50000), {2, 0}},
        {"raise below the minimum: call", [](TActionView& a) { a.bet.rminimum = 100; },
         make(kDecideRaise, kUnitChips, 60), {2, 0}},
        {"raise that may not: call", [](TActionView& a) { a.mayRaise = false; }, make(kDecideRaise, kUnitChips, 60),
         {2, 0}},
    };
    for (const Row& r : rows) {
        // A fresh view per row, since the rows change money, minimum and permission.
        TActionView a = flop();
        r.set(a);
        const TMenuChoice m = MenuChoiceFor(r.d, a);
        EXPECT_EQ(m.button, r.expect.button) << r.name;
        EXPECT_EQ(m.amount, r.expect.amount) << r.name;
    }
}

namespace {

// Keeps the arguments of one PlayEmotion call in their order, which the braces in RecordingSound
// rely on.
struct Emotion {
    int seat, kind, weight, upper, base;
};

struct RecordingSound : SoundService {
    std::vector<Emotion> calls;
    bool answer = true;
    bool PlayEmotion(int seat, int kind, int weight, int upper, int base) override {
        calls.push_back({seat, kind, weight, upper, base});
        return answer;
    }
};

// Seat 3 of four to act on the flop of a real game state, with the betting menu shown.
class TurnFixture : public ::testing::Test {
protected:
    // Some tests call this again between turns, without a TearDown. It therefore has to rebuild
    // the whole table, the menu and the waiting state by itself.
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
        ClearTable();
        // Both seat counts must agree, the global one and the one in the game state.
        anzspieler = cg->SeatCount = 4;
        TGameStateData& g = cg->gs;
        for (int s = 1; s <= 4; ++s) {
            g.sitz[s].Status = kSeatInHand;
            AddChipsForAmount(s, 1000);
            cg->StackCards[s].PlayerKind = s == 1 ? 0 : 1;
        }
        g.rules.Round = 3;
        g.rules.StartMoney = 1000;
        // Far beyond the hands of a test, so the rule for short stacks before a rise of the blinds
        // does not interfere.
        g.rules.BlindInterval = 100000;
        g.bet.BigBlind = 20;
        g.bet.rminimum = 20;
        g.bet.poteinsatz = 40;
        g.akspi = 3;
        // The options are worked out from the bets and the seat set above, and the menu is built
        // after them. A test that changes the bet has to repeat both calls in this order.
        SetBetOptions(3, PlaceMoney(3));
        BuildChoiceMenu(kMenuBetting);
        // In phase 2 the table waits for a choice. A choice that was handed in sets it to 0 and
        // fills PendingCode, which is how the tests tell an accepted turn from a dropped one.
        g.DecisionPhase = 2;
        g.PendingCode = 0;
    }
    void TearDown() override {
        offlineEngineHost().reset();
        anzspieler = 0;
    }
    void decide(TDecision d) {
        // The decision is captured by value, because the function is called long after the
        // parameter is gone.
        player.decide = [d](int, TDecision& out) { out = d; };
    }
    RecordingSound sound;
    // Declared after sound, which it refers to. Members are destroyed in reverse, so the slot is
    // given back while the recorder still exists.
    ScopedService<SoundService> soundSlot{sound};
    TComputerPlayer player;
};

}  // namespace

TEST_F(TurnFixture, HandsInThroughTheMenu) {
    struct Row {
        TDecision d;
        int code, amount;
    };
    const Row rows[] = {
        {make(kDecideRaise, kUnitBlinds, 5), kCodeRaise, 100},
        {make(kDecideRaise, kUnitChips, 5000), kCodeRaise, 960},  // cut to the chips after the call
        {make(kDecideAllIn), kCodeAllIn, 1},
        {make(kDecideFold), kCodeFold, 0},
        {make(kDecideCall), kCodeCall, 0},
    };
    for (const Row& r : rows) {
        // The turn before used up the menu and the phase, so each row needs a new table.
        SetUp();
        decide(r.d);
        player.ComputerPlayerTurn();
        EXPECT_EQ(cg->gs.DecisionPhase, 0) << r.code;
        EXPECT_EQ(cg->gs.PendingCode, r.code);
        // The 5 blinds arrive as 5 x 20 = 100 chips. The 5000 are cut to 960, which is 1000 less
        // the 40 to call.
        EXPECT_EQ(cg->gs.PendingAmount, r.amount) << r.code;
        EXPECT_TRUE(offlineEngineHost().boxes.empty()) << r.code;
    }
}

TEST_F(TurnFixture, ABigBetBringsARemarkOfTheSeat) {
    // SetUp built the options and the menu for a demand of 40, so both are made anew below.
    cg->gs.bet.poteinsatz = 540;  // 540 to call: level 10
    SetBetOptions(3, PlaceMoney(3));
    BuildChoiceMenu(kMenuBetting);
    decide(make(kDecideFold));
    player.ComputerPlayerTurn();
    // Asserted before the entry is read. The 23 checked below is the code for a fold with more
    // than two players in the hand.
    ASSERT_EQ(sound.calls.size(), 1u);
    EXPECT_EQ(sound.calls[0].seat, 3);
    EXPECT_EQ(sound.calls[0].kind, 3);
    EXPECT_EQ(sound.calls[0].weight, 95);
    EXPECT_EQ(sound.calls[0].upper, 23);
    // The remark comes on top of the action and does not replace it.
    EXPECT_EQ(cg->gs.PendingCode, kCodeFold);
}

TEST_F(TurnFixture, ADecisionTheGameOutranIsDropped) {
    // the count's frame passes restarted the hand: another seat waits now
    player.decide = [](int, TDecision& out) {
        out = make(kDecideCall);
        cg->gs.akspi = 4;
    };
    player.ComputerPlayerTurn();
    EXPECT_EQ(cg->gs.DecisionPhase, 2);
    EXPECT_EQ(cg->gs.PendingCode, 0);
    // and a left game
    SetUp();
    // Here the seat is still 3, so comparing seats alone would not notice. The phase is no longer
    // waiting and the step counter has moved on, and the decision must be dropped.
    player.decide = [](int, TDecision& out) {
        out = make(kDecideCall);
        cg->gs.DecisionPhase = 0;
        cg->gs.HandSteps += 1;
    };
    player.ComputerPlayerTurn();
    EXPECT_EQ(cg->gs.PendingCode, 0);
}
