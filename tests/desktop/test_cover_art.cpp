// SPDX-License-Identifier: GPL-3.0-or-later
// A track's cover: which picture is found, and how it is stored for desktops.
#include "desktop/CoverArt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CoverFixtures.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/wavpackfile.h>

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {

void Write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A copy of a fixture in a folder of its own, with the given files beside it.
QString TrackIn(const QTemporaryDir &dir, const QString &fixture, const QStringList &beside = {}) {
    const QString track = dir.filePath(fixture);
    QFile::copy(Media(fixture), track);
    for (const QString &name : beside)
        QFile::copy(Media(u"cover_back.jpg"_s), dir.filePath(name));
    return track;
}

TagLib::ByteVector VectorOf(const QByteArray &bytes) {
    return TagLib::ByteVector(bytes.constData(), static_cast<unsigned>(bytes.size()));
}

// ffmpeg stores a WMA's picture as a video stream: TagLib writes WM/Picture
// attributes, the back cover first.
QString WmaWithPictures(const QTemporaryDir &dir) {
    const QString path = dir.filePath(u"covered.wma"_s);
    QFile::copy(Media(u"ffmpeg.wma"_s), path);
    TagLib::ASF::File file(QFile::encodeName(path).constData());
    for (const auto &[type, name] : {std::pair{TagLib::ASF::Picture::BackCover, "cover_back.jpg"},
                                     std::pair{TagLib::ASF::Picture::FrontCover, "cover_front.jpg"}}) {
        const QByteArray bytes = Read(Media(QString::fromLatin1(name)));
        TagLib::ASF::Picture picture;
        picture.setType(type);
        picture.setMimeType("image/jpeg");
        picture.setPicture(VectorOf(bytes));
        file.tag()->addAttribute("WM/Picture", TagLib::ASF::Attribute(picture));
    }
    file.save();
    return path;
}

// An APE tag's cover item: a file name, a zero byte, the picture. The back
// cover comes first.
QString WavPackWithPictures(const QTemporaryDir &dir) {
    const QString path = dir.filePath(u"covered.wv"_s);
    QFile::copy(Media(u"uncovered.wv"_s), path);
    TagLib::WavPack::File file(QFile::encodeName(path).constData());
    TagLib::APE::Tag *tag = file.APETag(true);
    tag->setData("Cover Art (Back)", VectorOf(QByteArray("back.jpg", 9) + Read(Media(u"cover_back.jpg"_s))));
    tag->setData("Cover Art (Front)",
                 VectorOf(QByteArray("front.png", 10) + Read(Media(u"cover_front.png"_s))));
    file.save();
    return path;
}

} // namespace

// ffmpeg wrote each picture; the back cover stored before the front one in
// the MP3 must not win.
TEST(CoverArt, EmbeddedPictureOfEachFormat) {
    struct Case {
        QString track, picture; // picture empty: none
    } const cases[] = {
        {u"covered.mp3"_s, u"cover_front.jpg"_s},
        {u"covered.flac"_s, u"cover_front.png"_s},
        {u"covered.m4a"_s, u"cover_front.jpg"_s},
        {u"covered.ogg"_s, u"cover_front.png"_s},
        {u"covered.opus"_s, u"cover_front.png"_s},
        {u"covered.aiff"_s, u"cover_front.jpg"_s},
        {u"track1.mp3"_s, QString()},
        {u"corrupt.mp3"_s, QString()},
        {u"no-such-file.flac"_s, QString()},
    };
    for (const Case &c : cases) {
        const QByteArray expected = c.picture.isEmpty() ? QByteArray() : Read(Media(c.picture));
        ASSERT_TRUE(c.picture.isEmpty() || !expected.isEmpty()) << "fixture " << c.picture.toStdString();
        EXPECT_EQ(EmbeddedCover(Media(c.track)), expected) << c.track.toStdString();
    }
    QTemporaryDir dir;
    EXPECT_EQ(EmbeddedCover(WmaWithPictures(dir)), Read(Media(u"cover_front.jpg"_s))) << "WMA";
    EXPECT_EQ(EmbeddedCover(WavPackWithPictures(dir)), Read(Media(u"cover_front.png"_s))) << "WavPack";
}

