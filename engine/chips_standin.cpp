// STAND-IN for the chip model until it lands (see chips_standin.h).
#include "engine/chips_standin.h"

#include <array>

namespace hlc {

TAnimationHandlerStandIn animhandler;

namespace {
std::array<int, 11> money{};
std::array<std::vector<int>, 11> markers;
bool valid(int p) { return p >= 1 && p <= 10; }
}  // namespace

int PlaceMoney(int place) { return valid(place) ? money[place] : 0; }
void SetPlaceMoney(int place, int amount) {
    if (valid(place)) money[place] = amount;
}
std::vector<int>& PlaceMarkers(int place) { return markers.at(valid(place) ? place : 0); }

bool ChipMove(int from, int to, int, int, bool, int amount) {
    if (!valid(from) || !valid(to) || (amount <= 0 && amount != -111)) return false;
    animhandler.queue.push_back({from, to, amount});
    return true;
}

bool TAnimationHandlerStandIn::PumpChipMoves() {
    // every marker leaves before any lands, as the flights of one pump do
    std::vector<std::pair<int, int>> landing;
    while (!queue.empty()) {
        const Move m = queue.back();
        queue.pop_back();
        if (m.amount == -111) {
            if (markers[m.from].empty()) continue;
            landing.push_back({m.to, markers[m.from].back()});
            markers[m.from].pop_back();
        } else {
            if (m.from != 9) money[m.from] -= m.amount;
            money[m.to] += m.amount;
        }
    }
    for (auto [to, kind] : landing) markers[to].push_back(kind);
    return idle;
}

void InitPlace(int place, bool keep, int) {
    if (!valid(place)) return;
    money[place] = 0;
    markers[place].clear();
    if (place == 9 && !keep) markers[9] = {0, 2, 1};
}

void ClearTable() {
    animhandler.queue.clear();
    money.fill(0);
    for (auto& m : markers) m.clear();
}

}  // namespace hlc

// The seat query waits for PlaceMoney of the chip model; it moves there with it.
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"

namespace hlc {

bool SeatBusted(int seat) {
    const bool started = cg->gs.HandSteps > 1 || cg->gs.HandsPlayed > 0;
    const bool broke = PlaceMoney(seat) < cg->gs.bet.BigBlind || (IsNetworkGame() && netz1().seat_lost(seat, false));
    return started && broke;
}

}  // namespace hlc
