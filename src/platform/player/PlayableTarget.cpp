// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/PlayableTarget.h"

#include "core/UrlScheme.h"
#include "list/LocalFileName.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace vireon {

namespace {

// Sorts an address into a network one, passed on as UTF-8 without a check that it exists, or a
// local one, which must pass stat as a regular file. Each refusal leaves target empty, the sign
// callers test for, and puts the reason in error.
PlayableTarget Refused(const QString &why) { return {{}, why}; }

PlayableTarget LocalFile(const QString &path) {
    if (path.isEmpty())
        return Refused(QStringLiteral("no file named"));
    // An absolute path keeps a bare "-" from reaching the backend as its special name: with /music
    // as the current folder it becomes /music/-, an ordinary file name.
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
    // A name in the legacy code page is played by its bytes (list/LocalFileName.h).
    const QByteArray local = LocalFileName(absolute, CodePage());
    struct stat info {};
    // stat, not lstat: a link to a song plays. It never opens the file, so a
    // FIFO or a device cannot block here.
    if (::stat(local.constData(), &info) != 0)
        return Refused(QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISDIR(info.st_mode))
        return Refused(QStringLiteral("a folder, not a media file"));
    if (!S_ISREG(info.st_mode))
        return Refused(QStringLiteral("not a regular file"));
    return {local, {}};
}

} // namespace

bool IsNetworkScheme(const QString &scheme) {
    static const QStringList allowed{
        QStringLiteral("http"),  QStringLiteral("https"), QStringLiteral("mms"),   QStringLiteral("mmsh"),
        QStringLiteral("mmst"),  QStringLiteral("rtsp"),  QStringLiteral("rtsps"), QStringLiteral("rtmp"),
        QStringLiteral("rtmps"), QStringLiteral("ftp")};
    return allowed.contains(scheme.toLower());
}

PlayableTarget PlayableTargetOf(const QString &url) {
    if (const QStringView scheme = UrlSchemeOf(url); !scheme.isEmpty()) {
        const QString name = scheme.toString();
        if (IsNetworkScheme(name))
            return {url.toUtf8(), {}};
        if (name.compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
            return Refused(QStringLiteral("the scheme %1:// is not played").arg(name));
        const QUrl parsed(url);
        const QString host = parsed.host();
        if (!parsed.isValid() ||
            !(host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0))
            return Refused(QStringLiteral("not a file on this machine"));
        return LocalFile(parsed.path());
    }
    // Trimming serves this test only: a name with spaces at its ends goes on unchanged, as such
    // files can exist.
    if (url.trimmed().isEmpty())
        return Refused(QStringLiteral("no file named"));
    return LocalFile(url);
}

} // namespace vireon
