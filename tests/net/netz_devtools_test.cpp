// What the developer tools read of the transports: the log lines, a slot connection's
// addresses and the developer's second host on netz2.
#include <gtest/gtest.h>

#include <memory>

#include "app/dialog_globals.h"
#include "net/netz_place.h"
#include "net_fixture.h"
#include "tests/app/shell_fixture.h"

namespace hlc {
namespace {

using namespace nettest;

TEST(NetzDevTools, LogLinesAndTheAddressesOfASlot) {
    TcpHub hub;
    TNetz host(hub);
    host.gamePort = 0;
    host.add_log("eins");
    ASSERT_GE(host.log_count(), 1);
    // Lines are numbered from 0, so the newest one is at log_count() - 1; an index one past the
    // end or below 0 gives an empty string.
    EXPECT_EQ(host.log_line(host.log_count() - 1), "eins");
    EXPECT_EQ(host.log_line(host.log_count()), "");
    EXPECT_EQ(host.log_line(-1), "");

    NetService::TConnectionInfo info;
    // The old value shows that a failing call still clears localAddr instead of leaving a previous
    // address in it.
    info.localAddr = "alt";
    EXPECT_FALSE(host.connection_info(2, info));
    EXPECT_EQ(info.localAddr, "");
    EXPECT_FALSE(host.connection_info(9, info));

    ASSERT_TRUE(host.h_create(1, false));
    TNetz client(hub);
    client.ownName = "Gast";
    ASSERT_TRUE(client.c_create(host.listenPort(), "127.0.0.1", false));
    // The wait is on the host's slot, because connection_info is asked of the host and needs the
    // connection in its table.
    ASSERT_TRUE(pumpUntil(hub, [&] { return host.slots[2].state == slClient; }));
    ASSERT_TRUE(host.connection_info(2, info));
    EXPECT_EQ(info.localAddr, "127.0.0.1");
    EXPECT_EQ(info.remoteAddr, "127.0.0.1");
    EXPECT_EQ(info.remoteHost, "127.0.0.1");
    // The local host name depends on the machine, so it is only required not to be empty.
    EXPECT_FALSE(info.localHost.empty());
    client.c_close();
    host.h_close();
}

TEST(NetzDevTools, CreateHostStartsTheDeveloperHostOnNetz2) {
    ShellFixture shell(false);
    PlaceNetz(*shell.app);
    shell.app->FormCreate();
    shell.command(-1, -1);
    TNetz* n2 = Netz2();
    ASSERT_NE(n2, nullptr);
    // Port 0 lets the system choose a free port; it has to be set before the button starts the
    // host.
    n2->gamePort = 0;
    EXPECT_EQ(n2->listenPort(), 0);
    shell.command(diPanel4, elPanel4Button[1]);
    EXPECT_GT(n2->listenPort(), 0);
    EXPECT_TRUE(n2->isHost);
    EXPECT_FALSE(Netz1()->isHost);
    n2->h_close();
}

TEST(NetzDevTools, TheChatCommandShowsTheLogPanel) {
    ShellFixture shell(false);
    PlaceNetz(*shell.app);
    shell.app->FormCreate();
    shell.command(-1, -1);
    ASSERT_FALSE(shell.app->dlg(diPanel4).visible);
    // Calling an empty std::function throws, so the hook is asserted before it is used.
    ASSERT_TRUE(Netz1()->glue.showDevPanel);
    Netz1()->glue.showDevPanel();
    EXPECT_TRUE(shell.app->dlg(diPanel4).visible);
}

}  // namespace
}  // namespace hlc
