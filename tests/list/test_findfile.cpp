// The file finder and the folder walk on a real folder tree.
#include "FolderTree.h"
#include "list/FolderScanner.h"
#include "list/ScanFolder.h"
#include "list/FileFinder.h"

#include <QSignalSpy>
#include <QTest>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace vireon {
namespace {

// Tests the two layers that read folders, on real temporary trees. FileFinder lists one folder:
// Find() opens a search and returns the first name, FindNext() the following ones, and an empty
// name means the end, which is how Names() collects a whole listing. ScanMediaFolder() walks a
// tree and reports paths, and FolderScanner turns such paths into rows with tags on other threads.
// Its rows arrive through rowsFound as the event loop runs, and idle tells that all work given so
// far is done, so the tests connect to both signals before they start a scan.
QStringList Names(FileFinder &finder, const QString &search) {
    QStringList names;
    for (QString name = finder.Find(search, false); !name.isEmpty(); name = finder.FindNext())
        names << name;
    return names;
}

// Answers each question with the preset value and keeps questions and not-found texts in one list,
// so an empty list proves that nothing was shown at all.
struct ScriptedPrompts : FindFilePrompts {
    bool answer = false;
    QStringList asked;
    bool askYesNo(const QString &question) override {
        asked << question;
        return answer;
    }
    void showNotFound(const QString &text) override { asked << text; }
};

TEST(FileFinder, ListsTheMatchingEntriesInNameOrderLetterCaseAside) {
    FolderTree tree;
    FileFinder finder;
    // Folders match as well as files, so "*.WMA" also gives the folder y.wma. "?" stands for
    // exactly one character, which leaves .dot.mp3 out, and "*" includes the two dot entries.
    const struct {
        const char *pattern;
        QStringList names;
    } cases[] = {
        {"*.mp3", {".dot.mp3", "a.mp3", "Z.MP3"}},
        {"*.WMA", {"b.wma", "y.wma"}},
        {"?.mp3", {"a.mp3", "Z.MP3"}},
        {"*", {".", "..", ".dot.mp3", ".hidden", "a.mp3", "b.wma", "Music", "notes.txt", "y.wma", "Z.MP3"}},
        {"notes.txt", {"notes.txt"}},
        {"*.ogg", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Names(finder, tree.root() + u'/' + QString::fromUtf8(c.pattern)), c.names);
        // Reaching the end closes the search, and one that matched nothing is not left open
        // either.
        EXPECT_FALSE(finder.searchOpen());
    }
    EXPECT_EQ(finder.Find(tree.path("missing") + QStringLiteral("/*"), false), QString());
    EXPECT_EQ(finder.Find(tree.root() + u'/', false), QString()); // no pattern, nothing to match
}

TEST(FileFinder, TheFolderPartIsTakenLiterallyWildcardsAndAll) {
    FolderTree tree;
    ASSERT_TRUE(QDir(tree.root()).mkpath(QStringLiteral("we*ird?")));
    tree.write("we*ird?/x.mp3", QByteArray());
    FileFinder finder;
    EXPECT_EQ(Names(finder, tree.path("we*ird?/*.mp3")), QStringList{"x.mp3"});
    // Read as a pattern, this folder part would match the folder made above; finding nothing shows
    // that it is not one.
    EXPECT_EQ(Names(finder, tree.path("we?ird?/*.mp3")), QStringList());
}

TEST(FileFinder, FindNextAfterTheEndClosesTheSearchAndStaysEmpty) {
    FolderTree tree;
    FileFinder finder;
    EXPECT_EQ(finder.Find(tree.path("Music/*.wma"), false), QStringLiteral("d.wma"));
    EXPECT_TRUE(finder.searchOpen());
    EXPECT_EQ(finder.FindNext(), QString());
    EXPECT_FALSE(finder.searchOpen());
    // A further call after the end must not start again, and with no current entry the attributes
    // are 0 and the short name is empty.
    EXPECT_EQ(finder.FindNext(), QString());
    EXPECT_EQ(finder.FileAttributes(), 0u);
    EXPECT_EQ(finder.GetShortName(), QString());
}

TEST(FileFinder, AttributesAndShortNameOfTheCurrentEntry) {
    FolderTree tree;
    // Without write permission bits the file counts as read-only, in place of Normal, which stands
    // only when no other attribute applies.
    ASSERT_EQ(chmod(QFile::encodeName(tree.path("b.wma")).constData(), 0444), 0);
    FileFinder finder;
    const struct {
        const char *search;
        quint32 attributes;
    } cases[] = {
        {"Music", quint32(FileAttribute::Directory)},
        {"a.mp3", quint32(FileAttribute::Normal)},
        {"b.wma", quint32(FileAttribute::ReadOnly)},
        {".hidden", quint32(FileAttribute::Directory) | quint32(FileAttribute::Hidden)},
        {"Music/loop", quint32(FileAttribute::Directory) | quint32(FileAttribute::ReparsePoint)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search);
        const QString name = finder.Find(tree.path(c.search), false);
        // The returned name is the last part of the path: "Music/loop" gives "loop". That entry is
        // a link to a folder and carries both attributes.
        EXPECT_EQ(name, QFileInfo(tree.path(c.search)).fileName());
        EXPECT_EQ(finder.FileAttributes(), c.attributes);
        EXPECT_FALSE(finder.IsCompressed());
        EXPECT_EQ(finder.GetShortName(), name); // no short names here: the name itself
    }
    EXPECT_EQ(FileFinder::NormalAttribute(), 128u);
    finder.Find(tree.path("a.mp3"), false);
    // Three frames of 417 bytes and a tag of 128 make 1379.
    EXPECT_EQ(finder.findData().nFileSizeLow, 3u * 417 + 128);
}

TEST(FileFinder, DateGettersGiveLocalTimeInTheirFormat) {
    FolderTree tree;
    // 2024-03-07 06:05:09 UTC, 14:05:09 in UTC+8.
    const timespec times[2] = {{1709791509, 0}, {1709791509, 0}};
    // Sets access and modification time alike, so both getters can be checked against one moment.
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(tree.path("a.mp3")).constData(), times, 0), 0);
    const QByteArray oldTz = qgetenv("TZ");
    // In a POSIX TZ value the sign counts west of UTC, so CST-8 means eight hours ahead. tzset()
    // makes the C library take it up.
    qputenv("TZ", "CST-8");
    tzset();

    FileFinder finder;
    // Preset values that no file here has, to show that a getter without a search leaves its
    // arguments alone.
    QDate date(1999, 1, 1);
    QTime time(1, 2, 3);
    EXPECT_EQ(finder.GetLastWriteDate(date, time), QString()); // no search: nothing written
    EXPECT_EQ(date, QDate(1999, 1, 1));

    ASSERT_EQ(finder.Find(tree.path("a.mp3"), false), QStringLiteral("a.mp3"));
    EXPECT_EQ(finder.GetLastWriteDate(date, time), QStringLiteral("3/7/24 2:05:09 PM"));
    EXPECT_EQ(date, QDate(2024, 3, 7));
    EXPECT_EQ(time, QTime(14, 5, 9));
    // In this format mm is the month and nn the minutes, so the result reads 03 and 05 in those
    // places.
    finder.setDateFormat(QStringLiteral("yyyy-mm-dd hh:nn"));
    EXPECT_EQ(finder.GetLastAccessDate(date, time), QStringLiteral("2024-03-07 14:05"));
    // The file system may not keep a birth time; then the text for unknown.
    finder.setUnknownDateText(QStringLiteral("不详"));
    const QString created = finder.GetCreationDate(date, time);
    EXPECT_TRUE(created == u"不详" || created.startsWith(u"20")) << created.toStdString();

    // A null value means the variable was not set, which differs from set but empty, so it is
    // removed and not written back as empty.
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    // Without this the C library could keep the changed zone for later tests in the same process.
    tzset();
}

