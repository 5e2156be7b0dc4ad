// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/player/audio/AudioFormat.h"

#include <QString>

namespace vireon::audio {

// [sound] replaygain: off (the default), track or album; album falls back
// to the track's values and track to the album's when one is missing.
enum class ReplayGainMode { Off, Track, Album };

ReplayGainMode ReplayGainModeOf(const QString &setting);

// The factor a media's samples are scaled by: its gain, lowered where its
// peak would clip (a peak times the factor never exceeds full scale). 1
// when the mode is off or the media carries no gain.
float ReplayGainFactor(const MediaTags &tags, ReplayGainMode mode);

} // namespace vireon::audio
