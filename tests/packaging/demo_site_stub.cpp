// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for vireon-demo-site in the tests of scripts/run --demo: the same
// command line and first line, and GET /vireon/demo.m3u8.
//   demo_site_stub --port PORT   (0: a free port)
// With DEMO_SITE_FAIL set it ends at once with status 3, as a site that
// cannot start would.
#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--port"));
    if (at < 0 || at + 1 >= args.size())
        return 2;
    if (qEnvironmentVariableIsSet("DEMO_SITE_FAIL"))
        return 3;
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, quint16(args.at(at + 1).toUInt())))
        return 1;
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + '/';
    // Entries as a list may hold them: relative, absolute path, whole address,
    // another host (never asked for), comments and CRLF line ends.
    const QByteArray list = "#EXTM3U\r\n#EXTINF:1,one\r\nsongs/one.mp3\r\n\r\n/vireon/songs/two%20b.mp3\r\n" +
                            base + "vireon/songs/three.mp3\r\nhttp://elsewhere.example/x.mp3\r\n";
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, list] {
                const QByteArray request = socket->readAll();
                const bool isList = request.startsWith("GET /vireon/demo.m3u8 ");
                const QByteArray body = isList ? list : QByteArray("not here\n");
                socket->write(
                    (isList ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                    QByteArray("Content-Type: audio/x-mpegurl\r\nConnection: close\r\nContent-Length: ") +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    std::printf("listening %s\n", base.constData());
    std::fflush(stdout);
    return app.exec();
}
