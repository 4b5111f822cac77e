// The lobby client's records: the server, room and game lists as the lobby servers send
// them, and what the lobby's steps need of the shell's dialogs and the game transport.
#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/checked_array.h"
#include "platform/fixed_string.h"

namespace hlc {

inline constexpr int kLobbyListCapacity = 201;

// One entry of a lobby list; what its fields mean depends on the list.
struct TLobbyEntry {
    std::int32_t number1;  // servers: the type; rooms: the room id
    std::int32_t number2;  // servers: the refresh interval in seconds
    std::int32_t number3;  // servers: the port
    std::int32_t number3Copy;
    TShortString<64> name;
    TShortString<82> text;
    TShortString<18> extra;
    std::uint8_t pad;
};
static_assert(sizeof(TLobbyEntry) == 184);
static_assert(offsetof(TLobbyEntry, name) == 16 && offsetof(TLobbyEntry, text) == 81);
static_assert(offsetof(TLobbyEntry, extra) == 164);

struct TLobbyList {
    std::int32_t count = 0;
    TArray1<TLobbyEntry, kLobbyListCapacity> entries{};
    bool valid = false;
    std::int32_t tick = 0;  // when it was filled
};

// The lobby's states.
enum : std::int32_t {
    isNotConnected = 0,
    isDisconnecting = 1,
    isConnecting = 2,
    isWelcome = 3,
    isConnected = 4,
    isInRoom = 5,
    isInGame = 6,
    isDirectConnecting = 7,
    isListing = 8,
    isError = 9,
};

// Server types besides the lobby servers 0 to 3.
inline constexpr int kLobbyServerMessage = 10;
inline constexpr int kLobbyServerNewVersion = 20;

// The probe of the games' hosts: the hosts that answered and their descriptions.
struct TLobbyProbe {
    std::vector<std::string> hosts, descriptions;
};

// What the lobby's steps need of the shell; an empty entry does nothing. Texts are in
// Windows-1252.
struct TLobbyUi {
    // The lobby dialog shown; withGamesReturn: its return dialog is the new-game menu.
    std::function<void(bool withGamesReturn)> showLobby;
    // The lobby dialog made invisible (keep) or hidden.
    std::function<void(bool keep)> hideLobby;
    // The list enabled and filled, in columns split at "|" or in one (columns 1);
    // selectFirst selects line 1 and shows it at the top.
    std::function<void(const std::vector<std::string>& lines, bool selectFirst, int columns)> setLines;
    std::function<void(const std::string& text)> setText;  // elInternetText
    // Button 1 to 3: caption (empty keeps it), shown, enabled.
    std::function<void(int button, const std::string& caption, bool shown, bool enabled)> setButton;
    std::function<int()> selectedLine;  // 1-based, 0 none
    std::function<void(const std::string& text, const std::string& title)> messageBox;
    std::function<bool(const std::string& text, const std::string& title)> askYesNo;
    // The name dialog as the lobby's welcome, with its text.
    std::function<void(const std::string& text)> welcome;
    std::function<void()> hideNetworkSetup;
    // The connect dialog's host field and a click on its "Verbinden".
    std::function<void(const std::string& hostField)> connectTo;
    // A click on "Einleiten" of the network menu.
    std::function<void()> hostSetup;
    // The LAN game search asked of the candidates within the time-out.
    std::function<TLobbyProbe(const std::vector<std::string>& candidates, int timeoutMs)> searchGames;
    // Closes the main window (before the new version's page opens).
    std::function<void()> closeMain;
    std::function<bool(const std::string& url)> openAddress;
    std::function<void()> skipFrame;  // the framework's kflag
    // The game transport: its own name emptied, its game name emptied, its room.
    std::function<void()> clearOwnName;
    std::function<void()> clearGameName;
    std::function<void(std::int32_t room)> setRoom;
};

// The probe's time-out by the number of games.
int LobbyProbeTimeout(int games);
// Whether a reply looks like a public address (4 to 32 characters, no letter, 3 to 16
// dots, 3 to 20 digits).
bool LobbyAcceptIp(const std::string& text);

}  // namespace hlc
