// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyrics/LrcCodec.h"

#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace vireon {

namespace {

// Turns the bytes of a lyrics file into timed lines, plain lines or editor text, and text back
// into bytes. DecodeLrc decodes the bytes, then ParseLrc hands each line to ParseLine, which adds
// to one shared LrcLyrics. An offset tag may stand anywhere in the file, so the times are shifted,
// sorted and capped per time only after the last line has been read.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads 1..maxDigits digits at pos; -1 when there are none.
qint64 Digits(QStringView s, qsizetype &pos, int maxDigits) {
    qint64 value = 0;
    int n = 0;
    // A digit beyond maxDigits is left at pos, where the caller expects a separator or the end and
    // so refuses the tag: in "1:234" the seconds stop at 23 and the "4" fails.
    while (pos < s.size() && IsDigit(s[pos]) && n < maxDigits) {
        value = value * 10 + (s[pos].unicode() - u'0');
        ++pos;
        ++n;
    }
    return n == 0 ? -1 : value;
}

// A tag without a time: a name of letters, a colon, the value.
bool IsInfoTag(QStringView inside) {
    const qsizetype colon = inside.indexOf(u':');
    if (colon <= 0)
        return false;
    for (QChar c : inside.first(colon))
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

std::optional<qint64> OffsetValue(QStringView value) {
    bool ok = false;
    const qint64 ms = value.trimmed().toLongLong(&ok);
    // The bounds are one day either way. A value outside them changes nothing, so an offset read
    // earlier stands.
    if (!ok || ms < -86400000 || ms > 86400000)
        return std::nullopt;
    return ms;
}

// The lyric of a line, cut to the cap.
QString LyricText(QStringView text, LrcLyrics &out) {
    text = text.trimmed();
    if (text.size() <= kMaxLrcTextChars)
        return text.toString();
    ++out.cutTexts;
    // One place is left for the ellipsis: 199 characters and the mark make 200, or 198 and the
    // mark when the cut would split a surrogate pair.
    qsizetype keep = kMaxLrcTextChars - 1;
    if (text[keep - 1].isHighSurrogate())
        --keep; // never half a character
    return text.first(keep).toString() + u'\u2026';
}

void ParseLine(QStringView line, LrcLyrics &out, QList<qint64> &times) {
    times.clear();
    qsizetype pos = 0;
    // textStart moves only past an accepted tag, so "[00:10.00][Chorus] la" keeps "[Chorus] la" as
    // its lyric.
    qsizetype textStart = 0;
    bool anyTag = false;
    while (true) {
        while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t'))
            ++pos;
        if (pos >= line.size() || line[pos] != u'[')
            break;
        const qsizetype close = line.indexOf(u']', pos + 1);
        if (close < 0)
            break;
        const QStringView inside = line.sliced(pos + 1, close - pos - 1);
        if (const auto t = LrcTagTime(inside)) {
            // The times of this line are not in out.lines yet, so both are counted against the
            // cap.
            if (out.lines.size() + times.size() < kMaxLrcLines)
                times.append(*t);
            else
                ++out.droppedLines;
        } else if (IsInfoTag(inside)) {
            const qsizetype colon = inside.indexOf(u':');
            const QString name = inside.first(colon).toString().toLower();
            const QStringView value = inside.sliced(colon + 1).trimmed();
            if (name == u"offset") {
                // A later valid offset replaces an earlier one, and the last one applies to the
                // whole file.
                if (const auto ms = OffsetValue(value))
                    out.offsetMs = *ms;
            }
            if (out.tags.size() < kMaxLrcInfoTags)
                out.tags.append({name, value.first(std::min(value.size(), kMaxLrcTextChars)).toString()});
            else
                ++out.droppedTags;
        } else {
            break; // "[Chorus]" and the like belong to the lyric
        }
        anyTag = true;
        pos = close + 1;
        textStart = pos;
    }
    // Text without a time tag is left out, even after other tags. A time tag without text still
    // makes a line, with an empty lyric.
    if (!anyTag || times.isEmpty())
        return;
    // The text is cut once for all its times, so cutTexts rises by one however many tags the line
    // has.
    const QString text = LyricText(line.sliced(textStart), out);
    for (qint64 t : times)
        out.lines.append({t, text});
}

QString DecodeText(QByteArrayView bytes, const CodePage &codePage) {
    // Notepad's "Unicode" files carry a UTF-16 byte-order mark.
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.sliced(2));
    return codePage.decodeSniffed(bytes);
}

} // namespace

