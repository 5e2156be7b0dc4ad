// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PinyinMatch.h"

#include "core/Logging.h"

#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace vireon {

namespace {

// Made once: building the transliterator reads ICU's rule tables (a few ms).
// Only the user-interface thread filters, so it is not shared across threads.
icu::Transliterator *HanToAscii() {
    static const std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Han-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        if (U_FAILURE(status)) {
            qCWarning(lcPlaylist) << "no Han-Latin transliteration in ICU:" << u_errorName(status)
                                  << "; the filter matches the text only";
            t.reset();
        }
        return t;
    }();
    return transliterator.get();
}

bool HasHan(const QString &text) {
    for (QChar c : text)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}

QString WithoutSpaces(QString text) {
    text.remove(u' ');
    return text;
}

// The reading as one word: what is typed runs across syllables and marks.
QString LettersOnly(const QString &text) {
    QString letters;
    for (QChar c : text)
        if (c.isLetterOrNumber())
            letters += c;
    return letters;
}

} // namespace

TypedForms TypedFormsOf(const QString &text) {
    TypedForms forms;
    forms.text = text.toLower();
    icu::Transliterator *t = HasHan(text) ? HanToAscii() : nullptr;
    if (!t) {
        forms.pinyin = WithoutSpaces(forms.text);
        return forms;
    }
    icu::UnicodeString reading(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    t->transliterate(reading);
    const QString latin =
        QString(reinterpret_cast<const QChar *>(reading.getBuffer()), reading.length()).toLower();
    forms.pinyin = LettersOnly(latin);
    // Han-Latin puts a space between syllables: each word's first letter.
    bool wordStart = true;
    for (QChar c : latin) {
        const bool letter = c.isLetterOrNumber();
        if (letter && wordStart)
            forms.initials += c;
        wordStart = !letter;
    }
    return forms;
}

bool MatchesTyped(const TypedForms &forms, QStringView typed) {
    const QString wanted = WithoutSpaces(typed.toString().toLower());
    if (wanted.isEmpty())
        return true;
    return forms.text.contains(typed.toString().toLower()) || forms.pinyin.contains(wanted) ||
           forms.initials.contains(wanted);
}

} // namespace vireon
