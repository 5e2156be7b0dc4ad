// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RadioDirectory.h"

#include "core/Logging.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#ifndef VIREON_VERSION
#error "VIREON_VERSION comes from the project's version in CMake"
#endif

namespace vireon {

RadioSource RadioSourceFromSetting(const std::optional<QString> &value) {
    if (!value)
        return {true, QString()};
    QString server = value->trimmed();
    if (server.isEmpty())
        return {};
    if (!server.contains(u"://"))
        server.prepend(u"https://");
    const QUrl url(server, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) {
        qCWarning(lcLibrary).noquote()
            << "the radio directory's address is not an http or https address:" << *value;
        return {};
    }
    // The page appends "/json/...".
    server = url.toString(QUrl::FullyEncoded);
    while (server.endsWith(u'/'))
        server.chop(1);
    return {true, server};
}

QUrl RadioPageUrl() { return QUrl(QStringLiteral("http://radio.vireon.invalid/")); }

QString RadioPageOrigin() { return QStringLiteral("http://radio.vireon.invalid"); }

QString RadioUserAgent() { return QStringLiteral("Vireon/" VIREON_VERSION); }

QString RadioDirectoryPage(const RadioSource &source, const QString &name) {
    QFile file(QStringLiteral(":/vireon/library/radio/directory.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString(); // built into the program: cannot be missing
    QString page = QString::fromUtf8(file.readAll());
    const QJsonObject config{{QStringLiteral("server"), source.server},
                             {QStringLiteral("serverList"), kRadioServerList.toString()},
                             {QStringLiteral("name"), name}};
    // JSON inside a script element: a "<" could close the element.
    QString json = QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact));
    json.replace(u'<', QStringLiteral("\\u003c"));
    page.replace(QStringLiteral("/*CONFIG*/{}"), json);
    return page;
}

} // namespace vireon
