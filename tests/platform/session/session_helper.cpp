// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the other process in the session tests.
//   primary HOME [--as-uid N]       hold the name, print what arrives, run until killed
//   start HOME [--as-uid N] ARGS... a second start with the command line ARGS:
//                                   tell what it cannot open, hand the rest over and end
//   send-raw NAME [--as-uid N] ARGS... write a well-formed hand-over to NAME,
//                                   print the answer if one comes
//   squat HOME                      hold HOME's name as a program that is not
//                                   Vireon: read what comes, never answer
//   cli - ARGS...                   the program's first steps: parse ARGS, print
//                                   help, version or the error and end as the
//                                   program would, else print what it would open
// --as-uid drops to that user (and group) after the name is made, so the
// name still belongs to the user who ran the test.
#include "platform/session/CommandLineHelp.h"
#include "platform/session/HandOverMessage.h"
#include "platform/session/OpenRequest.h"
#include "platform/session/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <cstdio>
#include <grp.h>
#include <unistd.h>

using namespace vireon;

namespace {

void Say(const QString &line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

bool DropTo(int uid) {
    return uid < 0 || (setgroups(0, nullptr) == 0 && setgid(gid_t(uid)) == 0 && setuid(uid_t(uid)) == 0);
}

const char *RoleName(SingleInstance::Role role) {
    switch (role) {
    case SingleInstance::Role::Primary:
        return "primary";
    case SingleInstance::Role::Secondary:
        return "secondary";
    case SingleInstance::Role::Unguarded:
        return "unguarded";
    case SingleInstance::Role::Undecided:
        break;
    }
    return "undecided";
}

QString Describe(const OpenRequest &request) {
    static const char *const kinds[] = {"file", "folder", "list", "address"};
    QStringList items;
    for (const OpenItem &item : request.items)
        items << QString::fromLatin1(kinds[int(item.kind)]) + u':' + item.location;
    return (request.enqueue ? QStringLiteral("enqueue ") : QStringLiteral("play ")) + items.join(u'|');
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int uid = -1;
    if (const qsizetype at = args.indexOf(QStringLiteral("--as-uid")); at >= 0 && at + 1 < args.size()) {
        uid = args.at(at + 1).toInt();
        args.remove(at, 2);
    }
    if (args.size() < 2)
        return 64;
    const QString mode = args.takeFirst();
    const QString target = args.takeFirst();

    if (mode == u"cli") {
        const StartupOptions options = ParseCommandLine(args);
        if (const std::optional<int> status = ExitStatusBeforeStart(options))
            return *status;
        Say(Describe(ResolveOpenRequest(options, QDir::currentPath())));
        return 0;
    }
    if (mode == u"send-raw") {
        if (!DropTo(uid))
            return 65;
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(target);
        if (!socket.waitForConnected(5000))
            return 66;
        socket.write(EncodeHandOver({QDir::currentPath(), args}));
        socket.waitForBytesWritten(5000);
        Say(QStringLiteral("sent"));
        // The running program's one-byte answer, if it gives one.
        if (socket.waitForReadyRead(2000))
            Say(QStringLiteral("answer:") + QString::fromLatin1(socket.read(1)));
        return 0;
    }

    if (mode == u"squat") {
        QLocalServer squatter;
        squatter.setSocketOptions(QLocalServer::AbstractNamespaceOption);
        if (!squatter.listen(SingleInstance(target).serverName()))
            return 66;
        QObject::connect(&squatter, &QLocalServer::newConnection, [&squatter] {
            while (QLocalSocket *peer = squatter.nextPendingConnection())
                QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer] { peer->readAll(); });
        });
        Say(QStringLiteral("ready"));
        return app.exec();
    }

    SingleInstance instance(target);
    if (!DropTo(uid))
        return 65;
    const bool goOn = instance.tryBecomePrimary();
    if (mode == u"start") {
        if (goOn) {
            Say(QString::fromLatin1(RoleName(instance.role())));
            return 3;
        }
        const StartupOptions options = ParseCommandLine(args);
        const OpenRequest request = ResolveOpenRequest(options, QDir::currentPath());
        for (const QString &problem : request.problems)
            std::fprintf(stderr, "vireon: %s\n", qUtf8Printable(problem));
        const bool sent = instance.handOver(options.rest);
        Say(QStringLiteral("secondary"));
        return sent ? (request.problems.isEmpty() ? 0 : 1) : 4;
    }
    if (mode == u"primary") {
        Say(QString::fromLatin1(RoleName(instance.role())));
        if (!goOn)
            return 2;
        QObject::connect(&instance, &SingleInstance::openRequested,
                         [](const OpenRequest &request) { Say(QStringLiteral("got:") + Describe(request)); });
        Say(QStringLiteral("ready"));
        return app.exec();
    }
    return 64;
}
