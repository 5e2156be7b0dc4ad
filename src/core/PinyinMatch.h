// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace vireon {

// The ways a user may type a title or an artist into the playlist's filter:
// the text itself, its pinyin as one word without tones ("zhoujielun") and
// the initials of its syllables ("zjl"), all in lower case. Chinese
// characters are read with ICU's Han-Latin transliteration, which Qt
// already loads; other text reads as itself.
struct TypedForms {
    QString text, pinyin, initials;
};

TypedForms TypedFormsOf(const QString &text);

// Whether typed (letter case and spaces aside) is part of any of the forms.
// An empty typed matches everything.
bool MatchesTyped(const TypedForms &forms, QStringView typed);

} // namespace vireon
