// SPDX-License-Identifier: GPL-3.0-or-later
// The state file kept in step with the running player, on a clock the test
// moves.
#include "platform/session/RememberedStateKeeper.h"

#include "SteppedAutosaveTimer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace vireon;

namespace {

constexpr int kSettle = RememberedStateKeeper::kSettleMs;
constexpr int kPosition = RememberedStateKeeper::kPositionMs;

struct KeeperTest : testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(u"vireon/state"_s);
    RememberedState now{50, false, PlayMode::ListLoop, 3, 0.0};
    SteppedAutosaveTimer timer;
    std::unique_ptr<RememberedStateKeeper> keeper;

    void make(bool keepPosition, const RememberedState &onDisk = {}) {
        keeper = std::make_unique<RememberedStateKeeper>(
            path, onDisk, [this] { return now; }, keepPosition, timer);
    }
    // Moves the clock on and lets a write on the worker finish.
    void advance(int ms) {
        timer.advance(ms);
        keeper->waitForIdle();
        QCoreApplication::processEvents();
    }
    // The file as a start would read it; nullopt while there is none.
    std::optional<RememberedState> onDisk() const {
        if (!QFile::exists(path))
            return std::nullopt;
        return ReadRememberedState(path);
    }
};

TEST_F(KeeperTest, ABurstOfChangesIsWrittenOnceSoonAfterTheFirst) {
    make(false);
    keeper->noteChange();
    advance(kSettle / 2);
    now.volume = 20;
    keeper->noteChange();
    now.playMode = PlayMode::SingleLoop;
    keeper->noteChange();
    EXPECT_EQ(onDisk(), std::nullopt) << "not before the moment has passed";
    advance(kSettle / 2);
    EXPECT_EQ(onDisk(), now) << "the newest state, within a second of the first change";

    // Changes that never stop (a knob held in a drag) are written all the same.
    for (int step = 0; step < 4; ++step) {
        now.volume = *now.volume + 1;
        keeper->noteChange();
        advance(kSettle / 4);
    }
    EXPECT_EQ(onDisk(), now);
}

TEST_F(KeeperTest, WhatIsOnDiskAlreadyIsNotWrittenAgain) {
    make(false, now);
    keeper->noteChange();
    advance(kSettle);
    EXPECT_EQ(onDisk(), std::nullopt) << "the state read at the start is still the file's";
    now.currentRow = 4;
    keeper->noteChange();
    advance(kSettle);
    EXPECT_EQ(onDisk(), now);
    QFile::remove(path);
    keeper->noteChange();
    advance(kSettle);
    EXPECT_EQ(onDisk(), std::nullopt) << "nothing changed since the last write";
}

// The position changes all the time a track plays: kept only when a start
// will use it, and then written every few seconds and when playing ends.
TEST_F(KeeperTest, ThePositionIsWrittenWhilePlayingOnlyWhenItIsKept) {
    const struct {
        bool keepPosition;
        std::optional<double> afterTicks, afterPause;
    } cases[] = {
        {false, std::nullopt, std::nullopt},
        {true, 20.0, 21.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keepPosition);
        QFile::remove(path);
        now.position = 0;
        make(c.keepPosition, now);
        keeper->notePlaying(true);
        for (double at : {10.0, 20.0}) {
            now.position = at;
            advance(kPosition);
        }
        const std::optional<RememberedState> ticked = onDisk();
        EXPECT_EQ(ticked ? std::optional(ticked->position) : std::nullopt, c.afterTicks);
        now.position = 21.5;
        keeper->notePlaying(false);
        advance(kSettle);
        const std::optional<RememberedState> paused = onDisk();
        EXPECT_EQ(paused ? std::optional(paused->position) : std::nullopt, c.afterPause);
        // Paused: the position stands still and nothing more is written.
        QFile::remove(path);
        advance(kPosition);
        EXPECT_EQ(onDisk(), std::nullopt);
    }
}

TEST_F(KeeperTest, TheFinalWriteHasEverythingAndEndsTheKeeping) {
    make(false);
    now.position = 12.5;
    keeper->noteChange();
    ASSERT_TRUE(keeper->writeFinal());
    EXPECT_EQ(onDisk(), now) << "written at once, the position too";
    now.volume = 10;
    keeper->noteChange();
    advance(kSettle);
    EXPECT_EQ(onDisk()->volume, 50) << "the session has ended";
}

TEST_F(KeeperTest, AFailedWriteIsTriedAgainAtTheNextChange) {
    // A file where the state's folder belongs: no write can get through.
    QFile blocker(dir.filePath(u"vireon"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    make(false);
    keeper->noteChange();
    advance(kSettle);
    ASSERT_TRUE(QFile::remove(blocker.fileName()));
    keeper->noteChange(); // nothing differs from the state that failed
    advance(kSettle);
    EXPECT_EQ(onDisk(), now);
}

} // namespace
