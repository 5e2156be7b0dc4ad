// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vireon {

struct StampedText {
    QString text;
    int caret = 0;
};

// F5 in the editor: the selection [selStart, selEnd) (empty: the caret) is
// replaced by stamp, and the caret moves to the start of the next line; on
// the last line it goes to position 1, just after the text's first character.
// Lines end with "\n", as the editor holds them.
StampedText StampLine(const QString &text, int selStart, int selEnd, const QString &stamp);

// A save writes only an editor text that holds more than ten characters
// besides the blanks around it.
bool WorthSaving(const QString &text);

} // namespace vireon
