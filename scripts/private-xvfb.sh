#!/usr/bin/env bash
# private-xvfb.sh WIDTHxHEIGHT COMMAND [ARG...]
#
# Runs COMMAND under an X server of its own and ends the server after it; exits with COMMAND's
# status. The one way the tests, benchmarks and soak scripts start an X server:
# - Xvfb picks a free display number itself and reports it (-displayfd), so that it never takes or
#   reaches another build's or another user's display;
# - -noreset: without it the server rebuilds itself each time its last client leaves, and a
#   program started right after another one first waits for that (20-40 ms), which no display a
#   kiosk or a desktop keeps running ever does.
# COMMAND sees DISPLAY set to the server, no WAYLAND_DISPLAY, and PG_PRIVATE_XVFB=1. Ended by
# SIGTERM or SIGINT, the script ends COMMAND and the server.
set -euo pipefail
if [ $# -lt 2 ] || ! [[ $1 =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "usage: $0 WIDTHxHEIGHT COMMAND [ARG...]" >&2
  exit 2
fi
screen=$1
shift
command -v Xvfb >/dev/null || {
  echo "private-xvfb: Xvfb is not installed (scripts/deps.sh --with-display-tools installs it)" >&2
  exit 2
}
log=$(mktemp)
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -noreset -nolisten tcp -screen 0 "${screen}x24" >"$log" 2>&1 &
server=$!
command_pid=""
stop() {
  [ -z "$command_pid" ] || kill "$command_pid" 2>/dev/null || true
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -f "$log"
}
trap stop EXIT
# Ended by a signal, it ends COMMAND and the server too.
trap 'exit 143' TERM
trap 'exit 130' INT
if ! read -r -t 10 -u "$displayfd" display; then
  echo "private-xvfb: Xvfb did not start:" >&2
  cat "$log" >&2
  exit 1
fi
exec {displayfd}>&-
export DISPLAY=":$display" PG_PRIVATE_XVFB=1
unset WAYLAND_DISPLAY
"$@" &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=""
exit "$status"
