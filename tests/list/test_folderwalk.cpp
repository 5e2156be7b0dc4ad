// SPDX-License-Identifier: GPL-3.0-or-later
// The folder walk on real folder trees.
#include "FolderTree.h"
#include "list/FolderScanner.h"
#include "list/LocalFileName.h"
#include "list/MediaRow.h"
#include "list/ScanFolder.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vireon {
namespace {

// Builds small folder trees on disk and checks which media files the walk reports, in what order,
// and what rows the scanner makes of them. ScanMediaFolder calls back with one path at a time
// before it returns, so its tests just collect a list. FolderScanner delivers later: its tests
// connect to rowsFound, start a job and let QSignalSpy::wait run the event loop until idle is
// emitted. Some names are raw GBK bytes, and their decoded paths must still lead back to those
// bytes when a file is opened.
TEST(FolderWalk, WmaThenMp3InNameOrderNoHiddenEntryAndEveryFolderOnce) {
    FolderTree tree;
    // A slash at the end of the root must change nothing: both spellings have to give the same
    // path strings, with no doubled slash.
    for (const QString &root : {tree.root(), tree.root() + u'/'}) {
        SCOPED_TRACE(root.toStdString());
        QStringList added;
        ScanMediaFolder(root, [&](const QString &path) { added << path; });
        EXPECT_EQ(added, tree.expectedScan());
    }
    QStringList added;
    // A folder that does not exist and a path that is a file both report nothing. They share one
    // list, so the single check below covers both.
    ScanMediaFolder(tree.path("missing"), [&](const QString &path) { added << path; });
    ScanMediaFolder(tree.path("a.mp3"), [&](const QString &path) { added << path; });
    EXPECT_TRUE(added.isEmpty());
}

QStringList Walked(const QString &folder, const CodePage &codePage = CodePage()) {
    QStringList added;
    ScanMediaFolder(
        folder, [&](const QString &path) { added << path; }, nullptr, codePage);
    return added;
}

// The bytes are those of the name; the file itself stays empty. It goes through ::open because a
// QString cannot carry a name that is not valid in the file system's encoding. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void WriteBytes(const QByteArray &name) {
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << name.toStdString();
    ::close(fd);
}

TEST(FolderWalk, EveryFormatTheEnginePlaysComesInAThirdPass) {
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    ASSERT_EQ(::mkdir(root + "/Sub", 0755), 0);
    // The top folder's files are made in reverse name order, so a sorted result cannot come from
    // the order of creation. OGG and Flac check that the letter case of an extension does not
    // matter.
    for (const char *name :
         {"k.flac", "j.OGG", "i.opus", "h.m4a", "g.aac", "f.wav", "e.wv", "d.ape", "c.mka", "b.mp3", "a.wma",
          "n.mid", "o.txt", "p.mp4", "Sub/b.Flac", "Sub/a.oga", "Sub/z.mp3"})
        WriteBytes(root + '/' + name);
    // A pass covers the whole tree before the next begins: a.wma, then b.mp3 and Sub/z.mp3, then
    // the other formats together. In that third pass the name decides and not the format, so c.mka
    // comes before k.flac.
    QStringList expected;
    for (const char *name : {"a.wma", "b.mp3", "Sub/z.mp3", "c.mka", "d.ape", "e.wv", "f.wav", "g.aac",
                             "h.m4a", "i.opus", "j.OGG", "k.flac", "Sub/a.oga", "Sub/b.Flac"})
        expected << dir.filePath(QString::fromUtf8(name));
    // Letter case aside, "Sub" comes after "p.mp4": in each pass its files
    // follow the top folder's. MIDI and MP4 (video) are not taken.
    EXPECT_EQ(Walked(dir.path()), expected);
}

