#pragma once

#include <QString>

namespace vireon {

class CodePage;
class MediaPlayer;

// The album of the track the player has open. Local MP3 and ASF files take
// it from our own tag readers, as the row's title and artist do: the player
// reads legacy ID3 texts as Latin-1, which would garble a GBK album.
QString AlbumOf(const QString &location, const MediaPlayer &player, const CodePage &codePage);

} // namespace vireon
