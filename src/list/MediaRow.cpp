// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/MediaRow.h"

#include "core/ClockText.h"
#include "list/LocalFileName.h"
#include "list/PathNames.h"
#include "mediainfo/MediaInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

namespace vireon {

QString MediaFileFilterText() { return QCoreApplication::translate("vireon::MediaRow", MediaFileFilter); }

QString MediaTitleOf(const QString &pathOrAddress) {
    QString name;
    if (HasScheme(pathOrAddress)) {
        name = QUrl(pathOrAddress).fileName(QUrl::FullyDecoded);
        if (name.isEmpty())
            return pathOrAddress;
    } else {
        name = pathOrAddress.sliced(pathOrAddress.lastIndexOf(u'/') + 1);
    }
    // A leading dot is a hidden file's name, not an extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

ListRow MediaFileRow(const QString &path, const CodePage &codePage, bool *tagsRead) {
    TrackInfo info;
    info.Path = path;
    ListRow row;
    FileStatus status;
    // An address is not read: the player reads it when it plays.
    bool read = !HasScheme(path) && ReadMediaInfo(info, codePage, &status);
    if (!read && !HasScheme(path) && status.access == FileAccess::Missing) {
        // A name in the code page (see LocalFileName.h) is found by its bytes.
        const QByteArray local = LocalFileName(path, codePage);
        if (local != QFile::encodeName(path))
            read = ReadMediaInfo(info, local.constData(), codePage, &status);
    }
    if (read) {
        row.title = info.Title;
        row.artist = info.Artist;
    }
    row.title.remove(u'"');
    row.artist.remove(u'"');
    if (row.title.trimmed().isEmpty())
        row.title = MediaTitleOf(path).remove(u'"');
    row.time = ClockText(info.Seconds);
    row.path = path;
    if (tagsRead)
        *tagsRead = read;
    return row;
}

} // namespace vireon
