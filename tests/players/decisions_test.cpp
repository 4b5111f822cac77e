// The pre-flop rules and the rules after the flop, on given views and chances with the
// random draws scripted.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/services_ai.h"
#include "platform/random.h"
#include "players/preflop_decision.h"
#include "players/rules_decision.h"

using namespace hlc;

namespace {

// Ten big blinds of 10 at stake: nothing to call, the minimum raise one big blind.
TBetView table() {
    TBetView v;
    v.seat = 3;
    v.inHand = 4;
    v.seated = 4;
    v.seatCount = 4;
    v.bb = 10;
    v.rminimum = 10;
    v.money = 1000;
    v.strength = 2;
    return v;
}

struct Expect {
    std::uint8_t action;
    std::int32_t amount;  // raises only
};

// A call, fold or all-in is compared by its action alone; unit and amount count just for a raise.
// The amount is in big blinds, not chips: 4 with the view's big blind of 10 stands for 40 chips.
void check(const TDecision& d, Expect e, const std::string& name) {
    EXPECT_EQ(int(d.action), int(e.action)) << name;
    if (e.action == kDecideRaise) {
        EXPECT_EQ(int(d.unit), int(kUnitBlinds)) << name;
        EXPECT_EQ(d.amount, e.amount) << name;
    }
}

// One scripted decision: set changes the standard view, w1 and w2 are the two chances handed to
// the rules, and draws holds the random numbers in the order the rules ask for them. The list has
// to match in length too, because the tests demand that it is used up.
struct Case {
    const char* name;
    std::function<void(TBetView&)> set;
    double w1, w2;
    std::vector<double> draws;
    Expect expect;
};

const double kNoNoise18 = RandomScript::pick(10, 18);  // strength 2: d = 0

}  // namespace

TEST(DecidePreflop, Cases) {
    // The first four cases share the chance and the draws and differ in money and stake. Level 4
    // wants 4 big blinds, 40 chips: 1000 pays that, 25 pays just 2 big blinds, 5 pays no raise but
    // nothing is to be called, and 5 against a stake of 10 leaves the fold.
    const std::vector<Case> cases = {
        // band A (c 90), first draw 0.1 < 0.15 x 1.1: level 4
        {"level 4 affordable", [](TBetView&) {}, 90, 90, {kNoNoise18, 0.1}, {kDecideRaise, 4}},
        {"4 BB unaffordable: 2 BB", [](TBetView& v) { v.money = 25; }, 90, 90, {kNoNoise18, 0.1},
         {kDecideRaise, 2}},
        {"no raise affordable: call", [](TBetView& v) { v.money = 5; }, 90, 90, {kNoNoise18, 0.1},
         {kDecideCall, 0}},
        {"not even the call: fold",
         [](TBetView& v) { v.poteinsatz = v.bring = 10, v.money = 5; }, 90, 90, {kNoNoise18, 0.1},
         {kDecideFold, 0}},
        // band C (c 62), draw 0.05 < 0.1 x 1.1: level 5
        {"level 5, min raise 2 BB", [](TBetView& v) { v.rminimum = 20; }, 62, 62, {kNoNoise18, 0.05},
         {kDecideRaise, 10}},
        {"level 5, min raise 12 BB", [](TBetView& v) { v.rminimum = 120; }, 62, 62, {kNoNoise18, 0.05},
         {kDecideRaise, 12}},
        {"min raise above 20 BB never raises", [](TBetView& v) { v.rminimum = 210; }, 62, 62,
         {kNoNoise18, 0.05}, {kDecideCall, 0}},
        {"min raise 9 BB: level 4 cannot raise", [](TBetView& v) { v.rminimum = 90; }, 90, 90,
         {kNoNoise18, 0.1}, {kDecideCall, 0}},
        // calling an all-in gives level 6; the second table's band A draw (0.2 < 0.21 x
        // 1.1) replaces it with level 4, which cannot raise and calls
        {"band draw lowers level 6",
         [](TBetView& v) {
             v.handRaises = 1, v.allInSeen = true, v.allInCount = 1, v.raisers = 1;
             v.poteinsatz = v.bring = 100, v.money = 100;
         },
         80, 80, {kNoNoise18, 0.5, 0.9, 0.2}, {kDecideCall, 0}},
        {"level 6 kept when no draw succeeds",
         [](TBetView& v) {
             // The view is the same as in the case before, with a stake that takes the whole
             // money. The draws after 0.5 now all stay at 0.9, no band replaces the level, and
             // level 6 ends in an all-in instead of a call.
             v.handRaises = 1, v.allInSeen = true, v.allInCount = 1, v.raisers = 1;
             v.poteinsatz = v.bring = 100, v.money = 100;
         },
         80, 80, {kNoNoise18, 0.5, 0.9, 0.9, 0.9, 0.9}, {kDecideAllIn, 0}},
        {"big blind with nothing to call checks", [](TBetView& v) { v.poteinsatz = v.setSum = 10; }, 5, 5,
         {kNoNoise18}, {kDecideCall, 0}},
        {"level 0 with a stake folds", [](TBetView& v) { v.poteinsatz = v.bring = 10; }, 5, 5, {kNoNoise18},
         {kDecideFold, 0}},
        // strength 1: no noise draw (0.7), w 90 - 14 = 76, band A draw 0.05 < 0.15 x 0.45
        {"strength 1 drops to a call", [](TBetView& v) { v.strength = 1; }, 90, 90, {0.7, 0.05, 0.1},
         {kDecideCall, 0}},
        {"strength 1 keeps its raise", [](TBetView& v) { v.strength = 1; }, 90, 90, {0.7, 0.05, 0.5},
         {kDecideRaise, 4}},
        // strength 3 draws nothing for its noise: 34 and 32 in late position call
        {"strength 3 late position calls",
         [](TBetView& v) { v.strength = 3, v.actions = 3, v.poteinsatz = v.bring = 10; }, 40, 40, {},
         {kDecideCall, 0}},
    };
    for (const Case& c : cases) {
        TBetView v = table();
        c.set(v);
        // The script is not passed to the decision, so it has to exist before the decision runs
        // and outlive it to feed its draws.
        RandomScript script;
        for (double x : c.draws) script.push(x);
        TDecision d;
        DecidePreflopOn(v, c.w1, c.w2, d);
        check(d, c.expect, c.name);
        EXPECT_EQ(script.left(), 0u) << c.name;
    }
}

