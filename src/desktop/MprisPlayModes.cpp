// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MprisPlayModes.h"

namespace vireon {

// Translates between the player's one play mode and the loop status and shuffle that clients see.
// No state is kept here: the caller passes in the current mode and the one shuffle replaced.
QString LoopStatusOf(PlayMode mode) {
    switch (mode) {
    case PlayMode::SingleLoop:
        return QStringLiteral("Track");
    case PlayMode::ListLoop:
    case PlayMode::Random:
        return QStringLiteral("Playlist");
    case PlayMode::SinglePlay:
    case PlayMode::Sequential:
        break;
    }
    return QStringLiteral("None");
}

std::optional<PlayMode> ModeForLoopStatus(QStringView status, PlayMode current) {
    // Both modes read as None, so writing None back must not turn SinglePlay into Sequential.
    if (status == u"None")
        return current == PlayMode::SinglePlay || current == PlayMode::Sequential ? current
                                                                                  : PlayMode::Sequential;
    if (status == u"Track")
        return PlayMode::SingleLoop;
    if (status == u"Playlist")
        return current == PlayMode::Random ? current : PlayMode::ListLoop;
    return std::nullopt;
}

PlayMode ModeForShuffle(bool on, PlayMode current, PlayMode beforeShuffle) {
    if (on)
        return PlayMode::Random;
    if (current != PlayMode::Random)
        return current;
    // A remembered Random would leave shuffle on, so ListLoop stands in.
    return beforeShuffle == PlayMode::Random ? PlayMode::ListLoop : beforeShuffle;
}

} // namespace vireon
