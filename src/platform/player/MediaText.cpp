// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/MediaText.h"

#include "list/MediaRow.h"

#include <algorithm>

namespace vireon {

// Picks the name to show for a media and recovers tags misread as Latin-1.
QString MediaNameOf(const QString &url, const QString &title) {
    if (!title.trimmed().isEmpty())
        return title;
    return MediaTitleOf(url);
}

QString PlayerText(const QString &text, const CodePage &codePage) {
    const auto below = [&](char16_t limit) {
        return std::all_of(text.begin(), text.end(), [&](QChar c) { return c.unicode() < limit; });
    };
    // Empty or ASCII text needs no decoding; a character from U+0100 up cannot come from Latin-1
    // bytes, and toLatin1 would lose it.
    if (below(0x80) || !below(0x100))
        return text;
    bool ok = false;
    QString decoded = codePage.decodeExact(text.toLatin1(), &ok);
    return ok ? decoded : text;
}

} // namespace vireon
