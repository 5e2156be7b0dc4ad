// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeMediaPlayer.h"
#include "MainTestSupport.h"
#include "playback/PlayingState.h"
#include "playback/TrackTags.h"

#include <QCoreApplication>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vireon;
using vireon::test::FakePlaylistWindow;
using vireon::test::RecordingView;

namespace {

// An MPEG frame, then an ID3v1 block with a GBK title and artist (月亮,
// 邓丽君), which the player would have decoded as Latin-1.
QString WriteGbkMp3(const QString &path) {
    QByteArray bytes("\xFF\xFB\x90\x64", 4);
    bytes += QByteArray(400, '\0');
    QByteArray tag("TAG");
    tag += QByteArray("\xd4\xc2\xc1\xc1", 4).leftJustified(30, '\0');
    tag += QByteArray("\xb5\xcb\xc0\xf6\xbe\xfd", 6).leftJustified(30, '\0');
    bytes += tag.leftJustified(128, '\0');
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

struct MonitorTest : ::testing::Test {
    SharedState state;
    FakeMediaPlayer player;
    FakePlaylistWindow window;
    RecordingView view;
    QList<int> playTracks;
    PlayingState playing{window.list};
    TrackTags tags{CodePage()};
    PlaybackMonitor monitor{state, playing, player, window.list, view.probe(), tags, [this](Direction d) {
                                playTracks << static_cast<int>(d);
                            }};

    // The monitor needs the view's probe and the view needs the monitor, so the second link is
    // made once both exist.
    MonitorTest() { view.attach(monitor); }
    // The media fails to open n times; the monitor sees each failure.
    void failTimes(int n) {
        for (int i = 0; i < n; ++i) {
            player.fail();
            // The tick belongs between two failures, because it is the tick that counts the
            // failure and starts the media again.
            monitor.tick();
        }
    }

    void SetUp() override {
        window.addRows({{"Old \"A\"", "Artist A", "/music/a.ogg"},
                        {"Song B", "Artist B", "/music/b.ogg"},
                        {"Stream", "", "http://radio.example.com/live"}});
    }
    // Starts row as the transport would (its own tags read, then the
    // player told) and lets the fake open it.
    void startRow(int row, double length, const QString &title, const QString &author) {
        const QString path = window.list.CellText(row, 7);
        playing.setCurrentRow(row);
        state.TrackChanged = true;
        monitor.trackStarting();
        tags.read(path);
        playing.setPlayingTrack({window.list.ItemSerial(row), path, window.list.CellText(row, 2),
                                 window.list.CellText(row, 4), QString(), window.list.CellText(row, 6)});
        tags.waitForReads();
        QCoreApplication::processEvents(); // the read's result comes back to this thread
        player.setURL(path);
        player.play();
        player.finishOpen(length, title, author);
    }
};

} // namespace

TEST_F(MonitorTest, OpenStateChangeSwitchesTheTimerOn) {
    EXPECT_FALSE(monitor.tickTimer().isActive());
    player.beginOpen(QStringLiteral("/music/a.ogg"));
    EXPECT_TRUE(monitor.tickTimer().isActive());
    EXPECT_EQ(monitor.tickTimer().interval(), 333);
}

TEST_F(MonitorTest, FirstPlayingTickRefreshesTheRowAndMovesTheMark) {
    playing.setPlayingRow(0);
    window.list.setItemState(0, RowPlaying);
    startRow(1, 200, QStringLiteral("Real \"Title\""), QStringLiteral("Real Artist"));
    player.advance(50);
    monitor.tick();
    EXPECT_EQ(window.list.CellText(1, 2), QStringLiteral("Real Title"));
    EXPECT_EQ(window.list.CellText(1, 4), QStringLiteral("Real Artist"));
    EXPECT_EQ(window.list.CellText(1, 6), QStringLiteral("03:20"));
    EXPECT_EQ(window.list.ItemState(0), RowNormal);
    EXPECT_EQ(window.list.ItemState(1), RowPlaying);
    EXPECT_EQ(playing.playingRow(), 1);
    EXPECT_FALSE(state.TrackChanged);
    // An Ogg file is one our own readers read: the status line shows its
    // row's title, as for MP3 and WMA.
    EXPECT_EQ(view.status, QStringLiteral("Real Title(03:20)"));
    EXPECT_EQ(view.time, QStringLiteral("00:50"));
    EXPECT_DOUBLE_EQ(view.knob, 3600.0 / 200 * 50 + 240);
    EXPECT_DOUBLE_EQ(view.fill, view.knob);

    // Later ticks leave the row alone.
    window.list.setCellText(1, 2, QStringLiteral("edited"));
    monitor.tick();
    EXPECT_EQ(window.list.CellText(1, 2), QStringLiteral("edited"));
}

TEST_F(MonitorTest, MediaWithoutTagsKeepsTheRowsTexts) {
    // Empty tags must not wipe out what the row already says. Length 0 means unknown; it is shown
    // as 00:00 and, for a stream, is no reason to skip.
    startRow(2, 0, QString(), QString()); // a stream: unknown length, no tags
    monitor.tick();
    EXPECT_EQ(window.list.CellText(2, 2), QStringLiteral("Stream"));
    EXPECT_EQ(window.list.CellText(2, 4), QString());
    EXPECT_EQ(window.list.CellText(2, 6), QStringLiteral("00:00"));
    EXPECT_TRUE(playTracks.isEmpty()) << "a stream of unknown length plays on";

    startRow(1, 60, QString(), QString()); // an untagged file
    monitor.tick();
    EXPECT_EQ(window.list.CellText(1, 2), QStringLiteral("Song B"));
    EXPECT_EQ(window.list.CellText(1, 4), QStringLiteral("Artist B"));
    EXPECT_EQ(window.list.CellText(1, 6), QStringLiteral("01:00"));
}

TEST_F(MonitorTest, LocalMp3TakesOurOwnTagReadersTexts) {
    QTemporaryDir dir;
    const QString path = WriteGbkMp3(dir.filePath(QStringLiteral("gbk.mp3")));
    window.list.setCellText(0, 7, path);
    startRow(0, 100, QString::fromLatin1("\xd4\xc2\xc1\xc1"), QString::fromLatin1("\xb5\xcb\xc0\xf6"));
    monitor.tick();
    EXPECT_EQ(window.list.CellText(0, 2), QString::fromUtf8("月亮"));
    EXPECT_EQ(window.list.CellText(0, 4), QString::fromUtf8("邓丽君"));
    // The status line names it as its row does, not as the player decoded it.
    EXPECT_EQ(view.status, QString::fromUtf8("月亮(01:40)"));
}

// Our own tags are read off the UI thread: when they come in after the first
// playing tick, the row, the status line and what desktops see take them then.
TEST_F(MonitorTest, OwnTagsThatComeInAfterTheFirstTickStillReachTheRow) {
    QTemporaryDir dir;
    const QString path = WriteGbkMp3(dir.filePath(QStringLiteral("late.mp3")));
    window.list.setCellText(0, 7, path);
    playing.setCurrentRow(0);
    state.TrackChanged = true;
    monitor.trackStarting();
    playing.setPlayingTrack({window.list.ItemSerial(0), path, window.list.CellText(0, 2), QString(),
                             QString(), QStringLiteral("00:00")});
    tags.read(path); // its result is not taken in before the tick below
    player.setURL(path);
    player.play();
    player.finishOpen(100, QString::fromLatin1("\xd4\xc2\xc1\xc1"), QString::fromLatin1("\xb5\xcb\xc0\xf6"));
    monitor.tick();
    ASSERT_NE(window.list.CellText(0, 2), QString::fromUtf8("月亮"))
        << "the tags came in too early to show this";
    tags.waitForReads();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.list.CellText(0, 2), QString::fromUtf8("月亮"));
    EXPECT_EQ(window.list.CellText(0, 4), QString::fromUtf8("邓丽君"));
    EXPECT_EQ(playing.playingTrack().title, QString::fromUtf8("月亮"));
    monitor.tick();
    EXPECT_EQ(view.status, QString::fromUtf8("月亮(01:40)"));
}

