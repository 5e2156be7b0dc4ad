// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vireon {

// The code page of legacy text: list file, ID3 texts without an encoding, LRC
// files and result pages that are not UTF-8. GB18030 by default, a superset of
// code page 936, so old files read unchanged and nothing is lost on writing.
class CodePage {
public:
    // A name the system does not know falls back to GB18030, for reading and
    // writing alike, and fallbackNote() says so.
    explicit CodePage(QByteArray name = "GB18030");

    // The code page in use.
    const QByteArray &name() const { return m_name; }
    // Whether the name asked for was known.
    bool isValid() const { return !m_fellBack; }
    // "" for a known name; else which value could not be used and which is
    // used instead.
    QString fallbackNote() const;

    // Bytes that are no character come out as U+FFFD each; a character cut
    // off at the end is dropped.
    QString decode(QByteArrayView bytes) const;
    // The same, and clean tells whether every byte was text (a character
    // cut off at the end is not).
    QString decodeChecked(QByteArrayView bytes, bool *clean) const;
    // The same, but only when every byte belongs to a character of the code
    // page: ok tells, and the text is empty when not.
    QString decodeExact(QByteArrayView bytes, bool *ok) const;
    // lossless, if given, tells whether every character was held.
    QByteArray encode(QStringView text, bool *lossless = nullptr) const;
    // Whether the code page holds text without loss (GB18030 holds all of
    // Unicode; the legacy ones do not).
    bool canEncode(QStringView text) const;

    // The list file: a UTF-8 byte-order mark means UTF-8, anything else the
    // code page. No sniffing: short GB18030 texts are often valid UTF-8 too.
    QString decodeMarked(QByteArrayView bytes) const;

    // Long texts from elsewhere (LRC files, result pages): a byte-order mark
    // or strictly valid UTF-8 means UTF-8, anything else the code page.
    QString decodeSniffed(QByteArrayView bytes) const;

private:
    QByteArray m_name;
    QByteArray m_requested; // the unknown name asked for
    bool m_fellBack = false;
};

// The legacy code page of a locale ("zh_TW.UTF-8", "ru_RU", "sr_RS@latin"),
// as the old system chose its ANSI code page from the language and region:
// GB18030 for zh_CN and zh_SG (and Chinese without a region), Big5 for zh_TW,
// zh_HK and zh_MO, Shift_JIS for Japanese, EUC-KR for Korean, windows-1250 to
// windows-1258 for the Central European, Cyrillic, Western, Greek, Turkish,
// Hebrew, Arabic, Baltic and Vietnamese languages, windows-874 for Thai.
// The C and POSIX locales, and an empty or unreadable name, keep GB18030, the
// program's own default; any other language has windows-1252, as on the old
// system.
QByteArray LocaleCodePageName(QStringView localeName);

// The locale that sets this process's character handling, as the C library
// takes it: LC_ALL, else LC_CTYPE, else LANG (the first one set and not
// empty); "" when none is.
QString CharacterLocaleName();

bool HasUtf8Bom(QByteArrayView bytes);
bool IsStrictUtf8(QByteArrayView bytes);

} // namespace vireon
