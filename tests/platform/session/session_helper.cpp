// Plays the other process in the single-instance tests.
//   primary HOME [--as-uid N]       hold the name, print what arrives, run until killed
//   start HOME [--as-uid N] ARGS... a second start: hand ARGS over and end
//   send-raw NAME [--as-uid N] ARGS... write a well-formed hand-over to NAME
// --as-uid drops to that user (and group) after the name is made, so the
// name still belongs to the user who ran the test.
#include "platform/session/HandOverMessage.h"
#include "platform/session/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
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
        return 0;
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
        const bool sent = instance.handOver(args);
        Say(QStringLiteral("secondary"));
        return sent ? 0 : 4;
    }
    if (mode == u"primary") {
        Say(QString::fromLatin1(RoleName(instance.role())));
        if (!goOn)
            return 2;
        QObject::connect(&instance, &SingleInstance::commandLineReceived,
                         [](const QStringList &received, const QString &) {
                             Say(QStringLiteral("got:") + received.join(u'|'));
                         });
        Say(QStringLiteral("ready"));
        return app.exec();
    }
    return 64;
}
