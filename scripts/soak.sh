#!/usr/bin/env bash
# The long soak: EVENTS random events (1,000,000 unless given) from SEED (a new one from the clock
# unless given) through the whole guide, every rule checked after every event, the resident memory
# printed after 10,000, 100,000 and every 1,000,000 events. A failure prints the seed, the rule
# and the shortest run of events found to break it, as lines of a replay script.
#   scripts/soak.sh [EVENTS] [SEED[,SEED...]]
# The build directory is build unless PG_BUILD_DIR says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-1000000}"
seeds="${2:-$(date +%s)}"
build="${PG_BUILD_DIR:-build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build" --target pg_soak_tests >/dev/null
echo "soak: $events events per seed, seeds $seeds"
PG_SOAK_EVENTS="$events" PG_SOAK_SEEDS="$seeds" \
  "$build/bin/pg_soak_tests" --gtest_filter='Soak.*' --gtest_brief=1
