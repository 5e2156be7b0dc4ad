// SPDX-License-Identifier: GPL-3.0-or-later
// The covers the MP3, ASF and FLAC readers find: which of a file's pictures is its
// cover, what is passed over, and that a read without a cover wanted reads
// no picture.
#include "TagBytes.h"

#include "mediainfo/AsfInfo.h"
#include "mediainfo/ByteReader.h"
#include "mediainfo/FlacInfo.h"
#include "mediainfo/MediaInfo.h"
#include "mediainfo/Mp3Info.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

using namespace tagbytes;
using namespace Qt::StringLiterals;
using namespace vireon;

namespace {

// FF bytes where unsynchronisation inserts its zeros.
const QByteArray kFront("\xFF\xD8\xFF\xE0"
                        "front\xFF\x00\xFF",
                        12);
// The two pictures differ, so a case can tell which one was taken. The length is given outright, 4
// + 4 bytes, in the manner of kFront, which holds a zero byte that would cut a plain C string
// short.
const QByteArray kBack("\xFF\xD8\xFF\xE1"
                       "back",
                       8);

// A whole file in bytes and the cover a reader should find in it. The name goes into the trace, so
// a failed check tells which row it belongs to.
struct CoverCase {
    const char *name;
    QByteArray bytes;
    QByteArray data; // empty: no cover
    // JPEG unless a row says otherwise. It plays no part in a row without data: CheckCovers then
    // expects an empty type.
    QString mimeType = u"image/jpeg"_s;
};

using CoverReader = std::function<bool(QIODevice &, TrackInfo &, CoverPicture *)>;

// Each case read with a cover wanted and without: the cover as expected, and
// everything else the same either way.
void CheckCovers(const std::vector<CoverCase> &cases, const CoverReader &read) {
    for (const CoverCase &c : cases) {
        SCOPED_TRACE(c.name);
        // QBuffer wants a pointer to bytes it may write, and the case is const, hence the copy.
        // The two buffers share it but each keeps its own position, so the second read starts at
        // the front again.
        QByteArray bytes = c.bytes;
        QBuffer plain(&bytes), covered(&bytes);
        ASSERT_TRUE(plain.open(QIODevice::ReadOnly) && covered.open(QIODevice::ReadOnly));
        TrackInfo without, with;
        EXPECT_TRUE(read(plain, without, nullptr)) << "the fixture is no file of the format";
        CoverPicture cover;
        // True here as well for a file without a cover: finding none is no failure to read, and
        // the empty cover tells the two apart.
        EXPECT_TRUE(read(covered, with, &cover));
        // Asking for the cover must not change the tags, the length or the rates that are read.
        EXPECT_EQ(with, without);
        EXPECT_EQ(cover.data, c.data);
        EXPECT_EQ(cover.mimeType, c.data.isEmpty() ? QString() : c.mimeType);
    }
}

// Brings the MP3 reader to the CoverReader signature, with the default code page.
bool ReadMp3(QIODevice &device, TrackInfo &info, CoverPicture *cover) {
    return ReadMp3Info(device, info, CodePage(), cover);
}
bool ReadAsf(QIODevice &device, TrackInfo &info, CoverPicture *cover) {
    return ReadAsfInfo(device, info, cover);
}
// The FLAC reader takes a ByteReader instead of the device, so each call wraps the device in a
// fresh one.
bool ReadFlac(QIODevice &device, TrackInfo &info, CoverPicture *cover) {
    ByteReader reader(device);
    return ReadFlacInfo(reader, info, CodePage(), cover);
}
void CheckMp3(const std::vector<CoverCase> &cases) { CheckCovers(cases, ReadMp3); }
void CheckAsf(const std::vector<CoverCase> &cases) { CheckCovers(cases, ReadAsf); }
void CheckFlac(const std::vector<CoverCase> &cases) { CheckCovers(cases, ReadFlac); }

// Block type 6 is PICTURE. Pass last for the block that ends the metadata: a reader takes what
// follows that one for audio, and a file without it has no marked end to its blocks.
QByteArray FlacPictureBlock(quint32 type, const QByteArray &data, bool last = false) {
    return FlacMetadataBlock(6, FlacPicture(type, "image/jpeg", data), last);
}
// The same picture structure as in a PICTURE block, without the block's header, as base64 text in
// a Vorbis comment.
QByteArray InComment(quint32 type, const QByteArray &data) {
    return "METADATA_BLOCK_PICTURE=" + FlacPicture(type, "image/jpeg", data).toBase64();
}
// STREAMINFO has to come first; 44100 frames at 44100 Hz make one second. It is not marked as the
// last block, so the blocks given must end with one that is.
QByteArray Flac(const QByteArray &blocks) { return FlacFile(FlacStreamInfo(44100, 44100) + blocks); }

// Not for version 2: an ID3v2.2 frame is called PIC and holds a three-letter format in place of
// the MIME type, so those cases build theirs from Frame and Picture directly.
QByteArray Apic(int type, const QByteArray &data, int version = 3) {
    return Frame("APIC", Picture(0, "image/jpeg", type, u"Cover"_s, data), version);
}
// The version must be the one the frames were built with, since frame headers differ between
// versions. The flags are the tag header's; 0x80 marks the whole tag as unsynchronised.
QByteArray Mp3(const QByteArray &frames, int version = 3, uchar flags = 0) {
    return Tag(frames, version, flags) + Audio();
}

} // namespace

