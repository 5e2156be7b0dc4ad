#include "list/MediaRow.h"

#include "mediainfo/MediaInfo.h"
#include "list/PathNames.h"

namespace vireon {

ListRow MediaFileRow(const QString &path, const CodePage &codePage, bool *tagsRead) {
    TrackInfo info;
    info.Path = path;
    ListRow row;
    const bool read = ReadMediaInfo(info, codePage);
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
