// The lobby client on the real shell against the stand-in lobby server: the welcome in
// the name dialog, the room and game lists in the lobby dialog, its buttons, announcing a
// game, joining one through the connect dialog; and the lobby dialog's pictures.
#include <gtest/gtest.h>

#include "app/dialog_globals.h"
#include "engine/panel_access.h"
#include "net/lobby_shell.h"
#include "net/netz_place.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "tests/app/dialog_renderer.h"
#include "tests/app/shell_fixture.h"
#include "tests/net/lobby_standin.h"

namespace hlc {
namespace {

using nettest::LobbyStandIn;

std::vector<std::string> listLines(Tglapp& app) {
    std::vector<std::string> out;
    const THLCElement& list = app.elem(diInternetspiel, elInternetListe);
    for (int i = 1; i <= list.linecap + 1 && i <= 200; ++i) {
        const std::string l = app.GetLine(diInternetspiel, elInternetListe, i);
        if (l.empty()) break;
        out.push_back(l);
    }
    return out;
}

// One long walk through the states, in which each block starts from the state the one before left:
// welcome, rooms, room, own game, room, joining, room, rooms, not connected.
TEST(LobbyClientShell, FromTheWelcomeToAGameOnTheRealDialogs) {
    ShellFixture shell(false);
    PlaceNetz(*shell.app);
    PlaceLobby(*shell.app);
    // Both services are placed before FormCreate, which the test calls itself.
    shell.app->FormCreate();
    shell.command(-1, -1);
    ASSERT_NE(diInternetspiel, 0);
    LobbyStandIn s;
    ASSERT_TRUE(s.start());
    s.setPayload("GET_STATE2", "Fair spielen!");
    // A room is name, number, two more numbers, text and extra. The first number is the room's id,
    // so "Profis" is room 4, where the two games below are added. W turns the literal into the
    // code page that the dialogs use.
    s.setPayload("GET_ROOMLIST", W("Anfänger|3|0|0|Kleine Blinds#Profis|4|0|0|Hohe Blinds|No Limit"));
    s.setPayload("GET_SERVERLIST", s.httpServerEntry("Teststube", 0, 20));
    s.addGame(4, "10.9.9.9");
    s.addGame(4, "10.9.9.8");

    // the main server's address is a setting
    EXPECT_EQ(LobbyMainAddress(shell.app->workdir), "");
    // The setting has to be on disk before doMake, since the new client's mainBase is checked
    // against it right away.
    ASSERT_TRUE(WriteWholeFile(shell.folder / "data/settings/registry.txt",
                               std::string_view("LobbyServer=" + s.base() + "\r\n")));
    ASSERT_FALSE(shell.app->objects.httpserverExists());
    shell.app->objects.httpserver.doMake();
    // The reference belongs to the client that doMake has just made, so it is not used again after
    // doRelease at the end.
    THTTPServer& lobby = *Lobby();
    EXPECT_EQ(lobby.mainBase, s.base());
    std::vector<std::string> boxes, joins;
    lobby.ui.messageBox = [&](const std::string& t, const std::string& title) { boxes.push_back(title + ": " + t); };
    // the LAN search's answer: one live host
    lobby.ui.searchGames = [](const std::vector<std::string>&, int) {
        return TLobbyProbe{{"10.9.9.8"}, {"Abendrunde (1/6)"}};
    };
    // the host field as the lobby fills it; connecting is the connect dialog's (and would
    // leave this machine for the listed hosts)
    lobby.ui.connectTo = [&](const std::string& h) {
        joins.push_back(h);
        shell.app->SetCaption(diNetzwerkspielTeilnehmen, elTeilnehmenHost, h);
    };
    // A name is set beforehand to show that connect empties it, so the player has to choose one
    // again.
    Netz1()->ownName = "Alt";

    lobby.connect();
    ASSERT_EQ(lobby.state, isWelcome);
    EXPECT_EQ(Netz1()->ownName.str(), "");
    const int nd = diNetzwerkspielEinleiten;
    EXPECT_TRUE(panel::dialog(nd)->visible);
    EXPECT_EQ(shell.app->GetCaption(nd, 1), "Internetspiel");
    EXPECT_EQ(shell.app->GetCaption(nd, 2), "Name:");
    // The text joins three parts with carriage returns: the server's name, its GET_STATE2 text and
    // the request for a name.
    EXPECT_EQ(shell.app->GetCaption(nd, 3),
              "Willkommen beim \"Teststube\".\rFair spielen!\rBitte legen Sie jetzt ihren Spielernamen fest.");
    EXPECT_TRUE(shell.app->isVisible(nd, elEinleitenGeschlecht));
    EXPECT_FALSE(panel::dialog(diInternetInfo)->visible);

    // the name confirmed: the refresh event lists the rooms
    lobby.state = lobby.returnState;
    lobby.list_rooms(false);
    lobby.show_rooms(true);
    const int d = diInternetspiel;
    EXPECT_TRUE(panel::dialog(d)->visible);
    EXPECT_EQ(shell.app->GetCaption(d, elInternetText), W("Räume von Teststube:"));
    // The extra field goes before the text: "Profis" shows "No Limit" and then "Hohe Blinds".
    // Without an extra the text moves up into its column, as for "Anfänger".
    EXPECT_EQ(listLines(*shell.app),
              (std::vector<std::string>{W("Anfänger|Kleine Blinds||"), "Profis|No Limit|Hohe Blinds|"}));
    EXPECT_EQ(shell.app->GetCaption(d, elInternetButton1), "Raum betreten");
    EXPECT_EQ(shell.app->elem(d, elInternetButton2).visible, 0);

    // "Raum betreten" on the second room
    shell.app->SetSelIndex(d, elInternetListe, 2);
    shell.command(d, elInternetButton1);
    ASSERT_EQ(lobby.state, isInRoom);
    EXPECT_EQ(Netz1()->joinRoom, 4);
    EXPECT_TRUE(Netz1()->lobbyOnline);
    EXPECT_EQ(Netz1()->lobbyServerType, 0);
    EXPECT_EQ(shell.app->GetCaption(d, elInternetText), "Spiele von Profis:");
    EXPECT_EQ(listLines(*shell.app), (std::vector<std::string>{"10.9.9.9 (SCHLECHTE/KEINE VERBINDUNG)",
                                                                 "10.9.9.8 Abendrunde (1/6)"}));
    EXPECT_EQ(shell.app->GetCaption(d, elInternetButton2), "Einleiten");
    EXPECT_TRUE(shell.app->isEnabled(d, elInternetButton1));
    // the close query's view of it
    EXPECT_TRUE(httpserver().is_online());
    EXPECT_EQ(httpserver().state(), isInRoom);

    // "Einleiten": announced, and kept announced at the server's interval by the driver's step
    shell.command(d, elInternetButton2);
    EXPECT_EQ(lobby.state, isInGame);
    EXPECT_EQ(s.hits().back().action, "CREATE");
    EXPECT_EQ(s.hits().back().param1, "4");
    // The two games added at the start and the one just announced.
    EXPECT_EQ(s.gamesOf(4).size(), 3u);
    // This test uses the real tick count, so it moves lastStep instead of a clock. The first step
    // comes too soon and sends nothing; with lastStep 20000 ms back, the server's interval of 20
    // seconds is over and one CREATE goes out.
    const std::size_t n = s.hits().size();
    shell.app->objects.lobbyTick();
    EXPECT_EQ(s.hits().size(), n);
    lobby.lastStep = GetTickCount() - 20000;
    shell.app->objects.lobbyTick();
    ASSERT_EQ(s.hits().size(), n + 1);
    EXPECT_EQ(s.hits().back().action, "CREATE");
    EXPECT_TRUE(shell.app->kflag);
    // "Zurück" withdraws it
    shell.command(d, elInternetZurueck);
    EXPECT_EQ(lobby.state, isInRoom);
    EXPECT_EQ(s.gamesOf(4).size(), 2u);

    // "Teilnehmen" on the first game
    shell.app->SetSelIndex(d, elInternetListe, 1);
    shell.command(d, elInternetButton1);
    EXPECT_EQ(lobby.state, isDirectConnecting);
    // The host is handed over with a blank in front, and the connect dialog's field keeps it.
    EXPECT_EQ(joins, (std::vector<std::string>{" 10.9.9.9"}));
    EXPECT_EQ(shell.app->GetCaption(diNetzwerkspielTeilnehmen, elTeilnehmenHost), " 10.9.9.9");
    EXPECT_TRUE(panel::dialog(diInternetInfo)->visible);
    // A failed connection closes the progress dialog, shows one box and leads back to the room,
    // not out of the lobby.
    lobby.connect_failed();
    EXPECT_EQ(boxes, (std::vector<std::string>{"Fehler: Verbindung konnte nicht hergestellt werden."}));
    EXPECT_EQ(lobby.state, isInRoom);
    EXPECT_FALSE(panel::dialog(diInternetInfo)->visible);

    // leaving: rooms, then the server (as the close query leaves it)
    shell.command(d, elInternetZurueck);
    EXPECT_EQ(lobby.state, isConnected);
    // Leaving from the room list sends CLOSE, hides the dialog and clears the online mark in the
    // net object.
    httpserver().lobbyleave(1);
    EXPECT_EQ(lobby.state, isNotConnected);
    EXPECT_FALSE(httpserver().is_online());
    EXPECT_EQ(s.hits().back().action, "CLOSE");
    EXPECT_FALSE(panel::dialog(d)->visible);
    EXPECT_FALSE(Netz1()->lobbyOnline);
    shell.app->objects.httpserver.doRelease();
    EXPECT_FALSE(shell.app->objects.httpserverExists());
}

// Draws the lobby dialog once with rooms and once with games. No server takes part: the lists are
// parsed from text and the states are set by hand.
TEST(LobbyClientShell, TheLobbyDialogWithRoomsAndWithGames) {
    DialogRenderer r(1024, 768, AspectClass::k4x3);
    if (!r.ok()) GTEST_SKIP() << "no display or no built pictures";
    THTTPServer lobby;
    LobbyShellGlue(*r.app, lobby);
    LobbyUiGlue(*r.app, lobby);
    // These two hooks are set after the glue calls, so that they are the ones in use: the wait
    // does nothing, and the search gives a fixed answer at once.
    lobby.glue.modalPass = [] {};
    lobby.ui.searchGames = [](const std::vector<std::string>&, int) {
        return TLobbyProbe{{"84.12.3.4"}, {"Freitagsrunde (3/8)"}};
    };
    lobby.serverName = "Teststube";
    lobby.state = isConnected;
    ASSERT_TRUE(lobby.parse_list(lobby.rooms, W("Anfänger|3|0|0|Kleine Blinds, ruhiges Spiel#Profis|4|0|0|"
                                               "Hohe Blinds|No Limit#Turnier|5|0|0|Jeden Abend um acht")));
    lobby.show_rooms(true);
    // Both are references, so they show what show_games changes in the second round, such as the
    // number of columns.
    const THLCDialog& dl = r.app->dlg(diInternetspiel);
    const THLCElement& list = dl.el(elInternetListe);
    for (const char* name : {"lobby_rooms", "lobby_games"}) {
        if (std::string(name) == "lobby_games") {
            lobby.state = isInRoom;
            lobby.roomName = "Profis";
            // Three hosts of which one answers, so the picture holds both kinds of line.
            ASSERT_TRUE(lobby.parse_list(lobby.games, "84.12.3.4#91.7.7.7#62.1.2.3"));
            lobby.show_games(true);
            EXPECT_EQ(list.columns, 1);  // a host's line is one text
        }
        const Shot shot = r.paintOnly(diInternetspiel);
        ASSERT_FALSE(shot.px.empty());
        r.save(shot, name);
        expectDialogDrawn(r, shot, dl, name);
        // Looks at the top left 300 by 60 units of the list, converted to picture coordinates.
        // More than 40 inked pixels there mean that the first lines were really drawn, not just
        // the frame.
        EXPECT_GT(shot.ink(r.px(dl.x + list.x), r.py(dl.y + list.y), r.px(dl.x + list.x + 300),
                           r.py(dl.y + list.y + 60)),
                  40)
            << name;
    }
}

}  // namespace
}  // namespace hlc
