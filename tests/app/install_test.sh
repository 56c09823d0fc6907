#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks what lands there: the two programs,
# the desktop entry (valid, starting corvane-interface with its icon), the icons, the AppStream
# metadata, the manual pages, copyright and changelog, and nothing else (no libraries, tests or
# benchmarks).
# Usage: install_test.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
source "$(dirname "$0")/scratchinstall.sh"
prefix=$scratch

"$cmake" --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

expected="bin/corvane-interface
bin/ostrel-sim
share/applications/corvane-interface.desktop
share/doc/corvane-interface/changelog.gz
share/doc/corvane-interface/copyright
share/icons/hicolor/256x256/apps/corvane-interface.png
share/icons/hicolor/scalable/apps/corvane-interface.svg
share/man/man1/corvane-interface.1.gz
share/man/man1/ostrel-sim.1.gz
share/metainfo/org.corvane.CorvaneInterface.metainfo.xml
share/mime/packages/corvane-interface.xml"
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

for program in corvane-interface ostrel-sim; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
# The simulator runs from the installed place.
"$prefix/bin/ostrel-sim" --help 2>&1 | grep -q "Corvane Interface" || fail "ostrel-sim --help"

# The installed program finds its desktop entry where it looks for it.
entry="$prefix/bin/../share/applications/corvane-interface.desktop"
if [ -f "$entry" ]; then
    for line in "Exec=corvane-interface %f" "Icon=corvane-interface" "Type=Application" \
                "Terminal=false" "Name=Corvane Interface"; do
        grep -qxF "$line" "$entry" || fail "desktop entry lacks the line $line"
    done
    if ! command -v desktop-file-validate >/dev/null; then
        fail "desktop-file-validate is missing (Debian package desktop-file-utils)"
    elif ! out=$(desktop-file-validate "$entry" 2>&1) || echo "$out" | grep -q "error:"; then
        fail "desktop-file-validate: $out"
    fi
else
    fail "no desktop entry at bin/../share/applications"
fi

# The icons: an SVG document and a 256 x 256 PNG (width and height in the IHDR chunk).
svg="$prefix/share/icons/hicolor/scalable/apps/corvane-interface.svg"
grep -q "<svg" "$svg" 2>/dev/null || fail "the scalable icon is not an SVG document"
png="$prefix/share/icons/hicolor/256x256/apps/corvane-interface.png"
size=$(od -An -tx1 -j16 -N8 "$png" 2>/dev/null | tr -d ' \n')
[ "$size" = "0000010000000100" ] || fail "the PNG icon is not 256 x 256 (IHDR size $size)"

[ "$failures" -eq 0 ] && echo "installed into $prefix: all checks passed"
exit $((failures > 0))
