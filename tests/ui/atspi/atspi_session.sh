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

# An X server of its own. It takes the first display number no other server holds and writes
# it to fd 3 (-displayfd), so that two runs at once never share one. -noreset: by default the
# server resets whenever its last client leaves, and the accessibility bus launcher is such a
# client (it connects, writes the bus address onto the root window and leaves); a client that
# connects during that reset is refused, and the program then ends before it shows itself.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp \
  3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# A window manager, as a user has: it gives a new window the keyboard, and takes Alt+F4. Its
# --startup command runs once it manages the screen; a window mapped before that would be
# left without the focus.
openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
[ -e "$work/wm-ready" ] || { echo "openbox did not start:" >&2; cat "$work/openbox.log" >&2; exit 1; }

# The accessibility bus; the registry starts on it by activation.
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/bus.log" &
pids+=($!)

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$program" 2>"$work/program.log" &
pids+=($!)
export BAZOLIT_PID=$!  # the client stops waiting at once when the program has ended

status=0
/usr/bin/python3 "$here/atspi_test.py" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- program's log" >&2; cat "$work/program.log" >&2
  echo "--- accessibility bus's log" >&2; cat "$work/bus.log" >&2
  echo "--- X server's log" >&2; cat "$work/xvfb.log" >&2
fi
exit "$status"
