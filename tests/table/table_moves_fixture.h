// A poker table with the table's service installed, a known deck and a fixed frame rate,
// for the move queue, dispatcher and flight tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "platform/random.h"
#include "platform/ticks.h"
#include "table/card_flight.h"
#include "table/move_queue.h"
#include "table/table_service.h"

namespace hlc {

// Records the effects the moves play.
struct RecordingSound : SoundService {
    struct Effect {
        int code, stack, index;
    };
    std::vector<Effect> effects;
    void PlayEffect(int code, int seat, int placement) override { effects.push_back({code, seat, placement}); }
};

// Records the elements shown at once.
struct RecordingDialogs : DialogService {
    std::vector<int> shownAtOnce;
    void SetVisibleAbsolute(int dialog, int element, bool flag) override {
        if (dialog == diIPanel && flag) shownAtOnce.push_back(element);
    }
};

class TableMoves : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        clearCardStacks();
        offlineEngineHost().reset();
        envparam = TEnvParam();
        envparam.moveSpeed = 22;
        envparam.animSpeed = 2;
        anzspieler = 8;
        cg->SeatCount = 8;
        for (int s = 1; s <= 8; ++s) cg->gs.sitz[s].Status = kSeatInHand;
        cg->gs.rules.Tempo = 3;
        for (int s = 1; s <= kStackCount; ++s) spieler[s].number = spieler2[s].number = s;
        RandSeed(5);
        table.clearMoveQueue();
        table.buildlayout(true);
        fillDeck();
        setheadlessfps(60);
        diIPanel = 40;
        for (int i = 0; i <= 26; ++i) elSeatFade[i] = 100 + i;
    }
    void TearDown() override {
        setheadlessfps(0);
        anzspieler = 0;
        diIPanel = 0;
        for (int i = 0; i <= 26; ++i) elSeatFade[i] = 0;
    }

    // The 52 cards, suit by suit, value 1 to 13 in each.
    void fillDeck() {
        TSpieler& deck = spieler[kDeckStack];
        deck.count = 0;
        for (int suit = 1; suit <= 4; ++suit)
            for (int v = 1; v <= 13; ++v) deck.cards[++deck.count].card = makecard(v, suit);
    }

    // Ticks until no move is pending (at most `limit` frames); the frames it took.
    int runFlights(int limit = 2000) {
        int frames = 0;
        while (movequeue.count > 0 && frames < limit) {
            animtick();
            ++frames;
        }
        return frames;
    }

    TTableService table;
    ScopedService<TableService> slot{table};
    RecordingSound sound;
    ScopedService<SoundService> soundSlot{sound};
    RecordingDialogs dialogs;
    ScopedService<DialogService> dialogSlot{dialogs};
    FakeClock clock;
};

}  // namespace hlc
