#!/usr/bin/env bash
# Runs the fuzz targets of a fuzzing build in parallel, each for the given time, and prints a table:
# target, executions, findings. Exits non-zero when any target found something.
#
#   scripts/run-fuzzers.sh [--build DIR] [--jobs N] DURATION [TARGET...]
#
# DURATION is seconds, or minutes with an "m" ("10m"). TARGET is a name without "fuzz_" (all by
# default). The build is build-fuzz/ unless given (see tests/fuzz/README.md); the seeds are
# <build>/fuzz-corpus/<target>/, made by the build and by the tests named *SeedCorpus, which this
# script runs first. New inputs gather in <build>/fuzz-work/<target>/, findings in
# <build>/fuzz-findings/<target>/, the fuzzer's output in <build>/fuzz-logs/<target>.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ]; then
  sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
case $1 in
  *m) seconds=$(( ${1%m} * 60 )) ;;
  *) seconds=$1 ;;
esac
shift

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build"/fuzz_*; do
    [ -x "$binary" ] && targets+=("${binary##*/fuzz_}")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "No fuzz targets in $build: configure it with -DSUMLET_BUILD_FUZZ=ON and build" >&2
  exit 2
fi

# The binary seeds (saved games, score lists, preferences) are written by tests.
(cd "$build" && ctest -R 'SeedCorpus' -Q) || { echo "The seed-corpus tests failed" >&2; exit 1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
run_one() {
  local target=$1
  local work=$build/fuzz-work/$target findings=$build/fuzz-findings/$target
  mkdir -p "$work" "$findings" "$build/fuzz-logs"
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$build/fuzz-corpus/$target" \
    >"$build/fuzz-logs/$target.log" 2>&1 || true
}

for target in "${targets[@]}"; do
  if [ ! -x "$build/fuzz_$target" ] || [ ! -d "$build/fuzz-corpus/$target" ]; then
    echo "No target or seed corpus for $target in $build" >&2
    exit 2
  fi
  # Findings of an earlier run would be counted again.
  rm -rf "$build/fuzz-findings/$target"
done
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_one "$target" &
  running=$((running + 1))
done
wait

failed=0
printf '%-16s %14s %9s\n' target executions findings
for target in "${targets[@]}"; do
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-logs/$target.log" | tail -1)
  findings=$(find "$build/fuzz-findings/$target" -type f | wc -l)
  # A fuzzer that died without its closing statistics found something its own way.
  if [ -z "$executions" ]; then
    executions=-
    [ "$findings" -eq 0 ] && findings=1
  fi
  printf '%-16s %14s %9s\n' "$target" "$executions" "$findings"
  if [ "$findings" -ne 0 ]; then
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "Findings: see $build/fuzz-findings/ and $build/fuzz-logs/" >&2
fi
exit "$failed"
