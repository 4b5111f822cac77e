// The lobby client's way in: the server list, the probe of the lobby servers and the
// welcome; then the rooms, the games with their hosts probed, announcing and joining.
#include <string>
#include <vector>

#include "net/lobby_requests.h"
#include "platform/cp1252.h"
#include "platform/process.h"
#include "platform/ticks.h"

namespace hlc {

namespace {

// Leads the player from no connection into a game. open_lobby picks the first server that answers
// and stores its base, port, type and interval, which the later requests build on; enter_room then
// sets the room that the game requests name. Each listing or probe sets state to isListing while
// it waits and puts the old state back only if nothing else changed it meanwhile. Lists are parsed
// first and shown from the parsed entries, and the line numbers on screen match the entry numbers,
// which the buttons rely on.
constexpr const char* kTitle = "Internetspiel";
constexpr int kLobbyColumns = 3;

bool isLobbyType(int type) { return type >= 0 && type <= 3; }

bool allDigits(const std::string& s) {
    // Nine digits at most, so the std::stoi on the port cannot overflow: 999999999 still fits an
    // int.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// Takes a server in two steps: it must answer exactly "OK" to GET_STATE, then GET_STATE2 brings
// the welcome. An empty welcome is accepted.
bool THTTPServer::probe_server(std::string& errorText) {
    std::string reply;
    if (!request(action(base, "GET_STATE"), 5, reply, 1, "") || reply != "OK") return false;
    request(action(base, "GET_STATE2") + "&LOCAL=1", 12, reply, 1, "");
    // "!Closed" refuses the player: "Closed" goes to errorText and open_lobby moves on to the next
    // server.
    if (!reply.empty() && reply[0] == '!') {
        errorText = reply.substr(1);
        return false;
    }
    welcomeText = reply;
    return true;
}

void THTTPServer::open_lobby() {
    // 1.
    if (ui.clearOwnName) ui.clearOwnName();
    ownGame = false;
    state = isConnecting;
    // Type 0 makes the request for the server list go out over HTTP, which the main server speaks.
    serverType = 0;
    welcomeText.clear();
    // 2. without a main server address there is nothing to ask
    std::string reply;
    if (!mainBase.empty()) request(action(mainBase, "GET_SERVERLIST"), 1, reply, 1, "Verbinden mit Hauptserver..");
    // A failed request leaves an empty reply, hence no entries; both loops are skipped and the
    // main server's failure text is shown.
    parse_list(servers, reply);
    // 3. host and port of the binary servers
    for (int i = 1; i <= servers.count; ++i) {
        TLobbyEntry& e = servers.entries[i];
        const std::string name = e.name.str();
        // A name starting with "http" is a full base address whose colon does not mark a port; its
        // port stays the one from the list.
        if (name.rfind("http", 0) == 0) continue;
        const std::size_t colon = name.find(':');
        const std::string portText = colon == std::string::npos ? "" : name.substr(colon + 1);
        if (!allDigits(portText)) break;
        // "host:4000" becomes the name "host" and port 4000. The portText copy was taken before
        // the name is cut.
        e.name = name.substr(0, colon);
        e.number3 = std::stoi(portText);
    }
    // 4. the first entry chosen or answering
    std::string errorText;
    int chosen = 0;
    bool boxShown = false;
    for (int i = 1; i <= servers.count && chosen == 0; ++i) {
        const TLobbyEntry& e = servers.entries[i];
        const int type = e.number1;
        // A message or new-version entry is chosen without a probe if its second number is above
        // 10, and the servers after it are not tried.
        if ((type == kLobbyServerMessage || type == kLobbyServerNewVersion) && e.number2 > 10) {
            chosen = i;
            break;
        }
        if (!isLobbyType(type)) continue;
        show_progress("Verbinden mit " + e.text.str() + "..");
        boxShown = true;
        // probe_server has no server argument: it works on the members, so they must hold this
        // candidate before the call.
        serverType = type;
        base = e.name.str();
        port = e.number3;
        // The binary mode uses the port after the lobby's own: 4000 gives 4001.
        for (int s = 1; s <= kLobbySlots; ++s) slots[s].binaryPort = port + 1;
        if (probe_server(errorText)) chosen = i;
    }
    if (chosen != 0) {
        const TLobbyEntry& e = servers.entries[chosen];
        // Set again for all cases, because a message entry left the loop before these members were
        // assigned.
        serverType = e.number1;
        base = e.name.str();
        serverName = e.text.str();
        port = e.number3;
        interval = e.number2;
        for (int s = 1; s <= kLobbySlots; ++s) slots[s].binaryPort = port + 1;
        lastStep = GetTickCount();
        state = isConnected;
    }
    // 5.
    if (chosen != 0 && isLobbyType(serverType)) hide_progress();
    // 6.
    if (state == isConnecting) {
        state = isNotConnected;
        serverType = 0;
        if (boxShown) hide_progress();
        // A server's own refusal comes first, then an empty server list, and last a list in which
        // no server answered.
        const std::string text = !errorText.empty()   ? errorText
                                 : servers.count == 0 ? "Verbindung zu Hauptserver fehlgeschlagen."
                                                      : "Verbindung zu Server fehlgeschlagen.";
        if (ui.messageBox) ui.messageBox(text, kTitle);
        return;
    }
    const TLobbyEntry& e = servers.entries[chosen];
    // 7. a message, or a new version whose page opens on Yes: only a web address is
    // offered, and it opens with the desktop's opener, never through a shell
    if (serverType == kLobbyServerMessage || serverType == kLobbyServerNewVersion) {
        state = isNotConnected;
        const std::string address = e.name.str();
        if (serverType == kLobbyServerNewVersion && IsWebAddress(address)) {
            if (ui.askYesNo && ui.askYesNo(e.text.str(), kTitle)) {
                if (ui.closeMain) ui.closeMain();
                if (ui.openAddress) ui.openAddress(address);
            }
        } else if (ui.messageBox) {
            // Also reached by a new-version entry whose name is no web address: its text is then
            // only shown.
            ui.messageBox(e.text.str(), kTitle);
        }
        return;
    }
    // 8. the welcome in the name dialog
    returnState = isConnected;
    state = isWelcome;
    std::string text = "Willkommen beim \"" + serverName + "\".\r";
    if (!welcomeText.empty()) text += welcomeText + "\r";
    text += "Bitte legen Sie jetzt ihren Spielernamen fest.";
    if (ui.welcome) ui.welcome(text);
}

// ---- rooms

void THTTPServer::list_rooms(bool refresh) {
    lastStep = GetTickCount();
    // A refresh gives way to a request under way; a first listing goes ahead.
    if (refresh && !is_idle()) return;
    const std::int32_t kept = state;
    // isListing lies above isInGame, so tick starts no periodic step during the wait.
    state = isListing;
    std::string reply;
    if (refresh) {
        if (ui.setText) ui.setText(W("Räume aktualisieren.."));
        request(action(base, "GET_ROOMLIST"), 2, reply, 2, "");
    } else {
        request(action(base, "GET_ROOMLIST"), 2, reply, 1, W("Räume auslesen.."));
    }
    parse_list(rooms, reply);
    // a disconnect during the wait stands
    if (state == isListing) state = kept;
}

void THTTPServer::show_rooms(bool selectFirst) {
    if (state <= isDisconnecting) return;
    if (ui.showLobby) ui.showLobby(false);
    if (!rooms.valid) return;
    std::vector<std::string> lines;
    for (int i = 1; i <= rooms.count; ++i) {
        const TLobbyEntry& r = rooms.entries[i];
        const std::string extra = r.extra.str();
        // Both forms have three separators: "Name|Extra|Text|" with an extra, "Name|Text||"
        // without, so the text moves up a column.
        lines.push_back(!extra.empty() ? r.name.str() + "|" + extra + "|" + r.text.str() + "|"
                                       : r.name.str() + "|" + r.text.str() + "||");
    }
    if (ui.setLines) ui.setLines(lines, selectFirst, kLobbyColumns);
    if (ui.setText) ui.setText(W("Räume von ") + serverName + ":");
    if (ui.setButton) {
        ui.setButton(1, "Raum betreten", true, true);
        ui.setButton(2, "", false, false);
        ui.setButton(3, "Aktualisieren", true, true);
    }
}

void THTTPServer::enter_room(int index) {
    // index counts from 0, the entries from 1; a list that failed to parse is refused as well.
    if (!rooms.valid || index < 0 || index >= rooms.count) return;
    const TLobbyEntry& r = rooms.entries[index + 1];
    roomId = r.number1;
    if (ui.setRoom) ui.setRoom(roomId);
    roomName = r.name.str();
    // Needs roomId for its request and roomName for the heading, so both are set before.
    list_games(false);
    state = isInRoom;
}

// ---- games

void THTTPServer::list_games(bool refresh) {
    lastStep = GetTickCount();
    if (refresh && !is_idle()) return;
    const std::int32_t kept = state;
    state = isListing;
    std::string reply;
    const std::string address = action(base, "GET_GAMELIST") + "&PARAM1=" + std::to_string(roomId);
    if (refresh) {
        if (ui.setText) ui.setText("Spiele aktualisieren..");
        request(address, 3, reply, 2, "");
    } else {
        request(address, 3, reply, 1, "Spiele auflisten..");
    }
    // Before show_games, which saves and restores state itself and would otherwise keep isListing.
    // After a disconnect it draws nothing.
    if (state == isListing) state = kept;
    parse_list(games, reply);
    show_games(!refresh);
}

void THTTPServer::show_games(bool selectFirst) {
    if (state <= isDisconnecting) return;
    if (ui.showLobby) ui.showLobby(true);
    if (!games.valid) return;
    // 1. the hosts of an HTTP lobby's games asked on the game port
    if (!is_servergame()) {
        probeCandidates.clear();
        probeHosts.clear();
        probeDescriptions.clear();
        for (int i = 1; i <= games.count; ++i) probeCandidates.push_back(games.entries[i].name.str());
        show_progress("Spiele auslesen..");
        const std::int32_t kept = state;
        state = isListing;
        if (ui.searchGames) {
            TLobbyProbe p = ui.searchGames(probeCandidates, LobbyProbeTimeout(games.count));
            probeHosts = std::move(p.hosts);
            probeDescriptions = std::move(p.descriptions);
        }
        if (state == isListing) state = kept;
        hide_progress();
    }
    // 2.
    std::vector<std::string> lines;
    for (int i = 1; i <= games.count; ++i) {
        const TLobbyEntry& g = games.entries[i];
        if (is_servergame()) {
            std::string t = g.text.str();
            for (char& c : t)
                if (c == '~') c = '|';
            lines.push_back(t);
            continue;
        }
        const std::string host = g.name.str();
        std::string line = host + " (SCHLECHTE/KEINE VERBINDUNG)";
        // Only hosts that answered are in probeHosts, so positions differ from the game list and
        // the match goes by name. Without a match the line keeps its no-connection text.
        for (std::size_t h = 0; h < probeHosts.size(); ++h) {
            if (probeHosts[h] != host) continue;
            line = host + " " + (h < probeDescriptions.size() ? probeDescriptions[h] : std::string());
            break;
        }
        // Every game gets a line, even without an answer, because on_button uses the line number
        // as the entry number.
        lines.push_back(line);
    }
    // a host's line is one text, a binary server's game has columns
    if (ui.setLines) ui.setLines(lines, selectFirst, is_servergame() ? kLobbyColumns : 1);
    // 3.
    if (ui.setText) ui.setText("Spiele von " + roomName + ":");
    if (ui.setButton) {
        ui.setButton(1, "Teilnehmen", true, !lines.empty());
        ui.setButton(2, "Einleiten", true, true);
        ui.setButton(3, "Aktualisieren", true, true);
    }
}

void THTTPServer::create_game() {
    std::string reply;
    request(action(base, "CREATE") + "&PARAM1=" + std::to_string(roomId), 6, reply, 1, "Spiel einleiten..");
    // Set whatever the reply was. Together with ownGame this makes keep_alive repeat the CREATE
    // and go_back send the game's CLOSE.
    state = isInGame;
    ownGame = true;
    if (ui.hostSetup) ui.hostSetup();
}

void THTTPServer::join_game(const std::string& host) {
    if (ui.clearGameName) ui.clearGameName();
    // connect_failed returns to this state when the host cannot be reached.
    returnState = state;
    state = isDirectConnecting;
    if (is_servergame()) {
        const int line = ui.selectedLine ? ui.selectedLine() : 0;
        std::string title;
        if (games.valid && line >= 1 && line <= games.count) title = games.entries[line].text.str().substr(0, 32);
        // Keeps the first column as the title: "Game~4 players" gives "Game". The search starts at
        // the fourth character, so an earlier "~" does not cut it.
        const std::size_t tilde = title.find('~', 3);
        if (tilde != std::string::npos) title.resize(tilde);
        // Leaves the lobby before the game is joined. state is then isNotConnected, the case in
        // which go_back lists the room's games anew.
        disconnect(true, "Teilnehmen an " + title + "..");
        show_progress("Teilnehmen an  " + title + "..");
    } else {
        show_progress("Verbinden mit " + host + "..");
    }
    if (ui.connectTo) ui.connectTo(" " + host);
}

}  // namespace hlc
