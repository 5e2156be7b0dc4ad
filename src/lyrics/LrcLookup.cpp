// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyrics/LrcLookup.h"

#include "mediainfo/MediaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace vireon {

// Works out which files may hold a track's lyrics, finds the first that exists, and reads it
// within a size limit. FindLyricsFile tries LyricCandidates in order through FindFileNoCase.
// LyricTarget and the candidates both build names with LyricFileName, so a file saved as ".lrc"
// for a title is among the candidates for that title.
QString SafeFileName(const QString &name) {
    QString out = name;
    for (QChar &c : out)
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    if (out.startsWith(u'.'))
        out[0] = u'_';
    return out;
}

QString LyricFileName(const QString &name, QStringView extension) {
    const QString safe = SafeFileName(name);
    // For ".lrc" the name may take 255 - 7 - 4 = 244 bytes.
    const qsizetype budget =
        kMaxFileNameBytes - kTemporarySuffixBytes - QFile::encodeName(extension.toString()).size();
    if (QFile::encodeName(safe).size() <= budget)
        return safe + extension.toString();
    qsizetype bytes = 0;
    qsizetype keep = 0;
    while (keep < safe.size()) {
        // A surrogate pair is measured and kept as one. With UTF-8 names, 81 characters of three
        // bytes fill 243 of 244 bytes and the 82nd is left out.
        const qsizetype step = safe[keep].isHighSurrogate() && keep + 1 < safe.size() ? 2 : 1;
        const qsizetype size = QFile::encodeName(safe.mid(keep, step)).size();
        if (bytes + size > budget)
            break;
        bytes += size;
        keep += step;
    }
    return safe.left(keep) + extension.toString();
}

QString LrcFolder(const QString &programHome) {
    return QDir(programHome).filePath(QStringLiteral("Lrc")) + u'/';
}

QString LyricTarget(const QString &programHome, const QString &songName, QStringView extension) {
    return LrcFolder(programHome) + LyricFileName(songName.trimmed(), extension);
}

QStringList LyricCandidates(const LyricsQuery &query) {
    QStringList out;
    // The folder is joined as it stands, so it must end with "/". A blank name is skipped, or it
    // would ask for a file called just ".lrc".
    const auto add = [&out](const QString &folder, const QString &name) {
        if (name.trimmed().isEmpty())
            return;
        const QString path = folder + LyricFileName(name.trimmed(), u".lrc");
        if (!out.contains(path))
            out << path;
    };
    const QString song = query.songName.trimmed();
    const QString lrc = LrcFolder(query.programHome);
    if (!query.folder.isEmpty()) {
        add(query.folder, song);
        add(query.folder, QFileInfo(query.trackPath).completeBaseName());
        if (!query.artist.trimmed().isEmpty() && !song.isEmpty())
            add(query.folder, query.artist.trimmed() + QStringLiteral(" - ") + song);
    }
    add(lrc, song);
    add(lrc, query.mediaName);
    return out;
}

QString FindFileNoCase(const QString &path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || name.startsWith(u'.'))
        return QString();
    if (info.isFile())
        return path;
    // The listing takes in pipes and broken links too, so a matching name is tested again with
    // isFile. The path returned has the spelling found on disk.
    const QDir dir = info.dir();
    // Only a miss lists the folder, and only its files.
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && !entry.startsWith(u'.') &&
            QFileInfo(dir.filePath(entry)).isFile())
            return dir.filePath(entry);
    return QString();
}

QString FindLyricsFile(const LyricsQuery &query) {
    for (const QString &candidate : LyricCandidates(query))
        if (const QString found = FindFileNoCase(candidate); !found.isEmpty())
            return found;
    return QString();
}

bool ReadCappedFile(const QString &path, qsizetype maxBytes, QByteArray &bytes) {
    // One open, checked to be a regular file, as the tag readers open theirs;
    // the size probe left the descriptor at the end.
    MediaFile opened(path);
    opened.checkType();
    QFile file;
    // QFile only borrows the descriptor that opened holds, so DontCloseHandle keeps it from
    // closing it.
    if (!opened.isOpen() || opened.size() > maxBytes || ::lseek(opened.fd(), 0, SEEK_SET) != 0 ||
        !file.open(opened.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return false;
    // The one byte beyond the limit reveals a file that has grown since its size was taken. bytes
    // may hold data even when the result is false.
    bytes = file.read(maxBytes + 1);
    return bytes.size() <= maxBytes && file.error() == QFileDevice::NoError;
}

} // namespace vireon
