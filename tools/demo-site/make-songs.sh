#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the demo site's songs, short tagged MP3 melodies made with ffmpeg,
# and the catalogue they come from into the folder given.
set -euo pipefail
catalogue=${1:?usage: make-songs.sh CATALOGUE OUTDIR}
out=${2:?usage: make-songs.sh CATALOGUE OUTDIR}
mkdir -p "$out"
while IFS=$'\t' read -r file seconds hertz title singer _; do
  case "$file" in ''|\#*) continue ;; esac
  # A tone that steps up and down a little every half second, softly.
  expr="0.25*sin(2*PI*${hertz}*(1+0.125*mod(floor(t*2),4))*t)*(0.6+0.4*sin(PI*mod(t,0.5)*2))"
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi \
    -i "aevalsrc='${expr}':s=44100:d=${seconds}" -ac 2 -c:a libmp3lame -b:a 64k -id3v2_version 3 \
    -metadata title="$title" -metadata artist="$singer" -metadata album="Vireon 演示" "$out/$file"
done < "$catalogue"
cp "$catalogue" "$out/songs.tsv"
