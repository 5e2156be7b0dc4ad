// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vireon {

// True for a text that starts with a URL scheme ("http://", "HTTPS://",
// "mms://", ...): a network address, whose folder part is empty.
bool HasScheme(QStringView text);

// The display title of a path or address that has no usable tags: its whole
// last component, extension included ("/music/song.mp3" and
// "http://host/a/song.mp3" both give "song.mp3"). "/" is the separator of
// paths and addresses alike, whatever the letter case of a scheme. A text
// without any "." comes back unchanged, and so does one whose last component
// is empty ("http://host.com/"), so a row never gets an empty title this way.
QString FileNameOf(const QString &text);

// The folder of a track's path, up to and including its last "/"; empty for a
// network address and for a text without "/".
QString FolderOf(const QString &path);

} // namespace vireon

namespace vireon {

// Paths and addresses longer than this never become rows: nothing real is
// that long (PATH_MAX), and a huge text would stall the list and bloat the
// list file.
constexpr qsizetype MaxPathBytes = 4096;
bool IsOverlongPath(const QString &pathOrAddress);

// A URI handed in from outside (the desktop's OpenUri) as a row's path or
// address: a file URI becomes its absolute local path (RFC 8089: no host, or
// "localhost"); an address of one of the schemes keeps its text. error says
// why it was refused, and target is then empty.
struct UriTarget {
    QString target;
    QString error;
};
UriTarget ResolveUri(const QString &uri, const QStringList &schemes);

} // namespace vireon
