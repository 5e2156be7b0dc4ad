// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session/ProgramHome.h"

#include "core/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace vireon {

namespace {

// The XDG base directory rules: an unset, empty or relative variable is
// ignored and the default under the user's home is used.
QString XdgBaseDir(const char *variable, const QString &defaultUnderHome) {
    const QString value = qEnvironmentVariable(variable);
    // A value of "/tmp/c/" gives "/tmp/c", while "cache" is relative and falls through to the
    // default.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + u'/' + defaultUnderHome;
}

} // namespace

QString ResolveProgramHome(const StartupOptions &options) {
    QString home = options.home;
    if (home.isEmpty())
        home = qEnvironmentVariable("VIREON_HOME");
    if (home.isEmpty())
        home = XdgBaseDir("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/vireon");
    // Unlike the XDG variables, --home and VIREON_HOME may be relative: they count from the
    // process's current folder.
    home = QDir::cleanPath(QDir::current().absoluteFilePath(home));

    // mkpath() also succeeds when the folder is already there, so only a real failure gets the
    // warning.
    if (!QDir().mkpath(home)) {
        qCWarning(lcSession, "cannot create the program home %s", qUtf8Printable(home));
        return home;
    }
    // Must come after mkpath(): canonicalFilePath() is empty for a path that does not exist.
    // SingleInstance hashes the text of the path it is given, so two spellings would give two
    // names.
    const QString canonical = QFileInfo(home).canonicalFilePath();
    return canonical.isEmpty() ? home : canonical;
}

QString ResolveConfigPath(const StartupOptions &options) {
    if (!options.config.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(options.config));
    return XdgBaseDir("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/vireon/vireon.conf");
}

QString ResolveCacheFolder() {
    return XdgBaseDir("XDG_CACHE_HOME", QStringLiteral(".cache")) + QStringLiteral("/vireon");
}

QString ResolveStatePath() {
    return XdgBaseDir("XDG_STATE_HOME", QStringLiteral(".local/state")) + QStringLiteral("/vireon/state");
}

} // namespace vireon
