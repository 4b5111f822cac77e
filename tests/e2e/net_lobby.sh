#!/usr/bin/env bash
# The Internet lobby with the stand-in lobby server on 127.0.0.1: A goes "Neues Spiel",
# "Internetspiel", sees the lobby's welcome, confirms a name, sees the rooms, enters one and
# announces a game ("Einleiten"), which opens the set-up dialog; B goes the same way to the
# room's game list, which shows A's game with the description its host gave when probed,
# and "Teilnehmen" puts B into A's set-up dialog. Both leave and end with exit 0.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
shot_prefix=e2e_net_lobby
source "$(dirname "$0")/lib/e2e_clicks.bash"
source "$(dirname "$0")/lib/e2e_net.bash"
net_need_display
net_setup
net_start_lobby
net_folder A A
net_folder B B
net_start A
net_start B

# the lobby dialog's list and buttons (window pixels)
lobby_line1=(300 130)
lobby_button1=(150 356)
lobby_button2=(293 356)
lobby_shown() { net_navy 80 250 && net_navy 560 250; }
lobby_wait() { grep -q "^$2" "$net_root/lobby.txt" || wait_for "grep -q '^$2' '$net_root/lobby.txt'" 150 || { echo "copy $1: the lobby saw no $2"; cat "$net_root/lobby.txt"; exit 1; }; }

# "Neues Spiel", "Internetspiel": the welcome in the name dialog; "OK" confirms the name
into_lobby() {
  net_use "$1"
  click 315 155
  click 320 249
  wait_for "net_navy 200 200" 200 || { echo "no name prompt in copy $1"; net_shot "$1" failed_welcome; exit 1; }
  sleep 0.5
  net_shot "$1" welcome
  net_retype 285 257 "$2"
  click 350 304
  wait_for lobby_shown 200 || { echo "no room list in copy $1"; net_shot "$1" failed_rooms; exit 1; }
  sleep 0.5
  net_shot "$1" rooms
}

into_lobby A Anna
# "Raum betreten" on the first room, then "Einleiten": the set-up dialog
click "${lobby_line1[@]}"
click "${lobby_button1[@]}"
lobby_wait A GET_GAMELIST
sleep 1
net_shot A games
# "Einleiten": the game's name, "OK": announced in the room and hosted
click "${lobby_button2[@]}"
lobby_wait A CREATE
wait_for "net_navy 200 200" 100 || { echo "no game name dialog in A"; net_shot A failed_name; exit 1; }
sleep 0.5
net_shot A game_name
click 350 304
wait_for setup_shown 100 || { echo "no set-up dialog in A"; net_shot A failed_setup; exit 1; }
net_wait_log A 'h_create' 50 || exit 1
sleep 0.5
net_shot A hosting

into_lobby B Bert
click "${lobby_line1[@]}"
click "${lobby_button1[@]}"
# the room's games again, and A's probed on the game port for its description
wait_for "[ \$(grep -c '^GET_GAMELIST' '$net_root/lobby.txt') -ge 2 ]" 150 || { echo "B did not list the games"; exit 1; }
net_wait_log A 'h_c_disconnect' 100 || exit 1
wait_for lobby_shown 100 || { echo "no game list in B"; net_shot B failed_games; exit 1; }
sleep 2
net_shot B games
click "${lobby_line1[@]}"
click "${lobby_button1[@]}"
net_wait_log B 'c_read JOINRESP' 150 || exit 1
net_wait_log A 'h_c_read _PLAYERINFO: Bert' 100 || exit 1
sleep 1
net_shot A joined
net_shot B joined

# both leave: "Abbruch" in the set-up dialog, then the window closes
for n in B A; do
  net_use "$n"
  click 233 418
  sleep 1
  net_close "$n"
done
echo "a game announced in the lobby and joined from its list after $SECONDS s"
