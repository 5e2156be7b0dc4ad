// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/LocalFileName.h"

#include <QFile>
#include <QUrl>

#include <sys/stat.h>

namespace vireon {

namespace {

// lstat() does not follow links, so a dangling link still counts as a name that exists.
bool Exists(const QByteArray &name) {
    struct stat st;
    return ::lstat(name.constData(), &st) == 0;
}

} // namespace

QString DecodeFileName(QByteArrayView bytes, const CodePage &codePage) {
    if (IsStrictUtf8(bytes))
        return QString::fromUtf8(bytes);
    // Component by component: a GBK file inside a UTF-8 folder keeps its
    // folder's characters.
    QString out;
    qsizetype from = 0;
    // "<=" lets a path ending in "/" finish with an empty part. For "a/b" the parts start at 0 and
    // 2, and from then becomes 4, past the size of 3.
    while (from <= bytes.size()) {
        qsizetype slash = bytes.sliced(from).indexOf('/');
        slash = slash < 0 ? bytes.size() : from + slash;
        const QByteArrayView part = bytes.sliced(from, slash - from);
        out += IsStrictUtf8(part) ? QString::fromUtf8(part) : codePage.decode(part);
        if (slash < bytes.size())
            out += u'/';
        from = slash + 1;
    }
    return out;
}

QByteArray LocalFileName(const QString &path, const CodePage &codePage) {
    const QByteArray utf8 = QFile::encodeName(path);
    // The whole path is tried first, so an ordinary name costs a single look-up.
    if (path.isEmpty() || Exists(utf8))
        return utf8;
    QByteArray out;
    const QStringList parts = path.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += '/';
        const QString &part = parts[i];
        // These parts have no other spelling and are copied unchecked. The empty first part of
        // "/music" is what makes the result start with "/".
        if (part.isEmpty() || part == u"." || part == u"..") {
            out += QFile::encodeName(part);
            continue;
        }
        // out already holds the spelling found for the parent folders, so a UTF-8 name inside a
        // GBK folder is found too.
        const QByteArray asUtf8 = out + QFile::encodeName(part);
        if (Exists(asUtf8)) {
            out = asUtf8;
            continue;
        }
        bool lossless = false;
        const QByteArray legacy = codePage.encode(part, &lossless);
        // A lossy encoding could hit some other file, so it is refused. One part that fails both
        // ways drops all the work so far and returns the plain UTF-8 path.
        if (!lossless || !Exists(out + legacy))
            return utf8;
        out += legacy;
    }
    return out;
}

LocalEntry LocalEntryOf(const QString &path, const CodePage &codePage) {
    struct stat st;
    // stat() follows links, unlike Exists(): a dangling link is Missing here.
    if (path.isEmpty() || ::stat(LocalFileName(path, codePage).constData(), &st) != 0)
        return LocalEntry::Missing;
    return S_ISREG(st.st_mode)   ? LocalEntry::File
           : S_ISDIR(st.st_mode) ? LocalEntry::Folder
                                 : LocalEntry::Other;
}

QString LocalPathOfUrl(const QUrl &url, const CodePage &codePage) {
    if (!url.isLocalFile() || !url.host().isEmpty())
        return QString();
    const QString local = url.toLocalFile();
    // QUrl decodes bytes that are not UTF-8 as U+FFFD; the encoded path still has them.
    if (!local.contains(QChar::ReplacementCharacter))
        return local;
    // The fully encoded path is plain ASCII, so toLatin1() loses nothing and the percent decoding
    // restores the original bytes.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return DecodeFileName(bytes, codePage);
}

} // namespace vireon
