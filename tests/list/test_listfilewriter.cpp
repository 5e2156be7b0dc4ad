// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/ListFileWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace vireon {
namespace {

// Runs ListFileWriter against real files, through writeNow, which reports success at once, and
// writeLater, which needs waitForIdle before the file is looked at. Much depends on the file state
// the writer remembers: it is taken at construction, renewed by rememberDiskFile and by the
// writer's own writes. A file that no longer matches it has to be copied to backupPath before it
// is replaced. If that copy fails, the write fails too and the file stays as it was. The last test
// checks the wording of failures without a writer.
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
    // Longer than what follows, so bytes left over from the old content would show.
    Write(path, QByteArray(1000, 'x'));
    ListFileWriter writer(path);
    ASSERT_TRUE(writer.writeNow("short"));
    EXPECT_EQ(Read(path), "short");
    // An empty list is a valid write: it leaves an empty file, not a missing one.
    ASSERT_TRUE(writer.writeNow(QByteArray()));
    EXPECT_EQ(Read(path), "");
}

TEST_F(ListFileWriterTest, BackgroundWritesLandAndTheNewestWins) {
    ListFileWriter writer(path);
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 5; ++i)
            writer.writeLater(QByteArray::number(round * 10 + i) + QByteArray(20000, '.'));
        // In odd rounds the direct write comes while queued ones may still be pending. None of
        // them may land after it, which the check after waitForIdle would reveal. Round 3 queues
        // 30 to 34 and must end with "final 3"; round 2 must end with 24 and its dots.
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
    // A backup already there must give way to the new one.
    Write(path + ".bak", "an older backup");
    ListFileWriter writer(path);
    // Without this call the file found at construction counts as known and would be replaced with
    // no copy.
    writer.keepBackupBeforeFirstWrite();
    writer.writeLater("first");
    writer.waitForIdle();
    // The request holds for one write: a second copy would put "first" over the original.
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

// Another program's list in place of ours (replaced by mv, edited, or put
// where there was none) is kept before it is replaced, once; a list that is
// only gone is not missed.
TEST_F(ListFileWriterTest, AFileChangedByAnotherProgramIsKeptBeforeItIsReplaced) {
    const QString other = dir.filePath(QStringLiteral("new.lst"));
    const struct {
        const char *name;
        bool existsAtStart;
        // Plays the other program, between the first and the second write.
        std::function<void(const QString &)> change;
        QByteArray kept; // "" : no copy
    } cases[] = {
        {"replaced by mv", true,
         [&](const QString &p) {
             // Written beside the list and then renamed onto it, so the path leads to a different
             // file, not to new bytes in the old one.
             Write(other, "\"their\",\"\",\"\",\"/x.mp3\"\r\n");
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(p).constData()), 0);
         },
         "\"their\",\"\",\"\",\"/x.mp3\"\r\n"},
        {"edited in place", true, [](const QString &p) { Write(p, "edited, longer"); }, "edited, longer"},
        {"put where there was none", false, [](const QString &p) { Write(p, "theirs"); }, "theirs"},
        {"removed", true, [](const QString &p) { QFile::remove(p); }, ""},
        {"left alone", true, [](const QString &) {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        // A copy left by the previous case would upset the checks for this one.
        QFile::remove(path + ".bak");
        if (c.existsAtStart)
            Write(path, "ours as read");
        // Made only once the starting file is in place, so that this file is the one remembered
        // and the first write makes no copy.
        ListFileWriter writer(path);
        ASSERT_TRUE(writer.writeNow("ours 1"));
        EXPECT_FALSE(QFile::exists(writer.backupPath())) << "the file read is no stranger";
        c.change(path);
        ASSERT_TRUE(writer.writeNow("ours 2"));
        EXPECT_EQ(Read(path), "ours 2");
        // An empty kept stands for no backup at all, which Read reports as its marker text.
        EXPECT_EQ(Read(writer.backupPath()), c.kept.isEmpty() ? QByteArray("<missing>") : c.kept);
        // What we wrote ourselves is ours: no second copy over the first.
        writer.writeLater("ours 3");
        writer.waitForIdle();
        EXPECT_EQ(Read(path), "ours 3");
        EXPECT_EQ(Read(writer.backupPath()), c.kept.isEmpty() ? QByteArray("<missing>") : c.kept);
    }
}

