#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes files tagged the ways other taggers tag them, into the folder given:
# id3lib's id3v2, mutagen (mid3v2 and its library), metaflac, vorbiscomment,
# ffmpeg, lame; and, where no tool writes what old Chinese taggers left
# (GBK bytes where the format says UTF-8, legacy ID3 layouts), byte by byte
# in Python. Every file holds two seconds of tone.
set -euo pipefail
out=${1:?usage: make-tagged.sh OUTDIR}
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
# Debian's own Python, which holds python3-mutagen whatever python3 is first on PATH.
py=/usr/bin/python3

ff -f lavfi -i "sine=frequency=440:duration=2:sample_rate=44100" -ac 2 tone.wav
lame --quiet -b 128 tone.wav plain.mp3

# id3lib writes ID3v2.3 Latin-1 frames and ID3v1 from the bytes it is given:
# GBK bytes, as Chinese Windows taggers left them.
cp plain.mp3 id3lib_gbk.mp3
LC_ALL=C id3v2 -t "$(gbk 甜蜜蜜)" -a "$(gbk 邓丽君)" -A "$(gbk 淡淡幽情)" id3lib_gbk.mp3
cp plain.mp3 id3lib_v1_gbk.mp3
LC_ALL=C id3v2 -1 -t "$(gbk 小城故事)" -a "$(gbk 邓丽君)" -A "$(gbk 岛国情歌)" id3lib_v1_gbk.mp3
cp plain.mp3 id3lib_v11.mp3
id3v2 -1 -t "Track Eleven" -a "Old Tagger" -A "Numbered" -T 11 id3lib_v11.mp3
# ID3v2 and ID3v1 that disagree: the ID3v2 tag is the one kept up to date.
cp plain.mp3 disagree.mp3
id3v2 -1 -t "Old Title" -a "Old Artist" -A "Old Album" disagree.mp3
mid3v2 -t "新标题" -a "新歌手" disagree.mp3

# mutagen: ID3v2.4 in UTF-8 (mid3v2), ID3v2.3 in UTF-16 with a byte-order
# mark, ID3v2.4 in UTF-16BE, a TXXX beside the texts.
cp plain.mp3 mid3v2_v24.mp3
mid3v2 -t "千千阙歌" -a "陈慧娴" -A "永远是你的朋友" mid3v2_v24.mp3
cp plain.mp3 mutagen_v23_utf16.mp3
cp plain.mp3 mutagen_v24_utf16be.mp3
"$py" - <<'PY'
from mutagen.id3 import ID3, TIT2, TPE1, TALB, TXXX
for name, version, encoding in (("mutagen_v23_utf16.mp3", 3, 1), ("mutagen_v24_utf16be.mp3", 4, 2)):
    tag = ID3()
    tag.add(TXXX(encoding=encoding, desc="CATALOG", text=["XX-001"]))
    tag.add(TIT2(encoding=encoding, text=["红豆"]))
    tag.add(TPE1(encoding=encoding, text=["王菲"]))
    tag.add(TALB(encoding=encoding, text=["唱游"]))
    tag.save(name, v2_version=version)
PY

# ID3v2 layouts no tool here writes: v2.2; v2.4 unsynchronised, with an
# extended header and a footer; two TIT2 frames and a TXXX.
"$py" - <<'PY'
import struct
audio = open("plain.mp3", "rb").read()
def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])
def text(encoding, value):
    if encoding == 0: return b"\0" + value.encode("latin-1")
    if encoding == 1: return b"\1" + value.encode("utf-16")
    if encoding == 3: return b"\3" + value.encode("utf-8")
def v22(fid, body):
    return fid + struct.pack(">I", len(body))[1:] + body
def v23(fid, body):
    return fid + struct.pack(">I", len(body)) + b"\0\0" + body
def v24(fid, body):
    return fid + syncsafe(len(body)) + b"\0\0" + body
def unsync(data):
    out = bytearray()
    for i, b in enumerate(data):
        out.append(b)
        if b == 0xFF and (i + 1 == len(data) or data[i + 1] == 0 or data[i + 1] >= 0xE0):
            out.append(0)
    return bytes(out)
def save(name, head, frames, tail=b""):
    open(name, "wb").write(head + syncsafe(len(frames)) + frames + tail + audio)

