// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyrics/Lrclib.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace vireon {

namespace {

// Builds the two request addresses and picks the lyrics out of the JSON answers; sending is left
// to the caller. Both builders gather fields with AddField and have ApiUrl check the base and join
// the parts, and both readers judge a record by RecordLyrics. An invalid QUrl or an empty optional
// reports unusable input, while Kind::None reports a readable answer without lyrics.
QUrl ApiUrl(const QString &base, const char *endpoint, const QByteArray &query) {
    QUrl url(base.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A base with its own query is refused because setQuery below would replace it; a fragment, a
    // user name or a password is refused as well.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return QUrl();
    QString path = url.path();
    // A base path of "/lrc/" thus gives "/lrc/api/get", without a double slash.
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QLatin1StringView(endpoint));
    // AddField has already percent-encoded the values, so the query is plain ASCII and is taken as
    // it stands.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

void AddField(QByteArray &query, const char *name, const QString &value) {
    if (!query.isEmpty())
        query += '&';
    // "+" would read as a blank on the other side, so it is encoded too.
    query += name;
    query += '=';
    query += value.toUtf8().toPercentEncoding();
}

// The lyrics a record holds, if any.
std::optional<LrclibLyrics> RecordLyrics(const QJsonObject &record) {
    // A missing, null or blank field counts as absent and the next kind is tried. The text itself
    // is returned untrimmed.
    const QString synced = record.value(u"syncedLyrics").toString();
    if (!synced.trimmed().isEmpty())
        return LrclibLyrics{LrclibLyrics::Kind::Synced, synced};
    const QString plain = record.value(u"plainLyrics").toString();
    if (!plain.trimmed().isEmpty())
        return LrclibLyrics{LrclibLyrics::Kind::Plain, plain};
    if (record.value(u"instrumental").toBool())
        return LrclibLyrics{LrclibLyrics::Kind::Instrumental, QString()};
    return std::nullopt;
}

} // namespace

QUrl LrclibGetUrl(const QString &base, const LrclibTrack &track) {
    if (track.title.trimmed().isEmpty())
        return QUrl();
    QByteArray query;
    AddField(query, "track_name", track.title.trimmed());
    // Artist and album are sent even when empty; the search leaves an empty artist out.
    AddField(query, "artist_name", track.artist.trimmed());
    AddField(query, "album_name", track.album.trimmed());
    // The range also keeps llround within what it can represent. A length of 215.6 is sent as 216.
    if (std::isfinite(track.durationSeconds) && track.durationSeconds >= 1 && track.durationSeconds < 1e7)
        AddField(query, "duration", QString::number(std::llround(track.durationSeconds)));
    return ApiUrl(base, "/api/get", query);
}

QUrl LrclibSearchUrl(const QString &base, const LrclibTrack &track) {
    if (track.title.trimmed().isEmpty())
        return QUrl();
    QByteArray query;
    AddField(query, "track_name", track.title.trimmed());
    if (!track.artist.trimmed().isEmpty())
        AddField(query, "artist_name", track.artist.trimmed());
    return ApiUrl(base, "/api/search", query);
}

std::optional<LrclibLyrics> LrclibRecordLyrics(QByteArrayView json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json.toByteArray());
    if (!doc.isObject())
        return std::nullopt;
    // An object without lyrics becomes Kind::None, which keeps it apart from bytes that could not
    // be read.
    return RecordLyrics(doc.object()).value_or(LrclibLyrics{});
}

std::optional<LrclibLyrics> LrclibBestMatch(QByteArrayView json, double durationSeconds) {
    const QJsonDocument doc = QJsonDocument::fromJson(json.toByteArray());
    if (!doc.isArray())
        return std::nullopt;
    // Without a known length every record starts at distance 0, so the first with timed lines
    // wins, or else the first that holds anything.
    const bool known = std::isfinite(durationSeconds) && durationSeconds > 0;
    std::optional<LrclibLyrics> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const QJsonValue &value : doc.array()) {
        const auto lyrics = RecordLyrics(value.toObject());
        if (!lyrics)
            continue;
        // -1 marks a record without a numeric duration; its distance starts at 0.
        const double duration = value.toObject().value(u"duration").toDouble(-1);
        double distance = known && duration >= 0 ? std::abs(duration - durationSeconds) : 0;
        // At the same distance, lines with times win over words without them.
        if (lyrics->kind != LrclibLyrics::Kind::Synced)
            distance += 0.5;
        // For a track of 200 s, timed lines at 203 s score 3 and beat plain words at 202.6 s,
        // which score 2.6 + 0.5 = 3.1; plain words at 202 s score 2.5 and win. The strict
        // comparison keeps the first of equals.
        if (!best || distance < bestDistance) {
            best = lyrics;
            bestDistance = distance;
        }
    }
    return best.value_or(LrclibLyrics{});
}

QString LrclibUserAgent(const QString &version, const QString &homePage) {
    QString agent = QStringLiteral("Vireon/") + version;
    if (!homePage.trimmed().isEmpty())
        agent += QStringLiteral(" (") + homePage.trimmed() + u')';
    return agent;
}

} // namespace vireon
