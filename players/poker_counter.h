// The self-play counter pokc: the score of a series of games among computer players,
// the hand flow's per-round hook, and the rank weights of the win-probability count.
#pragma once

#include <cstdint>
#include <string>

#include "engine/services_ai.h"
#include "platform/checked_array.h"

namespace hlc {

class TPokerCounter : public PokerCounterService {
public:
    static constexpr std::int32_t kSeriesTarget = 2000;

    std::int32_t target = 0;    // matches after which a series ends
    std::int32_t rounds = 0;    // hands counted
    std::int32_t matches = 0;   // games counted
    TArray<std::int32_t, 0, 8> points{};  // per seat; 0 is never used
    std::int32_t seatCount = 0;  // anzspieler at the last NextMatch
    // [street 2 flop .. 4 river][card value code 1..13, the engine's order]
    TArray<TArray1<float, 13>, 2, 4> weights{};

    void Reset() override;
    bool TargetReached() override { return matches >= target; }
    void NextRound() override { ++rounds; }
    void NextMatch() override;
    void AddPoints(int seat, int n) override { points[seat] += n; }
    // "<m> Matches, <r> Runden" and a "Spieler i: p Punkte" line per seat.
    std::string MatchResultText() const;
    void ShowMatchResult() override;
    void CountRound(int round) override;
};

extern TPokerCounter* pokc;

// Made at start-up and reset at once; installed as the engine's counter while it exists.
void CreatePokerCounter();
void FreePokerCounter();

}  // namespace hlc
