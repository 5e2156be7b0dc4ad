// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/TagText.h"

#include <QChar>

#include <optional>

namespace vireon::audio {

namespace {

// The number a gain or peak text starts with ("-6.5 dB", "+1.20 dB",
// "0.988"), after any spaces; nullopt when it starts with none.
std::optional<double> GainNumber(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    // Moves at past a run of ASCII digits and tells whether there was one.
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        return at > from;
    };
    // A digit must come before any point, so ".5" and "dB" give nullopt.
    if (!digits())
        return std::nullopt;
    if (const qsizetype point = at; at < text.size() && text[at] == u'.') {
        ++at;
        if (!digits())
            at = point; // "3." is 3
    }
    return text.sliced(start, at - start).toDouble();
}

} // namespace

void ReadReplayGain(const QString &name, const QString &value, MediaTags &tags) {
    const std::optional<double> number = GainNumber(value);
    if (!number)
        return;
    const double v = *number;
    const QString key = name.trimmed().toUpper();
    // A repeated tag overwrites the earlier value; a peak of zero or less leaves the field as it
    // was.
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
    // Covers both no "=" (-1) and an empty name (0). The split is at the first "=", so a value may
    // hold more of them.
    if (eq <= 0)
        return;
    const QString name = QString::fromUtf8(comment.first(eq)).toUpper();
    const QString value = QString::fromUtf8(comment.sliced(eq + 1)).trimmed();
    // The first non-empty title, artist or album wins; a later one falls through to
    // ReadReplayGain, which knows no such key and changes nothing.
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
