#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
# ffmpeg's back cover before its front cover (APIC frames), and the first frame.
head -c 800 "$media/covered.mp3" > "$here/mp3info/ffmpeg_covered"
# ID3v1 only: the first frame and the block at the end.
{ head -c 64 "$media/lame_v1.mp3"; tail -c 128 "$media/lame_v1.mp3"; } > "$here/mp3info/lame_v1"
for f in ffmpeg ffmpeg_tags ffmpeg_video; do
  head -c 1100 "$media/$f.wma" > "$here/asfinfo/$f"
done
# WM/Picture values as TagLib writes two of them: the first in the extended
# content description, the second in the header extension's metadata library.
python3 - "$here/asfinfo/wm_pictures" <<'PY'
import struct, sys
def guid(text):
    b = bytes.fromhex(text.replace("-", ""))
    return b[3::-1] + b[5:3:-1] + b[7:5:-1] + b[8:]
def obj(text, payload):
    return guid(text) + struct.pack("<Q", 24 + len(payload)) + payload
def utf16z(text):
    return text.encode("utf-16-le") + b"\0\0"
def picture(kind, data):
    return bytes([kind]) + struct.pack("<I", len(data)) + utf16z("image/jpeg") + utf16z("Cover") + data
name = utf16z("WM/Picture")
back = picture(4, b"\xff\xd8\xff\xe0back")
front = picture(3, b"\xff\xd8\xff\xe0front")
described = obj("D2D0A440-E307-11D2-97F0-00A0C95EA850",
                struct.pack("<HH", 1, len(name)) + name + struct.pack("<HH", 1, len(back)) + back)
library = obj("44231C94-9498-49D1-A141-1D134E457054",
              struct.pack("<HHHHHI", 1, 0, 0, len(name), 1, len(front)) + name + front)
extension = obj("5FBF03B5-A92E-11CF-8EE3-00C00C205365",
                guid("ABD3D211-A9BA-11cf-8EE6-00C00C205365") + struct.pack("<HI", 6, len(library)) + library)
header = obj("75B22630-668E-11CF-A6D9-00AA0062CE6C", struct.pack("<IBB", 2, 1, 2) + described + extension)
open(sys.argv[1], "wb").write(header)
PY
# List files as the player writes them (GB18030, CR LF), one with a UTF-8
# byte-order mark, one with a quote inside a path and a short line.
mkdir -p "$here/listfile"
printf '"月亮代表我的心","邓丽君","03:29","/音乐/邓丽君/月亮代表我的心.mp3"\r\n"Song","Band","00:01","http://example.com/a.mp3"\r\n' |
  iconv -f UTF-8 -t GB18030 > "$here/listfile/gb18030"
printf '\xef\xbb\xbf"夜来香","李香兰","02:58","/音乐/夜来香.wma"\r\n' > "$here/listfile/utf8_bom"
printf '"a","b","00:00","/x/say "hi".mp3"\r\n"only title"\r\n\r\n"","","",""\r\n' > "$here/listfile/odd_lines"
# Other players' lists: an M3U8 with lengths and titles, CR line ends, UTF-16
# LE after its mark, a PLS, paths that run up and out of the list's folder.
mkdir -p "$here/playlistimport"
printf '#EXTM3U\n#EXTINF:185,李香兰 - 夜来香\n夜来香.mp3\n#EXTINF:-1,Radio\nhttp://radio.example/live\nfile:///music/a%%20b.mp3\n' \
  > "$here/playlistimport/m3u8"
printf 'a.mp3\rsub/b.wma\r\r../c.mp3\r' > "$here/playlistimport/cr_lines"
{ printf '\xff\xfe'; printf '#EXTM3U\r\n歌.mp3\r\n' | iconv -f UTF-8 -t UTF-16LE; } > "$here/playlistimport/utf16le"
printf '[playlist]\nFile2=http://radio.example/live\nTitle2=Radio\nFile1=../../../../etc/x.mp3\nNumberOfEntries=2\n' \
  > "$here/playlistimport/pls"
