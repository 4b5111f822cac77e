// The computer players: the object behind the engine's ComputerPlayerService, the
// human's aggression measure and each seat's playing strength.
#pragma once

#include "engine/services_ai.h"

namespace hlc {

class TComputerPlayer : public ComputerPlayerService {
public:
    // After the pot of a hand is known: the human's forcing history and AGGRESSION.
    // A network game, running or lost, leaves both alone.
    void UpdateAggression() override;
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
