#!/usr/bin/env bash
# Runs the whole test suite under Valgrind's memcheck. Every test program must end with no
# memory error (invalid read or write, use of uninitialised memory, bad free) and without a
# definite or indirect leak; any of them fails its test. "Possibly lost" and "still
# reachable" blocks (the toolkit's and the font library's caches) are counted, not failed.
#
#   scripts/memcheck.sh            every test
#   scripts/memcheck.sh REGEX      the tests whose names match REGEX (as ctest -R takes it)
#
# Under Valgrind a program runs some 30 times slower, so the random tests are shortened:
# BAZOLIT_CASES (random cases per engine test) and BAZOLIT_MONKEY_EVENTS (the monkey's
# presses and releases) default to 200 and 20000 here; set them for longer runs.
#
# Missing packages are installed with apt-get (through sudo when not root). The build goes
# to build-memcheck; the Valgrind log of every test stays in
# build-memcheck/Testing/Temporary/MemoryChecker.*.log.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-memcheck"
jobs="${BAZOLIT_JOBS:-2}"

"$root/scripts/setup.sh" build
if ! command -v valgrind >/dev/null; then
    sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    echo "Installing: valgrind"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends valgrind
fi

# -O1 with debug information and with the engine's checks: fast enough under Valgrind, and
# every report names its source line. The time-outs stretched for Valgrind; the engine's
# tests once, on the kernels this processor runs (the portable twins run in test.sh).
generator=()
if [[ ! -f $build/CMakeCache.txt ]] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DBAZOLIT_SANITIZE=OFF -DBAZOLIT_CHECKS=ON \
    -DBAZOLIT_TIMEOUT_SCALE=100 -DBAZOLIT_PORTABLE_COPY=OFF \
    -DMEMORYCHECK_COMMAND="$(command -v valgrind)" \
    -DMEMORYCHECK_COMMAND_OPTIONS="--leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect --track-origins=yes --error-exitcode=99 --num-callers=30" \
    >/dev/null
cmake --build "$build" -j"$jobs"

rm -f "$build"/Testing/Temporary/MemoryChecker.*.log
status=0
(
    cd "$build"
    export BAZOLIT_CASES="${BAZOLIT_CASES:-200}"
    export BAZOLIT_MONKEY_EVENTS="${BAZOLIT_MONKEY_EVENTS:-20000}"
    # Qt Test stops a test function after 5 minutes; a million characters take longer here.
    export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-3600000}"
    ctest -T memcheck -j"$jobs" --timeout 3600 --output-on-failure ${1:+-R "$1"}
) || status=$?

# One line per test program: what Valgrind counted.
echo
printf '%-32s %8s %12s %12s %12s\n' "test" "errors" "definitely" "indirectly" "possibly"
for log in "$build"/Testing/Temporary/MemoryChecker.*.log; do
    [[ -f $log ]] || continue
    name="$(grep -m1 -oE 'Command: [^ ]+' "$log" | sed 's|.*/||')"
    errors="$(grep -oE 'ERROR SUMMARY: [0-9,]+' "$log" | tail -1 | grep -oE '[0-9,]+$')"
    lost() { grep -oE "$1 lost: [0-9,]+ bytes" "$log" | tail -1 | grep -oE '[0-9,]+ bytes' || echo "0 bytes"; }
    printf '%-32s %8s %12s %12s %12s\n' "$name" "${errors:-?}" "$(lost definitely)" \
        "$(lost indirectly)" "$(lost possibly)"
done
exit "$status"
