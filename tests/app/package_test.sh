#!/usr/bin/env bash
# Builds the Debian package from the build folder with cpack, extracts it into a temporary folder
# and checks it as a user's machine and Debian's tools would see it: the file list, the
# dependencies read from the programs, the extracted program's --version, the licence, the AppStream
# metadata, the desktop entry and lintian. Skipped (77) where dpkg-deb or lintian is missing.
# Usage: package_test.sh CPACK BUILD_DIR SOURCE_DIR VERSION
set -u
cpack=$1
build=$2
source=$3
version=$4
for tool in dpkg-deb lintian; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
# cpack installs through the build folder.
source "$(dirname "$0")/scratchinstall.sh"
out=$scratch

(cd "$build" && "$cpack" -G DEB -B "$out" >"$out/cpack.log" 2>&1) ||
    { cat "$out/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
deb="$out/corvane-interface_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$out"; echo "FAIL: no $deb"; exit 1; }

root="$out/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
metainfo=usr/share/metainfo/org.corvane.CorvaneInterface.metainfo.xml
expected="usr/bin/corvane-interface
usr/bin/ostrel-sim
usr/share/applications/corvane-interface.desktop
usr/share/doc/corvane-interface/changelog.gz
usr/share/doc/corvane-interface/copyright
usr/share/icons/hicolor/256x256/apps/corvane-interface.png
usr/share/icons/hicolor/scalable/apps/corvane-interface.svg
usr/share/man/man1/corvane-interface.1.gz
usr/share/man/man1/ostrel-sim.1.gz
$metainfo
usr/share/mime/packages/corvane-interface.xml"
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "packaged files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

# Dependencies come from dpkg-shlibdeps: the C library and the Qt modules the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6widgets6 libqt6serialport6 libqt6multimedia6; do
    echo "$depends" | grep -qE "(^|, )$library( |,|$)" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version differs from $version"

# The extracted programs run from where they landed.
answer=$("$root/usr/bin/corvane-interface" --version 2>&1) || fail "corvane-interface --version failed"
[ "$answer" = "corvane-interface $version" ] || fail "--version says '$answer', not $version"
"$root/usr/bin/ostrel-sim" --help 2>&1 | grep -q "Corvane Interface" || fail "ostrel-sim --help"

# The changelog's and the metadata's latest release are this version.
zcat "$root/usr/share/doc/corvane-interface/changelog.gz" >"$out/changelog"
logged=$(dpkg-parsechangelog -l "$out/changelog" -S Version 2>&1)
[ "$logged" = "$version" ] || fail "the changelog's latest entry is $logged, not $version"
grep -q "<release version=\"$version\"" "$root/$metainfo" ||
    fail "the metadata's releases lack $version"
# The licence, GPL-3.0-or-later: the machine-readable copyright file gives it to every file and
# points to Debian's copy of its text, the metadata names it, and LICENSE holds that text.
copyright="$root/usr/share/doc/corvane-interface/copyright"
head -n 1 "$copyright" |
    grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file is not in the machine-readable format"
[ "$(grep -c '^License: GPL-3+$' "$copyright")" -eq 2 ] ||
    fail "the copyright file does not license its files under GPL-3+ and give the notice"
grep -qF '"/usr/share/common-licenses/GPL-3"' "$copyright" ||
    fail "the copyright file does not point to /usr/share/common-licenses/GPL-3"
grep -qF "<project_license>GPL-3.0-or-later</project_license>" "$root/$metainfo" ||
    fail "the metadata's project_license is not GPL-3.0-or-later"
head -n 2 "$source/LICENSE" | tr -s ' ' | grep -qxF " Version 3, 29 June 2007" ||
    fail "LICENSE is not the GNU General Public License, version 3"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
    cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 ||
        fail "LICENSE differs from /usr/share/common-licenses/GPL-3"
fi
# Every screenshot it shows is one of the repository's.
shots=$(grep -o '<image>[^<]*</image>' "$root/$metainfo" | sed 's|.*/\([^/<]*\)</image>|\1|')
[ -n "$shots" ] || fail "the metadata shows no screenshot"
for shot in $shots; do
    [ -f "$source/docs/screenshots/$shot" ] || fail "screenshot $shot is not in docs/screenshots"
done

if ! out_as=$(appstreamcli validate --no-net "$root/$metainfo" 2>&1); then
    fail "appstreamcli validate: $out_as"
fi
entry="$root/usr/share/applications/corvane-interface.desktop"
# Not even a hint: one main category, only known keys.
out_dfv=$(desktop-file-validate "$entry" 2>&1)
[ -z "$out_dfv" ] || fail "desktop-file-validate: $out_dfv"
grep -qxF "Exec=corvane-interface %f" "$entry" || fail "the desktop entry does not start the program"
# Lab setups (*.corvane) have a type of their own, which the desktop entry opens: the type's
# definition is one the desktop's database takes, and gives the type to a setup file by its name.
mime="$root/usr/share/mime/packages/corvane-interface.xml"
grep -qxF "MimeType=application/x-corvane-setup;" "$entry" ||
    fail "the desktop entry does not open application/x-corvane-setup"
grep -qF '<mime-type type="application/x-corvane-setup">' "$mime" ||
    fail "the MIME package does not define application/x-corvane-setup"
mkdir -p "$out/mime/packages" && cp "$mime" "$out/mime/packages/"
update-mime-database "$out/mime" >"$out/mime.log" 2>&1 || fail "update-mime-database: $(cat "$out/mime.log")"
grep -qE '^[0-9]+:application/x-corvane-setup:\*\.corvane$' "$out/mime/globs2" ||
    fail "the MIME database does not give *.corvane the type: $(cat "$out/mime/globs2")"
grep -q "<launchable type=\"desktop-id\">corvane-interface.desktop</launchable>" "$root/$metainfo" ||
    fail "the metadata does not launch the desktop entry"

lintian_out=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1) ||
    fail "lintian reports errors:
$lintian_out"
echo "$lintian_out" | grep -v "root privileges"

[ "$failures" -eq 0 ] && echo "$(basename "$deb"): all checks passed"
exit $((failures > 0))
