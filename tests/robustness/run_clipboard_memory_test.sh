#!/usr/bin/env bash
# Runs clipboard_memory_test on an X server of its own, under a limit on its address space
# (the reader it starts inherits the limit, in an address space of its own).
#   run_clipboard_memory_test.sh <path to clipboard_memory_test>
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <path to clipboard_memory_test>" >&2; exit 2; }
# In bytes: util-linux 2.38's prlimit takes no unit for this.
limit=$(( ${BAZOLIT_CLIPBOARD_LIMIT_MIB:-1200} * 1024 * 1024 ))
exec timeout --kill-after=5 100 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
  env QT_QPA_PLATFORM=xcb prlimit --as="$limit" "$1"
