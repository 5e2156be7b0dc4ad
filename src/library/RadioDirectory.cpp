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

// Prepares the built-in radio directory page and the addresses it runs under. The setting becomes
// a server address here; RadioDirectoryPage later writes that address, the searched name and the
// translated words into an HTML resource as one JSON object. A missing setting turns the directory
// on with no server named, while an empty or unusable one gives a default-made RadioSource.
// LibraryWindow shows the page under RadioPageUrl and takes songs from RadioPageOrigin, so both
// must keep naming the same host.
RadioSource RadioSourceFromSetting(const std::optional<QString> &value) {
    if (!value)
        return {true, QString()};
    QString server = value->trimmed();
    if (server.isEmpty())
        return {};
    // Without a scheme in front, "radio.example:8080" would be parsed as a scheme and a path.
    if (!server.contains(u"://"))
        server.prepend(u"https://");
    // Strict parsing rejects stray characters rather than repairing them.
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

// The .invalid domain is reserved and resolves nowhere. pollPage compares the browser's address
// with this one exactly, so the closing slash counts.
QUrl RadioPageUrl() { return QUrl(QStringLiteral("http://radio.vireon.invalid/")); }

// Without the closing slash, as location.origin has none.
QString RadioPageOrigin() { return QStringLiteral("http://radio.vireon.invalid"); }

// Joined at compile time, so the version macro must be a string literal.
QString RadioUserAgent() { return QStringLiteral("Vireon/" VIREON_VERSION); }

// The page's words in the interface's language (the page keeps Chinese of
// its own for anything left out).
static QJsonObject RadioPageTexts() {
    // A comment sets a column's heading apart from the search field's word.
    struct Text {
        const char *source, *comment;
    };
    // Holds source strings only, as a static table is built once; the loop below translates on
    // each call, with the translators installed by then.
    static const struct {
        const char *key;
        Text text;
    } kTexts[] = {
        {"title", {QT_TRANSLATE_NOOP("RadioDirectory", "网络电台"), nullptr}},
        {"name", {QT_TRANSLATE_NOOP("RadioDirectory", "电台名称"), nullptr}},
        {"tag", {QT_TRANSLATE_NOOP("RadioDirectory", "标签"), nullptr}},
        {"country", {QT_TRANSLATE_NOOP("RadioDirectory", "国家"), nullptr}},
        {"language", {QT_TRANSLATE_NOOP("RadioDirectory", "语言"), nullptr}},
        {"search", {QT_TRANSLATE_NOOP("RadioDirectory", "搜索"), nullptr}},
        {"columnName", QT_TRANSLATE_NOOP3("RadioDirectory", "名称", "column")},
        {"columnTags", QT_TRANSLATE_NOOP3("RadioDirectory", "标签", "column")},
        {"columnCountry", QT_TRANSLATE_NOOP3("RadioDirectory", "国家", "column")},
        {"columnCodec", QT_TRANSLATE_NOOP3("RadioDirectory", "格式", "column")},
        {"columnBitrate", QT_TRANSLATE_NOOP3("RadioDirectory", "码率", "column")},
        {"none", {QT_TRANSLATE_NOOP("RadioDirectory", "没有找到电台"), nullptr}},
        {"found", {QT_TRANSLATE_NOOP("RadioDirectory", "找到 %1 个电台，票数最多的在前"), nullptr}},
        {"add", {QT_TRANSLATE_NOOP("RadioDirectory", "添加"), nullptr}},
        {"play", {QT_TRANSLATE_NOOP("RadioDirectory", "播放"), nullptr}},
        {"searching", {QT_TRANSLATE_NOOP("RadioDirectory", "正在搜索电台…"), nullptr}},
        {"unreadable", {QT_TRANSLATE_NOOP("RadioDirectory", "电台目录的回答无法读取"), nullptr}},
        {"noAnswer", {QT_TRANSLATE_NOOP("RadioDirectory", "电台目录没有回答，请稍后再试"), nullptr}},
        {"artist", {QT_TRANSLATE_NOOP("RadioDirectory", "网络电台"), nullptr}}, // a station row's artist
        {"lang", {QT_TRANSLATE_NOOP("RadioDirectory", "zh-CN"), nullptr}},      // the page's language tag
    };
    QJsonObject texts;
    for (const auto &[key, text] : kTexts)
        texts.insert(QLatin1StringView(key),
                     QCoreApplication::translate("RadioDirectory", text.source, text.comment));
    return texts;
}

QString RadioDirectoryPage(const RadioSource &source, const QString &name) {
    QFile file(QStringLiteral(":/vireon/library/radio/directory.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString(); // built into the program: cannot be missing
    QString page = QString::fromUtf8(file.readAll());
    // The name is typed by the user and reaches the script only through JSON, which escapes its
    // quotes and backslashes.
    const QJsonObject config{{QStringLiteral("server"), source.server},
                             {QStringLiteral("serverList"), kRadioServerList.toString()},
                             {QStringLiteral("name"), name},
                             {QStringLiteral("texts"), RadioPageTexts()}};
    // JSON inside a script element: a "<" could close the element.
    QString json = QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact));
    // In JSON a "<" can stand only inside a string, where the script reads the escape back as "<",
    // so a name such as "a<b" arrives unchanged.
    json.replace(u'<', QStringLiteral("\\u003c"));
    // The text must match the resource to the letter, or the page keeps its empty object.
    page.replace(QStringLiteral("/*CONFIG*/{}"), json);
    return page;
}

} // namespace vireon
