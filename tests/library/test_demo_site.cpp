// SPDX-License-Identifier: GPL-3.0-or-later
// The demo site as `scripts/run --demo` starts it: its command line, the
// pages, songs, M3U8 list and lyric service it serves.
#include "DemoSite.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace vireon {
namespace {

// Starts the demo site as a separate process and checks what it serves over HTTP. The fixture asks
// for port 0, reads the port actually in use from the first line of output, and builds base from
// it, so each test talks to its own server. Get() fetches an address while the event loop runs,
// and the tests compare the song list, search pages, lyric lookup and station directory with the
// expected songs. The command line test does without the fixture because it expects the program to
// exit.
struct Reply {
    int status = 0;
    QByteArray body;
};

Reply Get(const QString &url, const QByteArray &range = {}) {
    QNetworkAccessManager manager;
    // The addresses already carry their percent escapes, so they are parsed as encoded. GB18030
    // bytes such as %C1%D6, which are not valid UTF-8, thus go out as written.
    QNetworkRequest request{QUrl::fromEncoded(url.toUtf8())};
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    QNetworkReply *reply = manager.get(request);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 20000));
    // Status and body are copied out because the reply belongs to manager, which is destroyed on
    // return. Without an HTTP response the status is 0.
    Reply r{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return r;
}

class DemoSiteProcess : public ::testing::Test {
protected:
    void SetUp() override {
        process.start(QStringLiteral(VIREON_DEMO_SITE), {QStringLiteral("--port"), QStringLiteral("0")});
        ASSERT_TRUE(process.waitForStarted());
        // canReadLine() holds only once a newline has arrived, so the pattern below is not tried
        // on half a line.
        ASSERT_TRUE(QTest::qWaitFor([&] { return process.canReadLine(); }, 20000));
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        const auto m =
            QRegularExpression(QStringLiteral(R"(^listening http://127\.0\.0\.1:(\d+)/$)")).match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        base = QStringLiteral("http://127.0.0.1:%1").arg(m.captured(1));
    }
    void TearDown() override {
        process.terminate();
        process.waitForFinished();
    }
    QProcess process;
    QString base;
};

TEST_F(DemoSiteProcess, ServesTheListOfItsSongsAndTheSongsThemselves) {
    const Reply list = Get(base + QStringLiteral("/vireon/demo.m3u8"));
    ASSERT_EQ(list.status, 200);
    const QStringList lines = QString::fromUtf8(list.body).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.value(0), u"#EXTM3U");
    // One header line, then an #EXTINF line and an address for each of six songs: 13 lines.
    // SkipEmptyParts drops the empty piece after a final line break.
    ASSERT_EQ(lines.size(), 1 + 2 * 6);
    EXPECT_EQ(lines[1], u"#EXTINF:20,林小雨 - 春天的歌");
    EXPECT_EQ(lines[2], base + QStringLiteral("/vireon/songs/song1.mp3"));

    const Reply song = Get(lines[2]);
    ASSERT_EQ(song.status, 200);
    EXPECT_TRUE(song.body.startsWith("ID3"));
    EXPECT_GT(song.body.size(), 50000);
    // Both ends of a byte range are inclusive, so 10-19 is ten bytes, the same as mid(10, 10).
    // Status 206 marks a partial reply.
    const Reply part = Get(lines[2], "bytes=10-19");
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, song.body.mid(10, 10));

    // Nothing but the catalogue's files.
    for (const char *path : {"/vireon/songs/songs.tsv", "/vireon/songs/%2e%2e/songs.tsv", "/etc/passwd",
                             "/vireon/lrc/songs.tsv"})
        EXPECT_EQ(Get(base + QString::fromLatin1(path)).status, 404) << path;
}

