// SPDX-License-Identifier: GPL-3.0-or-later
// Media kinds of file names, and ReadMediaInfo's look-up, dispatch and
// copy-back rule on real files in a temporary folder.
#include "TagBytes.h"

#include "mediainfo/MediaInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace tagbytes;
using namespace Qt::StringLiterals;
using namespace vireon;

// The part behind the last dot of the last path component decides, compared whole and without
// regard to case: a.midifile is not MIDI, and the dot in /music.d/song does not count. Kinds are
// bits that can be combined, so a .wmv is both ASF and video.
TEST(MediaKind, ByLastExtensionInLowerCase) {
    const std::pair<const char *, int32_t> cases[] = {
        {"SONG.MP3", MediaMp3},
        {"a.b.wma", MediaAsf},
        {"clip.wmv", MediaAsf | MediaVideo},
        {"clip.mpa", MediaVideo},
        {"x.MPEG", MediaVideo},
        {"/music/a.vob", MediaVideo},
        {"a.aiff", MediaWave},
        {"a.au", MediaWave},
        {"a.wm", MediaAsf},
        {"a.wmd", MediaAsf},
        {"tune.midi", MediaMidi},
        {"tune.rmi", MediaMidi},
        {"a.ogg", 0},
        {"a.mp3.txt", 0},
        {"a.midifile", 0},
        {"noextension", 0},
        {"", 0},
        {"/music.d/song", 0},
        {".mp3", MediaMp3},
        {"trailing.", 0},
    };
    for (const auto &[name, kind] : cases)
        EXPECT_EQ(IsMediaFile(QString::fromUtf8(name)), kind) << name;
    EXPECT_EQ(IsMediaFile(u"a.mp3\0"_s), 0);    // a NUL is a character like any other
    EXPECT_EQ(IsMediaFile(u"a.\uFF4Dp3"_s), 0); // a full-width letter stays one
}

