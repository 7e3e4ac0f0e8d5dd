#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite (the window
# tests headless, the accessibility test on an X server of its own). BAZOLIT_JOBS caps the
# parallel compiles (default: every processor).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" build a11y
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DBAZOLIT_CHECKS=ON
cmake --build "$root/build" -j"${BAZOLIT_JOBS:-$(nproc)}"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build" --output-on-failure -j2
