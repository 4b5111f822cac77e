// The network event glue: what the transport reports, turned into dialog changes, game
// calls and records to send; and the session dialogs' entries it calls.
#pragma once

#include <string>

namespace hlc {

// Event codes of netevent.
enum TNetEvent : int {
    neJoined = 1,
    nePlayerList = 2,
    neDisconnected = 3,
    neGameStart = 4,
    neCountdown = 5,
    neGameEnd = 7,
    neLobbyRefresh = 8,
    neStapel = 11,
    neNetError = 14,
    neInputs = 25,
    neTimerText = 26,
    neRedraw = 27,
};

// The glue's one entry, on netz1 and the shell; codes without a row do nothing.
void netevent(int code, const std::string& text);
// Starts the network game from the set-up dialog and the slots (event 4, and the leader's
// countdown end).
void StartNetGame();

// ---- the session dialogs' entries (the set-up dialog, the lobby)
// Rebuilds (rebuild) or refreshes the set-up dialog from the slots.
void netplayerlist(bool rebuild, bool asHost);
// The voice of seat 1 from the set-up dialog's voice chooser.
void setownvoice();
// The set-up dialog during the countdown; -1: no countdown.
void ShowCountdown(int seconds);
// Leaves the Internet lobby: kind 1 disconnects, 2 goes back, 3 disconnects for the game.
void lobbyleave(int kind);
// The lobby's state goes back to its previous one and lists again (event 8).
void LobbyRefresh();

}  // namespace hlc
