#!/usr/bin/env bash
# Runs clipboard_memory_test on an X server of its own, under a limit on its address space
# (the reader it starts inherits the limit, in an address space of its own). The server is
# stopped when the test ends, and the whole run is cut off after a bounded time.
#   run_clipboard_memory_test.sh <path to clipboard_memory_test>
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <path to clipboard_memory_test>" >&2; exit 2; }
test_program="$1"
# In bytes: util-linux 2.38's prlimit takes no unit for this.
limit=$(( ${BAZOLIT_CLIPBOARD_LIMIT_MIB:-1200} * 1024 * 1024 ))

server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# A display number well away from those other runs take; one that another server holds, or
# takes at the same moment, is given up for the next.
for _ in $(seq 20); do
  number=$((200 + RANDOM % 700))
  [ -e "/tmp/.X${number}-lock" ] && continue
  Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
  pid=$!
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    if [ -S "/tmp/.X11-unix/X$number" ]; then
      server=$pid
      break
    fi
    sleep 0.1
  done
  [ -n "$server" ] && break
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
[ -n "$server" ] || { echo "no X server would start" >&2; exit 1; }

DISPLAY=":$number" QT_QPA_PLATFORM=xcb timeout --kill-after=5 90 \
  prlimit --as="$limit" "$test_program"