TEST(ReadMediaInfo, LooksUpDispatchesAndCopiesBackOnlyOnSuccess) {
    const QByteArray mp3 = Tag(Frame("TIT2", Text(0, u"歌"_s))) + Audio();
    const QByteArray asf = AsfFile({ContentDescription(u"T"_s, u"A"_s), CodecList({{1, u"video"_s}})});
    struct Case {
        const char *name;
        QString fileName;
        QByteArray bytes;
        bool result;
        TrackInfo expected; // Path aside
    };
    const TrackInfo given{.Title = u"Given"_s};
    const Case cases[] = {
        {"mp3",
         u"song.mp3"_s,
         mp3,
         true,
         {.Kind = MediaMp3, .Title = u"歌"_s, .BitRate = u"128Kbps"_s, .SampleRate = u"44.1KHz"_s}},
        {"hidden file",
         u".hidden.MP3"_s,
         mp3,
         true,
         {.Kind = MediaMp3, .Title = u"歌"_s, .BitRate = u"128Kbps"_s, .SampleRate = u"44.1KHz"_s}},
        {"failed read: only Kind", u"bad.mp3"_s, Zeros(9000), false, {.Kind = MediaMp3, .Title = u"Given"_s}},
        {"wmv: the ASF reader",
         u"clip.wmv"_s,
         asf,
         true,
         {.Kind = MediaAsf | MediaVideo, .Title = u"T"_s, .Artist = u"A"_s}},
        {"wma holding video",
         u"clip.wma"_s,
         asf,
         true,
         {.Kind = MediaAsf | MediaVideo, .Title = u"T"_s, .Artist = u"A"_s}},
        // Renamed files: the kind stays the name's, the MP3 reader reads it.
        {"wma that holds MP3",
         u"renamed.wma"_s,
         mp3,
         true,
         {.Kind = MediaAsf, .Title = u"歌"_s, .BitRate = u"128Kbps"_s, .SampleRate = u"44.1KHz"_s}},
        // A frame header found somewhere in the bytes is chance, not MP3.
        {"wma that is neither",
         u"bad.wma"_s,
         Zeros(100) + Audio(),
         false,
         {.Kind = MediaAsf, .Title = u"Given"_s}},
        {"mpa: no reader", u"clip.mpa"_s, mp3, false, {.Kind = MediaVideo, .Title = u"Given"_s}},
        {"mid: no reader", u"tune.mid"_s, {}, false, {.Kind = MediaMidi, .Title = u"Given"_s}},
        {"no extension", u"README"_s, mp3, false, {.Kind = 0, .Title = u"Given"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TempFile file(c.fileName, c.bytes);
        TrackInfo info = given;
        info.Kind = 99;
        info.Path = file.path();
        EXPECT_EQ(ReadMediaInfo(info), c.result);
        TrackInfo expected = c.expected;
        expected.Path = file.path();
        EXPECT_EQ(info, expected);
    }
}

TEST(ReadMediaInfo, ReadOnlyFileIsRead) {
    const TempFile file(u"ro.mp3"_s, Audio());
    // With write permission gone, opening the file for reading and writing would be refused,
    // except to root.
    ASSERT_TRUE(QFile::setPermissions(file.path(), QFileDevice::ReadOwner));
    TrackInfo info{.Path = file.path()};
    EXPECT_TRUE(ReadMediaInfo(info));
    EXPECT_EQ(info.BitRate, u"128Kbps"_s);
}

TEST(ReadMediaInfo, MissingFileOrFolderChangesNothing) {
    // The empty file is there for its temporary folder, in which a folder with an .mp3 name is
    // made. For that folder, and for a missing file inside it, even Kind keeps its given value,
    // unlike a file that is found but cannot be read.
    const TempFile file(u"x"_s, {});
    const QString folder = QFileInfo(file.path()).dir().filePath(u"x.mp3"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString &path : {folder, folder + u"/missing.mp3"_s}) {
        TrackInfo info{.Path = path, .Kind = 7, .Title = u"Given"_s};
        const TrackInfo before = info;
        EXPECT_FALSE(ReadMediaInfo(info)) << path.toStdString();
        EXPECT_EQ(info, before);
    }
}

TEST(ReadMediaInfo, CodePageDecodesTextsWithoutEncoding) {
    // Encoding byte 0 names no Unicode form, so the text is decoded with the code page the caller
    // passes. The _ba suffix keeps the NUL as one byte, where a plain literal turned into a
    // QByteArray would end before it.
    const TempFile file(u"big5.mp3"_s,
                        Tag(Frame("TIT2", "\0"_ba + CodePage("Big5").encode(u"月亮"_s))) + Audio());
    TrackInfo info{.Path = file.path()};
    ASSERT_TRUE(ReadMediaInfo(info, CodePage("Big5")));
    EXPECT_EQ(info.Title, u"月亮"_s);
}

TEST(ReadMediaInfo, NamedPipeIsNoFile) {
    const TempFile file(u"x"_s, {});
    const QByteArray pipe = QFile::encodeName(QFileInfo(file.path()).dir().filePath(u"pipe.mp3"_s));
    // A blocking open of a pipe for reading waits until somebody opens it for writing. Nobody does
    // so here, and the test would hang.
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    TrackInfo info{.Path = QFile::decodeName(pipe)};
    EXPECT_FALSE(ReadMediaInfo(info)); // and does not wait for a writer
    EXPECT_EQ(info.Kind, 0);
}

// What the one open found, as vireon-cli reports it: told from the open, the
// size probe and the first read of the open file, never from a second look-up
// of the path.
TEST(ReadMediaInfo, StatusTellsWhatTheOpenFound) {
    const TempFile song(u"song.mp3"_s, Audio());
    const QDir dir = QFileInfo(song.path()).dir();
    ASSERT_TRUE(dir.mkdir(u"folder.mp3"_s));
    ASSERT_TRUE(dir.mkdir(u"folder.wma"_s));
    ASSERT_TRUE(dir.mkdir(u"folder"_s));
    // An empty file tells the open and the read apart: the open succeeds and Kind is set, yet
    // there is no audio to find, so the result is false.
    const TempFile empty(u"empty.mp3"_s, {});
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(u"pipe.mp3"_s)).constData(), 0600), 0);
    struct Case {
        QString path;
        bool result;
        FileAccess access;
        // The Kind expected afterwards; 7 is the value given before the call and marks the rows in
        // which it stays as it was.
        int32_t kind;
    };
    const Case cases[] = {
        {song.path(), true, FileAccess::Opened, MediaMp3},
        {dir.filePath(u"missing.mp3"_s), false, FileAccess::Missing, 7},
        {song.path() + u"/inside.mp3"_s, false, FileAccess::Missing, 7}, // through a file
        {QString(), false, FileAccess::Missing, 7},
        {dir.filePath(u"folder.mp3"_s), false, FileAccess::NotAFile, 7},
        {dir.filePath(u"folder.wma"_s), false, FileAccess::NotAFile, 7},
        {dir.filePath(u"folder"_s), false, FileAccess::NotAFile, 7}, // no reader looks at it
        {empty.path(), false, FileAccess::Opened, MediaMp3},
        {dir.filePath(u"pipe.mp3"_s), false, FileAccess::NotAFile, 7},
        {u"/dev/null"_s, false, FileAccess::NotAFile, 7},
        {u"/dev/zero"_s, false, FileAccess::NotAFile, 7},
        // A NUL would end the name early and open the song.
        {song.path() + QChar(0) + u"/x.mp3"_s, false, FileAccess::Missing, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TrackInfo info{.Path = c.path, .Kind = 7};
        // The starting state is one that no row expects, so a call that left the status unfilled
        // would be noticed.
        FileStatus status{FileAccess::Unreadable, -1};
        EXPECT_EQ(ReadMediaInfo(info, CodePage(), &status), c.result);
        EXPECT_EQ(status.access, c.access);
        // There is a text exactly when the path gave no open file. The empty MP3 fails as well,
        // but in the reader, and so has none.
        EXPECT_EQ(status.text().isEmpty(), c.access == FileAccess::Opened) << status.text().toStdString();
        EXPECT_EQ(info.Kind, c.kind);
    }
}

