// The lobby client's lists, states, public address, keep-alive, leaving and its periodic
// step.
#include <cstdint>
#include <string>

#include "net/lobby_requests.h"
#include "platform/ticks.h"

namespace hlc {

namespace {

// Keeps a lobby session going: replies become lists, buttons and steps back move between rooms,
// games and a game, and a periodic step refreshes the list or keeps the player known. The member
// state decides what a button, a step back or a tick does, so it has to be right before the show
// and list methods run. Listings and keep-alives stamp lastStep, from which tick measures its
// interval with this wrap-proof difference. Requests are addresses built by action, with
// parameters appended by the callers.
std::int32_t since(std::int32_t then) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetTickCount()) - static_cast<std::uint32_t>(then));
}

// A decimal 32-bit number; empty reads as 0.
bool decimal(const std::string& s, std::int32_t& out) {
    out = 0;
    if (s.empty()) return true;
    std::size_t i = s[0] == '-' ? 1 : 0;
    // A lone "-" is no number.
    if (i == s.size()) return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        // Stopping inside the loop keeps v far from 64-bit overflow. 2147483648 itself must pass
        // here, since with a minus sign it is the smallest valid value; the range test below
        // refuses it without one.
        if (v > 2147483648LL) return false;
    }
    if (s[0] == '-') v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

// The time-out counts for each host, so longer lists get less: 3 games cost up to 5.4 seconds, 16
// games up to 16.
int LobbyProbeTimeout(int games) {
    if (games > 15) return 1000;
    if (games >= 11) return 1200;
    if (games >= 7) return 1400;
    if (games >= 4) return 1600;
    return 1800;
}

bool LobbyAcceptIp(const std::string& text) {
    if (text.size() < 4 || text.size() > 32) return false;
    int dots = 0, digits = 0;
    for (char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
        dots += c == '.';
        digits += c >= '0' && c <= '9';
    }
    return dots >= 3 && dots <= 16 && digits >= 3 && digits <= 20;
}

const char* THTTPServer::state_name(std::int32_t s) {
    switch (s) {
        case isNotConnected: return "isNotConnected";
        case isConnecting: return "isConnecting";
        case isWelcome: return "isWelcome";
        case isConnected: return "isConnected";
        case isInRoom: return "isInRoom";
        case isInGame: return "isInGame";
        case isDirectConnecting: return "isDirectConnecting";
        case isListing: return "isListing";
        case isError: return "isError";
        default: return "";
    }
}

std::string THTTPServer::action(const std::string& to, const std::string& name) const {
    return to + "?ACTION=" + name;
}

// "A|1|30|80|Text#B" gives entry 1 with name A, the numbers 1, 30 and 80 and its text, and entry 2
// with name B and zeros. An empty reply is a valid list without entries.
bool THTTPServer::parse_list(TLobbyList& list, const std::string& reply) {
    list.count = 0;
    list.valid = false;
    std::size_t pos = 0;
    while (pos < reply.size()) {
        // A reply with more than 201 entries is refused whole, not cut short.
        if (list.count >= kLobbyListCapacity) {
            list.count = 0;
            return false;
        }
        TLobbyEntry& e = list.entries[list.count + 1];
        // The array is reused, so an entry with few fields would otherwise show values of an
        // earlier list.
        e = TLobbyEntry{};
        for (int field = 1;; ++field) {
            const std::size_t end = reply.find_first_of("#|", pos);
            const std::string f = reply.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            // The end of the reply closes the last entry just as "#" does; a trailing "#" adds no
            // empty entry.
            const char sep = end == std::string::npos ? '#' : reply[end];
            pos = end == std::string::npos ? reply.size() : end + 1;
            std::int32_t n = 0;
            switch (field) {
                case 1: e.name = f; break;
                case 2: case 3: case 4:
                    if (!decimal(f, n)) {
                        list.count = 0;
                        return false;
                    }
                    if (field == 2) e.number1 = n;
                    else if (field == 3) e.number2 = n;
                    else e.number3 = e.number3Copy = n;
                    break;
                case 5: e.text = f; break;
                case 6: e.extra = f; break;
                default: break;  // later fields are skipped
            }
            if (sep == '#') break;
        }
        ++list.count;
    }
    list.valid = true;
    list.tick = GetTickCount();
    return true;
}

