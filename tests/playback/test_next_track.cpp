// SPDX-License-Identifier: GPL-3.0-or-later
// The row that follows the playing one, decided ahead and queued in the
// player so that it follows without a stop: on the stepped fake player and
// the in-memory list, ticking the monitor by hand.
#include "FakeMediaPlayer.h"
#include "MainTestSupport.h"
#include "playback/Transport.h"

#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace vireon;
using vireon::test::FakePlaylistWindow;

namespace {

QString Path(int row) { return QStringLiteral("/music/%1.mp3").arg(row); }

struct NextTrackTest : ::testing::Test {
    SharedState state;
    FakeMediaPlayer player;
    FakePlaylistWindow list;
    test::LyricsViewStub lyrics;
    Transport transport{state, player, list.list, &lyrics, CodePage()};

    void rows(int count) {
        for (int r = 0; r < count; ++r) {
            const QByteArray title = "Song " + QByteArray::number(r), path = Path(r).toUtf8();
            list.addRows({{title.constData(), "", path.constData()}});
        }
    }
    // Starts row and plays it to `at` seconds of a 60-second track.
    void playRow(int row, double at = 0) {
        ASSERT_TRUE(transport.startRow(row));
        player.finishOpen(60, QStringLiteral("Song %1").arg(row));
        transport.monitor().tick(); // the first playing tick
        player.advance(at);
    }
    // Near the end: the last seconds of the track, then a tick.
    void nearEnd() {
        player.advance(60 - NextTrack::AheadSeconds + 1 - player.currentPosition());
        transport.monitor().tick();
    }
    QStringList queueCommands() const {
        QStringList out;
        for (const QString &c : player.commands())
            if (c.startsWith(QLatin1String("queueNext")) || c == QLatin1String("clearQueued"))
                out << c;
        return out;
    }
};

} // namespace

