#!/usr/bin/env bash
# Builds the tests and the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ (or $SUMLET_SANITIZE_BUILD_DIR), runs the tests under them (all but the
# slowest searches), then each fuzz target for $SUMLET_FUZZ_SECONDS (10) seconds on its seed
# corpus. Any report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SUMLET_SANITIZE_BUILD_DIR:-$root/build-sanitize}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSUMLET_BUILD_FUZZ=ON -DSUMLET_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

# A report ends the process with a failure, which fails its test.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The longest searches of the play finder and the computer player (7 to 30 s each under the
# sanitizers, on several threads: 350 s of processor time together) run only in the plain build,
# which keeps CI within its time on two processors.
slow='FinderTest\.(SidesTakenAShareAtATimeListTheSamePlays|ThreadsChangeNothingButTheTime|SearchByTileCountUnderABudget|BestPlaysOfGamePositionsHeadTheFullList)'
slow+='|ComputerTest\.(EachLevelChoosesItsKindOfPlay|DecidesFromWhatItsSeatCanKnow)'
# The keyboard games drive a real window for minutes; the plain build plays them.
slow+='|keyboard_games'
(cd "$build" && ctest --output-on-failure -j"$(nproc)" -E "$slow")
"$root/scripts/run-fuzzers.sh" --build "$build" "${SUMLET_FUZZ_SECONDS:-10}"
