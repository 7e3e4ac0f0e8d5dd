#!/usr/bin/env bash
# Builds the engine and the display logic for other processors with Debian's cross compilers
# (no Qt) and runs their test programs under qemu, checks on: the kernels' portable loops on
# 64-bit Arm, the byte order on IBM Z (s390x, big-endian), the double words without
# unsigned __int128 on 32-bit x86 (i386). GoogleTest is built for each target from Debian's
# sources.
#
#   scripts/cross-test.sh [ARCH...]   ARCH among arm64, s390x, i386 (default all three), each
#                                     in build-cross/<arch>/; BAZOLIT_CASES (default 200)
#                                     bounds the random tests' cases, BAZOLIT_JOBS (default:
#                                     every processor) the jobs
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" build cross
jobs="${BAZOLIT_JOBS:-$(nproc)}"
arches=("$@")
[ ${#arches[@]} -eq 0 ] && arches=(arm64 s390x i386)

triple_of() {
  case "$1" in
    arm64) echo aarch64-linux-gnu ;;
    s390x) echo s390x-linux-gnu ;;
    i386) echo i686-linux-gnu ;;
    *) echo "unknown architecture: $1 (arm64, s390x, i386)" >&2; exit 2 ;;
  esac
}

for arch in "${arches[@]}"; do
  triple="$(triple_of "$arch")"
  build="$root/build-cross/$arch"
  toolchain="$root/cmake/$triple.cmake"
  echo "== $arch ($triple)"
  started=$SECONDS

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
  # Without oneTBB for the target every task runs in turn on the calling thread, so the
  # one-thread runs would repeat the plain ones.
  BAZOLIT_CASES="${BAZOLIT_CASES:-200}" \
    ctest --test-dir "$build" --output-on-failure -j"$jobs" -E '_1thread$'
  echo "== $arch: $((SECONDS - started)) s"
done
