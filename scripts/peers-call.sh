# Sourced by the benchmarks that time bench/peers_call (bench-threads.sh, bench-growth.sh):
# the build set and GMP installed, peers_call built in Release in build-bench/, and root,
# build and call set for the script that sources it.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
"$root/scripts/setup.sh" build bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBAZOLIT_BUILD_BENCH=ON \
    -DBAZOLIT_BUILD_UI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"${BAZOLIT_JOBS:-4}" --target peers_call >/dev/null
call="$build/bench/peers_call"
