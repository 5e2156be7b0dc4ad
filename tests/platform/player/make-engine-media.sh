#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the media the engine's own contract cases play, into the folder
# given: gapless parts of one continuous tone in MP3 (lame: LAME header with
# the encoder's delay and padding), FLAC, Ogg Vorbis and Opus, with the tone
# they were cut from as raw float; a burst of tone at exactly 5 s in VBR MP3
# (Xing table), FLAC and WMA for seeking; a FLAC at 48 kHz for a change of
# rate between tracks; a FLAC with ReplayGain tags.
set -euo pipefail
out=${1:?usage: make-engine-media.sh OUTDIR}
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

# 4410 Hz: a period of ten samples, so one sample lost or doubled at a join
# shows plainly against the source. Parts of 44541 frames: not a whole
# number of MP3 frames (1152), so the last frame of each part is padded.
part=44541
ff -f lavfi -i "sine=frequency=4410:sample_rate=44100:duration=4" -ac 2 -af "atrim=end_sample=$((3 * part))" \
   -c:a pcm_f32le -f f32le gapless-source.f32
for n in 1 2 3; do
  start=$(( (n - 1) * part ))
  ff -f f32le -ar 44100 -ac 2 -i gapless-source.f32 \
     -af "atrim=start_sample=$start:end_sample=$((start + part)),asetpts=N/SR/TB" -c:a pcm_s16le "part$n.wav"
  lame --quiet -b 192 --tt "Gapless $n" --ta "Tester" "part$n.wav" "gapless$n.mp3"
  ff -i "part$n.wav" -c:a flac -metadata title="Gapless $n" "gapless$n.flac"
  ff -i "part$n.wav" -c:a libvorbis -q:a 6 -metadata title="Gapless $n" "gapless$n.ogg"
done
# Opus works at 48 kHz: parts of its own tone (4800 Hz keeps ten samples).
ff -f lavfi -i "sine=frequency=4800:sample_rate=48000:duration=4" -ac 2 -af "atrim=end_sample=$((3 * 48000))" \
   -c:a pcm_f32le -f f32le gapless-source48.f32
for n in 1 2 3; do
  start=$(( (n - 1) * 48000 ))
  ff -f f32le -ar 48000 -ac 2 -i gapless-source48.f32 \
     -af "atrim=start_sample=$start:end_sample=$((start + 48000)),asetpts=N/SR/TB" -c:a libopus -b:a 192k \
     -metadata title="Gapless $n" "gapless$n.opus"
done
rm -f part?.wav

# Silence, then a 1 kHz burst from 5.000 s to 6.000 s, then silence.
ff -f lavfi -i "aevalsrc='if(between(t,5,6),0.5*sin(2*PI*1000*(t-5)),0)':s=44100:d=7" -ac 2 -c:a pcm_s16le burst.wav
lame --quiet -V 2 --tt "Burst" --ta "Tester" burst.wav burst.mp3
ff -i burst.wav -c:a flac -metadata title="Burst" burst.flac
ff -i burst.wav -c:a wmav2 -b:a 128k -metadata title="Burst" burst.wma
rm -f burst.wav

# One second at 48 kHz.
ff -f lavfi -i "sine=frequency=480:sample_rate=48000:duration=1" -ac 2 -c:a flac -metadata title="Rate 48" \
   -metadata artist="Tester" rate48.flac

# One second of a 0.25 tone whose tags ask for -6 dB for the track and
# -12 dB for the album.
ff -f lavfi -i "sine=frequency=441:sample_rate=44100:duration=1" -ac 2 -af "volume=0.25" -c:a flac \
   -metadata title="Gain" -metadata REPLAYGAIN_TRACK_GAIN="-6.00 dB" -metadata REPLAYGAIN_TRACK_PEAK="0.25" \
   -metadata REPLAYGAIN_ALBUM_GAIN="-12.00 dB" -metadata REPLAYGAIN_ALBUM_PEAK="0.25" gain.flac

# Two seconds of 24-bit sound, in FLAC (libFLAC) and WAV (libav).
ff -f lavfi -i "sine=frequency=441:sample_rate=44100:duration=2" -ac 2 -c:a flac -sample_fmt s32 \
   -bits_per_raw_sample 24 hires24.flac
ff -f lavfi -i "sine=frequency=441:sample_rate=44100:duration=2" -ac 2 -c:a pcm_s24le hires24.wav
