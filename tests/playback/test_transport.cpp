// SPDX-License-Identifier: GPL-3.0-or-later
// Starting, pausing and stopping tracks, without any window: on the stepped
// fake player and the in-memory list.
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

// The members are built in the order they are declared, so state, player and list exist before the
// transport that is given them, and they outlive it when the fixture is destroyed.
struct TransportTest : ::testing::Test {
    SharedState state;
    FakeMediaPlayer player;
    FakePlaylistWindow list;
    Transport transport{state, player, list.list, {}, CodePage()};

    // The three paths differ in their folder: row 0 gives "/music/cn/", row 1 "/music/", and row 2
    // is a network address, which gives an empty one. A folder left over from another row
    // therefore shows up in the checks.
    void SetUp() override {
        list.addRows({{"Song A", "Singer", "/music/cn/a.mp3"},
                      {"Song B", "Singer", "/music/b.mp3"},
                      {"Radio", "", "http://radio.example.com/live.mp3"}});
    }
};

} // namespace

// Every way a track starts sets the same things, through one function: each
// start raises trackStarted once.
TEST_F(TransportTest, EveryStartSetsTheSameStateThroughOneFunction) {
    const struct Start {
        const char *name;
        std::function<void(TransportTest &)> run;
        int row;
        const char *folder;
    } starts[] = {
        {"play button, row 1 selected",
         [](TransportTest &t) {
             t.list.list.select(1);
             t.transport.playPause();
         },
         1, "/music/"},
        {"play button, nothing selected",
         [](TransportTest &t) {
             t.transport.setCurrentRow(2);
             t.transport.playPause();
         },
         2, ""},
        {"PlayTrack previous",
         [](TransportTest &t) {
             t.transport.setCurrentRow(1);
             t.transport.PlayTrack(Direction::Previous);
         },
         0, "/music/cn/"},
        {"PlayTrack next", [](TransportTest &t) { t.transport.PlayTrack(Direction::Next); }, 1, "/music/"},
        {"PlayTrack current",
         [](TransportTest &t) {
             t.transport.setCurrentRow(2);
             t.transport.PlayTrack(Direction::Current);
         },
         2, ""},
        {"a row added to play now (the desktop's OpenUri)",
         [](TransportTest &t) {
             t.list.addRows({{"New", "", "/new/n.mp3"}});
             t.transport.startAddedRow(3);
         },
         3, "/new/"},
    };
    for (const Start &s : starts) {
        SharedState fresh;
        fresh.LyricOffset = 2.5;
        fresh.CurrentTitle = QStringLiteral("old");
        state = fresh;
        player.stop();
        player.setURL(QString());
        QSignalSpy started(&transport, &Transport::trackStarted);
        s.run(*this);
        ASSERT_EQ(started.size(), 1) << s.name;
        EXPECT_EQ(started[0][0].toInt(), s.row) << s.name;
        EXPECT_EQ(transport.currentRow(), s.row) << s.name;
        EXPECT_EQ(state.CurrentTitle, list.list.CellText(s.row, Column::Title)) << s.name;
        EXPECT_EQ(state.CurrentFolder, QString::fromUtf8(s.folder)) << s.name;
        EXPECT_EQ(state.LyricOffset, 0) << s.name;
        EXPECT_TRUE(state.TrackChanged) << s.name;
        EXPECT_EQ(player.URL(), list.list.CellText(s.row, Column::Path)) << s.name;
        EXPECT_EQ(player.playState(), MediaPlayer::Transitioning) << s.name;
        list.list.select(-1);
    }
}

