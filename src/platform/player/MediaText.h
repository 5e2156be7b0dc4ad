#pragma once

#include <QString>

namespace vireon {

// The display name of a media: its title tag, else the file name of its path
// or address without the extension ("/music/a.b.mp3" -> "a.b").
QString MediaNameOf(const QString &url, const QString &title);

} // namespace vireon
