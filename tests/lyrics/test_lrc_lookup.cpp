// SPDX-License-Identifier: GPL-3.0-or-later
// Where the lookup looks, on a fixture program home and music folder.
#include "lyrics/LrcLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {

// Follows a lyrics lookup from the song's names to a file on disk: names are made fit for a file
// name, candidates are listed in order of preference, and the first one that exists as a regular
// file is taken. The fixture makes a fresh temporary home and music folder for each test, and
// local() describes one track in that music folder. Tests change a copy of this query to get a
// network track or another title. LyricTarget must build the same names as the candidate list, or
// a saved download would not be found again.
struct LookupTest : ::testing::Test {
    QTemporaryDir root;
    QString home, music;

    void SetUp() override {
        home = root.filePath(u"home"_qs);
        // The music folder ends in a slash because file names are appended to it directly; home
        // has none and gets one with the subfolder.
        music = root.filePath(u"music"_qs) + u'/';
        QDir().mkpath(home + u"/Lrc"_qs);
        QDir().mkpath(music);
    }
    void touch(const QString &path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("[00:01.00]x");
    }
    // Title, file name, artist and media name all differ, so a candidate shows which field it was
    // built from.
    LyricsQuery local() const {
        return {home, music, u"Song"_qs, music + u"track01.mp3"_qs, u"Singer"_qs, u"Media Name"_qs};
    }
};

} // namespace

TEST(LrcLookupNames, UnsafeCharactersAreReplaced) {
    struct Case {
        const char *name;
        const char *safe;
    };
    // A dot is replaced just at the start of a name, where it would hide the file: ".." becomes
    // "_." and the dot in "*.lrc" stays.
    const Case cases[] = {
        {"Song", "Song"},          {"AC\\DC", "AC_DC"}, {"a/b", "a_b"},
        {"Why?", "Why_"},          {"*.lrc", "_.lrc"},  {"a:b\"c<d>e|f", "a_b_c_d_e_f"},
        {".hidden", "_hidden"},    {"..", "_."},        {"月亮代表我的心", "月亮代表我的心"},
        {"tab\there", "tab_here"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SafeFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.safe)) << c.name;
}

TEST_F(LookupTest, CandidatesInOrder) {
    const QString lrc = home + u"/Lrc/"_qs;
    EXPECT_EQ(LyricCandidates(local()),
              (QStringList{music + u"Song.lrc"_qs, music + u"track01.lrc"_qs, music + u"Singer - Song.lrc"_qs,
                           lrc + u"Song.lrc"_qs, lrc + u"Media Name.lrc"_qs}));
    // With no folder and a web address as its path, the track loses the three candidates beside it
    // and keeps the two in the Lrc folder.
    LyricsQuery network = local();
    network.folder.clear();
    network.trackPath = u"http://radio.example.com/live.mp3"_qs;
    EXPECT_EQ(LyricCandidates(network), (QStringList{lrc + u"Song.lrc"_qs, lrc + u"Media Name.lrc"_qs}))
        << "a network track: the Lrc folder only";
    LyricsQuery unsafe = local();
    // Blanks at the ends are trimmed before the unsafe characters are replaced, so the name does
    // not begin with a space.
    unsafe.songName = u" AC/DC? "_qs;
    unsafe.artist.clear();
    EXPECT_EQ(LyricCandidates(unsafe).first(), music + u"AC_DC_.lrc"_qs);
    EXPECT_EQ(LyricTarget(home, unsafe.songName), lrc + u"AC_DC_.lrc"_qs) << "the download target alike";
}

