// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RadioDirectory.h"

#include "core/Logging.h"

#include <QCoreApplication>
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

// The page's words in the interface's language (the page keeps Chinese of
// its own for anything left out).
static QJsonObject RadioPageTexts() {
    static const struct {
        const char *key, *text;
    } kTexts[] = {
        {"title", QT_TRANSLATE_NOOP("RadioDirectory", "网络电台")},
        {"name", QT_TRANSLATE_NOOP("RadioDirectory", "电台名称")},
        {"tag", QT_TRANSLATE_NOOP("RadioDirectory", "标签")},
        {"country", QT_TRANSLATE_NOOP("RadioDirectory", "国家")},
        {"language", QT_TRANSLATE_NOOP("RadioDirectory", "语言")},
        {"search", QT_TRANSLATE_NOOP("RadioDirectory", "搜索")},
        {"columnName", QT_TRANSLATE_NOOP("RadioDirectory", "名称")},
        {"columnTags", QT_TRANSLATE_NOOP("RadioDirectory", "标签")},
        {"columnCountry", QT_TRANSLATE_NOOP("RadioDirectory", "国家")},
        {"columnCodec", QT_TRANSLATE_NOOP("RadioDirectory", "格式")},
        {"columnBitrate", QT_TRANSLATE_NOOP("RadioDirectory", "码率")},
        {"none", QT_TRANSLATE_NOOP("RadioDirectory", "没有找到电台")},
        {"found", QT_TRANSLATE_NOOP("RadioDirectory", "找到 %1 个电台，票数最多的在前")},
        {"add", QT_TRANSLATE_NOOP("RadioDirectory", "添加")},
        {"play", QT_TRANSLATE_NOOP("RadioDirectory", "播放")},
        {"searching", QT_TRANSLATE_NOOP("RadioDirectory", "正在搜索电台…")},
        {"unreadable", QT_TRANSLATE_NOOP("RadioDirectory", "电台目录的回答无法读取")},
        {"noAnswer", QT_TRANSLATE_NOOP("RadioDirectory", "电台目录没有回答，请稍后再试")},
        {"artist", QT_TRANSLATE_NOOP("RadioDirectory", "网络电台")}, // a station row's artist
        {"lang", QT_TRANSLATE_NOOP("RadioDirectory", "zh-CN")},      // the page's language tag
    };
    QJsonObject texts;
    for (const auto &[key, text] : kTexts)
        texts.insert(QLatin1StringView(key), QCoreApplication::translate("RadioDirectory", text));
    return texts;
}

QString RadioDirectoryPage(const RadioSource &source, const QString &name) {
    QFile file(QStringLiteral(":/vireon/library/radio/directory.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString(); // built into the program: cannot be missing
    QString page = QString::fromUtf8(file.readAll());
    const QJsonObject config{{QStringLiteral("server"), source.server},
                             {QStringLiteral("serverList"), kRadioServerList.toString()},
                             {QStringLiteral("name"), name},
                             {QStringLiteral("texts"), RadioPageTexts()}};
    // JSON inside a script element: a "<" could close the element.
    QString json = QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact));
    json.replace(u'<', QStringLiteral("\\u003c"));
    page.replace(QStringLiteral("/*CONFIG*/{}"), json);
    return page;
}

} // namespace vireon