frames = v22(b"TT2", text(1, "Version Two Two")) + v22(b"TP1", text(0, "Old Format")) + \
         v22(b"TAL", text(0, "Three Letters"))
save("v22.mp3", b"ID3\2\0\0", frames + b"\0" * 64)

# U+00FF then U+0020 in Latin-1, and a UTF-16 text holding FF bytes: the
# unsynchronisation scheme has something to escape.
def v24u(fid, body):
    body = unsync(body)
    return fid + syncsafe(len(body)) + b"\0\2" + body
ext = syncsafe(6) + b"\1\0"
body = ext + v24u(b"TIT2", text(3, "Ÿÿ Unsynced")) + v24u(b"TPE1", text(1, "ÿ Band")) + \
       v24u(b"TALB", text(1, "Footer ÿ"))
footer = b"3DI\4\0\x50" + syncsafe(len(body))
open("v24_unsync_ext_footer.mp3", "wb").write(b"ID3\4\0\x50" + syncsafe(len(body)) + body + footer + audio)

frames = v23(b"TIT2", text(1, "First Title")) + v23(b"TIT2", text(1, "Second Title")) + \
         v23(b"TXXX", b"\0NOTE\0a user text") + v23(b"TPE1", text(1, "Two Titles"))
save("two_tit2.mp3", b"ID3\3\0\0", frames + b"\0" * 32)
PY

# APEv2 at the end of an MP3 (as mp3gain and foobar2000 leave it), with an
# ID3v1 after it and without; its title is longer than ID3v1's 30 bytes.
cp plain.mp3 ape_id3v1.mp3
cp plain.mp3 ape_only.mp3
"$py" - <<'PY'
from mutagen.apev2 import APEv2
for name in ("ape_id3v1.mp3", "ape_only.mp3"):
    tag = APEv2()
    tag["Title"] = "A Title Much Longer Than Thirty Bytes"
    tag["Artist"] = "Ape Writer"
    tag["Album"] = "追梦人"
    tag["MP3GAIN_MINMAX"] = "120,200"
    tag.save(name)
PY
id3v2 -1 -t "A Title Much Longer Than Thirty Bytes" -a "Ape Writer" ape_id3v1.mp3

# FLAC (metaflac), Ogg Vorbis (vorbiscomment), Opus and M4A (mutagen):
# UTF-8, as those formats say.
flac -s -f -o metaflac.flac tone.wav 2>/dev/null
metaflac --set-tag="TITLE=橄榄树" --set-tag="ARTIST=齐豫" --set-tag="ALBUM=橄榄树" metaflac.flac
oggenc -Q -o vorbiscomment.ogg tone.wav
printf 'TITLE=童年\nARTIST=罗大佑\nALBUM=之乎者也\n' > comments.txt
vorbiscomment -R -w -c comments.txt vorbiscomment.ogg
ff -i tone.wav -c:a libopus -b:a 64k mutagen.opus
ff -i tone.wav -c:a aac -b:a 64k mutagen.m4a
"$py" - <<'PY'
from mutagen.oggopus import OggOpus
from mutagen.mp4 import MP4
opus = OggOpus("mutagen.opus")
opus["TITLE"], opus["ARTIST"], opus["ALBUM"] = "光阴的故事", "罗大佑", "之乎者也"
opus.save()
m4a = MP4("mutagen.m4a")
m4a["\xa9nam"], m4a["\xa9ART"], m4a["\xa9alb"] = "Ménage à trois", "李宗盛", "Album M4A"
m4a.save()
PY

# GBK bytes where UTF-8 belongs, as old Chinese tools wrote them: tagged by
# the tools with ASCII stand-ins of the same length, then the stand-ins
# replaced by the GBK bytes (Ogg pages get their checksums again). The album
# stays valid UTF-8: it must read as it is.
flac -s -f -o gbk.flac tone.wav 2>/dev/null
metaflac --set-tag="TITLE=@T1@T2" --set-tag="ARTIST=@A1@A2@A3" --set-tag="ALBUM=老歌" gbk.flac
oggenc -Q -o gbk.ogg tone.wav
printf 'TITLE=@T1@T2\nARTIST=@A1@A2@A3\nALBUM=老歌\n' > comments.txt
vorbiscomment -R -w -c comments.txt gbk.ogg
ff -i tone.wav -c:a libopus -b:a 64k -metadata title="@T1@T2" -metadata artist="@A1@A2@A3" \
   -metadata album="老歌" gbk.opus
