// The network dialogs' clicks on the real shell: choosing a network or Internet game,
// hosting through "Einleiten", joining through "Teilnehmen" and the list of games found,
// the search that finds nothing, the game number of a binary lobby server, the start
// countdown and "Abbruch", the kick buttons, "IP zeigen" and the lobby list's second click.
#include <gtest/gtest.h>

#include "app/dialog_globals.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "net/lobby_shell.h"
#include "net/netz_clicks.h"
#include "net/netz_events.h"
#include "net/netz_place.h"
#include "net/netz_seats.h"
#include "net_fixture.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/ticks.h"
#include "tests/app/shell_fixture.h"
#include "tests/net/lobby_standin.h"

namespace hlc {
namespace {

using namespace nettest;

constexpr int kFlagInternet = 11;

// The shell with the network's and the lobby's places; its transport's boxes are recorded.
struct NetShell {
    ShellFixture shell{false};
    std::vector<std::pair<std::string, std::string>> boxes;  // title, text
    NetShell() {
        PlaceNetz(*shell.app);
        PlaceLobby(*shell.app);
        shell.app->FormCreate();
        shell.command(-1, -1);
        n().gamePort = 0;
        n().glue.messageBox = [this](const std::string& text, const std::string& title) {
            boxes.push_back({title, text});
        };
        setName("Hans");
        app().SetTopIndex(diNetzwerkspiel, elNetzSpielerzahl, 7);  // 8 players
    }
    TNetz& n() { return *Netz1(); }
    Tglapp& app() { return *shell.app; }
    TcpHub& hub() { return shell.app->sockets; }
    void click(int d, int e) { shell.command(d, e); }
    std::string cap(int d, int e) { return app().ReadCaption(d, e); }
    bool shown(int d) { return panel::visible(d); }
    bool enabled(int d, int e) { return app().isEnabled(d, e); }
    void setName(const std::string& name) { app().SetCaption(diNetzwerkspiel, elNetzName, name); }
    void settings(const std::string& lines) {
        ASSERT_TRUE(WriteWholeFile(shell.folder / "data/settings/registry.txt", std::string_view(lines)));
    }
    // "Netzwerkspiel" in the "Neues Spiel" menu, as every network game begins.
    void networkGame() { click(diNeuesSpiel, elNeuesSpielEinzelspiel + 2); }
    // Hosts through the network menu's "Einleiten" and the name dialog's "OK".
    void host() {
        networkGame();
        click(diNetzwerkMenue, elNetzEinleiten);
        click(diNetzwerkspielEinleiten, elEinleitenOK);
        ASSERT_TRUE(n().isHost);
    }
    // Joins through "Teilnehmen" and "Verbinden" with the address typed.
    void joinThroughDialog(TNetz& other, const std::string& typed) {
        n().gamePort = other.listenPort();
        networkGame();
        click(diNetzwerkMenue, elNetzTeilnehmen);
        app().SetCaption(diNetzwerkspielTeilnehmen, elTeilnehmenHost, typed);
        click(diNetzwerkspielTeilnehmen, elTeilnehmenVerbinden);
    }
    // A copy that joins the game this shell hosts and tells its player info, as a joined
    // copy does; the host's list shows it.
    TNetz& joinCopy(const std::string& name) {
        TNetz& c = joinHost(hub(), n(), clients, recs, name);
        c.send_playerinfo(0, c.ownSlot);
        EXPECT_TRUE(pumpUntil(hub(), [&] {
            return cap(diNetzwerkspiel, elNetzSitzName[c.ownSlot]).rfind("Client: " + name, 0) == 0;
        }));
        return c;
    }
    Recorder& recOf(int i) { return *recs[static_cast<std::size_t>(i)]; }
    std::vector<std::unique_ptr<TNetz>> clients;
    std::vector<std::unique_ptr<Recorder>> recs;
    std::string status() { return cap(diNetzwerkspielTeilnehmen, elTeilnehmenStatus); }
    bool connectUsable() {
        return enabled(diNetzwerkspielTeilnehmen, elTeilnehmenHost) &&
               enabled(diNetzwerkspielTeilnehmen, elTeilnehmenVerbinden) && !app().edrop;
    }
};

// A bare host on the shell's sockets, with the set-up dialog's rules in its game description.
struct BareHost {
    TNetz t;
    Recorder rec;
    explicit BareHost(TcpHub& hub) : t(hub) {
        rec.attach(t);
        t.gamePort = 0;
        t.ownName = "Eva";
        t.title = "Abendrunde";
        t.glue.ruleString = [this] { return MakeRuleString(t); };
        EXPECT_TRUE(t.h_create(1, false));
    }
};

bool gotRecord(const Recorder& r, int code, const std::string& text) {
    for (const auto& e : r.events)
        if (e.first == code && e.second == text) return true;
    return false;
}

TEST(NetClicks, NewGameRowsChooseTheNetworkOrTheInternetGame) {
    NetShell s;
    LobbyStandIn lobby;
    ASSERT_TRUE(lobby.start());
    lobby.setPayload("GET_SERVERLIST", lobby.httpServerEntry("Teststube", 0, 20));
    lobby.setPayload("GET_ROOMLIST", "Stube|3|0|0|Kleine Blinds");
    s.settings("LobbyServer=" + lobby.base() + "\r\n");
    const std::string longName(40, 'x');
    s.setName(longName);
    const int netRow = elNeuesSpielEinzelspiel + 2, internetRow = elNeuesSpielEinzelspiel + 3;
    ASSERT_EQ(s.cap(diNeuesSpiel, netRow), "Netzwerkspiel");
    ASSERT_EQ(s.cap(diNeuesSpiel, internetRow), "Internetspiel");

    gs().ModeFlags[9] = gs().ModeFlags[10] = gs().ModeFlags[kFlagInternet] = 1;
    s.n().connectionLost = true;
    s.click(diNeuesSpiel, netRow);
    EXPECT_TRUE(s.app().full);
    EXPECT_EQ(gs().ModeFlags[9] + gs().ModeFlags[10] + gs().ModeFlags[kFlagInternet], 0);
    EXPECT_FALSE(s.n().connectionLost);
    EXPECT_EQ(s.n().ownName.str(), longName.substr(0, 32));
    ASSERT_TRUE(s.app().objects.httpserverExists());
    THTTPServer* made = Lobby();
    EXPECT_TRUE(s.shown(diNetzwerkMenue));
    EXPECT_TRUE(lobby.hits().empty());
    s.click(diNetzwerkMenue, 2);
    EXPECT_FALSE(s.shown(diNetzwerkMenue));

    // "Internetspiel": the same lobby object, its way in, the welcome as the name prompt
    s.setName("Hans");
    s.click(diNeuesSpiel, internetRow);
    EXPECT_EQ(Lobby(), made);
    EXPECT_EQ(gs().ModeFlags[kFlagInternet], 1);
    EXPECT_EQ(s.cap(diInternetInfo, 1), "Internetspiel");
    ASSERT_EQ(Lobby()->state, isWelcome);
    const int d = diNetzwerkspielEinleiten;
    EXPECT_TRUE(s.shown(d));
    EXPECT_EQ(s.cap(d, elEinleitenName), "Hans");

    // the name confirmed: it is the player's, with the voice; the rooms are listed
    s.app().SetCaption(d, elEinleitenName, "Eva");
    s.app().SetTopIndex(d, elEinleitenGeschlecht, 1);
    s.click(d, elEinleitenOK);
    EXPECT_FALSE(s.shown(d));
    EXPECT_EQ(Lobby()->state, isConnected);
    EXPECT_TRUE(s.shown(diInternetspiel));
    EXPECT_EQ(s.app().GetLine(diInternetspiel, elInternetListe, 1), "Stube|Kleine Blinds||");
    EXPECT_EQ(s.cap(diNetzwerkspiel, elNetzName), "Eva");
    EXPECT_EQ(panel::choice(diNetzwerkspiel, elNetzGeschlecht), 1);
    EXPECT_EQ(gs().Voices[1], 1);
    EXPECT_EQ(s.n().ownName.str(), "Eva");
    EXPECT_TRUE(s.n().lobbyOnline);

    // "Zurück" at the welcome leaves the lobby server
    Lobby()->disconnect(false);
    s.click(diNeuesSpiel, internetRow);
    ASSERT_EQ(Lobby()->state, isWelcome);
    s.click(d, elEinleitenZurueck);
    EXPECT_FALSE(s.shown(d));
    EXPECT_EQ(Lobby()->state, isNotConnected);
    EXPECT_EQ(lobby.hits().back().action, "CLOSE");
    EXPECT_FALSE(s.n().lobbyOnline);
}

TEST(NetClicks, EinleitenNamesTheGameAndHosts) {
    NetShell s;
    const std::string player = "Maximiliane Friederike Xy";  // 25 characters
    ASSERT_EQ(player.size(), 25u);
    s.setName(player);
    s.networkGame();
    s.click(diNetzwerkMenue, elNetzEinleiten);
    const int d = diNetzwerkspielEinleiten;
    ASSERT_TRUE(s.shown(d));
    const std::string game = s.cap(d, elEinleitenName);
    EXPECT_EQ(game, player.substr(0, 21) + "s Spiel");
    EXPECT_EQ(game.size(), 28u);
    const THLCElement& field = s.app().elem(d, elEinleitenName);
    EXPECT_EQ(field.SelIndex, 28);
    EXPECT_EQ(field.TopIndex, 0);
    EXPECT_EQ(field.maxlen, 24);
    EXPECT_EQ(s.cap(d, 1), "Netzwerkspiel einleiten");
    EXPECT_EQ(s.cap(d, elEinleitenName - 1), W("Bitte legen Sie jetzt einen Namen für das Spiel fest."));
    EXPECT_EQ(s.cap(d, elEinleitenName - 2), "Name:");
    EXPECT_EQ(s.app().elem(d, elEinleitenGeschlecht).visible, 0);
    EXPECT_EQ(s.app().elem(d, elEinleitenGeschlecht + 1).visible, 0);

    s.click(d, elEinleitenOK);
    EXPECT_FALSE(s.shown(d));
    ASSERT_TRUE(s.n().isHost);
    EXPECT_EQ(s.n().title.str(), game);
    EXPECT_TRUE(s.shown(diNetzwerkspiel));
    EXPECT_EQ(s.cap(diNetzwerkspiel, 1), game);

    // a copy joins the game it hosts
    EXPECT_EQ(s.joinCopy("Eva").ownSlot, 2);
}

TEST(NetClicks, TeilnehmenAndVerbindenJoinAHost) {
    NetShell s;
    BareHost h(s.hub());
    panel::setChecked(diNetzwerkspiel, elNetzBereit, true);
    s.n().gamePort = h.t.listenPort();
    s.networkGame();
    s.click(diNetzwerkMenue, elNetzTeilnehmen);
    EXPECT_TRUE(s.shown(diNetzwerkspielTeilnehmen));
    EXPECT_EQ(s.status(), W("Feld leer lassen, um das Netzwerk zu durchsuchen."));
    s.app().SetCaption(diNetzwerkspielTeilnehmen, elTeilnehmenHost, "127.0.0.1");
    s.click(diNetzwerkspielTeilnehmen, elTeilnehmenVerbinden);
    EXPECT_EQ(s.status(), "Verbindung herstellen mit 127.0.0.1..");
    EXPECT_FALSE(s.connectUsable());
    EXPECT_FALSE(panel::checked(diNetzwerkspiel, elNetzBereit));
    EXPECT_TRUE(s.n().isClient);
    ASSERT_TRUE(pumpUntil(s.hub(), [&] { return s.n().ownSlot == 2 && s.shown(diNetzwerkspiel); }));
    EXPECT_EQ(h.t.slots[2].name.str(), "Hans");
    EXPECT_EQ(s.cap(diNetzwerkspielTeilnehmen, elTeilnehmenHost), "127.0.0.1");

    // a client's "Abbruch" leaves without an error box
    s.click(diNetzwerkspiel, elNetzAbbruch);
    EXPECT_FALSE(s.n().isClient);
    EXPECT_FALSE(s.shown(diNetzwerkspiel));
    EXPECT_TRUE(s.connectUsable());
    EXPECT_TRUE(pumpUntil(s.hub(), [&] { return h.t.slots[2].state == slFree; }));
    settle(s.hub());
    EXPECT_TRUE(s.boxes.empty());
}

TEST(NetClicks, JoiningFromTheGamesFoundUsesTheListedHostAndLeavesTheFieldEmpty) {
    NetShell s;
    BareHost h(s.hub());
    s.settings("LanNeighbours=0\r\nLanHosts=127.0.0.1\r\n");
    s.joinThroughDialog(h.t, "");
    ASSERT_TRUE(s.shown(diSpieleImNetzwerk));
    EXPECT_EQ(LanGameHosts(), std::vector<std::string>{"127.0.0.1"});
    const THLCElement& list = s.app().elem(diSpieleImNetzwerk, elLanSpiele);
    EXPECT_EQ(list.Stringscount, 1);
    EXPECT_EQ(list.SelIndex, 1);
    EXPECT_EQ(s.app().GetLine(diSpieleImNetzwerk, elLanSpiele, 1), "Abendrunde (1/8 Spieler, Split Limit, Keine Begrenzung)");

    s.click(diSpieleImNetzwerk, elLanTeilnehmen);
    EXPECT_FALSE(s.shown(diSpieleImNetzwerk));
    EXPECT_EQ(s.cap(diNetzwerkspielTeilnehmen, elTeilnehmenHost), "");
    EXPECT_TRUE(s.n().isClient);
    ASSERT_TRUE(pumpUntil(s.hub(), [&] { return s.n().ownSlot == 2; }));
    EXPECT_EQ(h.t.slots[2].state, slClient);

    // a second search keeps only its own hosts; "Abbruch" in the list makes the dialog usable
    s.click(diNetzwerkspiel, elNetzAbbruch);
    ASSERT_TRUE(pumpUntil(s.hub(), [&] { return h.t.slots[2].state == slFree; }));
    s.joinThroughDialog(h.t, "");
    EXPECT_EQ(LanGameHosts().size(), 1u);
    EXPECT_FALSE(s.connectUsable());
    s.click(diSpieleImNetzwerk, elLanAbbruch);
    EXPECT_FALSE(s.shown(diSpieleImNetzwerk));
    EXPECT_TRUE(s.connectUsable());
}

TEST(NetClicks, AnEmptyHostWithNoGameFoundTellsSoAndTheDialogStaysUsable) {
    NetShell s;
    int closedPort = 0;
    {
        TcpHub probe;
        TcpHandlers none;
        const TcpId l = probe.listen(0, none);
        closedPort = probe.localPort(l);
    }
    s.settings("LanNeighbours=0\r\nLanHosts=127.0.0.1\r\n");
    s.n().gamePort = closedPort;
    s.click(diNetzwerkMenue, elNetzTeilnehmen);
    s.click(diNetzwerkspielTeilnehmen, elTeilnehmenVerbinden);
    EXPECT_FALSE(s.shown(diSpieleImNetzwerk));
    EXPECT_EQ(s.status(), W("Keine Spiele im lokalen Netzwerk gefunden."));
    EXPECT_TRUE(s.connectUsable());
    EXPECT_FALSE(s.n().isClient);
    EXPECT_TRUE(s.boxes.empty());
}

TEST(NetClicks, LobbyGameNumbers) {
    const struct {
        const char* text;
        bool ok;
        std::int32_t number;
    } cases[] = {{"0", true, 0},      {"17", true, 17},     {"2147483647", true, 2147483647},
                 {"2147483648", false, 0}, {"-1", false, 0}, {"+1", false, 0},
                 {" 1", false, 0},    {"1 ", false, 0},     {"12x", false, 0},
                 {"Spiel", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        std::int32_t n = -5;
        EXPECT_EQ(ParseLobbyGameNumber(c.text, n), c.ok) << c.text;
        EXPECT_EQ(n, c.ok ? c.number : -5) << c.text;
    }
}

TEST(NetClicks, AGameNumberThatIsNoNumberIsRefusedAndTheDialogStaysUsable) {
    NetShell s;
    BareHost server(s.hub());
    TNetz& n = s.n();
    gs().ModeFlags[kFlagInternet] = 1;
    n.lobbyServerType = 3;
    n.lobbyHost = "127.0.0.1";
    n.lobbyPort = server.t.listenPort();
    ASSERT_TRUE(n.is_servergame());
    s.click(diNetzwerkMenue, elNetzTeilnehmen);
    for (const char* typed : {"Spiel 7", "99999999999", "-3"}) {
        n.joinGame = -1;
        s.app().SetCaption(diNetzwerkspielTeilnehmen, elTeilnehmenHost, typed);
        s.click(diNetzwerkspielTeilnehmen, elTeilnehmenVerbinden);
        EXPECT_EQ(s.status(), W("Es konnte keine Verbindung zu Host/IP hergestellt werden.")) << typed;
        EXPECT_TRUE(s.connectUsable()) << typed;
        EXPECT_FALSE(n.isClient) << typed;
        EXPECT_EQ(n.joinGame, -1) << typed;
    }
    // a number joins that game on the lobby server's own host and port
    s.app().SetCaption(diNetzwerkspielTeilnehmen, elTeilnehmenHost, "7");
    s.click(diNetzwerkspielTeilnehmen, elTeilnehmenVerbinden);
    EXPECT_EQ(n.joinGame, 7);
    EXPECT_TRUE(n.isClient);
    EXPECT_TRUE(pumpUntil(s.hub(), [&] { return server.t.slots[2].state == slClient; }));
    EXPECT_TRUE(s.boxes.empty());
}

TEST(NetClicks, StartenCountsDownForEverybodyAndAbbruchCancelsThenLeaves) {
    NetShell s;
    s.host();
    TNetz& evaCopy = s.joinCopy("Eva");
    Recorder& eva = s.recOf(0);

    s.click(diNetzwerkspiel, elNetzStarten);
    EXPECT_TRUE(s.n().countdownRunning);
    EXPECT_EQ(s.n().countdownLength, 3000);
    EXPECT_TRUE(pumpUntil(s.hub(), [&] { return gotRecord(eva, 5, "3000"); }));

    // the first "Abbruch" only cancels, for everybody
    s.click(diNetzwerkspiel, elNetzAbbruch);
    EXPECT_FALSE(s.n().countdownRunning);
    EXPECT_TRUE(s.n().isHost);
    EXPECT_TRUE(s.shown(diNetzwerkspiel));
    EXPECT_TRUE(pumpUntil(s.hub(), [&] { return gotRecord(eva, 5, "1"); }));

    // with the Internet lobby online the countdown is longer
    THTTPServer& lobby = LobbyFirstUse(s.app());
    lobby.state = isInGame;
    s.click(diNetzwerkspiel, elNetzStarten);
    EXPECT_EQ(s.n().countdownLength, 5000);
    EXPECT_TRUE(pumpUntil(s.hub(), [&] { return gotRecord(eva, 5, "5000"); }));
    s.click(diNetzwerkspiel, elNetzAbbruch);
    lobby.state = isNotConnected;
    // "Starten" on a hidden dialog does nothing
    s.app().InvsbDialog(diNetzwerkspiel);
    s.click(diNetzwerkspiel, elNetzStarten);
    EXPECT_FALSE(s.n().countdownRunning);
    s.app().ShowDialog(diNetzwerkspiel);

    // the second leaves the game
    s.click(diNetzwerkspiel, elNetzAbbruch);
    EXPECT_FALSE(s.n().isHost);
    EXPECT_EQ(s.n().listenPort(), 0);
    EXPECT_FALSE(s.shown(diNetzwerkspiel));
    EXPECT_TRUE(s.connectUsable());
    // Eva, the designated client, takes the set-up over
    EXPECT_TRUE(pumpUntil(s.hub(), [&] { return evaCopy.reconnect_phase() == 1 && evaCopy.isHost; }));
}

// The start hides the set-up dialog without handing the focus to the dialog it was called
// from: while the start waits for the others, the network menu does not come up over the table.
TEST(NetClicks, TheStartKeepsTheNetworkMenuBehindTheTable) {
    NetShell s;
    s.host();
    s.joinCopy("Eva");
    ASSERT_EQ(s.app().dlg(diNetzwerkspiel).caller, diNetzwerkMenue);
    std::vector<int> active;
    const auto state = s.app().state;
    // the first pass of the start's wait for the others ends it
    s.n().glue.modalPass = [&] {
        active.push_back(s.app().active);
        s.app().state = 3;
    };
    netevent(neGameStart, "");
    s.app().state = state;
    ASSERT_FALSE(active.empty());
    EXPECT_EQ(active.front(), diNetzwerkspiel);
    EXPECT_FALSE(s.shown(diNetzwerkspiel));
}

TEST(NetClicks, KickButtonsThrowOutTheirSlotOnlyOnTheLeader) {
    NetShell s;
    s.host();
    ASSERT_EQ(elNetzSitzMarke[1], 98);
    s.joinCopy("Eva");
    ASSERT_EQ(s.joinCopy("Udo").ownSlot, 3);
    for (int k : {3, 2}) {
        Recorder& r = s.recOf(k - 2);
        ASSERT_EQ(s.app().elem(diNetzwerkspiel, elNetzSitzMarke[k]).visible, 1) << k;
        s.click(diNetzwerkspiel, 98 + k - 1);
        EXPECT_EQ(s.app().elem(diNetzwerkspiel, elNetzSitzMarke[k]).visible, 0) << k;
        EXPECT_FALSE(s.enabled(diNetzwerkspiel, elNetzSitzName[k])) << k;
        EXPECT_TRUE(pumpUntil(s.hub(), [&] { return !r.clicks.empty(); })) << k;
        EXPECT_EQ(r.clicks.front(), std::make_pair(diNetzwerkspiel, elNetzAbbruch)) << k;
        EXPECT_EQ(r.boxes.front(), W("Sie wurden aus dem Spiel geworfen.")) << k;
    }
    // only the kicked slots were told
    EXPECT_EQ(s.recOf(1).boxes.size(), 1u);
    EXPECT_EQ(s.recOf(0).boxes.size(), 1u);

    // a copy that does not lead sends no kick
    s.click(diNetzwerkspiel, elNetzAbbruch);
    BareHost h(s.hub());
    s.joinThroughDialog(h.t, "127.0.0.1");
    ASSERT_TRUE(pumpUntil(s.hub(), [&] { return s.n().ownSlot == 2; }));
    s.app().SetEnabled(diNetzwerkspiel, elNetzSitzName[1], true);
    s.click(diNetzwerkspiel, elNetzSitzMarke[1]);
    settle(s.hub());
    EXPECT_TRUE(s.enabled(diNetzwerkspiel, elNetzSitzName[1]));
    EXPECT_FALSE(hasLog(h.t, "von Platz"));
    EXPECT_EQ(h.t.slots[2].state, slClient);
    EXPECT_TRUE(h.rec.boxes.empty());
}

TEST(NetClicks, IpZeigenAsksThePublicAddressOnlyOnTheHost) {
    NetShell s;
    LobbyStandIn lobby;
    ASSERT_TRUE(lobby.start());
    s.settings("LobbyServer=" + lobby.base() + "\r\n");
    s.click(diNeuesSpiel, elNeuesSpielEinzelspiel + 2);
    s.host();
    s.click(diNetzwerkspiel, elNetzIpZeigen);
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.boxes[0].first, "IP");
    const std::string& hostText = s.boxes[0].second;
    EXPECT_EQ(hostText.rfind("Lokaler Host: ", 0), 0u);
    EXPECT_NE(hostText.find("\rLokale IP: "), std::string::npos);
    EXPECT_NE(hostText.find("\rInternet-IP: 127.0.0.1"), std::string::npos) << hostText;
    EXPECT_EQ(s.cap(diInternetInfo, 1), "Netzwerkspiel");
    ASSERT_EQ(lobby.hits().size(), 1u);
    EXPECT_EQ(lobby.hits()[0].action, "GET_IP");

    s.click(diNetzwerkspiel, elNetzAbbruch);
    BareHost h(s.hub());
    s.joinThroughDialog(h.t, "127.0.0.1");
    ASSERT_TRUE(pumpUntil(s.hub(), [&] { return s.n().ownSlot == 2; }));
    s.click(diNetzwerkspiel, elNetzIpZeigen);
    ASSERT_EQ(s.boxes.size(), 2u);
    EXPECT_EQ(s.boxes[1].second,
              "Lokaler Host: " + ReadRegistryValue("Computername", "") + "\rLokale IP: 127.0.0.1");
    EXPECT_EQ(lobby.hits().size(), 1u);
}

TEST(NetClicks, SetupDialogVoiceChatAndOtherElements) {
    NetShell s;
    s.host();
    TNetz& eva = s.joinCopy("Eva");
    const int d = diNetzwerkspiel;

    // the voice arrow: seat 1's voice, told to the others
    s.app().SetTopIndex(d, elNetzGeschlecht, 1);
    s.click(d, elNetzGeschlecht + 1);
    EXPECT_EQ(gs().Voices[1], 1);
    s.app().SetTopIndex(d, elNetzGeschlecht, 2);
    s.click(d, elNetzGeschlecht + 1);
    EXPECT_EQ(gs().Voices[1], 4);

    // "Senden": the line goes out and the field is emptied
    s.app().SetCaption(d, elNetzNachricht, "Hallo");
    s.click(d, elNetzSenden);
    EXPECT_EQ(s.cap(d, elNetzNachricht), "");
    EXPECT_EQ(s.app().GetLine(d, elNetzChat, 1), "Hans: Hallo");
    s.click(d, elNetzSenden);
    EXPECT_EQ(s.app().elem(d, elNetzChat).Stringscount, 1);

    // any other element: the list and the rules, and the own ready mark for the others
    panel::setChecked(d, elNetzBereit, true);
    s.click(d, elNetzBereit);
    EXPECT_EQ(s.cap(d, elNetzSitzName[1]), "Host: Hans ~");
    EXPECT_TRUE(pumpUntil(s.hub(), [&] { return eva.slots[1].ready == 1; }));
}

TEST(NetClicks, ChatPanelButtons) {
    NetShell s;
    s.app().CallDialog(diChatPanel);
    s.click(diChatPanel, elChatClose);
    EXPECT_FALSE(s.shown(diChatPanel));
    s.app().CallDialog(diChatPanel);
    s.app().SetCaption(diChatPanel, elChatEingabe, "Servus");
    s.click(diChatPanel, elChatEingabe + 1);
    EXPECT_FALSE(s.shown(diChatPanel));
    EXPECT_EQ(s.cap(diChatPanel, elChatEingabe), "");
}

// Two clicks on a chosen line of the lobby list within 300 ms in an Internet game: the
// second also acts as the first button (here: joining the chosen game).
TEST(NetClicks, ASecondClickOnTheLobbyListWithin300MsIsItsFirstButton) {
    NetShell s;
    THTTPServer& lobby = LobbyFirstUse(s.app());
    std::vector<std::string> joins;
    lobby.ui.connectTo = [&](const std::string& host) { joins.push_back(host); };
    ASSERT_TRUE(lobby.parse_list(lobby.games, "10.0.0.1|0|0|0|Eins#10.0.0.2|0|0|0|Zwei"));
    lobby.ui.setLines({"10.0.0.1 Eins", "10.0.0.2 Zwei"}, true, 1);
    FakeClock clock(100000);
    // shift: the second click's; a real wheel turn (0) at the same point is no click
    const struct {
        int gap;
        bool internet;
        int line;
        bool joins;
        int shift;
    } cases[] = {{300, true, 2, true, kCommandShift},  {301, true, 2, false, kCommandShift},
                 {0, true, 2, true, kCommandShift},    {100, false, 2, false, kCommandShift},
                 {100, true, 0, false, kCommandShift}, {100, true, 2, false, 0}};
    for (const auto& c : cases) {
        joins.clear();
        lobby.state = isInRoom;
        gs().ModeFlags[kFlagInternet] = c.internet ? 1 : 0;
        s.app().SetSelIndex(diInternetspiel, elInternetListe, c.line);
        clock.advance(1000);
        s.click(diInternetspiel, elInternetListe);
        EXPECT_TRUE(joins.empty()) << c.gap;
        clock.advance(c.gap);
        s.app().FormMouseWheelDown(c.shift, diInternetspiel, elInternetListe);
        EXPECT_EQ(joins, c.joins ? std::vector<std::string>{" 10.0.0.2"} : std::vector<std::string>{}) << c.gap;
    }
    // any click counts as the first one
    joins.clear();
    lobby.state = isInRoom;
    gs().ModeFlags[kFlagInternet] = 1;
    s.app().SetSelIndex(diInternetspiel, elInternetListe, 1);
    clock.advance(1000);
    s.click(diNetzwerkMenue, 2);
    clock.advance(200);
    s.click(diInternetspiel, elInternetListe);
    EXPECT_EQ(joins, std::vector<std::string>{" 10.0.0.1"});
}

}  // namespace
}  // namespace hlc
