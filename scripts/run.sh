#!/usr/bin/env bash
# Installs the dependencies, builds the application and starts it. Extra arguments go to the application
# (for example --data-dir DIR or --server URL).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target quillora
exec "$BUILD_DIR/src/main/quillora" "$@"
