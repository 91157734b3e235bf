#!/usr/bin/env bash
# Runs one accessibility check against the real application, the way a screen reader meets it:
# an X server of its own (xvfb-run picks a free display), a private D-Bus session with the AT-SPI
# bus, the application with a fresh data folder and a server address that refuses connections,
# then the given Python check, which talks to the application over the bus only.
#
#   run-under-atspi.sh APP CHECK.py [CHECK ARGUMENTS...]
#
# Bounded: the whole run is stopped after QUILLORA_A11Y_TIMEOUT seconds (default 240), and every
# process it started is stopped on the way out. Exits with the check's status; a crash of the
# application while the check runs is a failure of its own.
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  app="$1"; check="$2"; shift 2
  for tool in xvfb-run dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3 xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool (see scripts/install-deps.sh)" >&2; exit 1; }
  done
  /usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "missing python3-pyatspi" >&2; exit 1; }
  work="$(mktemp -d "${TMPDIR:-/tmp}/quillora-a11y.XXXXXX")"
  status=0
  # -k: a run that does not end by itself is killed, never left behind on CI.
  timeout -k 10 "${QUILLORA_A11Y_TIMEOUT:-240}" \
    xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" \
      dbus-run-session -- "$0" --inside "$work" "$app" "$check" "$@" || status=$?
  if [ "$status" -ne 0 ] && [ -f "$work/app.log" ]; then
    echo "---- application output" >&2; tail -n 60 "$work/app.log" >&2
  fi
  if [ "$status" -eq 124 ]; then echo "accessibility check timed out" >&2; fi
  rm -rf "$work"
  exit "$status"
fi

# Inside the X server and the D-Bus session.
shift
work="$1"; app="$2"; check="$3"; shift 3
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)

mkdir -p "$work/data"
# Port 9 on loopback: nothing listens, every request is refused at once.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LANGUAGE= \
  "$app" --data-dir "$work/data" --server http://127.0.0.1:9 >"$work/app.log" 2>&1 &
app_pid=$!
pids=("$app_pid" "${pids[@]}")

status=0
QUILLORA_APP_PID="$app_pid" /usr/bin/python3 "$check" "$@" || status=$?

if ! kill -0 "$app_pid" 2>/dev/null; then
  wait "$app_pid" && app_status=0 || app_status=$?
  echo "the application ended during the check (status $app_status)" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
