// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session/Settings.h"

#include "core/Logging.h"

#include "core/CodePage.h"
#include "core/UiLanguage.h"

#include <QFileInfo>
#include <QIODevice>
#include <QSettings>

namespace vireon {

namespace {

// A hand-written settings file is small; anything beyond this is not one.
constexpr qint64 kMaxConfigBytes = 1 << 20;

// Removes one enclosing pair and leaves any quotes inside. The size test matters for a lone quote,
// which both starts and ends the text but is no pair.
QString Unquoted(const QString &value) {
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

// The reader QSettings calls for the format registered below. Keys are stored as "group/key" to
// match SettingsKey, and a repeated key takes its last value. Lines it cannot use are skipped
// without failing the read, and text beyond the size limit is not looked at.
bool ReadConfig(QIODevice &device, QSettings::SettingsMap &map) {
    QByteArray bytes = device.read(kMaxConfigBytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) // editors that mark UTF-8
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    QString group;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Also drops the "\r" that a file with Windows line ends leaves on each line.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A group holds until the next header; "[ ui ]" is read as "ui", and "[]" goes back to
            // keys without a group.
            group = line.mid(1, line.size() - 2).trimmed().toString();
            continue;
        }
        // Only the first "=" divides the line: "folder=a=b" gives the key "folder" and the value
        // "a=b".
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        // Blanks are trimmed before the quotes go, so quoting a value keeps the blanks inside it.
        const QString value = Unquoted(line.mid(eq + 1).trimmed().toString());
        map.insert(group.isEmpty() ? key : group + u'/' + key, value);
    }
    return true;
}

// Fails whatever it is given, so QSettings cannot write a file in this format.
bool RefuseWrite(QIODevice &, const QSettings::SettingsMap &) { return false; }

QSettings::Format ConfigFormat() {
    // Static, so the format is registered once, on first use, however often settings are read.
    // Keys are case-sensitive: "UI/notify" is not "ui/notify".
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), ReadConfig, RefuseWrite, Qt::CaseSensitive);
    return format;
}

} // namespace

Settings ReadSettings(const QString &configPath) {
    Settings out;
    const QFileInfo info(configPath);
    if (!info.exists())
        return out;
    if (!info.isFile() || !info.isReadable()) {
        qCWarning(lcSession, "cannot read the settings file %s; using the defaults",
                  qUtf8Printable(configPath));
        return out;
    }

    const QSettings ini(configPath, ConfigFormat());
    const auto text = [&ini](const char *key) { return ini.value(QLatin1StringView(key)).toString(); };
    out.libraryHost = text(SettingsKey::LibraryHost);
    out.lyricsHost = text(SettingsKey::LyricsHost);
    out.homePage = text(SettingsKey::HomePage);
    out.skinFolder = text(SettingsKey::SkinFolder);
    // contains() tells a missing key, which keeps the default address, from an empty value, which
    // replaces it and turns the lookup off.
    if (ini.contains(QLatin1StringView(SettingsKey::Lrclib)))
        out.lrclib = text(SettingsKey::Lrclib).trimmed();
    // A missing key leaves the optional unset, which means something other than an empty text.
    if (ini.contains(QLatin1StringView(SettingsKey::LibraryRadio)))
        out.libraryRadio = text(SettingsKey::LibraryRadio);
    const QString notify = text(SettingsKey::Notify).toLower();
    // Anything but these four words, a missing key included, leaves notifications on.
    out.notify = !(notify == u"0" || notify == u"false" || notify == u"no" || notify == u"off");
    out.language = text(SettingsKey::Language).trimmed();
    if (!out.language.isEmpty() && !SettingUiLanguage(out.language)) {
        qCWarning(lcSession, "unknown language \"%s\" in %s; using the locale's",
                  qUtf8Printable(out.language), qUtf8Printable(configPath));
        out.language.clear();
    }
    // Exactly "1" is needed; "true" or "yes" leaves resuming off.
    out.resumePosition = text(SettingsKey::ResumePosition) == u"1";
    out.soundDevice = text(SettingsKey::SoundDevice);

    const QString replayGain = text(SettingsKey::ReplayGain).toLower();
    // The lower-case form is what gets stored, so "Album" in the file becomes "album".
    if (replayGain == u"track" || replayGain == u"album" || replayGain == u"off")
        out.replayGain = replayGain;
    else if (!replayGain.isEmpty())
        qCWarning(lcSession, "unknown ReplayGain mode \"%s\" in %s; using off", qUtf8Printable(replayGain),
                  qUtf8Printable(configPath));

    const QByteArray codePage = text(SettingsKey::CodePage).toLatin1();
    // A missing key and an empty value both pass without a warning.
    if (!codePage.isEmpty()) {
        if (CodePage(codePage).isValid())
            out.codePage = codePage;
        else
            qCWarning(lcSession, "unknown code page \"%s\" in %s; using the locale's", codePage.constData(),
                      qUtf8Printable(configPath));
    }
    return out;
}

} // namespace vireon
