// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/player/audio/ByteSource.h"
#include "platform/player/audio/Decoder.h"

#include <memory>

namespace vireon::audio {

// MPEG audio (MP3, and layers I and II) through libmpg123: gapless (the
// LAME/Xing header's encoder delay and padding are cut), seeking to the
// sample, ID3v2 tags and their ReplayGain. nullptr with the reason when
// source holds no MPEG audio.
std::unique_ptr<Decoder> OpenMpg123Decoder(std::unique_ptr<ByteSource> source, QString *error);

} // namespace vireon::audio
