// The computer player's turn: the betting decision (the pre-flop rules or the nearest
// stored case, then the final corrections), the remark on a big bet, and the hand-in
// through the choice menu.
#pragma once

#include <cstdint>

#include "engine/services_ai.h"
#include "players/decision.h"

namespace hlc {

// What DecideAction reads of the game state beyond the deciders' view.
struct TActionView {
    TBetView bet;
    int maxRaise = 1000000;
    int startMoney = 1000;
    int blindInterval = 100000;  // hands; 100000 = never
    int handsPlayed = 0;
    bool splitLimit = false;
    bool mayRaise = true;
    bool mayAllIn = true;
    bool othersAllIn = false;  // every other seat still in the hand is all-in
};

TActionView ReadActionView(int seat);

// Where DecideAction takes its pieces from: the game's own deciders and case base;
// tests script them.
class TDecisionSources {
public:
    virtual ~TDecisionSources() = default;
    virtual void preflop(int seat, TDecision& d);
    // Builds the seat's situation case (and its last EV and chance in the seat record).
    virtual void situation(int seat, TSituationCase& c);
    // The action of the nearest stored case; without a case base the rules decide.
    virtual std::int16_t nearestCase(const TSituationCase& c);
    virtual void rules(int seat, TDecision& d);
};

// Fills the decision for seat 1..8 from the game state.
void DecideAction(int seat, TDecision& d);
// The same on a given view and sources.
void DecideActionOn(const TActionView& v, TDecisionSources& src, TDecision& d);

// The remark before the hand-in, by the talk level of the amount to call.
struct TTalk {
    int level = 0;  // 0, 2, 5, 8 or 10 (24 turns it to 8 - level)
    int code = 0;   // 22..25, 0 for none
};
enum class TTurnKind { Raise, Call, Fold, AllIn };
TTurnKind ClassifyDecision(const TDecision& d);
// The first remark rule that applies; Random is drawn only for the raise-or-call rule.
TTalk ChooseTalk(const TActionView& v, TTurnKind kind);

// The choice-menu input of a decision: the code of button 1..4 and the amount.
struct TMenuChoice {
    int button = 2;
    std::int32_t amount = 0;
};
// A raise is cut to what the seat can put in and to 32,767 chips; one that then falls
// below the minimum raise and is not all the seat's chips, or that the seat may not
// make, becomes a call, so the engine never refuses the input.
TMenuChoice MenuChoiceFor(const TDecision& d, const TActionView& v);

}  // namespace hlc
