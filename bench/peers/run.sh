#!/usr/bin/env bash
# Corvane Interface beside its peer programs, at the same time on one private X server, each fed a
# simulated board streaming at 250000 baud (synchronous mode, a sample every millisecond, so the
# line is the limit: 833 frames, 5000 packets a second):
#   packets  the "Packets" page listing every packet, beside GtkTerm in hex view fed the same
#            stream (the bytes the program sent to start its stream, replayed to GtkTerm's board);
#   fg       the "Function Generator" page rolling six traces, beside PulseView's demo device
#            acquiring six analog channels at 1 kHz, both windows 1600 x 1000.
# After a warm-up, the processor time (utime + stime from /proc) of each program over the same
# window: for Corvane the whole process less its in-process board thread, for the peer the whole
# process. Runs alternate packets, fg, packets, fg, ...; results and screenshots go to
# build/peers/<date>/, the summary (medians, ratios) to its summary.md.
#
#   bench/peers/run.sh [runs per case, default 5] [seconds measured, default 20]
#
# Environment: BUILD (default build, configured as Release if it is not configured yet), WARMUP
# seconds (default 5), CASES (default "packets fg").
# Needs the Debian packages gtkterm pulseview xdotool xvfb imagemagick (benchmarks only).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD:-$ROOT/build}
RUNS=${1:-5}
MEASURED=${2:-20}
WARMUP=${WARMUP:-5}
CASES=${CASES:-packets fg}
WIDTH=1600
HEIGHT=1000
PEER_X=1650 # the peer's window sits right of Corvane's, not over it

for tool in Xvfb xdotool gtkterm pulseview python3 cc cmake; do
    command -v "$tool" >/dev/null || {
        echo "run.sh: $tool is missing (apt-get install gtkterm pulseview xdotool xvfb imagemagick)" >&2
        exit 2
    }
done

[ -f "$BUILD/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j4 --target corvane_peer ostrel-sim >/dev/null
mkdir -p "$BUILD/peers"
SHIM=$BUILD/peers/ptymodemshim.so
cc -shared -fPIC -O2 -Wall -o "$SHIM" "$ROOT/bench/peers/ptymodemshim.c" -ldl

OUT=$BUILD/peers/$(date +%Y%m%d-%H%M%S)
mkdir -p "$OUT"
RESULTS=$OUT/results.tsv
printf 'run\tcase\tcorvane_ms_per_s\tpeer_ms_per_s\tratio\tcorvane_board_thread_ms_per_s\tpeer_stream_bytes_per_s\tcorvane_result\n' >"$RESULTS"

STARTED=() # every process this script started, ended by its id on the way out
cleanup() {
    for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# Private X server wide enough for the two windows side by side.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 3300x1100x24 -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
STARTED+=($!)
read -r -t 10 -u "$displayfd" display
export DISPLAY=:$display
export QT_QPA_PLATFORM=xcb
echo "X server on $DISPLAY; results in $OUT"

TICKS=$(getconf CLK_TCK)
# utime + stime of a process or thread, in clock ticks (fields 14 and 15, after the name).
ticks() { sed 's/.*) //' "$1" | awk '{print $12 + $13}'; }
write_bytes() { if [ -n "$1" ]; then awk '/^wchar/ {print $2}' "/proc/$1/io"; else echo 0; fi; }

wait_for() { # seconds, then a command that succeeds when ready
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < until)) || return 1
        sleep 0.2
    done
}

start_corvane() { # case, dir
    "$BUILD/bin/corvane_peer" "$1" "$2/stop" "$WIDTH" "$HEIGHT" "$2/wire.bin" >"$2/corvane.log" 2>&1 &
    CORVANE=$!
    STARTED+=("$CORVANE")
    wait_for 30 grep -q '^streaming' "$2/corvane.log" || { echo "corvane_peer did not stream" >&2; return 1; }
    BOARD_TID=$(awk '/^board thread:/ {print $3}' "$2/corvane.log")
}

start_board() { # dir: ostrel-sim in a device map of its own; sets BOARD and PTS
    "$BUILD/bin/ostrel-sim" --folder "$1/map" >"$1/sim.log" 2>&1 &
    BOARD=$!
    STARTED+=("$BOARD")
    wait_for 10 grep -q ' on /dev/pts/' "$1/sim.log"
    PTS=$(grep -o '/dev/pts/[0-9]*' "$1/sim.log" | head -1)
}

visible_unnamed_window() { # pid: a dialog of that program
    local w
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        [ -z "$(xdotool getwindowname "$w")" ] && { echo "$w"; return 0; }
    done
    return 1
}

