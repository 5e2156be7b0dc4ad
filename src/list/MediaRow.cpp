#include "list/MediaRow.h"

#include "list/LocalFileName.h"
#include "list/PathNames.h"
#include "mediainfo/MediaInfo.h"

#include <QFile>

namespace vireon {

ListRow MediaFileRow(const QString &path, const CodePage &codePage, bool *tagsRead) {
    TrackInfo info;
    info.Path = path;
    ListRow row;
    FileStatus status;
    bool read = ReadMediaInfo(info, codePage, &status);
    if (!read && status.access == FileAccess::Missing) {
        // A name in the code page (see LocalFileName.h) is found by its bytes.
        const QByteArray local = LocalFileName(path, codePage);
        if (local != QFile::encodeName(path))
            read = ReadMediaInfo(info, local.constData(), codePage, &status);
    }
    if (read) {
        row.title = info.Title;
        row.artist = info.Artist;
    } else {
        row.title = FileNameOf(path);
    }
    row.title.remove(u'"');
    row.artist.remove(u'"');
    row.time = QStringLiteral("00:00");
    row.path = path;
    if (tagsRead)
        *tagsRead = read;
    return row;
}

} // namespace vireon
