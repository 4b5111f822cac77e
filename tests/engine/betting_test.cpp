// Betting limits: Split Limit's bet size and raise cap, Pot Limit's pot after the call,
// No Limit, short stacks and seats already all-in.
#include <gtest/gtest.h>

#include "engine/betting.h"
#include "engine/game_state.h"

using namespace hlc;

namespace {

// Runs SetBetOptions for seat 3 over a table of betting situations and checks the limits and
// permissions it writes into the game state. That state is created once and shared by all cases,
// so each case sets the inputs it relies on before the call. kNo is expressed by leaving both
// limit flags off.
enum Limit { kSplit, kPot, kNo };

// The fields up to allIn go in, the rest is expected. Pot Limit: 300 in the pot plus 60 owed (100
// - 40) allows a raise of 360; 400 chips leave 340 after the call, which fits, while 500 leave
// 440, which does not. Split Limit caps at three raises in round 1 and at four in the later rounds
// tested.
struct LimitCase {
    const char* name;
    Limit limit;
    int round, roundRaises, pot, poteinsatz, setSum, chips;
    bool allIn;
    int maxRaise, mayCall, mayRaise, mayAllIn;
};

// rminimum 20 and LimitBet 20 throughout
const LimitCase kCases[] = {
    {"split post-flop: the third raise is allowed", kSplit, 3, 3, 200, 100, 60, 500, false, 20, 1, 1, 0},
    {"split post-flop: capped after a bet and three raises", kSplit, 5, 4, 200, 100, 60, 500, false, 20, 1, 0, 0},
    {"split pre-flop: two raises over the blind, a third allowed", kSplit, 1, 2, 30, 60, 20, 500, false, 20, 1, 1, 0},
    {"split pre-flop: capped after three raises", kSplit, 1, 3, 30, 80, 20, 500, false, 20, 1, 0, 0},
    {"split capped: a stack within the bet may still go all-in", kSplit, 3, 4, 200, 100, 60, 15, false, 20, 0, 0, 1},
    {"pot limit: the pot after the call, all-in fits", kPot, 3, 1, 300, 100, 40, 400, false, 360, 1, 1, 1},
    {"pot limit: a stack beyond the pot may not go all-in", kPot, 3, 1, 300, 100, 40, 500, false, 360, 1, 1, 0},
    {"pot limit: nothing owed, the pot itself", kPot, 5, 0, 300, 100, 100, 1000, false, 300, 1, 1, 0},
    {"no limit: short stack can only go all-in", kNo, 3, 1, 200, 100, 40, 30, false, 1000000, 0, 0, 1},
    {"no limit: exactly enough to call, not to raise", kNo, 3, 1, 200, 100, 40, 60, false, 1000000, 1, 0, 1},
    {"no limit: already all-in", kNo, 3, 1, 200, 100, 100, 0, true, 1000000, 1, 0, 0},
};

}  // namespace

TEST(BetOptions, LimitTypesCapsAndStacks) {
    CreateGameState();
    for (const LimitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TGameStateData& g = cg->gs;
        g.rules.SplitLimit = c.limit == kSplit;
        g.rules.PotLimit = c.limit == kPot;
        g.rules.Round = static_cast<std::uint8_t>(c.round);
        g.bet.RoundRaises = c.roundRaises;
        g.bet.Pot = c.pot;
        g.bet.poteinsatz = c.poteinsatz;
        g.bet.rminimum = 20;
        g.bet.LimitBet = 20;
        TSitz& z = g.sitz[3];
        z.SetSum = c.setSum;
        z.AllIn = c.allIn;
        SetBetOptions(3, c.chips);
        EXPECT_EQ(g.bet.MaxRaise, c.maxRaise);
        EXPECT_EQ(g.bet.RaiseBy, 20);
        // Chips plus what the seat has already put in: 500 and 60 give 560.
        EXPECT_EQ(z.Total, c.chips + c.setSum);
        EXPECT_EQ(z.MayCall, c.mayCall);
        EXPECT_EQ(z.MayRaise, c.mayRaise);
        EXPECT_EQ(z.MayAllIn, c.mayAllIn);
    }
}
