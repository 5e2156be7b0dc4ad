// SPDX-License-Identifier: GPL-3.0-or-later
// The one owner of the playing state: the current and the playing row follow
// their rows through sorts, drags and removals; the play mode has one source;
// the playing track's own tags come in off the UI thread.
#include "FakeListControl.h"
#include "playback/PlayingState.h"
#include "playback/TrackTags.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vireon;

namespace {

struct PlayingStateTest : ::testing::Test {
    FakeListControl list;
    PlayingState playing{list};

    void SetUp() override {
        for (int r = 0; r < 5; ++r) {
            const int row = list.AddItem();
            list.setCellText(row, Column::Path, QStringLiteral("/m/%1.mp3").arg(r));
        }
    }
    QString pathOf(int row) const { return list.CellText(row, Column::Path); }
    // The playlist's way of arranging: the list moves, then it reports.
    void arrange(const QList<int> &order) {
        const int count = list.ItemCount();
        ASSERT_TRUE(list.ArrangeItems(order));
        playing.followArrangement(order, count);
    }
};

} // namespace

// Rows are followed by what they are, whichever way they move.
TEST_F(PlayingStateTest, CurrentAndPlayingRowsFollowTheirRows) {
    const struct {
        const char *name;
        int current, playing; // before
        QList<int> order;
        int currentAfter, playingAfter; // -1: none
    } cases[] = {
        {"reversed", 3, 2, {4, 3, 2, 1, 0}, 1, 2},
        {"sorted another way", 3, 2, {2, 0, 1, 3, 4}, 3, 0},
        {"a row above removed", 3, 2, {0, 2, 3, 4}, 2, 1},
        {"a row below removed", 3, 2, {0, 1, 2, 3}, 3, 2},
        {"the current row removed: the row before its place", 3, 2, {0, 1, 2, 4}, 2, 2},
        {"the playing row removed: no row is marked", 3, 2, {0, 1, 3, 4}, 2, -1},
        {"the current row removed at the top", 0, 1, {1, 2, 4}, -1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        SetUp();
        playing.setCurrentRow(c.current);
        playing.setPlayingRow(c.playing);
        const QString current = pathOf(c.current), marked = pathOf(c.playing);
        arrange(c.order);
        EXPECT_EQ(playing.currentRow(), c.currentAfter);
        EXPECT_EQ(playing.playingRow(), c.playingAfter);
        if (c.order.contains(c.current)) {
            EXPECT_EQ(pathOf(playing.currentRow()), current);
        }
        if (c.order.contains(c.playing)) {
            EXPECT_EQ(pathOf(playing.playingRow()), marked);
        }
    }
}

// A drag in the view reports no order: the serial finds the row. A clear
// leaves no row, so the next track is the first row added later.
TEST_F(PlayingStateTest, ADragIsFollowedAndAClearLeavesNoRow) {
    playing.setCurrentRow(1);
    playing.setPlayingRow(1);
    ASSERT_TRUE(list.moveItem(1, 4));
    EXPECT_EQ(playing.currentRow(), 4);
    EXPECT_EQ(playing.playingRow(), 4);
    list.Clear();
    EXPECT_EQ(playing.currentRow(), -1);
    EXPECT_EQ(playing.playingRow(), -1);
}

// At start the current row is row 0 before the list has rows: it stays the
// first row by place until a row is chosen.
TEST(PlayingStateStart, TheFirstRowBeforeTheListLoadsIsFollowedByPlace) {
    FakeListControl list;
    PlayingState playing{list};
    EXPECT_EQ(playing.currentRow(), 0);
    EXPECT_EQ(playing.playMode(), PlayMode::ListLoop) << "list loop at start";
    for (int r = 0; r < 3; ++r)
        list.AddItem();
    const QList<int> reversed{2, 1, 0};
    ASSERT_TRUE(list.ArrangeItems(reversed));
    playing.followArrangement(reversed, 3);
    EXPECT_EQ(playing.currentRow(), 2) << "row 0 went to the end";
}

TEST_F(PlayingStateTest, ThePlayModeHasOneSourceThatSaysWhenItChanges) {
    QSignalSpy changed(&playing, &PlayingState::playModeChanged);
    playing.setPlayMode(PlayMode::Random);
    playing.setPlayMode(PlayMode::Random);
    playing.setPlayMode(PlayMode::SingleLoop);
    ASSERT_EQ(changed.size(), 2) << "only real changes are told";
    EXPECT_EQ(changed[0][0].value<PlayMode>(), PlayMode::Random);
    EXPECT_EQ(changed[1][0].value<PlayMode>(), PlayMode::SingleLoop);
}

// Local MP3 files are read by our own readers on a worker; the result of an
// earlier track that comes in after a later one started is dropped; other
// media have no tags of ours and are ready at once.
TEST(TrackTagsTest, ReadOffTheUiThreadOncePerTrackAndLateResultsDropped) {
    QTemporaryDir dir;
    const auto mp3 = [&](const char *name, QByteArray title) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QByteArray bytes("\xFF\xFB\x90\x64", 4);
        bytes += QByteArray(400, '\0');
        QByteArray tag("TAG");
        tag += title.leftJustified(30, '\0');
        tag += QByteArray("\xb5\xcb\xc0\xf6\xbe\xfd", 6).leftJustified(30, '\0'); // 邓丽君
        tag += QByteArray("\xb5\xba\xd3\xec", 4).leftJustified(30, '\0');         // 岛屿
        bytes += tag.leftJustified(128, '\0');
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const QString first = mp3("a.mp3", "\xd4\xc2\xc1\xc1"), second = mp3("b.mp3", "\xd0\xc7");
    TrackTags tags{CodePage()};
    QSignalSpy read(&tags, &TrackTags::tagsRead);
    tags.read(first);
    tags.read(second); // the first one's read may still run: it must not win
    EXPECT_FALSE(tags.ready());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tags.ready(); }, 5000));
    QTest::qWait(50);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0][0].toString(), second);
    EXPECT_TRUE(tags.haveOwn());
    EXPECT_EQ(tags.tags().title, QString::fromUtf8("星"));
    EXPECT_EQ(tags.tags().artist, QString::fromUtf8("邓丽君"));
    EXPECT_EQ(tags.tags().album, QString::fromUtf8("岛屿"));

    tags.read(QStringLiteral("http://radio.example/live"));
    EXPECT_TRUE(tags.ready()) << "nothing of ours to read";
    EXPECT_FALSE(tags.haveOwn());
    EXPECT_EQ(tags.tags().title, QString());
}
