// The deciding seat's view of the game state and the pieces the deciders share.
#include "players/decision.h"

#include <algorithm>

#include "engine/chips.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "platform/rounding.h"
#include "players/computer_player.h"

namespace hlc {

// Condenses the game state into one view and supplies the shared steps from chances and levels to
// a decision. The view is read first; the functions taking it then work on its values alone. Its
// bb is held at 1 or more because they divide by it.
TBetView ReadBetView(int s) {
    const TGameStateData& g = cg->gs;
    TBetView v;
    v.seat = s;
    v.inHand = CountInHand();
    v.seated = CountSeated(false);
    v.seatCount = std::max(1, std::clamp(int(anzspieler), 0, 8));
    v.actions = g.SubCount;
    v.round = g.rules.Round;
    v.setSum = seat(s).SetSum;
    v.poteinsatz = g.bet.poteinsatz;
    v.bring = v.poteinsatz - v.setSum;
    v.money = PlaceMoney(s);
    v.bb = std::max(1, int(g.bet.BigBlind));
    v.rminimum = g.bet.rminimum;
    v.pot = g.bet.Pot;
    v.handRaises = g.bet.HandRaises;
    v.allInSeen = g.bet.AllInSeen != 0;
    v.allInCount = CountAllIn();
    v.smallBlind = seat(s).SmallBlindPosted != 0;
    v.raisers = CountOpponentsWhoBet(s);
    v.raisersAll = CountOpponentsWhoBet(0);
    for (int i = 1; i <= std::clamp(int(anzspieler), 0, 8); ++i)
        if (i != s && SeatInHand(i)) v.otherRaises += seat(i).Raises;
    v.strength = PlayerStrength(s);
    v.slack = AggressionSlack();
    return v;
}

// Rounds up to whole blinds: a minimum of 50 at a big blind of 20 gives 49 / 20 + 1 = 3.
int MinRaiseBlinds(const TBetView& v) { return (v.rminimum - 1) / v.bb + 1; }

// Starts at 100 and subtracts five capped amounts, so pressure lowers the result. Two raisers and
// three other raises cost 10 + 9 = 19.
int CautionValue(const TBetView& v, int pos) {
    const int p1 = std::min(30, 5 * v.raisersAll + 3 * v.otherRaises);
    const int p2 = std::min(20, v.pot / v.bb);
    const int p3 = std::min(20, std::max(0, 2 * (v.bring - v.setSum)) + 2 * (v.bring / v.bb));
    // The 0.01 avoids dividing by zero when the seat has no money.
    const int p4 = std::min(20, RoundInt(20.0 * v.bring / (v.money + 0.01)));
    const int p5 = std::min(10, RoundInt(10 - pos / 10.0));
    return 100 - p1 - p2 - p3 - p4 - p5;
}

// Linear between 20 and 80: k = 50 gives the mean of wA and wB.
double BlendChance(int k, double wA, double wB) {
    if (k <= 10) return wB - 0.05;
    if (k <= 20) return wB;
    if (k >= 80) return wA;
    const double t = (k - 20) / 60.0;
    return wA * t + wB * (1 - t);
}

void LevelToDecision(const TBetView& v, int level, bool capped, TDecision& d) {
    const int mr = MinRaiseBlinds(v);
    struct Step {
        int level, size, cap;
    };
    static constexpr Step kRaises[] = {{5, 10, 20}, {4, 4, 8}, {3, 2, 4}, {2, 1, 2}};
    if (level >= 6) {
        d.action = kDecideAllIn;
        return;
    }
    // Tries sizes downwards until one is affordable. When capped, a minimum raise of 5 blinds
    // rules out the steps capped at 4 and 2, so level 3 can only call.
    for (const Step& r : kRaises) {
        const int size = std::max(mr, r.size);
        if ((!capped || mr <= r.cap) && level >= r.level && CanAfford(v, std::int64_t(v.bb) * size)) {
            d.action = kDecideRaise;
            d.unit = kUnitBlinds;
            d.amount = size;
            return;
        }
    }
    if (level >= 1 && CanAfford(v, 0))
        d.action = kDecideCall;
    else if (v.setSum == v.poteinsatz)
        d.action = kDecideCall;
    else
        d.action = kDecideFold;
}

}  // namespace hlc
