// SPDX-License-Identifier: GPL-3.0-or-later
#include "InfoCommand.h"

#include "core/ClockText.h"
#include "mediainfo/MediaInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstring>
#include <iterator>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vireon {

namespace {

using namespace std::string_view_literals;

constexpr qsizetype kLyricsShown = 60;

// The members after Path and Kind, in their order, with their label padded
// for the terminal.
struct TextMember {
    const char *name;
    std::string_view label;
    QString TrackInfo::*member;
};
constexpr TextMember kTextMembers[] = {
    {"Title", "  Title:      "sv, &TrackInfo::Title},
    {"Artist", "  Artist:     "sv, &TrackInfo::Artist},
    {"Album", "  Album:      "sv, &TrackInfo::Album},
    {"Year", "  Year:       "sv, &TrackInfo::Year},
    {"Lyrics", "  Lyrics:     "sv, &TrackInfo::Lyrics},
    {"Lyricist", "  Lyricist:   "sv, &TrackInfo::Lyricist},
    {"Composer", "  Composer:   "sv, &TrackInfo::Composer},
    {"BitRate", "  BitRate:    "sv, &TrackInfo::BitRate},
    {"SampleRate", "  SampleRate: "sv, &TrackInfo::SampleRate},
};

// The most bytes one UTF-16 unit can take once written: "\xHH".
constexpr qsizetype kMostPerUnit = 4;

QString Shortened(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    text.replace(u'\n', QStringLiteral(" / "));
    text.replace(u'\r', QStringLiteral(" / "));
    if (text.size() <= kLyricsShown)
        return text;
    return text.first(kLyricsShown) + QStringLiteral("… (%1 characters)").arg(text.size());
}

char *WriteEscape(char *at, char16_t c) {
    static constexpr char kHex[] = "0123456789abcdef";
    *at++ = '\\';
    switch (c) {
    case u'\\':
        *at++ = '\\';
        break;
    case u'\n':
        *at++ = 'n';
        break;
    case u'\r':
        *at++ = 'r';
        break;
    case u'\t':
        *at++ = 't';
        break;
    default:
        *at++ = 'x';
        *at++ = kHex[(c >> 4) & 0xF];
        *at++ = kHex[c & 0xF];
    }
    return at;
}

#ifdef __SSE2__
// A bit per byte of the units that are not printable ASCII, or are "\".
int Unprintable(__m128i units) {
    // Signed compares: units from 0x8000 up count as below 0x20.
    const __m128i below = _mm_cmplt_epi16(units, _mm_set1_epi16(0x20));
    const __m128i above = _mm_cmpgt_epi16(units, _mm_set1_epi16(0x7E));
    const __m128i slash = _mm_cmpeq_epi16(units, _mm_set1_epi16(u'\\'));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(below, above), slash));
}
#endif

// Writes text as UTF-8 at `at`, escaped for the terminal, in one pass: a
// record is a dozen short texts, thousands of records a run. A lone
// surrogate is written as U+FFFD, where it stands.
char *WriteEscaped(char *at, QStringView text) {
    const char16_t *p = text.utf16(), *const end = p + text.size();
    while (p < end) {
#ifdef __SSE2__
        // Printable ASCII other than "\", as paths and most tags are: eight
        // units at a time, then four.
        while (end - p >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            if (Unprintable(units) != 0)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(at), _mm_packus_epi16(units, units));
            p += 8;
            at += 8;
        }
        if (end - p >= 4) {
            const __m128i units = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p));
            if ((Unprintable(units) & 0xFF) == 0) {
                const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(units, units));
                std::memcpy(at, &packed, 4);
                p += 4;
                at += 4;
            }
        }
        if (p == end)
            break;
#endif
        const char16_t c = *p++;
        if (c < 0x80) {
            if (c >= 0x20 && c != 0x7F && c != u'\\')
                *at++ = char(c);
            else
                at = WriteEscape(at, c);
        } else if (c <= 0x9F) { // C1 controls
            at = WriteEscape(at, c);
        } else if (c < 0x800) {
            *at++ = char(0xC0 | (c >> 6));
            *at++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            const char32_t u = QChar::surrogateToUcs4(c, *p++);
            *at++ = char(0xF0 | (u >> 18));
            *at++ = char(0x80 | ((u >> 12) & 0x3F));
            *at++ = char(0x80 | ((u >> 6) & 0x3F));
            *at++ = char(0x80 | (u & 0x3F));
        } else {
            const char16_t v = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
            *at++ = char(0xE0 | (v >> 12));
            *at++ = char(0x80 | ((v >> 6) & 0x3F));
            *at++ = char(0x80 | (v & 0x3F));
        }
    }
    return at;
}

bool NeedsEscape(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == u'\\'; }

} // namespace

QString EscapedForTerminal(const QString &text) {
    const QStringView view(text);
    if (std::none_of(view.utf16(), view.utf16() + view.size(), NeedsEscape))
        return text;
    QByteArray bytes(kMostPerUnit * text.size(), Qt::Uninitialized);
    bytes.truncate(WriteEscaped(bytes.data(), text) - bytes.constData());
    return QString::fromUtf8(bytes);
}

