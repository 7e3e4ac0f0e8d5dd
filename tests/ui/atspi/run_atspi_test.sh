#!/usr/bin/env bash
# The calculator as a screen reader sees it: starts a session bus, an X server of its own, the
# accessibility bus and the program, then runs atspi_test.py against them. Everything it
# starts is stopped when it ends, and the whole run is cut off after a bounded time.
#   run_atspi_test.sh <path to bazolit>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
[ $# -eq 1 ] || { echo "usage: $0 <path to bazolit>" >&2; exit 2; }
# timeout signals its whole process group, so nothing started below outlives it.
exec timeout --kill-after=5 90 dbus-run-session -- bash "$here/atspi_session.sh" "$1"
