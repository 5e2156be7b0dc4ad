// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HttpServer.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vireon::demo {

struct DemoSong {
    QString file; // under /vireon/songs/
    int seconds = 0;
    QString title, singer;
    QStringList lyrics;
};

// The catalogue make-songs.sh made the songs from (songs.tsv beside them).
QList<DemoSong> ReadCatalogue(const QString &songsDir);

// The demo library site: its start page and search with the songs' hand-over
// buttons, the songs themselves, an M3U8 list of them, and the lyric search
// service with an LRC file per song, and a radio directory in the shape of
// the radio-browser API whose stations are the songs (set [library] radio to
// the site's address). Served on 127.0.0.1 only.
class DemoSite : public QObject {
    Q_OBJECT
public:
    explicit DemoSite(QString songsDir, QObject *parent = nullptr);

    bool listen(quint16 port) { return m_server.listen(port); }
    quint16 port() const { return m_server.port(); }
    QString errorString() const { return m_server.errorString(); }
    const QList<DemoSong> &songs() const { return m_songs; }
    HttpServer &server() { return m_server; }

    HttpResponse handle(const HttpRequest &request) const;

    // A query value as sent: percent-decoded, then UTF-8 when it is valid
    // UTF-8 (a page's own form), else GB18030 (the player's code page).
    static QString QueryValue(const QByteArray &query, const QByteArray &key);

private:
    HttpResponse page(const QString &heading, const QList<DemoSong> &songs, const QByteArray &host,
                      const QString &query) const;
    HttpResponse song(const QByteArray &name) const;
    HttpResponse playlist(const QByteArray &host) const;
    HttpResponse lyricSearch(const HttpRequest &request) const;
    HttpResponse lyricFile(const QByteArray &name) const;
    HttpResponse stations(const HttpRequest &request) const;
    const DemoSong *find(const QString &file) const;

    QString m_songsDir;
    QList<DemoSong> m_songs;
    HttpServer m_server;
};

} // namespace vireon::demo
