// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace vireon::audio {

// What a stream plays: interleaved 32-bit float frames at this rate.
struct AudioFormat {
    int rate = 0;
    int channels = 0;
    bool valid() const { return rate > 0 && channels > 0; }
    friend bool operator==(const AudioFormat &, const AudioFormat &) = default;
};

// What a media says about itself. ReplayGain values in dB and linear peaks,
// as its tags give them.
struct MediaTags {
    QString title, artist, album;
    std::optional<double> trackGain, albumGain, trackPeak, albumPeak;
};

} // namespace vireon::audio
