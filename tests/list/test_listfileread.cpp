// SPDX-License-Identifier: GPL-3.0-or-later
// The read of the list file in one pass, on the caller's thread or started
// ahead on a worker.
#include "list/ListFileRead.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace vireon {
namespace {

// Checks that a list file is read whole or with the right outcome, both by ReadListFile directly
// and by ListFilePrefetch ahead of time. The tests encode Rows, put the bytes in a temporary
// directory and compare what comes back with the same table. A read also carries the DiskFile
// state of the file it saw. The last test passes that state to a ListFileWriter, which needs it to
// notice a file swapped in between the read and the first write.
void Write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The marker text keeps a file that cannot be opened distinct from an empty one, which gives no
// bytes.
QByteArray Read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QList<ListRow> Rows = {
    {QStringLiteral("七里香"), QStringLiteral("周杰伦"), QStringLiteral("04:59"),
     QStringLiteral("/m/七里香.mp3")},
    {QStringLiteral("two"), QString(), QStringLiteral("00:00"), QStringLiteral("http://host/two.mp3")},
    {QStringLiteral("three"), QStringLiteral("b"), QStringLiteral("00:01"), QStringLiteral("/m/3.wav")},
};

class ListFileReadTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Initialised from dir, so dir has to stay declared above it.
    QString path = dir.filePath(QStringLiteral("default.lst"));
    CodePage codePage;
};

TEST_F(ListFileReadTest, ReadsWhatIsThereAndSaysHowWhole) {
    using Outcome = ListFileRead::Outcome;
    const QByteArray list = EncodeListFile(Rows, codePage);
    const struct {
        const char *name;
        std::optional<QByteArray> file; // nullopt: nothing at the path
        bool folder;
        qsizetype maxRows;
        Outcome outcome;
        QList<ListRow> rows;
        // False when rows were dropped or a line was damaged. With room for 2 of the 3 rows the
        // first two are kept, and the unclosed "half" still gives a row with three empty fields,
        // but neither read counts as whole.
        bool whole;
    } cases[] = {
        {"no file", std::nullopt, false, MaxListRows, Outcome::Absent, {}, true},
        {"a folder in its place", std::nullopt, true, MaxListRows, Outcome::Absent, {}, true},
        {"an empty file", QByteArray(), false, MaxListRows, Outcome::Read, {}, true},
        {"every row", list, false, MaxListRows, Outcome::Read, Rows, true},
        {"more rows than room", list, false, 2, Outcome::Read, Rows.mid(0, 2), false},
        {"a broken last line", list + "\"half", false, MaxListRows, Outcome::Read,
         Rows + QList<ListRow>{{QStringLiteral("half"), {}, {}, {}}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        // The remove above takes away a file and this a folder, so each case starts with nothing
        // at the path, whatever the one before left.
        QDir(path).removeRecursively();
        // Tests whether there is a value, not whether it has bytes: the empty QByteArray still
        // creates a file, which must be Read and not Absent.
        if (c.file)
            Write(path, *c.file);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        const DiskFile there = DiskFile::at(path);
        const ListFileRead read = ReadListFile(path, codePage, c.maxRows);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.content.rows, c.rows);
        EXPECT_EQ(read.content.whole, c.whole);
        if (c.outcome == Outcome::Read) {
            EXPECT_EQ(read.before, there);
        }
    }
}

TEST_F(ListFileReadTest, AFileThatCannotBeOpenedSaysWhy) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root opens any file";
    Write(path, EncodeListFile(Rows, codePage));
    // Leaves the owner no read permission. The file's state can still be queried, so before is
    // filled in even though the open fails.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const ListFileRead read = ReadListFile(path, codePage);
    EXPECT_EQ(read.outcome, ListFileRead::Outcome::Unreadable);
    EXPECT_FALSE(read.error.isEmpty());
    EXPECT_TRUE(read.content.rows.isEmpty());
    EXPECT_EQ(read.before, DiskFile::at(path));
}

TEST_F(ListFileReadTest, TheReadAheadHandsOverTheSameReadOnce) {
    // The extra row has one field only, which makes the read not whole and shows that the flag
    // survives the hand-over.
    Write(path, EncodeListFile(Rows, codePage) + "\"odd\"");
    const ListFileRead direct = ReadListFile(path, codePage);
    ListFilePrefetch ahead(path, codePage);
    EXPECT_EQ(ahead.path(), path);
    std::optional<ListFileRead> read = ahead.take();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->outcome, ListFileRead::Outcome::Read);
    EXPECT_EQ(read->content.rows, direct.content.rows);
    EXPECT_FALSE(read->content.whole);
    EXPECT_EQ(read->before, direct.before);
    EXPECT_FALSE(ahead.take().has_value()) << "a second load reads the file itself";

    ListFilePrefetch none(dir.filePath(QStringLiteral("none.lst")), codePage);
    // A missing file still hands over a value: the optional says whether a read was left to take,
    // the outcome what it found.
    EXPECT_EQ(none.take()->outcome, ListFileRead::Outcome::Absent);
    { ListFilePrefetch untaken(path, codePage); } // ends cleanly while or after it reads
}

// A file put in place after the read ahead saw it is a stranger to the writer,
// however long the read waited before it was taken.
TEST_F(ListFileReadTest, AFileReplacedAfterTheReadIsKeptBeforeItIsOverwritten) {
    Write(path, EncodeListFile(Rows, codePage));
    ListFilePrefetch ahead(path, codePage);
    const ListFileRead read = *ahead.take();
    const QString other = dir.filePath(QStringLiteral("theirs.lst"));
    Write(other, "theirs");
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);

    ListFileWriter writer(path); // made after the change, as the window may be
    // The writer was made with "theirs" already at the path. Giving it the state from the read
    // makes that file count as foreign, hence the backup expected below.
    writer.rememberDiskFile(read.before);
    ASSERT_TRUE(writer.writeNow("ours"));
    EXPECT_EQ(Read(path), "ours");
    EXPECT_EQ(Read(writer.backupPath()), "theirs");
}

} // namespace
} // namespace vireon