TEST(CoverArt, PictureBesideTheFile) {
    struct Case {
        QStringList names;
        QString found;
    } const cases[] = {
        {{u"cover.jpg"_s}, u"cover.jpg"_s},
        {{u"Folder.PNG"_s}, u"Folder.PNG"_s},
        {{u"folder.jpg"_s, u"COVER.png"_s}, u"COVER.png"_s},  // cover before folder
        {{u"cover.png"_s, u"Cover.JPEG"_s}, u"Cover.JPEG"_s}, // JPEG before PNG
        {{u"cover.jpg"_s, u"Cover.jpg"_s}, u"Cover.jpg"_s},   // the first in name order
        {{u"back.jpg"_s, u"cover.gif"_s, u"cover.jpg.txt"_s, u"mycover.jpg"_s}, QString()},
        {{}, QString()},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString track = TrackIn(dir, u"track1.mp3"_s, c.names);
        const QString expected = c.found.isEmpty() ? QString() : dir.filePath(c.found);
        EXPECT_EQ(CoverFileBeside(track), expected) << c.names.join(u' ').toStdString();
    }
}

TEST(CoverArt, PictureKindsByTheirFirstBytes) {
    struct Case {
        QByteArray bytes;
        QString suffix;
    } const cases[] = {
        {Read(Media(u"cover_front.jpg"_s)), u"jpg"_s},
        {Read(Media(u"cover_front.png"_s)), u"png"_s},
        {"GIF89a\x01\x00\x01\x00", u"gif"_s},
        {QByteArray("RIFF\x10\x00\x00\x00WEBPVP8 ", 16), u"webp"_s},
        {"<html>not a picture</html>", QString()},
        {QByteArray("\xFF\xD8", 2), QString()}, // cut short
        {QByteArray(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PictureSuffix(c.bytes), c.suffix) << c.bytes.left(8).toHex().constData();
}

TEST(CoverArt, TheEmbeddedPictureWinsOverTheOneBeside) {
    QTemporaryDir dir, cache;
    const QString track = TrackIn(dir, u"covered.flac"_s, {u"cover.jpg"_s});
    const QString stored = CoverFileFor(track, cache.path());
    EXPECT_EQ(Read(stored), Read(Media(u"cover_front.png"_s)));
}

// Every track of an album shares one cover: it is stored once, under the
// hash of its bytes, and found again by each track.
TEST(CoverArt, OneCoverIsStoredOnceByTheHashOfItsBytes) {
    QTemporaryDir dir, cache;
    const QString first = TrackIn(dir, u"track1.mp3"_s, {u"Cover.jpg"_s});
    const QString second = dir.filePath(u"track2.mp3"_s);
    ASSERT_TRUE(QFile::copy(Media(u"track2.mp3"_s), second));
    const QString folder = cache.filePath(u"vireon/covers"_s); // made when first needed

    const QString stored = CoverFileFor(first, folder);
    const QByteArray picture = Read(Media(u"cover_back.jpg"_s));
    EXPECT_EQ(stored,
              QDir(folder).filePath(
                  QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex()) +
                  u".jpg"_s));
    EXPECT_EQ(Read(stored), picture);
    EXPECT_EQ(CoverFileFor(second, folder), stored);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(stored).fileName()})
        << "one file, and no temporary left behind";
}

