// Rules after the flop: caution, blended chance, level steps and the turn's recompute.
#include "players/rules_decision.h"

#include <algorithm>
#include <string>

#include "engine/cards.h"
#include "engine/services_ai.h"
#include "framework/hlc_application.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "players/win_probability.h"

namespace hlc {

namespace {

constexpr int kFlop = 3;
constexpr int kTurn = 5;

int levelByChance(double c) {
    if (c >= 95) return 6;
    if (c >= 90) return 5;
    if (c >= 80) return 4;
    if (c >= 72) return 3;
    if (c >= 65) return 2;
    if (c >= 50) return 1;
    return 0;
}

// Lower limits than levelByChance: 84 gives 5 here but 4 there.
int turnLevelByChance(double c) {
    if (c >= 90) return 6;
    if (c >= 84) return 5;
    if (c >= 75) return 4;
    if (c >= 68) return 3;
    if (c >= 60) return 2;
    if (c >= 50) return 1;
    return 0;
}

}  // namespace

void DecideByRulesOn(const TBetView& v, double wA, double wB, TDecision& d) {
    const int pos = RoundInt(v.actions * 100.0 / v.seatCount);
    const int k = CautionValue(v, pos);
    const double c = BlendChance(k, wA, wB);

    int level = levelByChance(c);
    if (v.raisersAll == 0) {
        if (c >= 30 && v.bring <= v.bb) level = 1;
        if (c >= 40 && v.bring <= 2 * v.bb) level = 1;
    }
    if (level > 1) {
        if (v.round == kFlop) {
            // At c = 80 the first draw falls back to level 1 in 52 of 100 cases, and the second
            // takes off one more in 44, which can reach 0.
            if (Random() * 100 > 0.6 * c) level = 1;
            if (Random() * 100 > 0.7 * c) level -= 1;
        }
        // Can lift by up to 6 steps, even from the 0 or 1 left by the flop draws; the limit of 6
        // is applied only at the end.
        if (k >= 70 && c >= 60) {
            if (Random() > 0.2) level += 3;
            if (Random() > 0.2) level += 2;
            if (Random() > 0.2) level += 1;
        } else if (k >= 50 && c >= 40) {
            if (Random() > 0.2) level += 2;
            if (Random() > 0.2) level += 1;
        } else if (k >= 30 && c >= 20) {
            if (Random() > 0.2) level += 1;
        }
    }
    if (level >= 2 && Random() < 0.1) level -= 1;
    // Overrides whatever came before, so a level of 0 can also turn into 1.
    if (Random() < 0.3) level = 1;

    if (v.round == kTurn) {
        // On the turn the steps above count for nothing, as the level is formed again from c. At c
        // = 76 it starts at 4 and mostly ends at 6.
        level = turnLevelByChance(c);
        if (level < 2) {
            if (Random() > 0.1) level += 1;
        } else {
            if (Random() < 0.12) level -= 1;
            if (Random() > 0.1)
                level += 2;
            else if (Random() > 0.2)
                level += 1;
        }
    }
    // Needed because the turn's 6 plus 2 would give 8.
    level = std::min(level, 6);

    kilog += "\n\rNr" + std::to_string(v.seat) + " - G:" + std::to_string(level) +
             ", Win:" + prozent(Round(c * 10), 1000, 2);
    // The decision must also work without an application object.
    if (glapp) glapp->SetTes(kilog);

    LevelToDecision(v, level, false, d);
}

void DecideByRules(int seat, TDecision& d) {
    const TBetView v = ReadBetView(seat);
    DecideByRulesOn(v, GETWKT2(seat, v.inHand) * 100.0, GETWKT2(seat, v.seated) * 100.0, d);
}

}  // namespace hlc
