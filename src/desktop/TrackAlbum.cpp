/*
 * Picks where an album name comes from: the tag readers for local MP3 and ASF files, the player
 * otherwise. A failed tag read gives an empty album.
 */
#include "desktop/TrackAlbum.h"

#include "list/PathNames.h"
#include "mediainfo/MediaInfo.h"
#include "platform/MediaPlayer.h"

using namespace Qt::StringLiterals;

namespace vireon {

QString AlbumOf(const QString &location, const MediaPlayer &player, const CodePage &codePage) {
    if (!HasScheme(location) && (IsMediaFile(location) & (MediaMp3 | MediaAsf))) {
        TrackInfo info;
        info.Path = location;
        return ReadMediaInfo(info, codePage) ? info.Album : QString();
    }
    return player.getItemInfo(u"album"_s);
}

} // namespace vireon
