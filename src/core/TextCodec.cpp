// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextCodec.h"

#include <QtEndian>

#include <cerrno>
#include <iconv.h>

namespace vireon {

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr char kUtf16[] = "UTF-16LE";
#else
constexpr char kUtf16[] = "UTF-16BE";
#endif

bool ByTheCLibrary(const QByteArray &codePage) {
    return codePage.compare("GB18030", Qt::CaseInsensitive) == 0;
}

iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }

// The C library loads a code page's module on the first descriptor and may
// unload it when the last one closes; a converter is made for every file a
// folder scan reads, so one descriptor stays open to keep the module.
iconv_t Open(const char *to, const char *from) {
    static const iconv_t keepsModuleLoaded = iconv_open(kUtf16, "GB18030");
    (void)keepsModuleLoaded;
    return iconv_open(to, from);
}

void Close(void *cd) {
    if (cd)
        iconv_close(static_cast<iconv_t>(cd));
}

// Whether the last bytes of a text begin a GB18030 character: the C library
// says "incomplete" of any lead byte with too few bytes after it, even where
// those bytes could never finish it ("\x82\x36z"), and then they are broken
// bytes, with text after them.
bool IsGb18030Start(const uchar *p, size_t n) {
    const auto in = [](uchar c, uchar lo, uchar hi) { return c >= lo && c <= hi; };
    return n >= 1 && n <= 3 && in(p[0], 0x81, 0xFE) && (n < 2 || in(p[1], 0x30, 0x39)) &&
           (n < 3 || in(p[2], 0x81, 0xFE));
}

// How many bytes a U+FFFD stands for where the converter stopped: a four-byte
// code of the right form that names no character, a lead byte with a second
// byte that begins nothing (0x80, 0xFF), else the one byte; a second byte
// that could begin something is read again on its own.
size_t BrokenSequenceLength(const uchar *p, size_t n) {
    const auto in = [](uchar c, uchar lo, uchar hi) { return c >= lo && c <= hi; };
    if (n < 2 || !in(p[0], 0x81, 0xFE))
        return 1;
    if (n >= 4 && in(p[1], 0x30, 0x39) && in(p[2], 0x81, 0xFE) && in(p[3], 0x30, 0x39))
        return 4;
    return p[1] == 0x80 || p[1] == 0xFF ? 2 : 1;
}

void *Handle(iconv_t cd) { return cd == Invalid() ? nullptr : cd; }

} // namespace

TextDecoder::TextDecoder(const QByteArray &codePage, CutOff cutOff)
    : m_cutOffIsError(cutOff == CutOff::IsError) {
    if (ByTheCLibrary(codePage))
        m_iconv = Handle(Open(kUtf16, "GB18030"));
    else if (m_cutOffIsError) // Qt's decoder holds a cut-off character back unless it is stateless
        m_qt.emplace(codePage.constData(), QStringConverter::Flag::Stateless);
    else
        m_qt.emplace(codePage.constData());
}

TextDecoder::~TextDecoder() { Close(m_iconv); }

bool TextDecoder::isValid() const { return m_iconv || (m_qt && m_qt->isValid()); }

QString TextDecoder::decode(QByteArrayView bytes, bool *clean) {
    const bool cutOffIsError = m_cutOffIsError;
    if (m_qt) {
        m_qt->resetState();
        QString text = m_qt->isValid() ? m_qt->decode(bytes) : QString();
        if (clean)
            *clean = m_qt->isValid() && !m_qt->hasError();
        return text;
    }
    if (!m_iconv) {
        if (clean)
            *clean = false;
        return {};
    }
    auto *cd = static_cast<iconv_t>(m_iconv);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Every byte is at most one UTF-16 unit: a four-byte code is two.
    QString text(bytes.size(), Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *out = reinterpret_cast<char *>(text.data());
    size_t outLeft = size_t(text.size()) * 2;
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        if (errno == EINVAL && IsGb18030Start(reinterpret_cast<const uchar *>(in), inLeft)) {
            // A character cut off at the end: left out.
            ok = ok && !cutOffIsError;
            break;
        }
        if ((errno != EILSEQ && errno != EINVAL) || outLeft < 2) // E2BIG cannot be: one unit a byte
            break;
        ok = false;
        *reinterpret_cast<char16_t *>(out) = u'\uFFFD';
        out += 2;
        outLeft -= 2;
        // One U+FFFD for each broken sequence, as ICU counts them.
        const size_t skip = BrokenSequenceLength(reinterpret_cast<const uchar *>(in), inLeft);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    text.truncate(text.size() - qsizetype(outLeft / 2));
    if (clean)
        *clean = ok;
    return text;
}

TextEncoder::TextEncoder(const QByteArray &codePage) {
    if (ByTheCLibrary(codePage))
        m_iconv = Handle(Open("GB18030", kUtf16));
    else
        m_qt.emplace(codePage.constData());
}

TextEncoder::~TextEncoder() { Close(m_iconv); }

bool TextEncoder::isValid() const { return m_iconv || (m_qt && m_qt->isValid()); }

QByteArray TextEncoder::encode(QStringView text, bool *lossless) {
    if (m_qt) {
        m_qt->resetState();
        QByteArray bytes = m_qt->isValid() ? m_qt->encode(text) : QByteArray();
        if (lossless)
            *lossless = m_qt->isValid() && !m_qt->hasError();
        return bytes;
    }
    if (!m_iconv) {
        if (lossless)
            *lossless = false;
        return {};
    }
    auto *cd = static_cast<iconv_t>(m_iconv);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // GB18030 takes at most four bytes a character, a character at least one
    // UTF-16 unit.
    QByteArray bytes(text.size() * 4 + 8, Qt::Uninitialized);
    char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.data()));
    size_t inLeft = size_t(text.size()) * 2;
    char *out = bytes.data();
    size_t outLeft = size_t(bytes.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        if ((errno != EILSEQ && errno != EINVAL) || outLeft < 1)
            break;
        // A lone surrogate, the one character GB18030 cannot hold, is the
        // substitute character, as ICU writes it.
        ok = false;
        *out++ = '\x1a';
        --outLeft;
        in += 2;
        inLeft -= 2;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    bytes.truncate(bytes.size() - qsizetype(outLeft));
    if (lossless)
        *lossless = ok;
    return bytes;
}

} // namespace vireon
