// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.0 server on 127.0.0.1 for the tests: each path answers as
// told, and every request target is kept as it arrived on the wire.
class LocalHttpServer : public QTcpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool never = false;        // accept, read, and never answer
        qint64 claimedLength = -1; // a Content-Length other than the body's
        QByteArray location = {};  // sent as Location (with a 3xx status)
        int delayMs = 0;           // the answer waits this long
    };

    LocalHttpServer();
    // host:port, for settings and addresses.
    QString hostPort() const;
    QString url(const QString &path) const;
    void answer(const QByteArray &path, const Answer &a) { m_answers.insert(path, a); }
    // Request targets ("/m?f=ms&..."), in the order they came.
    const QList<QByteArray> &targets() const { return m_targets; }
    // The heads of the requests (request line and header lines), in order.
    const QList<QByteArray> &heads() const { return m_heads; }

private:
    void serve(QTcpSocket *socket);

    QHash<QByteArray, Answer> m_answers;
    QList<QByteArray> m_targets;
    QList<QByteArray> m_heads;
};
