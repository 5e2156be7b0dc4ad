// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/TagText.h"

#include <QRegularExpression>

namespace vireon::audio {

void ReadReplayGain(const QString &name, const QString &value, MediaTags &tags) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?\d+(?:\.\d+)?))"));
    const auto match = number.match(value);
    if (!match.hasMatch())
        return;
    const double v = match.captured(1).toDouble();
    const QString key = name.trimmed().toUpper();
    if (key == u"REPLAYGAIN_TRACK_GAIN")
        tags.trackGain = v;
    else if (key == u"REPLAYGAIN_ALBUM_GAIN")
        tags.albumGain = v;
    else if (key == u"REPLAYGAIN_TRACK_PEAK" && v > 0)
        tags.trackPeak = v;
    else if (key == u"REPLAYGAIN_ALBUM_PEAK" && v > 0)
        tags.albumPeak = v;
}

void ReadVorbisComment(QByteArrayView comment, MediaTags &tags) {
    const qsizetype eq = comment.indexOf('=');
    if (eq <= 0)
        return;
    const QString name = QString::fromUtf8(comment.first(eq)).toUpper();
    const QString value = QString::fromUtf8(comment.sliced(eq + 1)).trimmed();
    if (name == u"TITLE" && tags.title.isEmpty())
        tags.title = value;
    else if (name == u"ARTIST" && tags.artist.isEmpty())
        tags.artist = value;
    else if (name == u"ALBUM" && tags.album.isEmpty())
        tags.album = value;
    else
        ReadReplayGain(name, value, tags);
}

} // namespace vireon::audio
