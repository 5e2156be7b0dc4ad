// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/FlacInfo.h"

#include "mediainfo/ByteReader.h"
#include "mediainfo/Id3v2.h"
#include "mediainfo/RawTags.h"
#include "mediainfo/TagText.h"

#include <QBuffer>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace vireon {

namespace {

// The values of the comments we show, in the order the file holds them.
struct Comments {
    QList<QByteArrayView> title, artist, album, date, year, pictures;
};

Comments CollectComments(QByteArrayView block, bool wantPictures) {
    Comments comments;
    const std::pair<const char *, QList<QByteArrayView> Comments::*> keys[] = {
        {"TITLE", &Comments::title}, {"ARTIST", &Comments::artist}, {"ALBUM", &Comments::album},
        {"DATE", &Comments::date},   {"YEAR", &Comments::year},
    };
    WalkXiphComments(block, [&](QByteArrayView key, QByteArrayView value) {
        for (const auto &[name, member] : keys) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                (comments.*member).append(value);
                return;
            }
        }
        if (wantPictures && key.compare("METADATA_BLOCK_PICTURE", Qt::CaseInsensitive) == 0)
            comments.pictures.append(value);
    });
    return comments;
}

// Several values of one key read as one text, a space between them.
QString JoinedText(const QList<QByteArrayView> &values, LegacyDecoder &decoder) {
    QStringList texts;
    for (QByteArrayView value : values)
        texts.append(DecodeTagBytes(value, decoder));
    return CleanText(texts.join(u' '));
}

// The leading whole number of a date ("2001-05-01" is 2001), when above 0.
QString YearText(QByteArrayView date) {
    qsizetype at = 0;
    while (at < date.size() && std::strchr(" \t\n\v\f\r", date[at]) && date[at] != '\0')
        ++at;
    if (at < date.size() && (date[at] == '+' || date[at] == '-')) {
        if (date[at] == '-')
            return {};
        ++at;
    }
    qint64 year = 0;
    for (; at < date.size() && date[at] >= '0' && date[at] <= '9'; ++at) {
        year = year * 10 + (date[at] - '0');
        if (year > INT_MAX)
            return {};
    }
    return year > 0 ? QString::number(year) : QString();
}

// Where a picture's parts lie; lengths are checked against the structure
// that holds them, as a damaged picture is no picture.
struct PictureRef {
    quint32 type = 0;
    qint64 mimeAt = 0, mimeSize = 0;
    qint64 dataAt = 0, dataSize = 0;
};

std::optional<PictureRef> ParsePicture(ByteReader &reader, qint64 at, qint64 size) {
    // Type, MIME type, description, four numbers of the image, its bytes.
    if (size < 32)
        return std::nullopt;
    const auto be32 = [&](qint64 offset) { return qint64(Be32(reader.peek(at + offset, 4))); };
    PictureRef picture;
    picture.type = quint32(be32(0));
    picture.mimeSize = be32(4);
    picture.mimeAt = at + 8;
    qint64 pos = 8 + picture.mimeSize;
    if (pos + 24 > size)
        return std::nullopt;
    pos += 4 + be32(pos);
    if (pos + 20 > size)
        return std::nullopt;
    picture.dataSize = be32(pos + 16);
    pos += 20;
    if (pos + picture.dataSize > size)
        return std::nullopt;
    picture.dataAt = at + pos;
    return picture;
}

// The picture at a place offered to choice; its bytes are read only when
// it would be taken.
void OfferPicture(ByteReader &reader, qint64 at, qint64 size, CoverChoice &choice) {
    const std::optional<PictureRef> picture = ParsePicture(reader, at, size);
    if (!picture || !choice.wants(int(picture->type)) || picture->dataSize > kMaxCoverBytes)
        return;
    const QByteArray data = reader.read(picture->dataAt, qsizetype(picture->dataSize));
    const QByteArray mime = reader.read(picture->mimeAt, qsizetype(picture->mimeSize));
    choice.offer(int(picture->type), data, CleanText(QString::fromUtf8(mime)));
}

