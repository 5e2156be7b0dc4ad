#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How quickly the running Vireon answers MPRIS while its lyrics window shows
# an LRC file beyond every cap (one line of a million letters, 340,000 lines
# on one time, 400,000 tags on one line): the window opened by a click on
# "歌词", the track playing, then BENCH_QUESTIONS (30) PlaybackStatus Gets,
# each timed from outside (dbus-send's own start included). Target: the
# slowest under 100 ms.
#   VIREON_BUILD=<build> bench/lyrics_mpris.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/media.sh"
source "$here/lib/rows.sh"
source "$here/lib/session.sh"
source "$here/lib/vireon.sh"
build=${VIREON_BUILD:?the bench build folder}
questions=${BENCH_QUESTIONS:-30}

if [ "${1:-}" != --inside ]; then
    for t in xvfb-run dbus-run-session dbus-send xdotool ffmpeg python3; do
        have "$t" || { echo "lyrics_mpris: $t is missing (scripts/install-deps bench)" >&2; exit 1; }
    done
    rerun_inside lyrics_mpris 600 "$0"
    exit $?
fi

# ---- inside the private X display and session bus --------------------------
tmp=$BENCH_TMP
tone "$tmp/song.mp3" 440 30 || exit 1
printf '[lyrics]\nlrclib=\n' >"$tmp/vireon.conf" # nothing is asked of any server
python3 - "$tmp" <<'EOF'
import sys
d = sys.argv[1]
open(d + "/long.lrc", "wb").write(b"[00:01.00]" + b"A" * 1000000 + b"\r\n")
open(d + "/onetime.lrc", "wb").write(b"[00:01.00]x\n" * 340000)
open(d + "/tags.lrc", "wb").write(b"[00:01.00]" * 400000 + b"la\r\n")
EOF

# The slowest of the Gets, in ms; n/a when one was not answered.
slowest_get() {
    local i t0 t1 worst=0 answer
    for ((i = 0; i < questions; i++)); do
        t0=$(now_ns)
        answer=$(timeout 5 dbus-send --session --print-reply --reply-timeout=4000 \
            --dest=org.mpris.MediaPlayer2.vireon /org/mpris/MediaPlayer2 org.freedesktop.DBus.Properties.Get \
            string:org.mpris.MediaPlayer2.Player string:PlaybackStatus 2>/dev/null)
        t1=$(now_ns)
        case $answer in *Playing*) ;; *) echo n/a; return ;; esac
        worst=$(((t1 - t0) / 1000000 > worst ? (t1 - t0) / 1000000 : worst))
        sleep 0.1
    done
    echo "$worst"
}

for kind in long onetime tags; do
    case $kind in
        long) what="one line of a million letters" ;;
        onetime) what="340,000 lines on one time" ;;
        tags) what="400,000 tags on one line" ;;
    esac
    home=$tmp/$kind
    mkdir -p "$home/prog/Lrc"
    cp "$tmp/$kind.lrc" "$home/prog/Lrc/song.lrc"
    (isolate_home "$home" && VIREON_AO=null exec "$build/bin/vireon" --home "$home/prog" \
        --config "$tmp/vireon.conf" "$tmp/song.mp3") >"$home/vireon.log" 2>&1 &
    vireon_pid=$!
    value=n/a
    id=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vireon ver1.0$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
        eval "$(xdotool getwindowgeometry --shell "$id")"
        # The "歌词" label at (58, 36) px in the main window.
        for attempt in 1 2 3; do
            xdotool mousemove $((X + 58)) $((Y + 36)) click 1
            sleep 2
            [ -n "$(xdotool search --onlyvisible --name '^歌词$' 2>/dev/null)" ] && break
        done
        sleep 1 # past the line's time: the lines show
        value=$(slowest_get)
        # Only a figure taken while the lines showed counts.
        grep -q "beyond what is shown" "$home/vireon.log" || value=n/a
    fi
    bench_row "lyrics: slowest MPRIS Get with an LRC of $what shown" "$value" ms "<" 100
    stop_vireon
done
