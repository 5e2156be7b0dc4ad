// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/ListExchange.h"

#include "core/ClockText.h"
#include "list/LocalFileName.h"
#include "list/PathNames.h"

#include <QDir>
#include <QMap>
#include <QStringDecoder>
#include <QUrl>

namespace vireon {

namespace {

QString OneLine(QString text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// "mm:ss" or "h:mm:ss" to seconds; -1 for "00:00" and anything else.
int SecondsOf(const QString &time) {
    int seconds = 0;
    const QStringList parts = time.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return -1;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value < 0)
            return -1;
        seconds = seconds * 60 + value;
    }
    return seconds > 0 ? seconds : -1;
}

// The entry a line of a list names, or an empty path when it names nothing usable.
QString Resolve(QString target, const QString &listFolder, const FileCheck &isFile) {
    target = target.trimmed();
    if (target.isEmpty())
        return QString();
    if (target.startsWith(u"file:", Qt::CaseInsensitive)) {
        const QUrl url(target);
        const QString host = url.host();
        if (!url.isValid() || !url.isLocalFile() || !(host.isEmpty() || host == u"localhost"))
            return QString();
        target = url.toLocalFile();
        // A row is one line of the saved list: a name with a line break
        // (written %0A in the address) cannot be one.
        if (target.contains(u'\n') || target.contains(u'\r'))
            return QString();
    } else if (HasScheme(target)) {
        return QUrl(target).isValid() ? target : QString();
    }
    if (!target.startsWith(u'/'))
        target = listFolder + target;
    // "a/../b" and "./" as the file system means them, so a row names its
    // file plainly ("../../x" from /m/l/ is /x, never "/../x").
    target = QDir::cleanPath(target);
    return isFile(target) ? target : QString();
}

void Append(ImportedList &out, const QString &target, const QString &listFolder, const QString &extinf,
            qsizetype maxEntries, const FileCheck &isFile) {
    const QString path = Resolve(target, listFolder, isFile);
    if (path.isEmpty()) {
        ++out.skipped;
        return;
    }
    if (out.entries.size() >= maxEntries) {
        ++out.skipped;
        return;
    }
    ListRow row;
    row.path = path;
    // "#EXTINF:123,Artist - Title": what follows the first comma names the track.
    const qsizetype comma = extinf.indexOf(u',');
    if (comma >= 0) {
        // The length, when the list knows it, stands until the file is read.
        bool ok = false;
        const int seconds = extinf.left(comma).trimmed().toInt(&ok);
        if (ok && seconds > 0)
            row.time = ClockText(seconds);
        const QString name = extinf.sliced(comma + 1).trimmed();
        const qsizetype dash = name.indexOf(QStringLiteral(" - "));
        if (dash >= 0) {
            row.artist = name.left(dash).trimmed();
            row.title = name.sliced(dash + 3).trimmed();
        } else {
            row.title = name;
        }
    }
    row.title.remove(u'"');
    row.artist.remove(u'"');
    out.entries.append(row);
}

// A byte-order mark decides the encoding (UTF-16 LE or BE, UTF-8), as the
// LRC reader does; without one, strictly valid UTF-8 is UTF-8, anything else
// the code page.
QString TextOf(QByteArrayView bytes, const CodePage &codePage) {
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE).decode(bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE).decode(bytes.sliced(2));
    if (HasUtf8Bom(bytes))
        return QString::fromUtf8(bytes.sliced(3));
    return IsStrictUtf8(bytes) ? QString::fromUtf8(bytes) : codePage.decode(bytes);
}

// Lines end at CR, LF or CR LF, whichever program wrote the list.
QStringList LinesOf(QByteArrayView bytes, const CodePage &codePage) {
    const QString text = TextOf(bytes, codePage);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

} // namespace

FileCheck RegularFileCheck(const CodePage &codePage) {
    return [codePage](const QString &path) { return LocalEntryOf(path, codePage) == LocalEntry::File; };
}

QByteArray EncodeM3u8(const QList<ListRow> &rows) {
    QByteArray out = "#EXTM3U\n";
    for (const ListRow &row : rows) {
        const QString title = OneLine(row.title), artist = OneLine(row.artist);
        const QString name = artist.isEmpty() ? title : artist + QStringLiteral(" - ") + title;
        out += "#EXTINF:" + QByteArray::number(SecondsOf(row.time)) + ',' + name.toUtf8() + '\n';
        out += OneLine(row.path).toUtf8() + '\n';
    }
    return out;
}

ImportedList DecodePlaylist(QByteArrayView bytes, const QString &listFolder, const CodePage &codePage,
                            qsizetype maxEntries, const FileCheck &isFile) {
    ImportedList out;
    const QStringList lines = LinesOf(bytes, codePage);
    qsizetype first = 0;
    while (first < lines.size() && lines[first].trimmed().isEmpty())
        ++first;
    const bool pls =
        first < lines.size() && lines[first].trimmed().compare(u"[playlist]", Qt::CaseInsensitive) == 0;

    if (pls) {
        // FileN=..., TitleN=...; entries in the order of their numbers.
        QMap<int, QString> files, titles;
        for (qsizetype i = first + 1; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0)
                continue;
            const QString key = line.left(eq).trimmed().toLower();
            for (const char16_t *field : {u"file", u"title"}) {
                const QString name = QString::fromUtf16(field);
                bool ok = false;
                const int n = key.startsWith(name) ? key.sliced(name.size()).toInt(&ok) : 0;
                if (ok)
                    (name == u"file" ? files : titles)[n] = line.sliced(eq + 1);
            }
        }
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            Append(out, it.value(), listFolder,
                   titles.contains(it.key()) ? QStringLiteral("-1,") + titles[it.key()] : QString(),
                   maxEntries, isFile);
        return out;
    }

    QString extinf;
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'#')) {
            if (line.startsWith(u"#EXTINF:", Qt::CaseInsensitive))
                extinf = line.sliced(8);
            continue;
        }
        Append(out, line, listFolder, extinf, maxEntries, isFile);
        extinf.clear();
    }
    return out;
}

} // namespace vireon