// The value starts at 100 and loses the sum of the penalties P1 to P5, which have their own caps.
// One row reaches two caps at once: 100 - 20 - 20 = 60.
TEST(Caution, PenaltiesAtTheirCaps) {
    struct Row {
        const char* name;
        std::function<void(TBetView&)> set;
        // Goes to CautionValue beside the view. At 100 it costs nothing, at 50 it costs 5, at 0 it
        // costs 10, and -100 still costs 10 because of the cap.
        int pos;
        int k;
    };
    // The two rows with a single chip to call show that P4 depends on the money: with 0 it costs
    // the full 20, with 1000 nothing.
    const std::vector<Row> rows = {
        {"nothing", [](TBetView&) {}, 100, 100},
        {"P1 raisers", [](TBetView& v) { v.raisersAll = 2, v.otherRaises = 1; }, 100, 87},
        {"P1 cap 30", [](TBetView& v) { v.raisersAll = 7; }, 100, 70},
        {"P2 cap 20", [](TBetView& v) { v.pot = 1000; }, 100, 80},
        {"P3 and P4 caps 20", [](TBetView& v) { v.poteinsatz = v.bring = 2000; }, 100, 60},
        {"P4 of a seat without money", [](TBetView& v) { v.bring = 1, v.setSum = 1, v.money = 0; }, 100, 80},
        {"P4 with money", [](TBetView& v) { v.bring = 1, v.setSum = 1; }, 100, 100},
        {"P5 first to act", [](TBetView&) {}, 0, 90},
        {"P5 cap 10", [](TBetView&) {}, -100, 90},
        {"P5 half", [](TBetView&) {}, 50, 95},
    };
    for (const Row& r : rows) {
        TBetView v = table();
        r.set(v);
        EXPECT_EQ(CautionValue(v, r.pos), r.k) << r.name;
    }
}

// Between k = 20 and k = 80 the expected values lie on a straight line from the third argument to
// the second: k = 50 is halfway, 40 + (80 - 40) x 30 / 60 = 60.
TEST(Caution, BlendByK) {
    // Below 20 that line is not carried on, which would give 33.3 here; the result stays just
    // under the third argument.
    EXPECT_DOUBLE_EQ(BlendChance(10, 80, 40), 39.95);
    EXPECT_DOUBLE_EQ(BlendChance(20, 80, 40), 40);
    EXPECT_DOUBLE_EQ(BlendChance(50, 80, 40), 60);
    EXPECT_DOUBLE_EQ(BlendChance(80, 80, 40), 80);
}

