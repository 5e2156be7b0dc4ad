// SPDX-License-Identifier: GPL-3.0-or-later
// Where the built-in radio directory page asks, and what goes into the page.
#include "library/RadioDirectory.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vireon {
namespace {

TEST(RadioSource, TheSettingNamesTheServerOrTurnsTheDirectoryOff) {
    struct Case {
        std::optional<QString> setting;
        bool enabled;
        QString server;
    } cases[] = {
        // Not set: a server the directory lists, chosen by the page.
        {std::nullopt, true, QString()},
        {QString(), false, QString()},
        {QStringLiteral("   "), false, QString()},
        {QStringLiteral("https://de1.api.radio-browser.info/"), true,
         QStringLiteral("https://de1.api.radio-browser.info")},
        {QStringLiteral(" de1.api.radio-browser.info "), true,
         QStringLiteral("https://de1.api.radio-browser.info")},
        {QStringLiteral("http://127.0.0.1:8080//"), true, QStringLiteral("http://127.0.0.1:8080")},
        {QStringLiteral("HTTPS://Radio.Example/api"), true, QStringLiteral("https://radio.example/api")},
        // Nothing the page could fetch from but the web.
        {QStringLiteral("ftp://radio.example"), false, QString()},
        {QStringLiteral("file:///etc"), false, QString()},
        {QStringLiteral("javascript:alert(1)"), false, QString()},
        {QStringLiteral("http://"), false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting.value_or(QStringLiteral("<not set>")).toStdString());
        const RadioSource source = RadioSourceFromSetting(c.setting);
        EXPECT_EQ(source.enabled, c.enabled);
        EXPECT_EQ(source.server, c.server);
    }
}

TEST(RadioSource, ThePageCarriesItsSettingsAsDataThatCannotEndItsScript) {
    const QString name = QStringLiteral("</script><script>alert(1)</script>\"'\\ 林");
    const QString page = RadioDirectoryPage({true, QStringLiteral("http://127.0.0.1:8080")}, name);
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(page.count(QStringLiteral("</script>")), 1) << "only the page's own script ends";
    EXPECT_FALSE(page.contains(u"/*CONFIG*/"));
    EXPECT_TRUE(page.contains(u"\"server\":\"http://127.0.0.1:8080\""));
    EXPECT_TRUE(
        page.contains(u"\"name\":\"\\u003c/script>\\u003cscript>alert(1)\\u003c/script>\\\"'\\\\ 林\""));
    // Without a server, the page is told the directory's list of servers.
    const QString discover = RadioDirectoryPage({true, QString()}, QString());
    EXPECT_TRUE(discover.contains(u"\"serverList\":\"https://all.api.radio-browser.info/json/servers\""));
    EXPECT_TRUE(discover.contains(u"\"server\":\"\""));
}

// Every word of the page comes from the program, in the interface's language.
TEST(RadioSource, ThePageSpeaksTheInterfacesLanguage) {
    struct Marking : QTranslator {
        QString translate(const char *context, const char *source, const char *, int) const override {
            return qstrcmp(context, "RadioDirectory") == 0 ? u"EN:"_s + QString::fromUtf8(source) : QString();
        }
    } marking;
    QCoreApplication::installTranslator(&marking);
    const QString page = RadioDirectoryPage({true, QString()}, QString());
    QCoreApplication::removeTranslator(&marking);
    for (const char *key : {"title", "name", "search", "found", "add", "play", "noAnswer", "artist", "lang"})
        EXPECT_TRUE(page.contains(QStringLiteral("\"%1\":\"EN:").arg(QLatin1StringView(key)))) << key;
}

} // namespace
} // namespace vireon
