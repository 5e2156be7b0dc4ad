// SPDX-License-Identifier: GPL-3.0-or-later
// The lyrics window's display: placement, lookup, the lyric step, the
// offset keys, the line timer, track changes and the download step.
#include "FakeDownloads.h"
#include "LyricsFixture.h"
#include "core/Twips.h"
#include "lyrics/LyricSearch.h"
#include "platform/picture/PictureElement.h"
#include "skin/SkinButton.h"

#include <QStringDecoder>

using namespace vireon;

namespace {

// Drives the lyrics window step by step, with a player whose position the tests set and advance
// themselves and downloads that stay pending until respond() is called. startTrack() announces a
// track and clears the old texts, and tick() then does the lookup and picks the line for the
// position. Lyrics come from a file beside the track or, for a radio URL, from a result page and
// the file it links to. The line timer is the exception that needs real time to pass.
const QByteArray kLrc = "[ti:Song]\r\n[00:05.00]One\r\n[00:12.80]Two\r\n[00:20.00]Three\r\n";

struct DisplayTest : LyricsFixture {
    FakeDownloads downloads;
    void SetUp() override {
        LyricsFixture::SetUp();
        make(downloads, QStringLiteral("lyrics.example.com"));
    }
};

} // namespace

TEST_F(DisplayTest, FirstShowingPlacesTheWindowBesideTheMainWindow) {
    window->show();
    // QRect::right() is the last column inside the rectangle, so one more is the first free
    // column: at x 40 with a width of 300, right() is 339 and the window goes to 340.
    EXPECT_EQ(window->pos(), QPoint(main.geometry().right() + 1, main.geometry().y() + 1));
    EXPECT_TRUE(state.Docked[1]);
    EXPECT_EQ(window->currentLineBox()->toolTip(), u"双击可进行歌词编辑"_qs);
    EXPECT_FALSE(window->linesBox()->isEnabled());
    EXPECT_TRUE(window->editorOpen() == false);
    window->move(5, 5);
    window->hide();
    window->show();
    EXPECT_EQ(window->pos(), QPoint(5, 5)) << "only the first showing places it";
}

TEST_F(DisplayTest, LinesFollowThePlayingTime) {
    write(music + u"Song.lrc"_qs, kLrc);
    window->show();
    startTrack(music + u"Song.mp3"_qs, u"Song"_qs, 1.0);
    tick();
    EXPECT_EQ(text2(), u"Song"_qs) << "before the first line the title stands";
    EXPECT_EQ(window->loadedPath(), music + u"Song.lrc"_qs);
    // Each entry takes three rows of linesBox. The first fill starts at entry 0, so "One", entry
    // 5, comes after 15 line breaks.
    EXPECT_TRUE(text1().startsWith(QStringLiteral("\n").repeated(15) + u"One"_qs)) << "the first fill";

    struct Step {
        double advance;
        const char *text2;
        int current;
    };
    // From 1.0 the positions become 5.0, 12.7, 12.8, 13.8 and 20.8. The second stops just short of
    // "Two" at 12.80 and the third reaches it.
    const Step steps[] = {
        {4.0, "One", 5}, {7.7, "One", 5}, {0.1, "Two", 6}, {1.0, "Two", 6}, {7.0, "Three", 7}};
    for (const Step &s : steps) {
        player.advance(s.advance);
        tick();
        EXPECT_EQ(text2(), QString::fromUtf8(s.text2)) << player.currentPosition();
        EXPECT_EQ(window->store().currentIndex(), s.current) << player.currentPosition();
    }
    // linesBox holds entries 3 to 12 with the current line fifth.
    const QStringList lines = text1().split(u'\n');
    // With entry 3 on row 0 and three rows to an entry, "Three" (entry 7) is on row (7 - 3) * 3 =
    // 12 and "One" (entry 5) on row 6.
    EXPECT_EQ(lines.value(12), u"Three"_qs);
    EXPECT_EQ(lines.value(6), u"One"_qs);
    // currentLineBox lies over that line of linesBox.
    EXPECT_NEAR(window->currentLineBox()->y(),
                window->linesBox()->y() + 12 * window->linesBox()->fontMetrics().lineSpacing(),
                window->linesBox()->fontMetrics().lineSpacing());
}

