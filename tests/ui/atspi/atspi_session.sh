#!/usr/bin/env bash
# Runs inside the session bus that run_atspi_test.sh started.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# An X server on the first free display; it writes the number it took to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# The accessibility bus; the registry starts on it by activation.
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/bus.log" &
pids+=($!)

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$program" 2>"$work/program.log" &
pids+=($!)

status=0
/usr/bin/python3 "$here/atspi_test.py" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- program's log" >&2; cat "$work/program.log" >&2
  echo "--- accessibility bus's log" >&2; cat "$work/bus.log" >&2
fi
exit "$status"
