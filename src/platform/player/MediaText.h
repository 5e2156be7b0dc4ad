// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"

#include <QString>

namespace vireon {

// The display name of a media: its title tag, else the file name of its path
// or address without the extension ("/music/a.b.mp3" -> "a.b").
QString MediaNameOf(const QString &url, const QString &title);

// A text the player module reports (a tag, a stream's title). The player
// reads tags that carry no encoding of their own as Latin-1, so a GBK title
// arrives as "ÌðÃÛÃÛ": a text whose characters all lie in U+0000-U+00FF is
// turned back into its bytes and decoded in the code page. Where those bytes
// are no text of the code page ("Café" under GB18030) or are plain ASCII, the
// text stays as it came.
QString PlayerText(const QString &text, const CodePage &codePage);

} // namespace vireon
