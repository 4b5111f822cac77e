// The session dialogs on the real dialogs: the set-up dialog's player list with the
// leader's slot rules, its countdown state, leaving during the countdown, and the connect
// dialog's two states with the exception hook.
#include <gtest/gtest.h>

#include "app/dialog_globals.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "net/netz_session.h"
#include "net_fixture.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "tests/app/shell_fixture.h"

namespace hlc {
namespace {

using namespace nettest;

// Runs the session dialogs on a started shell with one transport installed as the network service.
// A test sets slots or choosers, calls a dialog function such as netplayerlist or ShowCountdown,
// and reads back captions, visibility and enabled flags. Changes to the data reach the rows only
// through that call. Raw peers share the application's sockets with the host, so pumping one hub
// moves both ends. The start-up command comes first because it builds the dialogs that the
// choosers belong to.
struct Session {
    ShellFixture shell;
    TNetz n{shell.app->sockets};
    // Held by pointer so that it is installed after the start-up command; declared after the
    // transport, so that it is removed before the transport is destroyed.
    std::unique_ptr<ScopedService<NetService>> place;
    Session() {
        shell.command(-1, -1);
        place = std::make_unique<ScopedService<NetService>>(n);
        n.gamePort = 0;
        n.ownName = "Hans";
        choose(elNetzSpielerzahl, 7);  // 8 players
    }
    THLCApplication& app() { return *shell.app; }
    TcpHub& hub() { return shell.app->sockets; }
    const THLCElement& el(int e) { return app().elem(diNetzwerkspiel, e); }
    std::string row(int s) { return app().ReadCaption(diNetzwerkspiel, elNetzSitzName[s]); }
    void choose(int e, int line) { app().SetTopIndex(diNetzwerkspiel, e, line); }
    // A joined peer that keeps every record the host sends it.
    RawPeer& join(const std::string& name) {
        // Each peer is held by pointer, so the reference returned stays valid when the list grows.
        peers.push_back(std::make_unique<RawPeer>(hub(), n.listenPort()));
        RawPeer& p = *peers.back();
        // The host speaks first with one record of 124 bytes. The join request follows it, and the
        // second record shows that the host has dealt with the request.
        EXPECT_TRUE(pumpUntil(hub(), [&] { return p.in.size() >= 124; }));
        p.send(joinRequest(0, false, name));
        EXPECT_TRUE(pumpUntil(hub(), [&] { return p.records().size() >= 2; }));
        return p;
    }
    std::vector<std::unique_ptr<RawPeer>> peers;
};

TEST(NetzSession, HostListAndTheStartButton) {
    Session s;
    createsession(false);
    ASSERT_TRUE(s.n.isHost);
    EXPECT_EQ(s.app().dlg(diNetzwerkspiel).visible, 1);
    // After the name, \x7F marks a player who is not ready and ~ one who is.
    EXPECT_EQ(s.row(1), "Host: Hans \x7F");
    EXPECT_EQ(s.el(elNetzSitzName[1]).x, 25);
    EXPECT_EQ(s.el(elNetzSitzArt[1]).visible, 0);
    EXPECT_EQ(s.el(elNetzSitzMarke[1]).visible, 0);
    // only the host: the start stays disabled, ready or not
    EXPECT_EQ(s.el(elNetzStarten).visible, 1);
    EXPECT_EQ(s.el(elNetzStarten).enabled, 0);
    s.app().SetBoolean(diNetzwerkspiel, elNetzBereit, true);
    // Setting the check box changes only the element; the row and the start button follow when the
    // list is built.
    netplayerlist(false, true);
    EXPECT_EQ(s.row(1), "Host: Hans ~");
    EXPECT_EQ(s.el(elNetzStarten).enabled, 0);

    // a client who is not ready holds the start back; his row has a kick button
    s.join("Eva");
    netplayerlist(false, true);
    EXPECT_EQ(s.row(2), "Client: Eva \x7F");
    EXPECT_EQ(s.el(elNetzSitzMarke[2]).visible, 1);
    EXPECT_EQ(s.el(elNetzStarten).enabled, 0);
    // Stands in for the client's ready message, and is the last condition the start button waits
    // for.
    s.n.slots[2].ready = 1;
    netplayerlist(false, true);
    EXPECT_EQ(s.el(elNetzStarten).enabled, 1);
    // a computer row shows both choosers and no name
    s.choose(elNetzSitzArt[3], 2);
    netplayerlist(false, true);
    EXPECT_EQ(s.n.slots[3].state, slComputer);
    EXPECT_EQ(s.el(elNetzSitzStaerke[3]).visible, 1);
    EXPECT_EQ(s.el(elNetzSitzName[3]).visible, 0);
    EXPECT_EQ(s.el(elNetzSitzArt[4]).visible, 1);
    // A free row keeps its seat chooser but has no strength to choose.
    EXPECT_EQ(s.el(elNetzSitzStaerke[4]).visible, 0);
    EXPECT_EQ(s.el(elNetzSitzArt[3]).enabled, 1);
    EXPECT_EQ(s.el(elNetzSpielerzahl).enabled, 1);
    // the refilled money chooser
    EXPECT_EQ(s.el(elNetzStartgeld).Stringscount, 3);
}

TEST(NetzSession, FewerPlayersKickAClientBeyondThem) {
    Session s;
    createsession(false);
    // The computer takes slot 2 first, so Eva gets slot 3, beyond the two players chosen later.
    s.choose(elNetzSitzArt[2], 2);
    netplayerlist(false, true);
    ASSERT_EQ(s.n.slots[2].state, slComputer);
    RawPeer& eva = s.join("Eva");
    ASSERT_EQ(s.n.slots[3].state, slClient);
    s.choose(elNetzSpielerzahl, 1);  // 2 players
    netplayerlist(false, true);
    // The slot is closed at once, before the peer has received anything; the computer within the
    // count stays.
    EXPECT_EQ(s.n.slots[3].state, slClosed);
    EXPECT_EQ(s.n.slots[2].state, slComputer);
    // The kick record goes through the sockets and needs pumping. Its index is the slot number, 3.
    ASSERT_TRUE(pumpUntil(s.hub(), [&] {
        for (const TNetzMsg& m : eva.records())
            if (m.kind == nkInfoPush && m.sub == kSubKick && m.index == 3) return true;
        return false;
    }));
    for (int k = 3; k <= 8; ++k) EXPECT_EQ(s.el(elNetzSitzArt[k]).visible, 0) << k;
}

TEST(NetzSession, NonLeaderFollowsTheSlots) {
    Session s;
    TNetz& n = s.n;
    // The state is written directly, without a connection, as the list reads only these fields.
    n.isClient = true;
    n.sessionPhase = 1;
    n.ownSlot = 2;
    n.slots[1].state = slHost;
    n.slots[1].name = "Hans";
    n.slots[1].ready = 1;
    n.slots[2].state = slClient;
    n.slots[2].name = "Eva";
    n.slots[3].state = slComputer;
    n.slots[4].state = slFree;
    n.slots[5].state = slClosed;
    s.choose(elNetzSitzArt[3], 1);
    s.choose(elNetzSitzArt[4], 2);
    netplayerlist(false, false);
    EXPECT_EQ(s.row(1), "Host: Hans ~");
    EXPECT_EQ(s.row(2), "Client: Eva \x7F");
    EXPECT_EQ(panel::choice(diNetzwerkspiel, elNetzSitzArt[3]), 2);
    EXPECT_EQ(panel::choice(diNetzwerkspiel, elNetzSitzArt[4]), 1);
    EXPECT_EQ(n.slots[4].state, slFree);
    EXPECT_EQ(s.el(elNetzSitzArt[5]).visible, 0);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(s.el(elNetzSitzMarke[k]).visible, 0) << k;
        EXPECT_EQ(s.el(elNetzSitzArt[k]).enabled, 0) << k;
    }
    EXPECT_EQ(s.el(elNetzLimit).enabled, 0);
    EXPECT_EQ(s.el(elNetzStarten).visible, 0);
}

TEST(NetzSession, CountdownStateOfTheDialog) {
    Session s;
    createsession(false);
    s.app().kcDIndex = diNetzwerkspiel;
    // Points at the check box, which the countdown is about to disable.
    s.app().kcEIndex = elNetzBereit;
    ShowCountdown(3);
    EXPECT_EQ(s.app().ReadCaption(diNetzwerkspiel, elNetzInfo), "Spiel startet in 3 sek.");
    EXPECT_EQ(s.el(elNetzInfo).visible, 1);
    EXPECT_EQ(s.el(elNetzBereit).enabled, 0);
    EXPECT_EQ(s.el(elNetzIpZeigen).enabled, 0);
    EXPECT_EQ(s.el(elNetzName).enabled, 0);
    EXPECT_EQ(s.el(elNetzGeschlecht + 1).enabled, 0);
    EXPECT_EQ(s.el(elNetzStarten).visible, 0);
    // The leader may still cancel while the seconds run, although the start button is gone.
    EXPECT_EQ(s.el(elNetzAbbruch).enabled, 1);
    // The index must not stay on an element that can no longer be used.
    EXPECT_NE(s.app().kcEIndex, elNetzBereit);
    // A negative number ends the countdown and brings the controls back.
    ShowCountdown(-1);
    EXPECT_EQ(s.el(elNetzInfo).visible, 0);
    EXPECT_EQ(s.el(elNetzBereit).enabled, 1);
    EXPECT_EQ(s.el(elNetzName).enabled, 1);
    EXPECT_EQ(s.el(elNetzStarten).visible, 1);
    // a copy that does not lead cannot leave while it counts
    s.n.isHost = false;
    s.n.isClient = true;
    ShowCountdown(2);
    EXPECT_EQ(s.el(elNetzAbbruch).enabled, 0);
}

TEST(NetzSession, LeavingDuringTheCountdown) {
    Session s;
    createsession(false);
    RawPeer& eva = s.join("Eva");
    ASSERT_TRUE(s.n.countdown_start(3000));
    // During the countdown the leader's request to leave only stops it, so the answer is false and
    // the session stays open.
    EXPECT_FALSE(s.n.askleavegame());
    EXPECT_FALSE(s.n.countdownRunning);
    EXPECT_TRUE(pumpUntil(s.hub(), [&] {
        for (const TNetzMsg& m : eva.records())
            if (m.kind == nkStatusPush && m.sub == kSubGameStart && m.index == 1) return true;
        return false;
    }));
    EXPECT_TRUE(s.n.isHost);
    // a copy that does not lead waits for the end
    TcpHub hub;
    TNetz client(hub);
    client.isClient = true;
    client.countdownRunning = true;
    // The same answer for a different reason: a client cannot stop the countdown, which keeps
    // running.
    EXPECT_FALSE(client.askleavegame());
    EXPECT_TRUE(client.countdownRunning);
}

TEST(NetzSession, ConnectDialogDropsErrorsOnlyWhileBusy) {
    Session s;
    THLCApplication& a = s.app();
    const int d = diNetzwerkspielTeilnehmen;
    // The host field is still empty, so the dialog announces a search and not a single host.
    connectdialogbusy(false);
    // While this flag is set an exception is written to errors.txt but does not close the program.
    EXPECT_TRUE(a.edrop);
    EXPECT_TRUE(s.n.connectBusy);
    EXPECT_EQ(a.ReadCaption(d, elTeilnehmenStatus), "Netzwerk durchsuchen..");
    EXPECT_EQ(a.elem(d, elTeilnehmenHost).enabled, 0);
    EXPECT_EQ(a.elem(d, elTeilnehmenVerbinden).enabled, 0);
    EXPECT_EQ(a.elem(d, elTeilnehmenStatus).enabled, 0);
    EXPECT_EQ(a.elem(d, 2).enabled, 1);  // "Zurück"
    // an error during the attempt is written down and closes nothing
    a.sException("Fehler beim Verbinden");
    EXPECT_FALSE(a.closing());
    const auto errors = ReadTextFile(s.shell.folder / "errors.txt");
    ASSERT_TRUE(errors);
    EXPECT_NE(errors->find("Fehler beim Verbinden"), std::string::npos);

    a.SetCaption(d, elTeilnehmenHost, "spielrechner");
    connectdialogbusy(false);
    EXPECT_EQ(a.ReadCaption(d, elTeilnehmenStatus), "Verbindung herstellen mit spielrechner..");
    connectdialogready("");
    EXPECT_FALSE(a.edrop);
    EXPECT_FALSE(s.n.connectBusy);
    EXPECT_EQ(a.elem(d, elTeilnehmenHost).enabled, 1);
    // An empty text brings back the standing hint; any other text is shown as it is.
    EXPECT_EQ(a.ReadCaption(d, elTeilnehmenStatus), W("Feld leer lassen, um das Netzwerk zu durchsuchen."));
    connectdialogready("Keine Antwort.");
    EXPECT_EQ(a.ReadCaption(d, elTeilnehmenStatus), "Keine Antwort.");
    // afterwards an error closes the program as any other
    a.sException("danach");
    EXPECT_TRUE(a.closing());
}

TEST(NetzSession, SeatMarksOfTheBarrierAndTheTurn) {
    Session s;
    // Time moves only when the test says so, which makes the progress mark below an exact value.
    FakeClock clock;
    TNetz& n = s.n;
    TGameStateData& g = cg->gs;
    EXPECT_EQ(n.netseatmark(2), "");  // no network game
    n.isHost = true;
    n.ownSlot = 1;
    const std::uint8_t states[] = {slHost, slClient, slComputer, slClient};
    for (int k = 1; k <= 4; ++k) {
        n.slots[k].state = states[k - 1];
        g.sitz[k].Status = 1;
    }
    anzspieler = cg->SeatCount = 4;
    g.HandsPlayed = 1;
    g.bet.BigBlind = 0;
    // Seat 2 has reported and seat 4 has not. With own slot 1 the seat and slot numbers are the
    // same.
    n.reportedSync[2] = 1;
    n.reportedSync[4] = 0;
    // The first three flags decide whether the barrier is worth showing: waiting for the next hand
    // shows it, a result list alone does not, unless the game is over. Own seat and computers show
    // nothing. A big blind of 1000000, more than the player can have, gives the out text, or the
    // out sign once the seat is empty.
    struct Case {
        const char* what;
        bool barrier, waitsForNext, resultShown, over, beta;
        int seat, bigBlind, status;
        std::string mark;
    };
    const Case cases[] = {
        {"ready", true, true, false, false, false, 2, 0, 1, "~"},
        {"not ready", true, true, false, false, false, 4, 0, 1, "\x7F"},
        {"debug suffix", true, true, false, false, true, 4, 0, 1, "\x7F (0)"},
        {"own seat", true, true, false, false, false, 1, 0, 1, ""},
        {"computer", true, true, false, false, false, 3, 0, 1, ""},
        {"out", true, true, false, false, false, 2, 1000000, 1, "Ausgeschieden"},
        {"out, seat empty", true, true, false, false, false, 2, 1000000, 0, "\x84"},
        {"result shown", true, false, true, false, false, 2, 0, 1, ""},
        {"result shown, game over", true, false, true, true, false, 2, 0, 1, "~"},
    };
    for (const Case& k : cases) {
        n.transferRunning = k.barrier;
        nexthandwait = k.waitsForNext;
        s.app().dlg(diSpielliste).visible = k.resultShown;
        // State 5 is a finished game and 4 a finished hand.
        g.StepState = k.over ? 5 : 4;
        s.app().beta = k.beta;
        g.bet.BigBlind = k.bigBlind;
        g.sitz[k.seat].Status = static_cast<std::uint8_t>(k.status);
        EXPECT_EQ(n.netseatmark(k.seat), k.mark) << k.what;
        // Puts the seat back in play, since the row with an empty seat would otherwise affect the
        // next one.
        g.sitz[k.seat].Status = 1;
    }
    nexthandwait = false;
    s.app().beta = false;
    s.app().dlg(diSpielliste).visible = 0;
    g.bet.BigBlind = 0;
    g.StepState = 4;

    // the turn: the acting human's progress while his timer runs, else the waiting sign
    n.transferRunning = true;  // a barrier without a reason to show it
    g.akspi = 2;
    g.DecisionPhase = 2;
    g.StepCounter = 3;
    n.timerRunning = true;
    n.timerAuto = false;
    n.timerStart = clock.now();
    // With 2500 of 10000 milliseconds gone, the second byte of the progress mark is 175.
    n.timerLength = 10000;
    clock.advance(2500);
    EXPECT_EQ(n.netseatmark(2), std::string("\xE1") + char(175));
    // Seat 4 is a human too, but only the acting seat gets a mark.
    EXPECT_EQ(n.netseatmark(4), "");
    n.timerRunning = false;
    EXPECT_EQ(n.netseatmark(2), "\x7F");
    // Without a decision pending the acting seat has nothing to wait for, so even the waiting sign
    // goes.
    g.DecisionPhase = 0;
    EXPECT_EQ(n.netseatmark(2), "");
    g.DecisionPhase = 2;
    g.akspi = 3;
    // Seat 3 is the computer, which gets no mark on its turn, though the phase is the same as
    // before.
    EXPECT_EQ(n.netseatmark(3), "");
    // seat 1 only while its own timer runs
    g.akspi = 1;
    n.timerRunning = true;
    EXPECT_EQ(n.netseatmark(1), "");
    // A running timer is not enough for the own seat; this flag must be set as well.
    n.timerAuto = true;
    EXPECT_EQ(n.netseatmark(1), std::string("\xE1") + char(175));
    // The test set the host flag by hand without opening a session, so it clears it before the
    // transport is destroyed.
    n.isHost = false;
}

TEST(NetzSession, OwnVoiceFromTheChooser) {
    Session s;
    s.choose(elNetzGeschlecht, 1);
    setownvoice();
    EXPECT_EQ(cg->gs.Voices[1], 1);
    s.choose(elNetzGeschlecht, 2);
    setownvoice();
    EXPECT_EQ(cg->gs.Voices[1], 4);
}

}  // namespace
}  // namespace hlc
