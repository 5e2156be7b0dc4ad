#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How soon a volume change and a mute are heard at the sound server: the real
# player (bench/player_drive volume: the engine module through PlayerProxy, as
# the program loads it) into the null sink of a private PulseAudio server,
# recorded from its monitor with arrival times (lib/onset.py) and read by
# lib/level.py: ms from the call to the level change (volume 50 -> 20 -> 50,
# mute on and off, 3 rounds a run). Also the level of the tone at volume 50,
# steady and after the output was opened again for a file of another sample
# rate, and how much of the first half second of sound was quieter than the
# steady level (a stream that opened before it had the level) and
# its loudest 10 ms.
# With VIREON_BUILD_BEFORE set to another build tree, its player runs
# interleaved with this one's: the figures side by side.
#   VIREON_BUILD=<build dir with VIREON_BENCH=ON> bench/volume.sh     (BENCH_RUNS=3)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/pulse.sh"
source "$here/lib/rows.sh"
runs=${BENCH_RUNS:-3}

for t in ffmpeg pulseaudio pactl parec python3; do
    have "$t" || { echo "volume: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
done
declare -A drive=([after]=${VIREON_BUILD:-}/bin/player_drive)
[ -n "${VIREON_BUILD_BEFORE:-}" ] && drive[before]=$VIREON_BUILD_BEFORE/bin/player_drive
for name in "${!drive[@]}"; do
    [ -x "${drive[$name]}" ] || { echo "volume: ${drive[$name]} is missing (-DVIREON_BENCH=ON)" >&2; exit 1; }
done
data=$(bench_cache)
# A steady tone at -6 dBFS, long enough for the rounds, then a short one at
# another sample rate.
tone "$data/volume-tone44.mp3" 440 16 44100 4 192 || exit 1
tone "$data/volume-tone48.mp3" 440 5 48000 4 192 || exit 1

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vireon-volume.XXXXXX")
start_pulse "$tmp" || { echo "volume: no pulseaudio (see $tmp/pulse.log)" >&2; exit 1; }
python3 "$here/lib/onset.py" record "$tmp/rec.raw" "$tmp/rec.index" bench_null.monitor &
recorder=$!
trap 'kill "$recorder" 2>/dev/null; stop_pulse; rm -rf "$tmp"' EXIT
sleep 0.5

: >"$tmp/triggers"
for ((r = 1; r <= runs; r++)); do
    for name in after before; do # interleaved, so drift hits both alike
        [ -n "${drive[$name]:-}" ] || continue
        if ! VIREON_AO=pulse "${drive[$name]}" volume 3 "$data/volume-tone44.mp3" "$data/volume-tone48.mp3" \
            >"$tmp/marks" 2>"$tmp/$name.log"; then
            echo "# $name run $r failed (see the log below)" >&2
            tail -5 "$tmp/$name.log" >&2
        fi
        sed "s|^|$name/|" "$tmp/marks" >>"$tmp/triggers"
        sleep 0.5
    done
done
sleep 0.5
kill "$recorder" 2>/dev/null
wait "$recorder" 2>/dev/null
python3 "$here/lib/level.py" "$tmp/rec.raw" "$tmp/rec.index" "$tmp/triggers" >"$tmp/levels"

declare -A seen
while read -r label value rest; do
    echo "# $label $value $rest" >&2
    [ "$value" = n/a ] && continue
    seen[$label]+="$value "
    # The start profile: the quiet ms and the loudest piece, gathered apart.
    [[ $label == */start ]] && seen[$label.high]+="$rest "
done <"$tmp/levels"
figure() { [ -n "${seen[$1]:-}" ] && median ${seen[$1]} || echo n/a; }

echo "volume and mute into a null sink ($(package_versions pulseaudio)), median of $runs runs x 3 rounds"
echo "| | player | ${drive[before]:+before |}"
echo "|---|---|${drive[before]:+---|}"
for row in "volume.down:ms, volume 50 -> 20" "volume.up:ms, volume 20 -> 50" "mute.on:ms, mute" \
    "mute.off:ms, unmute" "steady:dBFS at volume 50" "steady.next:dBFS at 50 after a 48 kHz reopen" \
    "reopen:dB, loudest 50 ms after the reopen" "start:ms of the first 0.5 s over 6 dB too quiet" \
    "start.high:dB, loudest 10 ms of the first 0.5 s"; do
    key=${row%%:*}
    printf '| %s | %s | %s\n' "${row#*:}" "$(figure "after/$key")" \
        "${drive[before]:+$(figure "before/$key") |}"
done

for key in volume.down volume.up mute.on mute.off; do
    bench_row "$key heard after" "$(figure "after/$key")" ms "<=" 50 \
        "${drive[before]:+before: $(figure "before/$key") ms}"
done
# The start of a new stream, worst of the runs: a dip comes in some runs only.
worst() { [ -n "${seen[$1]:-}" ] && printf '%s\n' ${seen[$1]} | sort -g | tail -1 || echo n/a; }
bench_row "a new stream's first 0.5 s: ms over 6 dB too quiet (worst of $runs runs)" "$(worst after/start)" ms "<=" 10 \
    "${drive[before]:+before: $(worst before/start) ms}"
if [ -n "${drive[before]:-}" ]; then
    a=$(figure after/steady) b=$(figure before/steady)
    diff=n/a
    [ "$a" != n/a ] && [ "$b" != n/a ] && diff=$(awk -v a="$a" -v b="$b" 'BEGIN {d = a - b; printf "%.2f", d < 0 ? -d : d}')
    bench_row "level at volume 50: player vs before" "$diff" dB "<=" 0.5 "$a dBFS vs $b dBFS"
fi
exit 0
