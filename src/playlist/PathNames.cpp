/*
 * Splits track paths and network addresses by text alone, without looking at the disk.
 */
#include "playlist/PathNames.h"

namespace vireon {

namespace {

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

} // namespace

bool HasScheme(QStringView text) {
    // scheme = letter *( letter / digit / "+" / "-" / "." ), then "://"
    if (text.isEmpty() || !IsAsciiLetter(text.front()))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.')
            continue;
        // The first character outside the scheme's set decides: "C:/a" stops at ":/a" and is no
        // address.
        return text.sliced(i).startsWith(u"://");
    }
    return false;
}

QString FileNameOf(const QString &text) {
    if (!text.contains(u'.'))
        return text;
    // Without a "/" lastIndexOf() gives -1, so the slice starts at 0 and keeps the whole text.
    const QString name = text.sliced(text.lastIndexOf(u'/') + 1);
    return name.isEmpty() ? text : name;
}

QString FolderOf(const QString &path) {
    if (HasScheme(path))
        return QString();
    return path.left(path.lastIndexOf(u'/') + 1);
}

} // namespace vireon