TEST_F(TransportTest, PlayTrackStartsTheRowAndSetsWhatTheLyricsNeed) {
    state.LyricOffset = 2.5;
    transport.PlayTrack(Direction::Next);
    EXPECT_EQ(transport.currentRow(), 1);
    EXPECT_EQ(player.URL(), QStringLiteral("/music/b.mp3"));
    EXPECT_EQ(state.CurrentTitle, QStringLiteral("Song B"));
    EXPECT_EQ(state.CurrentFolder, QStringLiteral("/music/"));
    EXPECT_EQ(state.LyricOffset, 0);
    EXPECT_TRUE(state.TrackChanged);
    EXPECT_EQ(player.playState(), MediaPlayer::Transitioning);
    EXPECT_TRUE(transport.monitor().tickTimer().isActive())
        << "the player's open-state change switches it on";

    transport.PlayTrack(Direction::Next);
    EXPECT_EQ(state.CurrentFolder, QString()) << "a network address has no folder";
}

// Next on the last row and Previous on the first wrap in list loop; in the
// other modes nothing new starts, and what plays is still followed: the time
// label, the knob and the status line do not freeze.
TEST_F(TransportTest, NextAndPreviousWrapInListLoopAndElseKeepFollowingWhatPlays) {
    const struct {
        PlayMode mode;
        Direction direction;
        int from, started; // started: -1 for none
    } cases[] = {
        {PlayMode::ListLoop, Direction::Next, 2, 0},
        {PlayMode::ListLoop, Direction::Previous, 0, 2},
        {PlayMode::Sequential, Direction::Next, 2, -1},
        {PlayMode::Sequential, Direction::Previous, 0, -1},
        {PlayMode::SinglePlay, Direction::Next, 2, -1},
        {PlayMode::SingleLoop, Direction::Next, 2, -1},
        {PlayMode::SingleLoop, Direction::Previous, 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << int(c.direction));
        transport.setPlayMode(c.mode);
        ASSERT_TRUE(transport.startRow(c.from));
        player.finishOpen(100);
        transport.monitor().tick();
        state.TrackChanged = false;
        player.clearCommands();
        QSignalSpy started(&transport, &Transport::trackStarted);
        transport.PlayTrack(c.direction);
        if (c.started >= 0) {
            ASSERT_EQ(started.size(), 1);
            EXPECT_EQ(started[0][0].toInt(), c.started);
            EXPECT_EQ(transport.currentRow(), c.started);
            EXPECT_EQ(player.URL(), list.list.CellText(c.started, Column::Path));
            continue;
        }
        EXPECT_EQ(started.size(), 0);
        EXPECT_EQ(transport.currentRow(), c.from);
        EXPECT_FALSE(state.TrackChanged);
        EXPECT_TRUE(player.commands().isEmpty());
        EXPECT_TRUE(transport.monitor().tickTimer().isActive()) << "the monitor goes on following the track";
        EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    }
}

TEST_F(TransportTest, RandomOrderDrawsEveryRowOnceAndStartsAfreshWhenRowsChange) {
    transport.toggleOrder(); // the order switch to random
    ASSERT_FALSE(transport.sequentialOrder());
    QList<int> drawn;
    for (int i = 0; i < 3; ++i) {
        transport.PlayTrack(Direction::Next);
        drawn << transport.currentRow();
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (QList<int>{0, 1, 2}));
    // A refreshed text keeps the round; an added row starts a new one.
    transport.PlayTrack(Direction::Random);
    const int first = transport.currentRow();
    list.list.setCellText(first, 2, QStringLiteral("refreshed"));
    QList<int> round{first};
    transport.PlayTrack(Direction::Random);
    round << transport.currentRow();
    transport.PlayTrack(Direction::Random);
    round << transport.currentRow();
    std::sort(round.begin(), round.end());
    EXPECT_EQ(round, (QList<int>{0, 1, 2}));
    list.addRows({{"Song D", "", "/music/d.mp3"}});
    QList<int> fresh;
    for (int i = 0; i < 4; ++i) {
        transport.PlayTrack(Direction::Random);
        fresh << transport.currentRow();
    }
    std::sort(fresh.begin(), fresh.end());
    EXPECT_EQ(fresh, (QList<int>{0, 1, 2, 3}));
}

