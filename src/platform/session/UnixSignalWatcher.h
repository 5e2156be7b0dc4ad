// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

namespace vireon {

// Turns SIGTERM, SIGINT and SIGHUP (how Linux closes a program: kill, Ctrl+C,
// the end of a session or terminal) into a Qt signal on the thread that made
// the watcher, so the normal shutdown can run. The handler only writes the
// signal number into a pipe; everything else happens in the event loop.
// A signal that was ignored when the watcher was made is left ignored.
// One watcher at a time; its destruction puts the previous handlers back.
class UnixSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit UnixSignalWatcher(QObject *parent = nullptr);
    ~UnixSignalWatcher() override;

    // False when the pipe or a handler could not be set up (reported), or
    // another watcher is active.
    bool isActive() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void quitRequested(int signo);

private:
    void drain();

    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
    int m_readFd = -1;
    int m_writeFd = -1;
    std::array<struct sigaction, kSignals.size()> m_previous{};
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace vireon
