// The network event glue on the real shell: the local player's time-out, the countdown,
// the network error outside a game and the name check of the set-up dialog.
#include <gtest/gtest.h>

#include <string>

#include "app/dialog_globals.h"
#include "engine/game_panel.h"
#include "engine/panel_access.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "engine/services_shell.h"
#include "net/netz_events.h"
#include "net/netz_place.h"
#include "net_fixture.h"
#include "platform/ticks.h"
#include "tests/app/shell_fixture.h"

namespace hlc {
namespace {

using namespace nettest;

class NetzEvents : public ::testing::Test {
protected:
    void SetUp() override {
        PlaceNetz(*shell.app);
        shell.app->FormCreate();
        shell.command(-1, -1);  // the start-up builds the dialogs
        n = Netz1();
        ASSERT_NE(n, nullptr);
        n->gamePort = 0;
        n->ownName = "Hans";
        ASSERT_TRUE(n->h_create(1, false));
    }
    void TearDown() override {
        anzspieler = seatsBefore;
        spielstatus = 0;
        nexthandwait = false;
    }
    Tglapp& app() { return *shell.app; }
    // A raw client that has joined the host (slot 2); what it receives is kept.
    std::unique_ptr<RawPeer> joinPeer() {
        auto p = std::make_unique<RawPeer>(app().sockets, n->listenPort());
        EXPECT_TRUE(pumpUntil(app().sockets, [&] { return p->open && p->in.size() >= kNetzMsgSize; }));
        p->send(joinRequest(0, false, "Anna"));
        EXPECT_TRUE(pumpUntil(app().sockets, [&] { return n->slots[2].state == slClient; }));
        settle(app().sockets, 50);
        p->in.clear();
        return p;
    }
    static int count(const RawPeer& p, int kind, int sub) {
        int k = 0;
        for (const TNetzMsg& m : p.records()) k += m.kind == kind && m.sub == sub;
        return k;
    }
    std::string caption(int d, int e) { return app().ReadCaption(d, e); }
    // The result's continue caption: marker, progress byte, "   Weiter".
    static std::string progressCaption(int progress) {
        std::string s = "\xE1";
        s += static_cast<char>(progress);
        return s + "   Weiter";
    }
    const std::int32_t seatsBefore = anzspieler;
    ShellFixture shell{false};
    FakeClock clock{200000};
    TNetz* n = nullptr;
};

TEST_F(NetzEvents, TimeOutOnTheHandResultPressesItsContinueOnce) {
    cg->gs.rules.TurnTime = 2;
    cg->gs.akspi = 1;
    cg->gs.StepCounter = 99;  // the hand is over, its result shows
    anzspieler = cg->SeatCount = 3;
    for (int s = 1; s <= 3; ++s) cg->gs.sitz[s].Status = kSeatInHand;
    spielstatus = 2;
    app().CallDialog(diSpielergebnis);
    app().CallDialog(diSpielmenue);  // a dialog above it is hidden first
    n->timer_start(0);
    clock.advance(15100);
    // the tick walks the announcements up to the time-out
    for (int i = 0; i < 12 && panel::visible(diSpielergebnis); ++i) n->tick_pass(3 * i + 1);
    EXPECT_FALSE(panel::visible(diSpielergebnis));
    EXPECT_FALSE(panel::visible(diSpielmenue));
    EXPECT_TRUE(panel::visible(diSpielliste));
    EXPECT_EQ(spielstatus, 1);
    // the hand result's click starts the result table's own timer: its continue counts down
    ASSERT_TRUE(n->timerRunning);
    EXPECT_EQ(n->timerIndex, 1);
    EXPECT_EQ(caption(diSpielliste, kElStandButton), progressCaption(200));
    clock.advance(7500);
    n->tick_pass(30);
    EXPECT_TRUE(panel::visible(diSpielliste));  // not pressed again
    EXPECT_EQ(caption(diSpielliste, kElStandButton), progressCaption(150));
}

TEST_F(NetzEvents, TimeOutDuringARunningHandLeavesOtherDialogs) {
    spielstatus = 1;
    cg->gs.StepCounter = 3;
    app().CallDialog(diSpielmenue);
    const int active = app().active;
    const std::string before = caption(diSpielergebnis, 3);
    for (const char* v : {"100", "3", "0", "17"}) {
        netevent(neTimerText, v);
        EXPECT_EQ(app().active, active) << v;
        EXPECT_TRUE(panel::visible(diSpielmenue)) << v;
        EXPECT_EQ(caption(diSpielergebnis, 3), before) << v;
    }
    // a network message box on top is closed, and its wait ends
    app().SetCaption(app().diMsgBox, 1, "Netzwerkspiel");
    app().CallDialog(app().diMsgBox);
    app().dowait = true;
    netevent(neTimerText, "2");
    EXPECT_FALSE(panel::visible(app().diMsgBox));
    EXPECT_FALSE(app().dowait);
    EXPECT_FALSE(panel::visible(diSpielmenue));
    EXPECT_EQ(spielstatus, 1);
    // another box stays
    app().SetCaption(app().diMsgBox, 1, "Hinweis");
    app().CallDialog(app().diMsgBox);
    netevent(neTimerText, "2");
    EXPECT_TRUE(panel::visible(app().diMsgBox));
    app().HideDialog(app().diMsgBox);
}

TEST_F(NetzEvents, CountdownAndNetworkErrorOutsideAGame) {
    netevent(neCountdown, "5000");
    ASSERT_TRUE(n->countdownRunning);
    EXPECT_EQ(n->countdownLength, 5000);
    EXPECT_EQ(n->countdownStart, clock.now());
    clock.advance(1000);
    netevent(neCountdown, "8000");  // one runs: it keeps its own
    EXPECT_EQ(n->countdownLength, 5000);
    EXPECT_EQ(n->countdownStart, clock.now() - 1000);
    netevent(neCountdown, "1");
    EXPECT_FALSE(n->countdownRunning);

    spielstatus = 0;
    netevent(neNetError, "");
    EXPECT_FALSE(n->connectionLost);
    EXPECT_FALSE(panel::visible(diSpielliste));
    EXPECT_TRUE(n->isHost);
}

TEST_F(NetzEvents, NetworkErrorInAGameEndsItThroughTheResultTable) {
    auto peer = joinPeer();
    n->sessionPhase = 2;
    spielstatus = 1;
    // the boxes return at once: the program is closing
    app().state = 3;
    netevent(neNetError, "");
    app().state = 2;
    EXPECT_TRUE(n->connectionLost);
    EXPECT_EQ(n->slots[2].state, slDisconnect);
    EXPECT_EQ(caption(diSpielliste, kElStandButton), "Ende");
    // its click ended the game and left the session
    EXPECT_EQ(spielstatus, 0);
    EXPECT_FALSE(n->isHost);
    EXPECT_TRUE(panel::visible(diHauptmenue));
}

TEST_F(NetzEvents, AChangedNameInTheSetUpIsSentOnce) {
    auto peer = joinPeer();
    app().CallDialog(diNetzwerkspiel);
    app().SetCaption(diNetzwerkspiel, elNetzName, "Hans");
    app().kcon = true;
    app().kcDIndex = diNetzwerkspiel;
    app().kcEIndex = elNetzName;
    n->tick_pass(3);
    settle(app().sockets, 50);
    EXPECT_EQ(count(*peer, nkInfoPush, kSubPlayerInfo), 0);
    app().SetCaption(diNetzwerkspiel, elNetzName, "Hansi");
    for (int i = 1; i <= 3; ++i) n->tick_pass(3 * i);
    ASSERT_TRUE(pumpUntil(app().sockets, [&] { return count(*peer, nkInfoPush, kSubPlayerInfo) > 0; }));
    settle(app().sockets, 50);
    EXPECT_EQ(count(*peer, nkInfoPush, kSubPlayerInfo), 1);
    EXPECT_EQ(n->slots[1].name.str(), "Hansi");
    EXPECT_EQ(n->ownName.str(), "Hansi");
    // without the keyboard on the field the name is not read
    app().kcEIndex = elNetzBereit;
    app().SetCaption(diNetzwerkspiel, elNetzName, "Otto");
    n->tick_pass(3);
    EXPECT_EQ(n->slots[1].name.str(), "Hansi");
}

TEST_F(NetzEvents, GameStartSetsUpTheTableAndSendsTheStartOnce) {
    auto peer = joinPeer();
    panel::setChoice(diNetzwerkspiel, elNetzStartgeld, 2);
    panel::setChoice(diNetzwerkspiel, elNetzSpielerzahl, 2);  // 3 players, as the slots say
    n->slots[3].state = slComputer;
    n->slots[4].state = slClosed;
    app().CallDialog(diNetzwerkspiel);
    n->tl_push(2, 100);
    n->timerOff = n->gameEndDone = true;
    n->countdownRunning = true;
    netevent(neGameStart, "");
    EXPECT_EQ(spielstatus, 1);
    EXPECT_EQ(n->sessionPhase, 2);
    EXPECT_FALSE(panel::visible(diNetzwerkspiel));
    EXPECT_FALSE(n->countdownRunning || n->timerOff || n->gameEndDone || n->tl_any());
    EXPECT_EQ(anzspieler, 3);  // the slots before the first closed one
    EXPECT_EQ(cg->gs.rules.StartMoney, 200);
    EXPECT_EQ(n->slots[3].name.str(), "Computer 1");
    EXPECT_EQ(cg->gs.PlayerNames[3].str(), "Computer 1");
    ASSERT_TRUE(pumpUntil(app().sockets, [&] { return count(*peer, nkStatusPush, kSubGameStart) > 0; }));
    settle(app().sockets, 50);
    EXPECT_EQ(count(*peer, nkStatusPush, kSubGameStart), 1);
    for (const TNetzMsg& m : peer->records())
        if (m.kind == nkStatusPush && m.sub == kSubGameStart) {
            EXPECT_EQ(m.index, 0);
        }
}

}  // namespace
}  // namespace hlc
