// SPDX-License-Identifier: GPL-3.0-or-later
// Lyrics from LRCLIB through the whole player in-process (our engine with
// VIREON_AO=null, the network module), against a loopback stand-in that answers as
// LRCLIB's API does. Leaves a screenshot of the lyrics window in the build
// tree (screenshots/lyrics-lrclib.png).
#include "LocalHttpServer.h"
#include "app/Composition.h"
#include "lyrics/LyricTextBox.h"
#include "platform/MediaPlayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kSynced = R"({"id":1,"trackName":"Ten Seconds","artistName":"Tester","albumName":"",
  "duration":10,"instrumental":false,"plainLyrics":"第一行\n第二行",
  "syncedLyrics":"[00:01.00]第一行\n[00:03.00]第二行\n[00:06.00]第三行"})";

struct LrclibProgram : ::testing::Test {
    QTemporaryDir home;
    LocalHttpServer server;
    std::unique_ptr<Composition> app;
    QList<QPair<QString, double>> shown; // the current line's texts, with the position

    // The player with tracks (copies of the ten-second track under the
    // given titles) in its list, the lyrics window open, the first playing.
    void start(const QStringList &titles, const QString &lrclib = QString()) {
        QByteArray list;
        for (const QString &title : titles) {
            const QString path = home.filePath(title + u".mp3"_s);
            QFile::copy(QStringLiteral(VIREON_GENERATED_DATA "/track10s.mp3"), path);
            list += "\"" + title.toUtf8() + "\",\"Tester\",\"00:10\",\"" + path.toUtf8() + "\"\r\n";
        }
        QFile out(home.filePath(u"default.lst"_s));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("\xEF\xBB\xBF" + list);
        out.close();
        Settings settings;
        settings.lrclib = lrclib.isNull() ? server.url(u"/lrclib"_s) : lrclib;
        settings.homePage = u"https://vireon.example.org/home"_s;
        app = std::make_unique<Composition>(home.path(), settings);
        app->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->listControl().ItemCount() == titles.size(); }, 20000));
        app->lyricsWindow().show();
        QObject::connect(app->lyricsWindow().currentLineBox(), &QTextEdit::textChanged, [this] {
            const QString text = app->lyricsWindow().currentLineBox()->lines();
            if (shown.isEmpty() || shown.last().first != text)
                shown.append({text, app->player().currentPosition()});
        });
        app->transport().PlayTrack(Direction::Current);
    }
    static QString cacheFolder() {
        const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
        return (cache.isEmpty() ? QDir::homePath() + u"/.cache"_s : cache) + u"/vireon"_s;
    }
    QString currentLine() { return app->lyricsWindow().currentLineBox()->lines(); }
    bool waitForLine(const QString &text, int ms = 15000) {
        return QTest::qWaitFor([&] { return currentLine() == text; }, ms);
    }
    QByteArray lrcFile(const QString &name) {
        QFile f(home.filePath(u"Lrc/"_s + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // The request head for a path ("/lrclib/api/get"), or an empty one.
    QByteArray head(const QByteArray &path, int nth = 0) {
        for (const QByteArray &h : server.heads())
            if (h.startsWith("GET " + path + "?") && nth-- == 0)
                return h;
        return QByteArray();
    }
    static QUrlQuery queryOf(const QByteArray &head) {
        const QByteArray target = head.split(' ').value(1);
        return QUrlQuery(QUrl::fromEncoded(target).query(QUrl::FullyDecoded));
    }
};

} // namespace

TEST_F(LrclibProgram, SyncedLyricsAreAskedForKeptAndShownInTime) {
    server.answer("/lrclib/api/get", {200, kSynced});
    start({u"Ten Seconds"_s});
    ASSERT_TRUE(waitForLine(u"第一行"_s)) << currentLine().toStdString();
    ASSERT_TRUE(waitForLine(u"第二行"_s, 5000));
    ASSERT_TRUE(waitForLine(u"第三行"_s, 6000));

    const QByteArray get = head("/lrclib/api/get");
    ASSERT_FALSE(get.isEmpty()) << server.targets().value(0).toStdString();
    const QUrlQuery q = queryOf(get);
    EXPECT_EQ(q.queryItemValue(u"track_name"_s), u"Ten Seconds"_s);
    EXPECT_EQ(q.queryItemValue(u"artist_name"_s), u"Tester"_s);
    EXPECT_TRUE(q.hasQueryItem(u"album_name"_s));
    EXPECT_EQ(q.queryItemValue(u"duration"_s), u"10"_s);
    EXPECT_TRUE(get.contains("\r\nUser-Agent: Vireon/1.0 (https://vireon.example.org/home)"))
        << get.toStdString();
    EXPECT_EQ(server.targets().size(), 1) << "asked once; the record had lyrics";

    EXPECT_EQ(lrcFile(u"Ten Seconds.lrc"_s),
              "\xEF\xBB\xBF[00:01.00]第一行\r\n[00:03.00]第二行\r\n[00:06.00]第三行\r\n");
    // Each line showed at its time: never before it, and within a tick of it.
    const QHash<QString, double> at{{u"第一行"_s, 1.0}, {u"第二行"_s, 3.0}, {u"第三行"_s, 6.0}};
    for (const auto &[text, position] : shown)
        if (at.contains(text)) {
            EXPECT_GE(position, at[text] - 0.05) << text.toStdString();
            EXPECT_LT(position, at[text] + 0.5) << text.toStdString();
        }

    QDir().mkpath(QStringLiteral(VIREON_BUILD_DIR "/screenshots"));
    app->lyricsWindow().grab().save(QStringLiteral(VIREON_BUILD_DIR "/screenshots/lyrics-lrclib.png"));
}

// When /api/get finds nothing, the search's record nearest the track's
// length wins; what LRCLIB cannot give says so.
TEST_F(LrclibProgram, TheSearchAndEveryKindOfAnswer) {
    const QByteArray search = R"([
      {"id":2,"duration":200,"syncedLyrics":"[00:01.00]too long a release"},
      {"id":3,"duration":11,"syncedLyrics":"[00:01.00]the nearest","plainLyrics":"x"},
      {"id":4,"duration":10,"syncedLyrics":null,"plainLyrics":null,"instrumental":false}])";
    struct Case {
        const char *name;
        LocalHttpServer::Answer get, search;
        QString line;     // what the current line shows
        const char *file; // what Lrc/ then holds for the title ("" nothing)
        int requests;
    };
    const Case cases[] = {
        {"404, then a search",
         {404, R"({"code":404,"name":"TrackNotFound"})"},
         {200, search},
         u"the nearest"_s,
         "Ten Seconds.lrc",
         2},
        {"404 and an empty search", {404, "{}"}, {200, "[]"}, u"未找到歌词"_s, "", 2},
        {"plain words only",
         {200, R"({"plainLyrics":"一\n二\n三\n四","syncedLyrics":null})"},
         {200, "[]"},
         u"二"_s,
         "Ten Seconds.txt",
         1},
        {"instrumental",
         {200, R"({"instrumental":true,"plainLyrics":null,"syncedLyrics":null})"},
         {200, "[]"},
         u"纯音乐，请欣赏"_s,
         "",
         1},
        {"malformed JSON both times",
         {200, "{\"syncedLyrics\": [00:01"},
         {200, "<html>"},
         u"歌词下载失败"_s,
         "",
         2},
        {"an answer over the cap",
         {200, QByteArray(3 * 1024 * 1024, ' ')},
         {500, "x"},
         u"歌词下载失败"_s,
         "",
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        app.reset();
        QDir(home.filePath(u"Lrc"_s)).removeRecursively();
        shown.clear();
        const qsizetype before = server.targets().size();
        server.answer("/lrclib/api/get", c.get);
        server.answer("/lrclib/api/search", c.search);
        start({u"Ten Seconds"_s});
        // "plain words only": four lines over ten seconds, the second at 2.5 s.
        EXPECT_TRUE(waitForLine(c.line, 15000)) << currentLine().toStdString();
        EXPECT_EQ(server.targets().size() - before, c.requests);
        const QStringList files = QDir(home.filePath(u"Lrc"_s)).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(files, *c.file ? QStringList{QString::fromUtf8(c.file)} : QStringList{});
        EXPECT_FALSE(QFile::exists(home.filePath(u"LRCLIB.json"_s)));
        EXPECT_FALSE(QFile::exists(cacheFolder() + u"/LRCLIB.json"_s)) << "the scratch answer is gone";
    }
    // The search asked by title and artist.
    const QUrlQuery q = queryOf(head("/lrclib/api/search"));
    EXPECT_EQ(q.queryItemValue(u"track_name"_s), u"Ten Seconds"_s);
    EXPECT_EQ(q.queryItemValue(u"artist_name"_s), u"Tester"_s);
}

