// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace vireon::audio {

// What a stream plays: interleaved 32-bit float frames at this rate.
struct AudioFormat {
    int rate = 0;
    int channels = 0;
    // The media holds more than 16 bits a sample (hi-res lossless). The sound
    // server is then given floats; every other media is heard through 16-bit
    // samples, all it carries, in half the server's memory.
    bool deep = false;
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
