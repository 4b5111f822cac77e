# Steps of the scripts that play over the network with several copies of the program at once:
# an X server of their own with room for three windows side by side, one program folder per
# copy (its settings naming the game port, the stand-in lobby and the local search's hosts),
# starting, placing and addressing each copy's window, the stand-in lobby, the copies' traces
# and their ends. A script sets `build`, sources e2e_common.bash and e2e_clicks.bash (whose
# steps act on `win`), then this. Copies are named by a letter (A, B, C): `net_use A` points
# the click steps at A's window.

net_screen="1950x1000"
declare -A net_pid=() net_win=() net_dir=() net_x=()
net_root=""
lobby_pid="" lobby_port=""
game_port=""

# Runs the calling script again under an X server of its own, whatever display there is: the
# test run's shared one is too small for three windows.
net_need_display() {
  if [ -z "${E2E_NET_XVFB:-}" ]; then
    E2E_NET_XVFB=1 exec xvfb-run -a -s "-screen 0 ${net_screen}x24" bash "$0" "$build"
  fi
}

# Whether this is the sanitizer build (the scripts play fewer hands there).
net_sanitized() { grep -q '^HOLDEM_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; }

# Kills what still runs (each by its own pid), keeps the copies' logs in the build folder as
# ${shot_prefix}_<copy>.log and removes the folders.
net_cleanup() {
  local n
  for n in "${!net_pid[@]}"; do
    if [ -n "${net_pid[$n]}" ]; then kill -9 "${net_pid[$n]}" 2>/dev/null || true; fi
  done
  if [ -n "$lobby_pid" ]; then kill "$lobby_pid" 2>/dev/null || true; fi
  for n in "${!net_dir[@]}"; do cp "${net_dir[$n]}/out.txt" "$build/${shot_prefix}_$n.log" 2>/dev/null || true; done
  if [ -n "$lobby_pid" ] || [ -e "$net_root/lobby.txt" ]; then cp "$net_root/lobby.txt" "$build/${shot_prefix}_lobby.log" 2>/dev/null || true; fi
  [ -n "$net_root" ] && rm -rf "$net_root"
}

# The scratch folder of the run and one free TCP port for the game (every copy's GamePort:
# the one that hosts listens on it, the others connect to it).
net_setup() {
  net_root=$(mktemp -d)
  trap net_cleanup EXIT
  export HOLDEM_TRACE_NET=1
  game_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  cd "$net_root"
}

# Starts the stand-in lobby on 127.0.0.1 (its requests logged in lobby.txt) and waits for its
# port: sets `lobby_port`. It ends by itself after ten minutes.
net_start_lobby() {
  rm -f "$net_root/lobby_port"
  "$build/tests/lobby_server" "$net_root/lobby_port" 600 > "$net_root/lobby.txt" 2>&1 &
  lobby_pid=$!
  wait_for "[ -s '$net_root/lobby_port' ]" 100 || { echo "the stand-in lobby did not start"; cat "$net_root/lobby.txt"; exit 1; }
  lobby_port=$(cat "$net_root/lobby_port")
}

# The program folder of copy $1 with the generated data, its player name $2 and settings:
# the game port, the stand-in lobby as main server (when started), the local search on
# 127.0.0.1 only, and the folder's own window place (copy i at x = 650 (i - 1)).
net_folder() {
  local name=$1 player=$2 dir="$net_root/$1"
  mkdir -p "$dir/data/settings"
  local entry
  for entry in halcyn help pfp.txt bilder sound music brain.txt; do ln -s "$build/game/data/$entry" "$dir/data/$entry"; done
  {
    printf 'GamePort=%s\r\n' "$game_port"
    printf 'Username=%s\r\n' "$player"
    printf 'LanNeighbours=0\r\nLanHosts=127.0.0.1\r\n'
    if [ -n "$lobby_port" ]; then printf 'LobbyServer=http://127.0.0.1:%s/kelvarro/server.php\r\n' "$lobby_port"; fi
  } > "$dir/data/settings/registry.txt"
  net_dir[$name]=$dir
  net_x[$name]=$(( 650 * ${#net_x[@]} ))
}

# Starts copy $1 in its folder with the network trace on (its output in its out.txt), moves
# its window to its place and waits for the title screen's main menu; the click steps then
# act on it.
net_start() {
  local name=$1
  cd "${net_dir[$name]}"
  e2e_start out.txt
  cd "$net_root"
  net_pid[$name]=$pid
  net_win[$name]=$win
  pid=""
  xdotool windowmove "$win" "${net_x[$name]}" 0
  wait_for "net_at $name" 100 || { echo "copy $name's window is not at ${net_x[$name]}, 0"; exit 1; }
  wait_menu_panel 300 || { echo "no main menu in copy $name"; net_shot "$name" failed_start; cat "${net_dir[$name]}/out.txt"; exit 1; }
  sleep 0.5
}

# Copies $@ started one after another, each set to the fastest display and the quick test.
net_start_quick() {
  local n
  for n in "$@"; do
    net_start "$n"
    fastest_display
    net_quicktest "$n"
  done
}

# Whether copy $1's window stands at its place.
net_at() {
  local x y
  read -r x y < <(xwininfo -id "${net_win[$1]}" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
  [ "$x" = "${net_x[$1]}" ] && [ "$y" = 0 ]
}

# Points the click, pixel and wait steps at copy $1's window and gives it the keyboard.
net_use() {
  win=${net_win[$1]}
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win" 2>/dev/null || true
}

# A screenshot of copy $1's window: ${shot_prefix}_<copy>_$2.png in the build folder.
# (bounded: the grab of a window that has just gone never ends)
net_shot() { timeout 20 import -window "${net_win[$1]}" "$build/${shot_prefix}_$1_$2.png" 2>/dev/null || true; }

# Copy $1 types the text $2 into the element with the keyboard focus.
net_type() {
  net_use "$1"
  xdotool type --delay 60 "$2"
  sleep 0.3
}

# Copy $1's trace holds a line matching the extended regular expression $2.
net_logged() { grep -aqE -- "$2" "${net_dir[$1]}/out.txt"; }
# How many of copy $1's trace lines match $2.
net_count() { grep -acE -- "$2" "${net_dir[$1]}/out.txt" || true; }
# Waits up to $3 tenths of a second (default 100) for copy $1 to log a line matching $2.
net_wait_log() {
  wait_for "net_logged $1 '$2'" "${3:-100}" || { echo "copy $1 did not log: $2"; net_shot "$1" failed_log; return 1; }
}
# Whether copy $1 still runs.
net_alive() { kill -0 "${net_pid[$1]}" 2>/dev/null; }

# Kills copy $1 at once (SIGKILL): a lost copy; its exit is not checked.
net_kill() {
  kill -9 "${net_pid[$1]}" 2>/dev/null || true
  wait "${net_pid[$1]}" 2>/dev/null || true
  net_pid[$1]=""
}

# Waits up to 30 s for copy $1 to end by itself, wanting exit code 0 and no errors.txt
# in its folder.
net_finish() {
  local name=$1
  pid=${net_pid[$name]}
  cd "${net_dir[$name]}"
  e2e_finish out.txt
  cd "$net_root"
  net_pid[$name]=""
}

# Closes copy $1's window through the window system and checks its end as net_finish.
net_close() {
  "$build/tests/wm_close" "${net_win[$1]}"
  net_finish "$1"
}

# ---- the network dialogs (window pixels of the 640 x 480 window)

# The dark navy of a dialog at window pixel ($1, $2) of the current copy.
net_navy() {
  local r g b
  read -r r g b < <(pixel "$1" "$2") || return 1
  [ "$b" -gt 60 ] && [ "$b" -gt $((r + 40)) ] && [ "$b" -gt $((g + 40)) ]
}
# The set-up dialog is shown: the navy of its empty player frame.
setup_shown() { net_navy 200 250 && net_navy 450 380; }

# Empties the text field under window pixel ($1, $2) of the current copy and types $3.
net_retype() {
  click "$1" "$2"
  xdotool key End
  local i
  for i in $(seq 30); do xdotool key BackSpace; done
  xdotool type --delay 60 "$3"
  sleep 0.3
}

# Copy $1 hosts: "Neues Spiel", "Netzwerkspiel", "Einleiten", "OK"; waits for its trace's
# listening socket and the set-up dialog. With $2 the player's name is typed in it.
net_host() {
  net_use "$1"
  click 315 155
  click 320 217
  click 305 155
  net_shot "$1" einleiten
  click 350 304
  net_wait_log "$1" 'h_create' 100 || exit 1
  wait_for setup_shown 50 || { echo "no set-up dialog in copy $1"; net_shot "$1" failed_host; exit 1; }
  sleep 0.5
  if [ -n "${2:-}" ]; then net_retype 198 332 "$2"; fi
}

# Copy $1 opens the connect dialog: "Neues Spiel", "Netzwerkspiel", "Teilnehmen".
net_connect_dialog() {
  net_use "$1"
  click 315 155
  click 320 217
  click 315 186
  sleep 0.3
}

# Copy $1 joins the host typed as $2 ("Verbinden"), waits for the host's answer and, with
# $3, types the player's name in the set-up dialog.
net_join() {
  net_connect_dialog "$1"
  click 288 215
  xdotool type --delay 60 "$2"
  click 418 215
  net_wait_log "$1" 'c_read JOINRESP' 100 || exit 1
  sleep 1
  if [ -n "${3:-}" ]; then net_retype 198 332 "$3"; fi
}

# Copy $1 ticks (or unticks) "Bereit zum Start" in the set-up dialog.
net_ready() {
  net_use "$1"
  click 106 362
  sleep 0.3
}

# Copy $1 sends the chat line $2 from the set-up dialog: the message field, "Senden".
net_setup_chat() {
  net_use "$1"
  net_retype 385 424 "$2"
  click 517 424
}

# Copy $1 at the main menu types the debug mode's access code and Shift+5: the quick-test
# switch gives short turn lengths and lets the computer decide for the player, so the copies
# play on their own (with a time limit chosen).
net_quicktest() {
  net_use "$1"
  # small letters: a capital typed with Shift puts the Shift key between the code's keys
  xdotool type --delay 120 klomp
  sleep 0.3
  xdotool key shift+5
  sleep 0.3
}

# The host $1's rules in the set-up dialog: "Max. Spielerzahl" raised by $2 (from 2) and
# "Zeitbegrenzung" raised by $3 (1: "15 Sek. pro Zug").
net_rules() {
  net_use "$1"
  local i
  for ((i = 0; i < $2; i++)); do click 530 216; done
  for ((i = 0; i < $3; i++)); do click 530 268; done
}

# The first line of copy $1's trace that matches "^net: N. CHECKSUM:" for hand $2.
net_checksum() { grep -a -m1 "^net: $2\. CHECKSUM:" "${net_dir[$1]}/out.txt" || true; }

# Waits up to $3 tenths of a second for every copy named in $1 (e.g. "A B") to have played
# hand $2, then wants their checksum lines of it to agree; no copy may log a checksum error.
net_same_checksums() {
  local n first="" c
  for n in $1; do
    net_wait_log "$n" "^net: $2\\. CHECKSUM:" "$3" || { echo "copy $n did not reach hand $2"; return 1; }
  done
  for n in $1; do
    c=$(net_checksum "$n" "$2")
    if [ -z "$first" ]; then first=$c; fi
    [ "$c" = "$first" ] || { echo "hand $2: copy $n has '$c', not '$first'"; return 1; }
    ! net_logged "$n" 'CHECKSUM-ERROR' || { echo "copy $n logged a checksum error"; return 1; }
  done
}

# Closes copy $1's window through the window system; where it asks "Wollen Sie das Spiel
# wirklich verlassen?" the box's "Ja" answers; then its end is checked as net_finish.
net_quit() {
  "$build/tests/wm_close" "${net_win[$1]}"
  if ! wait_for "! net_alive $1" 30; then
    net_use "$1"
    if net_navy 150 270 && net_navy 520 300; then click 250 289; fi
  fi
  net_finish "$1"
}
