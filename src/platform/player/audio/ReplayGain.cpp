// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/ReplayGain.h"

#include <cmath>

namespace vireon::audio {

// Turns the user's setting and a media's tags into one linear volume factor, where 1 leaves the
// sound as it is. An unknown setting counts as off.
ReplayGainMode ReplayGainModeOf(const QString &setting) {
    const QString mode = setting.trimmed().toLower();
    if (mode == u"track")
        return ReplayGainMode::Track;
    if (mode == u"album")
        return ReplayGainMode::Album;
    return ReplayGainMode::Off;
}

float ReplayGainFactor(const MediaTags &tags, ReplayGainMode mode) {
    if (mode == ReplayGainMode::Off)
        return 1;
    const bool album = mode == ReplayGainMode::Album;
    // The other kind of gain stands in when the wanted one is missing.
    const std::optional<double> gain = album ? (tags.albumGain ? tags.albumGain : tags.trackGain)
                                             : (tags.trackGain ? tags.trackGain : tags.albumGain);
    if (!gain || !std::isfinite(*gain))
        return 1;
    const std::optional<double> peak = album ? (tags.albumPeak ? tags.albumPeak : tags.trackPeak)
                                             : (tags.trackPeak ? tags.trackPeak : tags.albumPeak);
    double factor = std::pow(10.0, std::clamp(*gain, -60.0, 24.0) / 20.0);
    // Keeps the loudest sample within full scale: +6 dB is about 1.995, and with a peak of 0.8
    // that reaches 1.6, so the factor becomes 1 / 0.8 = 1.25.
    if (peak && std::isfinite(*peak) && *peak > 0 && *peak * factor > 1.0)
        factor = 1.0 / *peak;
    return static_cast<float>(factor);
}

} // namespace vireon::audio