TEST(FileFinder, PromptsOnlyWhenAskedTo) {
    FolderTree tree;
    ScriptedPrompts prompts;
    FileFinder finder(&prompts);
    const QString missing = tree.path("*.ogg");
    EXPECT_EQ(finder.Find(missing, true), QString());
    EXPECT_EQ(prompts.asked, QStringList{missing + QStringLiteral("counld not be found!")});

    prompts.asked.clear();
    ASSERT_EQ(finder.Find(tree.path("*.mp3"), true), QStringLiteral(".dot.mp3"));
    prompts.answer = false; // "No": the open search goes on
    EXPECT_EQ(finder.Find(tree.path("*.wma"), true), QString());
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("Cancel the current search?")});
    // The refused search left the open one where it was: .dot.mp3 had been given, so a.mp3
    // follows.
    EXPECT_EQ(finder.FindNext(), QStringLiteral("a.mp3"));
    prompts.answer = true;
    EXPECT_EQ(finder.Find(tree.path("*.wma"), true), QStringLiteral("b.wma"));
    prompts.asked.clear();
    // The search for *.wma is still open and *.ogg matches nothing, so there are two occasions to
    // prompt; with false neither is used.
    EXPECT_EQ(finder.Find(tree.path("*.ogg"), false), QString()); // without errors: asks nothing
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST(FolderWalk, WmaThenMp3InNameOrderNoHiddenEntryAndEveryFolderOnce) {
    FolderTree tree;
    // Both spellings of the root must give the same paths, with no doubled slash.
    for (const QString &root : {tree.root(), tree.root() + u'/'}) {
        SCOPED_TRACE(root.toStdString());
        QStringList added;
        ScanMediaFolder(root, [&](const QString &path) { added << path; });
        EXPECT_EQ(added, tree.expectedScan());
    }
    QStringList added;
    // A missing folder and a plain file add nothing. Both walks write into one list, so a single
    // check covers them.
    ScanMediaFolder(tree.path("missing"), [&](const QString &path) { added << path; });
    ScanMediaFolder(tree.path("a.mp3"), [&](const QString &path) { added << path; });
    EXPECT_TRUE(added.isEmpty());
}

