#include "platform/session/SingleInstance.h"

#include "platform/session/HandOverMessage.h"
#include "platform/session/SessionLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace vireon {

namespace {

// A second start writes its message at once; a peer that holds a connection
// open without finishing it is dropped.
constexpr int kReadTimeoutMs = 5000;
constexpr int kConnectTimeoutMs = 2000;
// Connections of this user only, so a handful at a time is plenty.
constexpr int kMaxOpenConnections = 8;

std::optional<uid_t> PeerUid(qintptr descriptor) {
    ucred cred{};
    socklen_t length = sizeof cred;
    if (descriptor < 0 || getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return std::nullopt;
    return cred.uid;
}

bool IsOwnUser(qintptr descriptor) { return PeerUid(descriptor) == std::optional<uid_t>(getuid()); }

} // namespace

SingleInstance::SingleInstance(const QString &programHome, QObject *parent) : QObject(parent) {
    const QByteArray hash = QCryptographicHash::hash(programHome.toUtf8(), QCryptographicHash::Sha256);
    m_name = QStringLiteral("vireon-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash.toHex().left(32)));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryBecomePrimary() {
    if (m_role != Role::Undecided)
        return m_role != Role::Secondary;

    // Two rounds: a holder that ends between our listen and our connect
    // leaves the name free for the second listen.
    for (int round = 0; round < 2; ++round) {
        auto server = std::make_unique<QLocalServer>(this);
        server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
        if (server->listen(m_name)) {
            m_server = server.release();
            connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
            m_role = Role::Primary;
            return true;
        }
        if (server->serverError() != QAbstractSocket::AddressInUseError) {
            qCWarning(lcSession, "single-instance guard unavailable (%s); starting without it",
                      qUtf8Printable(server->errorString()));
            m_role = Role::Unguarded;
            return true;
        }
        if (identifyHolder())
            return m_role != Role::Secondary;
    }
    qCWarning(lcSession,
              "the single-instance name %s is in use but nobody answers; starting without the guard",
              qUtf8Printable(m_name));
    m_role = Role::Unguarded;
    return true;
}

// The name is taken: connect and look at who holds it. False when nobody
// answered (the holder may just have ended).
bool SingleInstance::identifyHolder() {
    auto peer = std::make_unique<QLocalSocket>(this);
    peer->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    peer->connectToServer(m_name);
    if (!peer->waitForConnected(kConnectTimeoutMs))
        return false;

    const std::optional<uid_t> holder = PeerUid(peer->socketDescriptor());
    if (holder != std::optional<uid_t>(getuid())) {
        // Someone else's process squats on our name. Our command line must not
        // go there, and it must not keep the user's player from starting.
        if (holder)
            qCWarning(lcSession, "the single-instance name is held by user id %u; starting without the guard",
                      unsigned(*holder));
        else
            qCWarning(lcSession,
                      "cannot tell who holds the single-instance name; starting without the guard");
        peer->abort();
        m_role = Role::Unguarded;
        return true;
    }
    m_peer = peer.release();
    m_role = Role::Secondary;
    return true;
}

bool SingleInstance::handOver(const QStringList &arguments) {
    if (m_role != Role::Secondary || !m_peer)
        return false;
    if (arguments.isEmpty()) {
        m_peer->abort();
        return true;
    }
    const QByteArray bytes = EncodeHandOver({QDir::currentPath(), arguments});
    if (bytes.isEmpty()) {
        qCWarning(lcSession, "the command line is longer than %u bytes; not handed to the running Vireon",
                  unsigned(kMaxHandOverBytes));
        m_peer->abort();
        return false;
    }
    m_peer->write(bytes);
    while (m_peer->bytesToWrite() > 0)
        if (!m_peer->waitForBytesWritten(kConnectTimeoutMs))
            break;
    const bool sent = m_peer->bytesToWrite() == 0;
    if (!sent)
        qCWarning(lcSession, "could not hand the command line to the running Vireon: %s",
                  qUtf8Printable(m_peer->errorString()));
    m_peer->disconnectFromServer();
    return sent;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!IsOwnUser(socket->socketDescriptor()) || m_openConnections >= kMaxOpenConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_openConnections;
        auto decoder = std::make_shared<HandOverDecoder>();
        const auto take = [this, socket, decoder] {
            if (decoder->status() != HandOverDecoder::Status::NeedMore || socket->bytesAvailable() <= 0)
                return;
            const HandOverDecoder::Status status = decoder->feed(socket->readAll());
            if (status == HandOverDecoder::Status::NeedMore)
                return;
            const HandOver &message = decoder->message();
            if (status == HandOverDecoder::Status::Done)
                received(message.arguments, message.workingDirectory);
            socket->abort();
        };
        connect(socket, &QLocalSocket::readyRead, socket, take);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, take] {
            take(); // what a quick peer wrote just before it closed
            --m_openConnections;
            socket->deleteLater();
        });
        QTimer::singleShot(kReadTimeoutMs, socket, &QLocalSocket::abort);
        QTimer::singleShot(0, socket, take); // bytes that came before the connection was taken up
    }
}

// The running program reads a handed-over command line as its own, in the
// sender's folder; what it cannot use the sender has already told its user.
void SingleInstance::received(const QStringList &arguments, const QString &workingDirectory) {
    const StartupOptions options = ParseCommandLine(arguments);
    if (!options.error.isEmpty() || options.action != StartupOptions::Action::Run ||
        !QDir::isAbsolutePath(workingDirectory)) {
        qCWarning(lcSession, "a command line handed over by a second start was not understood");
        return;
    }
    OpenRequest request = ResolveOpenRequest(options, workingDirectory);
    for (const QString &problem : std::as_const(request.problems))
        qCInfo(lcSession).noquote() << "handed over, left out:" << problem;
    if (!request.items.isEmpty())
        emit openRequested(request);
}

} // namespace vireon
