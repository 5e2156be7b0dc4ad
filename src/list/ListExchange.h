#pragma once

#include "core/CodePage.h"
#include "list/ListFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace vireon {

// The playlist as an M3U8 file for other players: "#EXTM3U", then per row an
// "#EXTINF:<seconds>,<artist> - <title>" line (seconds -1 while the length is
// not known; the title alone without an artist) and the path or address,
// UTF-8, LF line ends. Line breaks inside a text become spaces.
QByteArray EncodeM3u8(const QList<ListRow> &rows);

struct ImportedList {
    // path or address, title and artist where the list names them ("" else)
    QList<ListRow> entries;
    int skipped = 0; // lines that named nothing usable
};

// Reads an M3U, M3U8 or PLS list (told apart by its content: "[playlist]"
// starts a PLS). UTF-8 with or without a byte-order mark, else the code page.
// Relative paths are taken from the list's folder (listFolder, with its
// trailing "/"); "file://" addresses become paths. A local path that names
// no file, a line that is not an entry and an address of an unknown form are
// counted as skipped. At most maxEntries entries are read.
ImportedList DecodePlaylist(QByteArrayView bytes, const QString &listFolder, const CodePage &codePage,
                            qsizetype maxEntries = MaxListRows);

} // namespace vireon
