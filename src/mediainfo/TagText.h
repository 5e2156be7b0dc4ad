// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "core/TextCodec.h"

#include <QString>

#include <optional>

namespace vireon {

// Text rules shared by the tag readers.

// Every NUL removed, then leading and trailing spaces (U+0020 only) trimmed.
QString CleanText(QString text);

// Every "  " (two spaces) replaced by one, left to right.
QString JoinDoubleSpaces(QString text);

// UTF-16 code units, little- or big-endian; an odd last byte is dropped.
// into's storage is written over where it has room (a loop of texts that
// are only looked at once).
QString Utf16Text(QByteArrayView bytes, bool bigEndian, QString into = {});

// The leading number of a text: an optional sign, digits and one decimal
// point, blanks, tabs and line feeds ignored wherever they stand ("1 024" is
// 1024); 0 when the text does not begin with a number.
double LeadingNumber(QStringView text);

// A number in its shortest decimal form: 64, 44.1, 2005.
QString NumberText(double value);

// Decodes legacy (code-page) texts of one file. ASCII is the same in every
// code page the setting is for, so it skips the converter; the converter is
// made once per file, as building one costs more than a short decode.
class LegacyDecoder {
public:
    explicit LegacyDecoder(const CodePage &codePage) : m_codePage(codePage) {}
    QString decode(QByteArrayView bytes);

private:
    const CodePage &m_codePage;
    std::optional<TextDecoder> m_decoder;
};

} // namespace vireon
