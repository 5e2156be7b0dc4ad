// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session/SingleInstance.h"

#include "core/Logging.h"
#include "platform/session/HandOverMessage.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace vireon {

namespace {

// A second start writes its message at once; a peer that holds a connection
// open without finishing it is dropped.
constexpr int kReadTimeoutMs = 5000;
constexpr int kConnectTimeoutMs = 2000;
// How long a second start waits for the running program to say it took the
// command line. A running Vireon answers within milliseconds, but one that is
// itself still starting answers only once its event loop runs (measured: 60 to
// 80 ms with 32,767 rows; under 0.4 s for the last of twenty starts at once on
// two cores), and longer on a machine that swaps or a home on a slow disk: a
// Vireon holder is given that. A holder running another program is none that
// may still be starting (a squatter, which never answers): it is given only
// what a loaded machine may take to schedule a process that does answer, so
// the user hears of it at once.
constexpr int kAcknowledgeFromVireonMs = 10000;
constexpr int kAcknowledgeFromOtherMs = 3000;
// Connections read at once. More wait in the listen backlog until one of these
// ends: none is closed unread.
constexpr int kMaxOpenConnections = 8;

// The one byte the running program answers a whole message with.
constexpr char kTaken = 'T';
constexpr char kRefused = 'R';

std::optional<ucred> PeerCredentials(int descriptor) {
    ucred cred{};
    socklen_t length = sizeof cred;
    if (descriptor < 0 || getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return std::nullopt;
    return cred;
}

std::optional<uid_t> PeerUid(int descriptor) {
    const std::optional<ucred> cred = PeerCredentials(descriptor);
    return cred ? std::optional<uid_t>(cred->uid) : std::nullopt;
}

// "pid 1234" of the process that holds the name, or "pid unknown".
QString HolderText(int descriptor) {
    const std::optional<ucred> cred = PeerCredentials(descriptor);
    return cred && cred->pid > 0 ? QStringLiteral("pid %1").arg(cred->pid) : QStringLiteral("pid unknown");
}

void Answer(int descriptor, char answer) {
    ssize_t n;
    do
        n = ::send(descriptor, &answer, 1, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
}

// The file name of the program a process runs ("vireon"), as the kernel
// tells it to a process of the same user; empty when it cannot be read. A
// program replaced by an upgrade while it ran keeps its name.
QString ProgramNameOf(pid_t pid) {
    char target[PATH_MAX];
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t n = ::readlink(link.constData(), target, sizeof target);
    if (n <= 0 || size_t(n) >= sizeof target)
        return {};
    QByteArray path(target, n);
    if (path.endsWith(" (deleted)"))
        path.chop(10);
    return QFileInfo(QFile::decodeName(path)).fileName();
}

// The program the holder of the connection runs; empty when unknown.
QString HolderProgramName(int descriptor) {
    const std::optional<ucred> cred = PeerCredentials(descriptor);
    return cred && cred->pid > 0 ? ProgramNameOf(cred->pid) : QString();
}

// The running program's answer, waited for up to timeoutMs; 0 when none came
// (the peer closed, or the time ran out).
char AwaitAnswer(int descriptor, int timeoutMs) {
    pollfd wait{descriptor, POLLIN, 0};
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const int ready = ::poll(&wait, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return 0;
        char answer = 0;
        ssize_t n;
        do
            n = ::recv(descriptor, &answer, 1, 0);
        while (n < 0 && errno == EINTR);
        return n == 1 ? answer : 0;
    }
    return 0;
}

// The abstract address of name: a NUL, then the name's bytes, and a length
// that ends with them.
struct Address {
    sockaddr_un un{};
    socklen_t length = 0;
};

std::optional<Address> AbstractAddress(const QString &name) {
    const QByteArray bytes = name.toUtf8();
    Address a;
    if (bytes.size() + 1 > qsizetype(sizeof a.un.sun_path))
        return std::nullopt;
    a.un.sun_family = AF_UNIX;
    std::memcpy(a.un.sun_path + 1, bytes.constData(), size_t(bytes.size()));
    a.length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
    return a;
}

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// One handed-over command line being read; closes its socket when it goes.
class Connection : public QObject {
public:
    Connection(int fd, QObject *parent)
        : QObject(parent), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this) {}
    ~Connection() override {
        m_notifier.setEnabled(false);
        ::close(m_fd);
    }

    int fd() const { return m_fd; }
    QSocketNotifier &notifier() { return m_notifier; }
    HandOverDecoder decoder;

private:
    int m_fd;
    QSocketNotifier m_notifier;
};

} // namespace

SingleInstance::SingleInstance(const QString &programHome, QObject *parent) : QObject(parent) {
    const QByteArray hash = QCryptographicHash::hash(programHome.toUtf8(), QCryptographicHash::Sha256);
    m_name = QStringLiteral("vireon-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash.toHex().left(32)));
}

SingleInstance::~SingleInstance() {
    delete m_accept;
    if (m_listener >= 0)
        ::close(m_listener);
    closePeer();
}

void SingleInstance::closePeer() {
    if (m_peer >= 0)
        ::close(m_peer);
    m_peer = -1;
}

bool SingleInstance::tryBecomePrimary() {
    if (m_role != Role::Undecided)
        return m_role != Role::Secondary;

    const std::optional<Address> address = AbstractAddress(m_name);
    // Two rounds: a holder that ends between our listen and our connect
    // leaves the name free for the second listen.
    for (int round = 0; address && round < 2; ++round) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        int error = errno;
        if (fd >= 0) {
            if (::bind(fd, reinterpret_cast<const sockaddr *>(&address->un), address->length) == 0 &&
                ::listen(fd, SOMAXCONN) == 0) {
                m_listener = fd;
                m_accept = new QSocketNotifier(fd, QSocketNotifier::Read, this);
                connect(m_accept, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
                m_role = Role::Primary;
                return true;
            }
            error = errno;
            ::close(fd);
        }
        if (error != EADDRINUSE) {
            qCWarning(lcSession, "single-instance guard unavailable (%s); starting without it",
                      qUtf8Printable(ErrorText(error)));
            m_role = Role::Unguarded;
            return true;
        }
        if (identifyHolder())
            return m_role != Role::Secondary;
    }
    if (!address)
        qCWarning(lcSession, "the single-instance name %s is too long; starting without the guard",
                  qUtf8Printable(m_name));
    else
        qCWarning(lcSession,
                  "the single-instance name %s is in use but nobody answers; starting without the guard",
                  qUtf8Printable(m_name));
    m_role = Role::Unguarded;
    return true;
}

// The name is taken: connect and look at who holds it. False when nobody
// answered (the holder may just have ended).
bool SingleInstance::identifyHolder() {
    const std::optional<Address> address = AbstractAddress(m_name);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!address || fd < 0)
        return false;
    // Bounds the connect (a full backlog) and the later write alike.
    const timeval timeout{kConnectTimeoutMs / 1000, (kConnectTimeoutMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int result;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address->un), address->length);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd);
        return false;
    }

    const std::optional<uid_t> holder = PeerUid(fd);
    if (holder != std::optional<uid_t>(getuid())) {
        // Someone else's process squats on our name. Our command line must not
        // go there, and it must not keep the user's player from starting.
        if (holder)
            qCWarning(lcSession, "the single-instance name is held by user id %u; starting without the guard",
                      unsigned(*holder));
        else
            qCWarning(lcSession,
                      "cannot tell who holds the single-instance name; starting without the guard");
        ::close(fd);
        m_role = Role::Unguarded;
        return true;
    }
    m_peer = fd;
    m_role = Role::Secondary;
    return true;
}

