// Pre-flop rules: noise by playing strength, a base level, two raise tables.
#include "players/preflop_decision.h"

#include <algorithm>

#include "platform/random.h"
#include "platform/rounding.h"
#include "players/win_probability.h"

namespace hlc {

namespace {

double clampPercent(double x) { return std::clamp<double>(RoundInt(x), 0, 100); }

struct Draw {
    double x;
    int level;
};
// count says how many slots are in use; rows with fewer than four draws leave zeros behind it that
// must not be drawn.
struct Band {
    Draw draws[4];
    int count;
};

// Bands A..E of the first and the second raise table.
constexpr Band kFirst[5] = {
    {{{0.15, 4}, {0.21, 2}, {0.32, 2}, {0.43, 1}}, 4},
    {{{0.05, 4}, {0.2, 3}, {0.3, 2}, {0.4, 1}}, 4},
    {{{0.1, 5}, {0.2, 4}, {0.3, 3}}, 3},
    {{{0.18, 6}, {0.2, 5}, {0.3, 4}}, 3},
    {{{0.1, 5}, {0.2, 4}}, 2},
};
constexpr Band kSecond[5] = {
    {{{0.15, 6}, {0.21, 4}, {0.32, 3}, {0.43, 2}}, 4},
    {{{0.05, 6}, {0.2, 4}, {0.3, 3}, {0.4, 2}}, 4},
    {{{0.1, 4}, {0.2, 3}, {0.3, 2}}, 3},
    {{{0.1, 4}, {0.15, 3}, {0.3, 2}}, 3},
    {{{0.1, 3}, {0.2, 2}}, 2},
};
// m of bands C..E in the first table: more than one raise, exactly one.
constexpr double kFirstFactor[3][2] = {{0.2, 0.5}, {0.1, 0.3}, {0.0, 0.2}};

// The first band whose condition holds, -1 for none.
int bandOf(double c, double w1, int t) {
    // The order matters, as the stronger bands come first. Without raisers t is -2, so c = 66 with
    // w1 = 76 misses 73 and 68 on c alone but passes 62 and 73, giving band 1.
    if (c >= t + 75 || (c >= t + 70 && w1 >= t + 80)) return 0;
    if (c >= t + 70 || (c >= t + 64 && w1 >= t + 75)) return 1;
    if (c >= t + 60 || (c >= t + 53 && w1 >= t + 65)) return 2;
    if (c >= t + 48 || (c >= t + 43 && w1 >= t + 56)) return 3;
    if (c >= t + 40 || (c >= t + 35 && w1 >= t + 52)) return 4;
    return -1;
}

}  // namespace

void DecidePreflopOn(const TBetView& v, double w1, double w2, TDecision& d) {
    const int pos = RoundInt(v.actions * 100.0 / v.seatCount);
    if (v.strength == 2) {
        // One shift serves both chances, so their distance survives apart from rounding and
        // clamping.
        const int n = RandomInt(18) - 10;
        w1 = clampPercent(w1 + n);
        w2 = clampPercent(w2 + n);
    } else if (v.strength == 1) {
        int n = 0;
        if (Random() < 0.6) n = RandomInt(56) - 30;
        if (w1 < 20) n += 9;
        if (w1 > 70) n -= 14;
        w1 = clampPercent(w1 + n);
        w2 = clampPercent(w2 + n);
    } else if (v.strength == 3) {
        w1 = clampPercent(w1 - 6 + v.slack);
        // w1 is already adjusted here, so w2 cannot end above the new w1.
        w2 = std::max<double>(0, std::min<double>(RoundInt(w2 - 8 + v.slack), w1));
    }
    const double c = (w1 + w2) / 2;

    double b = 0, m = 1.1;
    // b stretches the entry limits of the unraised branches: 0.08 turns 22 into 23.76, -0.08 into
    // 20.24.
    if (v.strength == 3) b = (v.seat == 1 || v.seat == 5) ? 0.02 : 0.08;
    if (v.strength == 1) m = 0.45, b = -0.08;

    int level = 0;
    if (v.handRaises > 0 || v.allInSeen) {
        if (w2 >= 48 || w1 >= 50 || (w1 >= 45 && v.bring <= v.bb)) level = 1;
        // Level 6 asks for more than the ordinary entry: w1 of 50 against exactly one all-in,
        // otherwise 60.
        if (level == 1 && v.allInSeen && v.bring >= v.money &&
            ((w1 >= 50 && v.allInCount == 1) || w1 >= 60))
            level = 6;
    } else if (pos >= 70 || v.inHand <= 2) {
        if (c >= 22 * (1 + b)) level = 1;
    } else if (pos >= 50 || v.inHand <= 3) {
        if (w1 >= 29 * (1 + b) || (v.smallBlind && w1 >= 19 * (1 + b))) level = 1;
    } else if (c >= 32 * (1 + b) || w1 >= 42 * (1 + b)) {
        level = 1;
    }

    const int t = 3 * v.raisers - 2;
    // Without a raise the first table is fixed and no random number is drawn.
    const bool second = v.handRaises > 0 && Random() <= 0.7;
    const int band = bandOf(c, w1, t);
    if (band >= 0) {
        const Band& row = second ? kSecond[band] : kFirst[band];
        // These factors replace m, including the 0.45 of strength 1. Band 4 after two raises gets
        // 0, so none of its draws hits and the base level stays.
        if (!second && band >= 2 && v.handRaises > 0)
            m = kFirstFactor[band - 2][v.handRaises == 1 ? 1 : 0];
        // Each entry draws anew, so later ones only get what earlier ones missed: at m = 1.1 band
        // 0 of the first table gives level 4 with 0.165, then level 2 with 0.835 * 0.231, about
        // 0.19.
        for (int i = 0; i < row.count; ++i)
            if (Random() < row.draws[i].x * m) {
                level = row.draws[i].level;
                break;
            }
    }

    level = std::min(level, 6);
    if (v.strength == 1 && level >= 2 && Random() < 0.3) level = 1;
    LevelToDecision(v, level, true, d);
}

void DecidePreflop(int seat, TDecision& d) {
    const TBetView v = ReadBetView(seat);
    TWinChance2 w;
    GETWKT3(seat, v.inHand, v.seated, w);
    DecidePreflopOn(v, w.a * 100.0, w.b * 100.0, d);
}

}  // namespace hlc
