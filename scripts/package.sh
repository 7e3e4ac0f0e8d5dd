#!/usr/bin/env bash
# Builds the Debian package of the calculator, build-package/bazolit_<version>_<arch>.deb,
# which `apt-get install ./build-package/bazolit_*.deb` installs with what it needs:
#
#   scripts/package.sh           builds the package
#   scripts/package.sh --check   and checks it: lintian on the package, desktop-file-validate
#                                and appstreamcli validate on the files it installs
#
# The package is built in a folder of its own, as a Release build with the engine's
# contract checks off and without the tests: what users run.
# Missing Debian packages are installed first (with sudo when not run as root).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-package"
check=0
case "${1:-}" in
"") ;;
--check) check=1 ;;
*)
    echo "usage: $0 [--check]" >&2
    exit 2
    ;;
esac

"$root/scripts/setup.sh" build package
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBAZOLIT_CHECKS=OFF -DBUILD_TESTING=OFF \
    >/dev/null
cmake --build "$build" -j"${BAZOLIT_JOBS:-$(nproc)}"
rm -f "$build"/bazolit_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/bazolit_*.deb)"
echo "built $deb"
[[ $check -eq 1 ]] || exit 0

# lintian fails on errors only; warnings and notes are shown.
lintian --info "$deb"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
echo "checked $deb: lintian, desktop-file-validate and appstreamcli found no error"
