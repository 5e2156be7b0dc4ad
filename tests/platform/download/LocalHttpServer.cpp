// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer() {
    // Port 0 lets the system pick a free port, which hostPort() reads back through serverPort().
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QString LocalHttpServer::hostPort() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

QString LocalHttpServer::url(const QString &path) const {
    return QStringLiteral("http://") + hostPort() + path;
}

// Runs on every readyRead. Peeking leaves the bytes in the socket, so a head that comes in pieces
// is looked at again from its start when more arrives.
void LocalHttpServer::serve(QTcpSocket *socket) {
    // The request is read once its head is whole.
    const QByteArray head = socket->peek(64 * 1024);
    if (!head.contains("\r\n\r\n"))
        return;
    socket->readAll();
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray target = requestLine.value(1);
    m_targets.append(target);
    m_heads.append(head.left(head.indexOf("\r\n\r\n")));
    // Answers are kept by path alone: "/m?f=ms" looks up "/m", while targets() still holds the
    // query.
    const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    const Answer a = m_answers.value(path, Answer{404, "not here"});
    // The request is recorded by now, so a test can wait for it in targets() even though the
    // connection stays open without a reply.
    if (a.never)
        return;
    const qint64 length = a.claimedLength >= 0 ? a.claimedLength : a.body.size();
    const QByteArray location = a.location.isEmpty() ? QByteArray() : "Location: " + a.location + "\r\n";
    const QByteArray reply = "HTTP/1.0 " + QByteArray::number(a.status) + " X\r\n" + location +
                             "Content-Length: " + QByteArray::number(length) +
                             "\r\nConnection: close\r\n\r\n" + a.body;
    if (a.delayMs <= 0) {
        socket->write(reply);
        socket->disconnectFromHost();
        return;
    }
    // The socket may be deleted during the delay, so the timer holds a QPointer. With the server
    // as context, the timer does not fire once the server is gone.
    const QPointer<QTcpSocket> alive(socket);
    QTimer::singleShot(a.delayMs, this, [alive, reply] {
        if (!alive)
            return;
        alive->write(reply);
        alive->disconnectFromHost();
    });
}
