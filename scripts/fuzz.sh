#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in build-fuzz (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them side by side for SECONDS (20 unless given) on a seed
# corpus made from the build's own documents: the layout source, the replay scripts of the tests
# and the markup lines of the texts. replay_run_fuzz also runs the scripts it reads;
# replay_state_fuzz reads its input as fingers, drags and ticks and checks every state line as
# strict JSON. Prints the executions of each target; fails if any target crashed, with the input
# that did it under build-fuzz/artifacts/.
# JOBS caps the build's parallel jobs (all processors unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
jobs="${JOBS:-$(nproc)}"
build=build-fuzz
targets=(markup layout replay_script replay_run replay_state catalogue)

if ! grep -q 'add_subdirectory(fuzz)' CMakeLists.txt; then
  echo "fuzz.sh: CMakeLists.txt lacks 'if(PG_FUZZ) add_subdirectory(fuzz) endif()'" >&2
  exit 2
fi

# The suppressions name library caches by the functions on their stacks, which only the full
# unwinder sees; GLib's own allocator would hide its objects from the leak checker.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0"
export G_SLICE=always-malloc
# The fuzzed layouts and markup ask Pango for fonts at sizes no test uses, and every new size makes
# fontconfig fill its pattern caches from Pango's font-loading thread, whose stacks the unwinder
# cannot follow past fontconfig. In the fuzz runs only, fontconfig as a whole is passed over; the
# guide's own objects are still reported.
mkdir -p "$build"
{
  cat tests/lsan.supp
  echo 'leak:libfontconfig.so'
} >"$build/lsan.supp"
export LSAN_OPTIONS="suppressions=$(pwd)/$build/lsan.supp:print_suppressions=0"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPG_FUZZ=ON -DPG_SANITIZE=ON >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "$jobs" --target "${targets[@]/%/_fuzz}"

# Seeds, made anew from the sources on every run; what the fuzzers find stays in corpus/.
seeds="$build/seeds"
rm -rf "$seeds"
for name in "${targets[@]}"; do mkdir -p "$seeds/$name" "$build/corpus/$name"; done
mkdir -p "$build/artifacts"
cp layout/guide.layout "$seeds/layout/"
cp src/content/*.txt "$seeds/catalogue/" 2>/dev/null || true
for script in tests/data/replay/*.replay tests/data/walk/*.replay; do
  [ -f "$script" ] || continue
  seed="$(basename "$(dirname "$script")")-$(basename "$script")"
  cp "$script" "$seeds/replay_script/$seed"
  # The test cases' `expect` lines are not the tool's: without them the scripts run.
  grep -v '^ *expect ' "$script" >"$seeds/replay_run/$seed" || true
done
for texts in src/content/*.txt; do
  [ -f "$texts" ] || continue
  awk -v dir="$seeds/markup" -v name="$(basename "$texts" .txt)" \
    '/^</ { file = sprintf("%s/%s-%04d", dir, name, NR); printf "%s", $0 > file; close(file) }' \
    "$texts"
done

# Dictionaries: the words of the layout source and the attributes of the markup.
grep -ohE '^ *[a-z]+' layout/guide.layout | tr -d ' ' | sort -u | sed 's/.*/"&"/' \
  >"$build/layout.dict"
cat src/content/*.txt 2>/dev/null | grep -ohE '[A-Za-z]+="[^"]*"' | sort -u |
  sed 's/\\/\\\\/g; s/"/\\"/g; s/.*/"&"/' >"$build/markup.dict" || true
printf '"tick"\n"tap"\n"swipe"\n"drag"\n"state"\n"shot"\n"storyboard"\n"#"\n","\n' \
  >"$build/replay_script.dict"
# The scripts that run also reach into the guide by the paths that the test scripts tap.
{
  cat "$build/replay_script.dict"
  cat tests/data/replay/*.replay tests/data/walk/*.replay | grep -ohE '^tap [A-Za-z][^ ]*' |
    cut -d' ' -f2 | sort -u | sed 's/.*/"&"/'
} >"$build/replay_run.dict"

# The targets run side by side, one processor each, for SECONDS together.
run_target() {
  local name=$1 log="$build/${1}_fuzz.log" dict=()
  [ -s "$build/$name.dict" ] && dict=(-dict="$build/$name.dict")
  "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/${name}-" "${dict[@]}" \
    "$build/corpus/$name" "$seeds/$name" >"$log" 2>&1
}
pids=()
for name in "${targets[@]}"; do
  run_target "$name" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  name=${targets[i]}
  if wait "${pids[i]}"; then
    verdict="no crash"
  else
    verdict="CRASHED (see $build/${name}_fuzz.log and $build/artifacts/)"
    status=1
  fi
  runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$build/${name}_fuzz.log" |
    grep -oE '[0-9]+$' || echo 0)
  echo "${name}_fuzz: $runs executions in $seconds s, $verdict"
done
exit $status
