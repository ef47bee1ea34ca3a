#!/usr/bin/env bash
# Proves that the leak checker, through the suppressions of tests/lsan.supp, still sees the guide's
# own leaks: pg-leak-probe walks every screen (every cache of fontconfig, Pango, Cairo and librsvg
# filled) and must end with no report; with --leak it also leaves a Cairo surface and a Pango layout
# unfreed, and the report must name both. Runs as a test of the asan preset, or by hand:
#   scripts/leak-check-fires.sh [PROBE]
# Without PROBE it builds pg-leak-probe in build-asan (or PG_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
probe="${1:-}"
if [ -z "$probe" ]; then
  build="${PG_BUILD_DIR:-$root/build-asan}"
  [ -f "$build/build.ninja" ] || (cd "$root" && cmake --preset asan >/dev/null)
  cmake --build "$build" --target pg-leak-probe >/dev/null
  probe="$build/tools/pg-leak-probe"
fi
# The asan test preset's options, where the caller has not set its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0:malloc_context_size=16}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"
export G_SLICE="${G_SLICE:-always-malloc}"

fail() {
  echo "leak-check-fires: FAILED: $*" >&2
  exit 1
}
report=$(mktemp)
trap 'rm -f "$report"' EXIT

if ! "$probe" >"$report" 2>&1; then
  cat "$report" >&2
  fail "the walk through every screen is reported: tests/lsan.supp misses a library cache"
fi
! grep -q "LeakSanitizer" "$report" || { cat "$report" >&2; fail "the walk printed a leak report"; }
echo "leak-check-fires: the walk through every screen leaks nothing the suppressions do not name"

# The checker exits with a status instead of aborting, so that the shell reports no crash.
status=0
ASAN_OPTIONS="$ASAN_OPTIONS:abort_on_error=0" "$probe" --leak >"$report" 2>&1 || status=$?
[ "$status" -ne 0 ] || { cat "$report" >&2; fail "the deliberate leaks went unreported (exit 0)"; }
grep -q "ERROR: LeakSanitizer: detected memory leaks" "$report" ||
  { cat "$report" >&2; fail "pg-leak-probe --leak failed (status $status) without a leak report"; }
# One leak record (from its "leak of" line to the blank line after its stack) naming each maker.
reported() {
  awk -v maker="$1" '/leak of/ { record = 1; found = 0 } record && index($0, maker) { found = 1 }
    /^$/ { if (record && found) hit = 1; record = 0 } END { exit !(hit || (record && found)) }' "$report"
}
for maker in leakASurface leakALayout; do
  reported "$maker" || { cat "$report" >&2; fail "no leak record names $maker"; }
done
echo "leak-check-fires: the leaked surface and layout are reported:"
grep -E "^SUMMARY" "$report"
