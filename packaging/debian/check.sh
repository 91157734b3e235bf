#!/usr/bin/env bash
# Checks a built package the way a distribution would: lintian, then the desktop entry and the
# AppStream metadata as they are inside it. Needs lintian, desktop-file-utils and appstream.
# Usage: packaging/debian/check.sh build/quillora_*.deb
set -euo pipefail
deb="$1"
contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
dpkg-deb --extract "$deb" "$contents"

echo "== lintian"
lintian --info --display-info "$deb" || true
lintian "$deb" >/dev/null # the exit status: errors fail the check
echo "== desktop-file-validate"
desktop-file-validate "$contents"/usr/share/applications/*.desktop && echo "ok"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
echo "== contents"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb" | awk '{print $6}'
