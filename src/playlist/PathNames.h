#pragma once

#include <QString>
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
