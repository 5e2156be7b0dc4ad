#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Memory while tracks change every 2 s: Vireon plays ten 2-second MP3s in
# list loop for BENCH_MINUTES (default 3; the target is set for 10) into the
# null sink of a private PulseAudio server, its RSS read every 15 s; against
# the RSS of the same program playing one 60-second MP3, 5 s after its stream
# started. Private home, Xvfb and D-Bus session.
#   VIREON_BUILD=<release build dir> bench/trackchange.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/pulse.sh"
source "$here/lib/media.sh"
source "$here/lib/rows.sh"
source "$here/lib/vireon.sh"
source "$here/lib/session.sh"
minutes=${BENCH_MINUTES:-3}

if [ "${1:-}" != --inside ]; then
    for t in xvfb-run dbus-run-session dbus-send ffmpeg pulseaudio pactl; do
        have "$t" || { echo "trackchange: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
    done
    [ -x "${VIREON_BUILD:-}/bin/vireon" ] || { echo "trackchange: no vireon in VIREON_BUILD" >&2; exit 1; }
    data=$(bench_cache)
    for n in $(seq 1 10); do
        tone "$data/change$n.mp3" $((200 + 50 * n)) 2 || exit 1
    done
    BENCH_SONG=$(make_long_mp3) || exit 1
    export BENCH_DATA=$data BENCH_SONG
    rerun_inside trackchange $((minutes * 60 + 300)) "$0"
    exit
fi

# ---- inside the private X display and session bus --------------------------
tmp=$BENCH_TMP
start_pulse "$tmp" || { echo "trackchange: no pulseaudio (see $tmp/pulse.log)" >&2; exit 1; }
trap 'stop_vireon; stop_pulse' EXIT

# play_list NAME ROWS...: Vireon in list loop on the rows, playing; false if
# it never played.
play_list() {
    local name=$1
    shift
    start_vireon "$tmp/$name" "$@" || return 1
    vireon_set LoopStatus variant:string:Playlist
    vireon_mpris Play
    wait_status Playing 20
}

play_list one "$BENCH_SONG" || { echo "trackchange: Vireon did not play" >&2; exit 1; }
sleep 5
one=$(rss_kib "$vireon_pid")
stop_vireon
echo "# one 60 s MP3 playing: $(mib "$one") MiB" >&2

changes=()
for n in $(seq 1 10); do changes+=("$BENCH_DATA/change$n.mp3"); done
play_list changing "${changes[@]}" || { echo "trackchange: Vireon did not play the list" >&2; exit 1; }
samples=() largest=0
for ((s = 15; s <= minutes * 60; s += 15)); do
    sleep 15
    kill -0 "$vireon_pid" 2>/dev/null || { echo "trackchange: Vireon ended" >&2; exit 1; }
    rss=$(rss_kib "$vireon_pid")
    samples+=("$rss")
    [ "$rss" -gt "$largest" ] && largest=$rss
    echo "# ${s} s of 2-second tracks ($(vireon_status)): $(mib "$rss") MiB" >&2
done
last=${samples[-1]}
stop_vireon

printf 'RSS while tracks change every 2 s for %d min: one track %s MiB, largest %s MiB, last %s MiB\n' \
    "$minutes" "$(mib "$one")" "$(mib "$largest")" "$(mib "$last")"
bench_row "RSS while tracks change every 2 s ($minutes min) minus one track playing" \
    "$(mib $((largest - one)))" MiB "<=" 5 "largest $(mib "$largest") MiB, last $(mib "$last") MiB, one track $(mib "$one") MiB"
