#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tag reading speed over 2,000 MP3 and 500 WMA files, beside TagLib on the
# same files and a loop that only opens each file and reads its first 4 KiB
# and last 128 bytes: first in one process (ReadMediaInfo, files per second),
# then whole process against whole process (`vireon-cli info`, a TagLib
# program and the loop, each given all 2,500 files). Targets, whole process:
# at least 3x TagLib's speed, at most 1.5x the loop's time.
#   VIREON_BUILD=<bench build dir> bench/mediainfo.sh [benchmark flags]
set -euo pipefail
build=${VIREON_BUILD:?set VIREON_BUILD to the bench build folder}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/rows.sh"
media=$build/bench-media
seed=$media/seed

# A few files from lame and ffmpeg, "0000" in their tags where the corpus
# puts each copy's number; made once.
if [ ! -f "$seed/.done" ]; then
  rm -rf "$seed"; mkdir -p "$seed"; cd "$seed"
  ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
  ff -f lavfi -i "sine=frequency=440:duration=2:sample_rate=44100" -ac 2 tone.wav
  ff -f lavfi -i "testsrc=s=300x300:d=1" -frames:v 1 -q:v 3 cover.jpg
  lame --quiet -b 128 --tt "Title 0000" --ta "Artist 0000" --tl "Album" --ty 2004 --add-id3v2 tone.wav lame_latin1.mp3
  lame --quiet -b 128 --id3v2-utf16 --tt "标题 0000" --ta "歌手 0000" --tl "专辑" --ty 2004 --add-id3v2 tone.wav lame_utf16.mp3
  lame --quiet -b 192 --tt "Song 0000" --ta "Band" --ty 1999 --id3v1-only tone.wav lame_v1.mp3
  ff -i tone.wav -c:a libmp3lame -b:a 128k -id3v2_version 3 -metadata title="月亮代表我的心 0000" \
     -metadata artist="邓丽君" -metadata album="专辑" -metadata date=1983 ffmpeg_v23.mp3
  ff -i tone.wav -c:a libmp3lame -b:a 160k -id3v2_version 4 -metadata title="夜上海 0000" -metadata artist="周璇" \
     -metadata album="老上海" -metadata date=1947 -metadata composer="陈歌辛" ffmpeg_v24.mp3
  ff -i tone.wav -i cover.jpg -map 0:a -map 1:v -c:a libmp3lame -b:a 128k -c:v copy -id3v2_version 3 \
     -disposition:v attached_pic -metadata title="Cover 0000" -metadata artist="Artist" ffmpeg_cover.mp3
  ff -i tone.wav -c:a wmav2 -b:a 64k -metadata title="夜来香 0000" -metadata artist="李香兰" -metadata album="老歌" \
     ffmpeg.wma
  ff -i tone.wav -c:a wmav2 -b:a 128k -metadata title="Rose 0000" -metadata artist="Author" \
     -metadata album_artist="Album Artist" -metadata composer="作曲者" -metadata "WM/Year=2006" \
     -metadata copyright="(C) 2004 Label" -metadata album="Album" ffmpeg_tags.wma
  rm -f tone.wav cover.jpg
  touch .done
fi
# Repetitions interleaved at random, so that a slower spell of the machine
# does not fall on one of the three alone; the ratios use the medians.
"$build/bin/mediainfo_bench" "$media" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"

# Whole process against whole process, on the corpus the run above made; the
# page cache is warm from it. bench/tools/spawn_time starts each program
# straight (posix_spawn, no shell between), once unmeasured, then in
# BENCH_PROCESS_RUNS rounds (15) in a fresh random order each, and gives
# the median wall time; the rows use it. The same from bash (EPOCHREALTIME
# around each command, which adds bash's own fork to all three) is printed
# beside it for comparison with earlier runs.
runs=${BENCH_PROCESS_RUNS:-15}
list=$(mktemp)
trap 'rm -f "$list"' EXIT
find "$media/corpus" -type f \( -name '*.mp3' -o -name '*.wma' \) | sort >"$list"
mapfile -t files <"$list"
declare -A cmd=([vireon]="$build/bin/vireon-cli info" [taglib]="$build/bin/taglib_info" [loop]="$build/bin/ends_loop")
declare -A spawned
while read -r name wall user sys; do
  spawned[$name]=$wall
  echo "spawned $name: $wall ms wall, $user ms user, $sys ms system (medians)"
done < <("$build/bin/spawn_time" "$runs" "$list" "vireon=${cmd[vireon]}" "taglib=${cmd[taglib]}" "loop=${cmd[loop]}")

declare -A times
wall_ms() {
  local t0=$EPOCHREALTIME
  ${cmd[$1]} "${files[@]}" >/dev/null 2>&1 || true
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.2f", (b - a) * 1000}'
}
for name in vireon taglib loop; do wall_ms "$name" >/dev/null; done
for ((r = 0; r < runs; r++)); do
  for name in $(printf '%s\n' vireon taglib loop | shuf); do times[$name]+="$(wall_ms "$name") "; done
done
med() { printf '%s\n' $1 | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
bv=$(med "${times[vireon]}") bt=$(med "${times[taglib]}") bl=$(med "${times[loop]}")
echo "from bash, median of $runs: vireon-cli $bv ms, TagLib $bt ms, loop $bl ms:" \
  "TagLib/vireon $(ratio "$bt" "$bv")x, vireon/loop $(ratio "$bv" "$bl")x"

v=${spawned[vireon]:-n/a} t=${spawned[taglib]:-n/a} l=${spawned[loop]:-n/a}
echo "whole process, ${#files[@]} files, spawned, median of $runs: vireon-cli $v ms, TagLib $t ms, loop $l ms ($(uptime))"
bench_row "tags, whole process: TagLib's time / vireon-cli's (${#files[@]} files)" "$(ratio "$t" "$v")" x ">=" 3 \
  "vireon-cli $v ms, TagLib $t ms"
bench_row "tags, whole process: vireon-cli's time / the open-and-read loop's" "$(ratio "$v" "$l")" x "<=" 1.5 \
  "vireon-cli $v ms, loop $l ms"