TEST_F(DisplayTest, EveryTrackStartLooksUpItsOwnLyrics) {
    write(music + u"A.lrc"_qs, "[00:01.00]Song A\r\n");
    write(music + u"B.lrc"_qs, "[00:01.00]Song B\r\n");
    window->show();
    startTrack(music + u"A.mp3"_qs, u"A"_qs, 2);
    tick();
    EXPECT_EQ(text2(), u"Song A"_qs);
    // No tick follows before the checks, so the clearing has to come from the track start itself.
    startTrack(music + u"B.mp3"_qs, u"B"_qs, 0);
    EXPECT_EQ(text2(), QString()) << "the texts go with the track";
    EXPECT_EQ(text1(), QString());
    EXPECT_TRUE(window->store().isEmpty());
    player.advance(2);
    tick();
    EXPECT_EQ(text2(), u"Song B"_qs);
}

// The window is never shown here, and the track has no LRC file beside it, so a lookup would have
// had to turn to a download.
TEST_F(DisplayTest, AHiddenWindowLooksNothingUp) {
    startTrack(music + u"None.mp3"_qs, u"None"_qs, 2);
    tick();
    EXPECT_TRUE(downloads.requests().isEmpty());
    EXPECT_TRUE(window->store().isEmpty());
}

TEST_F(DisplayTest, OffsetKeysShiftTheTimingByHalfSeconds) {
    write(music + u"Song.lrc"_qs, kLrc);
    window->show();
    startTrack(music + u"Song.mp3"_qs, u"Song"_qs, 3.6);
    tick();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window->currentLineBox(), Qt::Key_Down);
    EXPECT_EQ(text2(), u"1.5 秒"_qs);
    EXPECT_DOUBLE_EQ(state.LyricOffset, 1.5);
    tick();
    EXPECT_EQ(text2(), u"One"_qs) << "3.6 s plus 1.5 s is past the line at 5 s";

    // Set directly, without a key, so the next press counts from zero: Up gives -0.5 and Down
    // returns to 0.0.
    state.LyricOffset = 0;
    QTest::keyClick(window->currentLineBox(), Qt::Key_Up);
    EXPECT_EQ(text2(), u"-0.5 秒"_qs);
    QTest::keyClick(window->currentLineBox(), Qt::Key_Down);
    EXPECT_EQ(text2(), u"0.0 秒"_qs);
    QTest::keyClick(window->currentLineBox(), Qt::Key_A);
    EXPECT_EQ(text2(), u"0.0 秒"_qs) << "other keys do nothing";
}

TEST_F(DisplayTest, TheLineTimerShowsALineBetweenTicks) {
    write(music + u"Song.lrc"_qs, kLrc);
    window->show();
    // The line at 5 s is 0.1 s away, so the tick arms the timer for a short wait.
    startTrack(music + u"Song.mp3"_qs, u"Song"_qs, 4.9);
    tick();
    ASSERT_TRUE(window->lineTimerActive()) << "armed for the line at 5 s";
    // The position does not move by itself; it is brought to 5.0 so that the timer finds the line
    // due when it fires.
    player.advance(0.1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text2() == u"One"_qs; }, 2000)) << "no tick needed";
    EXPECT_TRUE(window->lineTimerActive()) << "and armed again for the next line";

    player.pause();
    EXPECT_FALSE(window->lineTimerActive()) << "a pause stops it";
    player.play();
    tick();
    EXPECT_TRUE(window->lineTimerActive()) << "the next playing tick arms it again";
    window->hide();
    EXPECT_FALSE(window->lineTimerActive());
}

