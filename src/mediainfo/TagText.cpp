// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/TagText.h"

#include <QLocale>
#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace vireon {

QString CleanText(QString text) {
    // Removing every NUL, then trimming the spaces, is trimming NULs and
    // spaces from both ends and removing the NULs left between: most texts
    // have none between (an ASF string ends in its NUL), so this is one look
    // at each end and one pass over the rest, without a copy.
    const char16_t *const s = QStringView(text).utf16();
    auto blank = [](char16_t c) { return c == 0 || c == u' '; };
    qsizetype begin = 0, end = text.size();
    while (begin < end && blank(s[begin]))
        ++begin;
    while (end > begin && blank(s[end - 1]))
        --end;
    const bool nulBetween = std::find(s + begin, s + end, u'\0') != s + end;
    if (end < text.size())
        text.truncate(end);
    if (begin > 0)
        text.remove(0, begin);
    if (nulBetween)
        text.remove(QChar(0));
    return text;
}

QString JoinDoubleSpaces(QString text) { return text.replace(QStringLiteral("  "), QStringLiteral(" ")); }

QString Utf16Text(QByteArrayView bytes, bool bigEndian, QString into) {
    const qsizetype n = bytes.size() / 2;
    if (into.isDetached() && into.capacity() >= n)
        into.resize(n);
    else
        into = QString(n, Qt::Uninitialized);
    if (bigEndian)
        qFromBigEndian<quint16>(bytes.data(), n, into.data());
    else
        qFromLittleEndian<quint16>(bytes.data(), n, into.data());
    return into;
}

double LeadingNumber(QStringView text) {
    auto ignored = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
    // The digits kept, one byte each: no longer than the text.
    QVarLengthArray<char, 64> digits(text.size() + 1);
    qsizetype n = 0;
    qsizetype i = 0;
    while (i < text.size() && ignored(text[i]))
        ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        digits[n++] = char(text[i++].unicode());
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (ignored(c))
            continue;
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            digits[n++] = char(c.unicode());
            any = true;
        } else if (c == u'.' && !point) {
            digits[n++] = '.';
            point = true;
        } else {
            break;
        }
    }
    if (!any)
        return 0;
    const double v = QByteArrayView(digits.data(), n).toDouble();
    return std::isfinite(v) ? v : 0;
}

QString NumberText(double value) {
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // Whole numbers (years, rates), which the shortest form prints as their
    // digits, without the float formatter.
    if (std::abs(value) < 1e15 && std::trunc(value) == value)
        return QString::number(qint64(value));
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString LegacyDecoder::decode(QByteArrayView bytes) {
    bool ascii = true;
    for (char c : bytes)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    if (!m_decoder)
        m_decoder.emplace(m_codePage.name());
    if (!m_decoder->isValid())
        return m_codePage.decode(bytes);
    return m_decoder->decode(bytes);
}

} // namespace vireon
