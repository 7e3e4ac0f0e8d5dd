#!/usr/bin/env bash
# Builds the engine and the display logic for 64-bit Arm (aarch64-linux-gnu-g++, no Qt) and
# runs their test programs under qemu-aarch64: the kernels' portable loops on a processor
# without x86's, checks on. GoogleTest is built for the target from Debian's sources.
#
#   scripts/cross-test.sh        in build-cross/; BAZOLIT_CASES (default 200) bounds the
#                                random tests' cases, BAZOLIT_JOBS (default: every processor) the jobs
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" build cross
build="$root/build-cross"
jobs="${BAZOLIT_JOBS:-$(nproc)}"
toolchain="$root/cmake/aarch64-linux-gnu.cmake"

# GoogleTest for the target, once.
gtest="$build/googletest"
if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$gtest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -DCMAKE_INSTALL_PREFIX="$gtest/install" >/dev/null
  cmake --build "$gtest/build" -j"$jobs" >/dev/null
  cmake --install "$gtest/build" >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DBAZOLIT_BUILD_UI=OFF -DBAZOLIT_CHECKS=ON -DGTest_DIR="$gtest/install/lib/cmake/GTest" \
  >/dev/null
cmake --build "$build" -j"$jobs"
BAZOLIT_CASES="${BAZOLIT_CASES:-200}" ctest --test-dir "$build" --output-on-failure -j"$jobs"
