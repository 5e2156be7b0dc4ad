#!/usr/bin/env bash
# Silence between tracks: three 3-second tone tracks (MP3) played twice round
# in a loop into the null sink of a private PulseAudio server, recorded from
# its monitor with parec; lib/silence.py finds every gap of 2 ms or more
# between the first and the last sound. Side by side:
#   queued   Vireon's player with the next track queued as soon as one plays
#            (what the playback layer does: the player goes on without a stop)
#   restart  Vireon's player started afresh on each stop, as fast as a caller
#            can (no monitor tick in between): the floor of the old way
#   mpv      mpv's own playlist of the same files (--gapless-audio=weak)
#   VIREON_BUILD=<release build dir> bench/gapless.sh     (BENCH_RUNS=3)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/pulse.sh"
runs=${BENCH_RUNS:-3}
drive=${VIREON_BUILD:-}/bin/player_drive
for t in ffmpeg pulseaudio pactl parec python3; do
    have "$t" || { echo "gapless: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
done
[ -x "$drive" ] || { echo "gapless: $drive is missing (build with -DVIREON_BENCH=ON)" >&2; exit 1; }

data=$(bench_cache)
tracks=()
for n in 1 2 3; do
    f=$data/gapless$n.mp3
    [ -s "$f" ] || ffmpeg -hide_banner -loglevel error -nostdin -f lavfi \
        -i "sine=frequency=$((220 * n)):duration=3:sample_rate=44100" -ac 2 -c:a libmp3lame -b:a 128k "$f"
    tracks+=("$f")
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vireon-gapless.XXXXXX")
trap 'stop_pulse; rm -rf "$tmp"' EXIT
start_pulse "$tmp" || { echo "gapless: no pulseaudio" >&2; exit 1; }

# record NAME CMD...: runs CMD while parec records; prints silence.py's lines.
record() {
    local name=$1 raw=$tmp/$1.raw
    shift
    parec -d bench_null.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$raw" &
    local rec=$!
    sleep 0.5
    "$@" >"$tmp/$name.out" 2>"$tmp/$name.err"
    sleep 0.5
    kill "$rec" 2>/dev/null
    wait "$rec" 2>/dev/null
    python3 "$here/lib/silence.py" "$raw"
}

echo "| way | gaps per run (5 track changes) | largest gap ms (median of $runs) | median gap ms |"
echo "|---|---|---|---|"
for way in queued restart mpv; do
    maxes=() medians=() counts=()
    for ((r = 1; r <= runs; r++)); do
        case $way in
        mpv) out=$(record "$way$r" mpv --no-config --vid=no --ao=pulse --gapless-audio=weak --really-quiet \
            "${tracks[@]}" "${tracks[@]}") ;;
        *) out=$(VIREON_AO=pulse record "$way$r" "$drive" gapless "$way" 6 "${tracks[@]}") ;;
        esac
        echo "# $way run $r: $(echo "$out" | tr '\n' ' ')" >&2
        counts+=("$(echo "$out" | awk '$1 == "gaps" {print $2}')")
        maxes+=("$(echo "$out" | awk '$1 == "max_gap_ms" {print $2}')")
        medians+=("$(echo "$out" | awk '$1 == "median_gap_ms" {print $2}')")
    done
    echo "| $way | $(median "${counts[@]}") | $(median "${maxes[@]}") | $(median "${medians[@]}") |"
done