TEST(ReadMediaInfo, FileWithoutReadPermissionKeepsItsKind) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const TempFile song(u"locked.mp3"_s, Audio());
    // The owner may write but not read, so the path exists while an open for reading is refused.
    // This is told apart from a missing file: the status carries the system's error number, and
    // Kind is set from the name.
    ASSERT_TRUE(QFile::setPermissions(song.path(), QFileDevice::WriteOwner));
    TrackInfo info{.Path = song.path(), .Title = u"Given"_s};
    FileStatus status;
    EXPECT_FALSE(ReadMediaInfo(info, CodePage(), &status));
    EXPECT_EQ(status.access, FileAccess::Unreadable);
    EXPECT_EQ(status.error, EACCES);
    EXPECT_EQ(info.Kind, MediaMp3);
    EXPECT_EQ(info.Title, u"Given"_s);
}

// A name as the file system spells it, which need not be UTF-8: written
// under a legacy code page, it cannot pass through a QString and back.
TEST(ReadMediaInfo, NameInTheFileSystemsBytesIsFound) {
    const TempFile any(u"x"_s, {});
    const QByteArray folder = QFile::encodeName(QFileInfo(any.path()).dir().path());
    const QByteArray name = folder + "/\xC4\xE3\xBA\xC3.mp3"; // GBK, not UTF-8
    {
        // The file is made under an ASCII name because QFile cannot be given the GBK one. Leaving
        // the block closes it, so its bytes are written out before the rename.
        QFile song(QFile::decodeName(folder + "/song.mp3"));
        ASSERT_TRUE(song.open(QIODevice::WriteOnly));
        song.write(Tag(Frame("TIT2", Text(3, u"Hi"_s))) + Audio());
    }
    ASSERT_EQ(::rename((folder + "/song.mp3").constData(), name.constData()), 0);
    // Path serves here as the text to show, with U+FFFD where the bytes are not UTF-8. Its .mp3
    // survives the decoding and gives the kind, while the file is opened by the bytes passed as
    // the second argument.
    TrackInfo info{.Path = QString::fromLocal8Bit(name)};
    FileStatus status;
    EXPECT_TRUE(ReadMediaInfo(info, name.constData(), CodePage(), &status));
    EXPECT_EQ(status.access, FileAccess::Opened);
    EXPECT_EQ(info.Kind, MediaMp3); // from the path as shown
    EXPECT_EQ(info.Title, u"Hi"_s);
    // The same name through a QString is lost: its bytes decode to U+FFFD.
    TrackInfo decoded{.Path = QString::fromLocal8Bit(name)};
    EXPECT_FALSE(ReadMediaInfo(decoded, CodePage(), &status));
    // The status still held Opened from the call before, so Missing was written by this one.
    EXPECT_EQ(status.access, FileAccess::Missing);
}
