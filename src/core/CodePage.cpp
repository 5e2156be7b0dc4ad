// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CodePage.h"

#include "core/LocaleName.h"

#include "core/TextCodec.h"

#include <string_view>
#include <utility>

namespace vireon {

namespace {
// Converts legacy text to and from one named code page, picks such a page from a locale name, and
// recognises UTF-8. The constructor settles on a name that both TextDecoder and TextEncoder
// accept, or on the fallback; after that each conversion builds a fresh converter from the name,
// so no state carries over between calls. The marked and sniffed decoders test for UTF-8 first and
// leave other bytes to decode().
constexpr char kFallback[] = "GB18030";
}

// Decoding as Latin-1 and encoding as UTF-8, as an unknown name once did,
// wrote lists that read back garbled; one fallback for both ways.
CodePage::CodePage(QByteArray name) : m_name(std::move(name)) {
    // The name has to work in both directions: one that could only be read would leave encode()
    // without a converter.
    if (m_name.isEmpty() || !TextDecoder(m_name).isValid() || !TextEncoder(m_name).isValid()) {
        m_fellBack = true;
        // The exchange keeps the rejected name for fallbackNote() while the fallback takes its
        // place in m_name.
        m_requested = std::exchange(m_name, QByteArray(kFallback));
    }
}

QString CodePage::fallbackNote() const {
    if (!m_fellBack)
        return {};
    // Both values go into one arg() call, so a "%2" inside the requested name is not taken for a
    // placeholder.
    return QStringLiteral("unknown code page \"%1\"; using %2")
        .arg(QString::fromLatin1(m_requested), QString::fromLatin1(m_name));
}

QString CodePage::decode(QByteArrayView bytes) const { return TextDecoder(m_name).decode(bytes); }

QString CodePage::decodeChecked(QByteArrayView bytes, bool *clean) const {
    return TextDecoder(m_name, TextDecoder::CutOff::IsError).decode(bytes, clean);
}

QString CodePage::decodeExact(QByteArrayView bytes, bool *ok) const {
    // ok must not be null: the decoder would accept that, but the next line reads it.
    QString text = decodeChecked(bytes, ok);
    return *ok ? text : QString();
}

QByteArray CodePage::encode(QStringView text, bool *lossless) const {
    return TextEncoder(m_name).encode(text, lossless);
}

// Does a full trial encoding and discards the bytes, so it costs as much as encode().
bool CodePage::canEncode(QStringView text) const {
    bool lossless = false;
    encode(text, &lossless);
    return lossless;
}

namespace {

struct LanguagePage {
    std::u16string_view language;
    const char *codePage;
};

// ISO 639 codes by the ANSI code page the old system gave their locales.
constexpr LanguagePage kLanguagePages[] = {
    {u"ja", "Shift_JIS"},
    {u"ko", "EUC-KR"},
    {u"th", "windows-874"},
    // Central European
    {u"cs", "windows-1250"},
    {u"pl", "windows-1250"},
    {u"hu", "windows-1250"},
    {u"sk", "windows-1250"},
    {u"sl", "windows-1250"},
    {u"hr", "windows-1250"},
    {u"bs", "windows-1250"},
    {u"ro", "windows-1250"},
    {u"sq", "windows-1250"},
    // Cyrillic
    {u"ru", "windows-1251"},
    {u"uk", "windows-1251"},
    {u"be", "windows-1251"},
    {u"bg", "windows-1251"},
    {u"sr", "windows-1251"},
    {u"mk", "windows-1251"},
    {u"kk", "windows-1251"},
    {u"ky", "windows-1251"},
    {u"tt", "windows-1251"},
    {u"mn", "windows-1251"},
    {u"tg", "windows-1251"},
    {u"ba", "windows-1251"},
    // Greek, Turkish, Hebrew, Arabic, Baltic, Vietnamese
    {u"el", "windows-1253"},
    {u"tr", "windows-1254"},
    {u"az", "windows-1254"},
    {u"uz", "windows-1254"},
    {u"he", "windows-1255"},
    {u"iw", "windows-1255"},
    {u"yi", "windows-1255"},
    {u"ar", "windows-1256"},
    {u"fa", "windows-1256"},
    {u"ur", "windows-1256"},
    {u"ps", "windows-1256"},
    {u"et", "windows-1257"},
    {u"lv", "windows-1257"},
    {u"lt", "windows-1257"},
    {u"vi", "windows-1258"},
};

} // namespace

QByteArray LocaleCodePageName(QStringView localeName) {
    // language[_TERRITORY][.charset][@modifier]
    const qsizetype end = localeName.indexOf(u'.');
    // The charset is cut off first, then a modifier still in the head: "sr_RS@latin" has no dot
    // and is cut at the "@", while "sr_RS.UTF-8@latin" is already down to "sr_RS", with its "@"
    // beyond the head's end.
    QStringView head = end < 0 ? localeName : localeName.first(end);
    QStringView modifier;
    if (const qsizetype at = localeName.indexOf(u'@'); at >= 0) {
        modifier = localeName.sliced(at + 1);
        if (at < head.size())
            head = head.first(at);
    }
    const qsizetype bar = head.indexOf(u'_');
    const QStringView language = bar < 0 ? head : head.first(bar);
    const QStringView territory = bar < 0 ? QStringView() : head.sliced(bar + 1);
    const auto is = [](QStringView a, std::u16string_view b) {
        return a.compare(QStringView(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
    };
    if (language.isEmpty() || is(language, u"C") || is(language, u"POSIX"))
        return kFallback;
    if (is(language, u"zh")) {
        const bool traditional = is(territory, u"TW") || is(territory, u"HK") || is(territory, u"MO");
        return traditional ? "Big5" : kFallback;
    }
    // Serbian, Uzbek and Azeri are written in two scripts, with a code page each.
    if (is(modifier, u"latin") && is(language, u"sr"))
        return "windows-1250";
    // The script checks have to come before the table, whose entries for these languages name the
    // page of the other script.
    if (is(modifier, u"cyrillic") && (is(language, u"uz") || is(language, u"az")))
        return "windows-1251";
    for (const LanguagePage &entry : kLanguagePages)
        if (is(language, entry.language))
            return entry.codePage;
    return "windows-1252";
}

QString CharacterLocaleName() { return CategoryLocaleName("LC_CTYPE"); }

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
        // Bounds for the second byte only; some lead bytes narrow them below, and later bytes take
        // the full 0x80 to 0xBF.
        unsigned lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            // After 0xE0 a second byte under 0xA0 would be an overlong form; after 0xED one above
            // 0x9F would be a surrogate. 0xF0 and 0xF4 below are narrowed likewise, against
            // overlong forms and values past U+10FFFF.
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
            // Stray continuation bytes, the overlong leads 0xC0 and 0xC1, and 0xF5 upwards.
            return false;
        }
        // A character cut off at the end fails the whole text. It also keeps the reads below in
        // bounds: with two bytes left and extra at 2, i + 2 equals n.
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
    // One bad byte anywhere sends the whole text to the code page; the two encodings are never
    // mixed.
    if (IsStrictUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decode(bytes);
}

} // namespace vireon
