// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/session/OpenRequest.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

namespace vireon {

// One Vireon per user and program home. The guard is a Unix stream socket
// listening on an abstract-namespace name (the bytes after a leading NUL, as
// long as the name, no padding) made of the user id and a hash of the home:
// the kernel drops the name with the process, so a crash leaves nothing
// stale. Plain sockets rather than QtNetwork's, which the start would
// otherwise load for this alone.
// Abstract names carry no permissions, so both ends check the other's user
// id: the running program ignores other users, and a second start never
// hands its command line to a name that another user holds.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Undecided,
        Primary,   // this process holds the name and receives hand-overs
        Secondary, // a Vireon of this user runs on this home: hand over and end
        Unguarded, // the name could not be held or checked (reported): run without the guard
    };

    // programHome as ResolveProgramHome gives it (canonical).
    explicit SingleInstance(const QString &programHome, QObject *parent = nullptr);
    ~SingleInstance() override;

    QString serverName() const { return m_name; }
    Role role() const { return m_role; }

    // True when this process should go on starting (Primary or Unguarded),
    // false when it is the Secondary. Decided once; later calls repeat it.
    bool tryBecomePrimary();

    // Secondary only: sends the arguments (StartupOptions::rest, possibly
    // none), with the current folder, to the running program and waits a
    // bounded time for its answer. True only when the running program took
    // them; false (reported, naming the holder's pid) when the command line
    // passes the size cap, the peer has gone, refused it or never answered
    // (a process that holds the name without being Vireon).
    bool handOver(const QStringList &arguments);

Q_SIGNALS:
    // Primary: a second start of this user handed over files, folders or
    // addresses, resolved against the folder it was started in (so every
    // path is absolute). Never emitted with no items.
    void openRequested(const vireon::OpenRequest &request);
    // Primary: a second start of this user named nothing to open; whoever
    // started it wants the running player in front. Emitted before the
    // second start hears that its command line was taken.
    void raiseRequested();

private:
    void acceptConnections();
    // False when the command line was not understood (the sender is told).
    bool received(const QStringList &arguments, const QString &workingDirectory);
    bool identifyHolder();
    void closePeer();

    QString m_name;
    Role m_role = Role::Undecided;
    int m_listener = -1;                 // Primary: the listening socket
    QSocketNotifier *m_accept = nullptr; // on m_listener
    int m_peer = -1;                     // Secondary: connected to the holder
    int m_openConnections = 0;
};

} // namespace vireon
