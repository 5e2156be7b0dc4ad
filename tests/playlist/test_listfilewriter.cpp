/*
 * Runs the list file's writer on files in a temporary folder and compares the bytes left on disk.
 * Writes go out in two ways: writeNow reports success at once, while writeLater works in the
 * background and needs waitForIdle before the file can be read. A backup has to be asked for
 * before the first write.
 */
#include "playlist/ListFileWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace vireon {
namespace {

// An absent file gives "<missing>", which no test here expects as content.
QByteArray Read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ListFileWriterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("default.lst"));
};

TEST_F(ListFileWriterTest, ReplacesTheFileWhole) {
    // Longer than what follows, so a tail left over from the old content would show.
    Write(path, QByteArray(1000, 'x'));
    ListFileWriter writer(path);
    ASSERT_TRUE(writer.writeNow("short"));
    EXPECT_EQ(Read(path), "short");
    ASSERT_TRUE(writer.writeNow(QByteArray()));
    EXPECT_EQ(Read(path), "");
}

TEST_F(ListFileWriterTest, BackgroundWritesLandAndTheNewestWins) {
    ListFileWriter writer(path);
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 5; ++i)
            writer.writeLater(QByteArray::number(round * 10 + i) + QByteArray(20000, '.'));
        // Odd rounds put a direct write on top of the five queued ones, which must not land after
        // it. Round 7 ends as "final 7"; round 8 ends with its last queued write, "84" and the
        // dots.
        if (round % 2) {
            ASSERT_TRUE(writer.writeNow("final " + QByteArray::number(round)));
        }
        writer.waitForIdle();
        const QByteArray expected = round % 2 ? "final " + QByteArray::number(round)
                                              : QByteArray::number(round * 10 + 4) + QByteArray(20000, '.');
        ASSERT_EQ(Read(path), expected) << "round " << round;
    }
}

TEST_F(ListFileWriterTest, KeepsTheOriginalBeforeTheFirstWriteOnly) {
    Write(path, "unread original");
    // A backup from earlier is in the way and has to give place to the present file.
    Write(path + ".bak", "an older backup");
    ListFileWriter writer(path);
    writer.keepBackupBeforeFirstWrite();
    writer.writeLater("first");
    // Lets "first" reach the disk, so a backup taken again at the second write would hold "first"
    // and show.
    writer.waitForIdle();
    ASSERT_TRUE(writer.writeNow("second"));
    EXPECT_EQ(Read(path), "second");
    EXPECT_EQ(Read(writer.backupPath()), "unread original");
}

TEST_F(ListFileWriterTest, AFailedWriteNamesTheReason) {
    ListFileWriter writer(dir.filePath(QStringLiteral("no such folder/default.lst")));
    QString reason;
    EXPECT_FALSE(writer.writeNow("x", &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("no such folder/default.lst"))) << reason.toStdString();
}

} // namespace
} // namespace vireon