// METADATA_BLOCK_PICTURE comments: the PICTURE block's structure in base64.
void OfferCommentPictures(const QList<QByteArrayView> &values, CoverChoice &choice) {
    for (QByteArrayView value : values) {
        if (!choice.wantsMore())
            return;
        auto result =
            QByteArray::fromBase64Encoding(value.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
        if (!result)
            continue;
        QBuffer buffer(&result.decoded);
        buffer.open(QIODevice::ReadOnly);
        ByteReader inner(buffer);
        OfferPicture(inner, 0, result.decoded.size(), choice);
    }
}

int32_t ClampedInt(double value) { return value < double(INT_MAX) ? int32_t(value) : INT_MAX; }

// Where the audio ends: at the ID3v1 block some writers put at the end, or
// at the end of the file.
qint64 AudioEnd(ByteReader &reader) {
    const qint64 size = reader.size();
    if (size < 128 || std::memcmp(reader.peek(size - 128, 3), "TAG", 3) != 0)
        return size;
    // "TAG" that ends the "APETAGEX" of an APEv2 footer is none.
    if (size >= 131 && std::memcmp(reader.peek(size - 131, 8), "APETAGEX", 8) == 0)
        return size;
    return size - 128;
}

// Some writers tag a FLAC file with ID3v2 before the stream or ID3v1 after
// it, and TagLib read those: they fill, in that order, what the comments
// leave empty.
void FillFromId3(ByteReader &reader, bool hasId3v2, qint64 audioEnd, LegacyDecoder &decoder,
                 TrackInfo &work) {
    constexpr QString TrackInfo::*kShown[] = {&TrackInfo::Title, &TrackInfo::Artist, &TrackInfo::Album,
                                              &TrackInfo::Year};
    const auto missing = [&] {
        return std::any_of(std::begin(kShown), std::end(kShown),
                           [&](auto member) { return (work.*member).isEmpty(); });
    };
    const auto fill = [&](const TrackInfo &from) {
        for (auto member : kShown)
            if ((work.*member).isEmpty())
                work.*member = from.*member;
    };
    if (hasId3v2 && missing()) {
        TrackInfo id3;
        ReadId3v2(reader, id3, decoder);
        fill(id3);
    }
    if (audioEnd < reader.size() && missing()) {
        const char *block = reinterpret_cast<const char *>(reader.peek(audioEnd, 128));
        const auto field = [&](qsizetype at) {
            return DecodeTagBytes(QByteArrayView(block + at, 30), decoder);
        };
        TrackInfo v1;
        v1.Title = field(3);
        v1.Artist = field(33);
        v1.Album = field(63);
        v1.Year = YearText(QByteArrayView(block + 93, 4));
        fill(v1);
    }
}

// TagLib's FLAC length and bit rate: the length in milliseconds rounded,
// then truncated to seconds; the bit rate over the unrounded length, of the
// bytes from the end of the metadata to the end of the audio.
void ApplyStreamInfo(ByteReader &reader, const FlacBlock &block, qint64 audioStart, qint64 audioEnd,
                     TrackInfo &work) {
    if (block.size < 18)
        return;
    const uchar *p = reader.peek(block.at + 10, 8);
    const quint32 flags = Be32(p);
    const quint32 rate = flags >> 12;
    const quint64 frames = quint64(flags & 0xF) << 32 | Be32(p + 4);
    if (rate == 0 || frames == 0)
        return;
    const double milliseconds = double(frames) * 1000.0 / rate;
    work.Seconds = ClampedInt(milliseconds + 0.5) / 1000;
    work.SampleRate = NumberText(rate / 1000.0) + u"KHz"_s;
    if (audioStart < 0)
        return; // the metadata does not end: no audio to measure
    const int32_t kbps = ClampedInt(double(audioEnd - audioStart) * 8.0 / milliseconds + 0.5);
    if (kbps > 0)
        work.BitRate = QString::number(kbps) + u"Kbps"_s;
}

} // namespace

bool ReadFlacInfo(ByteReader &reader, TrackInfo &info, const CodePage &codePage, CoverPicture *cover) {
    const qint64 start = FlacMetadataStart(reader);
    if (start < 0)
        return false;
    std::optional<FlacBlock> streamInfo;
    QByteArray commentBlock;
    bool sawComments = false;
    CoverChoice choice;
    const qint64 audioStart = WalkFlacBlocks(reader, start, [&](const FlacBlock &block) {
        if (block.type == FlacStreamInfo && !streamInfo) {
            streamInfo = block;
        } else if (block.type == FlacVorbisComment && !sawComments) {
            // The first comment block counts, as it does for other readers.
            sawComments = true;
            if (block.size <= kMaxRawTag)
                commentBlock = reader.read(block.at, qsizetype(block.size));
        } else if (block.type == FlacPicture && cover && choice.wantsMore()) {
            OfferPicture(reader, block.at, block.size, choice);
        }
        return true;
    });
    if (reader.failed())
        return false;

    TrackInfo work = info;
    LegacyDecoder decoder(codePage);
    const Comments comments = CollectComments(commentBlock, cover && !choice.found());
    work.Title = JoinedText(comments.title, decoder);
    work.Artist = JoinedText(comments.artist, decoder);
    work.Album = JoinedText(comments.album, decoder);
    const QList<QByteArrayView> &dates = comments.date.isEmpty() ? comments.year : comments.date;
    work.Year = dates.isEmpty() ? QString() : YearText(dates.front());
    const qint64 audioEnd = AudioEnd(reader);
    FillFromId3(reader, start > 4, audioEnd, decoder, work);
    if (streamInfo)
        ApplyStreamInfo(reader, *streamInfo, audioStart, audioEnd, work);

    if (cover && !choice.found())
        OfferCommentPictures(comments.pictures, choice);
    if (reader.failed())
        return false;
    if (cover && choice.found())
        *cover = choice.take();
    info = std::move(work);
    return true;
}

} // namespace vireon
