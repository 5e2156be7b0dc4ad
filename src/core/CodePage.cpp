/*
 * Converts legacy text between bytes and QString with one named code page, settled in the
 * constructor so that decode and encode can rely on it working both ways. decodeMarked and
 * decodeSniffed look for signs of UTF-8 first and otherwise end in decode. Each conversion builds
 * its own decoder or encoder, so no state carries over from one text to the next.
 */
#include "core/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <utility>

namespace vireon {

namespace {
constexpr char kFallback[] = "GB18030";
}

// Decoding as Latin-1 and encoding as UTF-8, as an unknown name once did,
// wrote lists that read back garbled; one fallback for both ways.
CodePage::CodePage(QByteArray name) : m_name(std::move(name)) {
    if (m_name.isEmpty() || !QStringDecoder(m_name.constData()).isValid() ||
        !QStringEncoder(m_name.constData()).isValid()) {
        m_fellBack = true;
        m_requested = std::exchange(m_name, QByteArray(kFallback));
    }
}

QString CodePage::fallbackNote() const {
    if (!m_fellBack)
        return {};
    return QStringLiteral("unknown code page \"%1\"; using %2")
        .arg(QString::fromLatin1(m_requested), QString::fromLatin1(m_name));
}

QString CodePage::decode(QByteArrayView bytes) const {
    QStringDecoder decoder(m_name.constData());
    return decoder.decode(bytes);
}

QByteArray CodePage::encode(QStringView text, bool *lossless) const {
    QStringEncoder encoder(m_name.constData());
    QByteArray bytes = encoder.encode(text);
    // The encoder notes a character it cannot hold while it encodes, so the error flag is read
    // only after encode has run.
    if (lossless)
        *lossless = !encoder.hasError();
    return bytes;
}

bool CodePage::canEncode(QStringView text) const {
    bool lossless = false;
    encode(text, &lossless);
    return lossless;
}

bool HasUtf8Bom(QByteArrayView bytes) { return bytes.startsWith("\xEF\xBB\xBF"); }

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsStrictUtf8(QByteArrayView bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        // Bounds for the second byte, narrowed below for the lead bytes where the full range would
        // let a forbidden form through: E0 80 80 is overlong, ED A0 80 is a surrogate, and F4 90
        // 80 80 lies above U+10FFFF.
        unsigned lo = 0x80, hi = 0xBF;
        // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data fails: with i = 3 and extra = 2 the last byte
        // is at index 5, so n must be at least 6.
        if (i + extra >= n)
            return false;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return false;
        for (int k = 2; k <= extra; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

QString CodePage::decodeMarked(QByteArrayView bytes) const {
    if (HasUtf8Bom(bytes))
        return QString::fromUtf8(bytes.sliced(3));
    return decode(bytes);
}

QString CodePage::decodeSniffed(QByteArrayView bytes) const {
    if (HasUtf8Bom(bytes))
        return QString::fromUtf8(bytes.sliced(3));
    if (IsStrictUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decode(bytes);
}

} // namespace vireon
