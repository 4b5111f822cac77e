// The transports at their places in the shell, on the application's sockets.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/dialog_globals.h"
#include "engine/services_shell.h"
#include "net/netz_place.h"
#include "net_fixture.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "tests/app/shell_fixture.h"

namespace hlc {
namespace {

// Checks that the two transports live exactly as long as the shell and reach its sockets, dialogs
// and settings. PlaceNetz alone makes no transport; FormCreate does, and destroying the shell
// takes both away again. In between, the application's message loop moves the network traffic. The
// other tests read the dialog elements a transport writes to and the port taken from the settings
// file.
TEST(NetzPlace, ShellMakesServesAndFreesBothTransports) {
    {
        ShellFixture shell(false);
        // Written before the transports are made, since the port 4444 is expected right after
        // FormCreate.
        ASSERT_TRUE(WriteWholeFile(shell.folder / "data/settings/registry.txt", std::string_view("GamePort=4444\r\n")));
        PlaceNetz(*shell.app);
        EXPECT_EQ(Netz1(), nullptr);
        shell.app->FormCreate();
        TNetz* n1 = Netz1();
        TNetz* n2 = Netz2();
        ASSERT_NE(n1, nullptr);
        ASSERT_NE(n2, nullptr);
        EXPECT_EQ(&netz1(), n1);
        EXPECT_EQ(n2->mainTransport, n1);
        EXPECT_EQ(n1->memo, n2->memo);
        EXPECT_TRUE(n2->developer);
        EXPECT_EQ(n1->gamePort, 4444);
        n2->add_log("x");
        EXPECT_EQ(n1->memo->lines().back(), ".virt> x");

        // the host listens on the application's sockets, served with the window's messages
        n1->gamePort = 0;
        // With port 0 the system picks a free one, so the peer has to ask listenPort for the real
        // number.
        ASSERT_TRUE(n1->h_create(1, false));
        nettest::RawPeer peer(shell.app->sockets, n1->listenPort());
        // Nothing arrives unless the messages are processed here. The loop ends at one whole
        // record of 124 bytes, or gives up after 2000 rounds of at least half a millisecond.
        for (int i = 0; i < 2000 && peer.in.size() < 124; ++i) {
            shell.app->processMessages();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_EQ(peer.in.size(), 124u);
        EXPECT_TRUE(nettest::hasLog(*n1, "h_c_connect."));
    }
    // The shell went out of scope above, and the global access must not keep pointers to freed
    // transports.
    EXPECT_EQ(Netz1(), nullptr);
    EXPECT_EQ(Netz2(), nullptr);
}

TEST(NetzPlace, CheckerLabelAndStatusLine) {
    ShellFixture shell(false);
    PlaceNetz(*shell.app);
    shell.app->FormCreate();
    shell.command(-1, -1);  // the start-up builds the dialogs
    TNetz& n = *Netz1();
    ASSERT_NE(elIPanelPruefer, 0);
    ASSERT_NE(elTeilnehmenStatus, 0);
    // Shown first, so that the hidden state below is the work of show_checker.
    shell.app->SetVisible(diIPanel, elIPanelPruefer, true);
    n.show_checker();
    EXPECT_EQ(shell.app->ReadCaption(diIPanel, elIPanelPruefer), "");
    EXPECT_EQ(shell.app->elem(diIPanel, elIPanelPruefer).visible, 0);
    n.show_error(101);
    EXPECT_EQ(shell.app->ReadCaption(diNetzwerkspielTeilnehmen, elTeilnehmenStatus),
              W("Es konnte keine Verbindung zu Host/IP hergestellt werden."));
}

TEST(NetzPlace, GamePortSetting) {
    TempFolder f;
    MakeDirs(f / "data/settings");
    // Anything but a whole number in the port range gives the default 1234: a missing entry, 0,
    // 70000 (above 65535) and 12x, which is not read as 12.
    const struct {
        const char* file;
        int port;
    } cases[] = {{"", 1234}, {"GamePort=4321\r\n", 4321}, {"GamePort=0\r\n", 1234}, {"GamePort=70000\r\n", 1234},
                 {"GamePort=12x\r\n", 1234}};
    for (const auto& k : cases) {
        ASSERT_TRUE(WriteWholeFile(f / "data/settings/registry.txt", std::string_view(k.file)));
        EXPECT_EQ(NetGamePort(f.path), k.port) << k.file;
    }
}

}  // namespace
}  // namespace hlc
