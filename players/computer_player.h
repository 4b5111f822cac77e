// The computer players: the object behind the engine's ComputerPlayerService (the turn,
// the remarks, the human's aggression measure) and each seat's playing strength.
#pragma once

#include <functional>

#include "engine/services_ai.h"
#include "players/decision.h"

namespace hlc {

class TComputerPlayer : public ComputerPlayerService {
public:
    // After the pot of a hand is known: the human's forcing history and AGGRESSION.
    // A network game, running or lost, leaves both alone.
    void UpdateAggression() override;
    // Decides for the seat akspi, may comment, and hands the action in as a menu choice;
    // drops the decision when the game moved on while it was counted.
    void ComputerPlayerTurn() override;
    // The single main-pot winner and the hardest-hit loser react.
    bool HandEndReactions() override;
    // The gate of every remark: moods 1-3 and 11-13, one phrase of 22-25, 39, 40 per
    // hand; nothing for a connected human's seat.
    bool PlayerRemark(int code, int seat, int intensity) override;

    // Where the turn takes its decision from; empty: DecideAction.
    std::function<void(int seat, TDecision&)> decide;
};

// The chance offset 0..18 that strong computer players add against an aggressive human.
int AggressionSlack();
// The seat's playing strength: 1 beginner, 2 normal, 3 professional; seat 1 is always 3.
int PlayerStrength(int seat);

// The one computer-player object, installed as the engine's service while it exists.
void CreateComputerPlayer();
void FreeComputerPlayer();
TComputerPlayer* computerPlayerObject();

}  // namespace hlc