"$py" - <<'PY'
import struct
def ogg_crc(page):
    crc = 0
    for b in page:
        crc ^= b << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc
def recrc(data):
    out, pos = bytearray(data), 0
    while pos + 27 <= len(out) and out[pos:pos + 4] == b"OggS":
        n = out[pos + 26]
        size = 27 + n + sum(out[pos + 27:pos + 27 + n])
        out[pos + 22:pos + 26] = b"\0\0\0\0"
        out[pos + 22:pos + 26] = struct.pack("<I", ogg_crc(out[pos:pos + size]))
        pos += size
    return bytes(out)
for name in ("gbk.flac", "gbk.ogg", "gbk.opus"):
    data = open(name, "rb").read()
    data = data.replace(b"@T1@T2", "晴天".encode("gbk") + b"  ", 1)
    data = data.replace(b"@A1@A2@A3", "周杰伦".encode("gbk") + b"   ", 1)
    if not name.endswith(".flac"):
        data = recrc(data)
    open(name, "wb").write(data)
PY

# WavPack with APEv2 items: UTF-8 by mutagen, and GBK bytes as old tools
# wrote them (the item layout is simple: written here whole).
ff -i tone.wav -c:a wavpack mutagen.wv
cp mutagen.wv gbk.wv
"$py" - <<'PY'
import struct
from mutagen.apev2 import APEv2
tag = APEv2()
tag["Title"], tag["Artist"], tag["Album"] = "鲁冰花", "陈明真", "Album WV"
tag.save("mutagen.wv")
def item(key, value):
    return struct.pack("<II", len(value), 0) + key + b"\0" + value
items = item(b"Title", "鲁冰花".encode("gbk")) + item(b"Artist", "陈明真".encode("gbk")) + \
        item(b"Album", "老歌".encode("utf-8"))
def header(flags):
    return b"APETAGEX" + struct.pack("<IIII", 2000, len(items) + 32, 3, flags) + b"\0" * 8
data = open("gbk.wv", "ab")
data.write(header(0xA0000000) + items + header(0x80000000))
PY

# WAV: an "id3 " chunk with GBK bytes in Latin-1 frames (mutagen writes the
# chunk; its Latin-1 text is the GBK bytes), and a LIST INFO chunk in GBK.
cp tone.wav id3chunk_gbk.wav
"$py" - <<'PY'
import struct
from mutagen.wave import WAVE
from mutagen.id3 import TIT2, TPE1, TALB
wav = WAVE("id3chunk_gbk.wav")
wav.add_tags()
for frame, value in ((TIT2, "夜来香"), (TPE1, "邓丽君"), (TALB, "Album ID3")):
    wav.tags.add(frame(encoding=0, text=[value.encode("gbk").decode("latin-1")]))
wav.save()

def sub(cid, value):
    body = value + b"\0"
    return cid + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")
info = b"INFO" + sub(b"INAM", "葬花".encode("gbk")) + sub(b"IART", "陈力".encode("gbk")) + \
       sub(b"IPRD", b"Red Chamber")
# The tone's own chunks but ffmpeg's LIST (its encoder's name).
data, pos, riff = open("tone.wav", "rb").read(), 12, b""
while pos + 8 <= len(data):
    size = struct.unpack("<I", data[pos + 4:pos + 8])[0]
    if data[pos:pos + 4] != b"LIST":
        riff += data[pos:pos + 8 + size + (size & 1)]
    pos += 8 + size + (size & 1)
riff += b"LIST" + struct.pack("<I", len(info)) + info
open("info_gbk.wav", "wb").write(b"RIFF" + struct.pack("<I", len(riff) + 4) + b"WAVE" + riff)
PY

# WMA tagged by mutagen: the title and author in the content description,
# the album among the extended descriptors.
ff -i tone.wav -c:a wmav2 -b:a 64k mutagen.wma
"$py" - <<'PY'
from mutagen.asf import ASF
wma = ASF("mutagen.wma")
wma["Title"], wma["Author"], wma["WM/AlbumTitle"] = "恰似你的温柔", "蔡琴", "Album WMA"
wma.save()
PY

rm -f tone.wav plain.mp3 comments.txt
