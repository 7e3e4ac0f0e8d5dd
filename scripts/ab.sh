#!/usr/bin/env bash
# Measures a change to the engine: the engine at a git revision (default HEAD) against the
# working tree, both built as shared libraries and loaded into one process, their runs
# interleaved (bench/ab/ab.cpp), pinned to one processor where taskset is found.
#
#   scripts/ab.sh [REV] [ROUNDS] [FILTER]      e.g. scripts/ab.sh HEAD~2 20 c10to16
#
# BAZOLIT_BENCH_CORE picks the processor (default 0) and BAZOLIT_AB_JOBS the parallel compiles
# (default all processors), for a machine whose other cores are busy.
#
# Builds in build-ab/ (a worktree of REV and the two libraries); needs g++ and git only.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rev="${1:-HEAD}"
rounds="${2:-20}"
filter="${3:-}"
out="$root/build-ab"
mkdir -p "$out"

# The engine sources of a tree and the shim of this one, as one shared library.
build_engine() {
    local tree="$1" library="$2"
    local objects="$out/objects-$(basename "$library" .so)"
    rm -rf "$objects"
    mkdir -p "$objects"
    # Revisions before the kernels had a folder of their own have no kernels/.
    local sources=("$tree"/numerals/*.cpp "$tree"/arith/*.cpp "$tree"/convert/*.cpp
        "$tree"/signed/*.cpp "$root/bench/ab/shim.cpp")
    [[ -d $tree/kernels ]] && sources+=("$tree"/kernels/*.cpp)
    printf '%s\n' "${sources[@]}" | xargs -P "${BAZOLIT_AB_JOBS:-$(nproc)}" -I{} sh -c \
        'g++ -std=c++20 -O3 -DNDEBUG -fPIC -I"$1" -c "$2" -o "$3/$(echo "$2" | tr / _).o"' \
        _ "$tree" {} "$objects"
    g++ -shared -Wl,-Bsymbolic -o "$library" "$objects"/*.o
}

old="$out/old"
rm -rf "$old"
git -C "$root" worktree prune
git -C "$root" worktree add --detach --force "$old" "$rev" >/dev/null
build_engine "$old" "$out/old.so"
build_engine "$root" "$out/new.so"
git -C "$root" worktree remove --force "$old"
g++ -std=c++20 -O2 -o "$out/ab" "$root/bench/ab/ab.cpp" -ldl

pin=()
command -v taskset >/dev/null && pin=(taskset -c "${BAZOLIT_BENCH_CORE:-0}")
"${pin[@]}" "$out/ab" "$out/old.so" "$out/new.so" "$rounds" "$filter"
