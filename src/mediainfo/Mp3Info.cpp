// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/Mp3Info.h"

#include "mediainfo/ByteReader.h"
#include "mediainfo/Id3v2.h"
#include "mediainfo/MediaFile.h"
#include "mediainfo/MpegHeader.h"
#include "mediainfo/RawTags.h"
#include "mediainfo/TagText.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vireon {

namespace {

constexpr qint64 kSyncWindow = 8192;
// Taggers that reserve room for later edits leave zeros between the tag and
// the first frame, past its declared end (12 KB has been seen). Zeros are no
// frame, so they are passed over before the window starts, up to this much.
constexpr qint64 kMaxPadding = 1 << 20;

// The text of an ID3v1 field: up to its first NUL (the fields are
// NUL-padded, and some taggers leave old bytes after the NUL), cleaned.
QString V1Field(const uchar *field, qsizetype size, LegacyDecoder &decoder) {
    const auto *begin = reinterpret_cast<const char *>(field);
    const qsizetype n = std::find(begin, begin + size, '\0') - begin;
    return CleanText(decoder.decode(QByteArrayView(begin, n)));
}

// The ID3v1 block's fields into the members the ID3v2 tag left: it is read
// second, and what the ID3v2 tag set stands, so those fields are not decoded.
void ReadId3v1(const uchar *block, TrackInfo &info, LegacyDecoder &decoder, const Id3v2Assigned &v2) {
    if (QByteArrayView(reinterpret_cast<const char *>(block), 3).compare("TAG", Qt::CaseInsensitive) != 0)
        return;
    if (!v2.title) {
        QString title = V1Field(block + 3, 30, decoder);
        if (!title.isEmpty()) {
            // Titles written by hand often carry the artist and the file's name.
            title.remove(u'-');
            // Looked for first: a removal with nothing to remove still searches.
            if (title.contains(u'\u2014'))
                title.remove(QStringLiteral("\u2014\u2014"));
            if (title.contains(u'.'))
                title.remove(QStringLiteral(".mp3"), Qt::CaseInsensitive);
            info.Title = title;
        }
    }
    if (!v2.title || !v2.artist) {
        const QString artist = V1Field(block + 33, 30, decoder);
        if (!artist.isEmpty()) {
            if (!v2.title)
                info.Title.remove(artist);
            if (!v2.artist)
                info.Artist = artist;
        }
    }
    if (!v2.album)
        if (QString album = V1Field(block + 63, 30, decoder); !album.isEmpty())
            info.Album = album;
    if (!v2.year)
        if (QString year = V1Field(block + 93, 4, decoder); !year.isEmpty())
            info.Year = year;
}

// The first position in [start, start + kSyncWindow) that holds a valid MPEG
// audio frame header, or -1. Scans the reader's block where it already holds
// the bytes, so a frame right after the tag costs no further read.
qint64 FindFrameSync(ByteReader &reader, qint64 start) {
    const qint64 end = std::min(start + kSyncWindow, reader.size());
    for (qint64 pos = start; pos < end && !reader.failed();) {
        qsizetype n = reader.cached(pos);
        if (n < 4)
            n = ByteReader::kBlockSize;
        n = qsizetype(std::min<qint64>(n, end - pos + 3));
        const uchar *p = reader.peek(pos, n);
        for (qsizetype i = 0; i + 3 < n; ++i)
            if (p[i] == 0xFF && IsMpegFrameHeader(p + i))
                return pos + i;
        pos += n - 3;
    }
    return -1;
}

// The first position from start that does not hold a zero, at most
// kMaxPadding further on.
qint64 SkipZeros(ByteReader &reader, qint64 start) {
    const qint64 end = std::min(start + kMaxPadding, reader.size());
    qint64 pos = start;
    while (pos < end && !reader.failed()) {
        const qsizetype n = qsizetype(std::min<qint64>(ByteReader::kBlockSize, end - pos));
        const uchar *p = reader.peek(pos, n);
        const uchar *hit = std::find_if(p, p + n, [](uchar c) { return c != 0; });
        pos += hit - p;
        if (hit != p + n)
            break;
    }
    return pos;
}

// The length in whole seconds of the audio from the frame at sync to
// audioEnd: the frame count of a Xing/Info or VBRI header where the first
// frame carries one (variable bit rates), else the bytes at the first frame's
// bit rate.
int32_t Mp3Seconds(ByteReader &reader, qint64 sync, qint64 audioEnd) {
    uchar h[4];
    std::memcpy(h, reader.peek(sync, 4), 4);
    const int sampleRate = MpegSampleRateHz(h);
    if (sampleRate <= 0)
        return 0;
    const auto fromFrames = [&](quint32 frames) {
        return int32_t(std::min<qint64>(qint64(frames) * MpegSamplesPerFrame(h) / sampleRate, INT32_MAX));
    };
    const uchar *xing = reader.peek(sync + MpegXingOffset(h), 12);
    if ((std::memcmp(xing, "Xing", 4) == 0 || std::memcmp(xing, "Info", 4) == 0) && (Be32(xing + 4) & 1))
        return fromFrames(Be32(xing + 8));
    const uchar *vbri = reader.peek(sync + 36, 18);
    if (std::memcmp(vbri, "VBRI", 4) == 0)
        return fromFrames(Be32(vbri + 14));
    const int kbps = MpegBitRateKbps(h);
    if (kbps <= 0 || audioEnd <= sync)
        return 0;
    return int32_t(std::min<qint64>((audioEnd - sync) * 8 / (qint64(kbps) * 1000), INT32_MAX));
}

} // namespace