// A reply that comes after the next track started is dropped: the next
// track never shows it, and nothing is kept for either.
TEST_F(LrclibProgram, AReplyAfterTheTrackChangedIsDropped) {
    server.answer("/lrclib/api/get", {200, kSynced, false, -1, {}, 3000});
    start({u"First"_s, u"Second"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.targets().isEmpty(); }, 15000));
    // The second track's own lookup finds nothing.
    server.answer("/lrclib/api/get", {404, "{}"});
    server.answer("/lrclib/api/search", {200, "[]"});
    app->transport().PlayTrack(Direction::Next);
    ASSERT_TRUE(waitForLine(u"未找到歌词"_s));
    QTest::qWait(3500); // the first track's answer is due now
    for (const auto &line : shown)
        EXPECT_NE(line.first, u"第一行"_s) << "the first track's answer never shows";
    EXPECT_EQ(currentLine(), u"未找到歌词"_s);
    EXPECT_TRUE(QDir(home.filePath(u"Lrc"_s)).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Empty [lyrics] lrclib: nothing is sent anywhere.
TEST_F(LrclibProgram, TurnedOffNothingIsAsked) {
    server.answer("/lrclib/api/get", {200, kSynced});
    start({u"Ten Seconds"_s}, u""_s);
    EXPECT_TRUE(waitForLine(u"歌词下载失败"_s));
    QTest::qWait(500);
    EXPECT_TRUE(server.targets().isEmpty());
}

// A row that still shows its file name asks by the track's own title tag,
// once our readers have it.
TEST_F(LrclibProgram, AskedByTheTracksOwnTitleNotTheRowsText) {
    server.answer("/lrclib/api/get", {200, kSynced});
    start({u"track10s"_s});
    ASSERT_TRUE(waitForLine(u"第一行"_s)) << currentLine().toStdString();
    const QUrlQuery q = queryOf(head("/lrclib/api/get"));
    EXPECT_EQ(q.queryItemValue(u"track_name"_s), u"Ten Seconds"_s);
}
