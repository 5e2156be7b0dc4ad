// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoSite.h"

#include "DemoPages.h"
#include "core/CodePage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace vireon::demo {

namespace {

// Answers the demo site's requests from a song catalogue that is read once, when the site is
// constructed. The HttpServer member calls handle() for each well-formed GET or HEAD, and handle()
// picks the answer by path: a page, a song, the playlist, lyrics or the station list. A song's
// file name is the key that ties these together: addresses are built from it and find() looks it
// up again when such an address is requested. After construction only song() still reads from the
// disk.
HttpResponse NotFound() { return {404, "text/plain; charset=utf-8", "not found"}; }

QByteArray Origin(const QByteArray &host) { return "http://" + (host.isEmpty() ? "127.0.0.1" : host); }

} // namespace

// A file that cannot be opened gives an empty list, which the caller cannot tell from a catalogue
// without songs.
QList<DemoSong> ReadCatalogue(const QString &songsDir) {
    QFile f(songsDir + QStringLiteral("/songs.tsv"));
    QList<DemoSong> songs;
    if (!f.open(QIODevice::ReadOnly))
        return songs;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList cells = QString::fromUtf8(line).split(u'\t');
        // The sixth cell is the last one read below, so shorter lines are dropped here before they
        // are indexed.
        if (cells.size() < 6)
            continue;
        // The cells are file, seconds, one that is not used, title, singer and lyrics, with "|"
        // between lyric lines. Trimming the last cell removes the carriage return of a CRLF file.
        // Seconds that are no number become 0, and an empty lyrics cell gives one empty line, not
        // an empty list.
        songs << DemoSong{cells[0], cells[1].toInt(), cells[3], cells[4], cells[5].trimmed().split(u'|')};
    }
    return songs;
}

// The members' order in the class matters: m_songs is read through m_songsDir, as the parameter
// has already been moved from. The server comes last, so it is destroyed first, while the songs
// its handler uses still exist.
DemoSite::DemoSite(QString songsDir, QObject *parent)
    : QObject(parent), m_songsDir(std::move(songsDir)), m_songs(ReadCatalogue(m_songsDir)),
      m_server([this](const HttpRequest &r) { return handle(r); }) {}

QString DemoSite::QueryValue(const QByteArray &query, const QByteArray &key) {
    for (const QByteArray &pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // The key is compared as sent, without decoding, and the first match wins. A part without
        // "=" is passed over, so a bare key counts as absent.
        if (eq < 0 || pair.left(eq) != key)
            continue;
        QByteArray value = pair.mid(eq + 1);
        // This must come before the percent-decoding, or an encoded plus would turn into a space
        // too: "a+b%2Bc" gives "a b+c".
        value.replace('+', ' ');
        const QByteArray bytes = QByteArray::fromPercentEncoding(value);
        // For example "%D6%D0" gives two bytes that are not valid UTF-8, so they are read as
        // GB18030 and become "中".
        return IsStrictUtf8(bytes) ? QString::fromUtf8(bytes) : CodePage("GB18030").decode(bytes);
    }
    return QString();
}

// Matches the whole name, case included. The pointer leads into m_songs and holds as long as that
// list is not changed; an unknown name gives null, which callers turn into a 404.
const DemoSong *DemoSite::find(const QString &file) const {
    for (const DemoSong &s : m_songs)
        if (s.file == file)
            return &s;
    return nullptr;
}

// The path is compared as it was sent, without the query and without percent-decoding. The tests
// run from top to bottom, and a path that none of them takes ends in the 404.
HttpResponse DemoSite::handle(const HttpRequest &request) const {
    const QByteArray &path = request.path;
    if (path == "/" || path == "/vireon/" || path == "/vireon")
        return {302, "text/plain", "", "/vireon/search.html"};
    if (path == "/vireon/search.html")
        return page(QStringLiteral("推荐歌曲"), m_songs, request.host, QString());
    if (path == "/vireon/result.asp") {
        // A missing or empty k is contained in every title, so the result page then lists the
        // whole catalogue.
        const QString k = QueryValue(request.query, "k");
        QList<DemoSong> found;
        for (const DemoSong &s : m_songs)
            if (s.title.contains(k, Qt::CaseInsensitive) || s.singer.contains(k, Qt::CaseInsensitive))
                found << s;
        return page(QStringLiteral("“%1”的搜索结果").arg(k), found, request.host, k);
    }
    // 14 is the length of "/vireon/songs/"; it has to change along with the prefix, as the 12 for
    // "/vireon/lrc/" does below.
    if (path.startsWith("/vireon/songs/"))
        return song(path.mid(14));
    if (path == "/vireon/demo.m3u8")
        return playlist(request.host);
    if (path.startsWith("/vireon/lrc/"))
        return lyricFile(path.mid(12));
    if (path == "/m")
        return lyricSearch(request);
    if (path == "/json/stations/search")
        return stations(request);
    // The reply is the same whatever follows the prefix; no station is looked up.
    if (path.startsWith("/json/url/")) {
        HttpResponse told{200, "application/json", R"({"ok":true,"message":"retrieved station url"})"};
        told.anyOrigin = true;
        return told;
    }
    return NotFound();
}

