// The lobby client's steps against the stand-in lobby server, with the dialogs recorded:
// the lists, the public address, the way in, rooms and games, announcing and joining a
// game, going back from every state and the periodic step.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "net/lobby_requests.h"
#include "platform/cp1252.h"
#include "platform/ticks.h"
#include "tests/net/lobby_standin.h"

namespace hlc {
namespace {

using nettest::LobbyFault;
using nettest::LobbyHit;
using nettest::LobbyStandIn;

// An entry is name, three numbers, text and extra, split by "|"; further fields are ignored and
// "#" starts the next entry. One bad number anywhere rejects the whole list and leaves count at 0.
TEST(LobbyLists, ParseTable) {
    struct Case {
        std::string payload;
        bool ok;
        int count;
        std::string name, text, extra;  // of the first entry
        std::int32_t n1, n2, n3;
    };
    const std::string long70(70, 'x');
    // The limits are met from both sides: 2147483647 passes and 2147483648 does not, 201 entries
    // pass and 202 do not. Long fields are no error but are cut, the name to 64 characters, the
    // text to 82 and the extra to 18. A lone minus sign is no number, while an empty field counts
    // as 0.
    const Case cases[] = {
        {"", true, 0, "", "", "", 0, 0, 0},
        {"Saal|7|30|8080|Der Saal|Profis|skip|more#Zwei|8", true, 2, "Saal", "Der Saal", "Profis", 7, 30, 8080},
        {"a||5", true, 1, "a", "", "", 0, 5, 0},  // an empty number is 0
        {"a#b|7", true, 2, "a", "", "", 0, 0, 0},  // an entry may stop early
        {"a|-12", true, 1, "a", "", "", -12, 0, 0},
        {"a|2147483647", true, 1, "a", "", "", 2147483647, 0, 0},
        {long70 + "|1|2|3|" + std::string(90, 't') + "|" + std::string(20, 'e'), true, 1, std::string(64, 'x'),
         std::string(82, 't'), std::string(18, 'e'), 1, 2, 3},
        {"a|x1", false, 0, "", "", "", 0, 0, 0},
        {"a|1#b|2|0x3", false, 0, "", "", "", 0, 0, 0},
        {"a|12345678901", false, 0, "", "", "", 0, 0, 0},  // eleven digits
        {"a|2147483648", false, 0, "", "", "", 0, 0, 0},
        {"a|-", false, 0, "", "", "", 0, 0, 0},
        {LobbyStandIn::listOf(201, "g"), true, 201, "g1", "text1", "", 1, 0, 0},
        {LobbyStandIn::listOf(202, "g"), false, 0, "", "", "", 0, 0, 0},
    };
    THTTPServer lobby;
    for (const Case& c : cases) {
        TLobbyList list;
        // Starts as the opposite of the expected result, so the parser has to write the flag in
        // both outcomes.
        list.valid = !c.ok;
        EXPECT_EQ(lobby.parse_list(list, c.payload), c.ok) << c.payload.substr(0, 40);
        EXPECT_EQ(list.valid, c.ok) << c.payload.substr(0, 40);
        EXPECT_EQ(list.count, c.count) << c.payload.substr(0, 40);
        if (c.count == 0) continue;
        // Entries are stored from index 1.
        const TLobbyEntry& e = list.entries[1];
        EXPECT_EQ(e.name.str(), c.name);
        EXPECT_EQ(e.text.str(), c.text);
        EXPECT_EQ(e.extra.str(), c.extra);
        EXPECT_EQ(e.number1, c.n1);
        EXPECT_EQ(e.number2, c.n2);
        EXPECT_EQ(e.number3, c.n3);
        EXPECT_EQ(e.number3Copy, c.n3);
    }
}

TEST(LobbyLists, PublicAddressAndProbeTimeTables) {
    // The check is looser than a full address check: eleven groups of digits pass. Letters, fewer
    // than three dots, and dots without digits between them are refused.
    const std::pair<std::string, bool> ips[] = {
        {"192.168.0.1", true}, {"10.0.0.1", true},  {"1.2.3.4", true},   {"192.168.1", false},
        {"1.2.3.a", false},    {"1.2.3.E", false},  {"1...", false},     {"1.2", false},
        {"", false},           {std::string(40, '.'), false},            {"1.2.3.4.5.6.7.8.9.10.11", true},
    };
    for (const auto& [ip, ok] : ips) EXPECT_EQ(LobbyAcceptIp(ip), ok) << ip;
    // The probe time falls as the list grows: 1800 ms up to 3 games, 1600 up to 6, 1400 up to 10,
    // 1200 up to 15 and 1000 from 16 on. The rows sit on both sides of each step.
    const std::pair<int, int> times[] = {{0, 1800}, {3, 1800}, {4, 1600}, {6, 1600}, {7, 1400}, {10, 1400},
                                         {11, 1200}, {12, 1200}, {15, 1200}, {16, 1000}, {200, 1000}};
    for (const auto& [games, ms] : times) EXPECT_EQ(LobbyProbeTimeout(games), ms) << games;
    EXPECT_STREQ(THTTPServer::state_name(isInRoom), "isInRoom");
    EXPECT_STREQ(THTTPServer::state_name(isDisconnecting), "");
}

// What the client last set for one button; the fixture keeps one for each button number.
struct Button {
    std::string caption;
    bool shown = false, enabled = false;
};

class LobbyClient : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.start());
        lobby = make(s);
    }
    // Builds a client whose hooks only write into the fixture's fields, so a test can read back
    // what the dialogs would have shown. The hooks capture this, so the client must not be used
    // beyond the fixture.
    std::unique_ptr<THTTPServer> make(LobbyStandIn& server) {
        auto l = std::make_unique<THTTPServer>();
        l->glue.modalPass = [this] {
            clock.advance(10);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        };
        l->glue.showProgress = [this](const std::string& t) { progress.push_back("show " + t); };
        l->glue.hideProgress = [this] { progress.push_back("hide"); };
        // Boxes without a title get the mark "plain: ", which keeps them apart from the titled
        // ones in the same list.
        l->glue.messageBox = [this](const std::string& t) { boxes.push_back("plain: " + t); };
        TLobbyUi& u = l->ui;
        u.messageBox = [this](const std::string& t, const std::string& title) { boxes.push_back(title + ": " + t); };
        // The question is recorded like a box, and the answer is whatever the test has put into
        // yes.
        u.askYesNo = [this](const std::string& t, const std::string& title) {
            boxes.push_back("ask " + title + ": " + t);
            return yes;
        };
        u.welcome = [this](const std::string& t) { welcome = t; };
        u.showLobby = [this](bool games) { shown.push_back(games ? "games" : "rooms"); };
        u.hideLobby = [this](bool keep) { shown.push_back(keep ? "invisible" : "hidden"); };
        u.setLines = [this](const std::vector<std::string>& l, bool first, int c) {
            lines = l;
            selectFirst = first;
            columns = c;
        };
        u.setText = [this](const std::string& t) { text = t; };
        u.setButton = [this](int b, const std::string& c, bool sh, bool en) {
            Button& k = buttons[b];
            // An empty caption keeps the one recorded before, so a call that only shows or enables
            // a button does not wipe its text.
            if (!c.empty()) k.caption = c;
            k.shown = sh;
            k.enabled = en;
        };
        u.selectedLine = [this] { return selected; };
        u.connectTo = [this](const std::string& h) { connected.push_back(h); };
        u.hostSetup = [this] { ++hostSetups; };
        u.hideNetworkSetup = [this] { ++setupHidden; };
        // Keeps the hosts and the time allowed for the search, and returns the prepared answers
        // without touching the network.
        u.searchGames = [this](const std::vector<std::string>& c, int ms) {
            candidates = c;
            probeMs = ms;
            return answers;
        };
        u.closeMain = [this] { boxes.push_back("close main"); };
        // Only records the address; no browser is started.
        u.openAddress = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        u.skipFrame = [this] { ++skipped; };
        u.setRoom = [this](std::int32_t r) { room = r; };
        l->mainBase = server.base();
        return l;
    }
    // Opens the lobby with this server list and confirms the name as the refresh event
    // does.
    void enter(const std::string& serverList) {
        s.setPayload("GET_SERVERLIST", serverList);
        lobby->open_lobby();
        // A fatal check inside a helper ends only the helper; the calling test goes on and fails
        // at its own checks.
        ASSERT_EQ(lobby->state, isWelcome);
        lobby->state = lobby->returnState;
        lobby->list_rooms(false);
        lobby->show_rooms(true);
    }
    // Gives the requests as "ACTION" or "ACTION=PARAM1", so one string shows both what was asked
    // and for which room.
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const LobbyHit& h : s.hits()) out.push_back(h.action + (h.param1.empty() ? "" : "=" + h.param1));
        return out;
    }
    std::size_t hitCount() const { return s.hits().size(); }

    LobbyStandIn s;
    FakeClock clock;
    std::unique_ptr<THTTPServer> lobby;
    std::vector<std::string> progress, boxes, shown, lines, connected, opened, candidates;
    std::map<int, Button> buttons;
    std::string welcome, text;
    bool selectFirst = false, yes = false;
    // room starts at -1, a value no room in these tests has, so a missing setRoom call shows up.
    int selected = 0, columns = 0, hostSetups = 0, setupHidden = 0, probeMs = 0, skipped = 0, room = -1;
    TLobbyProbe answers;
};

