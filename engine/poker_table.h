// The poker share of the game state: seat records, rules block, betting block, flow block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/checked_array.h"
#include "platform/fixed_string.h"

namespace hlc {

// Menu codes of the betting actions.
constexpr int kCodeFold = 43;
constexpr int kCodeCheck = 42;
constexpr int kCodeCall = 99;
constexpr int kCodeRaise = 100;
constexpr int kCodeAllIn = 101;

// TSitz.Status
constexpr std::uint8_t kSeatEmpty = 0;
constexpr std::uint8_t kSeatInHand = 1;
constexpr std::uint8_t kSeatWaiting = 2;
constexpr std::uint8_t kSeatFolded = 3;

// TSitz.LastAction
constexpr std::uint8_t kActNone = 0;
constexpr std::uint8_t kActCalled = 1;
constexpr std::uint8_t kActAllIn = 2;
constexpr std::uint8_t kActChecked = 3;
constexpr std::uint8_t kActRaised = 4;
constexpr std::uint8_t kActBet = 5;
constexpr std::uint8_t kActFolded = 7;
constexpr std::uint8_t kActShowdown = 8;
constexpr std::uint8_t kActWinsUncontested = 9;
constexpr std::uint8_t kActShows = 10;
constexpr std::uint8_t kActToAct = 11;

#pragma pack(push, 1)

// One poker seat (520 bytes).
struct TSitz {
    std::uint8_t Status;
    std::uint8_t ShowdownStatus;
    std::uint8_t LastAction;
    std::uint8_t pad0;
    std::int32_t SetSum;      // put in during the whole hand, blinds included
    std::int32_t LastAmount;  // amount of the last call, bet, raise or all-in input
    std::uint8_t SmallBlindPosted;
    std::uint8_t BigBlindPosted;
    TShortString<150> ActionWord;
    TShortString<150> StatusLine;
    TShortString<150> PreviousLine;
    std::uint8_t pad1;
    float WordFade;
    std::int32_t Total;  // chips in front of the seat plus SetSum
    std::uint8_t MayRaise;
    std::uint8_t MayCall;
    std::uint8_t MayAllIn;
    std::uint8_t pad2;
    std::int32_t Raises;
    std::uint8_t AllIn;
    std::uint8_t Winner;
    std::uint8_t Busted;
    std::uint8_t pad3;
    std::int32_t PotOrder;
    std::int32_t AmountWon;
    std::int32_t Place;
    std::uint8_t HandValues[7];  // hole cards first, then the board: 1 if in the best five
    std::uint8_t pad4;
    float LastEV;     // the last expected value of calling (chips)
    float WinChance;  // the last combined chance, x 2.55
    std::int32_t BustHand;
};
static_assert(sizeof(TSitz) == 520);
static_assert(offsetof(TSitz, SetSum) == 4);
static_assert(offsetof(TSitz, LastAmount) == 8);
static_assert(offsetof(TSitz, SmallBlindPosted) == 12);
static_assert(offsetof(TSitz, ActionWord) == 14);
static_assert(offsetof(TSitz, StatusLine) == 165);
static_assert(offsetof(TSitz, PreviousLine) == 316);
static_assert(offsetof(TSitz, WordFade) == 468);
static_assert(offsetof(TSitz, Total) == 472);
static_assert(offsetof(TSitz, MayRaise) == 476);
static_assert(offsetof(TSitz, Raises) == 480);
static_assert(offsetof(TSitz, AllIn) == 484);
static_assert(offsetof(TSitz, PotOrder) == 488);
static_assert(offsetof(TSitz, AmountWon) == 492);
static_assert(offsetof(TSitz, Place) == 496);
static_assert(offsetof(TSitz, HandValues) == 500);
static_assert(offsetof(TSitz, LastEV) == 508);
static_assert(offsetof(TSitz, WinChance) == 512);
static_assert(offsetof(TSitz, BustHand) == 516);

// The poker table block (520 bytes): reserved bytes, then the rules block.
struct TPokerRules {
    std::uint8_t reserved0[448];
    std::int32_t Direction;  // 1 steps to the next higher seat
    std::int32_t reserved1;
    std::int32_t TableChoice;  // 1 the euro-cent coin table
    std::int32_t FirstDealer;  // 1 drawn at random, n > 1 seat n - 1
    std::int32_t StartMoney;
    std::int32_t StartBlind;
    std::int32_t BlindInterval;  // 100000 = never
    std::uint8_t PotLimit;
    std::uint8_t SplitLimit;  // neither: No Limit
    std::uint8_t reserved2[6];
    std::int32_t Tempo;          // 1 normal, 2 and 3 faster
    std::int32_t HandNameStyle;  // 2 short, 3 long
    std::uint8_t CoinDisplay;
    std::uint8_t German;
    std::uint8_t pad0[2];
    std::int32_t TurnTime;
    std::uint8_t Round;          // 1 pre-flop betting .. 7 river betting
    std::uint8_t BettingActive;  // 1 betting, 0 dealing, 2 after the buy-in
    std::uint8_t BetMade;
    std::uint8_t pad1;
    std::int32_t FirstActor;
    std::int32_t SmallBlindSeat;
    std::int32_t BigBlindSeat;
    std::int32_t DealerSeat;
};
static_assert(sizeof(TPokerRules) == 520);
static_assert(offsetof(TPokerRules, Direction) == 448);
static_assert(offsetof(TPokerRules, TableChoice) == 456);
static_assert(offsetof(TPokerRules, FirstDealer) == 460);
static_assert(offsetof(TPokerRules, StartMoney) == 464);
static_assert(offsetof(TPokerRules, StartBlind) == 468);
static_assert(offsetof(TPokerRules, BlindInterval) == 472);
static_assert(offsetof(TPokerRules, PotLimit) == 476);
static_assert(offsetof(TPokerRules, SplitLimit) == 477);
static_assert(offsetof(TPokerRules, Tempo) == 484);
static_assert(offsetof(TPokerRules, HandNameStyle) == 488);
static_assert(offsetof(TPokerRules, CoinDisplay) == 492);
static_assert(offsetof(TPokerRules, German) == 493);
static_assert(offsetof(TPokerRules, TurnTime) == 496);
static_assert(offsetof(TPokerRules, Round) == 500);
static_assert(offsetof(TPokerRules, BettingActive) == 501);
static_assert(offsetof(TPokerRules, BetMade) == 502);
static_assert(offsetof(TPokerRules, FirstActor) == 504);
static_assert(offsetof(TPokerRules, SmallBlindSeat) == 508);
static_assert(offsetof(TPokerRules, BigBlindSeat) == 512);
static_assert(offsetof(TPokerRules, DealerSeat) == 516);

// The betting block (192 bytes), directly after seat 8.
struct TBetting {
    std::int32_t LimitBet;
    std::int32_t MaxRaise;
    std::int32_t SmallBet;
    std::int32_t BigBet;
    std::int32_t rminimum;  // minimum raise
    std::int32_t RaiseBy;
    std::int32_t Pot;
    std::int32_t poteinsatz;  // what every seat must have put in this hand
    std::int32_t BigBlind;
    std::int32_t HandRaises;
    std::int32_t RoundRaises;
    std::uint8_t AllInSeen;
    std::uint8_t pad0[3];
    float ChipAngle;  // degrees 0..360
    std::uint8_t RemarkMade;
    std::uint8_t HandEndRemark;
    std::uint8_t pad1[2];
    std::int32_t reserved[2];
    std::int32_t AGGRESSION;
    TArray<std::int32_t, 0, 30> AggressionHistory;
};
static_assert(sizeof(TBetting) == 192);
static_assert(offsetof(TBetting, rminimum) == 16);
static_assert(offsetof(TBetting, Pot) == 24);
static_assert(offsetof(TBetting, poteinsatz) == 28);
static_assert(offsetof(TBetting, BigBlind) == 32);
static_assert(offsetof(TBetting, RoundRaises) == 40);
static_assert(offsetof(TBetting, AllInSeen) == 44);
static_assert(offsetof(TBetting, ChipAngle) == 48);
static_assert(offsetof(TBetting, RemarkMade) == 52);
static_assert(offsetof(TBetting, HandEndRemark) == 53);
static_assert(offsetof(TBetting, AGGRESSION) == 64);
static_assert(offsetof(TBetting, AggressionHistory) == 68);

#pragma pack(pop)

// Reports every occupied seat whose poteinsatz - SetSum lies outside 0..15000 and a
// minimum raise of 0 or less through the message box; changes nothing.
void CheckBetConsistency();

}  // namespace hlc