TEST_F(DemoSiteProcess, SearchFindsTitlesAndSingersInEitherEncoding) {
    // The plus sign in "the+tide" stands for a blank, and the empty query must still list songs.
    // The last query decodes to a script tag, which the page has to show escaped and not as
    // markup.
    struct Case {
        const char *query;
        QStringList found;
        QStringList notFound;
    } cases[] = {
        {"%C1%D6", {"春天的歌", "海边"}, {"夜空", "Blue River"}}, // 林, GB18030 as Vireon sends it
        {"%E6%9E%97", {"春天的歌", "海边"}, {"夜空"}},            // 林, UTF-8 from the page's own form
        {"the+tide", {"Morning Light", "Blue River"}, {"春天的歌"}},
        {"", {"春天的歌", "夜空", "Blue River"}, {}},
        {"%3Cscript%3E", {"没有找到歌曲", "&lt;script&gt;"}, {"<script>alert"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        const Reply r = Get(base + QStringLiteral("/vireon/result.asp?k=") + QString::fromLatin1(c.query));
        ASSERT_EQ(r.status, 200);
        const QString page = QString::fromUtf8(r.body);
        for (const QString &title : c.found)
            EXPECT_TRUE(page.contains(title)) << title.toStdString();
        for (const QString &title : c.notFound)
            EXPECT_FALSE(page.contains(title)) << title.toStdString();
    }
    const QString start = QString::fromUtf8(Get(base + QStringLiteral("/vireon/search.html")).body);
    EXPECT_TRUE(start.contains(u"<div id=\"handover\""));
    // One add button and one play button for each of the six songs.
    EXPECT_EQ(start.count(u">添加</button>"), 6);
    EXPECT_EQ(start.count(u">播放</button>"), 6);
}

TEST_F(DemoSiteProcess, LyricServiceLinksAnLrcFileOnTheFirstLineWithLrc) {
    // As the lyric download asks: the name in GB18030, the blank before &lm=-1 as %20.
    const Reply page =
        Get(base + QStringLiteral(
                       "/m?f=ms&rn=10&tn=baidump3lyric&ct=150994944&word=%B4%BA%CC%EC%B5%C4%B8%E8%20&lm=-1"));
    ASSERT_EQ(page.status, 200);
    QString kept;
    // Splits on the carriage return alone, so a following line feed stays at the start of the next
    // piece, where it does not disturb the search. Only the first line containing "lrc" counts.
    for (const QString &line : QString::fromUtf8(page.body).split(u'\r'))
        if (line.contains(u"lrc")) {
            kept = line;
            break;
        }
    const qsizetype h = kept.lastIndexOf(u"href="), e = kept.lastIndexOf(u".lrc");
    ASSERT_GE(h, 0);
    ASSERT_GT(e, h);
    // h + 6 skips href= and its opening quote, and the length reaches just past ".lrc". With h =
    // 10 and e = 50 the link starts at 16 and has 38 characters, ending before index 54.
    const QString link = kept.mid(h + 6, e - h - 2);
    EXPECT_EQ(link, base + QStringLiteral("/vireon/lrc/song1.lrc"));
    const QString lrc = QString::fromUtf8(Get(link).body);
    EXPECT_TRUE(lrc.startsWith(u"[ti:春天的歌]"));
    EXPECT_TRUE(lrc.contains(u"[00:01.00]春风吹过山岗"));

    // An unknown song still gets a normal page, but "lrc" must not occur anywhere in it, since a
    // search like the one above would take that line for a link.
    const Reply none = Get(base + QStringLiteral("/m?f=ms&word=nothing%20&lm=-1"));
    EXPECT_EQ(none.status, 200);
    EXPECT_FALSE(none.body.contains("lrc"));
}

TEST_F(DemoSiteProcess, AnswersAsTheRadioDirectoryWithItsSongsAsStations) {
    // Get() returns only status and body, and this test also needs a response header.
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(
        QUrl(base + QStringLiteral("/json/stations/search?name=%E6%98%A5&order=votes&reverse=true"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 20000));
    // A page of another origin (the player's own) may read it.
    EXPECT_EQ(reply->rawHeader("Access-Control-Allow-Origin"), "*");
    const QJsonArray stations = QJsonDocument::fromJson(reply->readAll()).array();
    reply->deleteLater();
    // The name asked for is 春 in UTF-8, and just one song is expected to match it.
    ASSERT_EQ(stations.size(), 1);
    EXPECT_EQ(stations[0][QStringLiteral("name")].toString(), u"春天的歌");
    EXPECT_EQ(stations[0][QStringLiteral("url_resolved")].toString(),
              base + QStringLiteral("/vireon/songs/song1.mp3"));
    EXPECT_EQ(Get(base + QStringLiteral("/json/url/") + stations[0][QStringLiteral("stationuuid")].toString())
                  .status,
              200);
}

TEST(DemoSiteCommandLine, RefusesABadPort) {
    QProcess p;
    p.start(QStringLiteral(VIREON_DEMO_SITE), {QStringLiteral("--port"), QStringLiteral("http")});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
}

} // namespace
} // namespace vireon
