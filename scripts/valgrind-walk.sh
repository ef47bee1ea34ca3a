#!/usr/bin/env bash
# Walks through every screen of the guide (tests/data/walk/every_screen.replay) with the replay tool
# under Valgrind's memcheck. Fails on any memory error and on any definite leak of the program's
# own; the process-lifetime caches of the system libraries are suppressed (tests/valgrind.supp).
# The build directory is build unless PG_BUILD_DIR says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="${PG_BUILD_DIR:-build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build" --target pilgrim-guide-replay >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
  --show-leak-kinds=definite --num-callers=40 --suppressions="$root/tests/valgrind.supp" \
  --log-file="$work/memcheck.log" \
  "$root/$build/bin/pilgrim-guide-replay" "$root/tests/data/walk/every_screen.replay" \
  >"$work/state.json" || {
  cat "$work/memcheck.log" >&2
  echo "valgrind-walk: memcheck found errors" >&2
  exit 1
}
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|suppressed:' \
  "$work/memcheck.log" | sed 's/^==[0-9]*== */  /'
# The walk must have gone where it says: the link asked for and the application ended.
if ! grep -q '"exited":true,"exitStatus":0,"opened":\["http' "$work/state.json"; then
  echo "valgrind-walk: the walk did not end as it should:" >&2
  cut -c1-400 "$work/state.json" >&2
  exit 1
fi
echo "valgrind-walk: every screen walked, no memory error, no definite leak of the guide's own"
