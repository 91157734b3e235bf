#!/usr/bin/env bash
# Runs the test suite of an existing build several times in a row on a loaded machine and says
# how many runs passed: a test that fails only when the machine is slow shows up here instead of
# in CI. Build first (scripts/test.sh, or cmake --build).
#
# Usage: scripts/stress-tests.sh [-n RUNS] [-j JOBS] [-L LABEL_REGEX] [--load hog|ctest|none] [BUILD_DIR]
#   -n RUNS     runs in a row (default 10)
#   -j JOBS     tests at a time in each run (default 2, as CI)
#   -L REGEX    only the tests whose label matches (default: every test)
#   --load hog    a busy loop on every core alongside the runs (default)
#   --load ctest  a second, identical ctest alongside each run, as two builds sharing CI would
#                 (its outcome counts as a run of its own)
#   --load none   no extra load
# Exit status 0 only when every run passed. The failed tests of each run are listed.
set -uo pipefail
cd "$(dirname "$0")/.."

runs=10
jobs=2
label=""
load=hog
build_dir=build
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    -j) jobs="$2"; shift 2 ;;
    -L) label="$2"; shift 2 ;;
    --load) load="$2"; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) build_dir="$1"; shift ;;
  esac
done
if [ ! -f "$build_dir/CTestTestfile.cmake" ]; then
  echo "no built test suite in $build_dir" >&2
  exit 2
fi
export QT_QPA_PLATFORM=offscreen
label_args=()
if [ -n "$label" ]; then label_args=(-L "$label"); fi

hogs=()
stop_load() {
  for pid in "${hogs[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  hogs=()
}
trap stop_load EXIT INT TERM
if [ "$load" = hog ]; then
  for _ in $(seq "$(nproc)"); do
    ( while :; do :; done ) &
    hogs+=("$!")
  done
fi

logs="$(mktemp -d)"
passed=0
total=0
for run in $(seq "$runs"); do
  total=$((total + 1))
  second=""
  if [ "$load" = ctest ]; then
    ctest --test-dir "$build_dir" --parallel "$jobs" --timeout 900 "${label_args[@]}" >"$logs/second-$run.log" 2>&1 &
    second=$!
  fi
  start=$(date +%s)
  if ctest --test-dir "$build_dir" --parallel "$jobs" --timeout 900 "${label_args[@]}" >"$logs/run-$run.log" 2>&1; then
    passed=$((passed + 1))
    echo "run $run: passed ($(( $(date +%s) - start )) s)"
  else
    echo "run $run: FAILED ($(( $(date +%s) - start )) s)"
    sed -n '/The following tests FAILED/,$p' "$logs/run-$run.log" | sed 's/^/    /'
  fi
  # The second copy is a run under load too: it counts.
  if [ -n "$second" ]; then
    total=$((total + 1))
    if wait "$second"; then
      passed=$((passed + 1))
      echo "run $run, second copy: passed"
    else
      echo "run $run, second copy: FAILED"
      sed -n '/The following tests FAILED/,$p' "$logs/second-$run.log" | sed 's/^/    /'
    fi
  fi
done
stop_load
echo "$passed of $total runs passed (load: $load, $jobs at a time${label:+, label $label}); logs in $logs"
[ "$passed" -eq "$total" ]
