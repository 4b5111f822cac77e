// The host change on the real shell: the replacement host's set-up dialog is rebuilt, and a
// copy whose reconnect fails leaves the game for the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "engine/panel_access.h"
#include "engine/services_shell.h"
#include "host_change_fixture.h"
#include "net/netz_place.h"
#include "platform/cp1252.h"
#include "tests/app/shell_fixture.h"

namespace hlc {
namespace {

using namespace nettest;

// The shell with its network places; netz1 reports its boxes here too.
struct PlacedShell {
    ShellFixture shell{false};
    TNetz* n = nullptr;
    std::vector<std::string> boxes;
    PlacedShell() {
        PlaceNetz(*shell.app);
        shell.app->FormCreate();
        shell.command(-1, -1);
        n = Netz1();
        if (!n) return;
        auto box = n->glue.messageBox;
        n->glue.messageBox = [this, box](const std::string& text, const std::string& title) {
            boxes.push_back(text);
            box(text, title);
        };
        // 8 players: the leader's list keeps every slot
        shell.app->SetTopIndex(diNetzwerkspiel, elNetzSpielerzahl, 7);
    }
    TcpHub& hub() { return shell.app->sockets; }
    std::string row(int s) { return shell.app->ReadCaption(diNetzwerkspiel, elNetzSitzName[s]); }
};

TEST(HostChangeShell, TheReplacementHostRebuildsTheSetUpList) {
    PlacedShell p;
    ASSERT_NE(p.n, nullptr);
    Table t({"Anna", "Bert"}, 1, &p.hub(), p.n, 0);
    TNetz& a = *p.n;
    TNetz& b = t.at(1);
    ASSERT_EQ(a.ownSlot, 2);
    EXPECT_EQ(p.row(1), "Host: Hans \x7F");
    EXPECT_EQ(p.row(2), "Client: Anna \x7F");
    t.hostGoes(false);
    ASSERT_TRUE(pumpUntil(p.hub(), [&] { return hasLog(a, "create ERSATZHOST erfolgreich"); }));
    EXPECT_TRUE(panel::visible(diNetzwerkspiel));
    EXPECT_EQ(p.row(1), "");
    EXPECT_EQ(p.row(2), "Host: Anna \x7F");
    EXPECT_EQ(p.row(3), "");
    t.clock.advance(1000);
    t.tick(a);
    EXPECT_FALSE(a.waitRunning);
    t.clock.advance(2000);
    t.tick(b);
    ASSERT_TRUE(pumpUntil(p.hub(), [&] { return countLog(b, "c_read JOINRESP") == 2; }));
    b.send_playerinfo(0, b.ownSlot);  // as his glue does once he is in
    ASSERT_TRUE(pumpUntil(p.hub(), [&] { return p.row(3) == "Client: Bert \x7F"; }));
    EXPECT_TRUE(p.boxes.empty());
    // Bert hears Anna's rules: she is the host, he the designated one
    ASSERT_TRUE(pumpUntil(p.hub(), [&] { return b.slots[3].nextHost == 1; }));
    EXPECT_EQ(b.slots[2].state, slHost);
}

TEST(HostChangeShell, AFailedReconnectEndsTheGameForTheMainMenu) {
    PlacedShell p;
    ASSERT_NE(p.n, nullptr);
    Table t({"Anna", "Bert"}, 2, &p.hub(), p.n, 1);
    TNetz& b = *p.n;
    spielstatus = 1;
    t.playerGoes(0);  // Anna's program ends with the host's: nobody listens
    t.hostGoes(false);
    ASSERT_TRUE(pumpUntil(p.hub(), [&] { return b.reconnect_phase() == 2; }));
    t.clock.advance(3000);
    // the boxes return at once: the program is closing
    p.shell.app->state = 3;
    t.tick(b);
    ASSERT_TRUE(pumpUntil(p.hub(), [&] { return hasLog(b, "client to ERSATZ connecten fehlgeschlagen"); }));
    p.shell.app->state = 2;
    ASSERT_FALSE(p.boxes.empty());
    EXPECT_EQ(p.boxes.front(), "Fehler: Verbindung zum Host verloren.");
    EXPECT_FALSE(b.isClient || b.isHost);
    EXPECT_EQ(spielstatus, 0);
    EXPECT_TRUE(panel::visible(diHauptmenue));
}

}  // namespace
}  // namespace hlc
