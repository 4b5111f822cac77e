// The per-frame driver: hand-back of finished moves, the game tick, picking and its key.
#include <gtest/gtest.h>

#include "app/shell_ids.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/selfplay_table.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "platform/keymap.h"
#include "platform/ticks.h"
#include "table/mouse_pick.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// GameTick asks the speech queue once per tick: the count of ticks.
struct TickCounter : SoundService {
    int ticks = 0;
    std::uint8_t PumpSpeech(int seat) override {
        if (seat == 0) ++ticks;
        return 0;
    }
};

struct DriverFixture : ShellFixture {
    TickCounter counter;
    ScopedService<SoundService> guard{counter};
    int speedBefore = envparam.moveSpeed;
    DriverFixture() {
        SetPokerStepHandler([] {});
        cardtable().clearMoveQueue();
        for (int i = 1; i <= 5; ++i) spieler[kDeckStack].cards[i].card.value = static_cast<std::uint8_t>(i);
        spieler[kDeckStack].count = 5;
        spieler[kBoardStack].count = 0;
        // a card that has started lands within one pass
        app->info.fps = 60;
        envparam.moveSpeed = 1000;
        // a local human is to pick a card: the pick runs (on a window without GL it finds
        // nothing); not seat 1, whose turn makes every game tick ask for a new pick
        cg->gs.akspi = 3;
        cg->gs.bl.AllowCardInput = 1;
        aStatus = asEingabe;
    }
    ~DriverFixture() {
        SetPokerStepHandler({});
        envparam.moveSpeed = speedBefore;
        cardtable().clearMoveQueue();
        spielstatus = 0;
        aStatus = asNone;
        pickedcard = 0;
        spieler[kDeckStack].count = 0;
        spieler[kBoardStack].count = 0;
    }
};

}  // namespace

TEST(ShellDriver, FinishedMovesWaitWhileACardFlies) {
    DriverFixture s;
    amove(kDeckStack, 5, kBoardStack, 1, 3, 0);  // the marker is (11, 3); the later cards wait
    s.app->main(false);                          // the first lands, nothing is handed back yet
    ASSERT_TRUE(cardtable().movesPending());
    for (int i = 0; i < 5 && cardtable().movesPending(); ++i) {
        s.app->main(false);
        EXPECT_EQ(cg->gs.RemovalStack, kDeckStack) << "handed back while a move was pending";
    }
    EXPECT_FALSE(cardtable().movesPending());
    s.app->main(false);
    EXPECT_EQ(cg->gs.RemovalStack, 0) << "the marked move was not handed back";
}

TEST(ShellDriver, TicksByPassKind) {
    struct Case {
        int status;
        bool modal, fastsim;
        int ticks;
    };
    for (const Case& c : {Case{1, false, false, 1}, Case{1, true, false, 0}, Case{1, false, true, 100},
                          Case{1, true, true, 0}, Case{0, false, false, 0}, Case{2, false, false, 1}}) {
        DriverFixture s;
        spielstatus = c.status;
        s.app->fastsim = c.fastsim;
        amove(kDeckStack, 5, kBoardStack, 1, 1, 0);
        s.app->main(c.modal);
        EXPECT_EQ(s.counter.ticks, c.ticks) << c.status << c.modal << c.fastsim;
        // every kind of pass animates: the card has landed
        EXPECT_EQ(spieler[kBoardStack].count, 1);
        EXPECT_FALSE(s.app->modalpass);
    }
}

TEST(ShellDriver, TheTitleScreenNeitherPicksNorCountsFrames) {
    DriverFixture s;
    s.fake->cursor = {300, 200};
    s.app->main(false);
    EXPECT_EQ(cg->MouseCode, 0);
    EXPECT_EQ(cg->FrameCount, 0);
    spielstatus = 1;
    s.app->main(false);
    EXPECT_EQ(cg->MouseCode, Tglapp::MouseKey(300, 200));
    EXPECT_EQ(cg->FrameCount, 1);
}

TEST(ShellDriver, AStillMouseAtLowFrameRatesIsNotPickedAgain) {
    DriverFixture s;
    spielstatus = 1;
    s.app->info.fps = 30;
    s.fake->cursor = {300, 200};
    s.app->main(false);
    pickedcard = 7;  // a pick left from before
    s.app->main(false);
    EXPECT_EQ(pickedcard, 7) << "a still mouse was picked again";
    s.key('A');  // a key forces the next pick
    s.app->main(false);
    EXPECT_EQ(pickedcard, 0);
    pickedcard = 7;
    s.fake->cursor = {302, 200};
    s.app->main(false);
    EXPECT_EQ(pickedcard, 0) << "a moved mouse was not picked";
    // at 50 fps the mouse is picked every second pass, moved or not
    s.app->info.fps = 50;
    cg->FrameCount = 1;
    pickedcard = 7;
    s.app->main(false);
    EXPECT_EQ(pickedcard, 7);
    s.app->main(false);
    EXPECT_EQ(pickedcard, 0);
}

