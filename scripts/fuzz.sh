#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/, core library only) and runs each for RUNS
# executions (default 1000000) from the committed seed corpus, under AddressSanitizer and
# UndefinedBehaviorSanitizer. New inputs go to a scratch folder, never into the committed corpus.
# Usage: scripts/fuzz.sh [RUNS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1000000}"
shift || true
BUILD_DIR="${BUILD_DIR:-build-fuzz}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLORA_FUZZ=ON -DQUILLORA_BUILD_APP=OFF -DQUILLORA_BUILD_TESTS=OFF -DQUILLORA_BUILD_BENCH=OFF
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  targets=(course learner attempt progress session enrollment resource
           registry placement_file placement_advice api_answers html_text html_blocks data_uri)
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
  scratch="$BUILD_DIR/corpus/$target"
  mkdir -p "$scratch"
  echo "== fuzz_$target: $runs runs"
  "$BUILD_DIR/tests/fuzz/fuzz_$target" -runs="$runs" -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$BUILD_DIR/crash-$target-" "$scratch" "tests/fuzz/corpus/$target"
done