printf '\xb8\xe8.mp3\r\n./sub/../\xb8\xe8.wma\r\n' > "$here/playlistimport/gbk"
# Hand-overs as a second start sends them (first byte: the size of the pieces
# the fuzzer cuts the rest into): a 4-byte big-endian length, then the
# working folder and the arguments, each ended by a NUL.
mkdir -p "$here/handovermessage"
handover() { # NAME PIECE TEXT...
  local name=$1 piece=$2 payload; shift 2
  payload=$(mktemp)
  for t in "$@"; do printf '%s\0' "$t"; done > "$payload"
  { printf "\\x$(printf %02x "$piece")"
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' 0 0 $(( $(stat -c %s "$payload") >> 8 )) $(( $(stat -c %s "$payload") & 255 )))"
    cat "$payload"; } > "$here/handovermessage/$name"
  rm -f "$payload"
}
handover enqueue 7 /home/user/音乐 --enqueue 夜来香.mp3 http://radio.example/live
handover bare 1 /tmp
handover options 63 /home/user --home /tmp/vh --config /tmp/v.conf a.m3u
# The byte-level tag readers: the heads of a FLAC and an Opus file with GBK
# comments (make-tagged.sh, in MEDIADIR/tagged), the APEv2 tag at the end of
# a WavPack file, and WAV files cut down to their header, a few bytes of
# audio and their INFO list or id3 chunk.
tagged=$media/tagged
mkdir -p "$here/rawtags"
head -c 400 "$tagged/gbk.flac" > "$here/rawtags/flac_gbk"
head -c 1024 "$tagged/gbk.opus" > "$here/rawtags/opus_gbk"
tail -c 160 "$tagged/gbk.wv" > "$here/rawtags/ape_gbk"
tail -c 300 "$tagged/ape_id3v1.mp3" > "$here/rawtags/ape_id3v1"
python3 - "$tagged" "$here/rawtags" <<'PY'
import struct, sys
tagged, out = sys.argv[1:]
for source, name, mark in (("info_gbk.wav", "wav_info_gbk", b"LIST"), ("id3chunk_gbk.wav", "wav_id3_gbk", b"id3 ")):
    data = open(f"{tagged}/{source}", "rb").read()
    fmt = data[12:36]
    tag = data[data.rindex(mark):]
    audio = b"data" + struct.pack("<I", 16) + b"\0" * 16
    body = b"WAVE" + fmt + audio + tag
    open(f"{out}/{name}", "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
PY
# The FLAC reader: files cut to their metadata blocks and a little audio (a
# PICTURE block, GBK comments, an ID3v2 tag before the stream), and one whose
# picture is a METADATA_BLOCK_PICTURE comment.
mkdir -p "$here/flacinfo"
python3 - "$media" "$here/flacinfo" <<'PY'
import base64, struct, sys
media, out = sys.argv[1:]

def blocks(data):
    pos, found = data.index(b"fLaC") + 4, []
    while True:
        last, kind, size = data[pos] & 0x80, data[pos] & 0x7F, int.from_bytes(data[pos + 1:pos + 4], "big")
        found.append((kind, data[pos + 4:pos + 4 + size]))
        pos += 4 + size
        if last:
            return found, pos

def block(kind, body, last=False):
    return bytes([(0x80 if last else 0) | kind]) + len(body).to_bytes(3, "big") + body

def cut(data):
    # Padding goes, so the seed is small; the audio keeps 64 bytes.
    kept, end = blocks(data)
    kept = [b for b in kept if b[0] != 1]
    return b"fLaC" + b"".join(block(k, b, i == len(kept) - 1) for i, (k, b) in enumerate(kept)) + data[end:end + 64]

tagged = open(f"{media}/tagged.flac", "rb").read()
open(f"{out}/ffmpeg_picture", "wb").write(cut(tagged))
open(f"{out}/metaflac_gbk", "wb").write(cut(open(f"{media}/tagged/gbk.flac", "rb").read()))
mp3 = open(f"{media}/lame_cn.mp3", "rb").read()
id3 = mp3[:10 + sum((mp3[6 + i] & 0x7F) << (21 - 7 * i) for i in range(4))]
open(f"{out}/id3v2_first", "wb").write(id3 + cut(open(f"{media}/tagged/metaflac.flac", "rb").read()))
info = blocks(tagged)[0][0][1]
png = open(f"{media}/cover_front.png", "rb").read()
picture = struct.pack(">II", 3, 9) + b"image/png" + struct.pack(">IIIIII", 0, 1, 1, 24, 0, len(png)) + png
entries = [b"TITLE=Cover", b"METADATA_BLOCK_PICTURE=" + base64.b64encode(picture)]
comments = struct.pack("<I", 6) + b"vendor" + struct.pack("<I", len(entries))
comments += b"".join(struct.pack("<I", len(e)) + e for e in entries)
open(f"{out}/comment_picture", "wb").write(b"fLaC" + block(0, info) + block(4, comments, True) + b"\0" * 64)
PY