TEST(Covers, Id3v2PicturesInEveryVersion) {
    // Shared by the UTF-16 cases. The end of the description has to be sought two bytes at a time:
    // a plain search for two zeros would stop inside it and start the picture too early.
    const QByteArray inUtf16 = Picture(1, "image/png", 3, u"A\u4100"_s, kFront);
    // The 2.4 frame has its size and flags in the form of that version. In the unsynchronised 2.4
    // case below, flags 0x03 stand for unsynchronisation and a data length, which is the size
    // before the zeros went in.
    const QByteArray v24 = Apic(3, kFront, 4);
    CheckMp3({
        {"2.2 PIC, JPG", Mp3(Frame("PIC", Picture(0, "JPG", 3, u"Cover"_s, kFront, 2), 2), 2), kFront},
        {"2.2 PIC, PNG", Mp3(Frame("PIC", Picture(0, "PNG", 4, u"Back"_s, kBack, 2), 2), 2), kBack,
         u"image/png"_s},
        // "A\u4100" holds 41 00 00 41: two zero bytes, but across two characters.
        {"2.3 APIC, UTF-16 description", Mp3(Frame("APIC", inUtf16)), kFront, u"image/png"_s},
        {"2.3 APIC, UTF-8 description", Mp3(Frame("APIC", Picture(3, "image/jpeg", 3, u"封面"_s, kFront))),
         kFront},
        {"2.4 APIC", Mp3(v24, 4), kFront},
        {"2.4 APIC unsynchronised, with its data length",
         Mp3(Frame("APIC", Syncsafe(quint32(inUtf16.size())) + Unsynchronise(inUtf16), 4, 0x03), 4), kFront,
         u"image/png"_s},
        {"2.3 tag unsynchronised whole", Mp3(Unsynchronise(Frame("APIC", inUtf16)), 3, 0x80), kFront,
         u"image/png"_s},
        {"after text frames", Mp3(Frame("TIT2", Text(0, u"Song"_s)) + Apic(3, kFront)), kFront},
        {"no picture", Mp3(Frame("TIT2", Text(0, u"Song"_s))), {}},
    });
}

TEST(Covers, Id3v2FrontCoverElseTheFirstPicture) {
    // Type 3 is the front cover and type 4 the back one. The type alone decides, not the order or
    // the bytes: in the fourth case kFront sits in a picture of type 0 and loses to the earlier
    // back cover. A missing MIME type leaves the cover's type empty but does not cost the picture.
    CheckMp3({
        {"back cover, then the front one", Mp3(Apic(4, kBack) + Apic(3, kFront)), kFront},
        {"front cover, then a back one", Mp3(Apic(3, kFront) + Apic(4, kBack)), kFront},
        {"only a back cover", Mp3(Apic(4, kBack)), kBack},
        {"two that are not the front: the first", Mp3(Apic(4, kBack) + Apic(0, kFront)), kBack},
        {"no MIME type", Mp3(Frame("APIC", Picture(0, "", 3, {}, kFront))), kFront, QString()},
    });
}

