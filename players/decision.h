// What the computer players' deciders read of a betting situation, and the pieces the
// pre-flop rules, the rules after the flop and the case base share.
#pragma once

#include <cstdint>

namespace hlc {

// A computer player's decision.
constexpr std::uint8_t kDecideRaise = 0;
constexpr std::uint8_t kDecideCall = 1;  // 2 is a call as well
constexpr std::uint8_t kDecideFold = 3;
constexpr std::uint8_t kDecideAllIn = 4;
constexpr std::uint8_t kUnitBlinds = 1;
constexpr std::uint8_t kUnitChips = 3;

struct TDecision {
    std::uint8_t action = kDecideCall;
    std::uint8_t unit = 0;
    std::int32_t amount = 0;  // for a raise only
};

// The game state as one deciding seat sees it.
struct TBetView {
    int seat = 1;
    int inHand = 0;      // seats still in the hand
    int seated = 0;      // occupied seats
    int seatCount = 2;   // seats at the table
    int actions = 0;     // actions taken in this betting round
    int round = 1;       // betting round 1 pre-flop, 3 flop, 5 turn, 7 river
    int setSum = 0;      // the seat's chips in this hand
    int poteinsatz = 0;  // the bet to match
    int bring = 0;       // A_BRING = poteinsatz - setSum
    int money = 0;       // PlaceMoney of the seat
    int bb = 1;
    int rminimum = 1;
    int pot = 0;
    int handRaises = 0;   // raises in this hand
    bool allInSeen = false;
    int allInCount = 0;
    bool smallBlind = false;  // the seat posted the small blind in this hand
    int raisers = 0;     // CountRaisers(seat)
    int raisersAll = 0;  // CountRaisers(0)
    int otherRaises = 0;  // raise counts in this hand of the other seats in the hand
    int strength = 2;     // PlayerStrength
    int slack = 0;        // AggressionSlack
};

// Reads the view of the seat from the game state.
TBetView ReadBetView(int seat);

// The seat can put in the amount to call plus extra.
inline bool CanAfford(const TBetView& v, std::int64_t extra) { return v.bring + extra <= v.money; }

// The minimum raise in big blinds, rounded up.
int MinRaiseBlinds(const TBetView& v);

// The caution value k: 100 minus the five capped penalties of raisers, pot, stake,
// stake against money and position pos (percent of the seats that acted).
int CautionValue(const TBetView& v, int pos);
// The chance blended from wA (against the seats in the hand) and wB (against all
// seated) by the caution k.
double BlendChance(int k, double wA, double wB);

// Turns a play level 0..6 into the decision: all-in, raises of 10, 4, 2 and 1 big
// blinds (at least the minimum raise, each only when affordable and, with capped set,
// only when the minimum raise is at most 20, 8, 4 and 2 big blinds), call, check, fold.
void LevelToDecision(const TBetView& v, int level, bool capped, TDecision& d);

}  // namespace hlc
