// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyrics/LrcEditing.h"

#include <algorithm>

namespace vireon {

// Puts a time stamp in place of the editor's selection and works out the caret's next position,
// and decides whether a text is long enough to save.
StampedText StampLine(const QString &text, int selStart, int selEnd, const QString &stamp) {
    const int size = int(text.size());
    // Selection ends may come reversed or beyond the text.
    const int a = std::clamp(std::min(selStart, selEnd), 0, size);
    const int b = std::clamp(std::max(selStart, selEnd), 0, size);
    StampedText out;
    out.text = text.left(a) + stamp + text.mid(b);
    const qsizetype lineEnd = out.text.indexOf(u'\n', a + stamp.size());
    out.caret = lineEnd >= 0 ? int(lineEnd) + 1 : std::min(1, int(out.text.size()));
    return out;
}

bool WorthSaving(const QString &text) { return text.trimmed().size() > 10; }

} // namespace vireon