// The round picks the street: 3 the flop, 5 the turn, 7 the river. Two river cases with chance 96
// differ in the last draw alone: 0.1 falls into the 30 % that just call, 0.5 lets level 6 go
// all-in. Unlike before the flop, a minimum raise of 300, 30 big blinds, is still raised here.
TEST(DecideByRules, Cases) {
    // one raiser, first to act: k = 100 - 5 - 10 = 85; k >= 70 and c >= 60 draws three times
    const std::vector<Case> cases = {
        {"flop: 30 % plain call", [](TBetView& v) { v.raisersAll = 1, v.round = 3; }, 96, 96,
         {0.1, 0.1, 0.1, 0.1, 0.1, 0.5, 0.1}, {kDecideCall, 0}},
        {"flop: slow play to a call", [](TBetView& v) { v.raisersAll = 1, v.round = 3; }, 96, 96,
         {0.9, 0.1, 0.1, 0.1, 0.1, 0.5}, {kDecideCall, 0}},
        {"river: 30 % plain call", [](TBetView& v) { v.raisersAll = 1, v.round = 7; }, 96, 96,
         {0.1, 0.1, 0.1, 0.5, 0.1}, {kDecideCall, 0}},
        {"river: level 6 all-in", [](TBetView& v) { v.raisersAll = 1, v.round = 7; }, 96, 96,
         {0.1, 0.1, 0.1, 0.5, 0.5}, {kDecideAllIn, 0}},
        {"river: no cap on the minimum raise",
         [](TBetView& v) { v.raisersAll = 1, v.round = 7, v.rminimum = 300; }, 92, 92, {0.1, 0.1, 0.1, 0.5, 0.5},
         {kDecideRaise, 30}},
        {"river: the k bonus raises", [](TBetView& v) { v.raisersAll = 1, v.round = 7; }, 66, 66,
         {0.5, 0.1, 0.1, 0.5, 0.5}, {kDecideRaise, 10}},
        // nobody raised: c >= 30 with one big blind to call calls, never raises
        {"no raiser, one BB: call", [](TBetView& v) { v.round = 7, v.poteinsatz = v.bring = 10; }, 99, 99, {0.9},
         {kDecideCall, 0}},
        {"no raiser, two BB and c 45: call", [](TBetView& v) { v.round = 7, v.poteinsatz = v.bring = 20; }, 45,
         45, {0.9}, {kDecideCall, 0}},
        {"no raiser, two BB and c 35: fold", [](TBetView& v) { v.round = 7, v.poteinsatz = v.bring = 20; }, 35,
         35, {0.9}, {kDecideFold, 0}},
        // the turn: step 9's call is discarded, the level-0 hand calls when Random > 0.1
        {"turn: level 0 calls", [](TBetView& v) { v.round = 5, v.raisersAll = 1, v.poteinsatz = v.bring = 10; },
         10, 10, {0.1, 0.5}, {kDecideCall, 0}},
        {"turn: level 0 folds in 10 %",
         [](TBetView& v) { v.round = 5, v.raisersAll = 1, v.poteinsatz = v.bring = 10; }, 10, 10, {0.1, 0.05},
         {kDecideFold, 0}},
        // c 70 on the turn: level 3, kept (0.5), + 2 (0.5): level 5
        {"turn: recomputed and raised", [](TBetView& v) { v.raisersAll = 1, v.round = 5; }, 70, 70,
         {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, {kDecideRaise, 10}},
    };
    for (const Case& c : cases) {
        TBetView v = table();
        c.set(v);
        RandomScript script;
        for (double x : c.draws) script.push(x);
        TDecision d;
        DecideByRulesOn(v, c.w1, c.w2, d);
        check(d, c.expect, c.name);
        // Several cases end in the same call by different ways, so the number of draws used is
        // what helps to tell these ways apart.
        EXPECT_EQ(script.left(), 0u) << c.name;
    }
}

TEST(DecideByRules, LogsTheLevelAndChance) {
    // The log is a global string that the other decisions can have written to. It must be empty
    // here because its beginning is checked below.
    kilog.clear();
    TBetView v = table();
    v.round = 7;
    v.raisersAll = 1;
    RandomScript script{0.1, 0.1, 0.1, 0.5, 0.1};
    TDecision d;
    DecideByRulesOn(v, 96, 96, d);
    // rfind from position 0 can match only at the very start, so this is a starts-with test. The 3
    // in Nr3 is the seat of the standard view.
    EXPECT_EQ(kilog.rfind("\n\rNr3 - G:1, Win:", 0), 0u) << kilog;
    kilog.clear();
}
