#!/usr/bin/env bash
# ./run and ./test share build/: their configure steps (scripts/common.sh) in turn on one scratch
# build folder. ./run's new folder looks for neither GoogleTest nor Google Benchmark and holds no
# tests but both programs; ./test then configures the tests in; a later ./run keeps them.
# Usage: build_folder_test.sh SOURCE_DIR
set -u
source_dir=$1
source "$source_dir/scripts/common.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
BUILD_DIR="$scratch/build"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cached() { grep -E "^$1:" "$BUILD_DIR/CMakeCache.txt" | cut -d= -f2-; }
tests() { (cd "$BUILD_DIR" && ctest -N | sed -n 's/^Total Tests: //p'); }
targets() { cmake --build "$BUILD_DIR" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p'; }
has_target() { targets | grep -qxF "$1"; }

# expect STEP OPTION TESTS: after STEP, CORVANE_BUILD_TESTS is OPTION and TESTS tests are listed
# ("some" for at least one).
expect() {
    local step=$1 option=$2 count=$3
    [ "$(cached CORVANE_BUILD_TESTS)" = "$option" ] ||
        fail "after $step CORVANE_BUILD_TESTS is '$(cached CORVANE_BUILD_TESTS)', not $option"
    local listed
    listed=$(tests)
    if [ "$count" = some ]; then
        [ "${listed:-0}" -gt 0 ] || fail "after $step no test is listed"
    else
        [ "$listed" = "$count" ] || fail "after $step $listed tests are listed, not $count"
    fi
    for program in corvane-interface ostrel-sim; do
        has_target "$program" || fail "after $step there is no target $program"
    done
}

configure_programs || { echo "FAIL: ./run's configure"; exit 1; }
expect "./run's first configure" OFF 0
for package in GTest benchmark; do
    [ -z "$(cached "${package}_DIR")" ] || fail "./run's configure looked for $package"
done
has_target window_tests && fail "./run's folder has the target window_tests"

configure_all || { echo "FAIL: ./test's configure"; exit 1; }
expect "./test's configure" ON some
has_target window_tests || fail "./test's folder lacks the target window_tests"
for package in GTest benchmark; do
    [ -n "$(cached "${package}_DIR")" ] || fail "./test's configure did not look for $package"
done
listed=$(tests)

configure_programs || { echo "FAIL: ./run's configure after ./test's"; exit 1; }
expect "./run's configure after ./test's" ON "$listed"

[ "$failures" -eq 0 ] && echo "./run and ./test share a build folder: all checks passed"
exit $((failures > 0))
