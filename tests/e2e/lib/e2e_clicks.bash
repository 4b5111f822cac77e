# Mouse steps of the scripts that play the game: clicks at window pixels of the 640 x 480
# window, screenshots into the build folder and waits on what the screen shows. Uses the
# `win` and `build` of e2e_common.bash; `shot_prefix` names the screenshots.
shot_prefix=${shot_prefix:-e2e_play}

# A click at window pixel ($1, $2): the pointer rests there for a few frames first, so the
# frame loop's poll sees the element under it.
click() {
  xdotool mousemove --window "$win" "$1" "$2"
  sleep 0.3
  xdotool click 1
  sleep 0.4
}

shot() { import -window "$win" "$build/${shot_prefix}_$1.png" 2>/dev/null || true; }

# The window's pixel ($1, $2) as "r g b".
pixel() {
  import -window "$win" -crop "1x1+$1+$2" txt:- 2>/dev/null | tail -1 |
    sed -n 's/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' | awk '{printf "%d %d %d\n", $1, $2, $3}'
}

# Waits up to $2 tenths of a second (default 100) until the command $1 succeeds.
wait_for() {
  local i
  for i in $(seq "${2:-100}"); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The navy of the dialogs, also where they let the table show through: blue well above
# red and green, green not above red (a card back's blue has more green).
navy() {
  local r g b
  read -r r g b < <(pixel "$1" "$2") || return 1
  [ "$b" -gt 60 ] && [ "$b" -gt $((r + 40)) ] && [ "$b" -gt $((g + 40)) ] && [ "$g" -lt $((r + 12)) ]
}

# The navy panel of a menu in the middle of the window (the menus' common place), greener
# than the other dialogs' navy.
menu_panel_shown() {
  local r g b
  read -r r g b < <(pixel 238 380) || return 1
  [ "$b" -gt 60 ] && [ "$b" -gt $((g + 30)) ] && [ "$b" -gt $((r + 40)) ]
}
menu_panel_gone() { ! menu_panel_shown; }
wait_menu_panel() { wait_for menu_panel_shown "${1:-100}"; }
wait_gone_menu_panel() { wait_for menu_panel_gone "${1:-100}"; }

# The green of the title screen's background beside the menu: no table is drawn.
baize_shown() {
  local r g b
  read -r r g b < <(pixel 100 450) || return 1
  [ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 15)) ]
}
wait_title_screen() { wait_for baize_shown "${1:-100}"; }

# Starts the program (its output in out.txt) and waits for the title screen's main menu,
# then gives the window the focus.
start_at_main_menu() {
  e2e_start out.txt
  wait_menu_panel || { echo "no main menu"; cat out.txt; exit 1; }
  sleep 0.5
  xdotool windowfocus --sync "$win" 2>/dev/null || true
}

# "Einstellungen", "Anzeige": five presses on the right arrows of "Animationen" and
# "Anzeigedauer" give "Blitzschnell" and "Minimal"; "Zurück" applies them. $1 names a
# screenshot of the display settings, if given.
fastest_display() {
  click 300 217
  click 300 186
  for _ in 1 2 3 4 5; do click 518 126; click 518 154; done
  if [ -n "${1:-}" ]; then shot "$1"; fi
  click 290 403
  click 300 360
  wait_menu_panel || { echo "no main menu after the settings"; exit 1; }
}

# What the running game shows, from the navy of its dialogs: the hand's result box
# ("Spielergebnis", over the table's lower part), the round table ("Spielliste", in the
# middle) and the action dialog (along the bottom edge).
result_box_shown() { navy 100 380; }
round_table_shown() { navy 145 120 && ! navy 100 380; }
action_dialog_shown() { navy 560 470 && ! navy 100 380; }
something_to_click() { result_box_shown || round_table_shown || action_dialog_shown; }

# The action dialog's buttons and the raise arrows beside the third (window pixels).
btn_fold=(190 455)
btn_call=(285 455)
btn_raise=(400 455)
btn_allin=(527 455)
arrow_up_big=(477 446)
# The result box's "Weiter" and the round table's button.
btn_box=(310 447)
btn_table=(315 383)
