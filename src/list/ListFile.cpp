// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/ListFile.h"

#include "core/Logging.h"
#include "list/PathNames.h"

#include <QHash>
#include <QLoggingCategory>
#include <QStringDecoder>

#include <algorithm>

namespace vireon {

namespace {

bool IsLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

bool HasLineEnd(QStringView text) { return std::any_of(text.begin(), text.end(), IsLineEnd); }

// Copies only a text that needs it: most never do.
QString OneLine(const QString &text) {
    if (!HasLineEnd(text))
        return text;
    QString out = text;
    for (QChar &c : out)
        if (IsLineEnd(c))
            c = u' ';
    return out;
}

void AppendOneLine(QString &to, const QString &text) {
    if (!HasLineEnd(text)) {
        to += text;
        return;
    }
    for (QChar c : text)
        to += IsLineEnd(c) ? QChar(u' ') : c;
}

// How much of a text the field limit keeps: a pair of surrogates is never
// cut apart.
qsizetype FieldLimitOf(QStringView text) {
    if (text.size() <= MaxTextFieldChars)
        return text.size();
    return text[MaxTextFieldChars - 1].isHighSurrogate() ? MaxTextFieldChars - 1 : MaxTextFieldChars;
}

bool CutToFieldLimit(QString &text) {
    const qsizetype keep = FieldLimitOf(text);
    if (keep == text.size())
        return false;
    text.truncate(keep);
    return true;
}

// The text of the list file, and whether every byte was text in its
// encoding: only bytes that cannot be decoded are damage, not a U+FFFD that
// a garbled tag once left in a title.
QString DecodeText(QByteArrayView bytes, const CodePage &codePage, bool *clean) {
    if (HasUtf8Bom(bytes)) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(bytes.sliced(3));
        *clean = !decoder.hasError();
        return text;
    }
    return codePage.decodeChecked(bytes, clean);
}

} // namespace

bool HasLineBreak(QStringView text) { return HasLineEnd(text); }

ListRow CleanListRow(ListRow row) {
    row.title = OneLine(row.title);
    row.artist = OneLine(row.artist);
    row.time = OneLine(row.time);
    row.path = OneLine(row.path);
    return CleanDecodedRow(std::move(row));
}

ListRow CleanDecodedRow(ListRow row) {
    for (QString *text : {&row.title, &row.artist, &row.time})
        CutToFieldLimit(*text);
    if (row.title.contains(u'"'))
        row.title.remove(u'"');
    if (row.artist.contains(u'"'))
        row.artist.remove(u'"');
    return row;
}

QByteArray EncodeListFile(const QList<ListRow> &rows, const CodePage &codePage, QString *why) {
    QString text;
    qsizetype size = 0;
    for (const ListRow &r : rows)
        size += r.title.size() + r.artist.size() + r.time.size() + r.path.size() + 13;
    text.reserve(size);
    for (const ListRow &r : rows) {
        text += u'"';
        AppendOneLine(text, r.title);
        text += u"\",\"";
        AppendOneLine(text, r.artist);
        text += u"\",\"";
        AppendOneLine(text, r.time);
        text += u"\",\"";
        AppendOneLine(text, r.path);
        text += u"\"\r\n";
    }
    bool lossless = true;
    QByteArray bytes = codePage.encode(text, &lossless);
    if (lossless)
        return bytes;

    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ListRow &r) {
        return !(codePage.canEncode(r.title) && codePage.canEncode(r.artist) && codePage.canEncode(r.time) &&
                 codePage.canEncode(r.path));
    });
    const QString which = row == rows.end() ? QString()
                                            : QStringLiteral(" (row %1, \"%2\")")
                                                  .arg(row - rows.begin() + 1)
                                                  .arg(row->path.isEmpty() ? row->title : row->path);
    const QString note = QStringLiteral("the code page %1 cannot hold every row%2; the list is written as "
                                        "UTF-8 with a byte-order mark")
                             .arg(QString::fromLatin1(codePage.name()), which);
    if (why)
        *why = note;
    else
        qCWarning(lcPlaylist).noquote() << "vireon:" << note;
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

