// The betting decision of a computer seat and its turn: decide, comment, hand in.
#include "players/computer_turn.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/cards.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "players/case_base.h"
#include "players/computer_player.h"
#include "players/preflop_decision.h"
#include "players/rules_decision.h"

namespace hlc {

namespace {

// Carries a computer seat's turn from the game state to a menu input. A proposal comes first:
// before the flop from the preflop source, later from the nearest stored case or the rules. One
// TSituationCase travels along, so finalRules can weigh the proposal against the same chances and
// expectation. The result is then classified for the remark and turned into a button and an
// amount. ComputerPlayerTurn frames this with a mark of the game state, taken before deciding and
// compared afterwards.
constexpr int kPreflop = 1;
constexpr int kFlop = 3;
constexpr int kTurn = 5;
constexpr int kRiver = 7;
constexpr int kCaseMaxBlinds = 100;  // the case's all-in

// Post-flop raise factor by street, and its reduction by the raises of the hand.
constexpr double kStreetFactor[3] = {0.6, 0.75, 1.0};
// Indexed by the raises of the hand: the first two cost nothing, and seven or more cost 0.44.
constexpr double kRaiseReduction[8] = {0, 0, 0, 0.06, 0.12, 0.2, 0.32, 0.44};

// The raise bands: p0 at least a, or p0 at least b with p1 at least c; the chance of a
// raise, and the step 'base + Random(spread)'.
struct TRaiseBand {
    double a, b, c, chance;
    int base, spread;
};
// Ordered from strongest to weakest, because the search stops at the first band that fits.
constexpr TRaiseBand kRaiseBands[] = {
    {68, 62, 76, 0.7, 8, 21}, {63, 56, 72, 0.6, 4, 21}, {58, 50, 65, 0.52, 2, 21},
    {40, 32, 58, 0.46, 1, 13}, {28, 22, 50, 0.36, 1, 9},
};

// Fold-to-call thresholds after the flop: EV at least ev (in big blinds), p0 at least
// T + a, or p0 at least T + b with the c1 byte at least c.
struct TKeepBand {
    double ev;  // -1000: any EV
    int a, b, c;
};
// One fitting band is enough. The less chance a band asks for, the better the expectation it
// demands.
constexpr TKeepBand kKeepBands[] = {
    {-1000, 44, 36, 49}, {-10, 40, 32, 46}, {-4, 36, 30, 43}, {-2, 22, 18, 36}, {-1, 18, 15, 28}, {0, 11, 8, 25},
};

constexpr std::int32_t kMaxInputAmount = std::numeric_limits<std::int16_t>::max();

double percentOf(std::uint8_t byte) { return byte / 2.55; }

// Widened before multiplying, so a large number of blinds cannot overflow 32 bits.
std::int64_t raiseChips(const TDecision& d, int bb) {
    return d.unit == kUnitBlinds ? std::int64_t(d.amount) * bb : std::int64_t(d.amount);
}

// The money left after the action; all-in counts the seat's whole money.
std::int64_t moneyLeft(const TBetView& v, const TDecision& d) {
    switch (d.action) {
        case kDecideRaise: return std::int64_t(v.money) - v.bring - raiseChips(d, v.bb);
        case kDecideFold:
        case kDecideAllIn: return v.money;
        default: return std::int64_t(v.money) - v.bring;
    }
}

// A fold becomes a call only if CanAfford accepts the bare call; other actions pass unchanged.
void foldToCall(const TBetView& v, TDecision& d) {
    if (d.action == kDecideFold && CanAfford(v, 0)) d.action = kDecideCall;
}

bool isCall(const TDecision& d) { return d.action == kDecideCall || d.action == 2; }

// Applies the corrections in a fixed order, each seeing the action the previous one left. Needs c
// filled by the situation source.
void finalRules(const TActionView& a, const TSituationCase& c, TDecision& d) {
    const TBetView& v = a.bet;
    const double p0 = percentOf(c.c0), p1 = percentOf(c.c1);
    const int ev = c.ev;
    // no raising into seats that are all-in
    if (a.othersAllIn && d.action == kDecideRaise) d.action = kDecideCall;
    // The bar t rises by 3 per raiser and 1 per raise. With one raiser and one raise t is 0, so at
    // an EV of -2 big blinds a p0 of 22 percent keeps the hand, or 18 percent with a c1 byte of
    // 36. That byte is on the 0..255 scale, not a percentage.
    if (v.round != kPreflop) {
        // no folding of a hand that is strong against this many raisers
        const int t = 3 * v.raisers - 4 + v.handRaises;
        bool keep = false;
        for (const TKeepBand& k : kKeepBands)
            keep = keep || ((k.ev < -999 || ev >= k.ev * v.bb) && (p0 >= t + k.a || (p0 >= t + k.b && c.c1 >= k.c)));
        if (keep) foldToCall(v, d);
        // nor of a very strong one
        if (c.c0 / 255.0 * 100 >= 70 || c.c2 / 255.0 * 100 >= 60) foldToCall(v, d);
    }
    // the limits
    if (d.action == kDecideRaise && d.unit == kUnitBlinds) {
        // Blinds become chips here because maxRaise, compared below, is in chips.
        d.amount = static_cast<std::int32_t>(std::min<std::int64_t>(raiseChips(d, v.bb), std::numeric_limits<std::int32_t>::max()));
        d.unit = kUnitChips;
    }
    // A forbidden all-in becomes the largest raise if raising is open, otherwise a call.
    if (d.action == kDecideAllIn && !a.mayAllIn) {
        // seats that are all-in are called, never raised (as above)
        if (a.mayRaise && !a.othersAllIn) {
            d.action = kDecideRaise;
            d.unit = kUnitChips;
            d.amount = a.maxRaise;
        } else {
            d.action = kDecideCall;
        }
    }
    if (d.action == kDecideRaise) d.amount = std::min(d.amount, a.maxRaise);
    if (a.splitLimit && d.action == kDecideRaise && !a.mayRaise) d.action = kDecideCall;
    // a big stake with a weak expectation is given up
    if (ev <= v.bb && std::int64_t(c.BringSum) * v.bb + v.setSum >= a.startMoney / 4.0 && c.BringSum >= 3 &&
        (d.action == kDecideRaise || isCall(d)) && !(p0 > 48 && p1 > 68))
        d.action = kDecideFold;
    // a short stack goes all-in, more so just before the blinds rise
    const std::int64_t left = moneyLeft(v, d);
    // True in the last hand of an interval: with an interval of 10 and 9 hands played, 9 + 1
    // divides evenly.
    const bool blindsRise = a.blindInterval > 0 && (a.handsPlayed + 1) % a.blindInterval == 0;
    // Runs last, on the corrected action. With a big blind of 20, a call leaving 30 chips turns
    // into all-in only when the blinds are about to rise; one leaving 15 does so in either case.
    if (a.mayAllIn && left > 0 && (left < v.bb || (left < 2 * v.bb && blindsRise))) d.action = kDecideAllIn;
}

// The situation is built even though the proposal does not use it: the check below and finalRules
// read it. The better the EV, the lower the chance that saves a fold: at two big blinds 28 percent
// is enough.
void decidePreflop(const TActionView& a, TDecisionSources& src, TSituationCase& c, TDecision& d) {
    const TBetView& v = a.bet;
    src.preflop(v.seat, d);
    src.situation(v.seat, c);
    const double p0 = percentOf(c.c0);
    if (v.handRaises >= 1 &&
        ((c.ev >= 1 && p0 >= 48) || (c.ev >= v.bb && p0 >= 38) || (c.ev >= 2 * v.bb && p0 >= 28)))
        foldToCall(v, d);
}

// Works on one number n: -10 asks for the rules, -2 is fold, -1 call, 0 and up a raise in big
// blinds, 100 all-in. Random steps shift n before it is translated into an action.
void decideAfterFlop(const TActionView& a, TDecisionSources& src, TSituationCase& c, TDecision& d) {
    const TBetView& v = a.bet;
    src.situation(v.seat, c);
    kilog += "\n\rNr" + std::to_string(v.seat) + " - E:" + prozent(c.ev, 1000, 2) +
             ", Win:" + prozent(std::int64_t(c.c0) * 10, 1000, 2);
    int n = src.nearestCase(c);
    // a beginner plays the stored raises smaller
    if (v.strength == 1 && n > 1 && Random() < 0.8) n = n == kCaseMaxBlinds ? 4 + RandomInt(8) : RoundInt(n * 0.5);

    // The rules' decision skips the random adjustments and gets only the short-money check at the
    // end.
    if (n == kCaseRules) {
        src.rules(v.seat, d);
    } else {
        const double p0 = percentOf(c.c0), p1 = percentOf(c.c1);
        const int ev = c.ev;
        const int street = v.round == kFlop ? 0 : v.round == kTurn ? 1 : 2;
        // f scales the chance of raising beyond the stored action. On the turn with a big blind of
        // 20, an EV of 25 and three raises without split limit, it is 0.75 * 1.15 - 0.06 = 0.8025.
        // Below minus one big blind it starts at 0, so no extra raise follows.
        double f = ev >= -v.bb ? kStreetFactor[street] : 0;
        if (ev <= -v.bb)
            f *= 0.35;
        else if (ev <= (-v.bb) / 2)
            f *= 0.5;
        else if (ev < 0)
            f *= 0.6;
        else if (ev >= v.bb)
            f *= 1.15;
        // Comes on top of the factor above: an EV of -5 at a big blind of 20 gives 0.6 * 0.85 =
        // 0.51.
        if (ev < v.bb / 2) f *= 0.85;
        // The clamp keeps the index inside the table. f may drop below zero, which simply means no
        // raise.
        if (!a.splitLimit) f -= kRaiseReduction[std::clamp(v.handRaises, 0, 7)];

        for (const TRaiseBand& b : kRaiseBands) {
            if (!(p0 >= b.a || (p0 >= b.b && p1 >= b.c))) continue;
            if (Random() < b.chance * f) n += b.base + RandomInt(b.spread);
            // Leaves after the first fitting band even when its draw failed, so a strong hand gets
            // no second try in a weaker band.
            break;
        }

        double g = 1.0;
        if (v.round == kFlop) g *= 0.75;
        if (v.round == kRiver) g *= 1.25;
        // Only an existing raise is enlarged. Both limits are raw bytes: 43 is about 17 percent,
        // 53 about 21.
        if (c.c0 >= 43 && c.c1 >= 53 && n >= 1) {
            // Each test below draws anew with the same q. On the river with a big blind of 100 it
            // is 0.3 * 1.25 = 0.375.
            const double q = (v.bb > 200 ? 0.2 : 0.3) * g;
            if (Random() < q)
                n = 2 * n;
            else if (Random() < q)
                n += 1 + RandomInt(6);
            else if (Random() < q)
                n += RandomInt(5);
        }

        const int m = MinRaiseBlinds(v);
        // A seat that cannot afford the call goes all-in if it would at least call or its EV is
        // not negative.
        if (!CanAfford(v, 0) && (n >= -1 || ev >= 0)) n = kCaseMaxBlinds;
        if (v.strength == 1 && n >= 1 && Random() < 0.4) n = kCaseCall;

        // Lifts a raise to the legal minimum, so n = 0 means the minimum raise.
        const int blinds = std::max(m, n);
        if (n == kCaseMaxBlinds) {
            d.action = kDecideAllIn;
        } else if (n >= 0 && CanAfford(v, std::int64_t(v.bb) * blinds)) {
            d.action = kDecideRaise;
            d.unit = kUnitBlinds;
            d.amount = blinds;
        } else if (n == kCaseCall && CanAfford(v, 0)) {
            d.action = kDecideCall;
        } else if (v.setSum == v.poteinsatz) {
            // Nothing is left to pay, so a fold becomes a free check, expressed as a call.
            d.action = kDecideCall;
        } else {
            d.action = kDecideFold;
        }
    }
    // too little left to play on: everything goes in
    if (d.action != kDecideAllIn && moneyLeft(v, d) < v.bb) d.action = kDecideAllIn;
}

}  // namespace

TActionView ReadActionView(int s) {
    const TGameStateData& g = gs();
    TActionView a;
    a.bet = ReadBetView(s);
    a.maxRaise = g.bet.MaxRaise;
    a.startMoney = g.rules.StartMoney;
    a.blindInterval = g.rules.BlindInterval;
    a.handsPlayed = g.HandsPlayed;
    a.splitLimit = g.rules.SplitLimit != 0;
    a.mayRaise = seat(s).MayRaise != 0;
    a.mayAllIn = seat(s).MayAllIn != 0;
    a.othersAllIn = OthersAllIn(s);
    return a;
}

void TDecisionSources::preflop(int s, TDecision& d) { DecidePreflop(s, d); }

void TDecisionSources::situation(int s, TSituationCase& c) { clusterer().BuildSituationCase(s, c); }

std::int16_t TDecisionSources::nearestCase(const TSituationCase& c) {
    TClusterer* base = clustererObject();
    // An empty base, or another object installed as the service, also leads to the rules.
    if (!base || &clusterer() != base || base->count <= 0) return kCaseRules;
    return base->FindNearestCase(c);
}

void TDecisionSources::rules(int s, TDecision& d) { DecideByRules(s, d); }

void DecideActionOn(const TActionView& a, TDecisionSources& src, TDecision& d) {
    TSituationCase c{};
    if (a.bet.round == kPreflop)
        decidePreflop(a, src, c, d);
    else
        decideAfterFlop(a, src, c, d);
    finalRules(a, c, d);
}

void DecideAction(int s, TDecision& d) {
    TDecisionSources src;
    DecideActionOn(ReadActionView(s), src, d);
}

// Anything unrecognised ends as a call, including a raise without an amount or unit.
TTurnKind ClassifyDecision(const TDecision& d) {
    if (d.action == kDecideRaise && d.amount > 0 && d.unit != 0) return TTurnKind::Raise;
    if (d.action == kDecideFold) return TTurnKind::Fold;
    if (d.action == kDecideAllIn) return TTurnKind::AllIn;
    return TTurnKind::Call;
}

TTalk ChooseTalk(const TActionView& a, TTurnKind kind) {
    const TBetView& v = a.bet;
    struct Step {
        int blinds, divisor, level;
    };
    // Both limits must be met. With a big blind of 20 and 1000 start money, 170 to call passes 8
    // blinds but not 500, and 6 blinds but not 250; it reaches 4 blinds and 166, so level 5.
    static constexpr Step kLevels[] = {{8, 2, 10}, {6, 4, 8}, {4, 6, 5}, {3, 8, 2}};
    TTalk t;
    for (const Step& s : kLevels)
        if (v.bring >= s.blinds * v.bb && v.bring >= a.startMoney / s.divisor) {
            t.level = s.level;
            break;
        }
    const bool fold = kind == TTurnKind::Fold;
    if (fold && v.inHand == 2 && t.level > 0) {
        t.code = 22;
    } else if (fold && v.inHand > 2 && t.level > 0) {
        t.code = 23;
    } else if ((kind == TTurnKind::Raise || kind == TTurnKind::Call) && v.inHand > 2 && v.bring > v.bb &&
               t.level < 10 && Random() < 0.5) {
        // Inverts the level, so a small amount to call gives the stronger remark: 0 becomes 8, 5
        // becomes 3.
        t.level = 8 - t.level;
        t.code = 24;
    } else if (v.inHand >= 2 && t.level > 0) {
        t.code = 25;
    }
    return t;
}

TMenuChoice MenuChoiceFor(const TDecision& d, const TActionView& a) {
    const TBetView& v = a.bet;
    switch (ClassifyDecision(d)) {
        case TTurnKind::Fold: return {1, 0};
        case TTurnKind::AllIn: return {4, 1};
        case TTurnKind::Call: return {2, 0};
        case TTurnKind::Raise: break;
    }
    const std::int64_t room = std::int64_t(v.money) - v.bring;
    const std::int64_t raise = std::min({raiseChips(d, v.bb), room, std::int64_t(kMaxInputAmount)});
    // Compared after the cut: with 500 money, 100 to bring and a wish of 600, the raise is 400 and
    // counts as all chips, so it stands even below the minimum raise.
    const bool allChips = raise == room;
    if (raise <= 0 || !a.mayRaise || (raise < v.rminimum && !allChips)) return {2, 0};
    return {3, static_cast<std::int32_t>(raise)};
}

namespace {

// What must still hold for a decision to be handed in: the count's frame passes may
// have left, loaded or restarted the game meanwhile.
struct TTurnMark {
    int status, hands, handSteps, gameSteps, seat, phase, actions, menu, poteinsatz, setSum;
    bool operator==(const TTurnMark&) const = default;
};

TTurnMark markTurn() {
    const TGameStateData& g = gs();
    // The clamp keeps the seat index valid if akspi has left 1..8 by the second reading.
    const int s = std::clamp(g.akspi, 1, 8);
    return {spielstatus,   g.HandsPlayed,  g.HandSteps,          g.GameSteps,       g.akspi,
            g.DecisionPhase, g.SubCount,   g.bl.MenuKey,        g.bet.poteinsatz,  g.sitz[s].SetSum};
}

}  // namespace

void TComputerPlayer::ComputerPlayerTurn() {
    const int s = gs().akspi;
    if (s < 1 || s > 8) return;
    const TTurnMark mark = markTurn();
    TDecision d;
    if (decide)
        decide(s, d);
    else
        DecideAction(s, d);
    // Must precede the remark and the input, or a stale decision would act on a changed game.
    if (!(markTurn() == mark)) return;

    // Read afresh, so the remark and the limits use the state after the count.
    const TActionView a = ReadActionView(s);
    const TTalk talk = ChooseTalk(a, ClassifyDecision(d));
    if (talk.code != 0) PlayerRemark(talk.code, s, std::min(100, talk.level + 85));

    const TMenuChoice choice = MenuChoiceFor(d, a);
    PlayerInput(kInputMenu, choice.amount, gs().bl.MenuCodes[choice.button], nullptr, 0, false);
}

}  // namespace hlc