TEST_F(DisplayTest, CloseButtonHidesAndShowsItsFaces) {
    window->show();
    auto *t1 = qobject_cast<SkinButton *>(window->closeButton());
    ASSERT_TRUE(t1);
    const QString normal = t1->faceName();
    QTest::mousePress(t1, Qt::LeftButton);
    EXPECT_NE(t1->faceName(), normal) << "pressed face";
    // The release completes the click, and that is what hides the window.
    QTest::mouseRelease(t1, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DisplayTest, DownloadFetchesThePageThenTheLinkedFileOnce) {
    window->show();
    startTrack(u"http://radio.example.com/live"_qs, u"月亮"_qs, 2);
    tick();
    ASSERT_EQ(downloads.requests().size(), 1);
    const FakeDownloads::Request &search = downloads.requests()[0];
    EXPECT_EQ(search.url, LyricSearchUrl(u"lyrics.example.com"_qs, u"月亮"_qs, CodePage()));
    EXPECT_EQ(search.localPath, QDir(home).filePath(u"LRC.html"_qs));
    EXPECT_EQ(search.limits.maxBytes, kMaxResultPageBytes);
    EXPECT_EQ(search.limits.timeoutMs, 10000);
    tick();
    EXPECT_EQ(downloads.requests().size(), 1) << "a download under way is not started again";

    // The reply is handled inside respond(): the request for the linked file is there as soon as
    // the call returns.
    ASSERT_TRUE(downloads.respond(0, "<html>\n<a href=\"http://files.example.com/m.lrc\">lrc</a>\n"));
    ASSERT_EQ(downloads.requests().size(), 2);
    EXPECT_EQ(downloads.requests()[1].url, QUrl(u"http://files.example.com/m.lrc"_qs));
    // The lyrics are stored under the track's title, not under the link's file name m.lrc.
    EXPECT_EQ(downloads.requests()[1].localPath, home + u"/Lrc/月亮.lrc"_qs);
    EXPECT_EQ(downloads.requests()[1].limits.maxBytes, kMaxDownloadedLrcBytes);
    ASSERT_TRUE(downloads.respond(1, "[00:01.00]月亮代表我的心\r\n"));
    EXPECT_EQ(text2(), u"歌词下载成功"_qs);
    tick();
    EXPECT_EQ(text2(), u"月亮代表我的心"_qs);
}

TEST_F(DisplayTest, AFailedDownloadIsShownOnceAndNotRetriedUntilTheNextTrack) {
    window->show();
    startTrack(u"http://radio.example.com/live"_qs, u"Nothing"_qs, 2);
    tick();
    ASSERT_TRUE(downloads.respond(0, "<html>\n<p>no results</p>\n"));
    EXPECT_EQ(text2(), u"歌词下载失败"_qs);
    // The lookup has ended in failure for this track, so further ticks neither send a request nor
    // replace the message.
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(downloads.requests().size(), 1);
    EXPECT_EQ(text2(), u"歌词下载失败"_qs) << "the failure stays";
    // The same path and title again still count as a new track, which lifts the block on
    // downloading.
    startTrack(u"http://radio.example.com/live"_qs, u"Nothing"_qs, 2);
    tick();
    EXPECT_EQ(downloads.requests().size(), 2) << "the next track may download again";
}

TEST_F(DisplayTest, AReplyAfterTheTrackChangedIsDropped) {
    window->show();
    startTrack(u"http://radio.example.com/a"_qs, u"First"_qs, 2);
    tick();
    ASSERT_EQ(downloads.requests().size(), 1);
    startTrack(u"http://radio.example.com/b"_qs, u"Second"_qs, 2);
    // The return value is left unchecked; what matters is that the late page leads to no request
    // and no text.
    downloads.respond(0, "<a href=\"http://h/a.lrc\">lrc</a>");
    EXPECT_EQ(downloads.requests().size(), 1) << "the first song's link is never fetched";
    EXPECT_EQ(text2(), QString());
    // Only this tick starts the second song's lookup, so request 1 must carry its title.
    tick();
    ASSERT_EQ(downloads.requests().size(), 2);
    EXPECT_TRUE(downloads.requests()[1].url.toString(QUrl::FullyEncoded).contains(u"word=Second"));
}

TEST_F(DisplayTest, WithoutAHostNothingIsRequested) {
    FakeDownloads none;
    // An empty host ends the lookup in the same tick, so the failure text can be checked without
    // waiting.
    make(none, QString());
    window->show();
    startTrack(u"http://radio.example.com/live"_qs, u"Song"_qs, 2);
    tick();
    EXPECT_TRUE(none.requests().isEmpty());
    EXPECT_EQ(text2(), u"歌词下载失败"_qs);
}

TEST_F(DisplayTest, TheStandardWidthComesWithTheFirstLyricsOnly) {
    write(music + u"Song.lrc"_qs, kLrc);
    window->show();
    const int standard = window->width();
    // Made wider than standard beforehand, so that the first load has a width to put back.
    window->resize(standard + 40, window->height());
    startTrack(music + u"Song.mp3"_qs, u"Song"_qs, 6);
    tick();
    EXPECT_EQ(window->width(), TwipsToPx(4020));
    window->resize(standard + 40, window->height() + 20);
    // Starting the same track again loads its lyrics a second time, and this load must leave the
    // width alone.
    startTrack(music + u"Song.mp3"_qs, u"Song"_qs, 6);
    tick();
    EXPECT_EQ(window->width(), standard + 40) << "later loads keep what the user chose";
    EXPECT_EQ(window->linesBox()->width(), window->editorBox()->width());
}
