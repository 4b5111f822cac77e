// The lobby's requests on the real shell: modal frame passes of the main window, the
// progress box with its text, and the transport's own name in binary mode.
#include <gtest/gtest.h>

#include "app/dialog_globals.h"
#include "engine/panel_access.h"
#include "framework/paint_layout.h"
#include "net/lobby_shell.h"
#include "net/netz_place.h"
#include "platform/cp1252.h"
#include "tests/app/dialog_renderer.h"
#include "tests/app/shell_fixture.h"
#include "tests/net/lobby_standin.h"

namespace hlc {
namespace {

TEST(LobbyShell, RequestsRunInModalPassesWithTheProgressBox) {
    ShellFixture shell(false);
    PlaceNetz(*shell.app);
    shell.app->FormCreate();
    shell.command(-1, -1);  // the start-up builds the dialogs
    ASSERT_NE(diInternetInfo, 0);
    nettest::LobbyStandIn s;
    ASSERT_TRUE(s.start());
    THTTPServer lobby;
    LobbyShellGlue(*shell.app, lobby);
    // what each pass saw
    int passes = 0, modal = 0, boxShown = 0;
    std::string boxText;
    auto pass = lobby.glue.modalPass;
    lobby.glue.modalPass = [&] {
        pass();
        ++passes;
        modal += shell.app->modalpass ? 0 : 1;  // restored after each pass
        if (panel::dialog(diInternetInfo)->visible) {
            ++boxShown;
            boxText = shell.app->GetCaption(diInternetInfo, 2);
        }
    };
    lobby.base = s.base();
    lobby.state = 4;
    std::string reply;
    ASSERT_TRUE(lobby.request(s.base() + "?ACTION=GET_STATE", 5, reply, 1, "Verbinden mit Server.."));
    EXPECT_EQ(reply, "OK");
    EXPECT_GT(passes, 0);
    EXPECT_EQ(modal, passes);
    EXPECT_EQ(boxShown, passes);
    EXPECT_EQ(boxText, "Verbinden mit Server..");
    EXPECT_FALSE(panel::dialog(diInternetInfo)->visible);

    // binary mode sends the transport's own name
    Netz1()->ownName = "Fritz";
    lobby.serverType = kLobbyBinaryServer;
    lobby.slots[1].binaryPort = s.binaryPort();
    ASSERT_TRUE(lobby.request("127.0.0.1?ACTION=GET_STATE", 5, reply, 1, ""));
    EXPECT_EQ(s.hits().back().sender, "Fritz");
}

// The lobby dialog is on top and drawn only while it is the active one: a request's
// progress box over it gives it back when it closes.
TEST(LobbyShell, TheLobbyDialogStaysActiveAndDrawnAfterAProgressBox) {
    ShellFixture shell(false);
    PlaceNetz(*shell.app);
    shell.app->FormCreate();
    shell.command(-1, -1);
    ASSERT_NE(diInternetspiel, 0);
    nettest::LobbyStandIn s;
    ASSERT_TRUE(s.start());
    THTTPServer lobby;
    LobbyShellGlue(*shell.app, lobby);
    lobby.base = s.base();
    lobby.state = 5;
    shell.app->ShowDialog(diInternetspiel);
    ASSERT_TRUE(shell.app->dlg(diInternetspiel).ontop);
    std::string reply;
    ASSERT_TRUE(lobby.request(s.base() + "?ACTION=GET_STATE", 5, reply, 1, "Spiele auslesen.."));
    EXPECT_FALSE(panel::dialog(diInternetInfo)->visible);
    EXPECT_EQ(shell.app->active, diInternetspiel);
    EXPECT_NE(dialogPass(shell.app->dlg(diInternetspiel), shell.app->active == diInternetspiel), 0);
}

TEST(LobbyShell, TheProgressBoxAsARequestShowsIt) {
    DialogRenderer r(1024, 768, AspectClass::k4x3);
    if (!r.ok()) GTEST_SKIP() << "no display or no built pictures";
    nettest::LobbyStandIn s;
    ASSERT_TRUE(s.start());
    THTTPServer lobby;
    LobbyShellGlue(*r.app, lobby);
    Shot shot;
    std::string shown;
    int passes = 0;
    lobby.glue.modalPass = [&] {
        if (passes++ > 0) return;
        shown = r.app->GetCaption(diInternetInfo, 2);
        shot = r.paintOnly(diInternetInfo);
    };
    lobby.base = s.base();
    std::string reply;
    ASSERT_TRUE(lobby.request(s.base() + "?ACTION=GET_STATE", 5, reply, 1, W("Räume auslesen..")));
    ASSERT_FALSE(shot.px.empty());
    EXPECT_EQ(shown, W("Räume auslesen.."));
    r.save(shot, "lobby_progress");
    const THLCDialog& dl = r.app->dlg(diInternetInfo);
    expectDialogDrawn(r, shot, dl, "lobby_progress");
    const THLCElement& text = dl.el(2);
    EXPECT_GT(shot.ink(r.px(dl.x + text.x), r.py(dl.y + text.y), r.px(dl.x + text.x + 300),
                       r.py(dl.y + text.y + 30)),
              20);
}

}  // namespace
}  // namespace hlc