TEST(ShellDriver, KeyboardFocusInTheInfoPanelStandsInForTheMouse) {
    DriverFixture s;
    spielstatus = 1;
    diIPanel = s.dialog("#ipanel");
    for (int i = 1; i <= 26; ++i) elSeatFade[i] = s.app->CreateObject(ekButton, 10, "x", 10 * i);
    spieler[kBoardStack].count = 3;
    s.app->kcon = true;
    s.app->kcDIndex = diIPanel;
    struct Case {
        int focus;  // index into elSeatFade
        int pick, drawStack, drawIndex;
    };
    for (const Case& c : {Case{3, 3, 0, 0}, Case{20, 20, 0, 0}, Case{21, 0, kDeckStack, 5}, Case{22, 0, 0, 0},
                          Case{24, 0, kBoardStack, 2}}) {
        s.app->kcEIndex = elSeatFade[c.focus];
        s.key(kVkTab);  // the key that moved the focus
        cg->FrameCount = 0;
        s.app->main(false);
        EXPECT_EQ(pickedcard, c.pick) << c.focus;
        EXPECT_EQ(drawpickStack, c.drawStack) << c.focus;
        EXPECT_EQ(drawpickIndex, c.drawIndex) << c.focus;
    }
    diIPanel = 0;
    elSeatFade = {};
}

TEST(ShellDriver, TheMouseKeyKeepsPointsApart) {
    // x div 2 + 64 (y div 2) gave these pairs one key
    struct Case {
        int x1, y1, x2, y2;
    };
    for (const Case& c : {Case{128, 0, 0, 2}, Case{200, 10, 72, 12}, Case{1278, 0, 0, 38}})
        EXPECT_NE(Tglapp::MouseKey(c.x1, c.y1), Tglapp::MouseKey(c.x2, c.y2));
    EXPECT_EQ(Tglapp::MouseKey(300, 200), Tglapp::MouseKey(301, 201));  // under 2 pixels
}

TEST(ShellDriver, PickIntervalAndEffectMode) {
    for (auto [fps, d] : {std::pair{120.0, 4}, {105.0, 3}, {66.0, 3}, {65.0, 2}, {46.0, 2}, {45.0, 1}, {0.0, 1}})
        EXPECT_EQ(Tglapp::PickInterval(fps), d) << fps;
    EXPECT_EQ(Tglapp::EffectMode(true, true), 4);
    EXPECT_EQ(Tglapp::EffectMode(true, false), 3);
    EXPECT_EQ(Tglapp::EffectMode(false, true), 2);
    EXPECT_EQ(Tglapp::EffectMode(false, false), 0);
}

TEST(ShellDriver, AHandRunsToItsEndThroughTheShellsPasses) {
    ShellFixture s;
    // scripted random seats on the shell's card table, its cards flown by the shell's passes
    TSelfPlayConfig config;
    config.seats = 4;
    config.seed = 7;
    config.table = &cardtable();
    TSelfPlayTable table(config);
    s.app->info.fps = 60;
    FakeClock clock;
    setEngineHost(nullptr);  // the result boxes answer at once
    for (int hand = 1; hand <= 3; ++hand) {
        table.startHand();
        int frames = 0;
        while (cg->gs.StepState != 5 && frames < 20000) {
            clock.advance(17);
            s.app->main(false);
            ++frames;
        }
        ASSERT_EQ(cg->gs.StepState, 5) << "hand " << hand << " stuck at step " << int(cg->gs.StepCounter);
        long total = 0;
        for (int seat = 1; seat <= 4; ++seat) total += PlaceMoney(seat);
        EXPECT_EQ(total, 4 * config.startMoney) << "hand " << hand;
        EXPECT_EQ(PlaceMoney(kPlacePot), 0) << "hand " << hand;
    }
    EXPECT_TRUE(offlineEngineHost().errors.empty());
    for (const auto& box : offlineEngineHost().boxes) EXPECT_NE(box.text.rfind("ACHTUNG", 0), 0u) << box.text;
    spielstatus = 0;
    anzspieler = 0;
}
