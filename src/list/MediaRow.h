// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "list/ListFile.h"

namespace vireon {

// The open-file dialog's filter of the add-file command: every format the
// player plays and reads, then anything at all. A source text: shown through
// MediaFileFilterText().
inline constexpr char MediaFileFilter[] = QT_TRANSLATE_NOOP(
    "vireon::MediaRow", "媒体文件|*.mp3;*.wma;*.flac;*.ogg;*.oga;*.opus;*.m4a;*.aac;*.wav;*.wv;"
                        "*.ape;*.mka;*.asf;*.wmv;*.avi;*.mpg;*.m3u;*.dat|所有文件|*");
// The filter in the language of the interface.
QString MediaFileFilterText();

// The title a media shows when its tags give none: the file name of its path
// without the extension ("/music/a.b.mp3" -> "a.b"), or of an address the
// last segment of its path, percent-decoded and without query, fragment or
// extension ("http://h/%E6%AD%8C.mp3?x=1" -> "歌"); an address without one is
// shown whole.
QString MediaTitleOf(const QString &pathOrAddress);

// The row a media file gets: title and artist from its tags (a title the tags
// leave empty, or a file they cannot be read from, shows MediaTitleOf), the
// length the readers found ("00:00" while unknown), double quotes removed
// from title and artist; the path unchanged. An address is not read: its
// title is MediaTitleOf. tagsRead tells whether the tags were read.
ListRow MediaFileRow(const QString &path, const CodePage &codePage, bool *tagsRead = nullptr);

} // namespace vireon