TEST(Covers, Id3v2PicturesPassedOver) {
    // Exactly the limit, which is still allowed; the case with one more byte is passed over.
    // Together they pin the comparison on both sides.
    const QByteArray largest(kMaxCoverBytes, 'x');
    // A MIME type of "-->" says that the data is a URL and no image, so it must not be handed on
    // as a cover.
    const QByteArray link = Picture(0, "-->", 3, {}, "http://example.com/cover.jpg");
    // Cut by four bytes in the last case, while its frame header still claims the full size.
    const QByteArray front = Apic(3, kFront);
    // In most rows an unusable front cover stands before a good back cover. Getting kBack shows
    // two things: the bad picture does not win by its type, and it does not end the walk over the
    // frames. The frames cut in a text field have a correct frame size, so the next frame can
    // still be found.
    CheckMp3({
        {"empty", Mp3(Apic(3, {}) + Apic(4, kBack)), kBack},
        {"over the size a cover may have", Mp3(Apic(3, largest + 'x') + Apic(4, kBack)), kBack},
        {"as large as a cover may be: taken", Mp3(Apic(3, largest) + Apic(4, kBack)), largest},
        {"a link", Mp3(Frame("APIC", link) + Apic(4, kBack)), kBack},
        {"a 2.2 link", Mp3(Frame("PIC", Picture(0, "-->", 3, {}, "cover.jpg", 2), 2), 2), {}},
        {"cut in its MIME type", Mp3(Frame("APIC", QByteArray("\0image/jpe", 10)) + Apic(4, kBack)), kBack},
        {"cut in its UTF-16 description",
         Mp3(Frame("APIC", QByteArray("\x01image/jpeg\0\x03\xFF\xFE"
                                      "A\0",
                                      17)) +
             Apic(4, kBack)),
         kBack},
        {"compressed (2.3)",
         Mp3(Frame("APIC", Picture(0, "image/jpeg", 3, {}, kFront), 3, 0x80) + Apic(4, kBack)), kBack},
        {"encrypted (2.4)",
         Mp3(Frame("APIC", Picture(0, "image/jpeg", 3, {}, kFront), 4, 0x04) + Apic(4, kBack, 4), 4), kBack},
        // The tag ends inside the front cover's frame: the walk stops there.
        {"running past the tag", Mp3(Apic(4, kBack) + front.first(front.size() - 4)), kBack},
    });
}

namespace {

QByteArray WmPictureValue(int type, const QByteArray &data) {
    return WmPicture(type, u"image/jpeg"_s, u"Cover"_s, data);
}
// Value type 1 is a byte array, the type a picture is stored as. Type 0, a string, appears below
// as a value to pass over.
Descriptor Pic(const QByteArray &value) { return {u"WM/Picture"_s, 1, value}; }
Descriptor Pic(int type, const QByteArray &data) { return Pic(WmPictureValue(type, data)); }
// The metadata library object lies inside the header extension object, not beside the other header
// objects.
QByteArray InLibrary(std::initializer_list<Descriptor> records) {
    return HeaderExtension({MetadataObject(AsfGuid::MetadataLibrary, records)});
}

} // namespace

TEST(Covers, AsfPictures) {
    // An object without a picture, put ahead of those that have one, so the reader has to go on
    // past it.
    const QByteArray title = ContentDescription(u"Song"_s, u"Band"_s);
    // The choice runs across objects: a front cover in the library beats a back cover described
    // earlier, and without a front cover the first picture in the file counts. In that case kBack
    // has type 0 and kFront type 4, so again the bytes do not decide. Of kFront + "tail" with a
    // stated length of 12, the four extra bytes are dropped.
    CheckAsf({
        // Where a writer puts a second value of a name (and any value over 64 KiB).
        {"back cover described, front one in the metadata library",
         AsfFile({title, ExtendedContentDescription({Pic(4, kBack)}), InLibrary({Pic(3, kFront)})}), kFront},
        {"front cover described, then a back one",
         AsfFile({ExtendedContentDescription({Pic(3, kFront), Pic(4, kBack)})}), kFront},
        {"only a back cover, in the metadata object",
         AsfFile({title, HeaderExtension({MetadataObject(AsfGuid::Metadata, {Pic(4, kBack)})})}), kBack},
        {"two that are not the front: the first",
         AsfFile({ExtendedContentDescription({Pic(0, kBack)}), InLibrary({Pic(4, kFront)})}), kBack},
        {"a PNG", AsfFile({InLibrary({Pic(WmPicture(3, u"image/png"_s, {}, kFront))})}), kFront,
         u"image/png"_s},
        {"data longer than its length says: the length counts",
         AsfFile({ExtendedContentDescription(
             {Pic(WmPicture(3, u"image/jpeg"_s, {}, kFront + "tail", kFront.size()))})}),
         kFront},
        {"no picture", AsfFile({title}), {}},
    });
}

