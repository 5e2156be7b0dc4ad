#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cuts the audio decoders' seeds from the media fixtures: the first 3000
# bytes of a file of each format the probe tells apart.
#   make-audio-seeds.sh MEDIADIR ENGINEMEDIADIR   (make-media.sh's and
#   tests/platform/player/make-engine-media.sh's folders)
set -euo pipefail
media=${1:?usage: make-audio-seeds.sh MEDIADIR ENGINEMEDIADIR}
engine=${2:?usage: make-audio-seeds.sh MEDIADIR ENGINEMEDIADIR}
here=$(cd "$(dirname "$0")" && pwd)/audiodecode
mkdir -p "$here"
for f in gapless1.mp3 gapless1.flac gapless1.ogg gapless1.opus burst.wma rate48.flac; do
  head -c 3000 "$engine/$f" > "$here/${f/./_}"
done
head -c 3000 "$media/lame_cn.mp3" > "$here/lame_cn_mp3"
