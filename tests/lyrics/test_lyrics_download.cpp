// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup's download step against an HTTP server on 127.0.0.1 that the
// test runs, through the real network backend.
#include "LocalHttpServer.h"
#include "LyricsFixture.h"
#include "platform/download/network/NetworkDownloads.h"

using namespace vireon;

namespace {

// Runs the lyrics lookup over real HTTP exchanges on the loopback address. A test sets the
// server's answers, starts a track whose path is a radio URL and calls tick(), which sets off the
// request for the result page. The outcome arrives through the event loop, so the test waits for
// the current line's text before it looks at the stored file or the server's recorded targets.
// After a success message, one more tick() brings up the lyric line itself.
const QString kRadio = QStringLiteral("http://radio.example.com/live");

struct DownloadStepTest : LyricsFixture {
    LocalHttpServer server;
    NetworkDownloads downloads;

    void SetUp() override {
        LyricsFixture::SetUp();
        // The server's host and port take the place of the lyrics host, so the result page is
        // asked for at /m on this server.
        make(downloads, server.hostPort());
        window->show();
    }
    void page(const QByteArray &html) { server.answer("/m", {200, html}); }
    // Links in a page have to be absolute: a relative one counts as a failed lookup, as the
    // failure cases below show.
    QByteArray link(const char *path) const { return server.url(QString::fromLatin1(path)).toUtf8(); }
    bool waitForText2(const QString &text, int ms = 5000) {
        return QTest::qWaitFor([&] { return text2() == text; }, ms);
    }
};

} // namespace

// The result page is thrown away after use: it goes to the cache folder the
// program names, made when missing, and not into the program home.
TEST_F(DownloadStepTest, TheResultPageGoesToTheCacheFolder) {
    // The folder is named before make() runs again, because the window from SetUp() was made
    // without it.
    cacheFolder = root.filePath(u"cache/vireon"_qs);
    make(downloads, server.hostPort());
    window->show();
    page("<html>\r\n<a href=\"" + link("/f/2.lrc") + "\">lrc</a>\r\n");
    server.answer("/f/2.lrc", {200, "[00:01.00]一\r\n"});
    startTrack(kRadio, u"星星"_qs, 1.5);
    tick();
    ASSERT_TRUE(waitForText2(u"歌词下载成功"_qs));
    EXPECT_TRUE(QFile::exists(cacheFolder + u"/LRC.html"_qs));
    EXPECT_FALSE(QFile::exists(QDir(home).filePath(u"LRC.html"_qs)));
    EXPECT_EQ(read(home + u"/Lrc/星星.lrc"_qs), "[00:01.00]一\r\n") << "the lyrics still go to Lrc/";
}

TEST_F(DownloadStepTest, TheLinkedFileIsStoredAndShown) {
    page("<html>\r\n<a href=\"" + link("/f/1.lrc") + "\">lrc</a>\r\n");
    server.answer("/f/1.lrc", {200, "[00:01.00]第一行\r\n[00:03.00]第二行\r\n"});
    startTrack(kRadio, u"月亮"_qs, 1.5);
    tick();
    ASSERT_TRUE(waitForText2(u"歌词下载成功"_qs));
    EXPECT_EQ(read(home + u"/Lrc/月亮.lrc"_qs), "[00:01.00]第一行\r\n[00:03.00]第二行\r\n");
    EXPECT_TRUE(QFile::exists(QDir(home).filePath(u"LRC.html"_qs))) << "the result page is kept";
    ASSERT_GE(server.targets().size(), 1);
    EXPECT_TRUE(server.targets()[0].startsWith("/m?f=ms&rn=10&tn=baidump3lyric&ct=150994944&word="));
    // 月 is D4 C2 and 亮 is C1 C1 in GB18030; the %20 is a space that follows the title in the
    // query.
    EXPECT_TRUE(server.targets()[0].endsWith("word=%D4%C2%C1%C1%20&lm=-1"))
        << "the song in GB18030, percent-encoded: " << server.targets()[0].toStdString();
    tick();
    EXPECT_EQ(text2(), u"第一行"_qs);
}