InfoRecord ReadInfoRecord(const char *name, const CodePage &codePage) {
    InfoRecord record;
    // Paths are nearly always ASCII, which reads the same in every encoding
    // and which Latin-1 decodes fastest.
    const QByteArrayView bytes(name);
    record.info.Path = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; })
                           ? QString::fromLatin1(bytes)
                           : QString::fromLocal8Bit(bytes);
    CoverPicture cover;
    record.result = ReadMediaInfo(record.info, name, codePage, &record.status, &cover);
    record.coverBytes = cover.data.size();
    record.coverType = cover.isEmpty() ? QString() : cover.mimeType;
    return record;
}

void PrintInfoText(QByteArray &out, const InfoRecord &record) {
    const TrackInfo &info = record.info;
    // Long lyrics are shown as their start on one line.
    const QString lyrics = info.Lyrics.isEmpty() ? QString() : Shortened(info.Lyrics);
    const QString length = ClockText(info.Seconds);
    const QString cover = record.coverBytes > 0
                              ? QStringLiteral("%1, %2 bytes").arg(record.coverType).arg(record.coverBytes)
                              : QString();
    constexpr std::string_view kLength = "  Length:     "sv, kCover = "  Cover:      "sv;
    constexpr std::string_view kResult[] = {"\n  Result:     false\n  Kind:       "sv,
                                            "\n  Result:     true\n  Kind:       "sv};
    qsizetype most = kMostPerUnit * info.Path.size() + qsizetype(kResult[0].size()) + 16;
    for (const TextMember &m : kTextMembers)
        most += qsizetype(m.label.size()) + 1 +
                kMostPerUnit * (m.member == &TrackInfo::Lyrics ? lyrics : info.*m.member).size();
    most += qsizetype(kLength.size() + kCover.size()) + 2 + kMostPerUnit * (length.size() + cover.size());

    // Straight into the array's storage, grown once per record to the most
    // the record can take.
    const qsizetype start = out.size();
    if (out.capacity() < start + most)
        out.reserve(2 * (start + most));
    out.resize(start + most);
    char *at = WriteEscaped(out.data() + start, info.Path);
    const std::string_view result = kResult[record.result];
    at = std::copy(result.begin(), result.end(), at);
    at = std::to_chars(at, at + 12, info.Kind).ptr;
    *at++ = '\n';
    for (const TextMember &m : kTextMembers) {
        at = std::copy(m.label.begin(), m.label.end(), at);
        at = WriteEscaped(at, m.member == &TrackInfo::Lyrics ? lyrics : info.*m.member);
        *at++ = '\n';
    }
    for (const auto &[label, text] : {std::pair{kLength, &length}, std::pair{kCover, &cover}}) {
        at = std::copy(label.begin(), label.end(), at);
        at = WriteEscaped(at, *text);
        *at++ = '\n';
    }
    out.truncate(at - out.constData());
}

QByteArray InfoJson(const QList<InfoRecord> &records) {
    QJsonArray array;
    for (const InfoRecord &record : records) {
        QJsonObject o;
        o.insert(u"Result", record.result);
        o.insert(u"Path", record.info.Path);
        o.insert(u"Kind", record.info.Kind);
        for (const TextMember &m : kTextMembers)
            o.insert(QLatin1StringView(m.name), record.info.*m.member);
        o.insert(u"Length", record.info.Seconds);
        if (record.coverBytes > 0) {
            QJsonObject cover;
            cover.insert(u"Type", record.coverType);
            cover.insert(u"Bytes", record.coverBytes);
            o.insert(u"Cover", cover);
        }
        array.append(o);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

int RunInfo(const QList<const char *> &files, bool json, const CodePage &codePage, QIODevice &out,
            QTextStream &err) {
    QList<InfoRecord> records;
    // Text goes out in blocks: thousands of files make a few writes, and the
    // block stays on the heap, below the size malloc maps afresh each time.
    constexpr qsizetype kFlushAt = 64 * 1024;
    QByteArray text;
    text.reserve(kFlushAt + 4096);
    bool all = true;
    for (const char *const &file : files) {
        InfoRecord record = ReadInfoRecord(file, codePage);
        // The reader's own open tells what is wrong with the file; no second look.
        if (record.status.access != FileAccess::Opened) {
            // The system's reasons in the user's language, as under an
            // application object; set up only when one is shown.
            static const bool localized = std::setlocale(LC_ALL, "") != nullptr;
            Q_UNUSED(localized);
            err << "vireon-cli: " << EscapedForTerminal(record.info.Path) << ": " << record.status.text()
                << '\n';
        }
        all = all && record.result;
        if (json) {
            records.append(std::move(record));
        } else {
            if (&file != &files.first())
                text += '\n';
            PrintInfoText(text, record);
            if (text.size() >= kFlushAt) {
                err.flush(); // a file's warning before its record
                out.write(text);
                text.truncate(0); // the storage stays for the next block
            }
        }
    }
    err.flush();
    out.write(json ? InfoJson(records) : text);
    return all ? 0 : 1;
}

} // namespace vireon
