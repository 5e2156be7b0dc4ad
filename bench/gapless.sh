#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Silence between tracks: three 3-second tone tracks (MP3) played into the
# null sink of a private PulseAudio server and recorded from its monitor with
# parec; lib/silence.py finds every gap of 2 ms or more between the first and
# the last sound. Side by side, under one Xvfb and D-Bus session:
#   vireon-loop        the running Vireon, list loop, six tracks (5 changes)
#   vireon-random      the same in random play (MPRIS Shuffle on)
#   vireon-sequential  sequential play (MPRIS LoopStatus None): three tracks,
#                      then it stops by itself (2 changes)
#                      (Vireon plays its three-row default.lst from MPRIS Play;
#                      the playback layer queues each next row ahead)
#   player-queued      Vireon's player alone with the next file queued as
#                      soon as one plays (bin/player_drive)
#   player-restart     Vireon's player started afresh on each stop, as fast
#                      as a caller can: the floor of going on after a stop
#   mpv                mpv's own playlist of the six files (--gapless-audio=weak)
#   audacious          Audacious's playlist of the six files (audacious -H)
#   VIREON_BUILD=<release build dir> bench/gapless.sh   (BENCH_RUNS=3, BENCH_WAYS="...")
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/pulse.sh"
source "$here/lib/rows.sh"
source "$here/lib/vireon.sh"
source "$here/lib/session.sh"
runs=${BENCH_RUNS:-3}
read -ra ways <<<"${BENCH_WAYS:-vireon-loop vireon-random vireon-sequential player-queued player-restart mpv audacious}"

if [ "${1:-}" != --inside ]; then
    for t in xvfb-run dbus-run-session dbus-send ffmpeg pulseaudio pactl parec python3; do
        have "$t" || { echo "gapless: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
    done
    data=$(bench_cache)
    for n in 1 2 3; do
        tone "$data/gapless$n.mp3" $((220 * n)) 3 || exit 1
    done
    export BENCH_DATA=$data
    rerun_inside gapless 1200 "$0"
    exit
fi

# ---- inside the private X display and session bus --------------------------
tmp=$BENCH_TMP
tracks=("$BENCH_DATA/gapless1.mp3" "$BENCH_DATA/gapless2.mp3" "$BENCH_DATA/gapless3.mp3")
drive=${VIREON_BUILD:-}/bin/player_drive
start_pulse "$tmp" || { echo "gapless: no pulseaudio (see $tmp/pulse.log)" >&2; exit 1; }
trap 'stop_vireon; stop_pulse' EXIT

available() {
    case $1 in
    vireon-*) [ -x "${VIREON_BUILD:-}/bin/vireon" ] ;;
    player-*) [ -x "$drive" ] ;;
    mpv) have mpv ;;
    audacious) have audacious && have audtool ;;
    *) false ;;
    esac
}

# Vireon in a play mode: Play starts row 0; list loop and random are stopped
# after six tracks, sequential stops by itself after the third.
play_vireon() {
    local mode=$1 dir=$tmp/$2
    start_vireon "$dir" "${tracks[@]}" || { echo "# vireon did not start" >&2; return 1; }
    case $mode in
    loop) ;; # the mode Vireon starts in
    random) vireon_set Shuffle variant:boolean:true ;;
    sequential) vireon_set LoopStatus variant:string:None ;;
    esac
    vireon_mpris Play
    wait_status Playing 20 || { echo "# vireon did not play" >&2; stop_vireon; return 1; }
    if [ "$mode" = sequential ]; then
        wait_status Stopped 30
    else
        sleep 17 # six tracks of 3 s, less the last second
        vireon_mpris Stop
    fi
    stop_vireon
}

# Audacious's own playlist of the six files, from the first to the last.
play_audacious() {
    local dir=$tmp/$1 pid i
    (isolate_home "$dir" && exec audacious -H "${tracks[@]}" "${tracks[@]}") >"$dir.log" 2>&1 &
    pid=$!
    aud() { (isolate_home "$dir" && timeout 10 audtool "$@") 2>/dev/null; }
    for ((i = 0; i < 200; i++)); do
        [ "$(aud playback-status)" = playing ] && break
        sleep 0.1
    done
    for ((i = 0; i < 600; i++)); do
        [ "$(aud playback-status)" = stopped ] && break
        sleep 0.05
    done
    aud shutdown >/dev/null
    wait_gone "$pid" 20 || echo "# audacious did not end within 20 s; killed" >&2
}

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

one_run() {
    local way=$1 name=$2
    case $way in
    vireon-*) record "$name" play_vireon "${way#vireon-}" "$name" ;;
    player-*) VIREON_AO=pulse record "$name" "$drive" gapless "${way#player-}" 6 "${tracks[@]}" ;;
    mpv) record "$name" mpv --no-config --vid=no --ao=pulse --gapless-audio=weak --really-quiet \
        "${tracks[@]}" "${tracks[@]}" ;;
    audacious) record "$name" play_audacious "$name" ;;
    esac
}

declare -A counts maxes medians sounds
echo "# $(package_versions mpv audacious pulseaudio); $(nproc) cores; $(uptime)" >&2
for ((r = 1; r <= runs; r++)); do
    for way in "${ways[@]}"; do # interleaved, so drift hits all alike
        available "$way" || continue
        result=$(one_run "$way" "$way$r")
        echo "# $way run $r: $(echo "$result" | tr '\n' ' ')" >&2
        counts[$way]+="$(echo "$result" | awk '$1 == "gaps" {print $2}') "
        sounds[$way]+="$(echo "$result" | awk '$1 == "sound_s" {print $2}') "
        maxes[$way]+="$(echo "$result" | awk '$1 == "max_gap_ms" {print $2}') "
        medians[$way]+="$(echo "$result" | awk '$1 == "median_gap_ms" {print $2}') "
    done
done

figure() { local v=${1// /}; [ -n "$v" ] && [ "$v" != n/a ] && median $1 || echo n/a; }
# Sound from the first to the last sample: 3 s a track, so it tells how many
# tracks were heard without a gap of 2 ms or more.
echo "| way | s of sound | gaps per run | largest gap ms (median of $runs) | median gap ms |"
echo "|---|---|---|---|---|"
declare -A largest
for way in "${ways[@]}"; do
    available "$way" || { echo "| $way | n/a | n/a | n/a | n/a |"; continue; }
    largest[$way]=$(figure "${maxes[$way]:-}")
    echo "| $way | $(figure "${sounds[$way]:-}") | $(figure "${counts[$way]:-}") | ${largest[$way]} |" \
        "$(figure "${medians[$way]:-}") |"
done
for way in vireon-loop vireon-random vireon-sequential; do
    bench_row "silence between tracks, ${way#vireon-} (largest gap)" "${largest[$way]:-n/a}" ms "<" 20 \
        "mpv ${largest[mpv]:-n/a} ms, Audacious ${largest[audacious]:-n/a} ms"
done
exit 0