TEST_F(TransportTest, AllSpacePathPlaysNothingButSurroundingSpacesAreKept) {
    list.list.setCellText(1, 7, QStringLiteral("   "));
    list.list.setCellText(2, 7, QStringLiteral(" /music/c.mp3 "));
    // Row 1 has the blank path, so no URL is set, yet the step counts: the second Next goes on to
    // row 2.
    transport.PlayTrack(Direction::Next);
    EXPECT_TRUE(player.URL().isEmpty());
    transport.PlayTrack(Direction::Next);
    EXPECT_EQ(player.URL(), QStringLiteral(" /music/c.mp3 "));
}

TEST_F(TransportTest, PlayButtonStartsTheSelectedRowIncludingRowZero) {
    list.list.select(0);
    transport.setCurrentRow(2);
    transport.playPause();
    EXPECT_EQ(transport.currentRow(), 0);
    EXPECT_EQ(player.URL(), QStringLiteral("/music/cn/a.mp3"));
    EXPECT_EQ(state.CurrentFolder, QStringLiteral("/music/cn/"));
    EXPECT_TRUE(transport.monitor().tickTimer().isActive());
    EXPECT_TRUE(state.TrackChanged);
}

// Moving rows, or removing one and adding another (the count unchanged),
// starts a new round of the random draw: what was left of the old round is
// not what must come next. Without a new round the next draw is always the
// one row the round has left; with one it is that row half of the time.
TEST(TransportShuffle, MovedOrReplacedRowsStartANewRound) {
    for (const bool replace : {false, true}) {
        int sameAsOldRound = 0;
        const int tries = 40;
        for (int i = 0; i < tries; ++i) {
            SharedState state;
            FakeMediaPlayer player;
            FakePlaylistWindow list;
            list.addRows({{"A", "", "/m/a.mp3"}, {"B", "", "/m/b.mp3"}, {"C", "", "/m/c.mp3"}});
            Transport transport{state, player, list.list, {}, CodePage()};
            transport.toggleOrder();
            QList<int> drawn;
            transport.setCurrentRow(0);
            for (int d = 0; d < 2; ++d) {
                transport.PlayTrack(Direction::Random);
                drawn << transport.currentRow();
            }
            int left = 0;
            while (drawn.contains(left))
                ++left;
            if (replace) {
                list.list.RemoveItem(left);
                list.addRows({{"D", "", "/m/d.mp3"}});
            } else {
                list.list.moveItem(0, 2);
                list.list.moveItem(0, 2);
                list.list.moveItem(0, 2); // all back in place, but moved
            }
            transport.PlayTrack(Direction::Random);
            if (transport.currentRow() == left)
                ++sameAsOldRound;
        }
        EXPECT_LT(sameAsOldRound, tries) << (replace ? "removed and added" : "moved");
    }
}

// A pause given while a start is pending (opening, or a failed open about to
// be retried) holds: no retry, no skip, nothing plays until play; then the
// start goes on from where it was.
TEST_F(TransportTest, APauseDuringAPendingStartHoldsUntilPlay) {
    const struct {
        const char *name;
        bool failFirst; // paused between retries rather than while opening
    } cases[] = {{"while opening", false}, {"between retries", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        transport.stop();
        ASSERT_TRUE(transport.startRow(1));
        if (c.failFirst) {
            player.fail();
            transport.monitor().tick(); // the first retry
            player.fail();
            ASSERT_TRUE(transport.startPending());
        }
        transport.playPause();
        EXPECT_TRUE(transport.startHeld());
        player.clearCommands();
        if (c.failFirst) {
            for (int i = 0; i < 5; ++i)
                transport.monitor().tick();
        } else {
            player.finishOpen(100); // opens paused
            transport.monitor().tick();
            EXPECT_EQ(player.playState(), MediaPlayer::Paused);
        }
        EXPECT_FALSE(player.commands().contains(QStringLiteral("play")))
            << player.commands().join(u',').toStdString();
        EXPECT_EQ(transport.currentRow(), 1) << "nothing was skipped";
        transport.playPause();
        EXPECT_FALSE(transport.startHeld());
        if (c.failFirst)
            EXPECT_EQ(player.playState(), MediaPlayer::Transitioning) << "tried again";
        else
            EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    }
}
