// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "list/ListFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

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

// Whether a local path (clean, absolute) names a regular file.
using FileCheck = std::function<bool(const QString &path)>;
// The file system's answer; a name in the code page is found by its bytes.
FileCheck RegularFileCheck(const CodePage &codePage);

// Reads an M3U, M3U8 or PLS list (told apart by its content: "[playlist]"
// starts a PLS). A byte-order mark decides the encoding (UTF-16 LE or BE,
// UTF-8); without one, valid UTF-8 is UTF-8, else the code page. Lines end
// at CR, LF or CR LF. Relative paths are taken from the list's folder
// (listFolder, with its trailing "/"); "file://" addresses become paths;
// paths are made clean (no "." or ".." left). A local path that isFile
// refuses, a line that is not an entry and an address of an unknown form are
// counted as skipped. At most maxEntries entries are read.
ImportedList DecodePlaylist(QByteArrayView bytes, const QString &listFolder, const CodePage &codePage,
                            qsizetype maxEntries, const FileCheck &isFile);
inline ImportedList DecodePlaylist(QByteArrayView bytes, const QString &listFolder, const CodePage &codePage,
                                   qsizetype maxEntries = MaxListRows) {
    return DecodePlaylist(bytes, listFolder, codePage, maxEntries, RegularFileCheck(codePage));
}

} // namespace vireon