TEST(Covers, AsfPicturesPassedOver) {
    const QByteArray back = WmPictureValue(4, kBack);
    // Cut in two ways below. Its first ten bytes end within the UTF-16 MIME type; without its last
    // byte, the stated data length is one more than what is left, the same mismatch as a length of
    // kFront.size() + 1.
    const QByteArray front = WmPictureValue(3, kFront);
    // The good back cover comes second in each row, so the faulty value must be skipped without
    // giving up on the rest. The oversized picture goes into the library because a value in the
    // extended content description has a 16-bit length.
    CheckAsf({
        {"empty", AsfFile({ExtendedContentDescription({Pic(3, {}), Pic(4, kBack)})}), kBack},
        {"data length past the value",
         AsfFile({ExtendedContentDescription(
             {Pic(WmPicture(3, u"image/jpeg"_s, {}, kFront, kFront.size() + 1)), Pic(back)})}),
         kBack},
        {"value cut in its MIME type",
         AsfFile({ExtendedContentDescription({Pic(front.first(10)), Pic(back)})}), kBack},
        {"value cut in its data", AsfFile({InLibrary({Pic(front.chopped(1)), Pic(back)})}), kBack},
        {"a string value", AsfFile({ExtendedContentDescription({{u"WM/Picture"_s, 0, front}, Pic(back)})}),
         kBack},
        {"over the size a cover may have",
         AsfFile({InLibrary({Pic(3, QByteArray(kMaxCoverBytes + 1, 'x')), Pic(back)})}), kBack},
    });
}

TEST(Covers, FlacFrontCoverElseTheFirstPicture) {
    // In the first case the front cover is third of four, after two candidates and before another.
    // Where the picture is kept outranks its type: a back cover in a PICTURE block wins over a
    // front cover in the comments.
    CheckFlac({
        {"back cover, then the front one",
         Flac(FlacPictureBlock(0, kBack) + FlacPictureBlock(4, kBack) + FlacPictureBlock(3, kFront) +
              FlacPictureBlock(4, kBack, true)),
         kFront},
        {"only a back cover", Flac(FlacPictureBlock(4, kBack, true)), kBack},
        {"the MIME type it names", Flac(FlacMetadataBlock(6, FlacPicture(3, "image/png", kFront), true)),
         kFront, u"image/png"_s},
        // Without a PICTURE block, the comments' pictures count the same way.
        {"in the comments", Flac(FlacComments({"TITLE=T", InComment(4, kBack), InComment(3, kFront)}, true)),
         kFront},
        {"a PICTURE block before the comments' picture",
         Flac(FlacComments({InComment(3, kFront)}) + FlacPictureBlock(4, kBack, true)), kBack},
        {"no picture", Flac(FlacComments({"TITLE=T"}, true)), {}},
    });
}

// A FLAC block is shorter than kMaxCoverBytes, so no FLAC picture is over it.
TEST(Covers, FlacPicturesPassedOver) {
    // The block headers here give true sizes, so the walk reaches the next block whatever the
    // picture inside is like. One picture claims 1000 bytes and has 12. Another is cut to 30
    // bytes, though its fields take at least 42: 4 for the type, 4 + 10 for the MIME type, 4 for
    // the description's length, 16 for the dimensions and 4 for the data length.
    CheckFlac({
        {"empty", Flac(FlacPictureBlock(3, {}) + FlacPictureBlock(4, kBack, true)), kBack},
        {"longer than its block",
         Flac(FlacMetadataBlock(6, FlacPicture(3, "image/jpeg", kFront, 1000)) +
              FlacPictureBlock(4, kBack, true)),
         kBack},
        {"shorter than the fields of a picture",
         Flac(FlacMetadataBlock(6, FlacPicture(3, "image/jpeg", {}).first(30)) +
              FlacPictureBlock(4, kBack, true)),
         kBack},
        {"not base64", Flac(FlacComments({"METADATA_BLOCK_PICTURE=*not base64*", InComment(4, kBack)}, true)),
         kBack},
    });
}

namespace {

// A buffer that notes the ranges read from it.
class ReadLog : public QBuffer {
public:
    // Opens itself, so it can go straight to a reader. Unbuffered keeps QIODevice from reading
    // ahead, so the ranges noted are those the reader asked for. The bytes are not copied and must
    // outlive the buffer.
    explicit ReadLog(QByteArray *bytes) : QBuffer(bytes) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Whether a noted read overlaps [begin, end). Ranges are half-open, so a read of [0, 10) does
    // not touch [10, 20).
    bool touched(qint64 begin, qint64 end) const {
        for (const auto &[from, to] : m_reads)
            if (from < end && to > begin)
                return true;
        return false;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        // Taken before the read, so that it is where the range starts.
        const qint64 at = pos();
        const qint64 n = QBuffer::readData(data, maxSize);
        // An end of data or an error gives zero or a negative count, and neither covers a range.
        if (n > 0)
            m_reads.push_back({at, at + n});
        return n;
    }

private:
    std::vector<std::pair<qint64, qint64>> m_reads;
};

} // namespace