bool SingleInstance::handOver(const QStringList &arguments) {
    if (m_role != Role::Secondary || m_peer < 0)
        return false;
    // Even an empty command line is sent: only the answer shows that a
    // Vireon, and not some other program, holds the name.
    const QByteArray bytes = EncodeHandOver({QDir::currentPath(), arguments});
    if (bytes.isEmpty()) {
        qCWarning(lcSession, "the command line is longer than %u bytes; not handed to the running Vireon",
                  unsigned(kMaxHandOverBytes));
        closePeer();
        return false;
    }
    qsizetype written = 0;
    int error = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::send(m_peer, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (n > 0) {
            written += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            error = n < 0 ? errno : EPIPE;
            break;
        }
    }
    if (written != bytes.size()) {
        qCWarning(lcSession, "could not hand the command line to the running Vireon (%s): %s",
                  qUtf8Printable(HolderText(m_peer)), qUtf8Printable(ErrorText(error)));
        closePeer();
        return false;
    }
    const QString holder = HolderProgramName(m_peer), own = ProgramNameOf(getpid());
    const bool vireon = !own.isEmpty() && holder == own;
    const int timeoutMs = vireon ? kAcknowledgeFromVireonMs : kAcknowledgeFromOtherMs;
    const char answer = AwaitAnswer(m_peer, timeoutMs);
    if (answer != kTaken) {
        if (answer == kRefused)
            qCWarning(lcSession, "the running Vireon (%s) did not understand the command line",
                      qUtf8Printable(HolderText(m_peer)));
        else if (vireon)
            qCWarning(lcSession,
                      "the running Vireon (%s) did not take the command line within %d s; it may be "
                      "hung. Nothing was opened",
                      qUtf8Printable(HolderText(m_peer)), timeoutMs / 1000);
        else
            qCWarning(lcSession,
                      "the process holding this program home's instance name (%s, running %s) did not "
                      "take the command line within %d s; it may not be Vireon. Nothing was opened",
                      qUtf8Printable(HolderText(m_peer)),
                      qUtf8Printable(holder.isEmpty() ? QStringLiteral("an unknown program") : holder),
                      timeoutMs / 1000);
        closePeer();
        return false;
    }
    closePeer();
    return true;
}