TEST(FolderWalk, TheScannerHandsOverRowsInWalkOrderWithTheirTags) {
    FolderTree tree;
    FolderScanner scanner{CodePage()};
    QList<ListRow> rows;
    // Rows may come in several batches, so they are appended in the order of arrival.
    QObject::connect(&scanner, &FolderScanner::rowsFound,
                     [&](const QList<ListRow> &found) { rows += found; });
    QSignalSpy idle(&scanner, &FolderScanner::idle);
    scanner.scanFolder(tree.root());
    // Entries of a list: a file whose tags fail keeps the list's title and
    // length, an address its own texts.
    scanner.addEntries({{"自己的标题", "歌手", "03:20", tree.path("notes.txt")},
                        {"", "", "", QStringLiteral("http://host/live.mp3")},
                        {"电台", "", "01:05", QStringLiteral("http://host/radio.mp3")}});
    // Both jobs were given without waiting in between, so the entries queue behind the walk and
    // one idle ends them together.
    EXPECT_TRUE(scanner.busy());
    ASSERT_TRUE(idle.wait(10000));
    EXPECT_FALSE(scanner.busy());

    QStringList paths;
    for (const ListRow &r : rows)
        paths << r.path;
    const QStringList expected =
        tree.expectedScan() + QStringList{tree.path("notes.txt"), QStringLiteral("http://host/live.mp3"),
                                          QStringLiteral("http://host/radio.mp3")};
    EXPECT_EQ(paths, expected);
    // Six files from the tree and three entries; the size is asserted before the rows are indexed.
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[3].title, QStringLiteral("Song A"));
    EXPECT_EQ(rows[3], (ListRow{"Song A", "Band", "00:00", tree.path("a.mp3")})); // quotes removed
    EXPECT_EQ(rows[0], (ListRow{"b", "", "00:00", tree.path("b.wma")})); // no tags: the name without extension
    EXPECT_EQ(rows[6], (ListRow{"自己的标题", "歌手", "03:20", tree.path("notes.txt")}));
    // An address with no title takes its last part without the extension, and an empty length
    // becomes 00:00. The next row keeps the texts it came with.
    EXPECT_EQ(rows[7], (ListRow{"live", "", "00:00", "http://host/live.mp3"}));
    EXPECT_EQ(rows[8], (ListRow{"电台", "", "01:05", "http://host/radio.mp3"}));
}

