#!/usr/bin/env bash
# Installs every package needed to build, run and test Quillora on a Debian 12 machine.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  dpkg-dev file
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-declarative-private-dev
  qt6-svg-dev qt6-speech-dev qt6-tools-dev qt6-l10n-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtquick-templates
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel qml6-module-qtcore qml6-module-qtquick-shapes
  qml6-module-qttest qml6-module-qt5compat-graphicaleffects
  qml6-module-qttexttospeech qml6-module-qtqml qml6-module-qtqml-models
  libqt6svg6 libqt6texttospeech6 qt6-qpa-plugins libqt6opengl6-dev
  # Qt's own texts (a file chooser's buttons) in French.
  qt6-translations-l10n
  # Reading lessons aloud: Qt's engines over speech-dispatcher (French and English voices from
  # espeak-ng; its sound output needs the audio plugins, which apt would only recommend) and flite
  # (English only, the fallback when no speech-dispatcher runs).
  qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng-data
  speech-dispatcher-audio-plugins
  qt6-speech-flite-plugin
  qcoro-qt6-dev
  nlohmann-json3-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcpp-httplib-dev libgumbo-dev libsimdjson-dev libssl-dev zlib1g-dev
  xvfb xauth x11-utils imagemagick fonts-dejavu-core python3 python3-yaml
  at-spi2-core python3-pyatspi dbus-x11 xdotool
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