TEST(FolderWalk, NamesInTheCodePageAreFoundShownAndOpened) {
    // GBK bytes: 歌 is B8E8, 老歌 is C0CF B8E8; neither is UTF-8.
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    ASSERT_EQ(::mkdir(root + "/\xC0\xCF\xB8\xE8", 0755), 0);
    ASSERT_EQ(::mkdir(root + "/音乐", 0755), 0);
    WriteBytes(root + "/\xB8\xE8.mp3");
    WriteBytes(root + "/\xC0\xCF\xB8\xE8/\xB8\xE8.wma");
    // A UTF-8 folder holding a GBK file name: the path as a whole is not valid UTF-8, so each part
    // has to be decoded by itself or the folder's name would come out wrong.
    WriteBytes(root + "/音乐/\xB8\xE8.flac");
    const QStringList expected{dir.filePath(QStringLiteral("老歌/歌.wma")),
                               dir.filePath(QStringLiteral("歌.mp3")),
                               dir.filePath(QStringLiteral("音乐/歌.flac"))};
    const QStringList walked = Walked(dir.path());
    EXPECT_EQ(walked, expected);
    // Each path leads back to the bytes on disk; a UTF-8 name keeps its own.
    const QByteArray bytes[] = {root + "/\xC0\xCF\xB8\xE8/\xB8\xE8.wma", root + "/\xB8\xE8.mp3",
                                root + "/音乐/\xB8\xE8.flac"};
    // The EXPECT above does not stop the test, so both bounds are needed: a walk that returns too
    // few or too many paths must not index past either list.
    for (qsizetype i = 0; i < walked.size() && i < 3; ++i)
        EXPECT_EQ(LocalFileName(walked[i], CodePage()), bytes[i]) << i;
    // A UTF-8 name on disk maps to itself. The next check asks for a name that is not on disk,
    // where there are no bytes to find and the plain encoded name is the answer.
    EXPECT_EQ(LocalFileName(dir.filePath(QStringLiteral("音乐")), CodePage()), root + "/音乐");
    EXPECT_EQ(LocalFileName(dir.filePath(QStringLiteral("无.mp3")), CodePage()),
              QFile::encodeName(dir.filePath(QStringLiteral("无.mp3"))));
    // The rows read their tags through those bytes and show the decoded name.
    const QByteArray tagged = root + "/\xC0\xCF\xB8\xE8/\xB8\xE8.mp3";
    // Made only now, after the walk, so that it does not turn up among the three expected paths.
    const int fd = ::open(tagged.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const QByteArray mp3 = Id3v1Mp3("\xB8\xE8", "Band");
    ASSERT_EQ(::write(fd, mp3.constData(), size_t(mp3.size())), mp3.size());
    ::close(fd);
    const ListRow row = MediaFileRow(dir.filePath(QStringLiteral("老歌/歌.mp3")), CodePage());
    EXPECT_EQ(row.title, QStringLiteral("歌"));
    // The title in the tag equals the file's name, so it would look right even if no tag were
    // read. The artist is what proves the tag was found.
    EXPECT_EQ(row.artist, QStringLiteral("Band"));
}

TEST(FolderWalk, AFileUrlWithCodePageBytesIsItsDecodedPath) {
    // B8E8 is not valid UTF-8 and is read in the code page, while E6AD8C is valid and stays UTF-8;
    // the third address mixes both, part by part. %25 becomes a single percent sign and is not
    // decoded again. An address that is not a local file gives an empty path.
    const struct {
        const char *url;
        const char *path;
    } cases[] = {
        {"file:///music/%B8%E8.mp3", "/music/歌.mp3"},
        {"file:///music/%E6%AD%8C.mp3", "/music/歌.mp3"},
        {"file:///%E9%9F%B3%E4%B9%90/%B8%E8.mp3", "/音乐/歌.mp3"},
        {"file:///music/100%25.mp3", "/music/100%.mp3"},
        {"http://host/%B8%E8.mp3", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LocalPathOfUrl(QUrl(QString::fromUtf8(c.url)), CodePage()), QString::fromUtf8(c.path))
            << c.url;
}

TEST(FolderWalk, TheScannerHandsOverRowsInWalkOrderWithTheirTags) {
    FolderTree tree;
    FolderScanner scanner{CodePage()};
    QList<ListRow> rows;
    QObject::connect(&scanner, &FolderScanner::rowsFound,
                     [&](const QList<ListRow> &found) { rows += found; });
    QSignalSpy idle(&scanner, &FolderScanner::idle);
    // The second job is queued without waiting for the first. Its rows must still come after those
    // of the folder.
    scanner.scanFolder(tree.root());
    // Entries of a list: a file whose tags fail keeps the list's title and
    // length, an address its own texts.
    scanner.addEntries({{"自己的标题", "歌手", "03:20", tree.path("notes.txt")},
                        {"", "", "", QStringLiteral("http://host/live.mp3")},
                        {"电台", "", "01:05", QStringLiteral("http://host/radio.mp3")}});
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
    // Six files of the tree and three entries, so rows 6 to 8 are the entries. It is an ASSERT
    // because fixed indices follow.
    ASSERT_EQ(rows.size(), 9);
    // a.mp3 comes after b.wma at row 0 although its name sorts first, because the WMA pass runs
    // before the MP3 pass.
    EXPECT_EQ(rows[3].title, QStringLiteral("Song A"));
    EXPECT_EQ(rows[3], (ListRow{"Song A", "Band", "00:00", tree.path("a.mp3")})); // quotes removed
    EXPECT_EQ(rows[0],
              (ListRow{"b", "", "00:00", tree.path("b.wma")})); // no tags: the name without extension
    EXPECT_EQ(rows[6], (ListRow{"自己的标题", "歌手", "03:20", tree.path("notes.txt")}));
    // An address without a title is named after its last part without the extension, and an empty
    // time becomes 00:00.
    EXPECT_EQ(rows[7], (ListRow{"live", "", "00:00", "http://host/live.mp3"}));
    EXPECT_EQ(rows[8], (ListRow{"电台", "", "01:05", "http://host/radio.mp3"}));
}

// Files named one by one (the command line, a drop, an import) are read by
// the same threads as a walk's: the list they come in is shared with the
// caller's, and must not be copied by each of them at once.
TEST(FolderWalk, ManyEntriesGivenAtOnceArriveInOrder) {
    QTemporaryDir dir;
    QList<ListRow> entries;
    // None of these files is created, so each row has to fall back to the name in its path.
    for (int i = 0; i < 4000; ++i)
        entries.append({{}, {}, {}, dir.filePath(QStringLiteral("%1.mp3").arg(i))});
    // A clash between threads shows only now and then, hence 30 rounds with a new scanner each.
    // The entries are the same list throughout, still held here while the scanner reads it.
    for (int round = 0; round < 30; ++round) {
        FolderScanner scanner{CodePage()};
        QList<ListRow> rows;
        QObject::connect(&scanner, &FolderScanner::rowsFound,
                         [&](const QList<ListRow> &found) { rows += found; });
        QSignalSpy idle(&scanner, &FolderScanner::idle);
        scanner.addEntries(entries);
        ASSERT_TRUE(idle.wait(10000));
        ASSERT_EQ(rows.size(), entries.size());
        EXPECT_EQ(rows.last().path, entries.last().path);
        EXPECT_EQ(rows.last().title, QStringLiteral("3999"));
    }
}

TEST(FolderWalk, ManyFilesArriveInWalkOrderWhateverThreadReadThem) {
    QTemporaryDir dir;
    QStringList expected;
    for (int i = 0; i < 500; ++i) {
        // Padded to four digits so that name order equals number order: 0002 comes before 0010,
        // where 2 would come after 10.
        const QString path = dir.filePath(QStringLiteral("%1.mp3").arg(i, 4, 10, QLatin1Char('0')));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One file in seven has a tag and the rest are empty, so the rows differ in how they are
        // made. 497 is 7 times 71 and shows its tag's title; 498 is not a multiple and shows its
        // name.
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
    // No event loop has run since the scan began, so cancel itself must emit idle before it
    // returns.
    EXPECT_EQ(idle.count(), 1);
    EXPECT_FALSE(scanner.busy());
    // Runs the event loop for a while, so that rows still on their way from the cancelled scan
    // would be delivered and counted.
    QTest::qWait(200);
    EXPECT_EQ(found.count(), 0);
    // The scanner works on after a cancel.
    scanner.scanFolder(tree.path("Music"));
    ASSERT_TRUE(idle.wait(10000));
    // The spy has counted from the start, so this one batch comes wholly from the second scan.
    ASSERT_EQ(found.count(), 1);
}

} // namespace
} // namespace vireon