ListFileContent DecodeListFile(QByteArrayView bytes, const CodePage &codePage, qsizetype maxRows) {
    ListFileContent out;
    bool clean = true;
    QString text = DecodeText(bytes, codePage, &clean);
    if (!clean)
        out.whole = false;
    // No file is named with a NUL, and no text the list shows holds one.
    // Taken out before the fields are found, so the rows read are the rows
    // written back.
    if (text.contains(QChar(0))) {
        text.remove(QChar(0));
        out.whole = false;
    }

    const QChar *s = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Rows share few times ("00:00", "03:25"...): one copy of each, so a long
    // list neither holds nor frees one per row.
    QHash<QStringView, QString> times;
    // The next line feed and carriage return at or after i, found by the
    // string's own (vector) search and looked for again only once passed.
    qsizetype nextLf = -1, nextCr = -1;
    auto next = [&](qsizetype &at, char16_t c) {
        if (at < i) {
            at = text.indexOf(QChar(c), i);
            if (at < 0)
                at = n;
        }
        return at;
    };
    // The first of c in [from, to), or to.
    auto find = [s](qsizetype from, qsizetype to, char16_t c) {
        const qsizetype at = QStringView(s + from, to - from).indexOf(QChar(c));
        return at < 0 ? to : from + at;
    };
    while (i < n) {
        if (IsLineEnd(s[i])) {
            ++i;
            continue;
        }
        if (out.rows.size() >= maxRows) {
            out.whole = false;
            break;
        }
        // No field reaches past the end of its line.
        const qsizetype lineEnd = std::min(next(nextLf, u'\n'), next(nextCr, u'\r'));
        ListRow row;
        QString *fields[] = {&row.title, &row.artist, &row.time, &row.path};
        int count = 0;
        for (;;) {
            QString value;
            if (i < n && s[i] == u'"') {
                const qsizetype start = i + 1;
                // The closing quote is one followed by a comma, the line's end or the end.
                qsizetype k = find(start, lineEnd, u'"');
                while (k < lineEnd && !(k + 1 == n || s[k + 1] == u',' || IsLineEnd(s[k + 1])))
                    k = find(k + 1, lineEnd, u'"');
                const QStringView field(s + start, k - start);
                if (count == 2 && field.size() <= 8) {
                    auto time = times.constFind(field);
                    if (time == times.constEnd())
                        time = times.insert(field, field.toString());
                    value = *time;
                } else if (count < 3 && field.size() > MaxTextFieldChars) {
                    // Cut before it is copied: a title may be 50 MB.
                    value = field.first(FieldLimitOf(field)).toString();
                    out.whole = false;
                } else {
                    value = field.toString();
                }
                if (k < n && s[k] == u'"') {
                    i = k + 1;
                } else {
                    i = k; // no closing quote before the line end
                    out.whole = false;
                }
            } else {
                const qsizetype k = find(i, lineEnd, u',');
                value = text.mid(i, k - i);
                i = k;
                out.whole = false;
            }
            if (count < 4)
                *fields[count] = std::move(value);
            ++count;
            // Every field above stops at a comma, a line end or the end.
            if (i < n && s[i] == u',') {
                ++i;
                continue;
            }
            break;
        }
        if (count != 4)
            out.whole = false;
        for (QString *field : {&row.title, &row.artist, &row.time})
            if (CutToFieldLimit(*field))
                out.whole = false;
        if (IsOverlongPath(row.path)) {
            out.whole = false;
        } else {
            out.rows.append(std::move(row));
        }
        if (i < n && s[i] == u'\r')
            ++i;
        if (i < n && s[i] == u'\n')
            ++i;
    }
    return out;
}

} // namespace vireon
