#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs
# every test under them on the offscreen platform. Any report fails the test that caused it.
# Arguments go to ctest (e.g. -R link_tests).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/common.sh"
install_packages "${TEST_PACKAGES[@]}"

# Debug at -O1: quicker to compile than -O2, keeps Q_ASSERT and assert() in Qt's inline code and ours,
# and -O1 still leaves every load and store for the sanitizers to see.
ASAN_BUILD_DIR="$ROOT/build-asan"
cmake -S "$ROOT" -B "$ASAN_BUILD_DIR" -DCORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build "$ASAN_BUILD_DIR" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp"
cd "$ASAN_BUILD_DIR" && ctest --output-on-failure "$@"
