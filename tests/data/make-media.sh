#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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

# More of what the tag readers meet. ffmpeg: ID3v2.4 in UTF-8 with album,
# recording time (TDRC) and composer; WMA with the extended descriptors
# (album artist over author, WM/Year over the copyright's year); an ASF file
# named .wma that holds video. lame: MPEG-2 at 22.05 kHz with CRC-protected
# frames (FF F2) and UTF-16 tags.
ff -i tone1s.wav -c:a libmp3lame -b:a 128k -id3v2_version 4 -metadata title="夜上海" -metadata artist="周璇" \
   -metadata album="老上海" -metadata date=1947 -metadata composer="陈歌辛" ffmpeg_v24_cn.mp3
lame --quiet -b 64 --resample 22.05 -p --pad-id3v2-size 256 --tt "Half Rate" --ta "Lame Writer" --ty 2001 \
   --tv "TCOM=Composer A" --id3v2-only tone1s.wav lame_mpeg2_crc.mp3
ff -i tone1s.wav -c:a wmav2 -b:a 64k -metadata title="玫瑰" -metadata artist="Author X" \
   -metadata album_artist="Album Artist Y" -metadata composer="作曲者" -metadata "WM/Year=2006" \
   -metadata copyright="(C) 2004 Label" -metadata album="Album" -metadata "WM/Lyrics=la  la" \
   -metadata "WM/Writer=Writer W" ffmpeg_tags.wma
ff -f lavfi -i "color=c=blue:s=32x32:d=1" -i tone1s.wav -c:v wmv2 -c:a wmav2 -b:a 64k -shortest \
   -metadata title="Clip" -f asf ffmpeg_video.wma

# Three playable one-second tracks for the playlist and play-mode tests.
for n in 1 2 3; do
  ff -f lavfi -i "sine=frequency=$((300 * n)):duration=1:sample_rate=44100" -c:a libmp3lame -b:a 64k \
     -metadata title="Track $n" -metadata artist="Tester" "track$n.mp3"
done
# A ten-second track for seeking and pausing.
ff -f lavfi -i "sine=frequency=500:duration=10:sample_rate=44100" -c:a libmp3lame -b:a 64k \
   -metadata title="Ten Seconds" -metadata artist="Tester" track10s.mp3

# Covers: pictures embedded by ffmpeg (ID3v2 APIC, FLAC picture, MP4 covr,
# and a Vorbis comment's METADATA_BLOCK_PICTURE for Ogg and
# Opus), the pictures themselves kept beside them to compare with. An MP3
# holding its back cover before its front cover.
ff -f lavfi -i "color=c=red:s=16x16" -frames:v 1 cover_front.png
ff -f lavfi -i "color=c=green:s=16x16" -frames:v 1 cover_front.jpg
ff -f lavfi -i "color=c=blue:s=16x16" -frames:v 1 cover_back.jpg
ff -i tone1s.wav -i cover_back.jpg -i cover_front.jpg -map 0 -map 1 -map 2 -c:a libmp3lame -b:a 64k -c:v copy \
   -id3v2_version 3 -disposition:v attached_pic -metadata:s:v:0 comment="Cover (back)" \
   -metadata:s:v:1 comment="Cover (front)" -metadata title="Covered" -metadata artist="Tester" \
   -metadata album="Picture Album" covered.mp3
ff -i tone1s.wav -i cover_front.png -map 0 -map 1 -c:a flac -c:v copy -disposition:v attached_pic covered.flac
ff -i tone1s.wav -i cover_front.jpg -map 0 -map 1 -c:a aac -b:a 64k -c:v copy -disposition:v attached_pic covered.m4a
# AIFF, whose cover TagLib alone reads (by the name; no row reader knows it).
ff -i tone1s.wav -i cover_front.jpg -map 0 -map 1 -c:a pcm_s16be -c:v copy -write_id3v2 1 \
   -disposition:v attached_pic covered.aiff
be32() { printf "$(printf '\\%03o' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)))"; }
block=$( { be32 3; be32 9; printf 'image/png'; be32 0; be32 16; be32 16; be32 24; be32 0
           be32 "$(stat -c %s cover_front.png)"; cat cover_front.png; } | base64 -w0 )
ff -i tone1s.wav -c:a libvorbis -metadata METADATA_BLOCK_PICTURE="$block" covered.ogg
ff -i tone1s.wav -c:a libopus -metadata METADATA_BLOCK_PICTURE="$block" covered.opus
# WavPack without a picture: the test adds APE cover items with TagLib.
ff -i tone1s.wav -c:a wavpack uncovered.wv

# The formats TagLib reads for us, each with title, artist and album (a
# GBK-free Chinese title: these tags are Unicode by definition); FLAC and M4A
# with a cover. Matroska too, whose tags TagLib does not read.
ff -f lavfi -i "color=c=red:s=16x16:d=1" -frames:v 1 cover.png
tags=(-metadata title="晴天" -metadata artist="周杰伦" -metadata album="叶惠美")
ff -i tone1s.wav -i cover.png -map 0:a -map 1:v -c:a flac -c:v png -disposition:v attached_pic "${tags[@]}" \
   tagged.flac
ff -i tone1s.wav -c:a libvorbis "${tags[@]}" tagged.ogg
ff -i tone1s.wav -c:a libopus "${tags[@]}" tagged.opus
ff -i tone1s.wav -i cover.png -map 0:a -map 1:v -c:a aac -c:v png -disposition:v attached_pic "${tags[@]}" \
   tagged.m4a
ff -i tone1s.wav "${tags[@]}" tagged.wav
ff -i tone1s.wav -c:a wavpack "${tags[@]}" tagged.wv
ff -i tone1s.wav -c:a flac "${tags[@]}" tagged.mka
rm -f cover.png

# An MP3 as old Chinese taggers left it: an ID3v2.3 tag with code-page (GBK)
# texts, then 12 KB of zeros before the first frame; and the same file named
# .wma, as renamed files are.
python3 - . <<'PY'
import struct, subprocess, sys
out = sys.argv[1]
def frame(fid, text):
    body = b"\0" + text.encode("gbk")
    return fid + struct.pack(">I", len(body)) + b"\0\0" + body
frames = frame(b"TIT2", "甜蜜蜜") + frame(b"TPE1", "邓丽君")
size = len(frames)
syncsafe = bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
audio = open(out + "/track10s.mp3", "rb").read()
# The frames of the ten-second track, without its own tag.
if audio[:3] == b"ID3":
    s = audio[6:10]
    audio = audio[10 + ((s[0] << 21) | (s[1] << 14) | (s[2] << 7) | s[3]):]
data = b"ID3\3\0\0" + syncsafe + frames + b"\0" * (12 * 1024) + audio
for name in ("gbk_padded.mp3", "gbk_renamed.wma"):
    open(out + "/" + name, "wb").write(data)
PY

# Not media at all, under a media name. No FF byte, so no chance of an MPEG
# frame header by accident.
head -c 4096 /dev/urandom | tr '\377' '\376' > corrupt.mp3
rm -f tone1s.wav
