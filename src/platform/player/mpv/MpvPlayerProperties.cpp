// What the monitor and the sliders read and set on the current media: the
// position and the media's tags (volume and mute: MpvPlayerVolume.cpp).
#include "platform/player/mpv/MpvPlayer.h"

#include "core/ClockText.h"
#include "platform/player/MediaText.h"

#include "platform/player/mpv/MpvCommands.h"

#include <algorithm>
#include <cmath>

namespace vireon {

// A node that is not a map leaves the earlier tags standing; a map replaces them all, even when it
// is empty. Values that are not strings are skipped, and of two keys that differ only in case the
// later one wins.
void MpvPlayer::readTags(const mpv_node &map) {
    if (map.format != MPV_FORMAT_NODE_MAP)
        return;
    tags_.clear();
    for (int i = 0; i < map.u.list->num; ++i) {
        const mpv_node &value = map.u.list->values[i];
        if (value.format == MPV_FORMAT_STRING)
            tags_.insert(QString::fromUtf8(map.u.list->keys[i]).toLower(), QString::fromUtf8(value.u.string));
    }
}

double MpvPlayer::currentPosition() const {
    if (!entryLoaded_)
        return 0;
    double seconds = 0;
    if (mpv_get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0)
        return 0;
    // A position below zero is reported as 0.
    return std::max(0.0, seconds);
}

void MpvPlayer::setCurrentPosition(double seconds) {
    // NaN and infinity are dropped here because the clamping below could not turn them into a
    // usable seek target.
    if (!entryLoaded_ || !std::isfinite(seconds))
        return;
    // mpv counts a negative absolute position from the end.
    seconds = std::max(0.0, seconds);
    // A duration of 0 sets no upper bound. With a duration of 200, a request for 250 seeks to
    // "200.000".
    if (duration_ > 0)
        seconds = std::min(seconds, duration_);
    const QByteArray target = QByteArray::number(seconds, 'f', 3);
    mpvcmd::run(mpv_, {"seek", target.constData(), "absolute"});
}

QString MpvPlayer::currentPositionString() const { return ClockText(currentPosition()); }

QString MpvPlayer::mediaName() const {
    return loadedUrl_.isEmpty() ? QString() : MediaNameOf(loadedUrl_, tag("title"));
}

QString MpvPlayer::durationString() const { return ClockText(duration_); }

QString MpvPlayer::title() const { return tag("title"); }

// ASF files name the artist "Author".
QString MpvPlayer::artist() const {
    const QString artist = tag("artist");
    return artist.isEmpty() ? tag("author") : artist;
}

QString MpvPlayer::album() const { return tag("album"); }

// The key is used as given, so callers must pass it in lower case.
QString MpvPlayer::tag(const char *key) const { return tags_.value(QLatin1String(key)); }

} // namespace vireon
