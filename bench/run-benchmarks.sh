#!/usr/bin/env bash
# Whole-process figures of the guide, from a build made with `cmake --preset default`:
#   - the window seen from outside, under an Xvfb of its own (needs xvfb, gcc, libx11-dev and
#     libxtst-dev: `scripts/deps.sh --with-display-tools`): time from exec to its first composed
#     frame presented, the first frame of a finger's drag and the gaps between frames while the
#     screen is dragged and slides, and from a key press or a swipe's release to the next screen
#     presented, at 1280 × 800 and full screen at 1920 × 1080, with the window's peak memory
#     (bench/window/);
#   - the kiosk: the guide with --kiosk under cage on a headless output, from exec to its first
#     frame handed to the compositor, and its peak memory (bench/kiosk/; needs cage and, as root,
#     an unprivileged user for it: the kiosk check's, or nobody);
#   - the replay tool's one shot, from start to its PNG written;
#   - peak memory over a walk through every screen, each drawn at the design size, and the
#     resident set over a 20-minute random run of swipes, drags, taps and keys (bench/memory/);
#   - compose time per frame (Google Benchmark, bench/compose_bench), also while a finger drags;
#   - CPU time the window uses while every clip holds;
#   - listen mode: text at rest to the first sample queued for the sound device, CPU while
#     speaking, the window's peak memory with and without it, the narration's length and size
#     (bench/listen/);
#   - with --with-browser (which installs Debian's chromium if it is missing), the same first
#     frame, screen change and memory for the guide's screens as a static web page in chromium's
#     kiosk mode, in the same kind of Xvfb, and the ratio of each to the guide's (bench/browser/).
# Usage: bench/run-benchmarks.sh [--with-browser] [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
with_browser=0
if [ "${1:-}" = "--with-browser" ]; then
  with_browser=1
  shift
fi
build=${1:-build}
replay="$build/bin/pilgrim-guide-replay"
window="$build/bin/pilgrim-guide"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

display_tools=1
for tool in Xvfb gcc; do command -v "$tool" > /dev/null || display_tools=0; done
[ -f /usr/include/X11/extensions/XTest.h ] || display_tools=0
if [ "$display_tools" = 1 ]; then
  gcc -O2 -shared -fPIC -o "$work/present-hook.so" bench/window/present-hook.c -ldl
  gcc -O2 -o "$work/xdrive" bench/window/xdrive.c -lX11 -lXtst
  echo "== The window at 1280 x 800 (it takes the whole display where nothing else keeps room)"
  python3 bench/window/measure.py "$work" "$window" 1280x800
  echo "== The window full screen at 1920 x 1080"
  python3 bench/window/measure.py "$work" "$window" 1920x1080 --fullscreen
  gcc -O2 -shared -fPIC -o "$work/queue-hook.so" bench/listen/queue-hook.c -ldl
  echo "== Listen mode in the window, heard through SDL's disk audio driver"
  python3 bench/listen/measure.py "$work" "$window" "$build/generated/voice-at-build/narration.pack"
else
  echo "== The window: skipped, run scripts/deps.sh --with-display-tools first"
fi

echo "== The kiosk: cage on a headless output of 1280 x 720, the guide with --kiosk"
if command -v cage > /dev/null && command -v gcc > /dev/null; then
  python3 bench/kiosk/measure.py "$window"
else
  echo "skipped: run scripts/deps.sh --with-display-tools first"
fi

echo "== Replay tool: start to one shot written as PNG (10 runs)"
python3 - "$replay" "$work/shot.png" <<'PY'
import statistics, subprocess, sys, time
runs = []
for _ in range(10):
    start = time.perf_counter()
    subprocess.run([sys.argv[1]], input=f"shot {sys.argv[2]}\n".encode(), check=True)
    runs.append((time.perf_counter() - start) * 1000)
print(f"median {statistics.median(runs):.1f} ms, best {min(runs):.1f} ms, worst {max(runs):.1f} ms")
PY

echo "== Peak memory, walking every screen (a shot of each at rest)"
{
  echo "tap feh1"
  echo "tick 12"
  echo "shot /dev/null"
  for _ in $(seq 3 127); do echo "swipe -1"; echo "tick 40"; echo "shot /dev/null"; done
  echo "tick 12"
  echo "tap mvifeh_16/button_hazrattiral"
  echo "tick 40"; echo "shot /dev/null"
  echo "swipe -1"; echo "tick 12"
  echo "tap mvifeh_16/button_1"
  echo "tick 40"; echo "shot /dev/null"
  echo "swipe -1"; echo "tick 12"; echo "shot /dev/null"
  echo "state"
} > "$work/walk.replay"
/usr/bin/time -v "$replay" "$work/walk.replay" > "$work/walk.out" 2> "$work/walk.time"
grep -E "Maximum resident set size|Elapsed \(wall clock\)" "$work/walk.time" | sed 's/^\s*//'
grep -o '"frame":[0-9]*' "$work/walk.out" | head -1 | sed 's/^/end state: /'

echo "== Resident memory over a 20-minute random run of the replay tool (guide time)"
python3 bench/memory/random_run.py replay "$replay" --minutes 20 | tail -1

echo "== Compose time per frame at 1280 x 800"
"$build/bench/compose_bench" --benchmark_format=console 2>/dev/null | grep -E "^BM_"

echo "== CPU while every clip holds (the window, idle on the main screen)"
if ! command -v Xvfb > /dev/null; then
  echo "skipped: Xvfb is not installed"
  exit 0
fi
cat > "$work/idle.sh" <<IDLE
#!/usr/bin/env bash
"$window" &
pid=\$!
sleep 8   # the intro hands over at its frame 140; the menu comes to rest 11 frames later
before=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat)
sleep 10
after=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat)
echo "CPU over 10 s at rest: \$(( (after - before) * 1000 / \$(getconf CLK_TCK) )) ms"
grep -E "VmHWM" /proc/\$pid/status | sed 's/VmHWM:\s*/window peak memory: /'
kill \$pid
wait \$pid || true
IDLE
chmod +x "$work/idle.sh"
scripts/private-xvfb.sh 1600x1000 "$work/idle.sh"

echo "== The guide against its screens as static web pages in chromium (kiosk mode, 1280 x 800)"
if [ "$with_browser" = 1 ] && ! command -v chromium > /dev/null; then
  if [ "$(id -u)" -eq 0 ]; then apt_get=(apt-get); else apt_get=(sudo apt-get); fi
  DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -q --no-install-recommends chromium
fi
if ! command -v chromium > /dev/null || [ "$display_tools" = 0 ]; then
  echo "skipped: run with --with-browser (and scripts/deps.sh --with-display-tools)"
  exit 0
fi
"$build/bench/pg-page-maker" "$work/pages"
cp -r layout/pictures layout/fonts "$work/pages/"
python3 bench/browser/measure.py "$work" "$window" "$work/pages"
