#!/usr/bin/env bash
# A network game of three copies on the local network, driven by the mouse and keys: A hosts,
# B joins by address, C finds A's game by the local search ("Spiele im Netzwerk") and joins
# it; a chat line of B's set-up dialog reaches A and C; "Starten" waits for all three to be
# ready; with the debug mode's quick test the copies play on their own and agree on every
# hand's checksum; a chat line during the game shows in a bubble on the others; a stranger
# writes garbage and forged records to A's port and the game goes on; C leaves through the
# game menu and the other two play on; every copy ends with exit 0.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
shot_prefix=e2e_net_lan
source "$(dirname "$0")/lib/e2e_clicks.bash"
source "$(dirname "$0")/lib/e2e_net.bash"
net_need_display
net_setup
hands=2
if net_sanitized; then hands=1; fi

for n in A B C; do net_folder "$n" "$n"; done
net_start_quick A B C

# A hosts a game for three with a time limit (the quick test's turns are short)
net_host A Anna
net_rules A 1 1
net_shot A hosting

# B joins by address: both list two players
net_join B 127.0.0.1 Bert
net_wait_log A 'h_c_read _PLAYERINFO: Bert' 100 || exit 1
net_wait_log B 'c_read _PLAYERINFO: Anna' 100 || exit 1
net_shot A two_players
net_shot B two_players

# C leaves the host field empty: the local search lists A's game with its description
net_connect_dialog C
click 418 215
lan_list_shown() { net_navy 300 220 && net_navy 200 280; }
wait_for lan_list_shown 150 || { echo "no list of games in C"; net_shot C failed_search; exit 1; }
sleep 0.5
net_shot C games_found
click 375 351
net_wait_log C 'c_read JOINRESP' 100 || exit 1
sleep 1
net_retype 198 332 Carl
net_wait_log A 'h_c_read _PLAYERINFO: Carl' 100 || exit 1

# a chat line typed in B's set-up dialog shows in A's and C's chat lists
net_setup_chat B "Hallo von Bert"
net_wait_log A 'h_c_read CHATMSG.*Hallo von Bert' 100 || exit 1
net_wait_log C 'c_read CHATMSG.*Hallo von Bert' 100 || exit 1
sleep 0.5
for n in A B C; do net_shot "$n" setup_chat; done

# "Starten" is enabled only once all three are ready
starten_enabled() {
  local r g b
  read -r r g b < <(pixel 110 410) || return 1
  [ "$g" -gt 100 ]
}
net_ready B
net_ready C
sleep 1
net_use A
if starten_enabled; then echo "Starten enabled before A is ready"; net_shot A failed_starten; exit 1; fi
net_ready A
wait_for starten_enabled 50 || { echo "Starten not enabled with all three ready"; net_shot A failed_starten; exit 1; }
net_shot A all_ready
click 138 418
net_wait_log B 'c_read _GAMESTART' 50 || exit 1
net_wait_log C 'c_read _GAMESTART' 50 || exit 1
sleep 0.5
for n in A B C; do net_shot "$n" countdown; done

# the game starts on all three and plays itself: the same checksum after every hand
hand=0
play_hands() {
  local k
  for ((k = 0; k < $2; k++)); do
    hand=$((hand + 1))
    net_same_checksums "$1" "$hand" 900 || exit 1
  done
}
play_hands "A B C" "$hands"
for n in A B C; do net_shot "$n" table; done

# a chat line during the game: B's chat panel (Return), typed, " Senden"
# (a slow copy may miss the first Return: tried again)
net_use B
for try in 1 2 3; do
  xdotool key Return
  sleep 1
  click 285 223
  xdotool type --delay 60 "Gruss von Bert"
  click 456 223
  if wait_for "net_logged B 'send_msg CHATMSG.*Gruss von Bert'" 50; then break; fi
  xdotool key Escape
  sleep 0.5
done
net_wait_log A 'h_c_read CHATMSG.*Gruss von Bert' 100 || exit 1
net_wait_log C 'c_read CHATMSG.*Gruss von Bert' 100 || exit 1
sleep 0.5
for n in A C; do net_shot "$n" bubble; done

# a stranger on A's port: garbage, forged kick, block and rule records, half a record
"$build/tests/net_stranger" "$game_port" > "$net_root/stranger.txt" 2>&1 || { cat "$net_root/stranger.txt"; exit 1; }
cat "$net_root/stranger.txt"
grep -q "garbage sent, closed by the host" "$net_root/stranger.txt" || { echo "the host kept the garbage's connection"; exit 1; }
net_logged A 'Fehlerhafte Msg empfangen' || { echo "A did not log the garbage"; exit 1; }
[ "$(net_count A 'ohne Spielerplatz verworfen')" -ge 3 ] || { echo "A did not drop the forged records"; exit 1; }
net_logged A 'UNVOLLST.*NACHRICHT! 62 Byte' || { echo "A did not log the half record"; exit 1; }
for n in B C; do ! net_logged "$n" 'GEKICKT|_KICK|Checksum Error' || { echo "the stranger reached copy $n"; exit 1; }; done
play_hands "A B C" 1
for n in A B C; do net_shot "$n" after_stranger; done

# C leaves through the game menu, answering "Ja"; A and B show C as lost and play on (a
# new hand may close the menu before its click: it is opened again)
net_use C
leave_box_shown() { net_navy 150 270 && net_navy 520 300; }
for try in 1 2 3 4 5; do
  click 577 11
  wait_menu_panel 50 || continue
  click 320 155
  if wait_for leave_box_shown 20; then break; fi
done
leave_box_shown || { echo "C shows no leave question"; net_shot C failed_leave; exit 1; }
net_shot C leave_question
click 250 289
wait_title_screen 300 || { echo "C did not leave the game"; net_shot C failed_leave; exit 1; }
net_wait_log A 'h_c_disconnect' 100 || exit 1
net_wait_log B 'DISCONNECTED: Carl' 100 || exit 1
play_hands "A B" 1
for n in A B; do net_shot "$n" after_leaving; done
net_close C

# B closes its window; A, alone, ends the game from its round table and closes
"$build/tests/wm_close" "${net_win[B]}"
net_finish B
net_use A
wait_for round_table_shown 300 || { echo "A shows no round table after B left"; net_shot A failed_end; exit 1; }
sleep 1
net_shot A alone
click 315 383
wait_title_screen 300 || { echo "no title screen in A"; net_shot A failed_title; exit 1; }
net_close A
echo "a game of three over the network: $hand hands agreed, every copy ended with exit 0 after $SECONDS s"
