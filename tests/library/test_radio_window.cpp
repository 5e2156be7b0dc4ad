// SPDX-License-Identifier: GPL-3.0-or-later
// The library window with its own radio directory page, on the scripted
// browser: when it is shown, which page may hand over, when it is taken;
// and the setting that turns it on and off.
#include "LibraryTestSupport.h"
#include "library/RadioDirectory.h"
#include "library/SearchBox.h"
#include "platform/session/Settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace vireon {
namespace {

// Checks the window's choice between its own directory page and a library site, using a scripted
// browser that needs no network. FakeLibrary opens the window, and the browser records pages given
// as text in shownPages(), addresses gone to in navigations() and attempts to read offers in
// takeCalls(). Offers are prompted in two ways, by a title change or by tick(), which stands for
// the poll, and end up in lib.songs. The last test stands apart and reads the setting from real
// files.
const RadioSource kRadio{true, QStringLiteral("http://radio.test")};

// Builds a page with one DIV for each song, its fields being title, artist, address and the
// play-now flag. For i = 0 the title is S0 and the file 0.mp3, since a single arg() fills both
// places of %1. The brackets between fields are written as entities so that they are text in the
// page and not a tag.
QString HandOverPage(int songs) {
    QString body;
    for (int i = 0; i < songs; ++i)
        body += QStringLiteral("<div>S%1&lt;&gt;网络电台&lt;&gt;http://radio.test/%1.mp3&lt;&gt;true</div>")
                    .arg(i);
    return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
}

TEST(RadioWindow, WithoutALibraryHostTheDirectoryIsTheStartPage) {
    FakeLibrary lib{QString(), kRadio};
    FakeWebBrowser &browser = lib.open();
    EXPECT_TRUE(browser.navigations().isEmpty());
    ASSERT_EQ(browser.shownPages().size(), 1);
    EXPECT_TRUE(browser.shownPages()[0].contains(u"\"server\":\"http://radio.test\""));
    // The page is given as text but still has an address of its own, which later tells it from
    // other pages when songs are offered.
    EXPECT_EQ(browser.url(), RadioPageUrl());
    EXPECT_EQ(browser.userAgent(), RadioUserAgent());

    // The main window's search box searches it by name; its prompt names nothing.
    lib.net.search(QStringLiteral(" 林 "));
    // Each search shows the page anew with the trimmed word in its settings; nothing is navigated
    // to.
    ASSERT_EQ(browser.shownPages().size(), 2);
    EXPECT_TRUE(browser.shownPages()[1].contains(u"\"name\":\"林\""));
    lib.net.search(SearchBox::prompt());
    EXPECT_TRUE(browser.shownPages()[2].contains(u"\"name\":\"\""));
    EXPECT_TRUE(browser.navigations().isEmpty());
}

TEST(RadioWindow, OfferedStationsAreTakenAtOnceAndInOrder) {
    FakeLibrary lib{QString(), kRadio};
    FakeWebBrowser &browser = lib.open();
    browser.load(RadioPageUrl(), HandOverPage(2));
    // The page retitles itself when it offers: no tick of the poll needed.
    Q_EMIT browser.titleChanged(QStringLiteral("网络电台 1"));
    // Taking an offer may queue more work for the event loop, so several passes are made. No tick
    // is given, so both songs must come from the title change alone.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(lib.songs.size(), 2);
    EXPECT_EQ(lib.songs[0].title, u"S0");
    EXPECT_EQ(lib.songs[1].title, u"S1");
    EXPECT_TRUE(lib.songs[0].playNow);
}

TEST(RadioWindow, OnlyTheDirectoryPageMayHandOver) {
    FakeLibrary lib{QString(), kRadio};
    FakeWebBrowser &browser = lib.open();
    // The first address is the directory server's own: being the source of the list does not make
    // a page the directory page.
    for (const char *address : {"http://radio.test/", "http://elsewhere.example/", "about:blank"}) {
        SCOPED_TRACE(address);
        browser.load(QUrl(QString::fromLatin1(address)), HandOverPage(1));
        // Both prompts are tried, the poll's tick and a title change.
        lib.tick();
        Q_EMIT browser.titleChanged(QStringLiteral("x"));
        QCoreApplication::processEvents();
        // Stronger than finding no songs: the page was not even asked for its offers.
        EXPECT_EQ(browser.takeCalls(), 0);
    }
    EXPECT_TRUE(lib.songs.isEmpty());
}

TEST(RadioWindow, WithALibraryHostTheSiteIsShownAsBefore) {
    FakeLibrary lib{QStringLiteral("music.example:8080"), kRadio};
    FakeWebBrowser &browser = lib.open();
    EXPECT_EQ(browser.navigations(),
              QList<QUrl>{QUrl(QStringLiteral("http://music.example:8080/vireon/search.html"))});
    EXPECT_TRUE(browser.shownPages().isEmpty());
    // No agent is set for a site, so the browser keeps its own.
    EXPECT_TRUE(browser.userAgent().isEmpty());
    // Its songs come on the poll's ticks only.
    browser.finishLoad(QStringLiteral(
        "<html><body><div>S&lt;&gt;A&lt;&gt;http://music.example:8080/s.mp3</div></body></html>"));
    Q_EMIT browser.titleChanged(QStringLiteral("x"));
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.takeCalls(), 0);
    // The song has three fields and no play-now flag, and the title change before this tick did
    // not fetch it.
    lib.tick();
    EXPECT_EQ(lib.songs.size(), 1);
}

TEST(RadioWindow, TheSettingIsReadAsWrittenAndNotSetIsNotEmpty) {
    struct Case {
        const char *file;
        // No value and an empty one differ: without the key the result is nullopt, while "radio="
        // gives an empty string, which turns the directory off. A radio key in another section
        // does not count.
        std::optional<QString> radio;
    } cases[] = {
        {"[hosts]\nlibrary=\n", std::nullopt},
        {"[library]\nradio=\n", QString()},
        {"[library]\nradio = https://de1.api.radio-browser.info\n",
         QStringLiteral("https://de1.api.radio-browser.info")},
        {"[hosts]\nradio=http://elsewhere\n", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        QFile conf(dir.filePath(QStringLiteral("vireon.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(c.file);
        // QFile buffers what is written, so the file must be closed before ReadSettings() opens it
        // by name.
        conf.close();
        EXPECT_EQ(ReadSettings(conf.fileName()).libraryRadio, c.radio);
    }
}

} // namespace
} // namespace vireon
