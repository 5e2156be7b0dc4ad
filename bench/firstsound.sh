#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from a user's start of a row to its first sound at the sound server,
# while another track plays and from silence: the running Vireon under Xvfb
# driven by real pointer events (xdotool double-clicks a row of the playlist
# window) and by its MPRIS interface (dbus-send OpenUri, Play, Next), beside
# Audacious driven by audtool (playlist-jump N while playing; from silence
# playback-play after the jump, since a jump while stopped only moves the
# position).
#
# The tracks playing before a start are quiet tones (-41 dBFS), the tracks
# started loud ones (-9.5 dBFS): lib/onset.py records the null sink's monitor
# with arrival times and finds the first loud sample after the moment just
# before the command was sent (so the figure includes starting xdotool,
# dbus-send or audtool, and the monitor's few ms of latency, alike for both).
# Before every measured start the player is already loaded and has played:
# the first play of a process, which loads the player, is bench/firstplay.sh's.
#   VIREON_BUILD=<release build dir> bench/firstsound.sh     (BENCH_RUNS=5)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/pulse.sh"
source "$here/lib/rows.sh"
source "$here/lib/vireon.sh"
source "$here/lib/session.sh"
runs=${BENCH_RUNS:-5}
read -ra programs <<<"${BENCH_PROGRAMS:-vireon audacious}"

