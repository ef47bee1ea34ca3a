#!/usr/bin/env bash
# Records the journal of a short scripted kiosk run as `journalctl -o json` writes it (the
# report's fixture, kiosk-run.json): the window program under an X server in memory, its
# standard error connected to a journal of the script's own, driven by mouse clicks and keys.
# journald runs in a mount namespace with its own /run, so that the machine's own journal, if
# any, is left alone. As root; needs Xvfb and xdotool; takes about two minutes (the screen rests
# after one minute).
#   tests/data/report/record-kiosk-run.sh BUILD_BIN OUTPUT.json
set -euo pipefail
bin=$(realpath "$1")
out=$(realpath -m "$2")
[ "$(id -u)" -eq 0 ] || { echo "record-kiosk-run: needs root (journald)" >&2; exit 1; }
exec unshare --mount --propagation private bash -s "$bin" "$out" <<'INNER'
set -euo pipefail
bin=$1 out=$2
mkdir -p /run/systemd /run/log
mount -t tmpfs tmpfs /run/systemd
mount -t tmpfs tmpfs /run/log
/lib/systemd/systemd-journald &
journald=$!
for _ in $(seq 50); do [ -S /run/systemd/journal/socket ] && break; sleep 0.1; done
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
read -r display <&3
export DISPLAY=:$display SDL_VIDEODRIVER=x11
# The stream that systemd-cat connects standard error to, named as the service manager names it.
systemd-cat -t pilgrim-guide sh -c \
  'JOURNAL_STREAM=$(stat -L -c %d:%i /proc/self/fd/2) exec "$0" --kiosk --idle-reset 4 --blank-after 1' \
  "$bin/pilgrim-guide" &
guide=$!
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
key() { xdotool key "$1"; sleep "${2:-1}"; }
sleep 3
click 640 400 2          # the cover opens the main screen
click 700 230            # the road
key Left; key Left       # two screens on
key Home                 # back to the main screen
click 700 230            # the road again
key Home
click 700 370            # the hill
key Left
key Home 12              # the idle reset after four seconds; the fresh cover's intro plays
click 80 70              # the exit question on the main screen that the intro handed over to
click 840 500 2          # "yes": a fresh guide at the cover
sleep 75                 # its intro, then a minute without input: the screen rests
click 640 400 2          # wakes it, opens nothing
click 640 400 2          # now the cover opens the main screen
kill "$guide"; wait "$guide" 2>/dev/null || true
journalctl --no-pager -o json SYSLOG_IDENTIFIER=pilgrim-guide > "$out"
kill $journald
INNER
