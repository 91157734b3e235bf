#!/usr/bin/env bash
# Builds the Debian package: <build folder>/quillora_<version>-1_<architecture>.deb.
# Only the two executables and the desktop files are built for it (not the tests); the build
# folder is the one run.sh and test.sh use, so an existing build is reused.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
# CMAKE_SKIP_INSTALL_ALL_DEPENDENCY: CPack installs what is built below without building the
# whole project (tests, benchmarks) first.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target quillora quillora-cli quillora_desktop_files
rm -f "$BUILD_DIR"/quillora_*.deb
(cd "$BUILD_DIR" && cpack -G DEB)
ls "$BUILD_DIR"/quillora_*.deb