TEST_F(LookupTest, FirstExistingCandidateWins) {
    struct Case {
        const char *name;
        QStringList files; // made before the lookup
        QString found;
    };
    const QString lrc = home + u"/Lrc/"_qs;
    // Where several files exist, the earlier candidate must win. The letter-case row expects the
    // name as it is on disk, not as the candidate spelled it.
    const Case cases[] = {
        {"nothing anywhere", {}, QString()},
        {"the title beside the track over the Lrc folder",
         {music + u"Song.lrc"_qs, lrc + u"Song.lrc"_qs},
         music + u"Song.lrc"_qs},
        {"the track's own file name",
         {music + u"track01.lrc"_qs, lrc + u"Song.lrc"_qs},
         music + u"track01.lrc"_qs},
        {"artist - title", {music + u"Singer - Song.lrc"_qs}, music + u"Singer - Song.lrc"_qs},
        {"the Lrc folder by title", {lrc + u"Song.lrc"_qs, lrc + u"Media Name.lrc"_qs}, lrc + u"Song.lrc"_qs},
        {"the Lrc folder by media name", {lrc + u"Media Name.lrc"_qs}, lrc + u"Media Name.lrc"_qs},
        {"letter case differs", {music + u"SONG.LRC"_qs}, music + u"SONG.LRC"_qs},
        {"a hidden file does not count", {music + u".Song.lrc"_qs}, QString()},
    };
    for (const Case &c : cases) {
        // Both folders are emptied, or a file from an earlier case could answer a later one; they
        // are made again because touch() does not create folders.
        QDir(music).removeRecursively();
        QDir(lrc).removeRecursively();
        QDir().mkpath(music);
        QDir().mkpath(lrc);
        for (const QString &f : c.files)
            touch(f);
        EXPECT_EQ(FindLyricsFile(local()), c.found) << c.name;
    }
}

TEST_F(LookupTest, AFolderOrPipeNamedLikeLyricsIsNoFile) {
    QDir().mkpath(music + u"Song.lrc"_qs);
    // Opening a pipe for reading normally waits for a writer, and none comes here, so the file
    // type has to be known before a blocking open.
    ASSERT_EQ(mkfifo(QFile::encodeName(music + u"track01.lrc"_qs).constData(), 0600), 0);
    EXPECT_EQ(FindLyricsFile(local()), QString());
    QByteArray bytes;
    EXPECT_FALSE(ReadCappedFile(music + u"track01.lrc"_qs, 100, bytes)) << "a pipe never hangs the reader";
    touch(music + u"big.lrc"_qs);
    // The file is 11 bytes long: a cap of 4 refuses it outright instead of returning the first
    // part, and a cap of 100 returns it whole.
    EXPECT_FALSE(ReadCappedFile(music + u"big.lrc"_qs, 4, bytes)) << "over the cap";
    EXPECT_TRUE(ReadCappedFile(music + u"big.lrc"_qs, 100, bytes));
    EXPECT_EQ(bytes, "[00:01.00]x");
}

// A long title still names a file that can be written, and the lookup looks
// for the same cut name.
TEST_F(LookupTest, LongTitlesAreCutToAFileNameTheFileSystemTakes) {
    struct Case {
        const char *name;
        QString title;
    };
    // The CJK character takes three bytes in UTF-8 and the one outside the BMP four, so a limit in
    // bytes can fall inside a character. The leading "ab" shifts that point by two bytes.
    const Case cases[] = {
        {"300 CJK characters", QString(300, QChar(0x6708))},
        {"300 letters", QString(300, u'a')},
        {"characters outside the BMP", QString::fromUcs4(U"\U0001F3B5").repeated(100)},
        {"mixed, cut inside a character's bytes", u"ab"_qs + QString(200, QChar(0x6708))},
    };
    for (const Case &c : cases) {
        const QString target = LyricTarget(home, c.title);
        const QString name = QFileInfo(target).fileName();
        EXPECT_TRUE(name.endsWith(u".lrc"_qs)) << c.name;
        // The name must leave room for the temporary suffix, yet not be cut much shorter than
        // needed: fewer than eight bytes below the limit may go unused.
        EXPECT_LE(QFile::encodeName(name).size(), kMaxFileNameBytes - kTemporarySuffixBytes) << c.name;
        EXPECT_GT(QFile::encodeName(name).size(), kMaxFileNameBytes - kTemporarySuffixBytes - 4 - 4)
            << c.name;
        EXPECT_TRUE(c.title.startsWith(name.chopped(4))) << c.name << " is a cut of the title";
        // QSaveFile writes to a temporary file with a longer name and renames it on commit, so a
        // name that just fits by itself could still fail here.
        QSaveFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name << ": " << file.errorString().toStdString();
        file.write("[00:01.00]x");
        ASSERT_TRUE(file.commit()) << c.name << ": " << file.errorString().toStdString();
        LyricsQuery q = local();
        q.folder.clear();
        q.songName = c.title;
        EXPECT_EQ(FindLyricsFile(q), target) << c.name;
        QFile::remove(target);
    }
}
