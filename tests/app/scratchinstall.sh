# Sourced by the tests that install this build somewhere: makes a scratch folder ($scratch) and
# keeps the build folder's list of installed files (install_manifest.txt), which cmake --install
# and cpack overwrite, so that the list of a real installation made from this build is put back
# when the test ends; gives fail, which counts $failures.
# Needs $build, the build folder.
scratch=$(mktemp -d)
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp -p "$manifest" "$scratch.manifest"
restore() {
    if [ -f "$scratch.manifest" ]; then mv -f "$scratch.manifest" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$scratch"
}
trap restore EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
