// SPDX-License-Identifier: GPL-3.0-or-later
#include "LyricServer.h"

#include "HttpServer.h"
#include "core/CodePage.h"

#include <QTcpSocket>

#include <algorithm>

using namespace vireon;

namespace {

// The player drops a search when the next row starts; one that is still open
// this many rows later was forgotten.
constexpr int kRowsToLetGo = 3;

// The search request as the player sends it, around the song name.
const QByteArray kSearchHead = "/m?f=ms&rn=10&tn=baidump3lyric&ct=150994944&word=";
// The leading %20 is the space that follows the song name. Counting it as part of the tail keeps
// it out of the word that is compared with the titles.
const QByteArray kSearchTail = "%20&lm=-1";

} // namespace

LyricServer::LyricServer(QStringList titles, QObject *parent) : QObject(parent), m_titles(std::move(titles)) {
    connect(&m_server, &QTcpServer::newConnection, this, &LyricServer::accept);
}

LyricServer::~LyricServer() = default;

// Port 0 lets the system pick a free port, so host() gives a usable address after this has
// succeeded.
bool LyricServer::listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

QString LyricServer::host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

// arg() replaces both places marked %1, so the title is in the tag and in the first line. The last
// line carries two time stamps and is due at 0.80 and again at 1.00 seconds.
QByteArray LyricServer::LrcFor(const QString &title) {
    return CodePage().encode(QStringLiteral("[ti:%1]\r\n[ar:Vireon]\r\n"
                                            "[00:00.00]%1 第一行\r\n"
                                            "[00:00.40]第二行\r\n"
                                            "[00:00.80][00:01.00]最后一行\r\n")
                                 .arg(title));
}

void LyricServer::rowStarted() {
    if (!m_held.isEmpty())
        ++m_rowsAfterFirstHold;
    for (Held &h : m_held) {
        // The counter goes up inside the condition, so a connection still open is passed over on
        // the first two calls and marked on the third. The lingered flag keeps it from being
        // counted twice, and a later release does not take it back.
        if (h.released || h.lingered || ++h.rowsSince < kRowsToLetGo)
            continue;
        h.lingered = true;
        ++m_lingering;
    }
}

int LyricServer::released() const {
    return int(std::count_if(m_held.begin(), m_held.end(), [](const Held &h) { return h.released; }));
}

void LyricServer::accept() {
    // One newConnection signal may stand for several waiting connections, hence the loop.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LyricServer::read(QTcpSocket *socket) {
    const std::optional<demo::HttpRequest> request = demo::TakeRequest(socket);
    // No complete request yet: the next readyRead comes back here.
    if (!request)
        return;
    if (request->method != "GET")
        stray(socket, QString::fromLatin1(request->method + ' ' + request->target));
    else if (request->path == "/m")
        search(socket, request->target);
    else if (request->path.startsWith("/lrc/"))
        lrcFile(socket, request->path);
    else
        stray(socket, QString::fromLatin1(request->target));
}

void LyricServer::search(QTcpSocket *socket, const QByteArray &target) {
    // The fixed parts must match byte for byte, so a changed parameter in the player's request
    // shows up as a stray.
    if (!target.startsWith(kSearchHead) || !target.endsWith(kSearchTail)) {
        stray(socket, QString::fromLatin1(target));
        return;
    }
    const QByteArray word =
        target.mid(kSearchHead.size(), target.size() - kSearchHead.size() - kSearchTail.size());
    // Percent-encoded in the code page, as the service expects.
    const QString title = CodePage().decode(QByteArray::fromPercentEncoding(word));
    const int row = int(m_titles.indexOf(title));
    if (row < 0) {
        stray(socket, QStringLiteral("a search for \"%1\"").arg(title));
        return;
    }
    Turn turn;
    // A repeat of the latest song takes over its turn without moving m_next or the search counts.
    // Four new songs get Answer, Error, Hold and Close; if the fourth is sent again it gets Close
    // once more, and the fifth song starts over with Answer.
    if (title == m_lastWord) {
        turn = m_lastTurn;
        ++m_retries;
    } else {
        turn = Turn(m_next);
        m_next = (m_next + 1) % kTurns;
        ++m_searches[int(turn)];
    }
    m_lastWord = title;
    m_lastTurn = turn;

    switch (turn) {
    case Turn::Answer: {
        // The link carries the row number instead of the title, which keeps the address plain
        // ASCII and lets lrcFile() find the title again.
        const QString link = QStringLiteral("http://%1/lrc/%2.lrc").arg(host()).arg(row);
        const QString page = QStringLiteral("<html><head><title>歌词搜索</title></head><body>\r\n"
                                            "<p>%1</p>\r\n<p><a href=\"%2\">下载歌词</a></p>\r\n"
                                            "</body></html>\r\n")
                                 .arg(title, link);
        send(socket, 200, "text/html", CodePage().encode(page));
        break;
    }
    case Turn::Error:
        send(socket, 503, "text/plain", "busy");
        break;
    case Turn::Hold: {
        const qsizetype index = m_held.size();
        m_held.append(Held{});
        // The index is captured because append() may move the entries in memory; none is ever
        // removed, so it stays valid. A repeated search adds an entry too, so held() can exceed
        // the number of Hold searches.
        connect(socket, &QTcpSocket::disconnected, this, [this, index] { m_held[index].released = true; });
        break;
    }
    case Turn::Close:
        socket->disconnectFromHost();
        break;
    }
}

void LyricServer::lrcFile(QTcpSocket *socket, const QByteArray &path) {
    bool ok = false;
    // Cuts the 5 characters of "/lrc/" and the 4 of ".lrc": from the 11 characters of
    // "/lrc/12.lrc" the 2 in the middle remain, giving row 12. The suffix is checked before the
    // number is used.
    const int row = path.mid(5, path.size() - 5 - 4).toInt(&ok);
    if (!path.endsWith(".lrc") || !ok || row < 0 || row >= m_titles.size()) {
        stray(socket, QString::fromLatin1(path));
        return;
    }
    const QByteArray lrc = LrcFor(m_titles[row]);
    // Kept by title, because LyricsSide::problems() compares the player's saved files with these
    // bytes.
    m_lrcSent.insert(m_titles[row], lrc);
    send(socket, 200, "text/plain", lrc);
}

void LyricServer::stray(QTcpSocket *socket, const QString &what) {
    m_strays.append(what);
    send(socket, 404, "text/plain", "not here");
}

void LyricServer::send(QTcpSocket *socket, int status, const QByteArray &type, const QByteArray &body) {
    // The length is counted on the encoded bytes, not on characters. disconnectFromHost() closes
    // the socket after the pending bytes have been written, so the answer is not cut off.
    socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
                  "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