TEST_F(DownloadStepTest, EachFailureShowsTheFailureText) {
    struct Case {
        const char *name;
        QByteArray page; // empty: no page at all
        int requests;    // what reaches the server
    };
    const Case cases[] = {
        {"no page", {}, 1},
        {"no line with lrc", "<html>\r\n<p>nothing found</p>\r\n", 1},
        {"a relative link", "<a href=\"/f/1.lrc\">lrc</a>", 1},
        {"a dead link", "<a href=\"" + link("/gone.lrc") + "\">lrc</a>", 2},
    };
    for (const Case &c : cases) {
        server.answer("/m", c.page.isEmpty() ? LocalHttpServer::Answer{404, "no"}
                                             : LocalHttpServer::Answer{200, c.page});
        // Targets pile up over the cases, so each case counts only what came after this point.
        const qsizetype before = server.targets().size();
        startTrack(kRadio, u"Song"_qs, 1);
        tick();
        EXPECT_TRUE(waitForText2(u"歌词下载失败"_qs)) << c.name;
        // The failure text may show before a stray further request arrives; the pause lets one
        // reach the server and be counted.
        QTest::qWait(50);
        EXPECT_EQ(server.targets().size() - before, c.requests) << c.name;
        EXPECT_FALSE(QFile::exists(home + u"/Lrc/Song.lrc"_qs)) << c.name;
        EXPECT_TRUE(window->store().isEmpty()) << c.name;
    }
}

TEST_F(DownloadStepTest, TwoLinksInTheLineTakeTheLast) {
    page("<a href=\"" + link("/f/first.lrc") + "\">1</a> <a href=\"" + link("/f/second.lrc") +
         "\">lrc</a>\n");
    server.answer("/f/first.lrc", {200, "[00:01.00]first\r\n"});
    server.answer("/f/second.lrc", {200, "[00:01.00]second\r\n"});
    startTrack(kRadio, u"Song"_qs, 2);
    tick();
    ASSERT_TRUE(waitForText2(u"歌词下载成功"_qs));
    EXPECT_EQ(server.targets().last(), "/f/second.lrc");
    tick();
    EXPECT_EQ(text2(), u"second"_qs);
}

TEST_F(DownloadStepTest, AServerThatNeverAnswersLeavesTheWindowResponsive) {
    server.answer("/m", {200, {}, true});
    startTrack(kRadio, u"Song"_qs, 2);
    tick();
    EXPECT_EQ(text2(), u"Song"_qs);
    // The monitor keeps ticking and keys keep working while the request waits.
    int ticks = 0;
    QTimer monitor;
    // The handler uses ticks by reference; monitor is declared after it and so is destroyed first.
    QObject::connect(&monitor, &QTimer::timeout, [&] {
        ++ticks;
        tick();
    });
    monitor.start(333);
    QTest::keyClick(window->currentLineBox(), Qt::Key_Down);
    EXPECT_EQ(text2(), u"0.5 秒"_qs);
    // The wait must outlast the request's own time limit. With a tick every 333 ms, ten seconds of
    // waiting would give about 30 ticks, well above the 5 asked for below.
    EXPECT_TRUE(waitForText2(u"歌词下载失败"_qs, 30000)) << "ends with the time-out";
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(server.targets().size(), 1) << "asked once";
}

// A title of 300 CJK characters: the file is kept under a name cut to what
// the file system takes, and found there.
TEST_F(DownloadStepTest, AVeryLongTitleIsKeptUnderACutName) {
    page("<a href=\"" + link("/f/long.lrc") + "\">lrc</a>\r\n");
    server.answer("/f/long.lrc", {200, "[00:01.00]很长的歌名\r\n"});
    // Each of these characters takes three bytes in UTF-8, 900 in all. With four bytes for ".lrc",
    // at most 83 of them fit into 255 bytes (83 * 3 + 4 = 253).
    const QString title(300, QChar(0x6708));
    startTrack(kRadio, title, 1.5);
    tick();
    ASSERT_TRUE(waitForText2(u"歌词下载成功"_qs)) << text2().toStdString();
    const QStringList kept = QDir(home + u"/Lrc"_qs).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    // Chopping the four characters of ".lrc" leaves the cut title, which must be an unchanged
    // beginning of the full one.
    EXPECT_TRUE(title.startsWith(kept[0].chopped(4)));
    EXPECT_LE(QFile::encodeName(kept[0]).size(), 255);
    tick();
    EXPECT_EQ(text2(), u"很长的歌名"_qs);
}