TEST_F(MonitorTest, AFailedMarkStaysWhenTheNextTrackStarts) {
    playing.setPlayingRow(0);
    window.list.setItemState(0, RowFailed);
    startRow(1, 100, QStringLiteral("t"), QStringLiteral("a"));
    monitor.tick();
    EXPECT_EQ(window.list.ItemState(0), RowFailed);
    EXPECT_EQ(window.list.ItemState(1), RowPlaying);
}

TEST_F(MonitorTest, AMarkOnARemovedRowIsNotTouched) {
    playing.setPlayingRow(7); // beyond the rows: that row was removed
    startRow(0, 100, QStringLiteral("t"), QStringLiteral("a"));
    monitor.tick();
    EXPECT_EQ(window.list.ItemState(0), RowPlaying);
    EXPECT_EQ(playing.playingRow(), 0);
}

TEST_F(MonitorTest, HeldKnobIsNotMovedButTheTimeIs) {
    startRow(0, 100, QStringLiteral("t"), QStringLiteral("a"));
    monitor.setSeekDragging(true);
    // A value the monitor would not come up with: if the knob were not held, 10 of 100 seconds
    // would put it at 3600 / 100 * 10 + 240 = 600.
    view.knob = 999;
    player.advance(10);
    monitor.tick();
    EXPECT_EQ(view.knob, 999);
    EXPECT_EQ(view.time, QStringLiteral("00:10"));
}

