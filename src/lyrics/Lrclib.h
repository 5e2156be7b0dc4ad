// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QUrl>
#include <optional>

namespace vireon {

// LRCLIB (lrclib.net), an open database of lyrics with a JSON API, asked
// when no lyric search host is set: first GET /api/get for the exact track,
// then GET /api/search by title and artist.

// The default base address; the settings may name another or none.
inline constexpr char kDefaultLrclibBase[] = "https://lrclib.net";

// One answer of either request is capped: a song's lyrics twice over are a
// few tens of kilobytes, a search gives at most twenty records.
inline constexpr qint64 kMaxLrclibReplyBytes = 2 * 1024 * 1024;

// What is asked of the track; lengths in seconds, 0 when unknown.
struct LrclibTrack {
    QString title;
    QString artist;
    QString album;
    double durationSeconds = 0;
};

// Base address (http or https, a host, maybe a path) + "/api/get" with
// track_name, artist_name, album_name and duration (whole seconds; left out
// while unknown). Every value is percent-encoded, "+" and "&" too. Invalid
// when the base is no http or https address or the track has no title.
QUrl LrclibGetUrl(const QString &base, const LrclibTrack &track);
// Base + "/api/search" with track_name and artist_name (when known).
QUrl LrclibSearchUrl(const QString &base, const LrclibTrack &track);

struct LrclibLyrics {
    enum class Kind {
        Synced,       // text: LRC lines with their times
        Plain,        // text: the words without times
        Instrumental, // no words to show
        None,         // the record holds neither
    };
    Kind kind = Kind::None;
    QString text;
};

// The lyrics of one record of /api/get: its syncedLyrics first, else its
// plainLyrics, else its instrumental flag. Nothing when the bytes are no JSON
// object.
std::optional<LrclibLyrics> LrclibRecordLyrics(QByteArrayView json);

// The best record of an /api/search answer: of the records that hold lyrics
// (or say the track is instrumental), the one whose duration is nearest the
// track's (the first of equals; lines with times win over words without
// them that lie less than half a second nearer). Kind::None for an empty list; nothing when the bytes are no
// JSON array.
std::optional<LrclibLyrics> LrclibBestMatch(QByteArrayView json, double durationSeconds);

// "Vireon/VERSION (HOMEPAGE)", as LRCLIB asks of the programs that use it.
QString LrclibUserAgent(const QString &version, const QString &homePage);

} // namespace vireon
