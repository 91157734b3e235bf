#!/usr/bin/env bash
# Builds the application and writes PNG screenshots of every screen, light and dark, French and
# English, 800×900 and 1280×900, into the folder given (default: screenshots/), plus one contact
# sheet per screen (all its variants side by side) to look at them quickly. Scene groups named after
# the folder (e.g. quizzes resources) limit the run to them.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${1:-screenshots}"
shift || true
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target quillora_screenshot_tour
rm -rf "$OUT" && mkdir -p "$OUT"
xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD_DIR/tools/quillora_screenshot_tour" "$OUT" "$@"
if command -v montage >/dev/null; then
  mkdir -p "$OUT/sheets"
  for scene in $(ls "$OUT"/*.png | xargs -n1 basename | sed -E 's/-(fr|en)-(light|dark)-[0-9]+\.png$//' | sort -u); do
    montage "$OUT/$scene"-*-800.png "$OUT/$scene"-*-1280.png -tile 4x -geometry 640x450+4+4 \
      -background '#888888' "$OUT/sheets/$scene.png"
  done
fi
echo "screenshots in $OUT"
