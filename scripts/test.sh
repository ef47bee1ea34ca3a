#!/usr/bin/env bash
# Installs what is missing, builds the guide and runs every test; a test that cannot run fails the
# run (a skipped test is no passed test). The programs then stand in build/bin/.
#   scripts/test.sh [PRESET]     (default: default; asan runs the suite under the sanitizers)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
jobs="${PG_JOBS:-$(nproc)}"
scripts/deps.sh test
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log" || status=$?
if grep -q "tests did not run" "$log"; then
  echo "test.sh: the tests above did not run; every test must run" >&2
  exit 1
fi
exit "$status"
