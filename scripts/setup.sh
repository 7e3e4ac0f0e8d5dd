#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those that are missing.
#   scripts/setup.sh build   what building and testing the calculator needs
#   scripts/setup.sh a11y    what the accessibility test needs besides: a session bus, an X
#                            server, a window manager and the accessibility bus, with a
#                            client to read them
#   scripts/setup.sh bench   what the benchmarks need besides
#   scripts/setup.sh fuzz    what the fuzzers need besides
#   scripts/setup.sh cross   what the builds for 64-bit Arm, s390x and i386 and their emulated
#                            tests need
#   scripts/setup.sh package what the Debian package needs besides
set -euo pipefail

packages_for() {
  case "$1" in
    build) echo cmake make g++ pkg-config libgtest-dev libtbb-dev qt6-base-dev libgl-dev \
      fonts-dejavu-core desktop-file-utils appstream qt6-l10n-tools qt6-translations-l10n ;;
    a11y) echo at-spi2-core python3-pyatspi dbus xvfb openbox ;;
    bench) echo libbenchmark-dev libgmp-dev python3 ;;
    fuzz) echo clang-14 libclang-rt-14-dev ;;
    cross) echo g++-aarch64-linux-gnu g++-s390x-linux-gnu g++-i686-linux-gnu qemu-user googletest ;;
    package) echo dpkg-dev file lintian ;;
    *) echo "unknown set: $1" >&2; exit 2 ;;
  esac
}

missing=()
for set in "${@:-build}"; do
  for package in $(packages_for "$set"); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
