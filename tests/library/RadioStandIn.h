// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HttpServer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

namespace vireon {

// A radio directory server on 127.0.0.1 answering as the directory's API
// documentation says: /json/stations/search (a JSON list of stations) and
// /json/url/<uuid> (the click report), readable from every origin. Some names
// searched for give the replies a hostile or broken server gives:
//   "none": an empty list     "slow": the stations, 1.5 s late
//   "huge": 3 MiB of JSON     "broken": JSON cut short
//   "object": JSON that is no list  "never": a reply begun and never ended
// Every station streams /stream.mp3, a song of the demo site.
class RadioStandIn {
public:
    explicit RadioStandIn(const QString &demoSongs);

    bool listen() { return m_server.listen(0); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()); }
    demo::HttpServer &server() { return m_server; }

    // The stations every other search gives, the most voted first.
    static QJsonArray Stations(const QString &base);

    QList<demo::HttpRequest> searches;
    QList<demo::HttpRequest> clicks;
    int streamRequests = 0;

private:
    demo::HttpResponse answer(const demo::HttpRequest &request);

    QByteArray m_song;
    demo::HttpServer m_server;
};

// A query parameter of a request, decoded.
QString QueryValue(const demo::HttpRequest &request, const QString &key);

} // namespace vireon
