#!/usr/bin/env bash
# Builds and runs the benchmarks: the peers table (our engine beside GMP and Python) and,
# on request, the Google Benchmark suite of the engine's operations.
#
#   scripts/bench.sh [peers [ARGS]]  the peers table, also saved as build-bench/peers.md;
#                                    ARGS go to peers (--max=1e5 --rounds=3 --only=mul10 for
#                                    a quick look; the whole table takes about ten minutes)
#   scripts/bench.sh engine [ARGS]   the engine suite; ARGS go to engine_bench
#                                    (--benchmark_filter=Proizv --max_digits=10000 ...)
#   scripts/bench.sh all             both
#   scripts/bench.sh window [DIGITS] long numerals through the real window, beside the
#                                    engine (default 1000000 10000000), also saved as
#                                    build-bench-window/window.md
#
# To measure a change of the engine against an earlier revision, scripts/ab.sh.
#
# Sizes and limits come from the environment too: BAZOLIT_PEERS_MAX=100000 caps the table,
# BAZOLIT_PEERS_LIMIT=10 the seconds one call may take, BAZOLIT_PEERS_ROUNDS=5 the rounds,
# BAZOLIT_BENCH_MAX_DIGITS and BAZOLIT_BENCH_MAX_SECONDS the engine suite, BAZOLIT_BENCH_SEED the operands of both.
#
# Missing build tools and libraries are installed with apt-get (through sudo when not root).
# The benchmarks use their own build folder, build-bench, in Release.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
what="${1:-peers}"
[[ $# -gt 0 ]] && shift

case "$what" in
peers | engine | all | window) ;;
*)
    echo "usage: $0 [peers | engine [engine_bench arguments] | all | window [digits...]]" >&2
    exit 2
    ;;
esac

install_missing() {
    local missing=()
    for pkg in g++ cmake libgmp-dev libbenchmark-dev pkg-config python3; do
        # An interpreter on PATH (a virtual environment, pyenv) serves as well as Debian's.
        if [[ $pkg == python3 ]] && command -v python3 >/dev/null; then continue; fi
        dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
    done
    [[ ${#missing[@]} -eq 0 ]] && return
    echo "installing: ${missing[*]}" >&2
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

install_missing

generator=()
if [[ ! -f $build/CMakeCache.txt ]] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
# Every contender on one processor (BAZOLIT_BENCH_CORE, default 0): a child process and its
# parent on two would each meet the other core's neighbours.
pin=()
command -v taskset >/dev/null && pin=(taskset -c "${BAZOLIT_BENCH_CORE:-0}")

if [[ $what == window ]]; then
    # The window needs Qt: its own build folder, with the window built.
    window_build="$root/build-bench-window"
    cmake -S "$root" -B "$window_build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DBAZOLIT_BUILD_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$window_build" -j2 --target window_bench
    "${pin[@]}" "$window_build/bench/window_bench" "$@" | tee "$window_build/window.md"
    exit "${PIPESTATUS[0]}"
fi

cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DBAZOLIT_BUILD_BENCH=ON -DBAZOLIT_BUILD_UI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j2 --target engine_bench peers peers_call

if [[ $what == peers ]]; then
    # The table goes to the terminal and to a file; the exit status is the program's.
    "${pin[@]}" "$build/bench/peers" "$@" | tee "$build/peers.md"
elif [[ $what == all ]]; then
    "${pin[@]}" "$build/bench/peers" | tee "$build/peers.md"
fi
if [[ $what == engine || $what == all ]]; then
    "${pin[@]}" "$build/bench/engine_bench" "$@"
fi
