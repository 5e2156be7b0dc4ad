// The next entry, queued in mpv's own playlist so that mpv goes on to it
// without closing its audio output (gapless-audio), having opened it ahead
// (prefetch-playlist).
#include "platform/player/mpv/MpvPlayer.h"

#include "platform/player/PlayableTarget.h"

#include "platform/player/mpv/MpvCommands.h"

namespace vireon {

bool MpvPlayer::queueNext(const QString &url) {
    clearQueued();
    if (!entryLive_)
        return false; // nothing plays that it could follow
    const PlayableTarget target = PlayableTargetOf(url);
    const int64_t entry = mpvcmd::loadFile(mpv_, target.target, "append");
    if (entry < 0)
        return false;
    queuedEntry_ = entry;
    queuedUrl_ = url;
    return true;
}

void MpvPlayer::clearQueued() {
    dropQueued();
    // The current entry has ended already: without its follower it has
    // simply stopped.
    if (std::exchange(awaitingQueued_, false))
        endEntry(Stopped);
}

void MpvPlayer::dropQueued() {
    if (queuedEntry_ < 0)
        return;
    // Removes every entry but the one mpv plays; if mpv has just gone on to
    // the queued one, its start-file finds it no longer ours and stops it.
    mpvcmd::run(mpv_, {"playlist-clear"});
    queuedEntry_ = -1;
    queuedUrl_.clear();
}

} // namespace vireon
