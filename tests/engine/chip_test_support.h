// Test helpers over the real chip model: a place's money in chips, and letting every
// queued chip move land.
#pragma once

#include <gtest/gtest.h>

#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "platform/ticks.h"

namespace hlc {

// A fresh game with four seats in the hand and an empty chip table at scale 1; the caller
// initialises the places.
inline void FourSeatChipTable() {
    CreateGameState();
    offlineEngineHost().reset();
    animhandler = tAnimationHandler();
    anzspieler = 4;
    cg->SeatCount = 4;
    for (int s = 1; s <= 4; ++s) cg->gs.sitz[s].Status = kSeatInHand;
    envparam.tableScale = 1.0f;
    envparam.moveSpeed = 10;
    ClearTable();
}

// Replaces a place's money chips by the amount, as a buy-in would spread it.
inline void SetPlaceMoney(int place, int amount) {
    for (int t = 0; t <= 4; ++t) ChipPlaces[place].stacks[t].count = 0;
    int rest = amount;
    for (int t = 0; t <= 4; ++t)
        for (int k = 0; k < 15 && rest >= ChipValue(t); ++k, rest -= ChipValue(t)) AddChips(place, t, 1, -1);
    while (rest > 0)
        for (int t = 4; t >= 0; --t)
            if (rest >= ChipValue(t)) {
                AddChips(place, t, 1, -1);
                rest -= ChipValue(t);
            }
}

// Frames of the chip animation until every queued move has landed; each frame counts as
// 300 ms whatever the tick source says.
inline void SettleChips() {
    // Tests that leave the environment at its zero defaults still see chips fly.
    const std::int32_t speed = envparam.moveSpeed;
    if (envparam.moveSpeed <= 0) envparam.moveSpeed = 10;
    for (int i = 0; i < animhandler.activeFlights; ++i)
        if (animhandler.flights[i].speed <= 0) animhandler.flights[i].speed = 15;
    struct Restore {
        std::int32_t v;
        ~Restore() { envparam.moveSpeed = v; }
    } restore{speed};
    for (int frame = 0; frame < 100000; ++frame) {
        if (animhandler.PumpChipMoves() && animhandler.queued == 0 && animhandler.activeFlights == 0) return;
        animhandler.lastFrameTick = GetTickCount() - 300;
        animhandler.AnimateChips();
    }
    ADD_FAILURE() << "chips never came to rest";
}

// One chip in the air between the pot and the bank, so the table is not idle.
inline void HoldChipsInFlight() {
    AddChips(kPlacePot, 0, 1, -1);
    ChipMove(kPlacePot, kPlaceBank, 1, selSINGLE, true, 1);
    animhandler.PumpChipMoves();
}

}  // namespace hlc