start_gtkterm() { # dir
    mkdir -p "$1/home/.config"
    sed "s|@PORT@|$PTS|" "$ROOT/bench/peers/gtktermrc" >"$1/home/.config/.gtktermrc"
    HOME=$1/home LD_PRELOAD=$SHIM gtkterm -p "$PTS" -s 250000 >"$1/peer.log" 2>&1 &
    PEER=$!
    STARTED+=("$PEER")
    # It warns that 250000 baud may not be supported by all hardware.
    local dialog
    wait_for 15 visible_unnamed_window "$PEER" >/dev/null
    dialog=$(visible_unnamed_window "$PEER")
    xdotool windowfocus --sync "$dialog" key Return
    sleep 0.5
    local main
    main=$(xdotool search --onlyvisible --pid "$PEER" --name '^GTKTerm - ' | head -1)
    xdotool windowsize --sync "$main" "$WIDTH" "$HEIGHT" windowmove --sync "$main" "$PEER_X" 0
    # View > Hexadecimal
    xdotool windowfocus --sync "$main" key alt+v
    sleep 0.5
    xdotool key h
    sleep 0.3
    kill -USR1 "$PEER" # opens the port
    wait_for 5 bash -c "xdotool getwindowname $main | grep -q '$PTS'"
    python3 "$ROOT/bench/peers/feedwire.py" "$1/wire.bin" "$PTS"
}

start_pulseview() { # dir
    mkdir -p "$1/home/.config/sigrok"
    cp "$ROOT/bench/peers/PulseView.conf" "$1/home/.config/sigrok/PulseView.conf"
    HOME=$1/home pulseview -c -d demo:analog_channels=6:logic_channels=0 >"$1/peer.log" 2>&1 &
    PEER=$!
    STARTED+=("$PEER")
    wait_for 20 bash -c "xdotool search --onlyvisible --name 'PulseView\$' >/dev/null"
    local main
    main=$(xdotool search --onlyvisible --name 'Session 1 - PulseView' | head -1)
    xdotool windowsize --sync "$main" "$WIDTH" "$HEIGHT" windowmove --sync "$main" "$PEER_X" 0
    sleep 1
    # The sample rate box of the toolbar, then "Run", where they are in a window of this size.
    xdotool mousemove $((PEER_X + 712)) 71 click --repeat 3 1
    sleep 0.3
    xdotool key ctrl+a type "1 kHz"
    xdotool key Return
    sleep 0.5
    xdotool mousemove $((PEER_X + 60)) 16 click 1
}

measure() { # run, case, dir
    local run=$1 kind=$2 dir=$3
    sleep "$WARMUP"
    local c0 b0 p0 w0 c1 b1 p1 w1
    c0=$(ticks "/proc/$CORVANE/stat")
    b0=$(ticks "/proc/$CORVANE/task/$BOARD_TID/stat")
    p0=$(ticks "/proc/$PEER/stat")
    w0=$(write_bytes "$BOARD")
    sleep "$MEASURED"
    c1=$(ticks "/proc/$CORVANE/stat")
    b1=$(ticks "/proc/$CORVANE/task/$BOARD_TID/stat")
    p1=$(ticks "/proc/$PEER/stat")
    w1=$(write_bytes "$BOARD")
    command -v import >/dev/null && import -window root "$dir/screen.png" || true
    touch "$dir/stop"
    kill "$PEER" $BOARD
    wait "$CORVANE" && status=ok || status="exit $?"
    wait "$PEER" $BOARD 2>/dev/null || true
    python3 - "$run" "$kind" "$TICKS" "$MEASURED" "$c0" "$c1" "$b0" "$b1" "$p0" "$p1" "$w0" "$w1" \
        "$status" "$(grep '^from Start' "$dir/corvane.log" || true)" >>"$RESULTS" <<'EOF'
import sys
run, kind, hz, secs = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
c0, c1, b0, b1, p0, p1, w0, w1 = (float(v) for v in sys.argv[5:13])
corvane = ((c1 - c0) - (b1 - b0)) / hz / secs * 1000
board = (b1 - b0) / hz / secs * 1000
peer = (p1 - p0) / hz / secs * 1000
print(f"{run}\t{kind}\t{corvane:.1f}\t{peer:.1f}\t{corvane / peer:.2f}\t{board:.1f}\t"
      f"{(w1 - w0) / secs:.0f}\t{sys.argv[13]}: {sys.argv[14]}")
EOF
    tail -1 "$RESULTS"
}

for run in $(seq 1 "$RUNS"); do
    for kind in $CASES; do
        dir=$OUT/run$run-$kind
        mkdir -p "$dir"
        start_corvane "$kind" "$dir"
        BOARD=
        if [ "$kind" = packets ]; then
            start_board "$dir"
            start_gtkterm "$dir"
        else
            start_pulseview "$dir"
        fi
        measure "$run" "$kind" "$dir"
    done
done

python3 "$ROOT/bench/peers/summarize.py" "$RESULTS" | tee "$OUT/summary.md"