// The first number of a server entry is its type. Type 10 is a message, shown only when its second
// number is above 10, and it then ends the attempt; type 5 is unknown here and passed over. The
// walk goes on until a lobby entry answers or the list ends.
TEST_F(LobbyClient, TheWayInChoosesTheFirstUsableEntry) {
    struct Case {
        const char* what;
        std::string list;
        std::int32_t state;
        std::string box;  // the last box, "" for none
        bool probed;      // GET_STATE reached the stand-in
    };
    const std::string lobbyEntry = s.httpServerEntry("Teststube");
    const Case cases[] = {
        {"a message above interval 10", "x|10|11|0|Heute Turnier!#" + lobbyEntry, isNotConnected,
         "Internetspiel: Heute Turnier!", false},
        {"a message at interval 10 is skipped", "x|10|10|0|Heute Turnier!#" + lobbyEntry, isWelcome, "", true},
        {"no server list", "", isNotConnected, "Internetspiel: Verbindung zu Hauptserver fehlgeschlagen.", false},
        {"only unknown types", "x|5|10|0|Fremd", isNotConnected, "Internetspiel: Verbindung zu Server fehlgeschlagen.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = hitCount();
        boxes.clear();
        welcome.clear();
        s.setPayload("GET_SERVERLIST", c.list);
        lobby->open_lobby();
        EXPECT_EQ(lobby->state, c.state);
        EXPECT_EQ(boxes.empty() ? "" : boxes.back(), c.box);
        bool probed = false;
        const auto hits = s.hits();
        for (std::size_t i = before; i < hits.size(); ++i) probed = probed || hits[i].action == "GET_STATE";
        EXPECT_EQ(probed, c.probed);
        if (c.state == isWelcome) {
            // The welcome state does not lead on by itself; it notes that isConnected follows once
            // the name is confirmed.
            EXPECT_EQ(lobby->returnState, isConnected);
            EXPECT_EQ(lobby->serverName, "Teststube");
            EXPECT_EQ(lobby->base, s.base());
            EXPECT_EQ(welcome, "Willkommen beim \"Teststube\".\rBitte legen Sie jetzt ihren Spielernamen fest.");
        }
    }
    // without a main server address nothing is asked
    lobby->mainBase.clear();
    // With an empty main address the client must fail before any request, yet with the same box as
    // for an unreachable main server.
    const std::size_t before = hitCount();
    lobby->open_lobby();
    EXPECT_EQ(hitCount(), before);
    EXPECT_EQ(boxes.back(), "Internetspiel: Verbindung zu Hauptserver fehlgeschlagen.");
}

TEST_F(LobbyClient, AnErrorWelcomeIsSkippedAndShownWhenNoOtherAnswers) {
    LobbyStandIn s2;
    ASSERT_TRUE(s2.start());
    // A leading "!" marks the welcome text as an error. The server is then passed over, and its
    // text is kept for the case that no other one answers.
    s.setPayload("GET_STATE2", "!Wartungsarbeiten");
    s2.setPayload("GET_STATE2", "Viel Spass");
    s.setPayload("GET_SERVERLIST", s.httpServerEntry("Eins") + "#" + s2.httpServerEntry("Zwei"));
    lobby->open_lobby();
    EXPECT_EQ(lobby->state, isWelcome);
    EXPECT_EQ(lobby->serverName, "Zwei");
    EXPECT_EQ(welcome, "Willkommen beim \"Zwei\".\rViel Spass\rBitte legen Sie jetzt ihren Spielernamen fest.");
    EXPECT_TRUE(boxes.empty());
    // The progress window is closed after the main server's list has come, but stays open while
    // the client goes from one lobby to the next.
    EXPECT_EQ(progress, (std::vector<std::string>{"show Verbinden mit Hauptserver..", "hide",
                                                  "show Verbinden mit Eins..", "show Verbinden mit Zwei..", "hide"}));
    // the welcome's request asks for the local text
    const auto hits = s2.hits();
    // Two requests for the chosen server: the first tests that it answers, the second fetches the
    // text.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].action, "GET_STATE2");
    EXPECT_EQ(hits[1].local, "1");

    s.setPayload("GET_SERVERLIST", s.httpServerEntry("Eins"));
    // With "Eins" as the only entry its text does come up in a box, without the "!".
    lobby->open_lobby();
    EXPECT_EQ(lobby->state, isNotConnected);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Internetspiel: Wartungsarbeiten");
}

TEST_F(LobbyClient, ANewVersionOpensOnlyAWebAddressAndOnlyOnYes) {
    struct Case {
        std::string name;
        bool yes;
        std::vector<std::string> boxes, opened;
    };
    // Type 20 announces a new version, with the address in the name field. A yes opens it and then
    // closes the main window; a no does neither. The last two rows have yes set as well, which
    // shows that the question is not even asked for a name that is refused, such as one with
    // blanks in it.
    const Case cases[] = {
        {"https://example.org/neu", true,
         {"ask Internetspiel: Neue Version!", "close main"}, {"https://example.org/neu"}},
        {"https://example.org/neu", false, {"ask Internetspiel: Neue Version!"}, {}},
        // a name that is no web address is never opened: the text alone
        {"calc.exe", true, {"Internetspiel: Neue Version!"}, {}},
        {"http://x/ ; rm -rf ~", true, {"Internetspiel: Neue Version!"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        opened.clear();
        yes = c.yes;
        s.setPayload("GET_SERVERLIST", c.name + "|20|11|0|Neue Version!");
        lobby->open_lobby();
        // In all rows the client ends outside the lobby, whatever the answer was.
        EXPECT_EQ(lobby->state, isNotConnected);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(LobbyClient, RoomsGamesAnnouncingAndJoining) {
    // The room list must be in place before enter asks for it. These names are not converted, as
    // the client passes the bytes through unchanged; only its own text "Räume von" needs W in the
    // check below.
    s.setPayload("GET_ROOMLIST", "Anfänger|7|0|0|Für Einsteiger#Profis|9|0|0|Hohe Blinds|Limit");
    s.setPayload("GET_STATE2", "Hallo");
    enter(s.httpServerEntry("Teststube", 0, 30));
    EXPECT_EQ(lobby->state, isConnected);
    EXPECT_EQ(lines, (std::vector<std::string>{"Anfänger|Für Einsteiger||", "Profis|Limit|Hohe Blinds|"}));
    EXPECT_TRUE(selectFirst);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(text, W("Räume von ") + "Teststube:");
    EXPECT_EQ(buttons[1].caption, "Raum betreten");
    EXPECT_TRUE(buttons[1].enabled);
    EXPECT_FALSE(buttons[2].shown);
    EXPECT_EQ(buttons[3].caption, "Aktualisieren");

    // out of range does nothing
    const std::size_t before = hitCount();
    // enter_room counts from 0, so with two rooms only 0 and 1 are valid.
    for (int index : {-1, 2, 3}) lobby->enter_room(index);
    EXPECT_EQ(hitCount(), before);
    EXPECT_EQ(lobby->state, isConnected);

    s.addGame(9, "10.0.0.1");
    s.addGame(9, "10.0.0.2");
    // An answer is matched to a listed game by its host. The second game gets its description
    // although it is the first and only answer.
    answers.hosts = {"10.0.0.2"};
    answers.descriptions = {"Freitagsrunde (2/8)"};
    selected = 2;
    lobby->on_button(1);
    EXPECT_EQ(lobby->state, isInRoom);
    EXPECT_EQ(room, 9);
    EXPECT_EQ(actions().back(), "GET_GAMELIST=9");
    EXPECT_EQ(candidates, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    // Two games fall into the first step of the probe times.
    EXPECT_EQ(probeMs, 1800);
    EXPECT_EQ(lines, (std::vector<std::string>{"10.0.0.1 (SCHLECHTE/KEINE VERBINDUNG)",
                                               "10.0.0.2 Freitagsrunde (2/8)"}));
    EXPECT_EQ(columns, 1);  // a host's line is one text
    EXPECT_EQ(text, "Spiele von Profis:");
    EXPECT_EQ(buttons[1].caption, "Teilnehmen");
    EXPECT_TRUE(buttons[1].enabled);
    EXPECT_TRUE(buttons[2].shown && buttons[2].enabled);
    EXPECT_EQ(shown.back(), "games");

    // joining a listed game
    progress.clear();
    // The selection is still 2, which now means the second game instead of the second room.
    lobby->on_button(1);
    EXPECT_EQ(lobby->state, isDirectConnecting);
    EXPECT_EQ(connected, (std::vector<std::string>{" 10.0.0.2"}));
    EXPECT_EQ(progress, (std::vector<std::string>{"show Verbinden mit 10.0.0.2.."}));
    // Has an effect only while a connection is being tried: the second call, made back in the
    // room, adds no box.
    lobby->connect_failed();
    EXPECT_EQ(boxes, (std::vector<std::string>{"Fehler: Verbindung konnte nicht hergestellt werden."}));
    EXPECT_EQ(lobby->state, isInRoom);
    EXPECT_EQ(progress.back(), "hide");
    lobby->connect_failed();  // only in state 7
    EXPECT_EQ(boxes.size(), 1u);

    // announcing the own game, kept announced at the server's interval
    lobby->on_button(2);
    EXPECT_EQ(lobby->state, isInGame);
    EXPECT_TRUE(lobby->ownGame);
    EXPECT_EQ(hostSetups, 1);
    EXPECT_EQ(actions().back(), "CREATE=9");
    // The two games added above plus the own one.
    EXPECT_EQ(s.gamesOf(9).size(), 3u);
    std::size_t n = hitCount();
    // The server's interval is 30 seconds. After 29000 ms nothing is due; another 1500 ms make
    // 30500, and one CREATE goes out. The frame is skipped only when a request was really sent.
    lobby->lastStep = clock.now();
    clock.advance(29000);
    lobby->tick();
    EXPECT_EQ(hitCount(), n);
    EXPECT_EQ(skipped, 0);
    clock.advance(1500);
    lobby->tick();
    EXPECT_EQ(actions().back(), "CREATE=9");
    EXPECT_EQ(hitCount(), n + 1);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(s.gamesOf(9).size(), 3u);  // announced once
    // going back withdraws it
    lobby->go_back();
    // CLOSE with the parameter 1 withdraws the game and keeps the player in the lobby; leaving the
    // server sends CLOSE without one.
    EXPECT_EQ(actions().back(), "CLOSE=1");
    EXPECT_FALSE(lobby->ownGame);
    EXPECT_EQ(lobby->state, isInRoom);
    EXPECT_EQ(s.gamesOf(9).size(), 2u);
    // in a room of an HTTP lobby the step keeps the address alive
    lobby->lastStep = clock.now();
    clock.advance(31000);
    lobby->tick();
    EXPECT_EQ(actions().back(), "IPREFRESH");
}

TEST_F(LobbyClient, AGameListThatDoesNotParseKeepsTheLines) {
    enter(s.httpServerEntry("Teststube"));
    s.setPayload("GET_ROOMLIST", "Raum|4");
    // enter ran before this room list was set, so the rooms have to be fetched again before room 0
    // can be entered.
    lobby->list_rooms(false);
    lobby->enter_room(0);
    ASSERT_EQ(lobby->state, isInRoom);
    // No answers are prepared, so both hosts carry the mark for a bad connection.
    const std::vector<std::string> good = {"a (SCHLECHTE/KEINE VERBINDUNG)", "b (SCHLECHTE/KEINE VERBINDUNG)"};
    // Too many entries, a letter in a number and a number of eleven digits: each rejects the list
    // as a whole.
    for (const std::string& bad : {LobbyStandIn::listOf(202, "g"), std::string("a|x#b"), std::string("a|12345678901")}) {
        s.setPayload("GET_GAMELIST", "a#b");
        // Each round starts with a good list, so a flag left from the round before cannot pass for
        // a result of this one.
        lobby->list_games(false);
        ASSERT_EQ(lines, good);
        s.setPayload("GET_GAMELIST", bad);
        lines = good;
        // The rejected list is marked invalid and the dialog keeps its lines, so the player does
        // not lose the games on view to one bad reply.
        lobby->list_games(true);
        EXPECT_FALSE(lobby->games.valid);
        EXPECT_EQ(lines, good);
    }
    // a failed request is a valid empty list
    s.setFault("GET_GAMELIST", LobbyFault::NotFound);
    // A request that fails is treated differently from a reply that cannot be read: it counts as
    // no games, so the lines go away and the join button is disabled.
    lobby->list_games(false);
    EXPECT_TRUE(lobby->games.valid);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(buttons[1].enabled);
    // twelve games are probed with 1200 ms
    s.setFault("GET_GAMELIST", LobbyFault::None);
    s.setPayload("GET_GAMELIST", LobbyStandIn::listOf(12, "10.0.0."));
    lobby->list_games(false);
    EXPECT_EQ(candidates.size(), 12u);
    EXPECT_EQ(probeMs, 1200);
}

TEST_F(LobbyClient, GoingBackFromEveryState) {
    enter(s.httpServerEntry("Teststube"));
    s.setPayload("GET_ROOMLIST", "Raum|4");
    lobby->list_rooms(false);
    struct Case {
        std::int32_t from;
        bool ownGame;
        std::int32_t to;
        std::vector<std::string> sent;
        std::string shown;
    };
    // One row for each starting state, with the target, the requests sent and the last view. Only
    // the way back from an announced game withdraws it with CLOSE=1; the same state without an own
    // game sends nothing. Going from a room to the room list sends nothing either, as the rooms
    // are still held.
    const Case cases[] = {
        {isNotConnected, false, isInRoom, {"GET_GAMELIST=4"}, "games"},
        {isDisconnecting, false, isNotConnected, {"CLOSE"}, "hidden"},
        {isConnecting, false, isNotConnected, {"CLOSE"}, "hidden"},
        {isWelcome, false, isNotConnected, {"CLOSE"}, "hidden"},
        {isConnected, false, isNotConnected, {"CLOSE"}, "hidden"},
        {isInRoom, false, isConnected, {}, "rooms"},
        {isInGame, true, isInRoom, {"CLOSE=1"}, "games"},
        {isInGame, false, isInRoom, {}, "games"},
        {isDirectConnecting, false, isInRoom, {}, "games"},
        {isListing, false, isNotConnected, {"CLOSE"}, "hidden"},
        {isError, false, isNotConnected, {"CLOSE"}, "hidden"},
    };
    // The first row returns to this room from outside the lobby and so has to ask for its games
    // again.
    lobby->roomId = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const std::size_t before = hitCount();
        const int hidden = setupHidden;
        lobby->state = c.from;
        lobby->ownGame = c.ownGame;
        shown.clear();
        lobby->go_back();
        EXPECT_EQ(lobby->state, c.to);
        std::vector<std::string> sent = actions();
        // Drops the requests of the earlier rows and keeps what this step sent.
        sent.erase(sent.begin(), sent.begin() + static_cast<long>(before));
        EXPECT_EQ(sent, c.sent);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.shown);
        // Only the way back from isNotConnected closes the network setup, and it does so once.
        EXPECT_EQ(setupHidden - hidden, c.from == isNotConnected ? 1 : 0);
        // Whatever the starting state, no own game may stay marked, or the periodic step could go
        // on announcing it.
        EXPECT_FALSE(lobby->ownGame);
    }
}

TEST_F(LobbyClient, ThePeriodicStepByStateAndServer) {
    enter(s.httpServerEntry("Teststube", 0, 5));
    s.setPayload("GET_ROOMLIST", "Raum|4#Zwei|5");
    // rooms: refreshed on slot 2 without a box, the selection kept
    progress.clear();
    lobby->lastStep = clock.now();
    // Exactly the interval of 5 seconds: the step is due when the time is reached, not only when
    // it is passed.
    clock.advance(5000);
    lobby->tick();
    EXPECT_EQ(actions().back(), "GET_ROOMLIST");
    EXPECT_EQ(lines.size(), 2u);
    // The periodic refresh must not move the player's selection or show a progress window, unlike
    // a list the player asks for.
    EXPECT_FALSE(selectFirst);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(skipped, 1);
    // not before the interval, and never beside a request of slot 2
    const std::size_t n = hitCount();
    lobby->lastStep = clock.now();
    // After 4000 ms the step is not due. At 6000 ms it is, but slot 2 is marked as busy, so it
    // still sends nothing.
    clock.advance(4000);
    lobby->tick();
    clock.advance(2000);
    lobby->slots[2].pending = 2;
    lobby->tick();
    EXPECT_EQ(hitCount(), n);
    // With the slot free again the step that is already due can run at the next tick, without a
    // further move of the clock.
    lobby->slots[2].pending = 0;
    // on a binary lobby the game list is refreshed
    lobby->serverType = kLobbyBinaryServer;
    lobby->state = isInRoom;
    lobby->roomId = 5;
    lobby->base = "127.0.0.1";
    for (TLobbySlot& slot : lobby->slots) slot.binaryPort = s.binaryPort();
    lobby->tick();
    ASSERT_GT(hitCount(), n);
    EXPECT_TRUE(s.hits().back().binary);
    EXPECT_EQ(actions().back(), "GET_GAMELIST=5");
}

// On a binary lobby the name field of a game is its number, and the text holds the visible columns
// split by "~". No host is probed, as the list already carries the description.
TEST_F(LobbyClient, ABinaryLobbysGamesAndJoiningOne) {
    s.setPayload("GET_ROOMLIST", "Raum|3");
    enter(s.binaryServerEntry("Binaer"));
    EXPECT_EQ(lobby->serverType, kLobbyBinaryServer);
    EXPECT_EQ(lobby->base, "127.0.0.1");
    EXPECT_EQ(lobby->port, s.port());
    EXPECT_EQ(lobby->slots[1].binaryPort, s.binaryPort());
    EXPECT_TRUE(s.hits().back().binary);
    s.setPayload("GET_GAMELIST", "17|0|0|0|Runde~Fritz~2/8#18|0|0|0|Nachtrunde mit langem Namen ab 22 Uhr~Eva");
    lobby->enter_room(0);
    EXPECT_TRUE(candidates.empty());  // no probe
    EXPECT_EQ(lines, (std::vector<std::string>{"Runde|Fritz|2/8", "Nachtrunde mit langem Namen ab 22 Uhr|Eva"}));
    EXPECT_EQ(columns, 3);
    struct Case {
        int line;
        std::string host, title;
    };
    // The title in the progress text is the first column, cut to 32 characters: "Nachtrunde mit
    // langem Namen ab 22 Uhr" ends after "ab 2".
    for (const Case& c : {Case{1, "17", "Runde"}, Case{2, "18", "Nachtrunde mit langem Namen ab 2"}}) {
        // Joining ends outside the lobby, so the state is put back for each row; the list of games
        // is still held from enter_room.
        lobby->state = isInRoom;
        selected = c.line;
        progress.clear();
        connected.clear();
        lobby->on_button(1);
        EXPECT_EQ(connected, (std::vector<std::string>{" " + c.host}));
        // Two progress texts follow each other, and the second has two blanks before the title.
        EXPECT_EQ(progress, (std::vector<std::string>{"show Teilnehmen an " + c.title + "..", "hide",
                                                      "show Teilnehmen an  " + c.title + ".."}));
        // Joining a game here also leaves the lobby: CLOSE without a parameter goes out, and the
        // client is no longer connected.
        EXPECT_EQ(actions().back(), "CLOSE");
        EXPECT_EQ(lobby->state, isNotConnected);
    }
}

TEST_F(LobbyClient, ThePublicAddress) {
    std::string ip;
    // Needs no open lobby; the question goes to the main server's address alone.
    EXPECT_TRUE(lobby->get_ip("IP ermitteln..", ip));
    EXPECT_EQ(ip, "127.0.0.1");
    EXPECT_EQ(progress, (std::vector<std::string>{"show IP ermitteln..", "hide"}));
    for (const char* bad : {"1.2.3", "a.b.c.d", "<html>"}) {
        s.setPayload("GET_IP", bad);
        EXPECT_FALSE(lobby->get_ip("", ip)) << bad;
        // A refused reply also empties the result, so an address from an earlier call cannot be
        // taken for a new one.
        EXPECT_EQ(ip, "");
    }
    s.setFault("GET_IP", LobbyFault::NotFound);
    EXPECT_FALSE(lobby->get_ip("", ip));
    // on a binary lobby the main server is still asked over HTTP
    s.setFault("GET_IP", LobbyFault::None);
    s.setPayload("GET_IP", "84.1.2.3");
    // The server type alone would send requests in binary form. get_ip has to use HTTP for this
    // one request and leave the type as it was, which the last two checks show.
    lobby->serverType = kLobbyBinaryServer;
    EXPECT_TRUE(lobby->get_ip("", ip));
    EXPECT_EQ(ip, "84.1.2.3");
    EXPECT_FALSE(s.hits().back().binary);
    EXPECT_EQ(lobby->serverType, kLobbyBinaryServer);
}

}  // namespace
}  // namespace hlc
