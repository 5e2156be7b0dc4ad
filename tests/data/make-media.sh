#!/usr/bin/env bash
# Writes the media fixtures the tests play and read, with two independent
# writers (lame and ffmpeg), into the folder given.
set -euo pipefail
out=${1:?usage: make-media.sh OUTDIR}
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

# One second of tone, raw, as the source of everything else.
ff -f lavfi -i "sine=frequency=440:duration=1:sample_rate=44100" -ac 2 tone1s.wav

# lame: ID3v1 + ID3v2 (lame writes UTF-16 for non-Latin text).
lame --quiet -b 128 --tt "测试一" --ta "歌手甲" --tl "专辑" --ty 2004 --add-id3v2 tone1s.wav lame_cn.mp3
lame --quiet -b 128 --tt "Morning Song" --ta "The Band" --tl "Album" --ty 1999 --id3v1-only tone1s.wav lame_v1.mp3

# ffmpeg: ID3v2.3 and v2.4 tags, and ASF (WMA) metadata.
ff -i tone1s.wav -c:a libmp3lame -b:a 128k -id3v2_version 3 -metadata title="月亮代表我的心" \
   -metadata artist="邓丽君" ffmpeg_v23.mp3
ff -i tone1s.wav -c:a libmp3lame -b:a 96k -id3v2_version 4 -metadata title="Über Café" \
   -metadata artist="Zoë" ffmpeg_v24.mp3
ff -i tone1s.wav -c:a wmav2 -b:a 64k -metadata title="夜来香" -metadata artist="李香兰" \
   -metadata album="老歌" ffmpeg.wma

# Three playable one-second tracks for the playlist and play-mode tests.
for n in 1 2 3; do
  ff -f lavfi -i "sine=frequency=$((300 * n)):duration=1:sample_rate=44100" -c:a libmp3lame -b:a 64k \
     -metadata title="Track $n" -metadata artist="Tester" "track$n.mp3"
done
# A ten-second track for seeking and pausing.
ff -f lavfi -i "sine=frequency=500:duration=10:sample_rate=44100" -c:a libmp3lame -b:a 64k \
   -metadata title="Ten Seconds" -metadata artist="Tester" track10s.mp3

# Not media at all, under a media name.
head -c 4096 /dev/urandom > corrupt.mp3
rm -f tone1s.wav
