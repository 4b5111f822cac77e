// The limits of a betting decision under Split Limit, Pot Limit and No Limit.
#include "engine/betting.h"

#include <cstdint>

#include "engine/game_state.h"

namespace hlc {

namespace {
constexpr int kNoLimitMax = 1000000;
}  // namespace

int MaxRaiseFor(int seat) {
    const TGameStateData& g = cg->gs;
    if (g.rules.SplitLimit) return g.bet.LimitBet;
    if (g.rules.PotLimit) {
        // the pot as it stands after the seat has called
        const std::int64_t owed = std::int64_t(g.bet.poteinsatz) - g.sitz[seat].SetSum;
        return static_cast<int>(g.bet.Pot + (owed > 0 ? owed : 0));
    }
    return kNoLimitMax;
}

void SetBetOptions(int seat, int chips) {
    TBetting& b = cg->gs.bet;
    TSitz& z = cg->gs.sitz[seat];
    b.MaxRaise = MaxRaiseFor(seat);
    b.RaiseBy = b.rminimum;
    z.Total = chips + z.SetSum;
    z.MayCall = (z.Total < b.poteinsatz && b.poteinsatz != z.SetSum) ? 0 : 1;
    z.MayRaise = std::int64_t(b.poteinsatz) + b.rminimum <= z.Total ? 1 : 0;
    if (z.AllIn)
        z.MayAllIn = 0;
    else
        z.MayAllIn = std::int64_t(b.poteinsatz) + b.MaxRaise - z.SetSum >= chips ? 1 : 0;
    if (cg->gs.rules.SplitLimit) {
        // pre-flop the big blind is the round's bet: three raises; after it a bet and three raises
        const bool capped = b.RoundRaises > 3 || (cg->gs.rules.Round == 1 && b.RoundRaises > 2);
        if (capped) {
            z.MayRaise = 0;
            if (chips > b.MaxRaise) z.MayAllIn = 0;
        }
    }
}

}  // namespace hlc
