#!/usr/bin/env bash
# The guide's threads under ThreadSanitizer: builds the tsan preset in build-tsan, runs the tests
# labelled `threads` (the window's tests under Xvfb and the render tests, which draw ahead on a
# thread of their own), then drives the real window under Xvfb with random taps and drags for
# MINUTES (1 unless given) through scripts/window-monkey.sh. Any report from the guide's own code
# fails the run: the suppressions of tests/tsan.supp name only uninstrumented libraries.
# JOBS caps the build's parallel jobs (all processors unless given).
#   scripts/tsan-check.sh [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-1}"
jobs="${JOBS:-$(nproc)}"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
# The preset sets these for the tests; the window started by the monkey needs them too. GLib's
# slice allocator hands blocks freed on one thread to another behind locks the sanitizer cannot
# see (Pango's glyph strings drawn ahead, then laid out on the main thread); plain malloc, which
# the sanitizer follows, takes its place.
export TSAN_OPTIONS="suppressions=$(pwd)/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
export G_SLICE=always-malloc
PG_BUILD_DIR=build-tsan PG_MONKEY_OUT=build-tsan/monkey scripts/window-monkey.sh "$minutes"
