// SPDX-License-Identifier: GPL-3.0-or-later
// The vireon executable speaks one language: the locale's, or the one
// [ui] language= names.
#include "XdoTool.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The environment of a user whose locale is LANG=locale.
QProcessEnvironment LocaleEnvironment(const QString &locale) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL, LC_MESSAGES and LC_CTYPE outrank LANG, and LANGUAGE can pick the message language,
    // so values inherited from the test run would hide the locale under test.
    for (const QString &name : {u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LC_CTYPE"_s, u"LANGUAGE"_s})
        env.remove(name);
    env.insert(u"LANG"_s, locale);
    env.insert(u"VIREON_AO"_s, u"null"_s);
    return env;
}

// Returns the path even if the file could not be opened. The file lives only as long as dir, so
// the caller keeps dir until the program has read it.
QString WriteConfig(const QTemporaryDir &dir, const QByteArray &text) {
    const QString path = dir.filePath(u"vireon.conf"_s);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    return path;
}

// The -1 stays when a run times out, so it matches neither 0 nor 2 and the test fails instead of
// hanging.
struct Finished {
    int exitCode = -1;
    QString out, err;
};

Finished RunVireon(const QString &locale, const QStringList &args) {
    QProcess p;
    p.setProcessEnvironment(LocaleEnvironment(locale));
    p.start(QStringLiteral(VIREON_EXECUTABLE), args);
    // False also when the program could not start. After a kill, the second wait lets the process
    // end before p is destroyed.
    if (!p.waitForFinished(15000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(Languages, HelpAndBadUsageSpeakTheChosenLanguageOnly) {
    // English is expected for en_US and de_DE, Chinese for zh_CN, zh_TW and C. The last two rows
    // set language= against the locale, so they fail if the locale wins.
    const struct {
        const char *locale;
        QByteArray config; // the settings file's text
        const char *help, *notHelp, *usage, *notUsage;
    } cases[] = {
        {"en_US.UTF-8", "", "Usage: vireon [OPTIONS]", "用法", "unknown option --bogus", "未知"},
        {"de_DE.UTF-8", "", "Usage: vireon [OPTIONS]", "用法", "unknown option --bogus", "未知"},
        {"zh_CN.UTF-8", "", "用法：vireon [选项]", "Usage", "未知选项 --bogus", "unknown"},
        {"zh_TW.UTF-8", "", "用法：vireon [选项]", "Usage", "未知选项 --bogus", "unknown"},
        {"C", "", "用法：vireon [选项]", "Usage", "未知选项 --bogus", "unknown"},
        {"zh_CN.UTF-8", "[ui]\nlanguage=en\n", "Usage: vireon [OPTIONS]", "用法", "unknown option --bogus",
         "未知"},
        {"en_US.UTF-8", "[ui]\nlanguage=zh\n", "用法：vireon [选项]", "Usage", "未知选项 --bogus", "unknown"},
    };
    for (const auto &c : cases) {
        // Two locales appear twice, so the config text is needed to tell which row failed.
        SCOPED_TRACE(std::string(c.locale) + " " + c.config.toStdString());
        QTemporaryDir dir;
        const QString config = WriteConfig(dir, c.config);
        const Finished help = RunVireon(QString::fromUtf8(c.locale), {u"--config"_s, config, u"--help"_s});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith(QString::fromUtf8(c.help))) << help.out.toStdString();
        EXPECT_FALSE(help.out.contains(QString::fromUtf8(c.notHelp))) << help.out.toStdString();
        // Option names are the same in both languages, so one check serves every row.
        EXPECT_TRUE(help.out.contains(u"--enqueue"_s)) << help.out.toStdString();

        const Finished bad = RunVireon(QString::fromUtf8(c.locale), {u"--config"_s, config, u"--bogus"_s});
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_TRUE(bad.err.startsWith(u"vireon: "_s + QString::fromUtf8(c.usage))) << bad.err.toStdString();
        EXPECT_FALSE(bad.err.contains(QString::fromUtf8(c.notUsage))) << bad.err.toStdString();
        EXPECT_TRUE(bad.err.contains(u"--help"_s)) << bad.err.toStdString();
    }
}

TEST(Languages, UnderAnEnglishLocaleTheWindowsSpeakEnglish) {
    // Declared before the process, so it is destroyed after it, even when the ASSERT below returns
    // early.
    QTemporaryDir home;
    QProcess vireon;
    vireon.setProcessEnvironment(LocaleEnvironment(u"en_US.UTF-8"_s));
    vireon.start(QStringLiteral(VIREON_EXECUTABLE), {u"--home"_s, home.path()});
    ASSERT_TRUE(vireon.waitForStarted(10000));
    // The "Lyrics" label, where "歌词" stands in Chinese (the label starts at 48 px).
    const bool shown = vireon::test::ClickUntilShown(u"Vireon ver1.0"_s, {58, 36}, u"Lyrics"_s);
    // EXPECT, not ASSERT: the test must go on to terminate the program even when no window
    // appeared.
    EXPECT_TRUE(shown) << "no window titled Lyrics";
    EXPECT_FALSE(vireon::test::WindowShown(u"歌词"_s));
    // Asks the program to quit; the wait then checks only that it ends within 15 seconds, not its
    // exit code.
    vireon.terminate();
    EXPECT_TRUE(vireon.waitForFinished(15000));
}

} // namespace
