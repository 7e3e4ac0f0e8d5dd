#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for a while:
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 60; CI takes 20); TARGET among engine, filter, display (default
# all three). Each run starts from the seed corpus in tests/fuzz/corpus/<target>/ and keeps
# what it finds in build-fuzz/corpus/<target>/, so later runs go on from there; the seeds in
# the repository are never written. A crash, a sanitizer report, a failed check or an input
# that runs longer than 10 s stops the target and leaves the input in
# build-fuzz/artifacts/<target>/; replay it with build-fuzz/tests/fuzz/<target>_fuzz <file>.
#
# clang-14 and libclang-rt-14-dev are installed with apt-get when missing (through sudo when
# not root), as is what the build needs besides. The exit status is 0 when every target ran
# its time without a finding.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-60}"
[[ $# -gt 0 ]] && shift
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(engine filter display)

if ! [[ $seconds =~ ^[0-9]+$ ]] || [[ $seconds -eq 0 ]]; then
    echo "usage: $0 [SECONDS] [engine|filter|display ...]" >&2
    exit 2
fi
for target in "${targets[@]}"; do
    if [[ ! -d $root/tests/fuzz/corpus/$target ]]; then
        echo "no fuzz target '$target' (engine, filter, display)" >&2
        exit 2
    fi
done

"$root/scripts/setup.sh" build fuzz

# -O1 with debug information and with the engine's checks (BAZOLIT_CHECKS): a contract
# broken is a finding too.
generator=()
if [[ ! -f $build/CMakeCache.txt ]] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DBAZOLIT_SANITIZE=ON \
    -DBAZOLIT_BUILD_FUZZ=ON -DBAZOLIT_CHECKS=ON -DBAZOLIT_BUILD_UI=OFF >/dev/null
cmake --build "$build" -j"${BAZOLIT_JOBS:-2}" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
summary=()
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    artifacts="$build/artifacts/$target"
    log="$build/fuzz-$target.log"
    mkdir -p "$corpus" "$artifacts"
    echo "== $target: ${seconds} s"
    status=0
    "$build/tests/fuzz/${target}_fuzz" "$corpus" "$root/tests/fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" >"$log" 2>&1 || status=$?
    runs="$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)"
    took="$(grep -oE '^Done [0-9]+ runs in [0-9]+ second' "$log" | grep -oE 'in [0-9]+' | grep -oE '[0-9]+' || true)"
    if [[ $status -ne 0 ]]; then
        failed+=("$target")
        summary+=("$(printf '%-8s FOUND SOMETHING after %s runs: see %s and %s' "$target" "${runs:-?}" "$log" "$artifacts")")
        grep -E 'ERROR|SUMMARY|check failed|Test unit written' "$log" | head -20 >&2 || true
    else
        summary+=("$(printf '%-8s %10s runs in %4s s, %6s in the corpus, no finding' "$target" \
            "${runs:-?}" "${took:-?}" "$(find "$corpus" -type f | wc -l)")")
    fi
done

echo
printf '%s\n' "${summary[@]}"
[[ ${#failed[@]} -eq 0 ]]
