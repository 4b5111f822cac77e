#!/usr/bin/env bash
# A lost host: three copies play on their own (quick test); A, the host, is killed (SIGKILL)
# during a hand. Within a few seconds the designated copy hosts the game as replacement
# host and the other connects to it; the game goes on and the two agree on the later
# hands' checksums; both end with exit 0.
set -euo pipefail
build=$(cd "$1" && pwd)
# a program without the replacement host has nothing to show here (exit 77: skipped)
if ! grep -aq "create ERSATZHOST erfolgreich" "$build/holdem"; then
  echo "this build has no replacement host"
  exit 77
fi
source "$(dirname "$0")/lib/e2e_common.bash"
shot_prefix=e2e_net_lost
source "$(dirname "$0")/lib/e2e_clicks.bash"
source "$(dirname "$0")/lib/e2e_net.bash"
net_need_display
net_setup

for n in A B C; do net_folder "$n" "$n"; done
net_start_quick A B C
net_host A Anna
net_rules A 1 1
net_join B 127.0.0.1 Bert
net_join C 127.0.0.1 Carl
net_wait_log A 'h_c_read _PLAYERINFO: Carl' 100 || exit 1
for n in B C A; do net_ready "$n"; done
sleep 1
net_use A
click 138 418
for n in A B C; do net_wait_log "$n" '^net: 0\. CHECKSUM:' 300 || exit 1; done
net_same_checksums "A B C" 1 900 || exit 1

# A is killed during the second hand
net_wait_log A 'send_msg _STAPEL' 300 || exit 1
sleep 1
net_kill A
killed=$SECONDS
replacement="" other=""
for _ in $(seq 150); do
  for n in B C; do
    if net_logged "$n" 'create ERSATZHOST erfolgreich'; then replacement=$n; fi
  done
  [ -n "$replacement" ] && break
  sleep 0.1
done
[ -n "$replacement" ] || { echo "no copy became the replacement host"; for n in B C; do net_shot "$n" failed_host; done; exit 1; }
if [ "$replacement" = B ]; then other=C; else other=B; fi
net_wait_log "$other" 'client to ERSATZ connecten erfolgreich' 150 || exit 1
echo "replacement host $replacement, $other reconnected after $((SECONDS - killed)) s"
sleep 1
for n in B C; do net_shot "$n" after_host_change; done

# the hand goes on; the computer plays A's seat and the two agree
net_same_checksums "B C" 2 900 || exit 1
net_same_checksums "B C" 3 900 || exit 1
for n in B C; do net_shot "$n" later; done

# both close their windows (answering "Ja" where the leaving is asked)
for n in "$other" "$replacement"; do net_quit "$n"; done
echo "the game went on after its host was lost; both copies ended with exit 0 after $SECONDS s"
