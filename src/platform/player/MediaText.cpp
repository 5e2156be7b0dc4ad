/*
 * Takes the title if it has visible text, otherwise cuts the url down to its last segment and
 * drops the extension.
 */
#include "platform/player/MediaText.h"

#include <QRegularExpression>
#include <QUrl>

namespace vireon {

namespace {

bool hasScheme(const QString &text) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(text).hasMatch();
}

} // namespace

QString MediaNameOf(const QString &url, const QString &title) {
    if (!title.trimmed().isEmpty())
        return title;
    QString name;
    if (hasScheme(url)) {
        // An address: its last path segment, without query or fragment.
        name = QUrl(url).fileName();
        if (name.isEmpty())
            return url;
    } else {
        name = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    }
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot is no extension: ".mp3" stays whole, as does a name without a dot (-1).
    return dot > 0 ? name.left(dot) : name;
}

} // namespace vireon
