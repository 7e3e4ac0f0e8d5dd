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
# A runtime folder of its own: the accessibility bus puts its socket there, and two runs at
# once (another worktree's, say) must not meet on one.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# An X server of its own, on a display number well away from those other runs take; a
# number that another server holds, or takes at the same moment, is given up for the next.
start_x_server() {
  local number
  for _ in $(seq 20); do
    number=$((200 + RANDOM % 700))
    [ -e "/tmp/.X${number}-lock" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log" &
    local pid=$!
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      if [ -S "/tmp/.X11-unix/X$number" ]; then
        pids+=("$pid")
        export DISPLAY=":$number"
        return 0
      fi
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "no X server would start:" >&2
  cat "$work/xvfb.log" >&2
  return 1
}
start_x_server

# The accessibility bus; the registry starts on it by activation.
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/bus.log" &
pids+=($!)

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# A program that ends before it shows itself (an X server that went away under it, say) is
# started once more, on a new server; the client says so with status 3.
status=0
for attempt in 1 2; do
  "$program" 2>"$work/program.log" &
  pids+=($!)
  export BAZOLIT_PID=$!  # the client stops waiting at once when the program has ended
  status=0
  /usr/bin/python3 "$here/atspi_test.py" || status=$?
  [ "$status" -eq 3 ] && [ "$attempt" -eq 1 ] || break
  echo "the program ended before it showed itself; once more on a new X server:" >&2
  cat "$work/program.log" >&2
  start_x_server
done
if [ "$status" -ne 0 ]; then
  echo "--- program's log" >&2; cat "$work/program.log" >&2
  echo "--- accessibility bus's log" >&2; cat "$work/bus.log" >&2
fi
exit "$status"
