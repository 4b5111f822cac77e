// The clicks of the network dialogs: the network menu, the game name dialog (also the
// lobby's name prompt), the connect dialog with the search of the local network, the list
// of games found, the chat panel and the network game's set-up dialog; and the choice of a
// network or Internet game in the "Neues Spiel" menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hlc {

class Tglapp;
class TNetz;

// Fills the shell's hooks for these clicks (objects.netClick, objects.netGame).
void PlaceNetClicks(Tglapp& app);

// A click on one of the network dialogs; false when the dialog is none of them.
bool NetDialogClick(Tglapp& app, int dialog, int element);
// "Netzwerkspiel" (internet false) or "Internetspiel" chosen, after the shell set the
// mode flags: the own player name, the lobby made, then its menu or the lobby's way in.
void NetGameChosen(Tglapp& app, bool internet);
// The clicks of the set-up dialog diNetzwerkspiel.
void NetSetupClick(Tglapp& app, TNetz& n, int element);

// The game number typed for a game on a binary lobby server: decimal digits only, 0 to
// 2^31 - 1; false for any other text.
bool ParseLobbyGameNumber(const std::string& text, std::int32_t& number);
// The text "IP zeigen" shows: the local lines, on the host with the public address the
// lobby gives (none when it gives none), on a client those of its connection.
std::string NetIpText(Tglapp& app, TNetz& n);

// The hosts of the games the last search of the local network found, by list line.
const std::vector<std::string>& LanGameHosts();

}  // namespace hlc
