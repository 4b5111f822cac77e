// The bet consistency check over the seat records.
#include "engine/poker_table.h"

#include <string>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"

namespace hlc {

// Takes the stake target minus each occupied seat's SetSum in 64 bits, so the subtraction cannot
// overflow before the range test, then tests the minimum raise once for the whole table, naming
// the seat in akspi in that message.
void CheckBetConsistency() {
    const TBetting& b = cg->gs.bet;
    for (int s = 1; s <= 8; ++s) {
        if (!SeatOccupied(s)) continue;
        std::int64_t owed = std::int64_t(b.poteinsatz) - cg->gs.sitz[s].SetSum;
        if (owed < 0 || owed > 15000)
            ShowMessage("ACHTUNG! Inkonsistenz Spieler" + std::to_string(s) + ": poteinsatz-setsum = " +
                        std::to_string(owed));
    }
    if (b.rminimum <= 0)
        ShowMessage("ACHTUNG! Inkonsistenz Spieler" + std::to_string(cg->gs.akspi) + ":  rminimum = " +
                    std::to_string(b.rminimum));
}

}  // namespace hlc