TEST_F(ListFileWriterTest, TheFileReadIsTheOneRemembered) {
    ListFileWriter writer(path); // nothing there yet
    Write(path, "written before the read");
    // The writer was built when the path was empty. Without this call the file would be taken for
    // another program's and copied on the first write.
    writer.rememberDiskFile(); // the reader read it
    ASSERT_TRUE(writer.writeNow("ours"));
    EXPECT_FALSE(QFile::exists(writer.backupPath()));
}

// Nothing is written when the other list cannot be kept, and the reason is
// the system's, never "Unknown error".
TEST_F(ListFileWriterTest, AFailedBackupNamesTheReasonAndWritesNothing) {
    // Has to come before the file is written: "theirs" is then unknown to the writer and needs a
    // copy.
    ListFileWriter writer(path);
    Write(path, "theirs");
    ASSERT_TRUE(QDir().mkdir(writer.backupPath())); // a folder where the copy goes
    QString reason;
    EXPECT_FALSE(writer.writeNow("ours", &reason));
    EXPECT_EQ(Read(path), "theirs");
    EXPECT_TRUE(reason.contains(writer.backupPath())) << reason.toStdString();
    EXPECT_FALSE(reason.contains(QLatin1String("Unknown error"))) << reason.toStdString();
    // rmdir removes only an empty folder, so this also shows that the failed attempt left nothing
    // inside.
    ASSERT_TRUE(QDir().rmdir(writer.backupPath()));
    // The failed attempt must not have marked "theirs" as known, or this retry would replace it
    // with no copy.
    EXPECT_TRUE(writer.writeNow("ours", &reason));
    EXPECT_EQ(Read(writer.backupPath()), "theirs");
}

// A disk that fills up mid-copy: a size limit on the process stands in for it
// (it works as root too). The write fails with the system's reason.
TEST_F(ListFileWriterTest, ACopyCutShortByAFullDiskSaysWhy) {
    ListFileWriter writer(path);
    // Four times the 64 KiB limit set below, so the copy is cut short, while the four bytes of
    // "ours" would fit.
    Write(path, QByteArray(256 * 1024, 'x'));
    // By default this signal ends the process. When it is ignored, a write past the limit fails
    // with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limit = old;
    // Only the soft limit is lowered; the hard one stays, so the old value can be put back without
    // privileges.
    limit.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    QString reason;
    // Kept in a variable so that the limit and the handler are restored before any check can fail
    // or print.
    const bool written = writer.writeNow("ours", &reason);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Read(path), QByteArray(256 * 1024, 'x'));
    EXPECT_FALSE(reason.contains(QLatin1String("Unknown error"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(qt_error_string(EFBIG))) << reason.toStdString();
    EXPECT_FALSE(QFile::exists(writer.backupPath())) << "no half copy";
}

TEST(WriteFailureText, GivesTheCommonCausesInChineseThenTheSystemsText) {
    const QString path = QStringLiteral("/home/u/default.lst");
    const struct {
        int error;
        const char *cause; // "" : none
    } cases[] = {
        {ENOSPC, "磁盘空间不足"}, {EDQUOT, "磁盘空间不足"}, {EACCES, "没有写入权限"},
        {EPERM, "没有写入权限"},  {EROFS, "只读文件系统"},  {ENOENT, ""},
    };
    for (const auto &c : cases) {
        const QString text = WriteFailureText(path, c.error);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.cause)));
        EXPECT_TRUE(text.contains(path + QStringLiteral(": ") + qt_error_string(c.error)));
        // True in both directions: the text opens with the path exactly when there is no cause to
        // put before it. For ENOENT the startsWith check above passes with an empty cause, so this
        // line does the work.
        EXPECT_EQ(text.startsWith(path), QByteArray(c.cause).isEmpty());
    }
    // With error 0 there is no system text, and the caller's own detail follows the path instead.
    EXPECT_EQ(WriteFailureText(path, 0, QStringLiteral("short write")),
              path + QStringLiteral(": short write"));
}

} // namespace
} // namespace vireon
