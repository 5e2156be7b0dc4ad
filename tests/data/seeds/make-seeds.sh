#!/usr/bin/env bash
# Cuts the fuzzers' seeds from the media fixtures: the tag and first frame of
# a few MP3 files, the header object of a few ASF files (tiny on purpose).
#   make-seeds.sh MEDIADIR     (the folder make-media.sh wrote)
set -euo pipefail
media=${1:?usage: make-seeds.sh MEDIADIR}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/mp3info" "$here/asfinfo"
for f in lame_cn ffmpeg_v23 ffmpeg_v24_cn lame_mpeg2_crc; do
  head -c 600 "$media/$f.mp3" > "$here/mp3info/$f"
done
# ID3v1 only: the first frame and the block at the end.
{ head -c 64 "$media/lame_v1.mp3"; tail -c 128 "$media/lame_v1.mp3"; } > "$here/mp3info/lame_v1"
for f in ffmpeg ffmpeg_tags ffmpeg_video; do
  head -c 1100 "$media/$f.wma" > "$here/asfinfo/$f"
done
# List files as the player writes them (GB18030, CR LF), one with a UTF-8
# byte-order mark, one with a quote inside a path and a short line.
mkdir -p "$here/listfile"
printf '"月亮代表我的心","邓丽君","03:29","/音乐/邓丽君/月亮代表我的心.mp3"\r\n"Song","Band","00:01","http://example.com/a.mp3"\r\n' |
  iconv -f UTF-8 -t GB18030 > "$here/listfile/gb18030"
printf '\xef\xbb\xbf"夜来香","李香兰","02:58","/音乐/夜来香.wma"\r\n' > "$here/listfile/utf8_bom"
printf '"a","b","00:00","/x/say "hi".mp3"\r\n"only title"\r\n\r\n"","","",""\r\n' > "$here/listfile/odd_lines"