bool THTTPServer::get_ip(const std::string& caption, std::string& address) {
    address.clear();
    std::string reply;
    if (mainBase.empty()) return false;
    // the main server speaks HTTP also while a binary lobby is in use
    const std::int32_t type = serverType;
    serverType = 0;
    const bool ok = request(action(mainBase, "GET_IP"), 4, reply, 1, caption);
    // Restored before the result is looked at, so a failed request does not leave the lobby on
    // HTTP.
    serverType = type;
    if (!ok) return false;
    if (!LobbyAcceptIp(reply)) return false;
    address = reply;
    return true;
}

void THTTPServer::show_progress(const std::string& text) {
    if (glue.showProgress) glue.showProgress(text);
}

void THTTPServer::hide_progress() {
    if (glue.hideProgress) glue.hideProgress();
}

void THTTPServer::keep_alive(bool refresh) {
    lastStep = GetTickCount();
    if (state == isInGame && ownGame) {
        // One's own game is kept up by sending its CREATE again in place of IPREFRESH.
        keep_game(refresh);
        return;
    }
    std::string reply;
    request(action(base, "IPREFRESH"), 0, reply, refresh ? 2 : 1, "");
}

void THTTPServer::keep_game(bool refresh) {
    std::string reply;
    request(action(base, "CREATE") + "&PARAM1=" + std::to_string(roomId), 6, reply, refresh ? 2 : 1, "");
}

void THTTPServer::disconnect(bool keepDialog, const std::string& caption) {
    // While this request waits, the show methods draw nothing, and a listing that was under way
    // does not put its old state back.
    state = returnState = isDisconnecting;
    std::string reply;
    request(action(base, "CLOSE"), 7, reply, 3, caption.empty() ? "Verbindung trennen.." : caption);
    state = isNotConnected;
    if (ui.hideLobby) ui.hideLobby(keepDialog);
}

void THTTPServer::connect_failed() {
    if (!is_online() || state != isDirectConnecting) return;
    if (ui.messageBox) ui.messageBox("Verbindung konnte nicht hergestellt werden.", "Fehler");
    // join_game stored here the state the attempt started from.
    state = returnState;
    hide_progress();
}

void THTTPServer::go_back() {
    switch (state) {
        case isInGame:
        case isDirectConnecting:
            if (ownGame) {
                std::string reply;
                // With PARAM1=1 the CLOSE belongs to the game and the lobby session goes on;
                // disconnect sends it without the parameter.
                request(action(base, "CLOSE") + "&PARAM1=1", 7, reply, 1, "Spiel verlassen..");
                ownGame = false;
            }
            state = isInRoom;
            show_games(true);
            break;
        case isInRoom:
            state = isConnected;
            show_rooms(true);
            break;
        case isNotConnected:
            // Must come first: list_games restores the state it found, and show_games draws
            // nothing at isNotConnected.
            state = isInRoom;
            if (ui.hideNetworkSetup) ui.hideNetworkSetup();
            list_games(false);
            show_games(true);
            break;
        default:
            disconnect(false);
            break;
    }
}

void THTTPServer::on_button(int button) {
    const int line = ui.selectedLine ? ui.selectedLine() : 0;
    if (state == isConnected) {
        if (button == 1) {
            // Lines count from 1 and enter_room's index from 0; no selection becomes -1, which
            // enter_room refuses.
            enter_room(line - 1);
        } else if (button == 3) {
            list_rooms(true);
            // list_rooms only fills the list, while list_games shows its result itself.
            show_rooms(false);
        }
    } else if (state == isInRoom) {
        if (button == 1) {
            if (games.valid && line >= 1 && line <= games.count) join_game(games.entries[line].name.str());
        } else if (button == 2) {
            create_game();
        } else if (button == 3) {
            list_games(true);
        }
    }
}

void THTTPServer::tick() {
    if (!is_idle()) return;
    // Relies on the order of the enum: isConnected, isInRoom and isInGame are 4 to 6, and
    // isListing lies outside.
    if (state < isConnected || state > isInGame) return;
    // Widened before multiplying, so a large interval from the server cannot overflow; 30 means
    // 30000 ms.
    if (since(lastStep) < static_cast<std::int64_t>(interval) * 1000) return;
    lastStep = GetTickCount();
    if (state == isConnected) {
        list_rooms(true);
        show_rooms(false);
    } else if (state == isInRoom && is_servergame()) {
        // Only for servers whose list describes the games itself. Elsewhere show_games would probe
        // every host at each step, so a keep-alive is sent.
        list_games(true);
    } else {
        keep_alive(true);
    }
    if (ui.skipFrame) ui.skipFrame();
}

}  // namespace hlc
