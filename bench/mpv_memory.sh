#!/usr/bin/env bash
# What libmpv costs the process that loads it, option set by option set:
# resident memory (its clean file pages and its dirty private pages), PSS and
# threads right after mpv_initialize and after 5 s of playing the 60-second
# MP3 (and the CPU of those seconds) into the null sink of a private PulseAudio server. The first set is
# what Vireon's player module sets today; each further set changes or adds options.
# Informative: no target of its own (the playing and at-rest rows of
# playback_cpu and startup carry the targets).
#   VIREON_BUILD=<bench build dir> bench/mpv_memory.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/pulse.sh"
source "$here/lib/media.sh"
probe=${VIREON_BUILD:?the bench build folder}/bin/mpv_probe
have pulseaudio && have pactl && [ -x "$probe" ] || { echo "mpv_memory: needs pulseaudio and $probe" >&2; exit 1; }
song=$(make_long_mp3) || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vireon-mpvmem.XXXXXX")
start_pulse "$tmp" || { echo "$(basename "$0" .sh): no pulseaudio (see $tmp/pulse.log)" >&2; exit 1; }
trap 'kill "$pulse_pid" 2>/dev/null; wait "$pulse_pid" 2>/dev/null; rm -rf "$tmp"' EXIT

today="vid=no config=no load-scripts=no ytdl=no terminal=no idle=yes audio-display=no input-default-bindings=no
load-stats-overlay=no load-osd-console=no load-auto-profiles=no autoload-files=no network-timeout=10
gapless-audio=weak prefetch-playlist=yes pulse-buffer=250 ao=pulse"
# Later options win over the same ones in $today.
sets=(
    "Vireon's options today|"
    "mpv's own 100 ms PulseAudio buffer (before)|pulse-buffer=100"
    "a 500 ms PulseAudio buffer|pulse-buffer=500"
    "+ a 1 s audio buffer inside mpv|audio-buffer=1"
    "+ small demuxer cache|cache=no demuxer-max-bytes=4MiB demuxer-max-back-bytes=0"
    "with the built-in scripts (before)|load-stats-overlay=yes load-osd-console=yes load-auto-profiles=yes"
)
echo "libmpv $(dpkg-query -W -f='${Version}' libmpv2 2>/dev/null || dpkg-query -W -f='${Version}' libmpv1 2>/dev/null)," \
    "$(ldd "$probe" | wc -l) shared libraries with its dependencies"
"$probe" "$song" $today 2>&1 | grep '^before' | sed 's/^before/linked, before mpv_create/'
for set in "${sets[@]}"; do
    echo "${set%%|*}"
    # shellcheck disable=SC2086
    "$probe" "$song" $today ${set#*|} 2>&1 | grep -v '^before' | sed 's/^/    /'
done
exit 0