// Files named one by one (the command line, a drop, an import) are read by
// the same threads as a walk's: the list they come in is shared with the
// caller's, and must not be copied by each of them at once.
TEST(FolderWalk, ManyEntriesGivenAtOnceArriveInOrder) {
    QTemporaryDir dir;
    QList<ListRow> entries;
    // None of these files exists, so each row falls back to the name without extension, as the
    // title "3999" shows below.
    for (int i = 0; i < 4000; ++i)
        entries.append({{}, {}, {}, dir.filePath(QStringLiteral("%1.mp3").arg(i))});
    // Thread timing differs from run to run, so the shared list is handed to a new scanner many
    // times over.
    for (int round = 0; round < 30; ++round) {
        FolderScanner scanner{CodePage()};
        QList<ListRow> rows;
        QObject::connect(&scanner, &FolderScanner::rowsFound, [&](const QList<ListRow> &found) { rows += found; });
        QSignalSpy idle(&scanner, &FolderScanner::idle);
        scanner.addEntries(entries);
        ASSERT_TRUE(idle.wait(10000));
        // Fatal on purpose: last() below must not be called on an empty list.
        ASSERT_EQ(rows.size(), entries.size());
        EXPECT_EQ(rows.last().path, entries.last().path);
        EXPECT_EQ(rows.last().title, QStringLiteral("3999"));
    }
}

TEST(FolderWalk, ManyFilesArriveInWalkOrderWhateverThreadReadThem) {
    QTemporaryDir dir;
    QStringList expected;
    for (int i = 0; i < 500; ++i) {
        // Padded to four digits so that name order is number order; unpadded, "10" would sort
        // before "2".
        const QString path = dir.filePath(QStringLiteral("%1.mp3").arg(i, 4, 10, QLatin1Char('0')));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One file in seven has a tag. 497 is 7 times 71 and gets the title T497; 498 has none and
        // shows its name, 0498.
        if (i % 7 == 0)
            f.write(Id3v1Mp3("T" + QByteArray::number(i), "A"));
        expected << path;
    }
    FolderScanner scanner{CodePage()};
    QList<ListRow> rows;
    QObject::connect(&scanner, &FolderScanner::rowsFound,
                     [&](const QList<ListRow> &found) { rows += found; });
    QSignalSpy idle(&scanner, &FolderScanner::idle);
    scanner.scanFolder(dir.path());
    ASSERT_TRUE(idle.wait(10000));
    QStringList paths;
    for (const ListRow &r : rows)
        paths << r.path;
    EXPECT_EQ(paths, expected);
    ASSERT_EQ(rows.size(), 500);
    EXPECT_EQ(rows[497].title, QStringLiteral("T497"));
    EXPECT_EQ(rows[498].title, QStringLiteral("0498"));
}

TEST(FolderWalk, ACancelledScanHandsOverNothingMore) {
    FolderTree tree;
    FolderScanner scanner{CodePage()};
    QSignalSpy found(&scanner, &FolderScanner::rowsFound);
    QSignalSpy idle(&scanner, &FolderScanner::idle);
    scanner.scanFolder(tree.root());
    scanner.cancel();
    // idle is already there when cancel() returns, without a turn of the event loop.
    EXPECT_EQ(idle.count(), 1);
    EXPECT_FALSE(scanner.busy());
    // Gives the reading threads time to finish, so that a late batch of the cancelled scan would
    // be noticed.
    QTest::qWait(200);
    EXPECT_EQ(found.count(), 0);
    // The scanner works on after a cancel.
    scanner.scanFolder(tree.path("Music"));
    ASSERT_TRUE(idle.wait(10000));
    // The count covers the whole test: Music's two files come as one batch, and nothing of the
    // cancelled scan was added.
    ASSERT_EQ(found.count(), 1);
}

} // namespace
} // namespace vireon
