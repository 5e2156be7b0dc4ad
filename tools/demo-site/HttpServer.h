// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>

#include <functional>
#include <optional>

class QTcpSocket;

namespace vireon::demo {

struct HttpRequest {
    QByteArray method;
    QByteArray target;    // as sent: path and query, percent-encoded
    QByteArray path;      // target before "?"
    QByteArray query;     // target after "?", still encoded
    QByteArray host;      // the Host header
    QByteArray range;     // the Range header
    QByteArray userAgent; // the User-Agent header
    QByteArray origin;    // the Origin header
};

struct HttpResponse {
    HttpResponse() = default;
    HttpResponse(int code, QByteArray type, QByteArray content, QByteArray redirect = {})
        : status(code), contentType(std::move(type)), body(std::move(content)),
          location(std::move(redirect)) {}

    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    QByteArray location;       // for redirects
    bool acceptRanges = false; // media: answers "bytes=a-b" with 206
    bool neverEnd = false;     // sends the head and body and then keeps the connection open
    int delayMs = 0;           // answers this much later
    bool anyOrigin = false;    // lets pages of every origin read it (Access-Control-Allow-Origin: *)
};

// Gathers a request's head from a socket, to be called on each readyRead:
// the request once its head is whole, and nothing after that (later bytes are
// dropped). A head over 16 KiB aborts the connection.
std::optional<HttpRequest> TakeRequest(QTcpSocket *socket);

// A small HTTP/1.1 server on 127.0.0.1 only: one request per connection,
// heads up to 16 KiB, GET and HEAD.
class HttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;
    explicit HttpServer(Handler handler, QObject *parent = nullptr);

    // port 0: a free one.
    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

Q_SIGNALS:
    void requested(const vireon::demo::HttpRequest &request);

private:
    void accept();
    void read(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const HttpRequest &request);
    void send(QTcpSocket *socket, const HttpRequest &request, const HttpResponse &response);

    Handler m_handler;
    QTcpServer m_server;
};

} // namespace vireon::demo
