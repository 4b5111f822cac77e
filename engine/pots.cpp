// The split of a pot and its side pots by what each seat put in.
#include "engine/pots.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_host.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"

namespace hlc {

namespace {

// A rest this small is float noise of the shares, not chips.
constexpr double kNoChips = 1e-6;
// When more passes than this have run, SplitAmounts returns with ok still false and with pay and
// refund still zero, so a caller must test ok first.
constexpr int kGiveUpIterations = 1000;
// Compared with ==, so this warning appears once at most per split, while the loop carries on.
constexpr int kWarnIterations = 500;

std::string splitTail(double potsum, double restsum, double wonsum, int round) {
    return std::to_string(RoundInt(potsum)) + ", allsetsum:" + std::to_string(RoundInt(restsum)) +
           ", allwinsum:" + std::to_string(RoundInt(wonsum)) + ", dl:" + std::to_string(round);
}

}  // namespace

// With stakes 100, 300 and 300, where seat 1 has the best hand and seat 2 the next best, round 1
// takes 100 from each seat and gives seat 1 300. Round 2 takes the remaining 200 from seats 2 and
// 3 and gives seat 2 400, so first is 1 for seat 1 and 2 for seat 2.
TSplitOutcome SplitAmounts(const TSplitInput& in, const TWinnerSearch& winners) {
    TSplitOutcome out;
    TSeatSet candidate = in.candidate;
    TSeatSet contributor{};
    TSeatAmounts rest{}, won{}, refund{};
    for (int s = 1; s <= in.seats; ++s) {
        rest[s] = in.setSum[s];
        contributor[s] = in.contributor[s] && rest[s] > 0;
    }
    const double potsum = in.pot;
    TSeatSet lastWinners{};
    bool more = false;
    int round = 0;
    int iteration = 0;
    for (;;) {
        ++round;
        if (more && !in.keepCandidates) candidate = lastWinners;
        TSeatSet w = winners(candidate);
        int n = 0;
        for (int s = 1; s <= in.seats; ++s) n += w[s];
        if (n == 0) {
            // no seat left that could win the rest: it goes back to who put it in
            for (int s = 1; s <= in.seats; ++s)
                if (contributor[s] && rest[s] > kNoChips) {
                    // If a folded seat put in 500 and the seats left in the hand 200 each, 300
                    // comes back here.
                    refund[s] += rest[s];
                    rest[s] = 0;
                }
        }
        for (int s = 1; s <= in.seats; ++s)
            if (w[s] && out.first[s] == 0) out.first[s] = round;
        double m = 9999999;
        for (int s = 1; s <= in.seats; ++s)
            if (w[s]) m = std::min(m, rest[s]);
        if (n > 0) {
            for (int c = 1; c <= in.seats; ++c) {
                if (!contributor[c]) continue;
                // Fixed before the inner loop lowers rest[c]; a seat with 50 left against a stake
                // of 100 and two winners gives 25 to each.
                const double share = (rest[c] < m ? rest[c] : m) / n;
                for (int s = 1; s <= in.seats; ++s) {
                    if (!w[s]) continue;
                    rest[c] -= share;
                    won[s] += share;
                    out.paid[s] = true;
                }
            }
        }
        more = false;
        for (int s = 1; s <= in.seats; ++s) {
            if (!w[s]) continue;
            if (rest[s] > kNoChips)
                more = true;
            else
                w[s] = false;
        }
        lastWinners = w;
        double restsum = 0, wonsum = 0, refundsum = 0;
        for (int s = 1; s <= in.seats; ++s) {
            if (rest[s] > kNoChips) {
                restsum += rest[s];
            } else {
                // The winner with the smallest stake runs empty each round and leaves both sets
                // here, which is what brings the loop to its end.
                contributor[s] = false;
                candidate[s] = false;
            }
            if (out.paid[s]) wonsum += won[s];
            refundsum += refund[s];
        }
        const double settled = wonsum + refundsum;
        if (std::pow(potsum - (restsum + settled), 2) > 0.01)
            ShowMessage("ACHTUNG! Fehler: Potaufteilung Inkonsistenz, Potsum:" +
                        splitTail(potsum, restsum, settled, round));
        ++iteration;
        if (iteration == kWarnIterations)
            ShowMessage("ACHTUNG! Fehler: Potaufteilung nicht gelungen, Potsum:" +
                        splitTail(potsum, restsum, settled, round));
        if (iteration > kGiveUpIterations) return out;
        if (restsum * restsum >= 0.01) continue;
        // Both tests allow less than 0.1 chip. A pot that differs from the stakes by more never
        // passes, and the loop then ends through the give-up limit.
        if (std::pow(settled - potsum, 2) >= 0.01) continue;
        break;
    }
    double rem = 0;
    int last = 0;
    for (int s = 1; s <= in.seats; ++s) {
        if (!out.paid[s]) continue;
        // Subtracting almost a half turns rounding into rounding down, so no seat is paid chips
        // that the split does not hold.
        out.pay[s] = RoundInt(won[s] - 0.4999);
        rem += won[s] - out.pay[s];
        last = s;
    }
    // Three winners of 100 have 33.33 each and are paid 33; the collected rest of 1 makes the last
    // one's pay 34.
    if (last) out.pay[last] += RoundInt(rem);
    if (std::pow(rem - RoundInt(rem), 2) > 0.01)
        ShowMessage(W("ACHTUNG! Fehler: Potaufteilung: diff überschreitet maximum"));
    for (int s = 1; s <= in.seats; ++s) out.refund[s] = RoundInt(refund[s]);
    out.ok = true;
    return out;
}

}  // namespace hlc
