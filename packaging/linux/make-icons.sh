#!/usr/bin/env bash
# Renders the hicolor icon sizes from the logo (assets/logo/app_logo.svg). The PNGs are committed,
# so that building needs no SVG tool; run again after the logo changes (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../.."
for size in 16 22 24 32 48 64 128 256 512; do
  rsvg-convert --width "$size" --height "$size" assets/logo/app_logo.svg \
    --output "packaging/linux/icons/quillora-${size}.png"
done
# The Windows icon holds several of the sizes (ImageMagick).
convert packaging/linux/icons/quillora-{16,24,32,48,64,256}.png packaging/windows/quillora.ico
