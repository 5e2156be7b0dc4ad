// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/PathNames.h"

#include "core/UrlScheme.h"
#include "list/LocalFileName.h"

#include <QUrl>

namespace vireon {

bool HasScheme(QStringView text) { return !UrlSchemeOf(text).isEmpty(); }

QString FileNameOf(const QString &text) {
    if (!text.contains(u'.'))
        return text;
    const QString name = text.sliced(text.lastIndexOf(u'/') + 1);
    return name.isEmpty() ? text : name;
}

QString FolderOf(const QString &path) {
    if (HasScheme(path))
        return QString();
    return path.left(path.lastIndexOf(u'/') + 1);
}

} // namespace vireon

namespace vireon {

bool IsOverlongPath(const QString &pathOrAddress) {
    // UTF-8 takes at most 3 bytes for a UTF-16 unit: most texts need no encoding.
    return pathOrAddress.size() * 3 > MaxPathBytes && pathOrAddress.toUtf8().size() > MaxPathBytes;
}

UriTarget ResolveUri(const QString &uri, const QStringList &schemes) {
    if (IsOverlongPath(uri))
        return {{}, QStringLiteral("the address is longer than %1 bytes").arg(MaxPathBytes)};
    // Tolerant: desktops hand over unencoded names ("file:///音乐/媒体 目录/a.mp3").
    const QUrl url(uri, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || scheme.isEmpty())
        return {{}, QStringLiteral("not a URI: %1").arg(uri)};
    if (!schemes.contains(scheme))
        return {{}, QStringLiteral("the scheme %1 is not played").arg(scheme)};
    if (scheme != u"file")
        return {uri, {}};
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(u"localhost", Qt::CaseInsensitive) != 0)
        return {{}, QStringLiteral("a file on another host (%1) cannot be opened").arg(host)};
    QUrl local = url;
    local.setHost(QString());
    // A name in the legacy code page arrives as its percent-encoded bytes.
    const QString path = LocalPathOfUrl(local, CodePage());
    if (path.isEmpty() || !path.startsWith(u'/'))
        return {{}, QStringLiteral("not an absolute file URI: %1").arg(uri)};
    return {path, {}};
}

} // namespace vireon