// The songs as the radio directory lists stations, for the library window's
// own directory page: its name search, the most voted first.
HttpResponse DemoSite::stations(const HttpRequest &request) const {
    const QString name = QueryValue(request.query, "name");
    QJsonArray list;
    for (qsizetype i = 0; i < m_songs.size(); ++i) {
        const DemoSong &s = m_songs[i];
        // Unlike the library page's search, this one looks at titles only. An empty name lists
        // every song.
        if (!s.title.contains(name, Qt::CaseInsensitive))
            continue;
        const QString address =
            QString::fromUtf8(Origin(request.host)) + QStringLiteral("/vireon/songs/") + s.file;
        // The identifier and the votes come from the song's place in the whole catalogue, not in
        // the result, so they stay the same for each search. With 5 songs the votes are 5, 4, 3,
        // 2, 1, so catalogue order is already most voted first and needs no sorting.
        list.append(QJsonObject{
            {QStringLiteral("stationuuid"),
             QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'))},
            {QStringLiteral("name"), s.title},
            {QStringLiteral("url"), address},
            {QStringLiteral("url_resolved"), address},
            {QStringLiteral("tags"), s.singer + QStringLiteral(",demo")},
            {QStringLiteral("country"), QStringLiteral("China")},
            {QStringLiteral("language"), QStringLiteral("chinese")},
            {QStringLiteral("codec"), QStringLiteral("MP3")},
            {QStringLiteral("bitrate"), 128},
            {QStringLiteral("votes"), int(m_songs.size() - i)},
        });
    }
    HttpResponse r{200, "application/json", QJsonDocument(list).toJson(QJsonDocument::Compact)};
    // Lets a page from another origin, such as a directory page not served by this site, read the
    // answer from its scripts.
    r.anyOrigin = true;
    return r;
}

// The addresses are absolute because the page's script hands them over as plain text, where no
// page address is at hand to complete a relative one.
HttpResponse DemoSite::page(const QString &heading, const QList<DemoSong> &songs, const QByteArray &host,
                            const QString &query) const {
    QList<PageSong> rows;
    for (const DemoSong &s : songs)
        rows << PageSong{s.title, s.singer, s.seconds,
                         QString::fromUtf8(Origin(host)) + QStringLiteral("/vireon/songs/") + s.file};
    return {200, "text/html; charset=utf-8", LibraryPage(heading, rows, query).toUtf8()};
}

// Only the catalogue's own file names: nothing else of the disk is served.
HttpResponse DemoSite::song(const QByteArray &name) const {
    if (!find(QString::fromUtf8(name)))
        return NotFound();
    QFile f(m_songsDir + u'/' + QString::fromUtf8(name));
    // A song that is listed but has no readable file is answered like an unknown one.
    if (!f.open(QIODevice::ReadOnly))
        return NotFound();
    // The whole file is loaded even for a range request; acceptRanges makes HttpServer::send cut
    // the wanted part out of the body.
    HttpResponse r{200, "audio/mpeg", f.readAll()};
    r.acceptRanges = true;
    return r;
}

// Each song takes two lines: "#EXTINF:185,Singer - Title" and then its address.
HttpResponse DemoSite::playlist(const QByteArray &host) const {
    QByteArray out = "#EXTM3U\r\n";
    for (const DemoSong &s : m_songs)
        out += "#EXTINF:" + QByteArray::number(s.seconds) + ',' +
               (s.singer + QStringLiteral(" - ") + s.title).toUtf8() + "\r\n" + Origin(host) +
               "/vireon/songs/" + s.file.toUtf8() + "\r\n";
    return {200, "audio/x-mpegurl; charset=utf-8", out};
}

// The lyric search service: /m?...&word=NAME &lm=-1. The first line that
// holds "lrc" carries the link of the song's LRC file; an unknown name gets
// a page without such a line.
HttpResponse DemoSite::lyricSearch(const HttpRequest &request) const {
    // The title must match as a whole, so the space that may follow the name in the query has to
    // go.
    const QString word = QueryValue(request.query, "word").trimmed();
    const DemoSong *found = nullptr;
    // The loop does not stop at a match: when titles repeat, the last song with that title is
    // used.
    for (const DemoSong &s : m_songs)
        if (s.title.compare(word, Qt::CaseInsensitive) == 0)
            found = &s;
    QString lrcFile = found ? found->file : QString();
    // "a.mp3" becomes "a.lrc", which lyricFile turns back to find the song. Both sides must keep
    // the same pair of endings.
    lrcFile.replace(QStringLiteral(".mp3"), QStringLiteral(".lrc"));
    const QString link =
        found ? QString::fromUtf8(Origin(request.host)) + QStringLiteral("/vireon/lrc/") + lrcFile
              : QString();
    return {200, "text/html; charset=utf-8", LyricResultPage(word, link).toUtf8()};
}

// The text is made from the catalogue at each request; no LRC file is read. "a.lrc" loses its
// 4-character ending, becomes "a.mp3" and is looked up under that name.
HttpResponse DemoSite::lyricFile(const QByteArray &name) const {
    QString mp3 = QString::fromUtf8(name);
    if (!mp3.endsWith(QStringLiteral(".lrc")))
        return NotFound();
    mp3.chop(4);
    const DemoSong *s = find(mp3 + QStringLiteral(".mp3"));
    if (!s)
        return NotFound();
    return {200, "text/plain; charset=utf-8", LrcText(s->title, s->singer, s->seconds, s->lyrics).toUtf8()};
}

} // namespace vireon::demo