// A folder scan reads thousands of files without wanting their covers.
TEST(Covers, NoPictureIsReadWhenNoCoverIsWanted) {
    // 262144 bytes, so that a good stretch is left once a block is taken off at either end.
    const QByteArray picture(256 << 10, 'p');
    const QByteArray mp3 = Mp3(Apic(3, picture));
    // A described value must stay under 64 KiB together with its type, MIME type and description,
    // hence 60000 bytes and not the full picture.
    const QByteArray asfDescribed = AsfFile({ExtendedContentDescription({Pic(3, picture.first(60000))})});
    const QByteArray asfLibrary = AsfFile({InLibrary({Pic(3, picture)})});
    const struct {
        const char *name;
        QByteArray bytes;
        qsizetype pictureSize;
        CoverReader read;
    } cases[] = {
        {"MP3", mp3, picture.size(), ReadMp3},
        {"ASF, described", asfDescribed, 60000, ReadAsf},
        {"ASF, in the metadata library", asfLibrary, picture.size(), ReadAsf},
        {"FLAC", Flac(FlacPictureBlock(3, picture, true)), picture.size(), ReadFlac},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.bytes;
        // Its middle: past the block a read of its start or of what follows it holds.
        const qint64 begin = bytes.indexOf(picture.first(64)) + ByteReader::kBlockSize;
        // One block short of the picture's end. With the picture at s and a block of B bytes, the
        // window is [s + B, s + size - B).
        const qint64 end = begin + c.pictureSize - 2 * ByteReader::kBlockSize;
        // A picture of two blocks or less would leave an empty window, and the checks below would
        // show nothing.
        ASSERT_LT(begin, end);
        TrackInfo info;
        ReadLog without(&bytes);
        ASSERT_TRUE(c.read(without, info, nullptr));
        EXPECT_FALSE(without.touched(begin, end));
        // A fresh log on the same bytes, so the reads of the first pass do not count.
        ReadLog with(&bytes);
        CoverPicture cover;
        ASSERT_TRUE(c.read(with, info, &cover));
        EXPECT_TRUE(with.touched(begin, end)) << "the check itself sees reads";
        EXPECT_EQ(cover.data.size(), c.pictureSize);
    }
}

// ReadMediaInfo hands the cover on from the reader a file's kind and first
// bytes choose.
TEST(Covers, ThroughReadMediaInfo) {
    // The back cover comes first, so the front cover must be chosen here too, not just the first
    // picture passed on.
    const QByteArray mp3 = Mp3(Frame("TIT2", Text(0, u"Song"_s)) + Apic(4, kBack) + Apic(3, kFront));
    const QByteArray asf =
        AsfFile({ContentDescription(u"Song"_s, u"Band"_s), ExtendedContentDescription({Pic(3, kFront)})});
    // Every file has the title "Song". Checking it shows that the right reader ran, even in the
    // row that expects no cover.
    const struct {
        QString name;
        QByteArray bytes;
        QByteArray data;
    } cases[] = {
        {u"a.mp3"_s, mp3, kFront},
        {u"a.wma"_s, asf, kFront},
        {u"renamed.wma"_s, mp3, kFront}, // an MP3 under another name
        {u"a.flac"_s, Flac(FlacComments({"TITLE=Song"}) + FlacPictureBlock(3, kFront, true)), kFront},
        {u"a.wma"_s, Mp3(Frame("TIT2", Text(0, u"Song"_s))), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Written under the case's own name, since the extension takes part in choosing the
        // reader. It stays in scope until the checks are done.
        const TempFile file(c.name, c.bytes);
        TrackInfo info{.Path = file.path()};
        CoverPicture cover;
        ASSERT_TRUE(ReadMediaInfo(info, CodePage(), nullptr, &cover));
        EXPECT_EQ(info.Title, u"Song"_s);
        EXPECT_EQ(cover.data, c.data);
    }
}

// ffmpeg's MP3 holds its back cover before its front cover (as
// tests/data/make-media.sh writes it).
TEST(Covers, TheFrontCoverOfAWrittenFile) {
    // The macro must expand to a string literal, as it is joined to the file name at compile time.
    // If the generated files are not there, the assertion below ends the test.
    QFile expected(QStringLiteral(VIREON_GENERATED_DATA "/cover_front.jpg"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    TrackInfo info{.Path = QStringLiteral(VIREON_GENERATED_DATA "/covered.mp3")};
    CoverPicture cover;
    ASSERT_TRUE(ReadMediaInfo(info, CodePage(), nullptr, &cover));
    // Byte for byte: the cover is the image as stored in the tag, with nothing of the frame around
    // it.
    EXPECT_EQ(cover.data, expected.readAll());
    EXPECT_EQ(cover.mimeType, u"image/jpeg"_s);
}
