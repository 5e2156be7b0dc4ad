#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Wake-ups of the whole Vireon process (context switches a second, summed
# over its threads from /proc/PID/task/*/status) over 10 s: playing a
# 60-second MP3 with its windows shown; playing with every window of it
# unmapped at the X server (xdotool windowunmap: nothing of it on screen);
# and paused for more than the engine's 10 s at rest, when it should hold no
# sound stream. Into the null sink of a private PulseAudio server; median of
# BENCH_RUNS (3) processes. Side by side with Audacious: playback_cpu.sh.
#   VIREON_BUILD=<release build dir> bench/wakeups.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/pulse.sh"
source "$here/lib/media.sh"
source "$here/lib/rows.sh"
source "$here/lib/vireon.sh"
source "$here/lib/session.sh"
runs=${BENCH_RUNS:-3}
window=10

if [ "${1:-}" != --inside ]; then
    for t in xvfb-run dbus-run-session dbus-send xdotool ffmpeg pulseaudio pactl; do
        have "$t" || { echo "wakeups: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
    done
    [ -x "${VIREON_BUILD:-}/bin/vireon" ] || { echo "wakeups: no vireon in VIREON_BUILD" >&2; exit 1; }
    BENCH_SONG=$(make_long_mp3) || exit 1
    export BENCH_SONG
    rerun_inside wakeups 600 "$0"
    exit
fi

# ---- inside the private X display and session bus --------------------------
tmp=$BENCH_TMP
start_pulse "$tmp" || { echo "wakeups: no pulseaudio (see $tmp/pulse.log)" >&2; exit 1; }
trap 'stop_vireon; stop_pulse' EXIT

# Context switches a second of process $1 over the next $window seconds.
rate() {
    local x0 x1 t0 t1
    t0=$(now_ns) x0=$(ctxt_switches "$1")
    sleep "$window"
    t1=$(now_ns) x1=$(ctxt_switches "$1")
    awk -v x=$((x1 - x0)) -v ns=$((t1 - t0)) 'BEGIN {printf "%.1f", x / (ns / 1e9)}'
}

# Like rate, and also each thread's switches a second to stderr (threads
# that switched at least once), for where the wake-ups come from.
rate_by_thread() {
    local x0 x1 t0 t1 before after
    before=$(ctxt_by_thread "$1") t0=$(now_ns) x0=$(ctxt_switches "$1")
    sleep "$window"
    t1=$(now_ns) x1=$(ctxt_switches "$1") after=$(ctxt_by_thread "$1")
    awk -v ns=$((t1 - t0)) 'NR == FNR {n[$1] = $3; next}
        {d = $3 - n[$1]; if (d > 0) printf "#   %s (%s) %.1f/s\n", $2, $1, d / (ns / 1e9)}' \
        <(echo "$before") <(echo "$after") >&2
    awk -v x=$((x1 - x0)) -v ns=$((t1 - t0)) 'BEGIN {printf "%.1f", x / (ns / 1e9)}'
}

# Streams of process $1 in the sound server.
streams() {
    pactl list sink-inputs 2>/dev/null | grep -c "application.process.id = \"$1\""
}

shown=() hidden=() paused=() held=()
for ((r = 1; r <= runs; r++)); do
    start_vireon "$tmp/run$r" "$BENCH_SONG" || { echo "wakeups: Vireon did not start" >&2; exit 1; }
    vireon_mpris Play
    wait_status Playing 20 || { echo "wakeups: Vireon did not play" >&2; exit 1; }
    sleep 3
    shown+=("$(rate "$vireon_pid")")
    for w in $(xdotool search --onlyvisible --pid "$vireon_pid" 2>/dev/null); do xdotool windowunmap "$w"; done
    sleep 1
    left=$(xdotool search --onlyvisible --pid "$vireon_pid" 2>/dev/null | wc -l)
    echo "# run $r, every window hidden, by thread:" >&2
    hidden+=("$(rate_by_thread "$vireon_pid")")
    vireon_mpris Pause
    wait_status Paused 10
    sleep 12
    held+=("$(streams "$vireon_pid")")
    paused+=("$(rate "$vireon_pid")")
    echo "# run $r: shown ${shown[-1]}/s, hidden ${hidden[-1]}/s ($left windows left on screen)," \
        "paused ${paused[-1]}/s with ${held[-1]} stream(s) open" >&2
    stop_vireon
done

s=$(median "${shown[@]}") h=$(median "${hidden[@]}") p=$(median "${paused[@]}")
printf 'Vireon, context switches a second (median of %d): playing %s, every window hidden %s, paused %s\n' \
    "$runs" "$s" "$h" "$p"
bench_row "wake-ups while playing, every window hidden" "$h" "/s" "<=" 5 "windows shown: $s /s"
bench_row "wake-ups paused past 10 s (streams held: ${held[*]})" "$p" "/s" "<=" 5 ""
