#!/usr/bin/env bash
# Installs the dependencies, configures, builds and runs every test.
#
# With --sanitize: builds the tests that have no interface (core, network and synchronisation, crash
# consistency) with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of their own
# (build-sanitize) and runs them; any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
export QT_QPA_PLATFORM=offscreen

if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR="${BUILD_DIR:-build-sanitize}"
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_WERROR="$werror" \
    -DQUILLORA_SANITIZE=ON -DQUILLORA_BUILD_BENCH=OFF
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" \
    --target quillora_core_tests quillora_net_tests quillora_reliability_tests
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 900 -L 'core|net|reliability'
  exit 0
fi

BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_WERROR="$werror"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600
