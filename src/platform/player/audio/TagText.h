// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/player/audio/AudioFormat.h"

namespace vireon::audio {

// A ReplayGain tag ("REPLAYGAIN_TRACK_GAIN" = "-6.5 dB", "..._PEAK" =
// "0.98"), by whatever case the file spells it, into tags; others are left.
void ReadReplayGain(const QString &name, const QString &value, MediaTags &tags);

// A Vorbis comment ("TITLE=...") into tags.
void ReadVorbisComment(QByteArrayView comment, MediaTags &tags);

} // namespace vireon::audio
