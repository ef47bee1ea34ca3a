#!/usr/bin/env bash
# Whole-process figures of the guide, from a build made with `cmake --preset default`:
#   - time from process start to the first composed frame (the replay tool's first shot, taken
#     when the PNG's first bytes arrive: the frame is composed before any byte is written);
#   - peak memory over a walk through every screen, each drawn at the design size;
#   - compose time per frame (Google Benchmark, bench/compose_bench), also while a finger drags;
#   - CPU time the window uses while every clip holds (needs xvfb-run; skipped without it).
# Usage: bench/run-benchmarks.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
replay="$build/bin/pilgrim-guide-replay"
window="$build/bin/pilgrim-guide"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== Start to first composed frame (20 runs)"
python3 - "$replay" <<'PY'
import statistics, subprocess, sys, time
runs = []
for _ in range(20):
    start = time.perf_counter()
    tool = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    tool.stdin.write(b"shot /dev/stdout\n")
    tool.stdin.close()
    tool.stdout.read(8)
    runs.append((time.perf_counter() - start) * 1000)
    tool.stdout.read()
    tool.wait()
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

echo "== Compose time per frame at 1280 x 800"
"$build/bench/compose_bench" --benchmark_format=console 2>/dev/null | grep -E "^BM_"

echo "== CPU while every clip holds (the window, idle on the main screen)"
if ! command -v xvfb-run > /dev/null; then
  echo "skipped: xvfb-run is not installed"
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
xvfb-run -a -s "-screen 0 1600x1000x24" "$work/idle.sh"
