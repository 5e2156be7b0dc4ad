#include "desktop/MprisPlayModes.h"

namespace vireon {

QString LoopStatusOf(PlayModeId mode) {
    switch (mode) {
    case PlayModeId::SingleLoop:
        return QStringLiteral("Track");
    case PlayModeId::ListLoop:
    case PlayModeId::Random:
        return QStringLiteral("Playlist");
    case PlayModeId::SinglePlay:
    case PlayModeId::Sequential:
        break;
    }
    return QStringLiteral("None");
}

std::optional<PlayModeId> ModeForLoopStatus(QStringView status, PlayModeId current) {
    if (status == u"None")
        return current == PlayModeId::SinglePlay || current == PlayModeId::Sequential
                   ? current
                   : PlayModeId::Sequential;
    if (status == u"Track")
        return PlayModeId::SingleLoop;
    if (status == u"Playlist")
        return current == PlayModeId::Random ? current : PlayModeId::ListLoop;
    return std::nullopt;
}

PlayModeId ModeForShuffle(bool on, PlayModeId current, PlayModeId beforeShuffle) {
    if (on)
        return PlayModeId::Random;
    if (current != PlayModeId::Random)
        return current;
    return beforeShuffle == PlayModeId::Random ? PlayModeId::ListLoop : beforeShuffle;
}

} // namespace vireon