void SingleInstance::acceptConnections() {
    while (m_openConnections < kMaxOpenConnections) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: nothing more waits; anything else comes back on the next wake
        }
        if (PeerUid(fd) != std::optional<uid_t>(getuid())) {
            ::close(fd); // another user's start: its sender sees no answer
            continue;
        }
        ++m_openConnections;
        auto *connection = new Connection(fd, this);
        // Ends the connection once: the message is whole, invalid, the peer
        // closed, or it took too long. A place is free again for the backlog.
        const auto finish = [this, connection] {
            if (!connection->notifier().isEnabled())
                return;
            connection->notifier().setEnabled(false);
            --m_openConnections;
            connection->deleteLater();
            m_accept->setEnabled(true);
        };
        const auto take = [this, connection, finish] {
            char buffer[16384];
            for (;;) {
                const ssize_t n = ::read(connection->fd(), buffer, sizeof buffer);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                    return; // the rest comes later
                if (n <= 0) {
                    finish(); // the peer closed, or the socket failed
                    return;
                }
                const HandOverDecoder::Status status = connection->decoder.feed(QByteArray(buffer, n));
                if (status == HandOverDecoder::Status::NeedMore)
                    continue;
                bool taken = false;
                if (status == HandOverDecoder::Status::Done) {
                    const HandOver &message = connection->decoder.message();
                    taken = received(message.arguments, message.workingDirectory);
                }
                Answer(connection->fd(), taken ? kTaken : kRefused);
                finish();
                return;
            }
        };
        connect(&connection->notifier(), &QSocketNotifier::activated, connection, take);
        QTimer::singleShot(kReadTimeoutMs, connection, finish);
    }
    // Full: the rest stay queued in the kernel until a connection ends.
    m_accept->setEnabled(false);
}

// The running program reads a handed-over command line as its own, in the
// sender's folder; what it cannot use the sender has already told its user.
bool SingleInstance::received(const QStringList &arguments, const QString &workingDirectory) {
    const StartupOptions options = ParseCommandLine(arguments);
    if (!options.error.isEmpty() || options.action != StartupOptions::Action::Run ||
        !QDir::isAbsolutePath(workingDirectory)) {
        qCWarning(lcSession, "a command line handed over by a second start was not understood");
        return false;
    }
    OpenRequest request = ResolveOpenRequest(options, workingDirectory);
    for (const QString &problem : std::as_const(request.problems))
        qCInfo(lcSession).noquote() << "handed over, left out:" << problem;
    if (!request.items.isEmpty())
        Q_EMIT openRequested(request);
    if (options.operands.isEmpty())
        Q_EMIT raiseRequested();
    return true;
}

} // namespace vireon
