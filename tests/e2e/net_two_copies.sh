#!/usr/bin/env bash
# Two copies of the program under one X server, driven by the mouse: A hosts through "Neues
# Spiel", "Netzwerkspiel", "Einleiten", B joins through "Teilnehmen" with 127.0.0.1; both
# tick "Bereit zum Start", A presses "Starten" and both tables deal the same game (the same
# checksum after each hand); both are closed and end with exit 0.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
shot_prefix=e2e_net_two
source "$(dirname "$0")/lib/e2e_clicks.bash"
source "$(dirname "$0")/lib/e2e_net.bash"
net_need_display
net_setup
net_folder A Anna
net_folder B Bert
net_start_quick A B

net_host A Anna
net_rules A 0 1
net_shot A hosting
net_join B 127.0.0.1 Bert
net_wait_log A 'h_c_read _PLAYERINFO: Bert' 100 || exit 1
net_wait_log B 'c_read _PLAYERINFO: Anna' 100 || exit 1
net_shot A two_listed
net_shot B two_listed

net_ready B
net_ready A
sleep 0.5
net_shot A ready
net_use A
click 138 418
net_wait_log A 'send_msg _GAMESTART' 50 || exit 1
sleep 1
net_shot A countdown
net_shot B countdown
# the countdown of 3 s, then the hands: the copies meet between them and agree
hands=3
if net_sanitized; then hands=2; fi
for ((hand = 1; hand <= hands; hand++)); do net_same_checksums "A B" "$hand" 900 || exit 1; done
net_shot A table
net_shot B table
echo "after hand $hands: $(net_checksum A "$hands")"

# B closes its window and ends; A, alone, shows the game's end in its round table ("Ende"
# back to the title screen) and closes
"$build/tests/wm_close" "${net_win[B]}"
net_finish B
net_use A
wait_for round_table_shown 300 || { echo "A shows no round table after B left"; net_shot A failed_end; exit 1; }
sleep 1
net_shot A alone
click 315 383
wait_title_screen 300 || { echo "no title screen in A"; net_shot A failed_title; exit 1; }
net_close A
echo "a network game of two copies dealt the same hands, both ended with exit 0 after $SECONDS s"
