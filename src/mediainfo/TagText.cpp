#include "mediainfo/TagText.h"

#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace vireon {

QString CleanText(QString text) {
    text.remove(QChar(0));
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.sliced(begin, end - begin);
}

QString LowerCase(QString text) {
    const QStringView view(text);
    if (!std::all_of(view.begin(), view.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLower();
    for (QChar &c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return text;
}

QString JoinDoubleSpaces(QString text) { return text.replace(QStringLiteral("  "), QStringLiteral(" ")); }

QString Utf16Text(QByteArrayView bytes, bool bigEndian) {
    const qsizetype n = bytes.size() / 2;
    QString out(n, Qt::Uninitialized);
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    QChar *dst = out.data();
    for (qsizetype i = 0; i < n; ++i)
        dst[i] =
            QChar(bigEndian ? qFromBigEndian<quint16>(p + 2 * i) : qFromLittleEndian<quint16>(p + 2 * i));
    return out;
}

double LeadingNumber(QStringView text) {
    auto ignored = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
    QByteArray digits;
    qsizetype i = 0;
    while (i < text.size() && ignored(text[i]))
        ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        digits += char(text[i++].unicode());
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (ignored(c))
            continue;
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            digits += char(c.unicode());
            any = true;
        } else if (c == u'.' && !point) {
            digits += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!any)
        return 0;
    const double v = digits.toDouble();
    return std::isfinite(v) ? v : 0;
}

QString NumberText(double value) {
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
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
        m_decoder.emplace(m_codePage.name().constData());
    if (!m_decoder->isValid())
        return m_codePage.decode(bytes);
    m_decoder->resetState();
    return m_decoder->decode(bytes);
}

} // namespace vireon