TEST_F(MonitorTest, LocalFileOfUnknownLengthIsSkipped) {
    startRow(0, 0, QStringLiteral("t"), QStringLiteral("a"));
    monitor.tick();
    // The same length 0 that a stream may have makes a local file be passed over for the next row.
    EXPECT_EQ(playTracks, QList<int>{2});
    playTracks.clear();
    // The decision has to rest on the number and not on the text shown, since 0.5 and 0 look alike
    // there.
    startRow(1, 0.5, QStringLiteral("short"), QString()); // under a second: "00:00" but known
    monitor.tick();
    EXPECT_TRUE(playTracks.isEmpty());
}

TEST_F(MonitorTest, LyricStepRunsWithTheOffsetWhileTheLyricsWindowShows) {
    startRow(0, 100, QStringLiteral("t"), QStringLiteral("a"));
    player.advance(12);
    // The offset is added to the position: 12 - 0.5 gives the 11.5 expected below. The first tick,
    // with the window hidden, must not pass on any clock.
    state.LyricOffset = -0.5;
    monitor.tick();
    EXPECT_TRUE(view.lyricClocks.isEmpty());
    view.lyrics = true;
    monitor.tick();
    EXPECT_EQ(view.lyricClocks, QList<double>{11.5});
}

TEST_F(MonitorTest, StatusTextsOfTheOtherStates) {
    startRow(0, 100, QStringLiteral("t"), QStringLiteral("a"));
    player.advance(30);
    monitor.tick();
    player.pause();
    monitor.tick();
    EXPECT_EQ(view.status, QStringLiteral("暂停播放"));
    EXPECT_EQ(view.time, QStringLiteral("00:30"));
    player.play();
    player.buffer(40);
    monitor.tick();
    EXPECT_EQ(view.status, QStringLiteral("缓冲处理：40 %"));
    player.beginOpen(QStringLiteral("/music/b.ogg"));
    monitor.tick();
    EXPECT_EQ(view.status, QStringLiteral("正在连接媒体.. "));
    // The connecting state also closes the tag editor, which by now has happened once.
    EXPECT_EQ(view.editorHides, 1);
    failTimes(2); // each retry opens the media again
    monitor.tick();
    // Once retries have been counted, the status gives their number in place of the connecting
    // text.
    EXPECT_EQ(view.status, QStringLiteral("超时重试中..2"));
}

TEST_F(MonitorTest, StoppedResetsTheDisplayAndAppliesThePlayMode) {
    const struct {
        PlayMode mode;
        int16_t current;
        QList<int> calls;
        int16_t currentAfter;
    } cases[] = {
        {PlayMode::SinglePlay, 0, {}, 0},
        {PlayMode::SingleLoop, 1, {3}, 1},
        {PlayMode::Sequential, 0, {2}, 0},
        {PlayMode::Sequential, 2, {}, 2},
        // List loop on the last row: Next, which wraps to the first row.
        {PlayMode::ListLoop, 2, {2}, 2},
        {PlayMode::Random, 0, {4}, 0},
    };
    for (const auto &c : cases) {
        playTracks.clear();
        playing.setPlayMode(c.mode);
        playing.setCurrentRow(c.current);
        monitor.tickTimer().start();
        player.reachEnd();
        monitor.tick();
        // As vectors: Qt 6.4 compares two empty lists through memcmp(nullptr, ...).
        EXPECT_EQ(std::vector<int>(playTracks.begin(), playTracks.end()),
                  std::vector<int>(c.calls.begin(), c.calls.end()))
            << "mode " << static_cast<int>(c.mode);
        EXPECT_EQ(playing.currentRow(), c.currentAfter) << "mode " << static_cast<int>(c.mode);
        EXPECT_EQ(view.status, QStringLiteral("停止播放"));
        EXPECT_EQ(view.time, QStringLiteral("00:00"));
        EXPECT_EQ(view.knob, 240);
        EXPECT_EQ(view.fill, 20);
        EXPECT_FALSE(monitor.tickTimer().isActive());
    }
}

