// SPDX-License-Identifier: GPL-3.0-or-later
// The list file of the playlist window: read at the load, written after each
// change of the rows and at shutdown, replaced whole or not at all.
#include "PlaylistFixture.h"
#include "SteppedAutosaveTimer.h"
#include "list/ListFile.h"
#include "list/ListFileRead.h"

#include <QDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace vireon {
namespace {

// The autosave's timer is stepped: no test waits seconds of wall time.
class ListFileOfTheWindow : public PlaylistFixture<FakeListControl> {
protected:
    // Hides the fixture's load(), which is not virtual. The stepped timer must be set before
    // Load(), so a test that calls makeWindow() itself has to set it or do without.
    PlaylistWindow &load() {
        PlaylistWindow &w = makeWindow();
        w.setAutosaveTimer(autosaveTimer);
        w.Load();
        return w;
    }
    SteppedAutosaveTimer autosaveTimer;
};

// Picked for what a quoted, comma-separated line can stumble over: text outside ASCII, a comma in
// a title, a quote in a path, empty artists and a network address.
const QList<ListRow> ThreeRows = {
    {QStringLiteral("七里香"), QStringLiteral("周杰伦"), QStringLiteral("04:59"),
     QStringLiteral("/m/七里香.mp3")},
    {QStringLiteral("Hello, World"), QString(), QStringLiteral("00:00"), QStringLiteral("/m/a\"b.mp3")},
    {QStringLiteral("song.mp3"), QString(), QStringLiteral("00:00"), QStringLiteral("http://host/song.mp3")},
};

// Gives the bytes expected on disk, so a test states which rows the file must hold and leaves
// their spelling to the encoder.
QByteArray Encoded(const QList<ListRow> &rows) { return EncodeListFile(rows, CodePage()); }

// Keeps the event loop running while it looks at the file again and again, for up to 15 seconds.
// The write runs on a worker, so the file may change a little after the timer has fired.
bool WaitForFile(const QString &path, const QByteArray &bytes) {
    return QTest::qWaitFor([&] { return ReadBytes(path) == bytes; }, 15000);
}

TEST_F(ListFileOfTheWindow, LoadMakesARowOfEachLineNumberedFromZero) {
    WriteBytes(listPath, Encoded(ThreeRows));
    PlaylistWindow &w = load();
    EXPECT_TRUE(w.isLoaded());
    ASSERT_EQ(list.ItemCount(), 3);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // The number is the row's index with a dot: the first row shows "0." and the third "2.".
        EXPECT_EQ(list.CellText(r, 0), QString::number(r) + u'.');
        EXPECT_EQ(list.CellText(r, 2), ThreeRows[r].title);
        EXPECT_EQ(list.CellText(r, 4), ThreeRows[r].artist);
        EXPECT_EQ(list.CellText(r, 6), ThreeRows[r].time);
        EXPECT_EQ(list.CellText(r, 7), ThreeRows[r].path);
    }
}

