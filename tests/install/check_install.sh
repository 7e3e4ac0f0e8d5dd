#!/usr/bin/env bash
# Installs the build into a scratch prefix, as `cmake --install BUILD --prefix P` does for
# a user, and checks what a desktop finds there: the program, its desktop entry, its
# AppStream file and its theme icons, each where the freedesktop rules look for it, and
# the entry and the AppStream file accepted by their validators.
#
#   check_install.sh CMAKE BUILD PREFIX APP_ID
#
# Exits 77 (skipped) only when a validator is missing, after every other check has run;
# scripts/setup.sh installs both.
set -euo pipefail
cmake="$1" build="$2" prefix="$3" id="$4"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

[[ -x $prefix/bin/bazolit ]] || fail "bin/bazolit is missing or not executable"

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
for file in "$desktop" "$metainfo" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" \
    "$prefix/share/man/man1/bazolit.1.gz" "$prefix/share/man/ru/man1/bazolit.1.gz" "$prefix/share/doc/bazolit/copyright" \
    "$prefix/share/doc/bazolit/changelog.gz"; do
    [[ -s $file ]] || fail "${file#"$prefix"/} is missing or empty"
done

# A PNG file's width and height stand at bytes 16 to 23, big-endian.
png_size() {
    local bytes
    read -r -a bytes <<<"$(od -An -tu1 -j16 -N8 "$1")"
    echo "$(((bytes[2] << 8) + bytes[3]))x$(((bytes[6] << 8) + bytes[7]))"
}
for side in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${side}x${side}/apps/$id.png"
    if [[ ! -s $icon ]]; then
        fail "the ${side} px icon is missing"
    elif [[ $(png_size "$icon") != "${side}x${side}" ]]; then
        fail "the ${side} px icon is $(png_size "$icon")"
    fi
done

# The entry starts the installed program by its name and shows the installed icon.
if [[ -s $desktop ]]; then
    grep -qx "Exec=bazolit" "$desktop" || fail "the desktop entry does not run bazolit"
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
    grep -qx "Categories=Utility;Calculator;" "$desktop" || fail "the desktop entry's categories"
fi
if [[ -s $metainfo ]]; then
    grep -q "<id>$id</id>" "$metainfo" || fail "the AppStream id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the AppStream file does not launch $id.desktop"
fi

missing=()
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
else
    missing+=("desktop-file-validate (Debian package desktop-file-utils)")
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the AppStream file"
else
    missing+=("appstreamcli (Debian package appstream)")
fi

if [[ $failures -gt 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "SKIPPED: not validated, missing: ${missing[*]}; scripts/setup.sh build installs them"
    exit 77
fi
echo "installed and valid: $prefix"
