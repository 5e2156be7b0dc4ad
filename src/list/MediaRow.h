#pragma once

#include "core/CodePage.h"
#include "list/ListFile.h"

namespace vireon {

// The open-file dialog's filter of the add-file command.
inline constexpr char16_t MediaFileFilter[] =
    u"媒体文件|*.mid;*.wma;*.wav;*.avi;*.mpg;*.wmv;*.asf;*.mp3;*.ogg;*.m3u;*.dat";

// The row a media file gets: title and artist from its tags as they are (an
// empty title too), else the file name and no artist; double quotes removed
// from both; time "00:00"; the path unchanged. tagsRead tells which it was.
ListRow MediaFileRow(const QString &path, const CodePage &codePage, bool *tagsRead = nullptr);

} // namespace vireon