// The read started at start-up serves the load only when it read this list.
TEST_F(ListFileOfTheWindow, TheLoadTakesTheRowsReadAheadOnlyFromItsOwnFile) {
    const QString other = home.filePath(QStringLiteral("other.lst"));
    WriteBytes(listPath, Encoded(ThreeRows));
    // One row against three: a load that took these rows by mistake would fail the count below.
    WriteBytes(other, Encoded({ThreeRows[1]}));
    const struct {
        const char *name;
        std::optional<QString> readAhead;
    } cases[] = {{"its own file", listPath}, {"another file", other}, {"none", std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The list outlives the windows, so the rows of the case before are removed. No window is
        // there to see this, as each case ends by destroying its own.
        list.Clear();
        std::optional<ListFilePrefetch> ahead;
        PlaylistWindow &w = makeWindow();
        if (c.readAhead) {
            ahead.emplace(*c.readAhead, CodePage());
            // The rows read ahead have to be handed over before Load(), which is why the window is
            // made and loaded in separate steps here.
            w.setPrefetch(&*ahead);
        }
        w.Load();
        ASSERT_EQ(list.ItemCount(), 3);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(list.CellText(r, 7), ThreeRows[r].path);
        EXPECT_TRUE(w.SavePlaylistFile());
        EXPECT_FALSE(QFile::exists(listPath + ".bak")) << "the file read is no stranger";
        window.reset(); // before the read it may point to
    }
}

TEST_F(ListFileOfTheWindow, WithoutAFileTheListStartsEmptyAndTheSaveCreatesIt) {
    PlaylistWindow &w = load();
    // A missing file makes the read report false, yet the window still counts as loaded and the
    // save below may create the file.
    EXPECT_FALSE(w.LoadPlaylistFile());
    EXPECT_EQ(list.ItemCount(), 0);
    w.AddPlaylistRow(0, ThreeRows[2].title, QString(), QStringLiteral("00:00"), ThreeRows[2].path, false);
    QString reason;
    EXPECT_TRUE(w.SavePlaylistFile(&reason)) << reason.toStdString();
    EXPECT_EQ(ReadBytes(listPath), Encoded({ThreeRows[2]}));
}

TEST_F(ListFileOfTheWindow, TheLoadAloneWritesNothing) {
    // LF line ends: any rewrite would show.
    const QByteArray original("\"a\",\"b\",\"00:00\",\"/m/a.mp3\"\n\"c\",\"\",\"00:00\",\"/m/c.mp3\"\n");
    WriteBytes(listPath, original);
    load();
    // Filling the list raises changes of its rows too; they must not start the autosave.
    EXPECT_FALSE(autosaveTimer.isActive());
    autosaveTimer.advance(PlaylistWindow::AutosaveDelayMs + 1500);
    QTest::qWait(100); // a write, had one been asked for, runs on the writer's worker
    EXPECT_EQ(ReadBytes(listPath), original);
    EXPECT_FALSE(QFile::exists(listPath + ".bak"));
}

TEST_F(ListFileOfTheWindow, EveryChangeOfTheRowsIsWrittenSoonAfter) {
    WriteBytes(listPath, Encoded({ThreeRows[0]}));
    PlaylistWindow &w = load();
    QList<ListRow> rows = {ThreeRows[0]};

    // Each change is on disk once the autosave's time has come.
    auto written = [&] {
        // Each change has to start the timer anew after the write before it. The lambda sees rows
        // by reference, so a step updates rows before it calls this.
        EXPECT_TRUE(autosaveTimer.isActive());
        autosaveTimer.advance(PlaylistWindow::AutosaveDelayMs);
        return WaitForFile(listPath, Encoded(rows));
    };
    w.AddPlaylistRow(1, ThreeRows[1].title, ThreeRows[1].artist, ThreeRows[1].time, ThreeRows[1].path, false);
    rows << ThreeRows[1];
    EXPECT_TRUE(written()) << "added";

    list.setCellText(1, 6, QStringLiteral("03:10")); // refreshed from the media
    rows[1].time = QStringLiteral("03:10");
    EXPECT_TRUE(written()) << "refreshed";

    list.moveItem(1, 0);
    // With two rows, moving the second to the front is the same as swapping them.
    rows.swapItemsAt(0, 1);
    EXPECT_TRUE(written()) << "moved";

    list.RemoveItem(0);
    rows.removeFirst();
    EXPECT_TRUE(written()) << "removed";
}

TEST_F(ListFileOfTheWindow, EditsThatKeepComingDoNotHoldTheAutosaveBack) {
    WriteBytes(listPath, Encoded({ThreeRows[0]}));
    PlaylistWindow &w = load();
    w.AddPlaylistRow(1, ThreeRows[1].title, ThreeRows[1].artist, ThreeRows[1].time, ThreeRows[1].path, false);
    // Counted in delays, the steps are 3/4 and 1/2. That makes 1 1/4 since the first change but
    // just 1/2 since the second, so a timer started again by the second change would not be due
    // yet.
    autosaveTimer.advance(PlaylistWindow::AutosaveDelayMs * 3 / 4);
    list.setCellText(1, 6, QStringLiteral("03:10")); // another change before the first is on disk
    EXPECT_EQ(ReadBytes(listPath), Encoded({ThreeRows[0]})) << "not due yet";
    // The write is due two seconds after the first change, not after the last.
    autosaveTimer.advance(PlaylistWindow::AutosaveDelayMs / 2);
    // The one write holds both changes: the added row and its new time.
    QList<ListRow> rows = {ThreeRows[0], ThreeRows[1]};
    rows[1].time = QStringLiteral("03:10");
    EXPECT_TRUE(WaitForFile(listPath, Encoded(rows))) << ReadBytes(listPath).toStdString();
}

TEST_F(ListFileOfTheWindow, AFileNotReadWholeIsKeptAsBakBeforeItIsReplaced) {
    // The length is given because the bytes contain a zero, which would otherwise end the array:
    // 15 characters of text and four bytes make 19.
    const QByteArray original =
        Encoded({ThreeRows[0]}) + QByteArray("\"half a line\",\"\x81\x20\x00\xFF", 19);
    WriteBytes(listPath, original);
    PlaylistWindow &w = load();
    // The broken line still gives a row, so the load saves what it can, but the file counts as not
    // read whole.
    ASSERT_EQ(list.ItemCount(), 2);
    w.AddMediaFile(QStringLiteral("/m/new.wav"));
    // The damaged artist is taken from the list as it was decoded, since the test is about the
    // backup and not about how bad bytes are shown.
    const QList<ListRow> rows = {
        ThreeRows[0],
        {QStringLiteral("half a line"), list.CellText(1, 4), QString(), QString()},
        {QStringLiteral("new"), QString(), QStringLiteral("00:00"), QStringLiteral("/m/new.wav")}};
    autosaveTimer.advance(PlaylistWindow::AutosaveDelayMs);
    EXPECT_TRUE(WaitForFile(listPath, Encoded(rows)));
    // Can be checked without waiting: the copy is made before the file is replaced, and the new
    // content is already there.
    EXPECT_EQ(ReadBytes(listPath + ".bak"), original);

    list.RemoveItem(2);
    EXPECT_TRUE(w.SavePlaylistFile());
    EXPECT_EQ(ReadBytes(listPath), Encoded(rows.mid(0, 2)));
    EXPECT_EQ(ReadBytes(listPath + ".bak"), original); // only the first write keeps a copy
}

TEST_F(ListFileOfTheWindow, TheShutdownSaveAlsoKeepsAFileNotReadWhole) {
    const QByteArray original("not a list at all\x01\x02\x03");
    WriteBytes(listPath, original);
    PlaylistWindow &w = load();
    // An emptied list makes the harshest case: the save leaves a file of zero bytes, and the
    // unread content survives in the copy alone. The timer is not advanced, so the direct save has
    // to make the copy.
    list.Clear();
    EXPECT_TRUE(w.SavePlaylistFile());
    EXPECT_EQ(ReadBytes(listPath), QByteArray());
    EXPECT_EQ(ReadBytes(listPath + ".bak"), original);
}

TEST_F(ListFileOfTheWindow, AnExistingFileIsReplacedNotExtended) {
    WriteBytes(listPath, Encoded(ThreeRows));
    PlaylistWindow &w = load();
    // The rows move up after a removal, so taking row 0 twice leaves the third. The result is
    // shorter than the old file, and a leftover tail would show.
    list.RemoveItem(0);
    list.RemoveItem(0);
    EXPECT_TRUE(w.SavePlaylistFile());
    EXPECT_EQ(ReadBytes(listPath), Encoded({ThreeRows[2]}));
}

TEST_F(ListFileOfTheWindow, AnEmptyListLeavesAnEmptyFile) {
    WriteBytes(listPath, Encoded(ThreeRows));
    PlaylistWindow &w = load();
    list.Clear();
    EXPECT_TRUE(w.SavePlaylistFile());
    // Checked apart from the content: the file must stay, empty, and not be deleted.
    EXPECT_TRUE(QFile::exists(listPath));
    EXPECT_EQ(ReadBytes(listPath), QByteArray());
}

TEST_F(ListFileOfTheWindow, BeforeTheLoadNothingIsWritten) {
    WriteBytes(listPath, Encoded(ThreeRows));
    PlaylistWindow &w = makeWindow();
    // The list is still empty here, so a real write would wipe the three rows on disk. The save
    // reports success because there is nothing to do.
    EXPECT_TRUE(w.SavePlaylistFile());
    EXPECT_EQ(ReadBytes(listPath), Encoded(ThreeRows));
}

// Limits the size of files this process writes, which holds for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the code under test can report, so it must be set
        // before the limit drops.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // The soft limit alone is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so the default handling of the signal does not return while
        // the low limit still holds.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(ListFileOfTheWindow, AFailedWriteNamesTheReasonAndLeavesTheOldFileWhole) {
    const QByteArray original = Encoded(ThreeRows);
    WriteBytes(listPath, original);
    PlaylistWindow &w = load();
    // Fifty rows of about 25 bytes add some 1,250 bytes, far more than the 100 to spare below, so
    // the write is sure to hit the limit.
    for (int i = 0; i < 50; ++i)
        w.AddMediaFile(QStringLiteral("/m/%1.mp3").arg(i));
    QString reason;
    bool saved;
    {
        // The limit holds for the whole process, so it covers the save alone and is lifted before
        // the checks, which may write output of their own.
        const FileSizeLimit limit(original.size() + 100); // the disk fills up during the write
        saved = w.SavePlaylistFile(&reason);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(reason.contains(listPath)) << reason.toStdString();
    EXPECT_EQ(ReadBytes(listPath), original);
    // Neither a .bak nor a partly written file may be listed beside the old one.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("default.lst")});
}

TEST_F(ListFileOfTheWindow, AReadOnlyFolderFailsTheSaveAndLeavesTheOldFileWhole) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QByteArray original = Encoded(ThreeRows);
    WriteBytes(listPath, original);
    PlaylistWindow &w = load();
    list.RemoveItem(0);
    // The file itself stays writable; it is the folder that refuses new entries and renames, which
    // replacing a file as a whole depends on.
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::ExeOwner);
    QString reason;
    const bool saved = w.SavePlaylistFile(&reason);
    // The rights come back before the checks, so that the temporary folder can be removed whatever
    // their outcome.
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(ReadBytes(listPath), original);
}

} // namespace
} // namespace vireon
