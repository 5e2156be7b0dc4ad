// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

#include <optional>

namespace vireon {

// The converters of a code page. GB18030, the default, goes through the C
// library's iconv: Qt's converter for every name but the Unicode ones and
// Latin-1 is ICU's, whose code and tables for GB18030 stay mapped for the
// life of the process (1.1 MiB), against 180 KB of the C library's module.
// The two agree on every two-byte code; they differ on 24 of them (the
// vertical punctuation forms and a few ideographs that GB18030-2005 moved
// out of the private use area, which ICU keeps there) and the 18 four-byte
// codes ICU gives those characters instead. Every other code page is Qt's.
class TextDecoder {
public:
    // What a character cut off at the end of a text is: left out, as a stream
    // decoder holds it back for bytes that never come, and the text still
    // clean; or left out and the text not clean.
    enum class CutOff { Dropped, IsError };

    explicit TextDecoder(const QByteArray &codePage, CutOff cutOff = CutOff::Dropped);
    ~TextDecoder();
    TextDecoder(const TextDecoder &) = delete;
    TextDecoder &operator=(const TextDecoder &) = delete;

    bool isValid() const;
    // One text, on its own. Bytes that are no character of the code page
    // come out as U+FFFD each; a character cut off at the end is left out.
    // clean, if given, tells whether every byte was text.
    QString decode(QByteArrayView bytes, bool *clean = nullptr);

private:
    bool m_cutOffIsError;
    void *m_iconv = nullptr;
    std::optional<QStringDecoder> m_qt;
};

class TextEncoder {
public:
    explicit TextEncoder(const QByteArray &codePage);
    ~TextEncoder();
    TextEncoder(const TextEncoder &) = delete;
    TextEncoder &operator=(const TextEncoder &) = delete;

    bool isValid() const;
    // A character the code page does not hold comes out as the code page's
    // substitute (SUB, 0x1A, in GB18030 and the windows code pages; '?' in
    // GBK); lossless, if given, tells whether there was none.
    QByteArray encode(QStringView text, bool *lossless = nullptr);

private:
    void *m_iconv = nullptr;
    std::optional<QStringEncoder> m_qt;
};

} // namespace vireon
