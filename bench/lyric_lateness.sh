#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How late each lyric line appears against its time while a 30-second track
# plays through our engine under Xvfb: into the null sink of a private
# PulseAudio server (the position read is the sound server's), or with
# BENCH_AO=null on the engine's own null output (a clock of its own).
set -euo pipefail
: "${VIREON_BUILD:?the bench build folder}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/pulse.sh"
source "$here/lib/rows.sh"
ao=${BENCH_AO:-pulse}
data="$VIREON_BUILD/bench-data/lyrics"
mkdir -p "$data"
[ -f "$data/tone30s.mp3" ] || ffmpeg -hide_banner -loglevel error -nostdin -f lavfi \
  -i "sine=frequency=440:duration=30" -ac 2 -ar 44100 -c:a libmp3lame -b:a 128k "$data/tone30s.mp3"
if [ "$ao" = pulse ]; then
  tmp=$(mktemp -d)
  trap 'stop_pulse; rm -rf "$tmp"' EXIT
  start_pulse "$tmp" || { echo "lyric_lateness: no pulseaudio (see $tmp/pulse.log)" >&2; exit 1; }
fi
out=$(VIREON_AO=$ao QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$VIREON_BUILD/bin/lyric_lateness" "$data/tone30s.mp3" 30 "$@")
echo "$out"
# "lines 78 shown 78  late ms: median 25.4  p95 46.0  max 48.4 ..."
field() { echo "$out" | awk -v k="$1" '{for (i = 1; i < NF; i++) if ($i == k) print $(i + 1)}' | tail -n 1; }
bench_row "lyric lines: how late the current line shows (95th percentile, $ao output)" "$(field p95)" ms "<=" 17 \
  "median $(field median) ms, largest $(field max) ms, $(field shown) of $(field lines) lines shown"
