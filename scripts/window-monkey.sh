#!/usr/bin/env bash
# Random taps and drags on the real window, on a virtual display, for MINUTES (20 unless given),
# with the window's resident memory printed every minute. With --heaptrack the window runs under
# heaptrack and the profile's peak and leak summary is printed at the end (the whole profile stays
# in build-monkey/). The exit screen's confirm button is never tapped, so the window lives to the
# end of the run; the window runs with --no-link, so a tap on the about screen's link opens
# nothing, and a stand-in for xdg-open fails the run should anything be opened all the same. The
# run fails too when the window ends early or with a status other than 0 (as a sanitizer's
# report makes it).
#   scripts/window-monkey.sh [--heaptrack] [MINUTES]
# The build directory is build unless PG_BUILD_DIR says otherwise; PG_MONKEY_SEED repeats the
# random choices of an earlier run (the timing of the window still differs from run to run).
set -euo pipefail
cd "$(dirname "$0")/.."
# The whole run sits under an X server of its own.
if [ -z "${PG_PRIVATE_XVFB:-}" ]; then exec scripts/private-xvfb.sh 1400x900 "$0" "$@"; fi
profile=0
if [ "${1:-}" = "--heaptrack" ]; then
  profile=1
  shift
fi
minutes="${1:-20}"
seed="${PG_MONKEY_SEED:-$RANDOM}"
RANDOM=$seed
build="${PG_BUILD_DIR:-build}"
out="${PG_MONKEY_OUT:-build-monkey}"
for tool in xdotool; do
  command -v "$tool" >/dev/null || { echo "window-monkey: needs $tool (scripts/deps.sh --with-display-tools)" >&2; exit 2; }
done
[ "$profile" -eq 0 ] || command -v heaptrack >/dev/null ||
  { echo "window-monkey: needs heaptrack (scripts/deps.sh --with-display-tools)" >&2; exit 2; }
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build" --target pilgrim-guide >/dev/null
mkdir -p "$out/bin"
# SDL opens addresses through xdg-open: the stand-in writes down what it was asked to open.
rm -f "$out/opened.log"
printf '#!/bin/sh\necho "$@" >>"%s/opened.log"\n' "$(pwd)/$out" >"$out/bin/xdg-open"
chmod +x "$out/bin/xdg-open"

pids=()
clean_up() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap clean_up EXIT

if [ "$profile" -eq 1 ]; then
  rm -f "$out"/heaptrack.*
  PATH="$(pwd)/$out/bin:$PATH" heaptrack -o "$out/heaptrack.pilgrim-guide" \
    "$build/bin/pilgrim-guide" --no-link >"$out/heaptrack.log" 2>&1 &
else
  PATH="$(pwd)/$out/bin:$PATH" "$build/bin/pilgrim-guide" --no-link >"$out/window.log" 2>&1 &
fi
pids+=($!)
window=""
for _ in $(seq 50); do
  window=$(xdotool search --name . 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "window-monkey: the window did not open" >&2; exit 1; }
# The window itself: the process started here, or under heaptrack one of its descendants.
guide_pid=${pids[0]}
for _ in 1 2 3 4; do
  [ "$(cat "/proc/$guide_pid/comm" 2>/dev/null)" = pilgrim-guide ] && break
  for child in $(pgrep -P "$guide_pid"); do
    guide_pid=$child
    [ "$(cat "/proc/$child/comm")" = pilgrim-guide ] && break
  done
done
eval "$(xdotool getwindowgeometry --shell "$window")"

# The resident set, and how much of it is anonymous memory (the heap and other private pages),
# mapped files (the program, its libraries, fonts) and shared memory (images shared with X).
resident_mb() {
  awk '/^(VmRSS|RssAnon|RssFile|RssShmem):/ { kb[$1] = $2 }
    END { printf "%.1f MB (anonymous %.1f, files %.1f, shared %.1f)", kb["VmRSS:"] / 1024,
      kb["RssAnon:"] / 1024, kb["RssFile:"] / 1024, kb["RssShmem:"] / 1024 }' "/proc/$guide_pid/status"
}
# A random point of the stage, away from the exit confirm button (680,480 to 900,556 in the
# layout, with a margin), in window pixels in px and py (set here rather than printed, so that no
# subshell draws the numbers).
point() {
  local x y
  while :; do
    x=$((RANDOM % 1280)) y=$((RANDOM % 800))
    ((x >= 660 && x <= 920 && y >= 460 && y <= 576)) && continue
    break
  done
  px=$((x * WIDTH / 1280)) py=$((y * WIDTH / 1280))
}

echo "window-monkey: $minutes min of random input (seed $seed) on $DISPLAY, window ${WIDTH}x$HEIGHT"
echo "minute 0: resident $(resident_mb)"
start=$SECONDS
next_report=60
actions=0
while ((SECONDS - start < minutes * 60)); do
  if ! kill -0 "$guide_pid" 2>/dev/null; then
    echo "window-monkey: the window ended early; its last words:" >&2
    tail -n 40 "$out/window.log" "$out/heaptrack.log" 2>/dev/null >&2 || true
    exit 1
  fi
  point
  x=$px y=$py
  case $((RANDOM % 4)) in
    0 | 1) xdotool mousemove --window "$window" "$x" "$y" click 1 ;;
    2)
      point
      x2=$px y2=$py
      xdotool mousemove --window "$window" "$x" "$y" mousedown 1 \
        mousemove --window "$window" $(((x + x2) / 2)) $(((y + y2) / 2)) sleep 0.05 \
        mousemove --window "$window" "$x2" "$y2" sleep 0.05 mouseup 1
      ;;
    3) sleep 0.$((RANDOM % 8)) ;;
  esac
  actions=$((actions + 1))
  if ((SECONDS - start >= next_report)); then
    echo "minute $((next_report / 60)): resident $(resident_mb) after $actions actions"
    next_report=$((next_report + 60))
  fi
done
echo "end: resident $(resident_mb) after $actions actions"
# SDL turns SIGTERM into a quit event: the window closes as if the user had closed it.
kill -TERM "$guide_pid"
status=0
wait "${pids[0]}" 2>/dev/null || status=$?
failed=0
if [ "$status" -ne 0 ]; then
  echo "window-monkey: the window ended with status $status; its last words:" >&2
  tail -n 40 "$out/window.log" "$out/heaptrack.log" 2>/dev/null >&2 || true
  failed=1
fi
if [ -s "$out/opened.log" ]; then
  echo "window-monkey: the window opened $(sort -u "$out/opened.log" | tr '\n' ' ')despite --no-link" >&2
  failed=1
fi
if [ "$profile" -eq 1 ]; then
  data=$(ls "$out"/heaptrack.pilgrim-guide.* | head -1)
  heaptrack_print --print-peaks 1 --print-leaks 1 --print-allocators 0 --print-temporary 0 \
    --print-histogram "" --peak-limit 12 --sub-peak-limit 4 "$data" >"$out/heaptrack.txt" 2>&1 || true
  echo "heap profile: $data (summary in $out/heaptrack.txt)"
  grep -E '^(peak heap memory consumption|peak RSS|total memory leaked|calls to allocation)' \
    "$out/heaptrack.txt" || true
fi
exit "$failed"