TEST_F(NextTrackTest, EachPlayModeQueuesWhatItsEndOfTrackRuleWouldStart) {
    const struct {
        const char *name;
        PlayMode mode;
        int rows, current;
        bool editor;
        int queued; // -1: nothing
    } cases[] = {
        {"list loop, first row", PlayMode::ListLoop, 3, 0, false, 1},
        {"list loop, last row wraps", PlayMode::ListLoop, 3, 2, false, 0},
        {"list loop, one row", PlayMode::ListLoop, 1, 0, false, 0},
        {"list loop, editor open", PlayMode::ListLoop, 3, 0, true, -1},
        {"list loop, editor open, last row still wraps", PlayMode::ListLoop, 3, 2, true, 0},
        {"sequential, middle", PlayMode::Sequential, 3, 1, false, 2},
        {"sequential, last row", PlayMode::Sequential, 3, 2, false, -1},
        {"single play", PlayMode::SinglePlay, 3, 0, false, -1},
        {"single loop", PlayMode::SingleLoop, 3, 1, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        list.list.Clear();
        rows(c.rows);
        transport.setPlayMode(c.mode);
        lyrics.editor = c.editor;
        playRow(c.current);
        transport.monitor().tick();
        EXPECT_EQ(player.queued(), QString()) << "decided only near the end";
        nearEnd();
        EXPECT_EQ(player.queued(), c.queued < 0 ? QString() : Path(c.queued));
        transport.stop();
        EXPECT_EQ(player.queued(), QString());
    }
}

// When the player moves on, the row starts as any start does, without the
// stopped state: the index, the track's texts, the signal, and on the first
// playing tick the row refresh and the playing mark.
TEST_F(NextTrackTest, MovingOnToTheQueuedRowStartsItWithoutAStop) {
    rows(3);
    transport.setPlayMode(PlayMode::ListLoop);
    playRow(0);
    state.LyricOffset = 1.5;
    nearEnd();
    ASSERT_EQ(player.queued(), Path(1));
    QSignalSpy started(&transport, &Transport::trackStarted);
    QSignalSpy states(&player, &MediaPlayer::playStateChanged);

    player.reachEnd();
    EXPECT_EQ(transport.currentRow(), 1);
    EXPECT_TRUE(state.TrackChanged);
    EXPECT_EQ(state.CurrentTitle, QStringLiteral("Song 1"));
    EXPECT_EQ(state.CurrentFolder, QStringLiteral("/music/"));
    EXPECT_EQ(state.LyricOffset, 0);
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(transport.monitor().tickTimer().isActive());

    player.finishOpen(60, QStringLiteral("Song 1"));
    transport.monitor().tick();
    for (const auto &args : states)
        EXPECT_NE(args.at(0).toInt(), MediaPlayer::Stopped);
    EXPECT_EQ(list.list.ItemState(1), RowPlaying);
    EXPECT_EQ(list.list.ItemState(0), RowNormal);
    EXPECT_EQ(transport.playingRow(), 1);
    EXPECT_FALSE(state.TrackChanged);

    // And on: the next one is decided for the new row.
    nearEnd();
    EXPECT_EQ(player.queued(), Path(2));
}

TEST_F(NextTrackTest, RandomQueuesItsDrawAndPlaysThatRow) {
    rows(5);
    transport.setPlayMode(PlayMode::Random);
    playRow(2);
    QList<int> drawn;
    for (int i = 0; i < 4; ++i) {
        const int current = transport.currentRow();
        nearEnd();
        const QString queued = player.queued();
        ASSERT_FALSE(queued.isEmpty());
        // Another tick keeps the draw: no second draw for the same track.
        transport.monitor().tick();
        EXPECT_EQ(player.queued(), queued);
        player.reachEnd();
        player.finishOpen(60);
        transport.monitor().tick();
        EXPECT_EQ(Path(transport.currentRow()), queued);
        EXPECT_NE(transport.currentRow(), current);
        drawn << transport.currentRow();
    }
    // One round of the shuffle: no row drawn twice.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end()) << drawn.size();
}

// Everything that changes the answer takes the entry back and decides again.
TEST_F(NextTrackTest, AChangeWithdrawsTheQueuedRowAndDecidesAgain) {
    const struct {
        const char *name;
        std::function<void(NextTrackTest &)> change;
        const char *after; // queued after the next tick ("" : nothing; "next": the row after the current)
    } cases[] = {
        {"play mode to single play", [](NextTrackTest &t) { t.transport.setPlayMode(PlayMode::SinglePlay); },
         ""},
        {"play mode to single loop", [](NextTrackTest &t) { t.transport.setPlayMode(PlayMode::SingleLoop); },
         "/music/1.mp3"},
        // The rule counts rows by their place: whatever is after CurrentIndex now.
        {"a row moved", [](NextTrackTest &t) { t.list.list.moveItem(3, 1); }, "next"},
        {"the next row removed", [](NextTrackTest &t) { t.list.list.RemoveItem(2); }, "/music/3.mp3"},
        {"the lyric editor opened", [](NextTrackTest &t) { t.lyrics.editor = true; }, ""},
        {"the order switched to random", [](NextTrackTest &t) { t.transport.toggleOrder(); }, "random"},
        {"a seek back out of the last seconds", [](NextTrackTest &t) { t.player.setCurrentPosition(10); },
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        list.list.Clear();
        rows(4);
        transport.setPlayMode(PlayMode::ListLoop);
        lyrics.editor = false;
        if (!transport.sequentialOrder())
            transport.toggleOrder();
        playRow(1);
        nearEnd();
        ASSERT_EQ(player.queued(), Path(2));
        player.clearCommands();

        c.change(*this);
        transport.monitor().tick();
        const QString after = QString::fromUtf8(c.after);
        if (after == QLatin1String("random"))
            EXPECT_NE(player.queued(), QString());
        else if (after == QLatin1String("next"))
            EXPECT_EQ(player.queued(), list.list.CellText(transport.currentRow() + 1, 7));
        else
            EXPECT_EQ(player.queued(), after);
        EXPECT_EQ(queueCommands().value(0), QStringLiteral("clearQueued"));
        transport.stop();
    }
}

// A user's start, a stop: the row they start plays, and nothing queued
// before follows it.
TEST_F(NextTrackTest, AUsersStartOrStopDropsTheQueuedRow) {
    rows(4);
    transport.setPlayMode(PlayMode::ListLoop);
    playRow(0);
    nearEnd();
    ASSERT_EQ(player.queued(), Path(1));
    transport.PlayTrack(Direction::Next); // the next button
    EXPECT_EQ(player.queued(), QString());
    EXPECT_EQ(player.URL(), Path(1));

    player.finishOpen(60);
    transport.monitor().tick();
    nearEnd();
    ASSERT_EQ(player.queued(), Path(2));
    transport.stop();
    EXPECT_EQ(player.queued(), QString());
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
}

// A queued file that cannot be played fails as a started one does: its row
// is marked, retried three times, then skipped.
TEST_F(NextTrackTest, AQueuedRowThatFailsIsMarkedRetriedAndSkipped) {
    rows(3);
    transport.setPlayMode(PlayMode::ListLoop);
    playRow(0);
    nearEnd();
    player.reachEnd();
    ASSERT_EQ(transport.currentRow(), 1);
    player.clearCommands();
    for (int attempt = 0; attempt < 4; ++attempt) {
        player.fail();
        transport.monitor().tick();
        EXPECT_EQ(list.list.ItemState(1), RowFailed);
    }
    EXPECT_EQ(player.commands().count(QStringLiteral("play")), 4)
        << player.commands().join(u',').toStdString();
    EXPECT_EQ(player.commands().count(QStringLiteral("setURL ") + Path(1)), 0) << "retried as it stands";
    // The fourth failure moved on to the row after it.
    EXPECT_EQ(transport.currentRow(), 2);
    EXPECT_EQ(player.URL(), Path(2));
}

// A user's start while a track plays loads the new row over it: no stop in
// between (the player keeps its sound output, so the row is heard at once),
// the entry queued for the old track is taken back first, and the playing
// mark moves from the old row to the new one on the first playing tick.
TEST_F(NextTrackTest, AUsersStartWhilePlayingLoadsOverTheTrackWithoutAStop) {
    const struct {
        const char *name;
        std::function<void(NextTrackTest &)> start;
        int row;
    } starts[] = {
        {"a row activated", [](NextTrackTest &t) { t.transport.startRow(3); }, 3},
        {"the next button", [](NextTrackTest &t) { t.transport.PlayTrack(Direction::Next); }, 2},
        {"the previous button", [](NextTrackTest &t) { t.transport.PlayTrack(Direction::Previous); }, 0},
        {"a row added to play now (the desktop's OpenUri)",
         [](NextTrackTest &t) {
             t.list.addRows({{"New", "", "/music/new.mp3"}});
             t.transport.startAddedRow(4);
         },
         4},
    };
    for (const auto &s : starts) {
        SCOPED_TRACE(s.name);
        list.list.Clear();
        rows(4);
        state = SharedState{};
        transport.setPlayMode(PlayMode::ListLoop);
        playRow(1);
        nearEnd();
        ASSERT_EQ(player.queued(), Path(2));
        player.clearCommands();
        QSignalSpy states(&player, &MediaPlayer::playStateChanged);

        s.start(*this);
        const QString path = list.list.CellText(s.row, Column::Path);
        EXPECT_EQ(player.commands(), (QStringList{QStringLiteral("clearQueued"),
                                                  QStringLiteral("setURL ") + path, QStringLiteral("play")}));
        EXPECT_EQ(player.queued(), QString());
        EXPECT_EQ(player.playState(), MediaPlayer::Transitioning);
        EXPECT_EQ(transport.currentRow(), s.row);
        EXPECT_TRUE(transport.monitor().tickTimer().isActive());

        player.finishOpen(60);
        transport.monitor().tick();
        for (const auto &args : states)
            EXPECT_NE(args.at(0).toInt(), MediaPlayer::Stopped);
        EXPECT_EQ(list.list.ItemState(s.row), RowPlaying);
        EXPECT_EQ(list.list.ItemState(1), RowNormal);
        EXPECT_EQ(transport.playingRow(), s.row);
        nearEnd();
        EXPECT_EQ(player.queued(), list.list.CellText((s.row + 1) % list.list.ItemCount(), Column::Path))
            << "decided again for the new row";
        transport.stop();
    }

    // A row added to play with nothing to play stops what played, as before.
    playRow(1);
    list.addRows({{"Blank", "", "   "}});
    transport.startAddedRow(list.list.ItemCount() - 1);
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_FALSE(transport.monitor().tickTimer().isActive()) << "the stop is no end of a track";
}
