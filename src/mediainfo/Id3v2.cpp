// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/Id3v2.h"

#include "mediainfo/Id3Picture.h"
#include "mediainfo/Id3Text.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>
#include <optional>

namespace vireon {

namespace {

// How a frame's text reaches its member.
enum class Rule { Text, Year, Lyrics, RecordingTime };

struct FrameName {
    const char *id;
    Rule rule;
    QString TrackInfo::*member;
};

constexpr FrameName kFrames[] = {
    {"TIT2", Rule::Text, &TrackInfo::Title},    {"TPE1", Rule::Text, &TrackInfo::Artist},
    {"TALB", Rule::Text, &TrackInfo::Album},    {"TCOM", Rule::Text, &TrackInfo::Composer},
    {"TEXT", Rule::Text, &TrackInfo::Lyricist}, {"TYER", Rule::Year, &TrackInfo::Year},
    {"USLT", Rule::Lyrics, &TrackInfo::Lyrics}, {"TDRC", Rule::RecordingTime, &TrackInfo::Year},
};
// Version 2.2: three-letter identifiers for the same members.
constexpr FrameName kFrames22[] = {
    {"TT2", Rule::Text, &TrackInfo::Title},    {"TP1", Rule::Text, &TrackInfo::Artist},
    {"TAL", Rule::Text, &TrackInfo::Album},    {"TCM", Rule::Text, &TrackInfo::Composer},
    {"TXT", Rule::Text, &TrackInfo::Lyricist}, {"TYE", Rule::Year, &TrackInfo::Year},
    {"ULT", Rule::Lyrics, &TrackInfo::Lyrics},
};

// Bounds on what one file may make the reader hold: no text frame is this
// long, and a tag that must be decoded whole is read up to this much.
constexpr qint64 kMaxTextFrame = 1 << 20;
constexpr qint64 kMaxUnsyncTag = 16 << 20;
// A picture frame holds its MIME type and description before the picture;
// past this, the picture is larger than any cover is taken.
constexpr qint64 kMaxPictureFrame = kMaxCoverBytes + kMaxTextFrame;

enum TagFlags : uchar { TagUnsync = 0x80, TagExtended = 0x40, TagCompressed22 = 0x40 };

bool IsFrameIdChar(uchar c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

class FrameWalk {
public:
    FrameWalk(ByteReader &reader, int version, bool unsyncFrames, TrackInfo &info, LegacyDecoder &decoder,
              Id3v2Assigned &assigned, CoverChoice *cover)
        : m_reader(reader), m_version(version), m_unsyncFrames(unsyncFrames), m_info(info),
          m_decoder(decoder), m_assigned(assigned), m_cover(cover) {}

    // Walks the frames in [begin, end), end bounded by the file already.
    void run(qint64 begin, qint64 end) {
        const int headerSize = m_version == 2 ? 6 : 10;
        for (qint64 pos = begin; pos + headerSize < end && !m_reader.failed();) {
            // A copy: the size check below may move the reader's block.
            uchar h[10];
            std::memcpy(h, m_reader.peek(pos, headerSize), size_t(headerSize));
            if (std::memcmp(h, "\0\0\0\0", m_version == 2 ? 3 : 4) == 0)
                break; // padding
            const FrameName *frame = lookup(h);
            const uchar flags = m_version == 2 ? 0 : h[9];
            const qint64 bodyStart = pos + headerSize;
            const qint64 size = frameSize(h, bodyStart, end);
            if (size > end - bodyStart)
                break; // runs past the tag: nothing after it can be trusted
            if (frame && size > 0 && size <= kMaxTextFrame)
                take(*frame, flags, bodyStart, qsizetype(size));
            else if (m_cover && m_cover->wantsMore() && isPicture(h))
                takePicture(flags, bodyStart, size);
            pos = bodyStart + size;
        }
        if (m_recordingTime && !m_sawYear) {
            m_info.Year = *m_recordingTime;
            m_assigned.year = true;
        }
    }

private:
    const FrameName *lookup(const uchar *h) const {
        const int n = m_version == 2 ? 3 : 4;
        auto find = [&](const auto &table) -> const FrameName * {
            for (const FrameName &f : table)
                if (std::memcmp(h, f.id, size_t(n)) == 0)
                    return &f;
            return nullptr;
        };
        return m_version == 2 ? find(kFrames22) : find(kFrames);
    }

    bool isPicture(const uchar *h) const {
        return m_version == 2 ? std::memcmp(h, "PIC", 3) == 0 : std::memcmp(h, "APIC", 4) == 0;
    }

    qint64 frameSize(const uchar *h, qint64 bodyStart, qint64 end) {
        if (m_version == 2)
            return Be24(h + 3);
        const quint32 plain = Be32(h + 4);
        if (m_version != 4)
            return plain;
        // Version 2.4 sizes are syncsafe, but some taggers wrote plain ones:
        // a size byte with its top bit set, or a syncsafe reading that lands
        // on no frame where the plain one does, marks those.
        if ((h[4] | h[5] | h[6] | h[7]) & 0x80)
            return plain;
        const quint32 safe = Syncsafe32(h + 4);
        if (safe < 0x80 || plain == safe || landsOnFrame(bodyStart + safe, end))
            return safe;
        return landsOnFrame(bodyStart + plain, end) ? plain : safe;
    }

    bool landsOnFrame(qint64 pos, qint64 end) {
        if (pos == end)
            return true;
        if (pos + 10 > end)
            return false;
        const uchar *h = m_reader.peek(pos, 4);
        if (h[0] == 0)
            return true; // padding
        return IsFrameIdChar(h[0]) && IsFrameIdChar(h[1]) && IsFrameIdChar(h[2]) && IsFrameIdChar(h[3]);
    }

    // The data of the frame at [at, at + size) as its flags leave it, read
    // in place where the reader holds it; copied into storage only when it
    // must be resynchronised or is larger than the reader's block. Nothing
    // for a frame the walk cannot read, or whose data would be longer than
    // limit (unsynchronised data shrinks by at most half when resynchronised).
    std::optional<QByteArrayView> frameData(uchar flags, qint64 at, qint64 size, qint64 limit,
                                            QByteArray &storage) {
        const Unpacking unpacking = this->unpacking(flags);
        if (!unpacking.readable || unpacking.skip > size || size - unpacking.skip > 2 * limit ||
            (!unpacking.unsync && size - unpacking.skip > limit))
            return std::nullopt;
        QByteArrayView body = m_reader.bytes(at, qsizetype(size), storage).sliced(unpacking.skip);
        if (unpacking.unsync) {
            storage = Id3Resync(body);
            body = storage;
        }
        return body;
    }

    void takePicture(uchar flags, qint64 at, qint64 size) {
        QByteArray storage;
        const std::optional<QByteArrayView> body = frameData(flags, at, size, kMaxPictureFrame, storage);
        if (!body)
            return;
        if (const std::optional<Id3Picture> picture = ParseId3Picture(*body, m_version == 2))
            m_cover->offer(picture->type, picture->data, picture->mimeType);
    }

    void take(const FrameName &frame, uchar flags, qint64 at, qsizetype size) {
        QByteArray storage;
        const std::optional<QByteArrayView> data = frameData(flags, at, size, kMaxTextFrame, storage);
        if (!data)
            return;
        const QByteArrayView body = *data;
        m_assigned.title = m_assigned.title || frame.member == &TrackInfo::Title;
        m_assigned.artist = m_assigned.artist || frame.member == &TrackInfo::Artist;
        m_assigned.album = m_assigned.album || frame.member == &TrackInfo::Album;
        m_assigned.year = m_assigned.year || frame.rule == Rule::Year;
        switch (frame.rule) {
        case Rule::Text:
            m_info.*frame.member = Id3FrameText(body, m_decoder, m_version == 4);
            break;
        case Rule::Lyrics:
            m_info.*frame.member = Id3LyricsText(body, m_decoder);
            break;
        case Rule::Year:
            m_info.*frame.member = Id3FrameText(body, m_decoder);
            m_sawYear = true;
            break;
        case Rule::RecordingTime: {
            // A timestamp such as 2004-05-06T12:00: the year is its first four digits.
            const QString text = Id3FrameText(body, m_decoder);
            qsizetype n = 0;
            while (n < 4 && n < text.size() && text[n] >= u'0' && text[n] <= u'9')
                ++n;
            m_recordingTime = text.first(n);
            break;
        }
        }
    }

    // What the frame flags put before the data and whether it is
    // unsynchronised; not readable for a frame whose data cannot be read as
    // text (compressed or encrypted).
    struct Unpacking {
        bool readable = true;
        qsizetype skip = 0;
        bool unsync = false;
    };
    Unpacking unpacking(uchar flags) const {
        Unpacking u;
        u.unsync = m_unsyncFrames;
        if (m_version == 3) {
            if (flags & 0xC0)
                return {false};
            u.skip += (flags & 0x20) ? 1 : 0; // group identity
        } else if (m_version == 4) {
            if (flags & 0x0C)
                return {false};
            u.skip += (flags & 0x40) ? 1 : 0; // group identity
            u.skip += (flags & 0x01) ? 4 : 0; // data length indicator
            u.unsync = u.unsync || (flags & 0x02);
        }
        return u;
    }

    ByteReader &m_reader;
    const int m_version;
    const bool m_unsyncFrames;
    TrackInfo &m_info;
    LegacyDecoder &m_decoder;
    Id3v2Assigned &m_assigned;
    CoverChoice *const m_cover; // null: pictures are passed over unread
    std::optional<QString> m_recordingTime;
    bool m_sawYear = false;
};

// Size of the extended header that starts at h, as the version counts it.
qint64 ExtendedHeaderSize(const uchar *h, int version) {
    return version == 4 ? qint64(Syncsafe32(h)) : qint64(Be32(h)) + 4;
}

} // namespace

qint64 ReadId3v2(ByteReader &reader, TrackInfo &info, LegacyDecoder &decoder, Id3v2Assigned *assigned,
                 CoverChoice *cover) {
    Id3v2Assigned unused;
    Id3v2Assigned &set = assigned ? *assigned : unused;
    const uchar *h = reader.peek(0, 10);
    if (std::memcmp(h, "ID3", 3) != 0)
        return 0;
    const int version = h[3];
    const uchar flags = h[5];
    const qint64 tagEnd = 10 + qint64(Syncsafe32(h + 6));
    const qint64 end = std::min(tagEnd, reader.size());
    if (version == 2 && (flags & TagCompressed22))
        return tagEnd; // no compression scheme was ever defined for it

    if (version == 4 || !(flags & TagUnsync)) {
        qint64 begin = 10;
        if (version != 2 && (flags & TagExtended))
            begin += ExtendedHeaderSize(reader.peek(10, 4), version);
        FrameWalk(reader, version, flags & TagUnsync, info, decoder, set, cover).run(begin, end);
        return tagEnd;
    }
    // Versions 2.2 and 2.3 unsynchronise the whole tag: undo it, then walk
    // the result as if it were the file.
    QByteArray tag = Id3Resync(reader.read(10, qsizetype(std::clamp<qint64>(end - 10, 0, kMaxUnsyncTag))));
    QBuffer buffer(&tag);
    buffer.open(QIODevice::ReadOnly);
    ByteReader inner(buffer);
    qint64 begin = 0;
    if (version != 2 && (flags & TagExtended))
        begin = ExtendedHeaderSize(inner.peek(0, 4), version);
    FrameWalk(inner, version, false, info, decoder, set, cover).run(begin, inner.size());
    return tagEnd;
}

qint64 Id3v2TagSize(ByteReader &reader) {
    const uchar *h = reader.peek(0, 10);
    if (std::memcmp(h, "ID3", 3) != 0)
        return 0;
    return 10 + qint64(Syncsafe32(h + 6)) + ((h[5] & 0x10) ? 10 : 0);
}

} // namespace vireon
