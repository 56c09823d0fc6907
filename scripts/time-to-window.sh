#!/usr/bin/env bash
# How long ./run takes from nothing to the program's window on a small machine, against a build of
# every target (what ./test builds). Each run starts from an empty build folder (build-time-run/,
# build-time-all/), configures and builds on the given cores only, then starts the program in a
# private X server (xvfb-run) and waits until its window is mapped. Needs the packages of ./test.
#   scripts/time-to-window.sh [runs]     default 3 runs of each, on cores 0,1 (CORES=0,1)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Inside the X server: starts the program and prints the seconds until its window is viewable.
if [ "${1:-}" = "--window" ]; then
    program=$2
    start=$(date +%s.%N)
    "$program" 2>/dev/null &
    pid=$!
    trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
    while :; do
        for id in $(xwininfo -root -children 2>/dev/null | awk '/"Corvane Interface/ { print $1 }'); do
            if xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
                echo "$(date +%s.%N) - $start" | bc
                exit 0
            fi
        done
        kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window showed" >&2; exit 1; }
        sleep 0.02
    done
fi

runs=${1:-3}
cores=${CORES:-0,1}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure KIND FUNCTION: one run; prints the build's and the start's seconds.
measure() {
    local dir="$ROOT/build-time-$1"
    rm -rf "$dir"
    mkdir -p "$dir"
    local start end build window
    start=$(date +%s.%N)
    taskset -c "$cores" bash -c "source '$ROOT/scripts/common.sh'; BUILD_DIR='$dir'; $2" \
        >"$dir/time.log" 2>&1
    end=$(date +%s.%N)
    build=$(echo "$end - $start" | bc)
    window=$(taskset -c "$cores" xvfb-run -a -s "-screen 0 1920x1080x24" \
        "$ROOT/scripts/time-to-window.sh" --window "$dir/bin/corvane-interface")
    echo "$build $window $(grep -c "Building CXX object" "$dir/time.log")"
}

results_run=()
results_all=()
for ((i = 1; i <= runs; ++i)); do
    # Alternated, so that a change in the machine's load meets both alike.
    results_run+=("$(measure run build_programs)")
    results_all+=("$(measure all build_all)")
    echo "run $i: ./run's build ${results_run[-1]}; every target ${results_all[-1]}" \
         "(build s, start s, compiled files)"
done
for kind in run all; do
    declare -n results="results_$kind"
    build=$(printf '%s\n' "${results[@]}" | awk '{ print $1 }' | median)
    window=$(printf '%s\n' "${results[@]}" | awk '{ print $2 }' | median)
    files=$(printf '%s\n' "${results[0]}" | awk '{ print $3 }')
    total=$(echo "$build + $window" | bc)
    printf '%-4s median of %d: build %.1f s (%s files), window %.2f s later: %.1f s to the window\n' \
        "$kind" "$runs" "$build" "$files" "$window" "$total"
done
