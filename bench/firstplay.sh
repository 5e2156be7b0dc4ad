#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The price of loading the player module on the first play instead of at
# start-up: ms from play() to the playing state for the first play of a
# process (the engine's module and its decoder libraries load then) and for a second play of another
# file, into the null sink of a private PulseAudio server. Median of
# BENCH_RUNS processes (default 5); the target is at most 150 ms between them.
#   VIREON_BUILD=<release build dir> bench/firstplay.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/pulse.sh"
source "$here/lib/rows.sh"
runs=${BENCH_RUNS:-5}
drive=${VIREON_BUILD:-}/bin/player_drive
for t in ffmpeg pulseaudio pactl; do
    have "$t" || { echo "firstplay: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
done
[ -x "$drive" ] || { echo "firstplay: $drive is missing (build with -DVIREON_BENCH=ON)" >&2; exit 1; }

data=$(bench_cache)
for n in 1 2; do
    tone "$data/firstplay$n.mp3" $((330 * n)) 3
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vireon-firstplay.XXXXXX")
trap 'stop_pulse; rm -rf "$tmp"' EXIT
start_pulse "$tmp" || { echo "firstplay: no pulseaudio" >&2; exit 1; }

# The player's debug lines give the parts of the first play: the module's
# whole load with its libraries, making the player (the engine and its
# thread).
firsts=() readies=() seconds=() loads=() makes=()
for ((r = 1; r <= runs; r++)); do
    out=$(QT_LOGGING_RULES='vireon.player.debug=true' VIREON_AO=pulse \
        "$drive" firstplay "$data/firstplay1.mp3" "$data/firstplay2.mp3" 2>"$tmp/err")
    echo "# run $r: $(echo "$out" | tr '\n' ' ') $(grep -h 'vireon.player:' "$tmp/err" | tr '\n' ' ')" >&2
    firsts+=("$(echo "$out" | awk '$1 == "first_play_ms" {print $2}')")
    readies+=("$(echo "$out" | awk '$1 == "module_ready_ms" {print $2}')")
    seconds+=("$(echo "$out" | awk '$1 == "second_play_ms" {print $2}')")
    loads+=("$(sed -n 's/.*module loaded in \([0-9]*\) ms.*/\1/p' "$tmp/err")")
    makes+=("$(sed -n 's/.*player made in \([0-9]*\) ms.*/\1/p' "$tmp/err")")
done
first=$(median "${firsts[@]}")
second=$(median "${seconds[@]}")
echo "| play | ms to playing (median of $runs) |"
echo "|---|---|"
echo "| first (loads the module) | $first |"
echo "| of which the module and the engine ready | $(median "${readies[@]}") |"
echo "| … loading the module with its libraries (worker thread) | $(median ${loads[@]}) |"
echo "| … making the player (the engine and its thread) | $(median ${makes[@]}) |"
echo "| second | $second |"
echo "| difference (target ≤ 150) | $(awk -v a="$first" -v b="$second" 'BEGIN {printf "%.1f", a - b}') |"
bench_row "first play (loads the player module) minus a second play" \
    "$(awk -v a="$first" -v b="$second" 'BEGIN {if (a == "" || b == "" || a == "n/a" || b == "n/a") print "n/a"; else printf "%.1f", a - b}')" \
    ms "<=" 150 "first $first ms, second $second ms to playing"