TEST_F(MonitorTest, FailedMediaIsRetriedThreeTimesThenSkipped) {
    playing.setCurrentRow(1);
    player.setURL(QStringLiteral("/music/b.ogg"));
    player.play();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        player.fail();
        player.clearCommands();
        monitor.tick();
        EXPECT_EQ(window.list.ItemState(1), RowFailed);
        EXPECT_EQ(player.commands(), (QStringList{QStringLiteral("stop"), QStringLiteral("play")}));
        EXPECT_EQ(monitor.retryCount(), attempt);
        EXPECT_TRUE(playTracks.isEmpty());
    }
    player.fail();
    monitor.tick();
    EXPECT_EQ(playTracks, QList<int>{2});
    EXPECT_EQ(monitor.retryCount(), 0);
    EXPECT_FALSE(monitor.tickTimer().isActive());
}

TEST_F(MonitorTest, OpenEditorHoldsRetriesAndTheSkip) {
    view.editor = true;
    player.setURL(QStringLiteral("/music/b.ogg"));
    player.play();
    player.fail();
    player.clearCommands();
    monitor.tick();
    // With the editor open the media is stopped but not played again, although the failure is
    // still counted.
    EXPECT_EQ(player.commands(), QStringList{QStringLiteral("stop")});
    failTimes(2);
    // One failure above and two here make three. The count must really be at its limit, or the
    // last check would pass merely because the skip was not yet due.
    ASSERT_EQ(monitor.retryCount(), 3);
    player.fail();
    monitor.tick();
    EXPECT_TRUE(playTracks.isEmpty());
}

// With no sound output the rows are not to blame: none is marked or skipped,
// and the status line says what is wrong, in the system's words.
TEST_F(MonitorTest, NoSoundOutputIsToldAndNoRowIsMarked) {
    playing.setCurrentRow(1);
    player.setURL(window.list.CellText(1, 7));
    player.play();
    player.failAudioOutput(QStringLiteral("Init failed: Connection refused"));
    monitor.tick();
    EXPECT_EQ(view.status, QStringLiteral("无法打开音频设备：Init failed: Connection refused"));
    EXPECT_EQ(window.list.ItemState(1), RowNormal);
    EXPECT_TRUE(playTracks.isEmpty());
    EXPECT_EQ(monitor.retryCount(), 0);
    EXPECT_FALSE(monitor.tickTimer().isActive());
    EXPECT_EQ(player.commands().count(QStringLiteral("play")), 1) << "not retried";

    // A media that fails for itself is marked and retried as before.
    player.play();
    player.fail();
    monitor.tick();
    EXPECT_EQ(window.list.ItemState(1), RowFailed);
    EXPECT_EQ(monitor.retryCount(), 1);
}

// In list loop a list whose every row fails would be tried round and round:
// once each row has failed in turn, nothing more is started.
TEST_F(MonitorTest, PlayingEndsOnceEveryRowHasFailedInTurn) {
    const int rows = window.list.ItemCount();
    for (int row = 0; row < rows; ++row) {
        playing.setCurrentRow(row);
        player.setURL(window.list.CellText(row, 7));
        player.play();
        failTimes(4); // three retries, then the skip
    }
    EXPECT_EQ(playTracks.size(), rows - 1) << "the last failure starts nothing";
    EXPECT_FALSE(monitor.tickTimer().isActive());

    // Something that plays starts the count afresh.
    startRow(0, 100, QStringLiteral("A"), QString());
    monitor.tick();
    playTracks.clear();
    playing.setCurrentRow(1);
    player.setURL(window.list.CellText(1, 7));
    player.play();
    failTimes(4);
    EXPECT_EQ(playTracks, QList<int>{2});
}

// A station's own title for what it plays now stands in the status line; its
// row keeps the station's name.
TEST_F(MonitorTest, AStationsCurrentTitleStandsInTheStatusLine) {
    startRow(2, 0, QString(), QString());
    monitor.tick();
    player.announceStreamTitle(QStringLiteral("邓丽君 - 甜蜜蜜"));
    monitor.tick();
    EXPECT_TRUE(view.status.startsWith(QStringLiteral("邓丽君 - 甜蜜蜜"))) << view.status.toStdString();
    EXPECT_EQ(window.list.CellText(2, Column::Title), u"Stream");
}
