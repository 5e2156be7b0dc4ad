// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session/UnixSignalWatcher.h"

#include "core/Logging.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vireon {

namespace {

// A signal handler can reach nothing but globals; this one is the write end
// of the active watcher's pipe, -1 when none is active.
std::atomic<int> g_signalPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free atomic");

extern "C" void WriteSignalToPipe(int signo) {
    const int savedErrno = errno;
    const int fd = g_signalPipe.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signo);
        // A full pipe already holds a request; dropping this one loses nothing.
        [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

UnixSignalWatcher::UnixSignalWatcher(QObject *parent) : QObject(parent) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcSession, "cannot watch for termination signals: %s", std::strerror(errno));
        return;
    }
    int expected = -1;
    if (!g_signalPipe.compare_exchange_strong(expected, fds[1])) {
        qCWarning(lcSession, "a termination signal watcher is already active");
        close(fds[0]);
        close(fds[1]);
        return;
    }
    m_readFd = fds[0];
    m_writeFd = fds[1];

    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // A signal ignored when we started (nohup, a shell's trap '') stays
        // ignored: whoever started us asked for that.
        if (sigaction(kSignals[i], nullptr, &m_previous[i]) != 0 || m_previous[i].sa_handler == SIG_IGN)
            continue;
        if (sigaction(kSignals[i], &action, nullptr) != 0)
            qCWarning(lcSession, "cannot watch signal %d: %s", kSignals[i], std::strerror(errno));
    }

    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnixSignalWatcher::drain);
}

UnixSignalWatcher::~UnixSignalWatcher() {
    if (m_writeFd < 0)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &m_previous[i], nullptr);
    g_signalPipe.store(-1);
    delete m_notifier;
    close(m_readFd);
    close(m_writeFd);
}

void UnixSignalWatcher::drain() {
    unsigned char bytes[16];
    ssize_t n;
    while ((n = read(m_readFd, bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            Q_EMIT quitRequested(bytes[i]);
}

} // namespace vireon
