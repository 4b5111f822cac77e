# Steps shared by the end-to-end scripts: an X display, a scratch program folder, starting
# the program and finding its window, closing it and checking its exit. A script sets
# `build` (the build directory) and sources this; the steps share `game`, `pid` and `win`.

# Runs the calling script again under a virtual X server of its own when there is none.
e2e_need_display() {
  if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$build"; fi
}

# A fresh program folder, made the current one; at exit the program is killed if it still
# runs and the folder removed.
e2e_game_folder() {
  game=$(mktemp -d)
  pid=""
  trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$game"' EXIT
  cd "$game"
}

# A data folder of the named entries of the build's (pictures, help, pfp.txt, ...), linked,
# with an empty data/settings for the files the program writes.
e2e_link_data() {
  mkdir -p data/settings
  local name
  for name in "$@"; do ln -s "$build/game/data/$name" "data/$name"; done
}

# Starts the program in the background, its output in $1 and the further arguments as its
# parameters, and waits up to 30 s for its window (a loaded machine under the sanitizers is
# slow to start it): sets `pid` and `win`.
e2e_start() {
  e2e_start_program "$build/holdem" "$@"
}

# The same with another program of the build ($1) on the program folder, e.g. a viewer tool.
# The X server resets itself when its last client leaves, and a program that connects in
# that moment finds no display: such a start is tried again (at most three times).
e2e_start_program() {
  local program=$1 out=$2
  shift 2
  # the start-up loads the title's pictures: a folder without them gets the build's
  if [ ! -e data/bilder ]; then mkdir -p data; ln -s "$build/game/data/bilder" data/bilder; fi
  local try
  for try in 1 2 3; do
    HOLDEM_NO_MSGBOX=1 "$program" "$@" > "$out" 2>&1 &
    pid=$!
    win=""
    for _ in $(seq 300); do
      win=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
      [ -n "$win" ] && break
      kill -0 "$pid" 2>/dev/null || break  # it ended without a window
      sleep 0.1
    done
    [ -n "$win" ] && return 0
    kill -0 "$pid" 2>/dev/null || wait "$pid" || true
    grep -q "no display" "$out" || break
    sleep 0.5
  done
  echo "no window"; cat "$out"; exit 1
}

# Waits up to $3 tenths of a second for the window's pixel at ($1, $2) to show the green
# of the title screen's background (cards fly over it, so a few reads may miss it); `px`
# holds the last pixel read.
e2e_wait_clear_colour() {
  px=""
  local r g b
  for _ in $(seq "$3"); do
    sleep 0.1
    px=$(import -window "$win" -crop "1x1+$1+$2" txt:- 2>/dev/null | tail -1 || true)
    read -r r g b < <(echo "$px" | sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p') || continue
    if [ -n "$g" ] && [ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 15)) ]; then return 0; fi
  done
  return 1
}

# Waits up to 30 s for the program to end by itself, then wants exit code 0 and no
# errors.txt. The arguments are the logs shown when it fails.
e2e_finish() {
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then echo "did not close"; cat "$@"; exit 1; fi
  local rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || { echo "exit code $rc"; cat "$@"; exit 1; }
  [ ! -e errors.txt ] || { echo "errors.txt written:"; cat errors.txt; exit 1; }
}

# Closes the window through the window system, then as e2e_finish.
e2e_close() {
  "$build/tests/wm_close" "$win"
  e2e_finish "$@"
}
