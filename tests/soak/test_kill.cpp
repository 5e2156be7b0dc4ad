// SPDX-License-Identifier: GPL-3.0-or-later
// A process killed with SIGKILL at any moment of saving a full list leaves
// the previous list file or the new one, whole: never a mix, a cut-off file
// or an empty one.
#include "SavedLists.h"
#include "list/ListFileWriter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray Read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(KillWhileSaving, LeavesThePreviousOrTheNewFileWhole) {
    const QByteArray lists[2] = {SavedListBytes(0), SavedListBytes(1)};
    ASSERT_NE(lists[0], lists[1]);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.lst"));
    ASSERT_TRUE(vireon::ListFileWriter(path).writeNow(lists[0]));

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // Up to a few saves' time (one is tens of ms with its fsync), so the kill
    // falls before the first write, inside one, or between two.
    std::uniform_int_distribution<int> delayMs(0, 400);
    int seen[2] = {0, 0};
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int onDisk = Read(path) == lists[1] ? 1 : 0;
        QProcess saver;
        saver.start(QStringLiteral(LIST_SAVER), {path, QString::number(onDisk ^ 1)});
        ASSERT_TRUE(saver.waitForReadyRead(20000)) << saver.errorString().toStdString();
        ASSERT_EQ(saver.readLine(), "saving\n");
        QThread::msleep(delayMs(random));
        ASSERT_EQ(saver.state(), QProcess::Running) << saver.readAllStandardError().toStdString();
        saver.kill(); // SIGKILL
        ASSERT_TRUE(saver.waitForFinished(20000));

        const QByteArray bytes = Read(path);
        const bool whole = bytes == lists[0] || bytes == lists[1];
        ASSERT_TRUE(whole) << bytes.size() << " bytes, neither list (" << lists[0].size() << " bytes each)";
        ++seen[bytes == lists[1] ? 1 : 0];
    }
    // Both lists turned up, so the kills did fall while saves replaced the file.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

} // namespace
