// SPDX-License-Identifier: GPL-3.0-or-later
#include "HttpServer.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace vireon::demo {

namespace {

// Runs a small HTTP exchange on socket signals, one request per connection. accept() hooks up each
// new socket, read() feeds TakeRequest until the head is whole, answer() refuses bad requests or
// asks the handler, and send() writes the reply, at once or after the response's delay, and closes
// unless the response is to stay open. What is known of a connection between signals is kept on
// the socket itself, in its "head" and "answered" properties, so it goes away with the socket.
constexpr qsizetype kMaxHead = 16 * 1024;

// A status that is not listed still goes out with its number, only with the text "Error".
QByteArray Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 416:
        return "Range Not Satisfiable";
    default:
        return "Error";
    }
}

} // namespace

HttpServer::HttpServer(Handler handler, QObject *parent) : QObject(parent), m_handler(std::move(handler)) {
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::accept);
}

bool HttpServer::listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }

void HttpServer::accept() {
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        // Deletion waits for the event loop because the signal can arrive while a method here is
        // still using the socket. Without it, closed sockets would pile up as children of the
        // server.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

std::optional<HttpRequest> TakeRequest(QTcpSocket *socket) {
    // Later bytes are still read, so they do not collect in the socket's buffer, and the empty
    // result keeps a second answer from being sent.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return std::nullopt;
    }
    // A head may arrive in pieces, so what came earlier is put in front of the new bytes before
    // the blank line is looked for.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > kMaxHead)
            socket->abort();
        else
            socket->setProperty("head", head);
        return std::nullopt;
    }
    // Set as soon as the head is whole, so the next readyRead takes the branch at the top. Bytes
    // after the blank line, such as a request body, are cut off and not used.
    socket->setProperty("answered", true);
    head.truncate(end);
    const QList<QByteArray> lines = head.split('\n');
    // "GET /m?word=a HTTP/1.1" gives the method "GET" and the target "/m?word=a"; the version is
    // ignored. Missing parts come out empty instead of failing, and answer() turns them into a
    // 400.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    HttpRequest request;
    request.method = first.value(0);
    request.target = first.value(1);
    const qsizetype q = request.target.indexOf('?');
    request.path = q < 0 ? request.target : request.target.left(q);
    request.query = q < 0 ? QByteArray() : request.target.mid(q + 1);
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "host")
            request.host = value;
        else if (name == "range")
            request.range = value;
        else if (name == "user-agent")
            request.userAgent = value;
        else if (name == "origin")
            request.origin = value;
    }
    return request;
}

void HttpServer::read(QTcpSocket *socket) {
    if (const std::optional<HttpRequest> request = TakeRequest(socket)) {
        // Emitted before the request is checked, so listeners also hear of those answered with 400
        // or 405.
        Q_EMIT requested(*request);
        answer(socket, *request);
    }
}

void HttpServer::answer(QTcpSocket *socket, const HttpRequest &request) {
    HttpResponse response;
    // The handler can rely on a GET or HEAD with a target that starts with "/"; everything else is
    // answered here.
    if (request.method.isEmpty() || !request.target.startsWith('/'))
        response = {400, "text/plain", "bad request"};
    else if (request.method != "GET" && request.method != "HEAD")
        response = {405, "text/plain", "GET or HEAD only"};
    else
        response = m_handler(request);
    if (response.delayMs > 0) {
        // The client may leave during the delay and its socket be deleted; the QPointer is then
        // null and nothing is sent. The request and response are copied into the timer's function
        // because the originals end with this call.
        QPointer<QTcpSocket> later(socket);
        QTimer::singleShot(response.delayMs, this, [this, later, request, response]() mutable {
            response.delayMs = 0;
            if (later)
                send(later, request, response);
        });
        return;
    }
    send(socket, request, response);
}

void HttpServer::send(QTcpSocket *socket, const HttpRequest &request, const HttpResponse &response) {
    QByteArray body = response.body;
    QByteArray extra;
    int status = response.status;
    if (response.acceptRanges) {
        extra += "Accept-Ranges: bytes\r\n";
        static const QRegularExpression range(QStringLiteral(R"(^bytes=(\d*)-(\d*)$)"));
        const auto m = range.match(QString::fromLatin1(request.range));
        // Ranges are cut only from a 200. A header in another form, such as "bytes=0-1,4-5" or
        // "bytes=-", is ignored and the whole body is sent.
        if (status == 200 && m.hasMatch() && !(m.captured(1).isEmpty() && m.captured(2).isEmpty())) {
            const qint64 size = body.size();
            qint64 from, to;
            if (m.captured(1).isEmpty()) { // the last N bytes
                // With 1000 bytes, "bytes=-200" gives 800 to 999; asking for more than there is
                // starts at 0.
                from = std::max<qint64>(0, size - m.captured(2).toLongLong());
                to = size - 1;
            } else {
                from = m.captured(1).toLongLong();
                // With 1000 bytes, "bytes=500-" and "bytes=500-4000" both end at 999.
                to = m.captured(2).isEmpty() ? size - 1 : std::min(size - 1, m.captured(2).toLongLong());
            }
            // Also catches an empty body and "bytes=-0", where from equals the size.
            if (from >= size || from > to) {
                status = 416;
                extra += "Content-Range: bytes */" + QByteArray::number(size) + "\r\n";
                body.clear();
            } else {
                status = 206;
                extra += "Content-Range: bytes " + QByteArray::number(from) + '-' + QByteArray::number(to) +
                         '/' + QByteArray::number(size) + "\r\n";
                // Both ends belong to the range, hence the +1: 0 to 99 is 100 bytes.
                body = body.mid(from, to - from + 1);
            }
        }
    }
    if (!response.location.isEmpty())
        extra += "Location: " + response.location + "\r\n";
    if (response.anyOrigin)
        extra += "Access-Control-Allow-Origin: *\r\n";
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    // A length or "Connection: close" would announce an end, so an answer that stays open carries
    // neither.
    if (!response.neverEnd)
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n";
    out += "Cache-Control: no-store\r\n" + extra + "\r\n";
    // HEAD gets the same head as GET, with the length of the body that is left out.
    if (request.method != "HEAD")
        out += body;
    socket->write(out);
    // Closes after the written bytes have gone out; abort() would drop them.
    if (!response.neverEnd)
        socket->disconnectFromHost();
}

} // namespace vireon::demo