bool ReadMp3Info(QIODevice &device, TrackInfo &info, const CodePage &codePage, CoverPicture *cover) {
    ByteReader reader(device);
    return ReadMp3Info(reader, info, codePage, cover);
}

bool ReadMp3Info(ByteReader &reader, TrackInfo &info, const CodePage &codePage, CoverPicture *cover) {
    LegacyDecoder decoder(codePage);
    TrackInfo work = info;

    // The first block holds the ID3v2 header, usually the whole tag and the
    // first frame after it; the ID3v1 block is read beside it, with the
    // APEv2 footer that may stand before it.
    reader.peek(0, 10);
    uchar tail[160];
    const qsizetype tailSize = qsizetype(std::min<qint64>(sizeof tail, reader.size()));
    reader.readInto(reader.size() - tailSize, tailSize, tail);
    const bool hasV1 = tailSize >= 128;
    const uchar *v1 = hasV1 ? tail + tailSize - 128 : tail;
    Id3v2Assigned v2;
    CoverChoice pictures;
    const qint64 start = ReadId3v2(reader, work, decoder, &v2, cover ? &pictures : nullptr);
    // APEv2 (mp3gain, foobar2000) after the audio: its texts are whole where
    // ID3v1 cuts them at 30 bytes, so it fills what ID3v2 left before ID3v1.
    const ApeTagPlace ape =
        FindApeTag(QByteArrayView(reinterpret_cast<const char *>(tail), tailSize), reader.size());
    if (ape.start >= 0) {
        const RawTagTexts texts = ReadApeItems(reader, ape);
        const auto fill = [&](const QByteArray &bytes, QString &member, bool &assigned) {
            if (assigned || bytes.isEmpty())
                return;
            member = DecodeTagBytes(bytes, decoder);
            assigned = !member.isEmpty();
        };
        fill(texts.title, work.Title, v2.title);
        fill(texts.artist, work.Artist, v2.artist);
        fill(texts.album, work.Album, v2.album);
    }
    if (hasV1)
        ReadId3v1(v1, work, decoder, v2);
    const qint64 sync = FindFrameSync(reader, SkipZeros(reader, start));
    if (reader.failed())
        return false;
    // A tag at the start is read wherever the first frame lies, or when the
    // search finds none: the tag alone says what the file holds.
    if (sync < 0 && start == 0)
        return false;
    if (sync >= 0) {
        const uchar *header = reader.peek(sync, 4);
        work.BitRate = MpegBitRateText(header);
        work.SampleRate = MpegSampleRateText(header);
        const bool v1Present =
            hasV1 &&
            QByteArrayView(reinterpret_cast<const char *>(v1), 3).compare("TAG", Qt::CaseInsensitive) == 0;
        const qint64 audioEnd = ape.start >= 0 ? ape.start : reader.size() - (v1Present ? 128 : 0);
        work.Seconds = Mp3Seconds(reader, sync, audioEnd);
    }
    if (reader.failed())
        return false;
    info = std::move(work);
    if (cover && pictures.found())
        *cover = pictures.take();
    return true;
}

bool ReadMp3Info(TrackInfo &info, const CodePage &codePage, CoverPicture *cover) {
    const MediaFile file(info.Path);
    if (!file.isOpen())
        return false;
    ByteReader reader(file.fd(), file.size());
    return ReadMp3Info(reader, info, codePage, cover);
}

} // namespace vireon
