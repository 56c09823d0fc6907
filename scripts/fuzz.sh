#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs each for a bounded
# time (FUZZ_SECONDS, default 25) on a scratch copy of its seed corpus. Fails if any target finds
# a crash; the input that broke it is kept in build-fuzz/artifacts/<target>/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-fuzz"
SECONDS_EACH="${FUZZ_SECONDS:-25}"
TARGETS=(rxwindow_fuzz settings_fuzz arbwavefile_fuzz simcommand_fuzz recording_fuzz)

for tool in clang clang++; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "fuzz.sh: $tool is missing; install it with: sudo apt-get install -y clang libclang-rt-14-dev" >&2
        exit 1
    fi
done
SCRATCH="$(mktemp -d "${TMPDIR:-/tmp}/corvane-fuzz.XXXXXX")"
trap 'rm -rf "$SCRATCH"' EXIT
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
        clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o "$SCRATCH/probe" >/dev/null 2>&1; then
    echo "fuzz.sh: clang cannot link libFuzzer; install it with: sudo apt-get install -y libclang-rt-14-dev" >&2
    exit 1
fi

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCORVANE_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]}"

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# A smaller quarantine than ASan's default keeps the settings target's many small strings from
# paging in fresh memory all the time; it still catches use after free of recent blocks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=32:malloc_context_size=10}"
failed=()
for target in "${TARGETS[@]}"; do
    corpus="$SCRATCH/$target"
    artifacts="$BUILD/artifacts/$target"
    log="$BUILD/logs/$target.log"
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    cp -r "$ROOT/fuzz/corpus/$target/." "$corpus/"
    dict=()
    [ -f "$ROOT/fuzz/$target.dict" ] && dict=(-dict="$ROOT/fuzz/$target.dict")
    echo "== $target: ${SECONDS_EACH} s"
    status=0
    (cd "$SCRATCH" && "$BUILD/bin/$target" "$corpus" "${dict[@]}" -max_total_time="$SECONDS_EACH" \
        -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/") \
        >"$log" 2>&1 || status=$?
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' \
        "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        echo "fuzz.sh: $target failed (exit $status); log $log, input in $artifacts/"
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz.sh: crashes in ${failed[*]}"
    exit 1
fi
echo "fuzz.sh: ${#TARGETS[@]} targets ran ${SECONDS_EACH} s each without a crash"
