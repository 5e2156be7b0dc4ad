// SPDX-License-Identifier: GPL-3.0-or-later
// Other players' lists: M3U8 out, M3U, M3U8 and PLS in.
#include "list/ListExchange.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace vireon {
namespace {

// Writes rows as M3U8 and reads M3U, M3U8 and PLS lists back, checking the paths, texts and number
// of skipped entries. DecodePlaylist takes a local entry only if it names an existing file, so the
// fixture creates real ones in a temporary folder. That folder is also the base for relative
// entries, and file() gives the absolute path each of them should become.
class Exchange : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees another's files. The checks
    // here are EXPECT because ASSERT returns from the function, which a constructor does not
    // allow.
    Exchange() {
        for (const char *name : {"a.mp3", "歌 曲.wma", "sub/c.mp3", "line\nbreak.mp3"}) {
            // Has to come before sub/c.mp3 is opened, since QFile creates no folders. Repeating it
            // for the other names does no harm.
            QDir(dir.path()).mkpath(QStringLiteral("sub"));
            QFile f(file(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // A name in the code page: 歌 is B8E8 in GBK.
        const int fd = ::open(QFile::encodeName(dir.path()) + "/\xB8\xE8.mp3", O_WRONLY | O_CREAT, 0644);
        EXPECT_GE(fd, 0);
        ::close(fd);
    }
    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString folder() const { return dir.path() + u'/'; }
    QTemporaryDir dir;
};

TEST_F(Exchange, M3u8KeepsPathsTitlesAndArtistsThroughARoundTrip) {
    const QList<ListRow> rows = {
        {"夜来香", "李香兰", "03:05", file("a.mp3")},
        {"没有歌手", "", "00:00", file("歌 曲.wma")},
        {"live", "", "00:00", "http://radio.example/stream?a=1&b=2"},
    };
    const QByteArray bytes = EncodeM3u8(rows);
    // 03:05 is 3 * 60 + 5 = 185 seconds. The artist stands before the title with " - " between
    // them; the next check shows that without an artist the separator goes too, and that 00:00 is
    // written as -1.
    EXPECT_TRUE(bytes.startsWith("#EXTM3U\n#EXTINF:185,李香兰 - 夜来香\n"));
    EXPECT_TRUE(bytes.contains("#EXTINF:-1,没有歌手\n"));
    const ImportedList back = DecodePlaylist(bytes, folder(), CodePage());
    EXPECT_EQ(back.skipped, 0);
    ASSERT_EQ(back.entries.size(), 3);
    // Times are left out of this loop because 00:00 does not come back as it was: it returns as an
    // empty text.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.entries[i].path, rows[i].path);
        EXPECT_EQ(back.entries[i].title, rows[i].title);
        EXPECT_EQ(back.entries[i].artist, rows[i].artist);
    }
    // A known length comes back; -1 (not known) leaves the time to the file.
    EXPECT_EQ(back.entries[0].time, QStringLiteral("03:05"));
    EXPECT_EQ(back.entries[1].time, QString());
    // A line break in a text cannot split an entry.
    EXPECT_EQ(EncodeM3u8({{"a\nb", "", "", "/x\r\n.mp3"}}),
              QByteArray("#EXTM3U\n#EXTINF:-1,a b\n/x  .mp3\n"));
}

TEST_F(Exchange, ListsOfEachKindAndWhatIsSkipped) {
    const CodePage gb;
    const struct {
        const char *what;
        QByteArray bytes;
        // Absolute paths in the order the entries should have, duplicates included.
        QStringList paths;
        // Counts entries that were given up, such as a missing file, a folder or a file on another
        // host. Comment lines and blank lines do not count.
        int skipped;
    } cases[] = {
        {"plain m3u, relative, CRLF, GB18030",
         gb.encode(u"a.mp3\r\nsub/c.mp3\r\n# comment\r\n\r\n歌 曲.wma\r\n"),
         {file("a.mp3"), file("sub/c.mp3"), file("歌 曲.wma")},
         0},
        {"file addresses and a UTF-8 mark",
         "\xEF\xBB\xBF" + QUrl::fromLocalFile(file("歌 曲.wma")).toEncoded() + "\nfile://otherhost/x.mp3\n",
         {file("歌 曲.wma")},
         1},
        {"missing files, folders and foreign paths",
         "missing.mp3\nsub\nC:\\Music\\x.mp3\n" + file("a.mp3").toUtf8() + "\n",
         {file("a.mp3")},
         3},
        {"CR line ends, as old Mac programs write them",
         "a.mp3\rsub/c.mp3\r\r#EXTINF:1,x\r歌 曲.wma",
         {file("a.mp3"), file("sub/c.mp3"), file("歌 曲.wma")},
         0},
        {"UTF-16 LE after its mark, CRLF",
         "\xFF\xFE" + QStringEncoder(QStringConverter::Utf16LE).encode(u"a.mp3\r\n歌 曲.wma\r\n"),
         {file("a.mp3"), file("歌 曲.wma")},
         0},
        {"UTF-16 BE after its mark, LF",
         "\xFE\xFF" + QStringEncoder(QStringConverter::Utf16BE).encode(u"[playlist]\nFile1=歌 曲.wma\n"),
         {file("歌 曲.wma")},
         0},
        {"paths are made clean",
         "./a.mp3\nsub/../sub/./c.mp3\n" + folder().toUtf8() + "sub/../a.mp3\n",
         {file("a.mp3"), file("sub/c.mp3"), file("a.mp3")},
         0},
        {"a GBK name, in a list of that code page", "\xB8\xE8.mp3\n", {file("歌.mp3")}, 0},
        // A row is one line of the saved list: a name with a line break cannot be one.
        {"a file address whose name holds a line break",
         QUrl::fromLocalFile(file("line\nbreak.mp3")).toEncoded() + "\n",
         {},
         1},
        {"pls in the order of its numbers",
         "[playlist]\nFile2=http://radio.example/live\nTitle2=Radio\nFile1=a.mp3\nNumberOfEntries=2\n"
         "Length1=-1\nFile3=nothing.mp3\nVersion=2\n",
         {file("a.mp3"), "http://radio.example/live"},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Without a mark the bytes decide: the CR case is read as UTF-8 and the first case as
        // GB18030, though both are given the same code page.
        const ImportedList list = DecodePlaylist(c.bytes, folder(), gb);
        QStringList paths;
        for (const ListRow &e : list.entries)
            paths << e.path;
        EXPECT_EQ(paths, c.paths);
        EXPECT_EQ(list.skipped, c.skipped);
    }
    // The table compares only paths and counts, so the title of a PLS entry is checked here.
    // Title1 belongs to File1 by its number.
    const ImportedList pls = DecodePlaylist("[playlist]\nFile1=http://r/x\nTitle1=Radio\n", folder(), gb);
    ASSERT_EQ(pls.entries.size(), 1);
    EXPECT_EQ(pls.entries[0].title, QStringLiteral("Radio"));
}

TEST_F(Exchange, AFullListTakesNoMoreEntries) {
    // The last argument is the room left in the list. Three good entries meet room for two, so the
    // third counts as skipped. The same file twice is still two entries.
    const ImportedList list = DecodePlaylist("a.mp3\na.mp3\na.mp3\n", folder(), CodePage(), 2);
    EXPECT_EQ(list.entries.size(), 2);
    EXPECT_EQ(list.skipped, 1);
}

} // namespace
} // namespace vireon
