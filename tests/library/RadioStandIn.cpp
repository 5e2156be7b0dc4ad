// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioStandIn.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace vireon {

namespace {

// Answers HTTP requests as a radio directory would, from fixed data, and records what was asked.
// The constructor reads a song into memory and gives the server a callback to answer(), which
// picks the reply by path: the stream, the click report, the station search, or 404. A search
// normally returns Stations() as JSON, but a few names select special replies instead. The counter
// and both request lists grow inside answer(), so a test can drive the player and then look at
// what reached the server.
QJsonObject Station(const QString &uuid, const QString &name, const QString &address, const QString &tags,
                    const QString &country, const QString &codec, int bitrate, int votes) {
    return QJsonObject{{QStringLiteral("changeuuid"), uuid},
                       {QStringLiteral("stationuuid"), uuid},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("url"), address},
                       {QStringLiteral("url_resolved"), address},
                       {QStringLiteral("homepage"), QStringLiteral("http://example.com/")},
                       {QStringLiteral("tags"), tags},
                       {QStringLiteral("country"), country},
                       {QStringLiteral("countrycode"), QStringLiteral("CN")},
                       {QStringLiteral("language"), QStringLiteral("chinese")},
                       {QStringLiteral("votes"), votes},
                       {QStringLiteral("codec"), codec},
                       {QStringLiteral("bitrate"), bitrate},
                       {QStringLiteral("lastcheckok"), 1}};
}

// anyOrigin is set for the JSON replies because a page from another origin reads them by script,
// which a browser refuses without the server's consent.
demo::HttpResponse Json(const QByteArray &body) {
    demo::HttpResponse r{200, "application/json", body};
    r.anyOrigin = true;
    return r;
}

} // namespace

RadioStandIn::RadioStandIn(const QString &demoSongs)
    : m_server([this](const demo::HttpRequest &r) { return answer(r); }) {
    // If the file cannot be opened, m_song stays empty.
    QFile song(QDir(demoSongs).filePath(QStringLiteral("song1.mp3")));
    if (song.open(QIODevice::ReadOnly))
        m_song = song.readAll();
}

QJsonArray RadioStandIn::Stations(const QString &base) {
    const QString stream = base + QStringLiteral("/stream.mp3");
    // The votes fall from 9000 to 20, so the order matches a search sorted by votes. The first
    // three entries stream over http and are the three rows the player tests wait for. The last
    // element is a plain string, which tries a reader that expects every element to be an object.
    return QJsonArray{
        Station(QStringLiteral("96062a7b-0601-11e8-ae97-52543be04c81"), QStringLiteral("中国之声"), stream,
                QStringLiteral("news,talk"), QStringLiteral("China"), QStringLiteral("MP3"), 128, 9000),
        // A name that is markup, and one that poses as a hand-over.
        Station(QStringLiteral("11111111-2222-3333-4444-555555555555"),
                QStringLiteral("<img src=x onerror=\"document.body.dataset.hacked=1\"><b>Jazz</b>"), stream,
                QStringLiteral("jazz,<i>smooth</i>"), QStringLiteral("Germany"), QStringLiteral("AAC"), 64,
                500),
        Station(QStringLiteral("66666666-7777-8888-9999-000000000000"),
                QStringLiteral("Evil<>Band<>http://evil.example/x.mp3<>true"), stream, QString(),
                QStringLiteral("France"), QStringLiteral("OGG"), 0, 40),
        // Not playable from here: never offered.
        Station(QStringLiteral("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee"), QStringLiteral("Local file"),
                QStringLiteral("file:///etc/passwd"), QString(), QString(), QString(), 0, 30),
        Station(QStringLiteral("bbbbbbbb-bbbb-cccc-dddd-eeeeeeeeeeee"), QStringLiteral("Script"),
                QStringLiteral("javascript:alert(1)"), QString(), QString(), QString(), 0, 20),
        QJsonValue(QStringLiteral("not a station")),
    };
}

QString QueryValue(const demo::HttpRequest &request, const QString &key) {
    // Latin-1 keeps each query byte as one character, and FullyDecoded then turns the percent
    // escapes into UTF-8 text. A missing key gives an empty string, so a search without a name
    // matches none of the special names below.
    return QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(key, QUrl::FullyDecoded);
}

demo::HttpResponse RadioStandIn::answer(const demo::HttpRequest &r) {
    if (r.path == "/stream.mp3") {
        ++streamRequests;
        demo::HttpResponse song{200, "audio/mpeg", m_song};
        song.acceptRanges = true;
        return song;
    }
    if (r.path.startsWith("/json/url/")) {
        clicks << r;
        return Json(R"({"ok":true,"message":"retrieved station url","url":"x"})");
    }
    if (r.path != "/json/stations/search")
        return {404, "text/plain", "not found"};
    // Recorded before the name is examined, so searches that get a special reply are counted too.
    searches << r;
    const QString name = QueryValue(r, QStringLiteral("name"));
    if (name == u"none")
        return Json("[]");
    if (name == u"huge") {
        // Repeats the first station, each with a trailing comma, until the body reaches 3 MiB. One
        // more without a comma then closes the list, so the reply is valid JSON slightly over that
        // size.
        QByteArray body = "[";
        const QByteArray one = QJsonDocument(Stations(base())[0].toObject()).toJson(QJsonDocument::Compact);
        while (body.size() < 3 * 1024 * 1024)
            body += one + ',';
        body += one + ']';
        return Json(body);
    }
    if (name == u"broken")
        return Json(R"([{"stationuuid":"96062a7b-0601-11e8-ae97-52543be04c81","name":"Cut sh)");
    if (name == u"never") {
        demo::HttpResponse stuck = Json("[");
        stuck.neverEnd = true; // the rest never comes
        return stuck;
    }
    if (name == u"object")
        return Json(R"({"name":"a station","url_resolved":"http://127.0.0.1/s.mp3"})");
    demo::HttpResponse found = Json(QJsonDocument(Stations(base())).toJson(QJsonDocument::Compact));
    if (name == u"slow")
        found.delayMs = 1500;
    return found;
}

} // namespace vireon
