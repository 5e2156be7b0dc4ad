// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanCommand.h"

#include "CliText.h"

#include "list/LocalFileName.h"
#include "list/MediaRow.h"
#include "list/ScanFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

namespace vireon {

namespace {

// Lists the media files of a folder as tab-separated text or as one JSON array. RunScan() checks
// the folder first, then ScanMediaFolder() hands each path to a callback, where MediaFileRow()
// makes the row. Text rows are written as they come, while JSON rows are gathered until the scan
// returns, as they form one document. Escaped() keeps a text row to one line and three columns: a
// tab inside a title comes out as \t.
QString Escaped(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            // Other control characters become two hex digits, so 0x07 is written as \x07.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

} // namespace

int RunScan(const QString &folder, bool json, const CodePage &codePage, QTextStream &out, QTextStream &err) {
    // A folder named in the code page is found by its bytes (list/LocalFileName.h).
    if (LocalEntryOf(folder, codePage) != LocalEntry::Folder ||
        ::access(LocalFileName(folder, codePage).constData(), R_OK | X_OK) != 0) {
        err << "vireon-cli: "
            << CliText(QT_TRANSLATE_NOOP("vireon-cli", "%1: not a folder that can be read"))
                   .arg(Escaped(folder))
            << '\n';
        err.flush();
        return 1;
    }
    QJsonArray rows;
    ScanMediaFolder(
        folder,
        [&](const QString &path) {
            const ListRow row = MediaFileRow(path, codePage);
            if (json) {
                // These texts go in unescaped, because QJsonDocument does the escaping JSON needs.
                rows.append(QJsonObject{{QStringLiteral("Path"), row.path},
                                        {QStringLiteral("Title"), row.title},
                                        {QStringLiteral("Artist"), row.artist}});
            } else {
                out << Escaped(row.path) << '\t' << Escaped(row.title) << '\t' << Escaped(row.artist) << '\n';
            }
        },
        nullptr, codePage);
    if (json)
        out << QJsonDocument(rows).toJson(QJsonDocument::Indented);
    out.flush();
    // Finding no media is no failure: the text form prints nothing and the JSON form an empty
    // array.
    return 0;
}

} // namespace vireon
