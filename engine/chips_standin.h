// STAND-IN until the chip model and the chip-move animation handler land: the money of
// each place and its button markers, moved at once. It carries the names the game flow
// calls (PlaceMoney, ChipMove, InitPlace, ClearTable, animhandler); delete this file and
// chips_standin.cpp when engine/chips.h and engine/chip_animation.h arrive, and point
// the includes of game_flow.cpp and seats_blinds.cpp at them.
#pragma once

#include <vector>

namespace hlc {

int PlaceMoney(int place);
bool ChipMove(int from, int to, int divisor, int mode, bool single, int amount);
void InitPlace(int place, bool keep, int lastType);
void ClearTable();

// Marker kinds lying at a place, bottom first (0 dealer, 1 big blind, 2 small blind).
std::vector<int>& PlaceMarkers(int place);
// Sets a place's money (tests and the buy-in).
void SetPlaceMoney(int place, int amount);

// Queues moves and, like the real handler, works the queue last in first out; a
// marker move takes the place's top marker. PumpChipMoves lands everything at once.
struct TAnimationHandlerStandIn {
    struct Move { int from, to, amount; };
    void Reset() { queue.clear(); }
    bool PumpChipMoves();
    std::vector<Move> queue;
    bool idle = true;  // tests hold the table busy with it
};
extern TAnimationHandlerStandIn animhandler;

}  // namespace hlc
