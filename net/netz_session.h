// The network game's session dialogs: creating a session, the set-up dialog's player list
// and its countdown, leaving, the connect dialog's two states.
#pragma once

#include <string>

namespace hlc {

// Starts a session as host (or, on a binary lobby server, as the game's first client) and
// opens the set-up dialog; fromHostDialog: the title comes from the host's naming dialog.
void createsession(bool fromHostDialog);
// Seat 1's voice from the set-up dialog's voice chooser: 1 for its first line, else 4.
void setownvoice();
// Rebuilds (rebuild: every slot free again, the chat list emptied) or refreshes the set-up
// dialog from the slots; the leading copy also sets the slots from the rows' choosers.
void netplayerlist(bool rebuild, bool asHost);
// The set-up dialog while the start countdown shows seconds; -1: no countdown.
void ShowCountdown(int seconds);
// Leaves the Internet lobby: 1 disconnects, 2 goes one step back, 3 disconnects for the
// game; the countdown stops.
void lobbyleave(int kind);
// The connect dialog while an attempt or a search runs: its fields disabled, errors only
// logged. hostGiven: the status names the host even when the field is empty.
void connectdialogbusy(bool hostGiven);
// The connect dialog usable again, with text (or the hint) in its status line.
void connectdialogready(const std::string& text);

}  // namespace hlc