TEST(CoverArt, NothingForWhatHasNoPicture) {
    QTemporaryDir dir, cache;
    // An address, a track without any picture, a "cover" that is text, and
    // a named pipe called cover.jpg, which must not hold the reader.
    EXPECT_TRUE(CoverFileFor(u"http://radio.example/stream.mp3"_s, cache.path()).isEmpty());
    EXPECT_TRUE(CoverFileFor(TrackIn(dir, u"track1.mp3"_s), cache.path()).isEmpty());
    QTemporaryDir text;
    Write(text.filePath(u"folder.jpg"_s), "404 Not Found");
    EXPECT_TRUE(CoverFileFor(TrackIn(text, u"track1.mp3"_s), cache.path()).isEmpty());
    QTemporaryDir pipe;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe.filePath(u"cover.jpg"_s)).constData(), 0600), 0);
    EXPECT_TRUE(CoverFileFor(TrackIn(pipe, u"track1.mp3"_s), cache.path()).isEmpty());
    EXPECT_TRUE(QDir(cache.path()).isEmpty());
}

namespace {

// A stored cover's name for a number, as StoreCover names them.
QString CoverName(int n, const char *suffix = "jpg") {
    return QString::number(n).rightJustified(64, u'0') + u'.' + QString::fromLatin1(suffix);
}

// The file at path as last modified ageSeconds ago.
void Age(const QString &path, int ageSeconds) {
    const timespec when[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), when, 0), 0);
}

void WriteAged(const QString &path, qint64 size, int ageSeconds) {
    Write(path, QByteArray(size, 'x'));
    Age(path, ageSeconds);
}

} // namespace

// The store keeps the covers used most lately within its bounds; what is
// not a stored cover is never touched.
TEST(CoverArt, TheStoreKeepsTheCoversUsedLatestWithinItsBounds) {
    const struct {
        const char *name;
        int maxFiles;
        qint64 maxBytes;
        QList<qint64> sizes; // newest first
        int kept;            // the newest this many stay
    } cases[] = {
        {"within both bounds", 5, 1000, {100, 100, 100}, 3},
        {"too many files", 2, 1000, {100, 100, 100, 100}, 2},
        {"too many bytes", 5, 250, {100, 100, 100}, 2},
        {"a large one fills the bytes, the older small ones go too", 5, 250, {100, 200, 10, 10}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir store;
        for (int i = 0; i < c.sizes.size(); ++i)
            WriteAged(store.filePath(CoverName(i)), c.sizes[i], 60 * (i + 1));
        // Old, yet none of ours: another program's file, a name not of a hash, a folder.
        WriteAged(store.filePath(u"notes.txt"_s), 5000, 99999);
        WriteAged(store.filePath(u"abc.jpg"_s), 5000, 99999);
        ASSERT_TRUE(QDir(store.path()).mkdir(CoverName(99)));
        EXPECT_EQ(PruneCoverStore(store.path(), c.maxFiles, c.maxBytes), c.sizes.size() - c.kept);
        QStringList expected{u"abc.jpg"_s, u"notes.txt"_s, CoverName(99)};
        for (int i = 0; i < c.kept; ++i)
            expected << CoverName(i);
        expected.sort();
        EXPECT_EQ(QDir(store.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                  expected);
    }
}

TEST(CoverArt, ACoverUsedAgainIsKeptOverNewerOnes) {
    QTemporaryDir store;
    const QByteArray jpeg = Read(Media(u"cover_back.jpg"_s)), png = Read(Media(u"cover_front.png"_s));
    const QString again = StoreCover(jpeg, store.path());
    ASSERT_FALSE(again.isEmpty());
    Age(again, 3600); // stored an hour ago
    WriteAged(store.filePath(CoverName(1)), 100, 60);
    const QString newest = StoreCover(png, store.path());
    EXPECT_EQ(StoreCover(jpeg, store.path()), again);
    EXPECT_EQ(PruneCoverStore(store.path(), 2, kKeptCoverBytes), 1);
    EXPECT_TRUE(QFile::exists(again)) << "its use renewed it";
    EXPECT_TRUE(QFile::exists(newest));
    EXPECT_FALSE(QFile::exists(store.filePath(CoverName(1))));
}