if [ "${1:-}" != --inside ]; then
    for t in xvfb-run dbus-run-session dbus-send xdotool ffmpeg pulseaudio pactl parec python3; do
        have "$t" || { echo "firstsound: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
    done
    data=$(bench_cache)
    # Tones long enough that nothing ends during a measurement.
    tone "$data/firstsound-quiet.mp3" 330 60 44100 0.1 || exit 1
    tone "$data/firstsound-loud.mp3" 660 60 44100 4 || exit 1
    export BENCH_DATA=$data
    rerun_inside firstsound 900 "$0"
    exit
fi

# ---- inside the private X display and session bus --------------------------
tmp=$BENCH_TMP
quiet=$BENCH_DATA/firstsound-quiet.mp3
loud=$BENCH_DATA/firstsound-loud.mp3
vireon_bin=${VIREON_BUILD:-}/bin/vireon
triggers=$tmp/triggers

start_pulse "$tmp" || { echo "firstsound: no pulseaudio (see $tmp/pulse.log)" >&2; exit 1; }
python3 "$here/lib/onset.py" record "$tmp/rec.raw" "$tmp/rec.index" bench_null.monitor &
recorder=$!
trap 'kill "$recorder" 2>/dev/null; stop_pulse' EXIT
sleep 0.5

# The sound server's stream of process $1 ("" when it has none).
stream_of() {
    pactl list sink-inputs 2>/dev/null | awk -v want="application.process.id = \"$1\"" '
        /^Sink Input #/ {id = substr($3, 2)} index($0, want) {print id; exit}'
}

# trigger LABEL CMD...: notes the moment, then runs CMD. With $player_pid set,
# also notes whether a start while playing kept the player's stream open.
trigger() {
    local label=$1 before=''
    shift
    [ -n "${player_pid:-}" ] && before=$(stream_of "$player_pid")
    echo "$label $(now_ns)" >>"$triggers"
    "$@" >/dev/null 2>&1
    if [ -n "$before" ] && [[ $label == *.playing ]]; then
        sleep 0.5
        [ "$(stream_of "$player_pid")" = "$before" ] && kept[$label]+=y || kept[$label]+=n
    fi
}
declare -A kept

# ---- Vireon ------------------------------------------------------------------
# Row N of the playlist window, in screen pixels: the rows start 68 px below
# the window's top, 18 px apart; the title column is 90 px from its left.
row_xy() { echo "$((list_x + 90)) $((list_y + 68 + 18 * $1))"; }
# A double-click as a user makes it: the first click, then the timed second.
double_click() {
    local label=$1 xy
    read -r -a xy <<<"$(row_xy "$2")"
    xdotool mousemove "${xy[0]}" "${xy[1]}" click 1
    sleep 0.1
    if [ -n "$label" ]; then trigger "$label" xdotool click 1; else xdotool click 1; fi
}

run_vireon() {
    [ -x "$vireon_bin" ] || { echo "# vireon: $vireon_bin is missing" >&2; return 1; }
    local i r win
    start_vireon "$tmp/vireon" "$quiet" "$loud" "$loud" || { echo "# vireon did not start" >&2; return 1; }
    player_pid=$vireon_pid
    # Full volume, as Audacious plays: the level is set on the sound server's
    # stream, and at the start's 65 % (-11 dB) the loud track would not
    # reach the onset's threshold at all.
    vireon_set Volume variant:double:1.0
    # The playlist window: the taller of the two.
    list_x='' list_y=''
    for win in $(xdotool search --pid "$vireon_pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$win")"
        [ "$HEIGHT" -gt 300 ] && list_x=$X list_y=$Y
    done
    if [ -z "$list_x" ]; then
        echo "# vireon: no playlist window" >&2
        stop_vireon
        return 1
    fi
    # Warm-up: the player module loads on the first play.
    double_click '' 1
    wait_status Playing 10
    sleep 1
    for ((r = 1; r <= runs; r++)); do
        double_click '' 0 && sleep 1.2
        double_click vireon.dblclick.playing $((1 + r % 2)) && sleep 1.2
        vireon_mpris Stop && sleep 0.8
        double_click vireon.dblclick.silence $((1 + (r + 1) % 2)) && sleep 1.2
        double_click '' 0 && sleep 1.2
        trigger vireon.openuri.playing vireon_mpris OpenUri "string:file://$loud" && sleep 1.2
        vireon_mpris Stop && sleep 0.8
        trigger vireon.openuri.silence vireon_mpris OpenUri "string:file://$loud" && sleep 1.2
        vireon_mpris Stop && sleep 0.8
        trigger vireon.play.silence vireon_mpris Play && sleep 1.2
        double_click '' 0 && sleep 1.2
        trigger vireon.next.playing vireon_mpris Next && sleep 1.2
    done
    stop_vireon
}

# ---- Audacious ---------------------------------------------------------------
aud() { (isolate_home "$tmp/audacious" && timeout 10 audtool "$@") >/dev/null 2>&1; }

run_audacious() {
    have audacious && have audtool || { echo "# audacious: not installed" >&2; return 1; }
    local pid i r
    (isolate_home "$tmp/audacious" && exec audacious -H "$quiet" "$loud") >"$tmp/audacious.log" 2>&1 &
    pid=$!
    player_pid=$pid
    for ((i = 0; i < 200; i++)); do
        aud playback-status && break
        sleep 0.1
    done
    aud playback-play
    sleep 1.5
    for ((r = 1; r <= runs; r++)); do
        aud playlist-jump 1 && sleep 1.2
        trigger audacious.jump.playing aud playlist-jump 2 && sleep 1.2
        aud playback-stop && sleep 0.8
        # Stopped, a jump only moves the position: the play is the start.
        aud playlist-jump 2 && sleep 0.3
        trigger audacious.jump.silence aud playback-play && sleep 1.2
    done
    aud shutdown
    wait_gone "$pid" 20 || echo "# audacious did not end within 20 s; killed" >&2
}

: >"$triggers"
for name in "${programs[@]}"; do "run_$name" || true; done
sleep 0.5
kill "$recorder" 2>/dev/null
wait "$recorder" 2>/dev/null
python3 "$here/lib/onset.py" onset "$tmp/rec.raw" "$tmp/rec.index" "$triggers" >"$tmp/onsets"

declare -A ms
while read -r label value; do
    echo "# $label $value" >&2
    [ "$value" = n/a ] && continue
    ms[$label]+="$value "
done <"$tmp/onsets"
figure() { [ -n "${ms[$1]:-}" ] && median ${ms[$1]} || echo n/a; }

echo "ms from the command to the first sound, median of $runs ($(package_versions audacious pulseaudio))"
echo "| start | Vireon | Audacious (audtool) |"
echo "|---|---|---|"
echo "| double-click a row, another track playing | $(figure vireon.dblclick.playing) | $(figure audacious.jump.playing) |"
echo "| double-click a row, from silence | $(figure vireon.dblclick.silence) | $(figure audacious.jump.silence) |"
echo "| MPRIS OpenUri, another track playing | $(figure vireon.openuri.playing) | |"
echo "| MPRIS OpenUri, from silence | $(figure vireon.openuri.silence) | |"
echo "| MPRIS Play, from silence | $(figure vireon.play.silence) | |"
echo "| MPRIS Next, another track playing | $(figure vireon.next.playing) | |"

for label in "${!kept[@]}"; do
    k=${kept[$label]//n/}
    echo "# $label: the player's sound stream stayed open in ${#k} of ${#kept[$label]} starts" >&2
done

for when in playing silence; do
    v=$(figure vireon.dblclick.$when) a=$(figure audacious.jump.$when)
    bench_row "first sound after a double-click, $([ $when = playing ] && echo "another track playing" || echo "from silence"): Vireon / Audacious" \
        "$(ratio "$v" "$a")" x "<=" 1 "$v ms vs $a ms (audtool $([ $when = playing ] && echo playlist-jump || echo playback-play))"
done
exit 0