std::optional<qint64> LrcTagTime(QStringView inside) {
    qsizetype pos = 0;
    const qint64 minutes = Digits(inside, pos, 6);
    if (minutes < 0 || pos >= inside.size() || inside[pos] != u':')
        return std::nullopt;
    ++pos;
    const qint64 seconds = Digits(inside, pos, 2);
    if (seconds < 0)
        return std::nullopt;
    // "01:23.45" gives (1 * 60 + 23) * 1000 = 83000, and its fraction adds 45 * 10 = 450. Seconds
    // above 59 are taken as they stand: "1:75" is 135000.
    qint64 ms = (minutes * 60 + seconds) * 1000;
    if (pos < inside.size()) {
        if (inside[pos] != u'.' && inside[pos] != u':')
            return std::nullopt;
        ++pos;
        const qsizetype start = pos;
        const qint64 fraction = Digits(inside, pos, 3);
        if (fraction < 0 || pos != inside.size())
            return std::nullopt;
        // Indexed by the number of digits read, so ".5", ".50" and ".500" all mean 500 ms. Index 0
        // is not reached, since a fraction without digits has already returned.
        static constexpr int kScale[] = {0, 100, 10, 1};
        ms += fraction * kScale[pos - start];
    }
    return ms;
}

LrcLyrics ParseLrc(QStringView text) {
    LrcLyrics out;
    QList<qint64> times;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // i runs up to n itself so that a last line without a line end is parsed too; text[n] is not
    // read.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != u'\r' && text[i] != u'\n')
            continue;
        ParseLine(text.sliced(start, i - start), out, times);
        if (i + 1 < n && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // With an offset of 500 a line at 10000 moves to 9500. A time may fall below zero and is kept
    // so.
    for (LrcLine &line : out.lines)
        line.timeMs -= out.offsetMs;
    std::stable_sort(out.lines.begin(), out.lines.end(),
                     [](const LrcLine &a, const LrcLine &b) { return a.timeMs < b.timeMs; });
    // The lines of one time show together, so they are capped together.
    qsizetype kept = 0;
    // Kept lines are moved down to the slot at kept. Comparing with the last kept line is enough,
    // because the list is sorted and a dropped line has that line's time. Six lines of one time
    // leave the first four in file order and add 2 to droppedLines.
    qsizetype sameTime = 0;
    for (qsizetype i = 0; i < out.lines.size(); ++i) {
        sameTime = kept > 0 && out.lines[kept - 1].timeMs == out.lines[i].timeMs ? sameTime + 1 : 1;
        if (sameTime > kMaxLrcLinesPerTime) {
            ++out.droppedLines;
            continue;
        }
        if (kept != i)
            out.lines[kept] = std::move(out.lines[i]);
        ++kept;
    }
    out.lines.resize(kept);
    return out;
}

QStringList PlainLyricLines(QStringView text) {
    QStringList out;
    // LyricText needs a place to count its cuts; these counts go no further.
    LrcLyrics counts;
    for (QStringView line : text.split(u'\n')) {
        if (out.size() == kMaxLrcLines)
            break;
        // The CR of a CR LF has to go before the split at CR, which would otherwise add an empty
        // line after each one.
        if (line.endsWith(u'\r'))
            line.chop(1);
        for (QStringView part : line.split(u'\r')) // CR alone ends a line too
            if (out.size() < kMaxLrcLines)
                out << LyricText(part, counts);
    }
    // Only empty lines at the end are removed; those between verses stay.
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

QByteArray KeptLyricsBytes(QStringView text) {
    QString lines = text.toString();
    // The order matters: CR LF becomes one LF first, or its CR would turn into a second line end
    // in the next step. Empty text ends up as the byte-order mark and one CR LF.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (!lines.endsWith(QStringLiteral("\r\n")))
        lines += QStringLiteral("\r\n");
    return QByteArray("\xEF\xBB\xBF") + lines.toUtf8();
}

LrcLyrics DecodeLrc(QByteArrayView bytes, const CodePage &codePage) {
    return ParseLrc(DecodeText(bytes, codePage));
}

QString LrcStamp(double seconds) {
    // Rounding comes before the split into fields, so a carry reaches the minutes: 119.999 becomes
    // 12000 and reads [02:00.00]. Zero, negative and non-finite positions give [00:00.00].
    const qint64 cs = std::isfinite(seconds) && seconds > 0 ? std::llround(seconds * 100.0) : 0;
    return QStringLiteral("[%1:%2.%3]")
        .arg(cs / 6000, 2, 10, QLatin1Char('0'))
        .arg((cs / 100) % 60, 2, 10, QLatin1Char('0'))
        .arg(cs % 100, 2, 10, QLatin1Char('0'));
}

QByteArray EncodeLrcText(const QString &text, const CodePage &codePage) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    lines += QStringLiteral("\r\n");
    // Set by encode; the bytes in the code page are used only when it reports that nothing was
    // lost.
    bool lossless = false;
    const QByteArray bytes = codePage.encode(lines, &lossless);
    if (lossless)
        return bytes;
    return QByteArray("\xEF\xBB\xBF") + lines.toUtf8();
}

QString LrcEditorText(QByteArrayView bytes, const CodePage &codePage) {
    QString text = DecodeText(bytes, codePage);
    // StampLine looks for the next line by "\n" alone, so no CR may remain.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace vireon
